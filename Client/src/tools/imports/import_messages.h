// The message ids of the imports and the DTD transfer, and their texts in
// the user-interface language.
#pragma once

#include <string>

#include "fundel/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"

namespace import_msg {

inline constexpr DWORD kNotOnServer = 39015, kCannotSave = 39018;
inline constexpr DWORD kTransferTitle = 50323, kTransferring = 50345;
inline constexpr DWORD kDdnTitle = 50576, kAllFiles = 50577, kIoTitle = 50583, kPmTitle = 50587;
inline constexpr DWORD kXmlFiles = 50591, kTocTitle = 50590, kZipFiles = 50592;
inline constexpr DWORD kNotDdn = 50298, kNotIo = 50299, kNotPm = 50300, kNeitherIoNorPm = 50281;
inline constexpr DWORD kNoReferences = 50138, kTwoFound = 50136, kNoneFound = 50137;
inline constexpr DWORD kConfirmImport = 50490, kDocuments = 50511, kGraphics = 50596, kFolder = 50569;
inline constexpr DWORD kDocumentsFolder = 50523, kGraphicsFolder = 50528;
inline constexpr DWORD kNotesTitle = 50585, kReviewsTitle = 50586, kImportingReviews = 50334;
inline constexpr DWORD kNameRefused = 50961;

inline eLanguage eUiLanguage() { return static_cast<eLanguage>(rSession().miLanguage); }
inline std::wstring sText(DWORD id, const std::wstring& param = {}) {
  return sGetErrorTextW(eUiLanguage(), MsgId{id}, param);
}

}  // namespace import_msg
