// The issue-property change dialogs without widgets: the in-work and issue
// number entries ("+" for an increment), the issue date entry, and the
// preselection of the issue type and of the QA state from the marked files'
// current values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "win/types.h"

// A text of decimal digits only whose value is not 0.
bool oIsNonZeroNumber(const std::wstring& text);

// The in-work or issue number entry: the result ("+" or the text as typed),
// or the error message id of a bad text (0 when accepted).
struct SNumberEntry {
  DWORD muError;     // 50942 in-work, 50221 issue number
  int miMaxLength;   // 2 in-work, 3 issue number
  bool mbIncrement = false;
  std::wstring msResult;
  // OK: true with the result set; else the error is shown.
  bool oAccept(const std::wstring& text);
};
SNumberEntry InWorkEntry();
SNumberEntry IssueNumberEntry();

// The issue date entry: the date text of today in the user's form, and OK's
// test (39146 on a text that is no date).
std::wstring sTodayDateText();
bool oAcceptIssueDate(const std::wstring& text);

// The issue-type words in list order.
const std::vector<std::wstring>& rvIssueTypeWords();
// The word index preselected by the files' values: the common value (exact
// comparison) lowered; none when values differ or the word is unknown.
std::optional<int> PreselectIssueType(const std::vector<std::wstring>& values);

// QA levels and verification types as the action takes them.
enum eQALevel : std::int32_t { kQAUnverified = 0, kQAFirst = 1, kQASecond = 2 };
// The list's type words: index + 1 is the verification type.
const std::vector<std::wstring>& rvQATypeWords();

struct SQAPreselection {
  std::optional<eQALevel> mLevel;  // the radio checked
  std::optional<int> mType;        // the list index selected
  bool mbListEnabled = false;
};
SQAPreselection PreselectQA(const std::vector<std::wstring>& values);

// The QA dialog's state: radios, list, OK enabling and the result.
class CQAChoice {
 public:
  void Preselect(const SQAPreselection& preselection);
  void ChooseLevel(eQALevel level);
  void ChooseType(int index);
  std::optional<eQALevel> Level() const { return mLevel; }
  std::optional<int> Type() const { return mType; }
  bool oListEnabled() const { return mbListEnabled; }
  bool oOkEnabled() const { return mbOk; }
  // The level and type the action takes (type 0: none).
  std::int32_t iResultLevel() const;
  std::int32_t iResultType() const;

 private:
  std::optional<eQALevel> mLevel;
  std::optional<int> mType;
  bool mbListEnabled = false;
  bool mbOk = false;
};
