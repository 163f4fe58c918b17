/*
 * Turns the name of a step into one warning on the message hub.
 */
#include "named_steps.h"

#include "library/message_ids.h"
#include "pressel/messages.h"

namespace pressel::steps {
void NotBuiltYet(const wchar_t* name) {
  rCGetMsgInst().Write(MSG_WARN, pressel_msg::kStepNotBuilt, std::wstring(name));
}
}  // namespace pressel::steps
