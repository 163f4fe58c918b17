// What reading one structure object rule of a BREX module gives: the record
// to store and the messages, kept in their order, so that the rules can be
// read on several threads and written and stored in the module's order.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "brex/brex.h"

namespace pressel_brex {
struct SObjRuleReading {
  struct SNote {
    eMessageType eType;
    DWORD uId;
    std::wstring sP1, sP2, sP3;
    bool oAlways;  // written for a system BREX as well, as the hub writes three texts
  };
  void Note(eMessageType type, DWORD id, const std::wstring& p1 = std::wstring(),
            const std::wstring& p2 = std::wstring(), const std::wstring& p3 = std::wstring(), bool always = false) {
    vNotes.push_back({type, id, p1, p2, p3, always});
  }

  std::optional<CBrexObjRule> record;  // none: the rule is not stored
  std::vector<SNote> vNotes;
  bool oRangeWarned = false;
  std::exception_ptr failure;  // thrown where the rule is stored
};
}  // namespace pressel_brex
