// The DMRL list: entries by code, reads that replace, and the skeleton
// writes of chosen entries with their progress reports.
#include <gtest/gtest.h>

#include "quillon/base/worker_reports.h"
#include "quillon/model/dmrl_list.h"

namespace quillon_test {
namespace {

using namespace quillon;

CDataModule* entry(const std::wstring& modelIdentCode, bool age = false) {
  CDmc* code = age ? static_cast<CDmc*>(new CDmcAge(modelIdentCode, L"00", L"A", L"040", L"A", L"A", L"AB", L"CD",
                                                    L"EF", L"GH"))
                   : new CDmcAvee(modelIdentCode, L"00", L"A", L"040", L"A", L"A", L"A", L"00", L"0", L"0", L"00");
  return CDataModule::pCCreate(code, L"Tech", L"Info", L"", L"", SDmStatus{}, L"descript");
}

// Reads a fixed set of model codes into the list.
class CFixedReader : public IDMRLFile {
 public:
  explicit CFixedReader(std::vector<std::vector<std::wstring>> reads) : mvReads(std::move(reads)) {}
  bool oRead(CDMRLList& list, const std::wstring&) override {
    list.Clear();
    for (const std::wstring& model : mvReads.at(miRead)) list.oAdd(entry(model));
    ++miRead;
    return true;
  }
  const std::vector<SDMRLListColumn*>& rGetColumns() const override { return mvColumns; }

 private:
  std::vector<std::vector<std::wstring>> mvReads;
  std::size_t miRead = 0;
  std::vector<SDMRLListColumn*> mvColumns;
};

// Succeeds for the entries whose model code is in the set.
class CChoosyWriter : public IDataModuleFile {
 public:
  explicit CChoosyWriter(std::vector<std::wstring> good) : mvGood(std::move(good)) {}
  void SetContext(const SDmWriteContext&) override {}
  bool oWrite(CDataModule& module, const std::wstring&, bool, bool) override {
    return std::find(mvGood.begin(), mvGood.end(), module.rGetCode().msModelIdentCode) != mvGood.end();
  }
  std::vector<std::wstring> mvGood;
};

// The frame's side of the progress reports; cancels after a given step.
class CProgressFrame : public IWorkerReportHandler {
 public:
  explicit CProgressFrame(int cancelAfter = -1) : miCancelAfter(cancelAfter) { SetWorkerReportHandler(this); }
  ~CProgressFrame() override { SetWorkerReportHandler(nullptr); }
  void OnWorkerReport(SWorkerReport& report) override {
    mvCodes.push_back(report.muCode);
    if (report.muCode == kReportNextStep) ++miSteps;
    if (report.muCode == kReportCancelQuery) *static_cast<bool*>(report.mpPayload) = miSteps == miCancelAfter;
  }
  std::vector<DWORD> mvCodes;
  int miSteps = 0;
  int miCancelAfter;
};

TEST(DmrlList, AddsEachCodeOnce) {
  CDMRLList list(nullptr, nullptr);
  EXPECT_TRUE(list.oAdd(entry(L"MIC")));
  EXPECT_TRUE(list.oAdd(entry(L"mic")));        // case-distinct
  EXPECT_TRUE(list.oAdd(entry(L"MIC", true)));  // the age form of the same segments
  CDataModule* twin = entry(L"MIC");
  EXPECT_FALSE(list.oAdd(twin));
  delete twin;  // refused: still the caller's
  EXPECT_EQ(list.rvGetEntries().size(), 3u);
}

TEST(DmrlList, ASecondReadReplacesTheFirst) {
  CDMRLList list(new CFixedReader({{L"AA", L"BB"}, {L"CC"}}), nullptr);
  ASSERT_TRUE(list.oRead(L"first.xlsx"));
  ASSERT_TRUE(list.oRead(L"second.xlsx"));
  ASSERT_EQ(list.rvGetEntries().size(), 1u);
  EXPECT_EQ(list.rvGetEntries()[0]->rGetCode().msModelIdentCode, L"CC");
}

TEST(DmrlList, CreateModulesIsTrueWhenOneWriteSucceededUncancelled) {
  std::vector<std::wstring> models;
  for (int i = 0; i < 10; ++i) models.push_back(L"M" + std::to_wstring(i));
  struct SCase {
    std::vector<std::int32_t> indexes;
    std::vector<std::wstring> good;
    int cancelAfter;
    bool result;
    int steps;
  };
  const SCase cases[] = {
      {{}, {L"M0"}, -1, false, 0},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {L"M7"}, -1, true, 10},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, -1, false, 10},
      {{0, 1, 2}, {L"M0"}, 2, false, 2},  // cancelled after the second
  };
  for (const SCase& c : cases) {
    CDMRLList list(new CFixedReader({models}), new CChoosyWriter(c.good));
    ASSERT_TRUE(list.oRead(L"list.xlsx"));
    CProgressFrame frame(c.cancelAfter);
    EXPECT_EQ(list.oCreateModules(c.indexes, L"folder", false, false, nullptr), c.result) << c.steps;
    EXPECT_EQ(frame.miSteps, c.steps);
    ASSERT_GE(frame.mvCodes.size(), 3u);
    EXPECT_EQ(frame.mvCodes.front(), kReportOpenProgress);
    EXPECT_EQ(frame.mvCodes.back(), kReportCloseProgress);
  }
}

}  // namespace
}  // namespace quillon_test
