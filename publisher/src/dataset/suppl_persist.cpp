// A supplement in the publication database: its file row, its supplement
// row, the links to the acts its references lead to and its attachments.
#include <string>
#include <vector>

#include "dataset/data_set.h"
#include "library/message_ids.h"
#include "dataset/suppl_persist.h"
#include "fundel/convert.h"
#include "fundel/paths.h"
#include "input/file_head.h"
#include "library/pub_text.h"
#include "odbc/command.h"
#include "pressel/creation.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pressel/toc_entry_toc.h"
#include "database/pubdb_rows.h"
#include "database/pubdb_rows_items.h"
#include "database/pubdb_tables.h"
#include "tabulo/db_core_aw.h"
#include "tabulo/rec_set.h"

namespace pressel_dataset_persist {
// A date of the document; the invalid date is stored as none.
DWORD uDbDate(DWORD date) { return date == 0xFFFFFFFFu ? 0 : date; }

// The act ids of the status rows of the version whose code is one of the
// reference's non-empty codes; the codes are bound, never spliced in.
std::vector<DWORD> vLookupActIDs(CDBCoreW* db, const std::wstring& version, const SRefCode& ref) {
  std::vector<DWORD> acts;
  std::vector<std::wstring> codes;
  for (const std::wstring* code : {&ref.sRefCode, &ref.sVariant1, &ref.sVariant2, &ref.sVariant3})
    if (!code->empty()) codes.push_back(*code);
  unsigned long long versionId = 0;
  for (wchar_t c : version) {
    if (c < L'0' || c > L'9' || versionId > 0xFFFFFFFFull) return acts;
    versionId = versionId * 10 + static_cast<unsigned>(c - L'0');
  }
  if (db == nullptr || codes.empty() || version.empty() || versionId > 0xFFFFFFFFull) return acts;
  std::wstring sql = L"SELECT ActID FROM StatusInfo WHERE PubVersionID = ? AND MCode IN (";
  for (std::size_t i = 0; i < codes.size(); ++i) sql += i == 0 ? L"?" : L", ?";
  sql += L")";
  CommandPtr command = odbc::CCommand::Create();
  command->SetActiveConnection(db->pCGetConnection());
  command->SetCommandText(sql);
  command->Parameters().Append(command->CreateParameter(
      odbc::adInteger, odbc::adParamInput, 4, odbc::CVariant::FromUI4(static_cast<DWORD>(versionId))));
  for (const std::wstring& code : codes)
    command->Parameters().Append(command->CreateParameter(odbc::adVarWChar, odbc::adParamInput,
                                                          static_cast<ULONG>(code.size()),
                                                          odbc::CVariant::FromString(code)));
  CRecSet rs(command->Execute(nullptr, odbc::adCmdText));
  for (; !rs.oEOF(); rs.MoveNext()) acts.push_back(rs.uGetValue(0));
  rs.Close();
  return acts;
}

// One Act2Suppl row per act, or Error 36774 with the reference's code.
void LinkActs(CDBTabs& tabs, const std::vector<DWORD>& acts, DWORD supplId, const SRefCode& ref) {
  if (acts.empty()) {
    rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kFollowingReferenceCouldNotLinked, ref.sRefCode);
    return;
  }
  for (DWORD act : acts) {
    CDBAct2Suppl link;
    link.muActID = act;
    link.muSupplID = supplId;
    tabs.mCAct2Suppl.Persist(link);
  }
}
}  // namespace pressel_dataset_persist

