// Checks on names that the copy operations read from a schema and write
// into statements.
#pragma once

#include <string>

#include "fundel/message_ids.h"
#include "db_ops.h"

namespace tabulo_copy {

// A name goes into a statement only without brackets, quotes, ";" and
// control characters; another stops the operation with 39035 naming it.
template <class Text>
const Text& rCheckedName(const Text& name, const char* operation) {
  bool ok = !name.empty();
  for (auto c : name) {
    auto u = static_cast<std::uint32_t>(c) & (sizeof(c) == 1 ? 0xFFu : 0xFFFFFFFFu);
    if (u < 0x20 || u == 0x7F || c == '[' || c == ']' || c == '"' || c == '\'' || c == ';' || c == '`') ok = false;
  }
  if (!ok)
    tabulo_ops::ThrowOfWidth(fundel_msg::kInvalidTableName, tabulo_ops::sLit<Text>(operation), name);
  return name;
}

}  // namespace tabulo_copy
