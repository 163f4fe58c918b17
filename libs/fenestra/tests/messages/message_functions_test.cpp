/*
 * Checks the path from a message number to the box shown: the text in the current language, the
 * title, the style, the language number and the answer handed back. The FenestraMessages fixture
 * puts RecordBox in place of the real box and reads gShown afterwards. The headless tests install
 * no box function and look at the standard streams instead. Box function, language and title are
 * process-wide, so the fixture restores them after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fenestra/message_ids.h"
#include "fenestra/messages.h"
#include "fundel/messages.h"

namespace {
struct SShownBox {
  std::wstring text, caption;
  UINT style;
  LANGID language;
};
std::vector<SShownBox> gShown;
int giAnswer = 0;

// Copies the strings, since the pointers need not outlive the call, and turns null into an empty
// string so that tests can compare it. It returns giAnswer, which a test sets first when the
// answer matters.
int RecordBox(const wchar_t* text, const wchar_t* caption, UINT style, LANGID language) {
  gShown.push_back({text ? text : L"", caption ? caption : L"", style, language});
  return giAnswer;
}

class FenestraMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    gShown.clear();
    mpPrevious = SetMessageBoxFunction(RecordBox);
  }
  // German and no title are the state the other tests start from; putting back the previous
  // function also lets the headless tests reach the unattended path.
  void TearDown() override {
    SetMessageBoxFunction(mpPrevious);
    SetUserLanguage(eLangGerman, false);
    SetMsgBoxTitle(nullptr);
  }
  PFN_MessageBoxExW mpPrevious = nullptr;
};
}  // namespace

TEST_F(FenestraMessages, GermanAndUntitledUntilSetThenEnglish) {
  // The return value is false although the box was shown, so a caller can report and fail in one
  // return statement.
  EXPECT_FALSE(oErrorMsg(fenestra_msg::kDataFieldMustNotEmpty, L"Name"));
  ASSERT_EQ(gShown.size(), 1u);
  EXPECT_EQ(gShown[0].text, L"Das Datenfeld 'Name' darf nicht leer sein.");
  EXPECT_EQ(gShown[0].caption, L"");
  EXPECT_EQ(gShown[0].style, MB_ICONERROR);
  EXPECT_EQ(gShown[0].language, 1031);

  SetUserLanguage(eLangEnglish, false);
  std::wstring title = L"Zeran";
  SetMsgBoxTitle(title.c_str());
  title = L"changed";  // the title was copied
  EXPECT_FALSE(oErrorWarn(fenestra_msg::kDataFieldReducedLengthCharacters, std::wstring(L"Name"), std::wstring(L"12")));
  EXPECT_EQ(gShown[1].text, L"The data field 'Name' was reduced to the length of 12 characters.");
  EXPECT_EQ(gShown[1].caption, L"Zeran");
  EXPECT_EQ(gShown[1].style, MB_ICONWARNING);
  EXPECT_EQ(gShown[1].language, 1033);
  EXPECT_EQ(eGetBasicLanguage(), eLangEnglish);
}

TEST_F(FenestraMessages, KindsStylesAndAnswers) {
  // The functions share one signature, so a table can call them through a pointer. iErrorAsk
  // appears with both 6 and 7 to show that the button number is passed on unchanged.
  const struct {
    int (*show)(MsgId, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*);
    UINT style;
    int answer;
  } cases[] = {
      {iErrorAsk, MB_ICONQUESTION | MB_YESNO, 6},
      {iErrorAsk, MB_ICONQUESTION | MB_YESNO, 7},
      {iErrorAskCancel, MB_ICONQUESTION | MB_YESNOCANCEL, 2},
      {iErrorOKCancel, MB_ICONWARNING | MB_OKCANCEL, 1},
      {iErrorInfoOKCancel, MB_ICONINFORMATION | MB_OKCANCEL, 2},
  };
  for (const auto& c : cases) {
    giAnswer = c.answer;
    // The four null pointers are the unused text parameters.
    EXPECT_EQ(c.show(fenestra_msg::kReallyWantDeleteAllSelected, nullptr, nullptr, nullptr, nullptr), c.answer);
    EXPECT_EQ(gShown.back().style, c.style);
  }
  EXPECT_FALSE(oErrorInfo(fenestra_msg::kSearchTermNotFound));
  EXPECT_EQ(gShown.back().style, MB_ICONINFORMATION);
}

TEST_F(FenestraMessages, LanguageIdsExplicitLayerAndUnregisteredIds) {
  EXPECT_EQ(uGetMsgBoxLangID(eLangNeutral), 1024);
  // A value outside the known languages is treated like the neutral one.
  EXPECT_EQ(uGetMsgBoxLangID(static_cast<eLanguage>(7)), 1024);
  EXPECT_EQ(uGetMsgBoxLangID(eLangFrench), 1036);
  // This form takes module, language and caption from the caller, and they apply to this box only:
  // the neutral 1024 is recorded although the language set is German.
  oErrorMsg(hGetErrorModul(38007), eLangNeutral, L"Caption", fenestra_msg::kNew);
  EXPECT_EQ(gShown.back().caption, L"Caption");
  EXPECT_EQ(gShown.back().language, 1024);
  // No library registered 12345: the main program's table has no text.
  oErrorMsg(MsgId{12345});
  EXPECT_EQ(gShown.back().text, L"Error No. 12345 is unknown.");
  // The exception carries number and parameters, not a finished text; the sentence is in German
  // because that is the language in force.
  CVXExceptionW error(fenestra_msg::kDataFieldMustNotEmpty, L"Feld", nullptr, nullptr, nullptr, eLogError);
  EXPECT_FALSE(oErrorMsg(error));
  EXPECT_EQ(gShown.back().text, L"Das Datenfeld 'Feld' darf nicht leer sein.");
}

// A plain TEST without the fixture, so no box function is set. The text goes to stderr with a line
// end, and the answer is the declining one: 7 (No) where there is no Cancel, otherwise 2.
TEST(FenestraMessagesHeadless, QuestionsAnswerNoOrCancelAndTextGoesToStderr) {
  const struct {
    int (*show)(MsgId, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*);
    int answer;
  } cases[] = {{iErrorAsk, 7}, {iErrorAskCancel, 2}, {iErrorOKCancel, 2}, {iErrorInfoOKCancel, 2}};
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(c.show(fenestra_msg::kDataChangedShouldTheyStored, nullptr, nullptr, nullptr, nullptr), c.answer);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Die Daten wurden verändert. Sollen sie gespeichert werden?\n");
  }
}

TEST(FenestraMessagesHeadless, ErrorPrtWritesOneUtf8Line) {
  // Capturing must begin before the call, and reading the captured text ends it. The expected
  // bytes are UTF-8, so the wide text is converted on output.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(oErrorPrt(fenestra_msg::kDelete));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Löschen\n");
}
