// The exceptions every library of the system throws and catches.
//
// CVXExceptionA / CVXExceptionW carry a message id, up to four text
// parameters (narrow 8-bit or wide UTF-16) and a log level; the text is built
// only when a catcher asks for it (sGetMsg). CVXAbort ends an aborted
// operation and carries only a message id. All three are plain values with
// deep copies; what() is always "Unknown exception".
#pragma once

#include <exception>
#include <string>

#include "fundel/language.h"
#include "fundel/message_id.h"
#include "win/types.h"

// Severity carried by every exception; every throw of the system passes 3.
enum eLogLevel : std::int32_t {
  eLogNone = 0,
  eLogInfo = 1,
  eLogWarning = 2,
  eLogError = 3,
};

class CVXExceptionA : public std::exception {
 public:
  // Each non-null pointer is copied into its parameter; null leaves it empty.
  CVXExceptionA(MsgId id, const char* p1, const char* p2, const char* p3, const char* p4,
                eLogLevel level = eLogError);
  CVXExceptionA(MsgId id, const std::string& p1, eLogLevel level = eLogError);
  CVXExceptionA(MsgId id, const std::string& p1, const std::string& p2, eLogLevel level = eLogError);
  CVXExceptionA(MsgId id, const std::string& p1, const std::string& p2, const std::string& p3,
                eLogLevel level = eLogError);
  CVXExceptionA(MsgId id, const std::string& p1, const std::string& p2, const std::string& p3,
                const std::string& p4, eLogLevel level = eLogError);
  // Parameter 1 is the number in signed decimal; level 3.
  CVXExceptionA(MsgId id, int number);
  CVXExceptionA(const CVXExceptionA&) = default;
  CVXExceptionA& operator=(const CVXExceptionA&) = default;
  ~CVXExceptionA() override = default;

  const char* what() const noexcept override;

  MsgId uGetErrID() const { return {muErrID}; }
  eLogLevel eGetLogLevel() const { return meLogLevel; }
  const std::string& rsGetParam1() const { return msParam1; }
  const std::string& rsGetParam2() const { return msParam2; }
  const std::string& rsGetParam3() const { return msParam3; }
  const std::string& rsGetParam4() const { return msParam4; }
  void SetParam1(const std::string& param);

  // The text in the language given by its eLanguage value, from the module
  // that registered the id's range (the main program when none did).
  std::string sGetMsg(DWORD language) const;
  // The text from the given module (null: the main program).
  std::string sGetMsg(HINSTANCE module, eLanguage language) const;

 private:
  eLogLevel meLogLevel;
  DWORD muErrID;
  std::string msParam1, msParam2, msParam3, msParam4;
};

class CVXExceptionW : public std::exception {
 public:
  CVXExceptionW(MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3, const wchar_t* p4,
                eLogLevel level = eLogError);
  CVXExceptionW(MsgId id, const std::wstring& p1, eLogLevel level = eLogError);
  CVXExceptionW(MsgId id, const std::wstring& p1, const std::wstring& p2, eLogLevel level = eLogError);
  CVXExceptionW(MsgId id, const std::wstring& p1, const std::wstring& p2, const std::wstring& p3,
                eLogLevel level = eLogError);
  CVXExceptionW(MsgId id, const std::wstring& p1, const std::wstring& p2, const std::wstring& p3,
                const std::wstring& p4, eLogLevel level = eLogError);
  CVXExceptionW(MsgId id, int number);
  // Widens each parameter byte by byte (Latin-1); the level becomes 3.
  explicit CVXExceptionW(const CVXExceptionA& narrow);
  CVXExceptionW(const CVXExceptionW&) = default;
  CVXExceptionW& operator=(const CVXExceptionW&) = default;
  ~CVXExceptionW() override = default;

  const char* what() const noexcept override;

  MsgId uGetErrID() const { return {muErrID}; }
  eLogLevel eGetLogLevel() const { return meLogLevel; }
  const std::wstring& rsGetParam1() const { return msParam1; }
  const std::wstring& rsGetParam2() const { return msParam2; }
  const std::wstring& rsGetParam3() const { return msParam3; }
  const std::wstring& rsGetParam4() const { return msParam4; }
  void SetParam1(const std::wstring& param);

  std::wstring sGetMsg(DWORD language) const;
  std::wstring sGetMsg(HINSTANCE module, eLanguage language) const;

 private:
  eLogLevel meLogLevel;
  DWORD muErrID;
  std::wstring msParam1, msParam2, msParam3, msParam4;
};

class CVXAbort : public std::exception {
 public:
  CVXAbort();  // id 39044, "Critical Error"
  explicit CVXAbort(MsgId id);
  CVXAbort(const CVXAbort&) = default;
  CVXAbort& operator=(const CVXAbort&) = default;
  ~CVXAbort() override = default;

  const char* what() const noexcept override;

  MsgId uGetErrID() const { return {muErrID}; }
  // As CVXExceptionW::sGetMsg, with no parameters: every placeholder stays.
  std::wstring sGetMsg(DWORD language) const;
  std::wstring sGetMsg(HINSTANCE module, eLanguage language) const;

 private:
  DWORD muErrID;
};
