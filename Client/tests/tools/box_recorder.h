// Records the texts of the message boxes a test causes and answers them.
#pragma once

#include <string>
#include <vector>

#include "fenestra/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/tool_texts.h"

namespace tools_test {

class CToolBoxes {
 public:
  explicit CToolBoxes(int answer = IDOK) : mPrevious(SetMessageBoxFunction(&Record)) {
    gvTexts.clear();
    giAnswer = answer;
    gSession.miLanguage = 2;
    SetUserLanguage(eLangEnglish, false);
  }
  ~CToolBoxes() { SetMessageBoxFunction(mPrevious); }
  CToolBoxes(const CToolBoxes&) = delete;
  CToolBoxes& operator=(const CToolBoxes&) = delete;

  const std::vector<std::wstring>& rvTexts() const { return gvTexts; }
  void Clear() { gvTexts.clear(); }
  // Whether a box showed the message's text start (up to its first parameter).
  bool oShown(DWORD id) const {
    std::wstring text = sToolText(id);
    text = text.substr(0, text.find(L'%'));
    for (const std::wstring& shown : gvTexts)
      if (shown.find(text) != std::wstring::npos) return true;
    return false;
  }

 private:
  static int Record(const wchar_t* text, const wchar_t*, UINT, LANGID) {
    gvTexts.emplace_back(text);
    return giAnswer;
  }
  static inline std::vector<std::wstring> gvTexts;
  static inline int giAnswer = IDOK;
  PFN_MessageBoxExW mPrevious;
};

}  // namespace tools_test
