// Checking a supplement against the run, writing it and the supplement list.
#include <cerrno>
#include <cstdio>

#include "dataset/data_set.h"
#include "dataset/dataset_common.h"
#include "library/message_ids.h"
#include "fundel/convert.h"
#include "fundel/date_formats.h"
#include "fundel/files.h"
#include "fundel/find_replace.h"
#include "fundel/message_ids.h"
#include "fundel/strings.h"
#include "helpers/dm_key.h"
#include "helpers/output_helpers.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "win/utf8.h"
#include "xml/error.h"

namespace pressel_suppl_output {
// The module of the key in the run's data set, with its fallbacks; null
// outside a run.
// A module the publication cites but cannot publish: a placeholder stands in its place.
bool oIsPlaceholder(CPubMainBase* run, const std::wstring& dmc) {
  // Without a run or data set the answer is false, so CheckRefDMs then reports the module as
  // missing.
  const CPubDataSet* dataSet = run != nullptr ? run->pCGetDataSet() : nullptr;
  return dataSet != nullptr && dataSet->oFindUnreadableCited(dmc);
}

const CMod* pCFindModuleByDMC(CPubMainBase* run, const std::wstring& key) {
  CPubDataSet* dataSet = run != nullptr ? run->pCGetDataSet() : nullptr;
  return dataSet != nullptr ? dataSet->pCFindModuleByDMC(key) : nullptr;
}

// "yyyy-MM-dd", empty for no date and for an invalid one.
std::string sCsvDate(DWORD day) {
  if (day == 0 || day == 0xFFFFFFFFu) return std::string();
  return sGetDateUTCA(static_cast<double>(day), 5);
}
}  // namespace pressel_suppl_output

bool CSuppl::oCheck(CSuppl* suppl) {
  // The block is local to the callback, so each supplement's messages have their own block for the
  // length of the member call.
  CMessage::CBlock block;
  return suppl->oCheck(block);
}

bool CSuppl::oWrite(CSuppl* suppl) {
  CMessage::CBlock block;
  return suppl->oWrite(block);
}

// Reads the marks that CheckRefDMs and CheckRefTOCs set. One resolved reference of either kind is
// enough, and a supplement without references gives false.
bool CSuppl::oRefExist() const {
  for (const SRefCode& ref : mvRefDMs)
    if (ref.oResolved) return true;
  for (const SRefCode& ref : mvRefTOCs)
    if (ref.oResolved) return true;
  return false;
}

// True means the check ran through, not that the supplement is valid: missing references and
// attachments are reported and still give true. Only a caught exception gives false.
bool CSuppl::oCheck(CMessage::CBlock& block) {
  block.Init(rCGetMsgInst(), pressel_msg::kCheckSupplement, mpCFileHead->rsGetFile(), nullptr);
  try {
    const bool supplementRun = mpRun != nullptr && mpRun->oIsCreaSUPPL();
    const bool preview = mpRun != nullptr && mpRun->oIsCreaPrvwIETD();
    // A supplement run does not look its references up in the input here; Persist searches for
    // them in the database.
    if (!supplementRun) {
      CheckRefDMs();
      CheckRefTOCs();
    }
    // Returning before the head is marked used is what keeps the supplement out of the output:
    // oWrite tests that mark. Its attachments are not looked up either. Preview and supplement
    // runs go on without a resolved reference.
    if (!oRefExist() && !preview && !supplementRun) {
      rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kSupplementNoValidReferences);
      return true;
    }
    // The file list owns the head; the check is the one writer of its mark.
    const_cast<CFileHead*>(mpCFileHead)->SetUsed(true);
    CheckAttachments();
    return true;
  } catch (...) {
    pressel_dataset::ReportCaughtFailure(L"CSuppl::oCheck: ");
    return false;
  }
}

void CSuppl::CheckRefDMs() {
  for (SRefCode& ref : mvRefDMs) {
    // An empty key means the parts of the reference make no valid key. It is then not looked up
    // and gives a warning, whereas a valid key without a module gives an error unless a
    // placeholder stands in.
    const std::wstring key = sMakeDMKey(ref.sDmeProd, ref.sDmeCode, ref.sRefCode, ref.sIssNo, ref.sLang);
    ref.pCMod = key.empty() ? nullptr : pressel_suppl_output::pCFindModuleByDMC(mpRun, key);
    if (ref.pCMod != nullptr)
      ref.oResolved = true;
    else if (key.empty())
      rCGetMsgInst().Write(MSG_WARN, pressel_msg::kGivenReferenceContainsNoGuilty, rsTag(21));
    else if (!pressel_suppl_output::oIsPlaceholder(mpRun, ref.sRefCode))  // its own major says why it is not there
      rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kReferencedDataModuleMissingInput, key);
  }
}

