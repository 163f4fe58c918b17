// The server's language list as the language dialogs show it: the rows of
// the single choice (optionally led by "language-neutral") and the icon of a
// language by its position in the list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillon {

struct SLanguageEntry {
  std::int32_t miId = 0;
  std::wstring msName, msCode;
};

// The server's list (flag 0); false when the call failed.
bool oFetchLanguages(std::vector<SLanguageEntry>& languages);

// Icon resources of the language images: 0 neutral, 1 to 6 the flags, 7 the question mark.
inline constexpr std::uint32_t kLanguageIcons[] = {218, 211, 212, 214, 215, 213, 216, 217};
// The icon of a language number (0 neutral to 6, -1 unknown); 0 for other numbers.
inline std::uint32_t uLanguageIcon(std::int32_t language) {
  if (language == -1) return kLanguageIcons[7];
  return language >= 0 && language < 7 ? kLanguageIcons[language] : 0;
}
// The image of the language at position (counted from 1) in the server's list.
inline int iLanguageImage(std::size_t position) { return position < 7 ? static_cast<int>(position) : 7; }

// The rows of the document-language choice.
struct SLanguageChoiceRow {
  std::wstring msName;
  int miImage = 0;
  int miIndex = -1;  // into the server's list; -1 for the neutral row
};

class CLanguageChoice {
 public:
  static constexpr std::uint32_t kMsgNeutral = 50690;
  CLanguageChoice(bool offerNeutral, std::vector<SLanguageEntry> languages, std::int32_t preset);
  const std::vector<SLanguageChoiceRow>& rvRows() const { return mvRows; }
  // The row to preselect, -1 for none.
  int iPreselected() const { return miPreselected; }
  // OK on a row (-1: none): false without a choice; else the chosen id, name and code.
  bool oChoose(int row, std::int32_t& id, std::wstring& name, std::wstring& code) const;

 private:
  std::vector<SLanguageEntry> mvLanguages;
  std::vector<SLanguageChoiceRow> mvRows;
  int miPreselected = -1;
};

}  // namespace quillon
