// A library's list of named messages as data, for checking it against the
// string tables the running process answers with.
//
//   const SListedMessage kListed[] = {
//   #define ZERAN_MESSAGE(name, id, german, english) {lib_msg::name, #name, german, english},
//   #include "lib/message_ids.def"
//   #undef ZERAN_MESSAGE
//   };
#pragma once

#include <span>
#include <string>

#include "fundel/message_id.h"

struct SListedMessage {
  MsgId id;
  const char* pcName;
  const wchar_t* pcGerman;
  const wchar_t* pcEnglish;
};

// One line per fault, empty when there is none: a number that two names
// share, an empty text, a text that the module registered for the number
// (the main program's table when none is) does not give in that language.
std::string sMessageListFaults(std::span<const SListedMessage> list);
