// What a standard box shows for a style and a language: its icon, its
// buttons with their codes and captions, the default and the Escape button,
// and the answer given when no box can be shown.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

enum class eBoxIcon { None, Error, Question, Warning, Information };

struct SBoxButton {
  int iCode;
  std::wstring sCaption;
};

struct SBoxKind {
  eBoxIcon eIcon = eBoxIcon::None;
  std::vector<SBoxButton> buttons;
  int iDefault = 0;     // code of the default button
  int iEscape = 0;      // code of Escape; 0 when Escape does nothing
  int iUnattended = 0;  // the answer without a user
};

// German captions for 1031 (and 1024 when the user's default is German),
// English for every other language id.
SBoxKind DescribeBox(UINT style, LANGID language);
