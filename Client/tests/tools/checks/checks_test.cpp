// The checks pages: the rows per kind and project, the start button, and a
// run of ticked checks on the development server.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>

#include "../qt_app.h"
#include "dev_server_fixture.h"
#include "quillon/base/globals.h"
#include "quillon/base/worker_reports.h"
#include "quillon/tools/checks_pages.h"

namespace {

// Reduces the rows to their bits in list order, so the comparisons below cover the order of the
// rows as well as their presence.
std::vector<DWORD> vBits(std::int32_t kind, const SCheckProject& project) {
  std::vector<DWORD> bits;
  for (const SCheckRow& row : vInternalCheckRows(kind, project)) bits.push_back(row.muBit);
  return bits;
}

}  // namespace

TEST(CheckRows, OneFunctionOfKindFlagWordRulesAndSettings) {
  struct SCase {
    std::int32_t miKind;
    SCheckProject mProject;
    std::vector<DWORD> mvBits;
  };
  const SCheckProject all{0, true, true, true};
  // Copies the project with all settings on and swaps only the flag word, so two such cases differ
  // in nothing else.
  auto flagged = [&](std::int32_t flags) {
    SCheckProject project = all;
    project.miFlags = flags;
    return project;
  };
  // Kind 4 shows how the inputs combine. With flag word 0 and no settings the rows are 32, 512 and
  // 256; the settings add 64 and 2. Flag 0x10000 brings 128, 16, 8, 4, 1024 and 1 on top, and
  // 0x10001 takes 128 away again. For kind 1 the two flag words give the same rows.
  const SCase cases[] = {
      {1, all, {2}},
      {1, flagged(0x10000), {8, 4, 1024, 2, 1}},
      {1, flagged(0x10001), {8, 4, 1024, 2, 1}},
      {1, SCheckProject{}, {}},
      {2, all, {1}},
      {2, flagged(0x10001), {1}},
      {2, SCheckProject{0x10000, false, true, true}, {}},
      {4, all, {64, 32, 512, 256, 2}},
      {4, flagged(0x10000), {128, 64, 32, 512, 16, 256, 8, 4, 1024, 2, 1}},
      {4, flagged(0x10001), {64, 32, 512, 16, 256, 8, 4, 1024, 2, 1}},
      {4, SCheckProject{}, {32, 512, 256}},
      {3, flagged(0x10000), {}},
  };
  for (const SCase& test : cases)
    EXPECT_EQ(vBits(test.miKind, test.mProject), test.mvBits) << test.miKind << " " << std::hex << test.mProject.miFlags;
  EXPECT_TRUE(oHasExternalChecks(4, 0x10001));
  EXPECT_FALSE(oHasExternalChecks(4, 0));
  EXPECT_FALSE(oHasExternalChecks(1, 0x10000));
}

TEST(ChecksPage, TheStartButtonFollowsTheTickedRows) {
  EnsureQtApp();
  const std::vector<int> ids{7};
  // Kind 2 without settings has no rows, so marking all of them ticks nothing and must not enable
  // the start button.
  CPPChecksIntern empty(2, &ids, SCheckProject{});
  empty.MarkAll();
  EXPECT_EQ(empty.pGetList()->count(), 0);
  EXPECT_FALSE(empty.pGetStart()->isEnabled());

  CPPChecksIntern page(4, &ids, SCheckProject{});
  ASSERT_EQ(page.pGetList()->count(), 3);
  // The rows here are 32, 512 and 256 in that order, so index 1 is the check with bit 512. Row
  // numbers are list positions, not bits.
  page.SetRowChecked(1, true);
  EXPECT_TRUE(page.pGetStart()->isEnabled());
  EXPECT_EQ(page.iCheckedBits(), 512);
  page.SetRowChecked(1, false);
  EXPECT_FALSE(page.pGetStart()->isEnabled());
  page.MarkAll();
  EXPECT_EQ(page.iCheckedBits(), 32 | 512 | 256);
  page.UnmarkAll();
  EXPECT_FALSE(page.pGetStart()->isEnabled());
}

