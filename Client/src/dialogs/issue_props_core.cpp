#include "quillon/dialogs/issue_props_core.h"

#include <algorithm>

#include "fenestra/messages.h"
#include "fundel/date_formats.h"
#include "fundel/dates.h"
#include "fundel/message_ids.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "quillon/base/message_ids.h"

namespace {

constexpr DWORD kDateAlone = 1;
constexpr std::size_t kQAPrefix = 3, kQATypeStart = 4;

}  // namespace

bool oIsNonZeroNumber(const std::wstring& text) {
  return !text.empty() && oIsNumber(text) && text.find_first_not_of(L'0') != std::wstring::npos;
}

bool SNumberEntry::oAccept(const std::wstring& text) {
  if (mbIncrement) {
    msResult = L"+";
    return true;
  }
  if (!oIsNonZeroNumber(text)) {
    oErrorMsg(MsgId{muError});
    return false;
  }
  msResult = text;
  return true;
}

SNumberEntry InWorkEntry() { return {quillon_msg::kInworkOnlyNumbersNot0, 2, false, {}}; }
SNumberEntry IssueNumberEntry() { return {quillon_msg::kIssnoOnlyNumbersNot0, 3, false, {}}; }

std::wstring sTodayDateText() { return sGetDateLocW(dGetNowUTC(), kDateAlone); }

bool oAcceptIssueDate(const std::wstring& text) {
  if (oTestDateTime(text)) return true;
  oErrorMsg(fundel_msg::kErrorEnteringDate);
  return false;
}

const std::vector<std::wstring>& rvIssueTypeWords() {
  static const std::vector<std::wstring> words{L"new",    L"changed",          L"deleted",          L"revised",
                                               L"status", L"rinstate-changed", L"rinstate-revised", L"rinstate-status"};
  return words;
}

std::optional<int> PreselectIssueType(const std::vector<std::wstring>& values) {
  if (values.empty()) return std::nullopt;
  if (std::any_of(values.begin() + 1, values.end(), [&](const auto& value) { return value != values.front(); }))
    return std::nullopt;
  const std::wstring common = sToLower(values.front());
  const auto& words = rvIssueTypeWords();
  const auto found = std::find(words.begin(), words.end(), common);
  if (found == words.end()) return std::nullopt;
  return static_cast<int>(found - words.begin());
}

const std::vector<std::wstring>& rvQATypeWords() {
  static const std::vector<std::wstring> words{L"tabtop", L"onobject", L"ttandoo"};
  return words;
}

SQAPreselection PreselectQA(const std::vector<std::wstring>& values) {
  SQAPreselection preselection;
  if (values.empty()) return preselection;
  std::wstring common = values.front();
  for (std::size_t n = 1; n < values.size(); ++n) {
    if (values[n] == common) continue;
    if (common.size() > kQAPrefix) common.resize(kQAPrefix);
    if (common != values[n].substr(0, kQAPrefix)) return preselection;
  }
  // Files without a value have no state to preselect.
  if (common.empty()) return preselection;
  if (common == L"_unverif_") {
    preselection.mLevel = kQAUnverified;
    return preselection;
  }
  preselection.mLevel = common.compare(0, kQAPrefix, L"1st") == 0 ? kQAFirst : kQASecond;
  preselection.mbListEnabled = true;
  if (common.size() > kQAPrefix) {
    const std::wstring code = common.substr(std::min(kQATypeStart, common.size()));
    if (code == L"tt") preselection.mType = 0;
    else if (code == L"oo") preselection.mType = 1;
    else if (code == L"to") preselection.mType = 2;
  }
  return preselection;
}

void CQAChoice::Preselect(const SQAPreselection& preselection) {
  mLevel = preselection.mLevel;
  mType = preselection.mType;
  mbListEnabled = preselection.mbListEnabled;
  mbOk = false;  // a preselection is no choice of the user
}

void CQAChoice::ChooseLevel(eQALevel level) {
  mLevel = level;
  mType.reset();
  mbListEnabled = level != kQAUnverified;
  mbOk = level == kQAUnverified;
}

void CQAChoice::ChooseType(int index) {
  if (!mbListEnabled || index < 0 || index >= static_cast<int>(rvQATypeWords().size())) return;
  mType = index;
  mbOk = true;
}

std::int32_t CQAChoice::iResultLevel() const { return mLevel.value_or(kQAUnverified); }

std::int32_t CQAChoice::iResultType() const {
  if (iResultLevel() == kQAUnverified || !mType) return 0;
  return *mType + 1;
}
