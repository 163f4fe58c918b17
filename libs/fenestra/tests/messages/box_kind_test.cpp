/*
 * Checks how DescribeBox turns a message box style and a language into captions, icon and the
 * default, escape and unattended answers.
 */
#include <gtest/gtest.h>

#include "fenestra/messages.h"
#include "messages/box_kind.h"

TEST(FenestraBoxKind, ButtonsDefaultsAndUnattendedAnswers) {
  // Answers are the Windows button numbers: 1 OK, 2 Cancel, 6 Yes, 7 No. Yes/No has no cancelling
  // button, so its escape value is 0, while the unattended answer is still No. MB_DEFBUTTON2 moves
  // the default from 1 to 2. French (1036) gets English captions.
  const struct {
    UINT style;
    LANGID language;
    std::vector<std::wstring> captions;
    int def, escape, unattended;
    eBoxIcon icon;
  } cases[] = {
      {MB_ICONERROR, 1031, {L"OK"}, 1, 1, 1, eBoxIcon::Error},
      {MB_ICONQUESTION | MB_YESNO, 1031, {L"&Ja", L"&Nein"}, 6, 0, 7, eBoxIcon::Question},
      {MB_ICONQUESTION | MB_YESNO, 1033, {L"&Yes", L"&No"}, 6, 0, 7, eBoxIcon::Question},
      {MB_ICONQUESTION | MB_YESNOCANCEL, 1033, {L"&Yes", L"&No", L"Cancel"}, 6, 2, 2, eBoxIcon::Question},
      {MB_ICONWARNING | MB_OKCANCEL, 1031, {L"OK", L"Abbrechen"}, 1, 2, 2, eBoxIcon::Warning},
      {MB_ICONINFORMATION | MB_OKCANCEL | MB_DEFBUTTON2, 1036, {L"OK", L"Cancel"}, 2, 2, 2,
       eBoxIcon::Information},
  };
  for (const auto& c : cases) {
    SBoxKind kind = DescribeBox(c.style, c.language);
    std::vector<std::wstring> captions;
    for (const SBoxButton& b : kind.buttons) captions.push_back(b.sCaption);
    EXPECT_EQ(captions, c.captions) << c.style;
    EXPECT_EQ(kind.iDefault, c.def) << c.style;
    EXPECT_EQ(kind.iEscape, c.escape) << c.style;
    EXPECT_EQ(kind.iUnattended, c.unattended) << c.style;
    EXPECT_EQ(kind.eIcon, c.icon) << c.style;
  }
}
