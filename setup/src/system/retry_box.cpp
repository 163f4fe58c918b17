// The question whether to repeat a step that failed.
#include "entry/command_line.h"
#include "fenestra/messages.h"
#include "fenestra/wnd.h"
#include "fundel/convert.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "system/system_cmds.h"

bool oAskRetry(const std::string& text) {
  if (oIsSilent()) return false;
  const std::string question = text + "\n\n" + sGetMsgTextUtf8(msg::uAskRepeat, "");
  return MessageBoxExW(sMultiByteToWString(question).c_str(), L"Veltrona\u00ae Setup", MB_ICONWARNING | MB_OKCANCEL, uGetSetupBoxLanguage()) == IDOK;
}
