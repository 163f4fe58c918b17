#include "helpers/not_built.h"

#include <string>

#include "pressel/messages.h"

namespace pressel_helpers {
void NotBuiltYet(const wchar_t* name) { rCGetMsgInst().Write(MSG_WARN, 39035, std::wstring(name) + L": not built yet"); }
}  // namespace pressel_helpers
