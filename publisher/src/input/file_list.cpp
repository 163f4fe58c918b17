// The input file list: collection, parallel analysis, maps and BREX modules.
#include "input/file_list.h"

#include <set>

#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/machine.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "fundel/thread_pool.h"
#include "helpers/dm_key.h"
#include "library/message_ids.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"
#include "pressel/tag.h"
#include "xml/document.h"

namespace pressel_file_list {

// Of two files of one module code and language, the one the run publishes:
// the later issue and in-work, else the shorter name (a copy's name adds to
// the original's), else the first in name order.
bool oPreferred(const CFileHead& candidate, const CFileHead& kept) {
  const std::wstring issue = candidate.sGetIssNoTxt(), keptIssue = kept.sGetIssNoTxt();
  if (issue != keptIssue) return keptIssue < issue;
  const std::wstring &name = candidate.rsGetFile(), &keptName = kept.rsGetFile();
  if (name.size() != keptName.size()) return name.size() < keptName.size();
  return name < keptName;
}

// Both files named, in name order, and the one used: a major when they are
// of one issue (which of them is right the run cannot know), else a warning.
void ReportTwoFiles(const CPubSettings* settings, const std::wstring& dmc, const CFileHead& one, const CFileHead& other,
                    const CFileHead& used) {
  std::wstring first = sJobRelativePath(settings, one.rsGetFileInput());
  std::wstring second = sJobRelativePath(settings, other.rsGetFileInput());
  if (second < first) std::swap(first, second);
  const eMessageType type = one.sGetIssNoTxt() == other.sGetIssNoTxt() ? MSG_MAJOR : MSG_WARN;
  rCGetMsgInst().Write(type, pressel_msg::kDataModuleInputDataMore, dmc, first, second,
                       sJobRelativePath(settings, used.rsGetFileInput()));
}

// The fewest files a worker of the analysis gets.
constexpr std::size_t kFilesPerWorker = 12;

std::wstring sBrexKey(const std::wstring& dmc) { return sMakeDMKey(L"", L"", dmc, L"", L""); }

// The default BREX of the PLV family by mandator and highest schema major.
std::wstring sPlvDefaultBrex(const CIniTOC& toc, unsigned long highestMajor) {
  const bool plv340 = toc.oIsMandant(L"PLV_3.4.0");
  if (highestMajor == 1)
    return plv340 ? L"DERVO3-B-01-00-0000-00A-022C-D" : L"DERVO-B-01-00-0000-01A-022A-D";
  return plv340 ? L"DERVO3-C-01-00-0000-00A-022C-D" : L"DERVO-C-01-00-0000-01A-022A-D";
}

// The file map key of a complete path: the lower-case name with ".xml", and
// in TOCLIST mode its folder before it.
std::wstring sFileKey(const std::wstring& complete, bool tocList) {
  std::wstring folder, name, ext;
  SplitPath(sToLower(complete).c_str(), &folder, &name, &ext);
  std::wstring key = name + L".xml";
  if (tocList) key = folder + L"/" + key;
  return key;
}

}  // namespace pressel_file_list

CFileList::~CFileList() { Clear(); }

void CFileList::AddFileHead(const std::wstring& path) { mvFiles.push_back(new CFileHead(path, mpSettings)); }

bool CFileList::oCollectableFile(const std::wstring& name, const std::wstring& ext) {
  if (sToLower(ext) != L"xml") return false;
  if (name.rfind(L"ICN-", 0) == 0) return false;
  const std::wstring lower = sToLower(name);
  return lower != L"dds_load_batch" && lower != L"load_io_batch";
}

void CFileList::FillList(const std::wstring& folder, bool bSubFolder) {
  // Every file, filtered below: the extension matches in any letter case.
  const std::wstring pattern = folder + L"/*";
  std::vector<std::wstring> paths;
  if (bSubFolder)
    FileTree(pattern.c_str(), paths);
  else
    FileFind(pattern, paths, true);
  for (const std::wstring& path : paths) {
    std::wstring name, ext;
    SplitPath(path.c_str(), nullptr, &name, &ext);
    if (oCollectableFile(name, ext)) AddFileHead(path);
  }
}

void CFileList::Fill(const std::wstring& folder) {
  FillList(folder, false);
  Analyse(nullptr, true);
}

