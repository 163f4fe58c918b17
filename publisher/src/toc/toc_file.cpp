// The TOC file of a run: reading its TOC, the owner of the main entry, the
// output language and the answers read from the main entry (the neutral
// ones without a main entry).
#include "toc/toc_file.h"

#include <algorithm>


#include "fundel/files.h"
#include "fundel/find_replace.h"
#include "fundel/message_ids.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "input/unreadable.h"
#include "library/message_ids.h"
#include "messages/helpers.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"
#include "pressel/toc_entry_toc.h"
#include "toc/toc_context.h"

// The main entry is owned through a raw pointer, so exactly one CTOCFile may delete it; that is
// why the class cannot be copied.
CTOCFile::~CTOCFile() { delete mpMain; }

// Setting the pointer to null after the delete brings back the neutral answers of the accessors
// and keeps the destructor from deleting the entry a second time.
void CTOCFile::Clear() {
  delete mpMain;
  mpMain = nullptr;
}

// The result is a reference, so the fallback has to be a lasting string and not a temporary. Do
// not hold the reference across Clear, Read or ReadFL, which delete the entry behind it.
const std::wstring& CTOCFile::rsGetCode() const { return mpMain != nullptr ? mpMain->rsGetCode() : gsPubEmpty; }
const std::wstring& CTOCFile::rsGetModelic() const {
  return mpMain != nullptr ? mpMain->rsGetModelic() : gsPubEmpty;
}
const std::wstring& CTOCFile::rsGetSecurity() const {
  // Without a main entry the answer is the default security class, not an empty text as for the
  // code and the model code.
  return mpMain != nullptr ? mpMain->rsGetSecurity() : CTocEntryTOC::gsSecurityDef;
}
DWORD CTOCFile::uGetQA() const { return mpMain != nullptr ? mpMain->uGetQA() : 0; }
DWORD CTOCFile::uGetQALvl() const { return mpMain != nullptr ? mpMain->uGetQALvl() : 0; }
std::wstring CTOCFile::sGetTxtLang() const { return mpMain != nullptr ? mpMain->sGetTxtLanguage() : std::wstring(); }
bool CTOCFile::oIsMIValid() const { return mpMain != nullptr && mpMain->oIsMIValid(); }
void CTOCFile::SetMIValid(bool valid) {
  if (mpMain != nullptr) mpMain->SetMIValid(valid);
}
bool CTOCFile::oHasErrors() const { return mpMain != nullptr && mpMain->oHasErrors(); }
bool CTOCFile::oIsTocIO() const { return mpMain != nullptr && mpMain->eGetType() == CTocEntry::TE_IO; }
bool CTOCFile::oIsTocPM() const { return mpMain != nullptr && mpMain->eGetType() == CTocEntry::TE_PM; }
bool CTOCFile::oIsTocZERAN() const { return mpMain != nullptr && mpMain->eGetType() == CTocEntry::TE_ZERAN; }
// Unlike the other type tests this one is also true without a main entry, so a true answer does
// not prove that there is an entry to use.
bool CTOCFile::oIsTocList() const { return mpMain == nullptr || mpMain->eGetType() == CTocEntry::TE_LIST; }
bool CTOCFile::oHasMods() const { return mpMain != nullptr && mpMain->oHasMods(); }

namespace pressel_toc_file {
std::wstring sWithoutDashes(const std::wstring& text) { return sFindReplConst(sFindReplConst(text, L"-", L""), L"_", L""); }

// A missing run or missing settings count as "not TOCCODE", so FillPMCElem then still fills its
// parts.
bool oRunTocCode(const CPubMainBase* run) {
  const CPubSettings* settings = run != nullptr ? run->pCGetPubSets() : nullptr;
  return settings != nullptr && settings->rCGetIniTOC().oIsTocStructTOCCODE();
}
}  // namespace pressel_toc_file

