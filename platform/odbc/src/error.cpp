/*
 * Fixes an error's narrow text at construction, from the description or, failing that, from the
 * HRESULT.
 */
#include "odbc/error.h"

#include <cstdio>

#include "win/utf8.h"

namespace odbc {

CComError::CComError(HRESULT hr, std::wstring description, std::string sqlState, LONG nativeError)
    : mhr(hr), msDescription(std::move(description)), msSqlState(std::move(sqlState)), miNative(nativeError) {
  if (msDescription.empty()) {
    char buf[32];
    // The cast gives %X the unsigned type it needs; E_FAIL reads HRESULT 0x80004005.
    std::snprintf(buf, sizeof buf, "HRESULT 0x%08X", static_cast<unsigned>(mhr));
    msWhat = buf;
  } else {
    msWhat = sUtf16ToUtf8(msDescription);
  }
}

void ThrowComError(HRESULT hr, const std::wstring& description) { throw CComError(hr, description); }

}  // namespace odbc
