// Texts between the wire (UTF-16 units in wchar_t, malloc blocks) and the
// database (UTF-8), and the lists the handlers hand out.
#pragma once

#include "fundel/convert.h"
#include "rpcmain/codec.h"
#include "rpcmain/wire.h"

#include <cstring>
#include <string>

namespace devserver {

inline std::string sUtf8(const wchar_t* text) { return sEncodeUTF8(rpcmain::sTextOf(text)); }
inline wchar_t* pWire(const std::string& utf8) { return rpcmain::pCopyText(sMultiByteToWString(utf8)); }

inline void SetError(wchar_t** error, const std::wstring& text) {
  if (error != nullptr) *error = rpcmain::pCopyText(text);
}

// The English or (session language 1031) the German form of a message.
inline std::wstring sInLanguage(std::int32_t language, const wchar_t* english, const wchar_t* german) {
  return language == 1031 ? german : english;
}

// A zeroed list block of count items for the skeleton to send and free.
template <class T>
TRpcList<T>* pNewList(std::size_t count) {
  auto* list = static_cast<TRpcList<T>*>(rpcmain::pAllocateZeroed(RpcListBytes<T>(count)));
  list->miCount = static_cast<std::int32_t>(count);
  return list;
}

}  // namespace devserver
