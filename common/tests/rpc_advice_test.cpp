/*
 * Checks the advice that is appended to an error message for certain RPC status codes. The basic
 * language, set before each call, is process-wide and selects the text, so every test that depends
 * on it sets it itself. The narrow form is compared with the wide one character by character
 * instead of repeating the texts.
 */
#include <gtest/gtest.h>

#include "fundel/convert.h"
#include "fundel/messages.h"
#include "junctor/rpc_advice.h"

namespace {
const std::wstring kDashes(7, L'\u2013');
}

TEST(RpcAdvice, ServerUnavailableByLanguage) {
  const std::wstring english =
      L"\n" + kDashes + L" Solution Hints " + kDashes +
      L"\na) Check if the provided server name is correct.\nb) Check if the server is online and reachable.\n"
      L"c) Contact your network administrator to check if the destination port is open.   -> Sometimes the "
      L"firewall or vpn client blocks the RPC port";
  // Neutral and French have no text of their own here and get the English one.
  for (eLanguage lang : {eLangEnglish, eLangNeutral, eLangFrench}) {
    SetBasicLanguage(lang, false);
    std::wstring message = L"Connection failed.";
    RpcProblemAddSolution(1722, message);
    EXPECT_EQ(message, L"Connection failed." + english) << lang;
  }
  SetBasicLanguage(eLangGerman, false);
  std::wstring german;
  RpcProblemAddSolution(1722, german);  // an empty message gets the advice too
  // A reverse search from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(german.rfind(L"\n" + kDashes + L" L\u00F6sungshinweise " + kDashes + L"\na) Pr\u00FCfe, ob", 0), 0u);
  EXPECT_EQ(german.back(), L't');  // no line feed after the last line
}

TEST(RpcAdvice, OtherStatusesLeaveTheMessage) {
  for (DWORD status : {0u, 1753u, 6u}) {
    std::wstring message = L"text";
    RpcProblemAddSolution(status, message);
    EXPECT_EQ(message, L"text");
  }
}

TEST(RpcAdvice, NarrowFormIsWindows1252) {
  for (eLanguage lang : {eLangGerman, eLangEnglish}) {
    SetBasicLanguage(lang, false);
    for (DWORD status : {5u, 1722u, 1727u, 1783u}) {
      std::wstring wide;
      std::string narrow = "x";
      RpcProblemAddSolution(status, wide);
      RpcProblemAddSolution(status, narrow);
      std::wstring expected = L"x" + wide;
      std::string converted;
      // The en dash is byte 0x96 in Windows-1252; the other characters used have the same value in
      // both encodings, so a cast is enough.
      for (wchar_t c : expected) converted.push_back(c == L'\u2013' ? '\x96' : static_cast<char>(c));
      EXPECT_EQ(narrow, converted) << status;
      // A question mark would show a character that was lost in the conversion.
      EXPECT_EQ(narrow.find('?'), std::string::npos) << status;
    }
  }
}

TEST(RpcAdvice, AccessDeniedHasSevenLines) {
  SetBasicLanguage(eLangEnglish, false);
  std::wstring message;
  RpcProblemAddSolution(5, message);
  // The heading and each of the seven lines start with a line feed, which makes 8.
  EXPECT_EQ(std::count(message.begin(), message.end(), L'\n'), 8);
  EXPECT_NE(message.find(L"\n      HKLM\\SOFTWARE\\Policies\\Microsoft\\Windows NT\\RPC\n"), std::wstring::npos);
  EXPECT_NE(message.find(L"a) Import the registry file \".\\Server\\Tools\\Firewall-Config.reg\""), std::wstring::npos);
}
