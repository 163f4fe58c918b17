// The colour reader of the style code.
#pragma once

#include <string>

#include "win/types.h"

// A colour text as a colour value (red in the low byte). Not built yet:
// warns "uGetColorFromTextW: not built yet" and gives yellow (0x00FFFF).
DWORD uGetColorFromTextW(const std::wstring& text);
