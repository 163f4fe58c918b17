// The data set's BREX modules: collection, lookup and the cascade of all.
#include "dataset/data_set.h"

#include <algorithm>
#include <set>
#include <utility>

#include "brex/brex.h"
#include "brex/brex_document_free.h"
#include "brex/brex_documents_ahead.h"
#include "brex/brex_names.h"
#include "brex/brex_path_trials.h"
#include "library/message_ids.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/numbers.h"
#include "helpers/dm_key.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "messages/step_ahead.h"
#include "pressel/engine.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "toc/toc_file.h"

namespace pressel_brex_data_set {
const CFileHead& rCHeadOfBrex(const CBrex* brex) { return *brex->pGetFileHead(); }
// One per further core, at most 4.
std::size_t uDocumentsAheadWindow(const CPubMainBase* run) {
  return std::min<std::size_t>(pressel_brex::uBrexCores(run) - 1, 4);
}
}  // namespace pressel_brex_data_set

void CPubDataSet::MakeBrexDocumentsAhead() {
  if (mpBrexDocumentsAhead || mpRun == nullptr || mpRun->pCGetFileList() == nullptr) return;
  if (const std::size_t window = pressel_brex_data_set::uDocumentsAheadWindow(mpRun); window > 0)
    mpBrexDocumentsAhead = std::make_shared<pressel_brex::CDocumentsAhead>(
        pressel_brex::vAheadFiles(mpRun->pCGetFileList()->rvGetBREXFiles()), window, pressel_brex::LoadBrexDocument,
        pressel_brex::LookUpBrexSchemas);
}

void CPubDataSet::LoadBrexesAhead() {
  MakeBrexDocumentsAhead();
  if (mpBrexDocumentsAhead) mpBrexDocumentsAhead->StartLoading();
}

void CPubDataSet::AddBrex(const CFileHead* head) {
  if (head == nullptr || !head->oHasDMC()) return;
  if (mwBrexByDMKey.count(sMakeDMKey(L"", L"", head->rsGetDMC(), L"", L"")) != 0) return;
  MakeBrexDocumentsAhead();
  auto brex = std::make_unique<CBrex>(head, mpRun);
  brex->Parse(mpBrexDocumentsAhead.get());
  KeepBrex(std::move(brex));
}

void CPubDataSet::KeepBrex(std::unique_ptr<CBrex> brex) {
  CBrex* added = brex.get();
  mvBrexes.push_back(std::move(brex));
  InsertByDMKey(mwBrexByDMKey, added, pressel_brex_data_set::rCHeadOfBrex);
  mwBrexByFile.emplace(added->pGetFileHead()->rsGetFile(), added);
}

namespace pressel_brex_data_set {
// Whether AddBrex parses each head in turn: a head with a DMC that no BREX
// kept before it has among its keys (known already or kept for an earlier
// head).
std::vector<bool> vParsedInTurn(const std::vector<const CFileHead*>& heads,
                                const std::map<std::wstring, CBrex*>& known) {
  std::vector<bool> parsed;
  std::set<std::wstring> kept;
  for (const CFileHead* head : heads) {
    bool parses = head != nullptr && head->oHasDMC();
    if (parses) {
      const std::wstring key = sMakeDMKey(L"", L"", head->rsGetDMC(), L"", L"");
      parses = known.count(key) == 0 && kept.count(key) == 0;
    }
    if (parses) GetDMKeys(*head, kept);
    parsed.push_back(parses);
  }
  return parsed;
}
}  // namespace pressel_brex_data_set

void CPubDataSet::AddBrexes(const std::vector<const CFileHead*>& heads,
                            const std::function<void(const CFileHead*)>& announce) {
  const std::vector<bool> parsed = pressel_brex_data_set::vParsedInTurn(heads, mwBrexByDMKey);
  const bool besides = mpRun != nullptr && mpRun->uGetUsedCores() > 1 && std::count(parsed.begin(), parsed.end(), true) > 1;
  if (!besides) {
    for (const CFileHead* head : heads) {
      announce(head);
      AddBrex(head);
    }
    return;
  }
  MakeBrexDocumentsAhead();
  pressel_brex::CDocumentsAhead* documents = mpBrexDocumentsAhead.get();
  std::vector<std::unique_ptr<CBrex>> brexes(heads.size());
  std::vector<std::unique_ptr<pressel::CStepAhead>> ahead(heads.size());
  // A module whose schema an earlier one has is parsed in its turn: the
  // lookups and loads of a schema's documents go in the modules' order.
  std::set<std::wstring> schemas, schemaPaths;
  bool first = true;
  for (std::size_t i = 0; i < heads.size(); ++i) {
    if (!parsed[i]) continue;
    brexes[i] = std::make_unique<CBrex>(heads[i], mpRun);
    const bool newSchema = schemas.insert(heads[i]->rsGetSchema()).second;
    const bool newSchemaPath = schemaPaths.insert(heads[i]->sGetXmlDomSchemaPath()).second;
    if (!std::exchange(first, false) && newSchema && newSchemaPath)
      ahead[i] = std::make_unique<pressel::CStepAhead>(rCGetMsgInst(), [brex = brexes[i].get(), documents] { brex->Parse(documents); });
  }
  for (std::size_t i = 0; i < heads.size(); ++i) {
    announce(heads[i]);
    if (!brexes[i]) continue;
    if (ahead[i])
      ahead[i]->Join();
    else
      brexes[i]->Parse(documents);
    KeepBrex(std::move(brexes[i]));
  }
}

