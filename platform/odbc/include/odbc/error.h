// The error object of the data-access layer: a result code, a description and
// the driver's diagnostic (SQLSTATE and native code). Every failure of the
// layer is raised as a CComError; descriptions never hold a password.
#pragma once

#include <exception>
#include <string>

#include "win/types.h"

namespace odbc {

// Result codes the layer raises besides those of win/types.h.
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000Au);
constexpr HRESULT DB_E_ERRORSINCOMMAND = static_cast<HRESULT>(0x80040E14u);
constexpr HRESULT DB_E_INTEGRITYVIOLATION = static_cast<HRESULT>(0x80040E2Fu);
constexpr HRESULT DB_E_ABORTLIMITREACHED = static_cast<HRESULT>(0x80040E31u);  // time-out
constexpr HRESULT DB_E_CANTLOCATEROW = static_cast<HRESULT>(0x80040E38u);
constexpr HRESULT DB_E_NOTSUPPORTED = static_cast<HRESULT>(0x80040E53u);
constexpr HRESULT XACT_E_NOTRANSACTION = static_cast<HRESULT>(0x8004D00Eu);
constexpr HRESULT XACT_E_XTIONEXISTS = static_cast<HRESULT>(0x8004D013u);
constexpr HRESULT adErrNoCurrentRecord = static_cast<HRESULT>(0x800A0BCDu);
constexpr HRESULT adErrItemNotFound = static_cast<HRESULT>(0x800A0CC1u);
constexpr HRESULT adErrObjectClosed = static_cast<HRESULT>(0x800A0E78u);
constexpr HRESULT adErrFeatureNotAvailable = static_cast<HRESULT>(0x800A0CB3u);

class CComError : public std::exception {
 public:
  explicit CComError(HRESULT hr, std::wstring description = {}, std::string sqlState = {},
                     LONG nativeError = 0);

  HRESULT Error() const { return mhr; }
  const std::wstring& Description() const { return msDescription; }
  const std::string& SqlState() const { return msSqlState; }
  LONG NativeError() const { return miNative; }
  // The description in UTF-8 (or the result code in hexadecimal when empty).
  const char* what() const noexcept override { return msWhat.c_str(); }

 private:
  HRESULT mhr;
  std::wstring msDescription;
  std::string msSqlState;
  LONG miNative;
  std::string msWhat;
};

[[noreturn]] void ThrowComError(HRESULT hr, const std::wstring& description = {});

}  // namespace odbc

// The name the database library's interfaces use for the layer's error.
using _com_error = odbc::CComError;
