#include <gtest/gtest.h>

#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"

TEST(Exceptions, WhatIsAlwaysUnknownException) {
  CVXExceptionA narrow(fundel_msg::kFileNotFound, "a.txt");
  CVXExceptionW wide(fundel_msg::kFileNotFound, L"a.txt");
  CVXAbort abort;
  for (const std::exception* e : {static_cast<const std::exception*>(&narrow),
                                  static_cast<const std::exception*>(&wide),
                                  static_cast<const std::exception*>(&abort)})
    EXPECT_STREQ(e->what(), "Unknown exception");
}

TEST(Exceptions, AbortDefaultsToCriticalError) {
  CVXAbort abort;
  EXPECT_EQ(abort.uGetErrID(), 39044u);
  EXPECT_EQ(abort.sGetMsg(eLangEnglish), L"Critical Error");
  EXPECT_EQ(abort.sGetMsg(eLangGerman), L"Kritischer Fehler");
  // French has no texts: the fallback, not another language.
  EXPECT_EQ(abort.sGetMsg(eLangFrench), L"Error No. 39044 is unknown.");
  EXPECT_EQ(CVXAbort(fundel_msg::kFileNotFound).sGetMsg(eLangEnglish), L"File '%1' was not found.");
}

TEST(Exceptions, ConstructorsFillParametersAndLevel) {
  CVXExceptionW fromNumber(fundel_msg::kFileCannotSaved, -5);
  EXPECT_EQ(fromNumber.rsGetParam1(), L"-5");
  EXPECT_EQ(fromNumber.eGetLogLevel(), eLogError);

  CVXExceptionW pointers(fundel_msg::kFileCannotCopied, nullptr, L"to", nullptr, L"four", eLogWarning);
  EXPECT_EQ(pointers.rsGetParam1(), L"");
  EXPECT_EQ(pointers.rsGetParam2(), L"to");
  EXPECT_EQ(pointers.rsGetParam4(), L"four");
  EXPECT_EQ(pointers.eGetLogLevel(), eLogWarning);
  // A missing first parameter keeps its placeholder; the second is filled.
  EXPECT_EQ(pointers.sGetMsg(eLangEnglish), L"File '%1' cannot be copied to 'to'.");

  CVXExceptionA narrow(fundel_msg::kFileCannotCopied39106, std::string("a"), std::string("b"), std::string("c"));
  EXPECT_EQ(narrow.sGetMsg(eLangEnglish), "File 'a' cannot be copied to 'b'. (c)");
}

TEST(Exceptions, WideningIsLatin1AndResetsLevel) {
  CVXExceptionA narrow(fundel_msg::kFileNotFound, "\xE4pfel", "x", nullptr, "\xFF", eLogInfo);
  CVXExceptionW wide(narrow);
  EXPECT_EQ(wide.uGetErrID(), 39014u);
  EXPECT_EQ(wide.eGetLogLevel(), eLogError);
  EXPECT_EQ(wide.rsGetParam1(), std::wstring({wchar_t(0xE4), L'p', L'f', L'e', L'l'}));
  EXPECT_EQ(wide.rsGetParam4(), std::wstring(1, wchar_t(0xFF)));
  EXPECT_EQ(wide.rsGetParam1().size(), narrow.rsGetParam1().size());
}

TEST(Exceptions, CopiesAreDeepAndSetParam1ToleratesSelf) {
  CVXExceptionW original(fundel_msg::kFileNotFound, L"one", L"two");
  CVXExceptionW copy(original);
  copy.SetParam1(L"changed");
  EXPECT_EQ(original.rsGetParam1(), L"one");
  const CVXExceptionW& self = copy;
  copy = self;  // self-assignment changes nothing
  copy.SetParam1(copy.rsGetParam1());
  EXPECT_EQ(copy.rsGetParam1(), L"changed");
  EXPECT_EQ(copy.rsGetParam2(), L"two");
}

TEST(Exceptions, NarrowTextNarrowsUnitsAbove255) {
  // German texts hold umlauts below 256; they survive narrowing.
  CVXExceptionA narrow(fundel_msg::kFileSize, "");
  EXPECT_EQ(narrow.sGetMsg(eLangGerman), "Dateigr\xF6\xDF" "e");
}
