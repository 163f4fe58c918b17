// The error box of a failed office call, shared by the DMRL reader and export.
#pragma once

#include "calvo/dispatch.h"

namespace quillon {

// Error 39020 with the call's status code and description.
void ShowDispatchError(const CDispatchError& error);

}  // namespace quillon
