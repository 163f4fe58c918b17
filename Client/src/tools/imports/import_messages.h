// The texts of the messages of the imports and the DTD transfer in the
// user-interface language.
#pragma once

#include <string>

#include "fundel/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"

namespace import_msg {

inline eLanguage eUiLanguage() { return static_cast<eLanguage>(rSession().miLanguage); }
inline std::wstring sText(MsgId id, const std::wstring& param = {}) {
  return sGetErrorTextW(eUiLanguage(), id, param);
}

}  // namespace import_msg
