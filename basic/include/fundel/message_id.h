// A message id: the number of a text in a library's message table, by name.
//
// Each library lists its messages once (message_ids.def beside its
// message_ids.h: name, number, German and English text); its table and its
// names are both built from that list. The message functions take a MsgId,
// so a bare number does not compile there; an id held as a number (a stored
// log, a peer's reply, an exception's id) becomes one by MsgId{number}.
#pragma once

#include "win/types.h"

struct MsgId {
  DWORD uValue;
  // The number, as logs, peers and the string tables read it.
  constexpr operator DWORD() const { return uValue; }
};