namespace pressel_brex_data_set {
// The default BREX of the run: the only parsed one, else the first parsed
// start BREX, a project one before a system one; none for a run whose TOC is
// a publication module.
const CBrex* pCChooseDefault(const std::vector<std::unique_ptr<CBrex>>& brexes, const CTOCFile* toc) {
  if (toc != nullptr && toc->pGetMainTocEntry() != nullptr && toc->oIsTocPM()) return nullptr;
  if (brexes.size() == 1) return brexes.front()->oIsParsed() ? brexes.front().get() : nullptr;
  std::vector<const CBrex*> candidates;
  for (const std::unique_ptr<CBrex>& brex : brexes)
    if (brex->oIsParsed() && brex->oIsStartBrex()) candidates.push_back(brex.get());
  if (candidates.empty()) return nullptr;
  const CBrex* chosen = candidates.front();
  if (candidates.size() == 1) return chosen;
  if (candidates.size() == 2) {
    const bool firstSystem = candidates[0]->pGetFileHead()->oIsSystemFile();
    const bool secondSystem = candidates[1]->pGetFileHead()->oIsSystemFile();
    if (firstSystem != secondSystem) {
      chosen = firstSystem ? candidates[1] : candidates[0];
    } else {
      CPubMainBase::gmVXInternalLog.WritePubLine(
          L"!LinkBrexes-Default!", sGetErrorTextW(eGetPubDllLanguage(), fundel_msg::kFreeText2, candidates[0]->pGetFileHead()->rsGetBrexRef(),
                                                  candidates[1]->pGetFileHead()->rsGetBrexRef()));
    }
  }
  rCGetMsgInst().Write(MSG_WARN, pressel_msg::kSeveralBREXFilesFoundFollowing, chosen->rsGetFile());
  return chosen;
}

// One warning per missing schema or parent BREX: what is missing, where it
// was looked for, and whether the modules concerned are still checked (the
// rules found: a BREX's own and its parents' up to the gap, or the default
// BREX in place of one that could not be read) or not at all.
void WriteMissingNotes(const CPubMainBase* run, const std::vector<std::unique_ptr<CBrex>>& brexes,
                       const CBrex* defaultBrex) {
  if (!oRunChecksBusinessRules(run)) return;
  std::set<std::wstring> written;
  for (const std::unique_ptr<CBrex>& brex : brexes) {
    const std::wstring& missing = brex->rsGetMissing();
    if (missing.empty() || !written.insert(missing).second) continue;
    const bool checked = brex->oIsParsed() || defaultBrex != nullptr;
    rCGetMsgInst().Write(MSG_WARN, checked ? pressel_msg::kBREXNotFoundLookedData : pressel_msg::kBREXNotFoundLookedDataModules, missing, brex->rsGetMissingWhere());
  }
}
}  // namespace pressel_brex_data_set

void CPubDataSet::LinkBrexes() {
  CMessage& hub = rCGetMsgInst();
  for (const std::unique_ptr<CBrex>& brex : mvBrexes)
    if (brex->oIsStartBrex()) brex->EvalCascade(brex->rsGetDMC());
  for (const std::unique_ptr<CBrex>& brex : mvBrexes) brex->MergeCascade();
  CPubMainBase* run = mpRun;
  if (run != nullptr && run->oIsMandantPLV())
    for (const std::unique_ptr<CBrex>& brex : mvBrexes)
      if (brex->oIsStartBrex() && !brex->oHasBrexPLV()) hub.Write(MSG_WARN, pressel_msg::kAssignedMandatorRequiresBREXModules, run->rsGetMandator(), brex->rsGetDMC());
  if (const CBrex* chosen = pressel_brex_data_set::pCChooseDefault(mvBrexes, mpRun != nullptr ? mpRun->pCGetToc() : nullptr)) mpCBrexDef = chosen;
  pressel_brex_data_set::WriteMissingNotes(mpRun, mvBrexes, mpCBrexDef);
  mpBrexDocumentsAhead.reset();
  pressel_brex::WaitForFreedDocuments();
}

// The fallbacks in the modules' order, without their messages.
CBrex* CPubDataSet::pCFindBrexByDMCNotConst(const std::wstring& key) {
  auto it = mwBrexByDMKey.find(key);
  if (it != mwBrexByDMKey.end()) return it->second;
  SDMKeyFallbacks fb;
  GetDMKeyFallbacks(key, fb);
  if (fb.sAny.empty()) return nullptr;
  std::vector<const std::wstring*> candidates;
  if (!fb.sDme.empty()) candidates = {&fb.sSameIssNo, &fb.sSameDme};
  candidates.push_back(&fb.sAnyDmeIssNo);
  candidates.push_back(&fb.sAny);
  for (const std::wstring* candidate : candidates)
    if ((it = mwBrexByDMKey.find(*candidate)) != mwBrexByDMKey.end()) return it->second;
  return nullptr;
}

const CBrex* CPubDataSet::pCFindBrexByFile(const std::wstring& file) const {
  auto found = mwBrexByFile.find(file);
  return found == mwBrexByFile.end() ? nullptr : found->second;
}

CBrex* CPubDataSet::CBrexRegistry::pCFindBrexByDMCNotConst(const std::wstring& key) {
  return mSet.pCFindBrexByDMCNotConst(key);
}

const CBrex* CPubDataSet::CBrexRegistry::pCGetBrex() const { return mSet.pCGetBrex(); }