void CFileList::Analyse(const std::function<void(CFileHead& head)>& handOn, bool bParallel, bool bFileBlocks) {
  {
    CThreadPool<CFileHead> pool(mvFiles);
    pool.SetNextListener(&rCGetMsgInst());
    DWORD limit = 1;
    if (bParallel && mpSettings != nullptr) {
      const DWORD processors = uGetNumberOfProcessors() == 0 ? 1 : uGetNumberOfProcessors();
      limit = std::min(mpSettings->rCGetIniConfig().uGetUsedCores(), processors);
    }
    // A file's head takes a few tenths of a millisecond; a worker's start
    // (its stack, its own heap) costs about as much, and the workers queue
    // on the process's memory map and on the folder of the rewritten copies
    // for it: each worker gets a dozen files at the least.
    pool.SetMaxThreads(uWorkersForItems(mvFiles.size(), pressel_file_list::kFilesPerWorker, limit));
    const CThreadPool<CFileHead>::PFItemOperation analyse = &CFileHead::oAnalyse;
    pool.Run(bFileBlocks ? &CFileHead::oAnalyseInBlock : analyse);
  }
  const bool tocList = mpSettings != nullptr && mpSettings->rCGetIniTOC().oIsTocStructTOCLIST();
  const bool qor = mpSettings != nullptr && mpSettings->rCGetIniTOC().oIsMandantQOR();
  std::map<std::wstring, std::pair<CFileHead*, bool>> systemBrex;  // DMC: head, taken
  std::set<std::wstring> brexRefs;
  for (CFileHead* head : mvFiles) {
    switch (head->eGetType()) {
      case CFileHead::FT_PM:
      case CFileHead::FT_IO:
        mwPM2File[head->rsGetCode()].push_back(head);
        [[fallthrough]];
      case CFileHead::FT_ZERAN:
        if (!head->rsGetFile().empty())
          mwFile2FH[tocList ? sToLower(head->rsGetFileComplete()) : sToLower(head->rsGetFile())] = head;
        break;
      case CFileHead::FT_DM: {
        if (head->rsGetSchemaVersion().empty()) throw CVXExceptionW(pressel_msg::kDataModulesWithoutAnyXML, head->rsGetFile(), eLogError);
        if (!head->oIsSchemaVersSupported())
          throw CVXExceptionW(pressel_msg::kDataModulesXMLSchemaNot, head->rsGetSchemaVersion(), head->rsGetFile(), eLogError);
        const std::wstring dmc = head->oHasDMC() ? head->rsGetDMC() : std::wstring();
        if (head->eGetModType() != BREX) {
          muSchemaVersMin = std::min<std::uint32_t>(muSchemaVersMin, head->uGetSchemaMajor());
          muSchemaVersMax = std::max<std::uint32_t>(muSchemaVersMax, head->uGetSchemaMajor());
        } else if (head->oIsSystemFile()) {
          systemBrex.emplace(dmc, std::make_pair(head, false));
          break;
        }
        if (!dmc.empty()) {
          // A module with an identification extension is a module of its own
          // beside the one without it.
          const std::wstring dme = head->sGetDme();
          const std::wstring key = (dme.empty() ? dme : dme + L"_") + dmc + L"_" + head->rsGetLangLang();
          auto [it, inserted] = mwDMLang2FH.emplace(key, head);
          if (!inserted) {
            CFileHead* used = pressel_file_list::oPreferred(*head, *it->second) ? head : it->second;
            pressel_file_list::ReportTwoFiles(mpSettings, dmc, *it->second, *head, *used);
            it->second = used;
          }
        }
        if (head->eGetModType() == BREX) brexRefs.insert(dmc);
        if (!head->rsGetBrexRef().empty()) brexRefs.insert(head->rsGetBrexRef());
        if (!head->rsGetFileComplete().empty())
          mwFile2FH[pressel_file_list::sFileKey(head->rsGetFileComplete(), tocList)] = head;
        break;
      }
      case CFileHead::FT_DS:
      case CFileHead::FT_APPLIC_ACC:
      case CFileHead::FT_APPLIC_KAC:
        if (handOn) handOn(*head);
        break;
      case CFileHead::FT_QOR_MODEL:
        if (qor) CheckModelFile(*head);
        break;
      case CFileHead::FT_QOR_CONFIG:
      case CFileHead::FT_QOR_NOMENC:
      case CFileHead::FT_QOR_DATADESC:
      case CFileHead::FT_QOR_DATADESC_DM:
        if (qor && handOn) handOn(*head);
        break;
      default:
        break;
    }
  }
  for (auto& entry : mwDMLang2FH) InsertByDMKey(mwDMKey2FH, entry.second);
  if (systemBrex.empty()) return;
  for (const std::wstring& dmc : brexRefs) {
    const CFileHead* found = pCFindByDMC(pressel_file_list::sBrexKey(dmc));
    if (found == nullptr)
      FillBrex(systemBrex, dmc);
    else if (found->eGetModType() == BREX)
      mvBREXFiles.push_back(found);
    else
      rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kReferencedModuleNotTypeBREX, dmc, found->rsGetModType());
  }
  if (mpSettings != nullptr && mpSettings->rCGetIniTOC().oIsMandantPLV()) {
    const std::wstring dmc = pressel_file_list::sPlvDefaultBrex(mpSettings->rCGetIniTOC(), muSchemaVersMax);
    if (pCFindByDMC(pressel_file_list::sBrexKey(dmc)) == nullptr) FillBrex(systemBrex, dmc);
  }
}

