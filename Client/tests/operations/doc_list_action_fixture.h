// What the tests of the document-list action worker share: a fresh sample
// development server with "author" logged on, a recording dispatcher that
// answers the questions and the metadata dialog, and a list that keeps what
// the worker hands it.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "dev_server_fixture.h"
#include "fenestra/wnd.h"
#include "fundel/language.h"
#include "quillon/base/globals.h"
#include "quillon/base/worker_reports.h"
#include "quillon/operations/thread_doc_list_action.h"
#include "quillon/server/check_in.h"

namespace actiontest {

constexpr std::int32_t kDoc1001 = 1001;  // checked out by the author in the sample
constexpr std::int32_t kDoc1002 = 1002, kDoc1003 = 1003, kImg2001 = 2001, kImg2002 = 2002;

// One report as the test compares it: the code and its number (a step
// count, a question's message id) or its text (a question's too).
struct SSeen {
  DWORD uCode;
  std::int64_t iNumber;
  std::wstring sText;
  bool operator==(const SSeen&) const = default;
};
inline void PrintTo(const SSeen& seen, std::ostream* out) {
  *out << seen.uCode << "/" << seen.iNumber << "/" << std::string(seen.sText.begin(), seen.sText.end());
}

// Records the reports of the worker; answers questions from a table (then
// miAnswer), confirms the metadata dialog with mvMetaValues, keeps the rows
// it is to redraw and cancels at the step it is told.
class CRecordingFrame : public IWorkerReportHandler {
 public:
  CRecordingFrame() { SetWorkerReportHandler(this); }
  ~CRecordingFrame() override { SetWorkerReportHandler(nullptr); }
  void OnWorkerReport(SWorkerReport& report) override {
    std::lock_guard lock(mMutex);
    SSeen seen{report.muCode, 0, {}};
    if (report.muCode == kReportStepCount) seen.iNumber = *static_cast<std::int32_t*>(report.mpPayload);
    if (report.muCode == kReportQuestion) {
      auto& question = *static_cast<SWorkerQuestion*>(report.mpPayload);
      seen.iNumber = question.miValue;
      seen.sText = question.msText;
      question.miAnswer = mvAnswers.empty() ? miAnswer : mvAnswers.front();
      if (!mvAnswers.empty()) mvAnswers.erase(mvAnswers.begin());
    }
    if (report.muCode == kReportMetadataValues) {
      auto& values = *static_cast<SMetaValuesRequest*>(report.mpPayload);
      *values.mpValues = mvMetaValues;
      values.mbConfirmed = values.mbContinue = true;
      seen.sText = values.msFileName;
    }
    if (report.muCode == kReportListRow) mvRows.push_back(*static_cast<const CDocumAction*>(report.mpPayload));
    if (oIsTextReport(report.muCode) && report.mpPayload != nullptr)
      seen.sText = static_cast<const wchar_t*>(report.mpPayload);
    if (report.muCode == kReportNextStep && ++miSteps == miCancelAtStep) gbCancelRequested = true;
    mvSeen.push_back(seen);
  }
  std::vector<DWORD> vCodes() const {
    std::vector<DWORD> codes;
    for (const SSeen& s : mvSeen) codes.push_back(s.uCode);
    return codes;
  }
  bool oAsked(std::int64_t messageId) const {
    for (const SSeen& s : mvSeen)
      if (s.uCode == kReportQuestion && s.iNumber == messageId) return true;
    return false;
  }
  // The texts of the reports of one code, in order.
  std::vector<std::wstring> vTexts(DWORD code) const {
    std::vector<std::wstring> texts;
    for (const SSeen& s : mvSeen)
      if (s.uCode == code) texts.push_back(s.sText);
    return texts;
  }
  // The step counts reported, in order.
  std::vector<std::int64_t> vStepCounts() const {
    std::vector<std::int64_t> counts;
    for (const SSeen& s : mvSeen)
      if (s.uCode == kReportStepCount) counts.push_back(s.iNumber);
    return counts;
  }
  std::mutex mMutex;
  std::vector<SSeen> mvSeen;
  std::vector<CDocumAction> mvRows;
  std::vector<std::int32_t> mvAnswers;
  std::vector<std::wstring> mvMetaValues;
  std::int32_t miAnswer = IDNO;
  int miSteps = 0, miCancelAtStep = -1;
};

class CTestList : public IDocActionList {
 public:
  explicit CTestList(std::int32_t kind) : miKind(kind) {}
  std::int32_t iGetListKind() const override { return miKind; }
  CListUpdates& rUpdates() override { return mUpdates; }
  bool oGetSelectedActions(std::vector<CDocumAction>& rows) override {
    rows = mvMarked;
    for (CDocumAction& row : rows) row.mpActionList = this;
    return !rows.empty();
  }
  bool oGetShownFolder(std::int32_t&) const override { return false; }
  void SetFolderID(std::int32_t) override {}
  void RemoveRow(const CDocumAction& row) override {
    if (mbThrowOnRemove) throw std::runtime_error("list failure");
    mvRemoved.push_back(row.miFileID);
  }
  void SetRowReactions(bool bOn) override { mvReactions.push_back(bOn); }
  std::pair<std::uint32_t, std::vector<std::int32_t>> Take() {
    std::pair<std::uint32_t, std::vector<std::int32_t>> taken;
    mUpdates.Take(taken.first, taken.second);
    return taken;
  }
  std::int32_t miKind;
  CListUpdates mUpdates;
  std::vector<CDocumAction> mvMarked;
  std::vector<std::int32_t> mvRemoved;
  std::vector<bool> mvReactions;
  bool mbThrowOnRemove = false;
};

inline CDocumAction Row(std::int32_t fileId, bool document, const wchar_t* name) {
  CDocumAction row;
  row.miFileID = fileId;
  row.moIsDocument = document;
  row.msFileName = name;
  row.miProjectID = devtest::kSample;
  row.miLanguage = 2;
  return row;
}

class CDocListActionTest : public devtest::CDevServerTest {
 protected:
  void SetUp() override {
    // Removing graphics, unlocking and the other status bits need more than the sample's author has.
    GrantAuthors("documents = 1, graphics = 1, review_workflow = 1");
    ASSERT_EQ(devtest::iLogOn(mLogon, L"author", devtest::kSamplePassword), devtest::kAuthor);
    gSession = devtest::Session(devtest::kAuthor);
    gSession.miLanguage = eLangEnglish;
  }
  void TearDown() override {
    gSession = SSessionContext{};
    gbCancelRequested = false;
  }
  // Runs the worker on this thread; it deletes itself.
  static void Run(IDocActionList* list, eDocListAction action, std::vector<CDocumAction> rows,
                  std::uint32_t value = 0, IDocActionList* mainDocuments = nullptr,
                  IDocActionList* mainGraphics = nullptr) {
    auto* worker = new CThreadDocListAction(list, action);
    worker->mvRows = std::move(rows);
    worker->muValue = value;
    worker->mpMainDocuments = mainDocuments;
    worker->mpMainGraphics = mainGraphics;
    worker->uRun();
  }
  std::int64_t iStatus(std::int32_t fileId) const {
    return iQuery("SELECT status FROM files WHERE file_id = " + std::to_string(fileId) + " ORDER BY id DESC");
  }
  SContextHandle mLogon{};
  CRecordingFrame mFrame;
};

}  // namespace actiontest
