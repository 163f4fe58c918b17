// One entry of a choice list: an id and its text, wide (W) and 8-bit (A).
// Grid columns offer them and the database layer fills them from queries.
#pragma once

#include <cstdint>
#include <string>

template <class S>
struct S_ID_StringT {
  std::uint32_t muID = 0;
  S msText;
};
using S_ID_StringW = S_ID_StringT<std::wstring>;
using S_ID_StringA = S_ID_StringT<std::string>;
