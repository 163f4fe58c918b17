// Texts between the wire (UTF-16 units in wchar_t, malloc blocks) and the
// database (UTF-8), and the lists the handlers hand out.
#pragma once

#include "fundel/convert.h"
#include "fundel/messages.h"
#include "store/database.h"
#include "rpcmain/codec.h"
#include "rpcmain/records_basic.h"
#include "rpcmain/wire.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// SQL of the file id (files.file_id) of an id that the document lists hand
// out, which is the row id of one version; an id that names no row is taken
// as a file id. Binds the id twice.
#define ZERAN_FILE_OF_ID "COALESCE((SELECT file_id FROM files WHERE id = ?), ?)"

namespace devserver {

inline std::string sUtf8(const wchar_t* text) { return sEncodeUTF8(rpcmain::sTextOf(text)); }
inline wchar_t* pWire(const std::string& utf8) { return rpcmain::pCopyText(sMultiByteToWString(utf8)); }

inline void SetError(wchar_t** error, const std::wstring& text) {
  if (error != nullptr) *error = rpcmain::pCopyText(text);
}

// The user-interface language on the wire (session record, version check,
// server folders): 1 German, 2 English.
// The client's language number of a language code ("de-DE" 1, "en-US" 2,
// ...), 0 for an empty or unknown code.
inline std::int32_t iLanguageNumber(const std::string& code) {
  return code.size() < 2 ? 0 : std::max(0, iGetLangID(code.substr(0, 2).c_str()));
}

inline constexpr std::int32_t kGerman = 1;

// The setting of the user who locked the database against all others ("0": none).
inline constexpr const char* kLockedBySetting = "database_locked_by";

// The English or (user-interface language German) the German form of a message.
inline std::wstring sInLanguage(std::int32_t language, const wchar_t* english, const wchar_t* german) {
  return language == kGerman ? german : english;
}

// A zeroed list block of count items for the skeleton to send and free.
template <class T>
TRpcList<T>* pNewList(std::size_t count) {
  auto* list = static_cast<TRpcList<T>*>(rpcmain::pAllocateZeroed(RpcListBytes<T>(count)));
  list->miCount = static_cast<std::int32_t>(count);
  return list;
}

// The rows of a query of id and name as a list.
inline SIdNameList* pIdNames(CStatement& rows) {
  std::vector<std::pair<std::int32_t, std::string>> found;
  while (rows.oStep()) found.emplace_back(static_cast<std::int32_t>(rows.iColumn(0)), rows.sColumn(1));
  SIdNameList* list = pNewList<SIdName>(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) list->pItems()[i] = SIdName{found[i].first, pWire(found[i].second)};
  return list;
}

}  // namespace devserver
