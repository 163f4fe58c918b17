/*
 * Turns whatever exception folder creation throws into a critical message, whose write itself
 * throws CVXAbort to the caller.
 */
#include "messages/helpers.h"

#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "pressel/messages.h"

const std::wstring gsPubEmpty;

void CreatePathLogged(const std::wstring& folder) {
  try {
    CreatePath(folder);
  } catch (...) {
    rCGetMsgInst().Write(MSG_CRITICAL, fundel_msg::kPathCannotCreated, folder);
  }
}
