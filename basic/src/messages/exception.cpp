#include "fundel/exception.h"

#include "fundel/convert.h"
#include "fundel/messages.h"

namespace {

constexpr const char* kUnknownException = "Unknown exception";
constexpr DWORD kCriticalErrorID = 39044;

template <typename Char>
std::basic_string<Char> fromPointer(const Char* p) {
  return p ? std::basic_string<Char>(p) : std::basic_string<Char>();
}

template <typename Str>
const typename Str::value_type* asParam(const Str& s) {
  return s.c_str();
}

}  // namespace

// --- CVXExceptionA ----------------------------------------------------------

CVXExceptionA::CVXExceptionA(MsgId id, const char* p1, const char* p2, const char* p3, const char* p4,
                             eLogLevel level)
    : meLogLevel(level), muErrID(id), msParam1(fromPointer(p1)), msParam2(fromPointer(p2)),
      msParam3(fromPointer(p3)), msParam4(fromPointer(p4)) {}

CVXExceptionA::CVXExceptionA(MsgId id, const std::string& p1, eLogLevel level)
    : meLogLevel(level), muErrID(id), msParam1(p1) {}

CVXExceptionA::CVXExceptionA(MsgId id, const std::string& p1, const std::string& p2, eLogLevel level)
    : meLogLevel(level), muErrID(id), msParam1(p1), msParam2(p2) {}

CVXExceptionA::CVXExceptionA(MsgId id, const std::string& p1, const std::string& p2, const std::string& p3,
                             eLogLevel level)
    : meLogLevel(level), muErrID(id), msParam1(p1), msParam2(p2), msParam3(p3) {}

CVXExceptionA::CVXExceptionA(MsgId id, const std::string& p1, const std::string& p2, const std::string& p3,
                             const std::string& p4, eLogLevel level)
    : meLogLevel(level), muErrID(id), msParam1(p1), msParam2(p2), msParam3(p3), msParam4(p4) {}

CVXExceptionA::CVXExceptionA(MsgId id, int number)
    : meLogLevel(eLogError), muErrID(id), msParam1(std::to_string(number)) {}

const char* CVXExceptionA::what() const noexcept { return kUnknownException; }

void CVXExceptionA::SetParam1(const std::string& param) {
  if (&param != &msParam1) msParam1 = param;
}

std::string CVXExceptionA::sGetMsg(DWORD language) const {
  return sGetMsg(hGetErrorModul(muErrID), static_cast<eLanguage>(language));
}

std::string CVXExceptionA::sGetMsg(HINSTANCE module, eLanguage language) const {
  return sGetErrorTextA(module, language, MsgId{muErrID}, asParam(msParam1), asParam(msParam2), asParam(msParam3),
                        asParam(msParam4));
}

// --- CVXExceptionW ----------------------------------------------------------

CVXExceptionW::CVXExceptionW(MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3,
                             const wchar_t* p4, eLogLevel level)
    : meLogLevel(level), muErrID(id), msParam1(fromPointer(p1)), msParam2(fromPointer(p2)),
      msParam3(fromPointer(p3)), msParam4(fromPointer(p4)) {}

CVXExceptionW::CVXExceptionW(MsgId id, const std::wstring& p1, eLogLevel level)
    : meLogLevel(level), muErrID(id), msParam1(p1) {}

CVXExceptionW::CVXExceptionW(MsgId id, const std::wstring& p1, const std::wstring& p2, eLogLevel level)
    : meLogLevel(level), muErrID(id), msParam1(p1), msParam2(p2) {}

CVXExceptionW::CVXExceptionW(MsgId id, const std::wstring& p1, const std::wstring& p2, const std::wstring& p3,
                             eLogLevel level)
    : meLogLevel(level), muErrID(id), msParam1(p1), msParam2(p2), msParam3(p3) {}

CVXExceptionW::CVXExceptionW(MsgId id, const std::wstring& p1, const std::wstring& p2, const std::wstring& p3,
                             const std::wstring& p4, eLogLevel level)
    : meLogLevel(level), muErrID(id), msParam1(p1), msParam2(p2), msParam3(p3), msParam4(p4) {}

CVXExceptionW::CVXExceptionW(MsgId id, int number)
    : meLogLevel(eLogError), muErrID(id), msParam1(std::to_wstring(number)) {}

CVXExceptionW::CVXExceptionW(const CVXExceptionA& narrow)
    : meLogLevel(eLogError), muErrID(narrow.uGetErrID()), msParam1(sToWString(narrow.rsGetParam1())),
      msParam2(sToWString(narrow.rsGetParam2())), msParam3(sToWString(narrow.rsGetParam3())),
      msParam4(sToWString(narrow.rsGetParam4())) {}

const char* CVXExceptionW::what() const noexcept { return kUnknownException; }

void CVXExceptionW::SetParam1(const std::wstring& param) {
  if (&param != &msParam1) msParam1 = param;
}

std::wstring CVXExceptionW::sGetMsg(DWORD language) const {
  return sGetMsg(hGetErrorModul(muErrID), static_cast<eLanguage>(language));
}

std::wstring CVXExceptionW::sGetMsg(HINSTANCE module, eLanguage language) const {
  return sGetErrorTextW(module, language, MsgId{muErrID}, asParam(msParam1), asParam(msParam2), asParam(msParam3),
                        asParam(msParam4));
}

// --- CVXAbort ---------------------------------------------------------------

CVXAbort::CVXAbort() : muErrID(kCriticalErrorID) {}
CVXAbort::CVXAbort(MsgId id) : muErrID(id) {}

const char* CVXAbort::what() const noexcept { return kUnknownException; }

std::wstring CVXAbort::sGetMsg(DWORD language) const {
  return sGetMsg(hGetErrorModul(muErrID), static_cast<eLanguage>(language));
}

std::wstring CVXAbort::sGetMsg(HINSTANCE module, eLanguage language) const {
  return sGetErrorTextW(module, language, MsgId{muErrID});
}
