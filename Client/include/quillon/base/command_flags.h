// What a command's enabling rule says over the main view's command-enable
// flags alone, the user, the project and the window granting everything
// else: the part of the rule that the one who writes the flags (the TOC
// editor, the document of its selected entry) answers for.
#pragma once

#include <cstdint>

#include "quillon/base/view_flags.h"

// True when the command's rule allows it over the flags; a command without
// a rule is always allowed, an id that is no command never.
bool oFlagsAllow(std::uint32_t id, const CommandFlags& flags);