namespace {

// The frame's side of the run: the progress window's record and the lines.
class CCheckRunFrame : public IWorkerReportHandler {
 public:
  // Registers itself, so it has to exist before the start button is clicked. The tests declare it
  // after the page; it is therefore destroyed first and unregistered before the page goes.
  CCheckRunFrame() { SetWorkerReportHandler(this); }
  ~CCheckRunFrame() override { SetWorkerReportHandler(nullptr); }
  void OnWorkerReport(SWorkerReport& report) override {
    mvCodes.push_back(report.muCode);
    // Payloads are copied here, so the tests can look at them after the report call has returned.
    if (report.muCode == kReportOpenProgress) mOpened = *static_cast<SProgressOpen*>(report.mpPayload);
    if (report.muCode == kReportInfoLine) mvInfo.emplace_back(static_cast<const wchar_t*>(report.mpPayload));
    if (report.muCode == kReportErrorLine) mvErrors.emplace_back(static_cast<const wchar_t*>(report.mpPayload));
  }
  // Pumps events until the closing report has been recorded, and returns at once if it already
  // was. After 10 seconds it gives up with false, which the callers turn into a test failure
  // instead of a hang.
  bool oWaitForEnd() {
    QElapsedTimer timer;
    timer.start();
    while (std::find(mvCodes.begin(), mvCodes.end(), kReportCloseProgressWait) == mvCodes.end()) {
      if (timer.elapsed() > 10000) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
  }
  std::vector<DWORD> mvCodes;
  SProgressOpen mOpened;
  std::vector<std::wstring> mvInfo, mvErrors;
};

}  // namespace

class ChecksRunTest : public devtest::CDevServerTest {
 protected:
  // EXPECT is used because gtest's ASSERT macros return from the function and cannot stand in a
  // constructor. The session is a global, so the destructor resets it for the tests that follow.
  ChecksRunTest() {
    EnsureQtApp();
    SContextHandle context{};
    EXPECT_EQ(devtest::iLogOn(context, L"admin", devtest::kSamplePassword), devtest::kAdmin);
    gSession = SSessionContext{devtest::kAdmin, devtest::kSample, 2, 0};
  }
  ~ChecksRunTest() override { gSession = SSessionContext{}; }
};

TEST_F(ChecksRunTest, FourTickedChecksGoInOneCallAndTheirLinesIntoTheLogWindow) {
  const std::vector<int> ids{1};
  CPPChecksIntern page(4, &ids, SCheckProject{0x10000, false, false, true});
  for (int row = 0; row < 4; ++row) page.SetRowChecked(row, true);  // 128, 64, 32, 512
  CCheckRunFrame frame;
  page.pGetStart()->click();
  ASSERT_TRUE(frame.oWaitForEnd());
  EXPECT_EQ(frame.mOpened.miKind, 1);
  EXPECT_FALSE(frame.mOpened.mbCancelAllowed);
  EXPECT_EQ(frame.mOpened.msTitle, L"Checks");
  // The lines come in ascending order of the bits, 32, 64, 128, 512, although the rows were listed
  // and ticked as 128, 64, 32, 512.
  const std::vector<std::wstring> expected{L"Check 32 of TOC 1: done.", L"Check 64 of TOC 1: done.",
                                           L"Check 128 of TOC 1: done.", L"Check 512 of TOC 1: done."};
  EXPECT_EQ(frame.mvInfo, expected);
  EXPECT_TRUE(frame.mvErrors.empty());
}

TEST_F(ChecksRunTest, AnIdOutsideTheProjectIsARedLineAndTheWindowStillWaits) {
  const std::vector<int> ids{4711};
  CPPChecksIntern page(1, &ids, SCheckProject{0, false, true, false});
  page.MarkAll();
  CCheckRunFrame frame;
  page.pGetStart()->click();
  // The closing report must arrive for a failed check too, otherwise this wait would run into its
  // time limit.
  ASSERT_TRUE(frame.oWaitForEnd());
  ASSERT_EQ(frame.mvErrors.size(), 1u);
  EXPECT_NE(frame.mvErrors.front().find(L"4711"), std::wstring::npos);
  EXPECT_TRUE(frame.mvInfo.empty());
}
