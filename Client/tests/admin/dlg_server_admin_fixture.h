// The administration dialog tests' fixture: a sample development server, a
// log-on that sets the session and its rights, and boxes that record their
// texts and answer with the next queued answer (else 1).
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "admin_fixture.h"
#include "fenestra/messages.h"

namespace admin_test {

inline constexpr int kAnswerYes = 6, kAnswerNo = 7;

class CAnsweredBoxes {
 public:
  CAnsweredBoxes() : mPrevious(SetMessageBoxFunction(&Answer)) {
    rvTexts().clear();
    rAnswers().clear();
  }
  ~CAnsweredBoxes() { SetMessageBoxFunction(mPrevious); }
  CAnsweredBoxes(const CAnsweredBoxes&) = delete;
  CAnsweredBoxes& operator=(const CAnsweredBoxes&) = delete;
  void Queue(std::initializer_list<int> answers) { rAnswers().insert(rAnswers().end(), answers); }
  const std::vector<std::wstring>& rvShown() const { return rvTexts(); }
  void Clear() { rvTexts().clear(); }

 private:
  static std::vector<std::wstring>& rvTexts() {
    static std::vector<std::wstring> texts;
    return texts;
  }
  static std::deque<int>& rAnswers() {
    static std::deque<int> answers;
    return answers;
  }
  static int Answer(const wchar_t* text, const wchar_t*, UINT, LANGID) {
    rvTexts().push_back(text ? text : L"");
    if (rAnswers().empty()) return 1;
    const int answer = rAnswers().front();
    rAnswers().pop_front();
    return answer;
  }
  PFN_MessageBoxExW mPrevious;
};

class CAdminDialogTest : public CWorkflowDialogTest {
 protected:
  // Created after the recorder of the base, so these boxes answer.
  CAnsweredBoxes mBoxes;
};

}  // namespace admin_test