void CSuppl::CheckRefTOCs() {
  const CFileList* list = mpRun != nullptr ? mpRun->pCGetFileList() : nullptr;
  for (SRefCode& ref : mvRefTOCs) {
    // Without a file list there are no candidates, and the reference ends up reported as missing.
    const std::vector<CFileHead*>* files = list != nullptr ? list->pCFindPMC(ref.sRefCode) : nullptr;
    if (files != nullptr)
      for (const CFileHead* file : *files) {
        // The candidate must be marked used and have the same issue number, so the marks of the
        // publications have to be set before this check. In-work number, language and country
        // count only where the reference gives them: issue "003" without a language accepts "003"
        // in any language, with "en" only the English one.
        if (!file->oIsUsed() || file->rsGetIssNo() != ref.sIssNo) continue;
        if (!ref.sInWork.empty() && file->rsGetInWork() != ref.sInWork) continue;
        if (!ref.sLang.empty() && file->rsGetLangLang() != ref.sLang) continue;
        if (!ref.sCountry.empty() && file->rsGetLangCountry() != ref.sCountry) continue;
        ref.oResolved = true;
        break;
      }
    if (!ref.oResolved) rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kReferencedTOCMissingInputData, ref.sRefCode);
  }
}

void CSuppl::CheckAttachments() {
  const std::wstring base = mpRun != nullptr ? mpRun->rsGetPathInModule() + L"/Attaches" : L"Attaches";
  for (auto& [key, attachment] : mwAttaches) {
    // Only the lookup and the messages use forward slashes. The key keeps the spelling of the
    // document, because oWrite finds the attachment by the entity's path.
    const std::wstring relative = sFindReplConst(key, L"\\", L"/");
    if (!attachment.oFound) {
      rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kAttachmentMissingInputData, relative);
      continue;
    }
    std::wstring found;
    if (!pressel_dataset::oResolveNoCase(base, relative, found)) {
      rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kAttachmentMissingInputData, relative);
      continue;
    }
    // The spelling found on disk is what oWrite puts into the document and FillValidAttachments
    // hands on, so both depend on this step having run.
    attachment.sFoundPath = found;
  }
}

// Loads the source file again, gives each attachment element either its file or a state, and saves
// the result in the work folder. It must follow oCheck, which sets the used mark and the found
// paths.
bool CSuppl::oWrite(CMessage::CBlock& block) {
  block.Init(rCGetMsgInst(), pressel_msg::kWriteSupplement, mpCFileHead->rsGetFile(), nullptr);
  try {
    const bool preview = mpRun != nullptr && mpRun->oIsCreaPrvwIETD();
    // A preview writes unmarked supplements too. In other runs skipping one is a warning and
    // counts as success.
    if (!mpCFileHead->oIsUsed() && !preview) {
      rCGetMsgInst().Write(MSG_WARN, pressel_msg::kSupplementNotSaved);
      return true;
    }
    CXmlDocument doc = CXmlDocument::create();
    doc.SetAsync(false);
    // The options must be set before load. A DTD has to be allowed because supplements declare
    // their attachment entities in the internal subset; validation and external files are switched
    // off.
    doc.SetValidateOnParse(false);
    doc.SetResolveExternals(false);
    doc.SetProhibitDTD(false);
    if (!doc.load(mpCFileHead->rsGetFileComplete())) CMessage::XMLThrowParserErrorW(doc, mpCFileHead->rsGetFile());
    RemoveDocTypeDecls(doc);
    const CXmlNode root = doc.documentElement();
    if (!root) throw CXmlError(E_POINTER, L"");
    // A missing root or content element throws into the handler below, so nothing is saved and the
    // result is false.
    const CXmlNode content = root.selectSingleNode(rsTag(33));
    if (!content) throw CXmlError(E_POINTER, L"");
    const std::wstring& state = CTag::rsGet(static_cast<CTag::eVXName>(8));
    const std::wstring& file = CTag::rsGet(static_cast<CTag::eVXName>(4));
    // Follows two steps per element: the entity name leads to a path in mwEntities, and that path
    // is the key in mwAttaches. An element naming "att1", declared as "x\a.pdf", thus gets the URL
    // of the found path, such as "x/a.pdf".
    for (CXmlNode element : content.selectNodes(rsTag(40))) {
      const std::wstring name = element.sGetAttribute(rsTag(41));
      auto entity = mwEntities.find(name);
      if (entity == mwEntities.end()) {
        rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kUndefinedEntityUsed, name);
        element.SetAttribute(state, L"defect");
        continue;
      }
      auto attachment = mwAttaches.find(entity->second.sPath);
      if (attachment == mwAttaches.end()) {
        rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kEntityPointsNonExistingFile, name, entity->second.sPath);
        // The defect test comes before the found test, since a file can be there and still be
        // defective; the other order would link it.
        element.SetAttribute(state, L"unavail");
      } else if (attachment->second.oDefect) {
        element.SetAttribute(state, L"defect");
      } else if (attachment->second.oFound) {
        element.SetAttribute(file, sFileToURL(attachment->second.sFoundPath));
      } else {
        element.SetAttribute(state, L"unavail");
        rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kEntityPointsNonExistingFile, name, entity->second.sPath);
      }
    }
    // preview is true only with a run, so mpRun can be used here. The style path of the preview is
    // turned into the supplement one, and its language mark is filled with the language of the
    // table of contents.
    if (preview) {
      std::wstring style = mpRun->rsGetTStyle();
      FindRepl(style, L"prvwIETD", L"suppl-online");
      FindRepl(style, L"$$lang$$", mpRun->sGetTocLang().c_str());
      AddXsltPolyfillScript(doc, style);
    }
    const std::wstring target = mpRun->rsGetPathWork() + L"/Suppl/" + mpCFileHead->rsGetFile();
    CreatePathForFile(target);
    doc.save(target);
    return true;
  } catch (...) {
    pressel_dataset::ReportCaughtFailure(L"CSuppl::oWrite: ");
    return false;
  }
}

