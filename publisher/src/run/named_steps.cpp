#include "named_steps.h"

#include "fundel/message_ids.h"
#include "pressel/messages.h"

namespace pressel::steps {
void NotBuiltYet(const wchar_t* name) {
  rCGetMsgInst().Write(MSG_WARN, fundel_msg::kFreeText, std::wstring(name) + L": not built yet");
}
}  // namespace pressel::steps
