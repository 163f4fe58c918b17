#include "quillon/server/callbacks.h"

#include "quillon/base/worker_reports.h"
#include "server_test_support.h"

namespace server_test {
namespace {

TEST(ServerCallbacks, TheBoxIconFollowsTheStatusClassThenTheIconBits) {
  const std::pair<std::uint32_t, std::uint32_t> cases[] = {
      {0x00000034, 999}, {0x02000014, 365}, {0x01000000, 363}, {0x03000040, 366}, {0x00000010, 997},
      {0x00000040, 998}, {0x00000020, 996}, {0x00000000, 996}, {0x04000010, 997},
  };
  for (const auto& [style, icon] : cases) EXPECT_EQ(uCallbackBoxIcon(style), icon) << std::hex << style;
}

// What the frame was handed: the code, the text and, for questions, the
// question's fields; questions are answered with 6, the progress query with
// "cancelled" when a progress window is open.
struct SSeen {
  DWORD uCode;
  std::wstring sText;
  std::int32_t iKind = 0, iValue = 0, iNumber = 0;
  bool oOwnBox = false;
  bool operator==(const SSeen&) const = default;
};

class CRecordingFrame : public IWorkerReportHandler {
 public:
  explicit CRecordingFrame(bool progressOpen) : mProgressOpen(progressOpen) { SetWorkerReportHandler(this); }
  ~CRecordingFrame() override { SetWorkerReportHandler(nullptr); }
  void OnWorkerReport(SWorkerReport& report) override {
    if (oIsTextReport(report.muCode)) {
      mvSeen.push_back({report.muCode, static_cast<const wchar_t*>(report.mpPayload)});
    } else if (report.muCode == kReportQuestion) {
      auto& q = *static_cast<SWorkerQuestion*>(report.mpPayload);
      mvSeen.push_back({report.muCode, q.msText, q.miKind, q.miValue, q.miNumber, q.mbOwnBox});
      q.miAnswer = 6;
    } else if (report.muCode == kReportServerProgress) {
      auto& query = *static_cast<SProgressQuery*>(report.mpPayload);
      mvSeen.push_back({report.muCode, L"", 0, query.miValue});
      if (mProgressOpen) query.mbCancelled = true;
    }
  }
  std::vector<SSeen> mvSeen;

 private:
  bool mProgressOpen;
};

TEST(ServerCallbacks, EachCallbackReachesTheFrameAsItsKindSays) {
  struct SCase {
    const char* pcWhat;
    void (*pCall)();
    std::vector<SSeen> vSeen;
  };
  const SCase cases[] = {
      {"yes/no with the warning icon", [] { EXPECT_EQ(CbMessageBox(L"Go on?", 0x34, 7), 6); },
       {{kReportQuestion, L"Go on?", 4, 7, 999, true}}},
      {"the status icon wins", [] { CbMessageBox(L"Status", 0x02000014, 0); },
       {{kReportQuestion, L"Status", 4, 0, 365, true}}},
      {"abort/retry/ignore asks with message 39035", [] { CbMessageBox(L"Retry?", 0x02, 0); },
       {{kReportQuestion, L"Retry?", 2, 39035, 0, false}}},
      {"a kind with high bits asks with message 39035", [] { CbMessageBox(nullptr, 0x104, 0); },
       {{kReportQuestion, L"", 0x104, 39035, 0, false}}},
      {"level 7 shows nothing", [] { CbLogLevel(L"hidden", 7); }, {}},
      {"level -1 shows nothing", [] { CbLogLevel(L"hidden", -1); }, {}},
      {"level 0", [] { CbLogLevel(L"plain", 0); }, {{kReportInfoLine, L"plain"}}},
      {"level 4", [] { CbLogLevel(L"inner", 4); }, {{kReportIndentedError, L"inner"}}},
      {"a null line is empty", [] { CbLogLine(nullptr); }, {{kReportInfoLine, L""}}},
      {"the progress text", [] { CbProgressText(L"Step 2"); }, {{kReportDetailText, L"Step 2"}}},
  };
  for (const SCase& c : cases) {
    CRecordingFrame frame(false);
    c.pCall();
    EXPECT_EQ(frame.mvSeen, c.vSeen) << c.pcWhat;
  }
}

TEST(ServerCallbacks, TheProgressQuestionIsAnsweredByAnOpenProgressWindowOnly) {
  for (const bool open : {false, true}) {
    CRecordingFrame frame(open);
    bool answer = !open;
    CbAskProgress(500, &answer);
    EXPECT_EQ(answer, open);
    ASSERT_EQ(frame.mvSeen.size(), 1u);
    EXPECT_EQ(frame.mvSeen[0].iValue, 500);
  }
  bool answer = true;
  CbAskProgress(1, &answer);  // no frame at all
  EXPECT_FALSE(answer);
}

}  // namespace
}  // namespace server_test
