/*
 * Derives new settings words and check box states from a given word, without keeping any state.
 */
#include "quillon/admin/proj_settings_bits.h"

int iCaseViewFlags(int word, bool caseView, bool lowerChecked) {
  const int checked = lowerChecked ? kSetLowerCase : kSetUpperCase;
  // Only the checked choice's bit is removed; the other case bits survive.
  if (!caseView) return word & ~checked;
  return (word & ~kSetCaseBits) | checked;
}

int iFlagsForDtd(int word, bool s1000d) { return s1000d ? word : word & ~kSetS1000DOnly; }

int iStrictClicked(int word, bool checked) { return checked ? word | kSetS1000DOnly : word & ~kSetStrict; }

bool oCheckInBoxEnabled(bool active, int word, int bit) {
  if (!active) return false;
  // Strict must stay clickable while it is set, or it could not be switched off again.
  if (bit == kSetStrict || bit == kSetCutAfterDmc) return true;
  return word == kSettingsNotRead || (word & kSetStrict) == 0;
}

int iBitsClearedOnLoad(int word, bool s1000d, bool readOnly) {
  // An unread word holds no real bits to report.
  if (s1000d || readOnly || word == kSettingsNotRead) return 0;
  return word & kSetS1000DOnly;
}