void CFileList::FillBrex(std::map<std::wstring, std::pair<CFileHead*, bool>>& systemBrex, const std::wstring& dmc) {
  if (dmc.empty()) return;
  if (muSchemaVersMax == 1 && sToLower(dmc) == L"ae-a-04-10-0301-00a-022a-d") return;
  auto it = systemBrex.find(dmc);
  if (it == systemBrex.end() || it->second.second) return;
  it->second.second = true;
  InsertByDMKey(mwDMKey2FH, it->second.first);
  mvBREXFiles.push_back(it->second.first);
  const CFileHead* next = pCFindByDMC(pressel_file_list::sBrexKey(dmc));
  if (next != nullptr) FillBrex(systemBrex, next->rsGetBrexRef());
}

void CFileList::CheckModelFile(const CFileHead& head) const {
  CXmlDocument doc = CXmlDocument::create();
  doc.SetAsync(false);
  doc.SetProhibitDTD(false);
  if (!doc.load(head.rsGetFileComplete())) CMessage::XMLThrowParserErrorW(doc, head.rsGetFileComplete());
  const std::wstring& importTag = CTag::rsGet(static_cast<CTag::eCfg>(21), &head);
  CXmlNode root = doc.documentElement();
  if (root.sNodeName() != importTag) rCGetMsgInst().Write(MSG_CRITICAL, pressel_msg::kCurrentlyProcessedXMLFileDoes, importTag);
  CXmlNodeList ids = root.selectNodes(CTag::rsGet(static_cast<CTag::eCfg>(24), &head) + L"/ID");
  if (ids.length() <= 1) return;
  std::wstring text = L"more than one MODELIC:";
  for (const CXmlNode& id : ids) text += L" | " + id.sText();
  CPubMainBase::gmVXInternalLog.WritePubLine(L"QOR_MODEL", text);
}

void CFileList::Clear() {
  for (CFileHead* head : mvFiles) delete head;
  mvFiles.clear();
  mwFile2FH.clear();
  mwPM2File.clear();
  mwDMLang2FH.clear();
  mwDMKey2FH.clear();
  mvBREXFiles.clear();
}

const CFileHead* CFileList::pCFindByDMC(const std::wstring& key) const { return pCFindByDMKey(mwDMKey2FH, key); }

const CFileHead* CFileList::pCFindFile(const std::wstring& file) const {
  auto it = mwFile2FH.find(sToLower(file));
  return it == mwFile2FH.end() ? nullptr : it->second;
}

CFileHead* CFileList::pCFindFileNotConst(const std::wstring& file) {
  auto it = mwFile2FH.find(sToLower(file));
  return it == mwFile2FH.end() ? nullptr : it->second;
}

const std::vector<CFileHead*>* CFileList::pCFindPMC(const std::wstring& code) const {
  auto it = mwPM2File.find(code);
  return it == mwPM2File.end() ? nullptr : &it->second;
}