void CSuppl::Persist(CDBCoreW* db, const std::wstring& version, CDBTabs& tabs,
                     const std::map<std::wstring, CTocEntryTOC*>& tocMap, const std::wstring& inModule,
                     TFileHashPair& hashes) const {
  using namespace pressel_dataset_persist;
  CPubMainBase* run = mpRun;
  const bool supplRun = run != nullptr && run->oIsCreaSUPPL();
  if (!oRefExist() && !supplRun) return;
  CMessage& hub = rCGetMsgInst();
  const std::wstring& file = mpCFileHead->rsGetFile();
  hub.Write(MSG_FILE, pressel_msg::kCreateDatabaseEntriesSupplement, file);
  const std::wstring word = sGetDraftReleaseDir(run != nullptr && run->oIsCreaDRAFT(), false);
  std::wstring name;
  std::wstring ext;
  SplitPath(mpCFileHead->rsGetFileComplete(), nullptr, &name, &ext);
  const std::wstring work = run != nullptr ? run->rsGetPathWork() : std::wstring();

  const std::wstring supplHash = sGetFileHashMD5(pressel::sJoinPath(pressel::sJoinPath(work, L"Suppl"), file),
                                                 word + L"/Suppl", name, ext, hashes);
  CDBFile supplFile(11, word + L"\\Suppl", name, ext, std::wstring(), supplHash, hashes.first, nullptr);
  tabs.mCPubFile.Persist(supplFile);

  CDBSuppl row;
  row.muPubFileID = supplFile.uGetID();
  row.msType = msType;
  row.msTitle = msTitle;
  row.msTrig = msTrigger;
  row.msMCode = mpCFileHead->rsGetCode();
  row.msMI = msModelic;
  row.msIssNo = mpCFileHead->rsGetIssNo();
  row.msDescr = msDescription;
  row.msReference = msReference;
  row.msPurpose = msPurpose;
  row.msInstruct = msInstruction;
  row.muDatePub = uDbDate(muDatePublished);
  row.muDateRel = uDbDate(muDateReleased);
  row.muDateSus = uDbDate(muDateSuspended);
  row.muTypeEnum = muSupplType;
  tabs.mCSuppl.Persist(row);
  const DWORD supplId = row.uGetID();

  for (const SRefCode& ref : mvRefDMs) {
    std::vector<DWORD> acts;
    if (ref.oResolved && ref.pCMod != nullptr)
      acts = ref.pCMod->rvuGetDBActIDs();
    else if (!ref.oResolved && supplRun)
      acts = vLookupActIDs(db, version, ref);
    LinkActs(tabs, acts, supplId, ref);
  }
  for (const SRefCode& ref : mvRefTOCs) {
    std::vector<DWORD> acts;
    if (ref.oResolved) {
      auto found = tocMap.find(ref.sRefCode);
      if (found != tocMap.end() && found->second != nullptr) acts.push_back(found->second->uGetDBActID());
    } else if (supplRun) {
      acts = vLookupActIDs(db, version, ref);
    }
    LinkActs(tabs, acts, supplId, ref);
  }

  for (const auto& [key, attachment] : mwAttaches) {
    if (!attachment.oFound || attachment.oDefect) continue;
    hub.Write(MSG_FILE, pressel_msg::kCreateDatabaseEntriesSupplementsAttachment, attachment.sFoundPath);
    std::wstring folder;
    std::wstring attName;
    std::wstring attExt;
    SplitPath(attachment.sFoundPath, &folder, &attName, &attExt);
    while (!folder.empty() && (folder.back() == L'/' || folder.back() == L'\\')) folder.pop_back();
    if (!folder.empty()) attName = folder + L"/" + attName;
    const std::wstring hash =
        sGetFileHashMD5(pressel::sJoinPath(pressel::sJoinPath(inModule, L"Attaches"), attachment.sFoundPath),
                        word + L"/Attaches", attName, attExt, hashes);
    CDBFile attFile(7, word + L"\\Attaches", attName, attExt, std::wstring(), hash, hashes.first, nullptr);
    tabs.mCPubFile.Persist(attFile);
    CDBSuppl2Attach link;
    link.muSupplID = supplId;
    link.muAttachID = attFile.uGetID();
    link.msAttachInfo = attachment.sText.substr(0, 255);
    tabs.mCSuppl2Attach.Persist(link);
  }
}