void CTOCFile::Read(const std::wstring& path, CFileList* files, bool headOnly) {
  CMessage& hub = rCGetMsgInst();
  std::wstring folder, name;
  SplitPath(path, &folder, &name);
  // With neither a list nor a run, files stays null, no head is found and the call ends in the
  // error branch below.
  if (files == nullptr && mpRun != nullptr) files = mpRun->pCGetFileList();
  CFileHead* head = files != nullptr ? files->pCFindFileNotConst(name) : nullptr;
  if (head == nullptr) {
    const bool exists = oFileExist(path);
    SUnreadableFile why;
    // The file may lie on disk and still not be among the input files. Existence is tested first,
    // so a missing file gets only the "not found" message with its full path, while an unreadable
    // one first gets the reason and then the critical message with its name.
    if (exists && !pressel::oIsReadableXml(path, sJobRelativePath(mpRun, path), why)) pressel::WriteUnreadable(MSG_MAJOR, why);
    hub.Write(MSG_CRITICAL, exists ? pressel_msg::kProvidedTOCFileFormatUnknown : fundel_msg::kFileNotFound, exists ? name : path);
    return;
  }
  if (!oFileExist(head->rsGetFileComplete())) {
    hub.Write(MSG_CRITICAL, fundel_msg::kFileNotFound, head->rsGetFileComplete());
    return;
  }
  // The old entry goes only after the file has been found, so the failures above leave an earlier
  // TOC in place. An unsupported type below leaves the object without a main entry.
  Clear();
  switch (head->eGetType()) {
    case CFileHead::FT_PM:
      mpMain = new CTocEntryPM(nullptr, nullptr, head->rsGetFileComplete());
      break;
    case CFileHead::FT_IO:
      mpMain = new CTocEntryIO(nullptr, nullptr, head->rsGetFileComplete());
      break;
    case CFileHead::FT_ZERAN:
      mpMain = new CTocEntryZERAN(nullptr, nullptr, head->rsGetFileComplete());
      break;
    default:
      hub.Write(MSG_CRITICAL, pressel_msg::kGivenTOCFileCannotAssigned);
      return;
  }
  // The run and the file list are handed over before the first oRead, so that the entry has both
  // while it reads.
  mpMain->SetRun(mpRun);
  mpMain->SetFileList(files);
  head->SetUsed(true);
  // This has to come before the first read, because the entries are read from the same file in a
  // second pass. The cast gives null for an entry that is not a CTocEntryIO, and nothing is asked
  // of it.
  if (!headOnly)
    if (auto* read = dynamic_cast<CTocEntryIO*>(mpMain)) read->KeepDocumentForContent();
  // The first pass reads only the head. The information block, the code check and the language
  // follow from it, before the second pass reads the entries.
  mpMain->oRead(false, true, head);
  const DWORD type = mpMain->eGetType();
  WriteInfoBlock(type == CTocEntry::TE_PM ? L"PMC" : type == CTocEntry::TE_IO ? L"IOC" : L"ZERAN-Code", true);
  if (!mpMain->rsGetCode().empty()) {
    const std::wstring fileName = sToUpper(pressel_toc_file::sWithoutDashes(name));
    // The code only has to occur somewhere in the name: "PMC-AB-01" becomes "PMCAB01" and is found
    // in "PMCAB01DE.XML", made from "pmc-ab-01_de.xml". A mismatch writes an error, but the
    // reading goes on.
    if (fileName.find(pressel_toc_file::sWithoutDashes(mpMain->rsGetCode())) == std::wstring::npos)
      hub.Write(MSG_ERROR, pressel_msg::kPMCIOCCodeDoesNot, mpMain->rsGetCode(), name);
  }
  // The language is settled before the entries are read, so a language missing in the file is
  // already filled in on the main entry during the second pass.
  CheckLanguage();
  if (!headOnly) mpMain->oRead(false, false, head);
  // This runs after the last read pass and also with headOnly; the type test makes the cast valid.
  if (type == CTocEntry::TE_ZERAN) static_cast<CTocEntryZERAN*>(mpMain)->FillDmc(files);
}

void CTOCFile::ReadFL() {
  rCGetMsgInst().Write(MSG_SUBSTEP, pressel_msg::kReadFileList);
  Clear();
  mpMain = new CTocEntryList();
  mpMain->SetRun(mpRun);
  // A list has no TOC file of its own, so a single pass without a file head builds it.
  mpMain->oRead(false, false, nullptr);
  // Here the language is checked before the block is written, so the block comes after a missing
  // language has been filled in; Read writes its block first.
  CheckLanguage();
  const bool tocList = mpRun != nullptr && mpRun->oIsTocStructTOCLIST();
  WriteInfoBlock(tocList ? L"TocList" : L"FileList", false);
}

// Needs a main entry, which Read and ReadFL create before the call. Empty material and regulation
// codes get no line, while the other lines are written even when their text is empty.
void CTOCFile::WriteInfoBlock(const std::wstring& type, bool withMaterial) const {
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_BLOCK, pressel_msg::kTOCInformation);
  hub.Write(MSG_INIT, pressel_msg::kTOCType, type);
  hub.Write(MSG_INIT, pressel_msg::kTOCCode, mpMain->rsGetCode());
  hub.Write(MSG_INIT, pressel_msg::kTOCTitle, mpMain->rsGetTitle());
  if (withMaterial && !mpMain->rsGetTMmaterialNo().empty()) hub.Write(MSG_INIT, pressel_msg::kTOCMaterialNo, mpMain->rsGetTMmaterialNo());
  if (withMaterial && !mpMain->rsGetTMtrCode().empty()) hub.Write(MSG_INIT, pressel_msg::kTOCRegulationCode, mpMain->rsGetTMtrCode());
  hub.Write(MSG_INIT, pressel_msg::kTOCLanguage, mpMain->sGetTxtLanguage());
  hub.Write(MSG_INIT, pressel_msg::kTOCIssno, mpMain->sGetTxtIssNo());
  hub.Write(MSG_BLOCK_END, pressel_msg::kTOCInformation);
}

