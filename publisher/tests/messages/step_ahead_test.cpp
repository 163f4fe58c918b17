#include "messages/step_ahead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "pressel_test_helpers.h"

namespace {
std::vector<std::wstring> vTexts(const CRecordingListener& listener) {
  std::vector<std::wstring> texts;
  for (const SMsgEvent& e : listener.mvEvents) texts.push_back(e.sText);
  return texts;
}
}  // namespace

// The step's lines come out at Join, after the lines written before it on
// the run's thread; its failure (a critical line's abort too) is thrown
// there, on the run's thread; a step dropped unjoined leaves no line.
TEST(StepAhead, LinesAndFailureAtTheJoin) {
  CHubReset reset;
  CMessage& hub = rCGetMsgInst();
  CRecordingListener listener;
  auto line = [&hub](const wchar_t* text) { hub.Write(MSG_INFO, fundel_msg::kFreeText, std::wstring(text)); };
  {
    pressel::CStepAhead step(hub, [&] { line(L"ahead"); });
    line(L"before the join");
    step.Join();
    line(L"after the join");
    step.Join();  // nothing more
  }
  EXPECT_EQ(vTexts(listener), (std::vector<std::wstring> {L"before the join", L"ahead", L"after the join"}));

  listener.mvEvents.clear();
  pressel::CStepAhead failing(hub, [&] {
    line(L"fails");
    hub.Write(MSG_CRITICAL, fundel_msg::kFreeText, std::wstring(L"critical"));
  });
  EXPECT_THROW(failing.Join(), CVXAbort);
  EXPECT_EQ(vTexts(listener), (std::vector<std::wstring> {L"fails", L"critical"}));
  EXPECT_EQ(hub.uGetCriticals(), 1u);

  listener.mvEvents.clear();
  { pressel::CStepAhead dropped(hub, [&] { line(L"dropped"); }); }
  line(L"alone");
  EXPECT_EQ(vTexts(listener), std::vector<std::wstring> {L"alone"});
}
