// The project settings word as the general and the S1000D page of the
// project administration edit it: which bit each box stands for, the case
// view's two exclusive bits and the lock of "Strictly S1000D".
#pragma once

// The word before the general page read it.
inline constexpr int kSettingsNotRead = -1;
// General page.
inline constexpr int kSetPreviews = 0x1, kSetSuggestMetadata = 0x2, kSetSyncLanguages = 0x4;
inline constexpr int kSetUpperCase = 0x200, kSetLowerCase = 0x400, kSetCaseBits = 0x600;
// S1000D page: the check-in options (0x9E8 together), strict mode among
// them, and the file-name cut that stays with any DTD.
inline constexpr int kSetCheckIcn = 0x8, kSetCheckDmc = 0x20, kSetSearchRefs = 0x40, kSetStrict = 0x80,
                     kSetIssueAuto = 0x100, kSetRemoveGraphicLinks = 0x800, kSetCutAfterDmc = 0x1000;
inline constexpr int kSetS1000DOnly = 0x9E8;
// The check-in boxes that strict mode sets and locks.
inline constexpr int kSetLockedByStrict = kSetS1000DOnly & ~kSetStrict;

// The word after the case view changed: on sets the bit of the checked radio
// button (lower or upper) and clears the other; off clears the checked one's bit.
int iCaseViewFlags(int word, bool caseView, bool lowerChecked);
// The word for a newly chosen DTD: one without S1000D features clears 0x9E8.
int iFlagsForDtd(int word, bool s1000d);
// The word after "Strictly S1000D" was clicked: checked sets 0x9E8,
// unchecked clears only 0x80.
int iStrictClicked(int word, bool checked);
// Whether a check-in box other than strict mode may be changed.
bool oCheckInBoxEnabled(bool active, int word, int bit);
// The bits a load of the S1000D page clears: those of 0x9E8 for a project
// that is not an S1000D one, none while the word is unread or the page read-only.
int iBitsClearedOnLoad(int word, bool s1000d, bool readOnly);