// Works on the main entry without a null test, so call it only once the entry exists and its head
// has been read.
void CTOCFile::CheckLanguage() {
  const std::wstring own = sToLower(mpMain->rsGetLanguage());
  const bool korla = mpRun != nullptr && mpRun->oIsEnvironKORLA();
  // "DE" and "de" give "de", and "fr" gives "en". An empty language gives "de", but "en" in a
  // KORLA run.
  const std::wstring language = own == L"de" || (own.empty() && !korla) ? L"de" : L"en";
  // Only an empty language is replaced; an entry in "fr" keeps its code although the run's texts
  // are English.
  if (mpMain->rsGetLanguage().empty()) mpMain->SetLanguage(language);
  mLangUsed.sLang = language;
  mLangUsed.uLang = language == L"en" ? 2 : 1;
  // Simplified English is English; a code of anything but two or three
  // letters names no file.
  const bool letters = own.size() >= 2 && own.size() <= 3 &&
                       std::all_of(own.begin(), own.end(), [](wchar_t c) { return c >= L'a' && c <= L'z'; });
  // For example "fr" gives English texts and the file code "fr", "sx" gives "en", and "e1" falls
  // back to the text language. A KORLA run uses the text language whatever the code.
  mLangUsed.sFileLang = korla || !letters ? language : own == L"sx" ? L"en" : own;
}

void CTOCFile::BuildVector(std::vector<CTocEntry*>& entries, DWORD mask) const {
  if (mpMain != nullptr) mpMain->BuildVector(entries, mask);
}
void CTOCFile::CheckTocDmTitle() {
  if (mpMain != nullptr) mpMain->CheckTocDmTitle();
}
void CTOCFile::BuildIVZ_PDF(bool first, const std::wstring& folder, CIvzLines& entries,
                            std::vector<std::string>& files, DWORD* counter, DWORD flags) const {
  if (mpMain != nullptr) mpMain->BuildIVZ_PDF(first, folder, entries, files, counter, flags);
}
void CTOCFile::WriteFMBook() const {
  if (mpMain != nullptr) mpMain->WriteFMBook();
}
void CTOCFile::WriteIVZ_XML(const std::wstring& folder) const {
  // The cast holds because CheckLanguage and the default of SLang set uLang to nothing but 1 or 2.
  if (mpMain != nullptr) mpMain->WriteIVZ_XML(folder, static_cast<eLanguage>(mLangUsed.uLang));
}
void CTOCFile::GetUsedDataPDFs(std::vector<std::wstring>& files) const {
  if (mpMain != nullptr && mpMain->eGetType() != CTocEntry::TE_LIST) mpMain->GetUsedDataPDFs(files);
}

void CTOCFile::FillPMCElem(std::wstring& modelic, std::wstring& issuer, std::wstring& number,
                           std::wstring& volume) const {
  // On an early return the four texts keep what the caller put in them, so they should be set
  // beforehand.
  if (mpMain == nullptr || pressel_toc_file::oRunTocCode(mpRun)) return;
  const DWORD type = mpMain->eGetType();
  if (type != CTocEntry::TE_PM && type != CTocEntry::TE_IO && type != CTocEntry::TE_ZERAN &&
      type != CTocEntry::TE_LIST)
    return;
  modelic = mpMain->rsGetModelic();
  issuer = mpMain->rsGetIssuer();
  number = mpMain->rsGetNumber();
  // Only a publication module and a list set the volume; for the IO and ZERAN types the caller's
  // value stays.
  if (type == CTocEntry::TE_PM) volume = static_cast<const CTocEntryPM*>(mpMain)->rsGetPMVolume();
  if (type == CTocEntry::TE_LIST) volume = L"00";
}

namespace pressel_toc {
eLanguage eTocFileLanguage(const CPubMainBase* run) {
  const CTOCFile* toc = pCRunToc(run);
  if (toc == nullptr) return eLangGerman;
  // The value 2 alone means English; the default of 1, before any TOC has been read, gives German.
  return toc->rSGetLangUsed().uLang == 2 ? eLangEnglish : eLangGerman;
}
}  // namespace pressel_toc
