// The text slots of a publication instruction: slot n (1 to 16) is the
// record's text n + 1 (text 1 is the name).
#pragma once

#include "quillon/toc/publish_worker.h"

namespace quillon {

inline wchar_t*& rPubSlot(SPubInstruction& record, int slot) {
  static wchar_t* SPubInstruction::* const kSlots[] = {
      &SPubInstruction::mpwText2,  &SPubInstruction::mpwText3,  &SPubInstruction::mpwText4,  &SPubInstruction::mpwText5,
      &SPubInstruction::mpwText6,  &SPubInstruction::mpwText7,  &SPubInstruction::mpwText8,  &SPubInstruction::mpwText9,
      &SPubInstruction::mpwText10, &SPubInstruction::mpwText11, &SPubInstruction::mpwText12, &SPubInstruction::mpwText13,
      &SPubInstruction::mpwText14, &SPubInstruction::mpwText15, &SPubInstruction::mpwText16, &SPubInstruction::mpwText17};
  return record.*kSlots[slot - 1];
}

inline const wchar_t* pPubSlot(const SPubInstruction& record, int slot) {
  return rPubSlot(const_cast<SPubInstruction&>(record), slot);
}

}  // namespace quillon
