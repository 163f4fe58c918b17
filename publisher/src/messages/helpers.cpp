#include "messages/helpers.h"

#include "fundel/files.h"
#include "pressel/messages.h"

const std::wstring gsPubEmpty;

void CreatePathLogged(const std::wstring& folder) {
  try {
    CreatePath(folder);
  } catch (...) {
    rCGetMsgInst().Write(MSG_CRITICAL, 39038, folder);
  }
}