void CSuppl::GetAttachFileList(std::set<std::wstring>& files) const {
  // Takes missing and defective attachments too, unlike FillValidAttachments.
  for (const auto& entry : mwAttaches) files.insert(entry.first);
}

void CSuppl::FillValidAttachments(std::set<std::wstring>& others, std::set<std::wstring>& pdfs) const {
  for (const auto& [key, attachment] : mwAttaches) {
    // Both marks are needed: a file that was not found has no path to hand on, and a defective one
    // is not to be published.
    if (!attachment.oFound || attachment.oDefect) continue;
    (attachment.oPDF ? pdfs : others).insert(attachment.sFoundPath);
  }
}

void CSuppl::WriteCsvSuppl(FILE* file) const {
  using pressel_suppl_output::sCsvDate;
  // One row is written per reference, with head and tail shared by all rows. A supplement without
  // references therefore has no row in the list.
  const std::string head = sToString(mpCFileHead->rsGetCode()) + "," + sCsvField(mpCFileHead->rsGetFile()) + "," +
                           sToString(msType) + "," + std::to_string(muSupplType) + "," +
                           sToString(mpCFileHead->rsGetIssNo()) + ",";
  const std::string tail = "," + sCsvField(msTitle) + "," + sCsvField(msTrigger) + "," + sCsvField(msDescription) +
                           "," + sCsvField(msReference) + "," + sCsvField(msPurpose) + "," +
                           sCsvField(msInstruction) + "," + sCsvDate(muDatePublished) + "," +
                           sCsvDate(muDateReleased) + "," + sCsvDate(muDateSuspended) + "\r\n";
  for (const SRefCode& ref : mvRefTOCs) {
    // tail starts with a comma, so this row fills RefPM and leaves RefDM empty:
    // "...,001,PMC1,,Title".
    const std::string row = head + sToString(ref.sRefCode) + "," + tail;
    std::fwrite(row.data(), 1, row.size(), file);
  }
  for (const SRefCode& ref : mvRefDMs) {
    // The extra comma skips RefPM, so the code lands in RefDM: "...,001,,DMC1,Title". Both forms
    // have the same number of columns.
    const std::string row = head + "," + sToString(ref.sRefCode) + tail;
    std::fwrite(row.data(), 1, row.size(), file);
  }
}

void CPubDataSet::WriteCsvFileSuppl(const std::wstring& folder) const {
  const std::wstring path = folder + L"/SupplList.txt";
  FILE* file = std::fopen(sUtf16ToUtf8(path).c_str(), "wb");
  if (file == nullptr) {
    rCGetMsgInst().Write(MSG_ERROR, fundel_msg::kFileCannotSaved, path);
    return;
  }
  static const char header[] =
      "DS-Code,Filename,Type,TypeEnum,ISSNO,RefPM,RefDM,Title,Trig,Descr,Reference,Purpose,Instruct,DatePub,DateRel,"
      "DateSus\r\n";
  // The size of the array includes the terminating zero, which must not get into the file.
  std::fwrite(header, 1, sizeof(header) - 1, file);
  for (const std::unique_ptr<CSuppl>& suppl : mvSuppls) suppl->WriteCsvSuppl(file);
  // The error flag has to be read before fclose, after which the stream may not be used. It also
  // covers the rows, whose writes WriteCsvSuppl does not test.
  const bool failed = std::ferror(file) != 0;
  // fclose comes first in the condition so that the file is closed even when a write has failed.
  if (std::fclose(file) != 0 || failed) rCGetMsgInst().Write(MSG_ERROR, fundel_msg::kFileCannotSaved, path);
  CheckPubDllStop();
}
