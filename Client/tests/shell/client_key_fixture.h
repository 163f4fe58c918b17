// Tests of the client's stored settings: the client key is empty before and
// after each test, and message boxes are recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fenestra/messages.h"
#include "fundel/registry.h"
#include "junctor/names.h"
#include "quillon/base/profile_store.h"

namespace shelltest {

inline std::vector<std::wstring>& Boxes() {
  static std::vector<std::wstring> boxes;
  return boxes;
}

inline int RecordBox(const wchar_t* text, const wchar_t*, UINT, LANGID) {
  Boxes().push_back(text ? text : L"");
  return IDOK;
}

class CClientKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oDeleteRegTree(HKEY_CURRENT_USER, sGetRegKeyClient());
    Boxes().clear();
    mpfnPrevious = SetMessageBoxFunction(RecordBox);
  }
  void TearDown() override {
    SetMessageBoxFunction(mpfnPrevious);
    oDeleteRegTree(HKEY_CURRENT_USER, sGetRegKeyClient());
  }
  static std::wstring Key(const std::wstring& below) { return sGetRegKeyClient() + L"\\" + below; }
  static bool oHasKey(const std::wstring& below) { return oRegKeyExists(HKEY_CURRENT_USER, Key(below).c_str()); }
  static void MakeKey(const std::wstring& below) { ASSERT_TRUE(oCreateRegKey(HKEY_CURRENT_USER, Key(below).c_str())); }
  static void SetText(const std::wstring& below, const wchar_t* value, const std::wstring& text) {
    MakeKey(below);
    ASSERT_TRUE(oSetRegValue(HKEY_CURRENT_USER, Key(below).c_str(), value, text));
  }
  static void SetNumber(const std::wstring& below, const wchar_t* value, DWORD number) {
    MakeKey(below);
    ASSERT_TRUE(oSetRegValue(HKEY_CURRENT_USER, Key(below).c_str(), value, number));
  }
  static bool oHasValue(const std::wstring& below, const wchar_t* value) {
    return oRegValueExists(HKEY_CURRENT_USER, Key(below).c_str(), value);
  }
  // The number of the value; -1 when it is missing.
  static long long Number(const std::wstring& below, const wchar_t* value) {
    DWORD number = 0;
    return oGetRegValue(HKEY_CURRENT_USER, Key(below).c_str(), value, number) ? static_cast<long long>(number) : -1LL;
  }
  static std::wstring Text(const std::wstring& below, const wchar_t* value) {
    std::wstring text;
    oGetRegValue(HKEY_CURRENT_USER, Key(below).c_str(), value, text);
    return text;
  }
  PFN_MessageBoxExW mpfnPrevious = nullptr;
};

}  // namespace shelltest
