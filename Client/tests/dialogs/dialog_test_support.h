// What the document dialogs' tests share: message boxes recorded (and
// answered from a queue), the English text of a message, and a modal
// dialog's turn run from the event loop.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>

#include <deque>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "../tools/qt_app.h"
#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "quillon/server/call_context.h"
#include "rpcmain/free.h"

namespace dialogtest {

inline std::vector<std::wstring>& rvBoxes() {
  static std::vector<std::wstring> boxes;
  return boxes;
}
inline std::deque<int>& rAnswers() {
  static std::deque<int> answers;
  return answers;
}
inline int RecordBox(const wchar_t* text, const wchar_t*, UINT, LANGID) {
  rvBoxes().emplace_back(text ? text : L"");
  if (rAnswers().empty()) return IDOK;
  const int answer = rAnswers().front();
  rAnswers().pop_front();
  return answer;
}

inline std::wstring sMessage(DWORD id) { return sGetErrorTextW(eGetUserLanguage(), MsgId{id}); }

// Boxes recorded for one test, in the user language English.
class CBoxTest : public ::testing::Test {
 protected:
  CBoxTest() {
    EnsureQtApp();
    mPrevious = SetMessageBoxFunction(RecordBox);
    mLanguage = eGetUserLanguage();
    SetUserLanguage(eLangEnglish, false);
    rvBoxes().clear();
    rAnswers().clear();
  }
  ~CBoxTest() override {
    SetUserLanguage(mLanguage, false);
    SetMessageBoxFunction(mPrevious);
  }
  // The boxes since the last call.
  static std::vector<std::wstring> vBoxes() { return std::exchange(rvBoxes(), {}); }

 private:
  PFN_MessageBoxExW mPrevious = nullptr;
  eLanguage mLanguage = eLangEnglish;
};

// A metadata field list as the server hands it (id, kind, name); freed with RpcFreeValue.
inline SIdKindTextList* pNewMetaFields(const std::vector<std::tuple<int, int, const wchar_t*>>& fields) {
  auto* list = static_cast<SIdKindTextList*>(rpcmain::pAllocateZeroed(RpcListBytes<SIdKindText>(fields.size())));
  list->miCount = static_cast<std::int32_t>(fields.size());
  for (std::size_t n = 0; n < fields.size(); ++n)
    list->pItems()[n] = {std::get<0>(fields[n]), std::get<1>(fields[n]), rpcmain::pCopyText(std::get<2>(fields[n]))};
  return list;
}

// Runs the turn on the modal dialog of type T once it is up.
template <class T>
void OnModal(std::function<void(T&)> turn) {
  WhenReady([] { return qobject_cast<T*>(QApplication::activeModalWidget()) != nullptr; },
            [turn = std::move(turn)] { turn(*qobject_cast<T*>(QApplication::activeModalWidget())); });
}

}  // namespace dialogtest
