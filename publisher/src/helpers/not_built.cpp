/*
 * Passes the name to the message hub as a warning and then returns normally.
 */
#include "helpers/not_built.h"

#include <string>

#include "library/message_ids.h"
#include "pressel/messages.h"

namespace pressel_helpers {
void NotBuiltYet(const wchar_t* name) {
  rCGetMsgInst().Write(MSG_WARN, pressel_msg::kStepNotBuilt, std::wstring(name));
}
}  // namespace pressel_helpers
