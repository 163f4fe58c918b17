// What the TOC editor's tests share: the sample development server with the
// administrator logged on, scripted answers to the message boxes, a host
// that records what the editor asks of its window, and tree lookups.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "toc_sample_server.h"
#include "fenestra/messages.h"
#include "quillon/server/call_context.h"
#include "quillon/server/session_calls.h"
#include "quillon/base/globals.h"
#include "quillon/toc/toc_editor.h"

namespace toc_test {

using namespace quillon;

inline constexpr int kTocProject = devtest::kTocProject;
inline constexpr int kPublication = devtest::kTocPublication;
inline constexpr int kCommon = devtest::kTocCommon;
inline constexpr int kManual = devtest::kTocManual;

// Records every box and answers from a script (then OK or Yes).
class CScriptedBoxes {
 public:
  CScriptedBoxes() : mPrevious(SetMessageBoxFunction(&Answer)) {
    rState() = {};
    SetUserLanguage(eLangEnglish, false);
  }
  ~CScriptedBoxes() { SetMessageBoxFunction(mPrevious); }
  CScriptedBoxes(const CScriptedBoxes&) = delete;
  CScriptedBoxes& operator=(const CScriptedBoxes&) = delete;
  void Script(std::initializer_list<int> answers) { rState().answers.insert(rState().answers.end(), answers); }
  const std::vector<std::wstring>& rvTexts() const { return rState().texts; }
  bool oShown(DWORD id) const;
  void Clear() { rState().texts.clear(); }

 private:
  struct SState {
    std::deque<int> answers;
    std::vector<std::wstring> texts;
  };
  static SState& rState() {
    static SState state;
    return state;
  }
  static int Answer(const wchar_t* text, const wchar_t*, UINT style, LANGID);
  PFN_MessageBoxExW mPrevious;
};

class CRecordingHost : public ITocHost {
 public:
  int iAskOKAllCancel(const std::wstring& text) override {
    mvQuestions.push_back(text);
    if (mvAllAnswers.empty()) return IDOK;
    const int answer = mvAllAnswers.front();
    mvAllAnswers.erase(mvAllAnswers.begin());
    return answer;
  }
  bool oChooseSubToc(int, int& objectId, std::wstring& name) override {
    objectId = miSubTocChoice;
    name = msSubTocName;
    return miSubTocChoice != 0;
  }
  void SetLastToc(int tocId) override { mvLastTocs.push_back(tocId); }
  void TocSaved() override { ++miSaves; }
  void OpenLabelEdit(STocNode* node) override { mpLabelEdit = node; }

  std::vector<std::wstring> mvQuestions;
  std::vector<int> mvAllAnswers;
  int miSubTocChoice = 0;
  std::wstring msSubTocName;
  std::vector<int> mvLastTocs;
  int miSaves = 0;
  STocNode* mpLabelEdit = nullptr;
};

// The TOC sample server, the administrator logged on, English documents.
class CTocServerTest : public ::testing::Test {
 protected:
  CTocServerTest();
  ~CTocServerTest() override;
  // Loads a TOC of the sample into the editor.
  void Open(int tocId);
  // A second user's try to lock the TOC: true when the server granted (and
  // then released) it, i.e. no lock is held by anyone else.
  bool oAuthorCanLock(int tocId);
  // The editor's tree as "label" lines with two blanks per level.
  std::vector<std::wstring> vTree() const;
  // The entry whose label starts with the text (depth-first), else null.
  STocNode* pFind(const std::wstring& label) const;

  devtest::CTocSampleServer mServer;
  CScriptedBoxes mBoxes;
  CRecordingHost mHost;
  CTocEditor mEditor{mHost};
};

}  // namespace toc_test
