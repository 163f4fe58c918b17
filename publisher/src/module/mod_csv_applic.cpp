// The module's rows of the three applicability lists.
#include <cstdio>
#include <string>
#include <vector>

#include "helpers/output_helpers.h"
#include "input/file_head.h"
#include "module/mod.h"
#include "module/mod_csv.h"
#include "module/mod_internal.h"
#include "pressel/run_query.h"
#include "tags/tag_applic.h"
#include "tags/tag_parts.h"
#include "tags/tag_refs.h"
#include "tags/tag_techrep.h"
#include "win/utf8.h"

namespace pressel_mod_csv_applic {
// One info row: ModelIndex, InfoType, T01 to T03, Grp.
bool oInfo(pressel_mod::CCsvLine& line, DWORD model, int type, const std::wstring& t1, const std::wstring& t2 = {},
           const std::wstring& t3 = {}, DWORD group = 0) {
  // Fields left out are still written, as empty texts and a group of 0, so that each row has all
  // six columns.
  return line.Num(model).Num(type).Text(t1).Text(t2).Text(t3).Num(group).oEnd();
}

// Writes what one model restricts, one row per fact, with the type number telling how T01 to T03
// are to be read. The model must already have its index from SetApplicIndex, because these rows
// are tied to the model list only through it.
bool oInfoRows(std::FILE* infos, const CTagModel& model, int modelCode) {
  const DWORD index = model.uGetIndex();
  pressel_mod::CCsvLine rows(infos);
  bool ok = true;
  auto add = [&ok](bool written) { ok = written && ok; };
  // The model's name is written only when its code is 0; otherwise the code in the model row
  // stands for it.
  if (modelCode == 0 && !model.rsGetModel().empty()) add(oInfo(rows, index, 22, (model.rsGetModel())));
  for (const auto& version : model.rvGetVersions()) {
    if (version->msVersion.empty()) continue;
    // A version without ranges gets a single row. Once it has ranges, only those with both ends
    // give rows, each repeating the version.
    if (version->mvSRanges.empty()) add(oInfo(rows, index, 14, (version->msVersion)));
    for (const SRange& range : version->mvSRanges)
      if (!range.msFrom.empty() && !range.msTo.empty())
        add(oInfo(rows, index, 14, (version->msVersion), (range.msFrom), (range.msTo)));
  }
  for (const auto& ref : model.rvGetCSNRefs())
    if (!ref->msCSN.empty()) add(oInfo(rows, index, 11, (ref->msIPP), (ref->msCSN), (ref->msISN)));
  for (const auto& nsn : model.rvGetNSNs())
    if (!nsn->rsGetNSN().empty()) add(oInfo(rows, index, 12, (nsn->rsGetNSN())));
  for (const auto& ident : model.rvGetIdentNos()) {
    // The rows go as deep as the data does: the manufacturer alone without parts, manufacturer and
    // part without serials, else one row per serial range. A range from 001 to 010 is written in
    // T03 as "001~010".
    if (ident->mvParts.empty() && !ident->msMfc.empty()) add(oInfo(rows, index, 13, (ident->msMfc)));
    for (const SIdentPart& part : ident->mvParts) {
      if (part.mvSerials.empty() && (!ident->msMfc.empty() || !part.msPnr.empty()))
        add(oInfo(rows, index, 13, (ident->msMfc), (part.msPnr)));
      for (const SRange& range : part.mvSerials)
        if (!range.msFrom.empty() && !range.msTo.empty())
          add(oInfo(rows, index, 13, (ident->msMfc), (part.msPnr), (range.msFrom + L"~" + range.msTo)));
    }
  }
  // Each set of conditions gets its own number from 1, so that rows of one set can be told from
  // those of the next; 0 is left for rows outside a set. The number moves on even when a set
  // writes no row.
  DWORD group = 0;
  for (const auto& conditions : model.rvGetTechconds()) {
    ++group;
    for (const auto& condition : conditions->mvpTechconds)
      add(oInfo(rows, index, 15, (condition->msTcNo), (std::to_wstring(static_cast<int>(condition->meType))), {},
                group));
  }
  // Numbering starts again for type 16, so a group number is unique only together with its type
  // and model.
  group = 0;
  for (const auto& conditions : model.rvGetOpconds()) {
    ++group;
    for (const auto& condition : conditions->mvpOpconds)
      if (!condition->msOpcNo.empty() || !condition->msOpcCode.empty() || !condition->msConfirmed.empty())
        add(oInfo(rows, index, 16, (condition->msOpcNo), (condition->msOpcCode), (condition->msConfirmed),
                  group));
  }
  for (const SRange& range : model.rvSGetBatchNos()) add(oInfo(rows, index, 17, (range.msFrom), (range.msTo)));
  const std::pair<int, const std::vector<std::wstring>*> lists[] = {{18, &model.rvsGetModuleNos()},
                                                                   {19, &model.rvsGetCustomers()},
                                                                   {20, &model.rvsGetSoftProgs()},
                                                                   {21, &model.rvsGetMaintlevels()}};
  for (const auto& [type, texts] : lists)
    for (const std::wstring& text : *texts)
      if (!text.empty()) add(oInfo(rows, index, type, (text)));
  return rows.oFlush() && ok;
}

// The group row and the rows of its models.
bool oGroup(std::FILE* models, std::FILE* infos, std::FILE* groups, DWORD fileIndex, DWORD& counter,
            const CTagApplic& applic, bool inlineGroup) {
  // The number is taken before anything is written and is used up even if a write fails. The
  // counter belongs to the caller and carries on over all groups and modules it is passed for.
  const DWORD group = ++counter;
  // An applicability without an id of its own is identified by its VXId.
  const std::wstring ident = applic.rsGetId().empty() ? applic.rsGetVXId() : applic.rsGetId();
  pressel_mod::CCsvLine groupRow(groups);
  groupRow.Num(fileIndex)
      .Num(group)
      .Text(applic.rsGetDisplayText())
      .Num(inlineGroup ? 1 : 0)
      .Num(applic.oIsStateDefect() ? 1 : 0)
      .Text(ident)
      .oEnd();
  // The result of oEnd above can be ignored because oFlush returns the same lasting state.
  bool ok = groupRow.oFlush();
  pressel_mod::CCsvLine line(models);
  for (const CTagModel* model : applic.rvGetModels()) {
    const CTagApplic* parent = model->pCGetParent();
    // Models whose parent is defective are left out together with their info rows, though the
    // group row is already written with its defect flag.
    if (parent != nullptr && parent->oIsStateDefect()) continue;
    const int code = uGetApplModelDBNum(model->uGetModelInt());
    const CTagModel* partner = model->pCGetAndModel();
    line.Num(fileIndex).Num(model->uGetIndex()).Text(model->rsGetApplType()).Num(code).Num(inlineGroup ? 1 : 0);
    // The partner is named by its index and may come later in the list, so all models must be
    // numbered before the first row is written.
    if (partner != nullptr) line.Num(partner->uGetIndex()); else line.Empty();
    ok = line.Num(group).oEnd() && ok;
    // The call stands before "&& ok" so that it runs even after an earlier failure; the other way
    // round, the remaining rows would be skipped.
    ok = oInfoRows(infos, *model, code) && ok;
  }
  return line.oFlush() && ok;
}
}  // namespace pressel_mod_csv_applic

