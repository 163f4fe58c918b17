#include <gtest/gtest.h>

#include <regex>

#include "fundel/message_ids.h"
#include "fundel/messages.h"

namespace {

std::wstring text(eLanguage lang, DWORD id) {
  std::wstring out;
  HINSTANCE fundel = hGetErrorModul(39000);
  oGetErrorText(fundel, lang, out, MsgId{id});
  return out;
}

std::wstring placeholders(const std::wstring& s) {
  std::wstring marks;
  for (std::size_t i = 0; i + 1 < s.size(); ++i)
    if (s[i] == L'%' && s[i + 1] >= L'1' && s[i + 1] <= L'4') marks += s.substr(i, 2);
  for (wchar_t c : s)
    if (c == L'\n') marks += L"|";
  return marks;
}

}  // namespace

TEST(MessageTable, TextsAsWritten) {
  struct Case { DWORD id; const wchar_t* german; const wchar_t* english; };
  const Case cases[] = {
      {39035, L"%1", L"%1"},
      {39042, L"Parser-Fehler:\n%1\nQuelle: %2\nDatei:  %3 (Zeile %4)",
       L"Parser error:\n%1\nSource: %2\nFile:   %3 (Line %4)"},
      {39044, L"Kritischer Fehler", L"Critical Error"},
      {39054, L"---------------------------------------------------------------",
       L"---------------------------------------------------------------"},
      {39056, L"Dateigr\u00f6\u00dfe", L"File size"},
      {39065, L"Hinzuf\u00fcgen", L"Add"},
      {39069, L"Schlie\u00dfen", L"Close"},
      {39071, L"L\u00f6schen", L"Delete"},
      {39072, L"Bearbeiten", L"Edit"},
      {39089, L"ja", L"yes"},
      {39090, L"nein", L"no"},
      {39133, L"%1 | %2", L"%1 | %2"},
      {39134, L"%1 | %2 | %3", L"%1 | %2 | %3"},
      {39135, L"%1 | %2 | %3 | %4", L"%1 | %2 | %3 | %4"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text(eLangGerman, c.id), c.german) << "id " << c.id;
    EXPECT_EQ(text(eLangEnglish, c.id), c.english) << "id " << c.id;
  }
  EXPECT_EQ(text(eLangEnglish, fundel_msg::kEmptyText).size(), 63u);
  EXPECT_EQ(text(eLangEnglish, fundel_msg::kFileCannotChangedInstallApplication),
            L"File '%1' cannot be changed. Please install the application in such a way, that you data is not "
            L"stored in \"C:\\Program Files\\...\"!");
  EXPECT_EQ(text(eLangEnglish, fundel_msg::kErrorRenamingFolderChooseAnother), L"Error on renaming the folder,\n please choose another name.");
}

TEST(MessageTable, EveryListedIdHasBothLanguagesWithTheSamePlaceholders) {
  const DWORD missing[] = {39027, 39028, 39051, 39052, 39059, 39062, 39067, 39079, 39082, 39084, 39085, 39086,
                           39101, 39137};
  auto isMissing = [&](DWORD id) {
    if (id >= 39111 && id <= 39129) return true;
    for (DWORD m : missing)
      if (m == id) return true;
    return false;
  };
  int listed = 0;
  for (DWORD id = 39000; id <= 39146; ++id) {
    std::wstring de = text(eLangGerman, id), en = text(eLangEnglish, id);
    std::wstring fallback = L"Error No. " + std::to_wstring(id) + L" is unknown.";
    if (isMissing(id)) {
      EXPECT_EQ(en, fallback) << "id " << id;
      EXPECT_EQ(de, fallback) << "id " << id;
      continue;
    }
    ++listed;
    EXPECT_NE(en, fallback) << "id " << id;
    EXPECT_NE(de, fallback) << "id " << id;
    EXPECT_EQ(placeholders(de), placeholders(en)) << "id " << id;
    EXPECT_EQ(de.find(L"\\n"), std::wstring::npos) << "id " << id;
    EXPECT_EQ(en.find(L'\r'), std::wstring::npos) << "id " << id;
  }
  EXPECT_EQ(listed, 114);
  EXPECT_EQ(text(eLangEnglish, 39147), L"Error No. 39147 is unknown.");
}
