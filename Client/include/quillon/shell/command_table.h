// Who handles each command of the main window and the shortcuts of the main
// window (read from the descriptors). A command goes to the main view first,
// then to the main frame, then to the application.
#pragma once

#include <cstdint>
#include <vector>

#include "quillon/base/commands.h"

// The owner of a command id: its descriptor's or its block's; kNone for an
// unknown id.
eCommandOwner eGetCommandOwner(std::uint32_t id);

// One shortcut of the main window: a key sequence as Qt writes it, its
// command and, for a command without a menu text, what it does (English,
// German).
struct SAccelerator {
  const char* mpcKeys;
  std::uint32_t muCommand;
  const wchar_t* mpcEnglish;
  const wchar_t* mpcGerman;
};
// Every key sequence of the descriptors, in id order.
const std::vector<SAccelerator>& rGetAccelerators();
