/*
 * Determines which internal checks apply to a TOC, to documents or to graphics, and runs the
 * chosen ones. ReadCheckProject condenses the open project into a few facts, and
 * vInternalCheckRows turns these into rows of a bit and a text id. The chosen bits, combined into
 * one mask, go to CThreadCheckDataIntern, which has the server run them.
 */
#include "quillon/tools/check_rows.h"

#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/worker_reports.h"
#include "quillon/server/project_calls.h"
#include "quillon/server/session_calls.h"
#include "rpcmain/free.h"

namespace {

constexpr std::int32_t kLanguageSyncOption = 4;

// The common library's texts of the checks, by bit.
constexpr SCheckRow kRows[] = {
    {1, 37046},   {2, 37047},   {4, 37048},   {8, 37049},   {16, 37050},    {32, 37051},
    {64, 37052},  {128, 37053}, {256, 37054}, {512, 37055}, {1024, 37063},
};
constexpr SCheckRow kExternalRow = {0, 37056};

SCheckRow Row(DWORD bit) {
  for (const SCheckRow& row : kRows)
    if (row.muBit == bit) return row;
  // A bit missing from the table keeps its value but gets text id 0.
  return {bit, 0};
}

}  // namespace

SCheckProject ReadCheckProject() {
  SCheckProject project;
  project.miFlags = rOpenProject().miFlags;
  project.mbLanguageSync = (rOpenProject().miOptions1 & kLanguageSyncOption) != 0;
  SMasterSlaveRuleList* rules = nullptr;
  if (oRpcMasterSlaveRules(rSession(), nullptr, rules) && rules) {
    // One rule of a kind is enough to set its flag; the number of rules does not matter.
    for (std::int32_t i = 0; i < rules->miCount; ++i)
      (rules->pItems()[i].mbFlag1 ? project.mbDocumentRules : project.mbGraphicRules) = true;
  }
  // Reached after a failed call, too, so a list that was handed over is released in either case.
  FreeRpcMasterSlaveRules(rules);
  return project;
}

// The order of the pushes is the order of the rows on the page. For documents in a flagged project
// with both kinds of rules it is 8, 4, 1024, 2, 1.
std::vector<SCheckRow> vInternalCheckRows(std::int32_t kind, const SCheckProject& project) {
  std::vector<DWORD> bits;
  const bool flagged = project.miFlags != 0;
  const bool toc = kind == kCheckToc;
  if (toc) {
    if (project.miFlags == kPrintProjectFlags) bits.push_back(128);
    if (project.mbLanguageSync) bits.push_back(64);
    bits.push_back(32);
    bits.push_back(512);
    if (flagged) bits.push_back(16);
    bits.push_back(256);
  }
  if (toc || kind == kCheckDocuments) {
    if (flagged) bits.insert(bits.end(), {8, 4, 1024});
    if (project.mbDocumentRules) bits.push_back(2);
    if (flagged && project.mbGraphicRules) bits.push_back(1);
  } else if (kind == kCheckGraphics && project.mbGraphicRules) {
    bits.push_back(1);
  }
  std::vector<SCheckRow> rows;
  for (DWORD bit : bits) rows.push_back(Row(bit));
  return rows;
}

SCheckRow GetExternalCheckRow() { return kExternalRow; }

bool oHasExternalChecks(std::int32_t kind, std::int32_t projectFlags) {
  // Any one of the print flags suffices here, while row 128 above needs the flags to be exactly
  // equal.
  return kind == kCheckToc && (projectFlags & kPrintProjectFlags) != 0;
}

DWORD CThreadCheckDataIntern::uRun() {
  ReportToFrame(kReportRestartBar, nullptr);
  oRpcRunInternalChecks(rSession(), miBits, miKind, iDocLanguage(), *mpIds);
  ReportToFrame(kReportCloseProgressWait, nullptr);
  // The worker frees itself, so it must be created with new and not be touched once it has been
  // started.
  delete this;
  return 0;
}