// Numbers the module's own models first and then those of the inline applicabilities. Passing the
// same counter from module to module keeps the indexes unique: if one module ends at 7, the next
// starts at 8. Defective applicabilities are numbered too, so the written list can have gaps.
void CMod::SetApplicIndex(DWORD& counter) {
  if (mpCApplic != nullptr)
    for (CTagModel* model : mpCApplic->rvGetModels()) model->SetIndex(++counter);
  for (const CTagApplic* applic : mvpCInlineApplics)
    if (applic != nullptr)
      for (CTagModel* model : applic->rvGetModels()) model->SetIndex(++counter);
}

bool CMod::WriteCsvApplic(std::FILE* models, std::FILE* infos, std::FILE* groups, DWORD fileIndex,
                          DWORD& groupCounter) const {
  using pressel_mod_csv_applic::oGroup;
  // A defective module writes nothing unless the run creates electric output. A missing run counts
  // as one that does not.
  if ((mpRun == nullptr || !mpRun->oIsCreateElectric()) && oIsWrngdata()) return true;
  // These modules have no rows in the lists, which counts as success; the group counter stays
  // where it was.
  if (mpCFileHead == nullptr || mpCFileHead->uGetSchemaMajor() > 2 || oIsContainer()) return true;
  bool ok = true;
  if (mpCApplic != nullptr) ok = oGroup(models, infos, groups, fileIndex, groupCounter, *mpCApplic, false);
  for (const CTagApplic* applic : mvpCInlineApplics)
    if (applic != nullptr) ok = oGroup(models, infos, groups, fileIndex, groupCounter, *applic, true) && ok;
  return ok;
}
