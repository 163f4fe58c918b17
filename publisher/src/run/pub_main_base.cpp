// CPubMainBase: the query interface with its neutral answers.
#include "dataset/data_set.h"
#include "dataset/data_set_for_tags.h"
#include "fundel/find_replace.h"
#include "fundel/paths.h"
#include "input/file_list.h"
#include "messages/helpers.h"
#include "pressel/run.h"
#include "pressel/settings.h"
#include "pubdb/db_publish.h"
#include "run/current_run.h"
#include "toc/toc_file.h"

// Owns the data set, its tag view, the file list and the TOC of a run, and gives default answers
// that a derived run can override. The tag view is built on a reference to the data set, so
// mpDataSet has to be initialised first, which depends on the declaration order in the class. The
// free functions at the end shorten paths for a job.
CPubMainBase::CPubMainBase()
    : mpDataSet(new CPubDataSet(this)),
      mpTagDataSet(new CDataSetForTags(*mpDataSet, *this)),
      mpFileList(new CFileList()),
      mpToc(new CTOCFile(this)) {}

// The tag view goes before the data set it refers to. Each pointer is nulled so that checks such
// as the one in pGetBrexRegistry hold during the remaining deletions.
CPubMainBase::~CPubMainBase() {
  delete mpTagDataSet;
  mpTagDataSet = nullptr;
  delete mpDataSet;
  mpDataSet = nullptr;
  delete mpFileList;
  mpFileList = nullptr;
  delete mpToc;
  mpToc = nullptr;
}

const std::wstring& CPubMainBase::rsGetMandator() const { return gsPubEmpty; }
const std::wstring& CPubMainBase::rsGetMIDescPDF() const { return gsPubEmpty; }

std::wstring CPubMainBase::sGetTocLang() const {
  const CTOCFile* toc = pCGetToc();
  // Without a TOC the language is German.
  return toc != nullptr ? toc->rSGetLangUsed().sLang : std::wstring(L"de");
}

bool CPubMainBase::oIsTocPM() const {
  const CTOCFile* toc = pCGetToc();
  return toc != nullptr && toc->oIsTocPM();
}

void CPubMainBase::ExecuteExternal(const std::wstring&, DWORD) {}

std::wstring CPubMainBase::sGetProjInstPath() const {
  // Only when both parts are empty is the result empty; a name "X" without a language gives "X_".
  if (msProjName.empty() && msProjLang.empty()) return std::wstring();
  return msProjName + L"_" + msProjLang;
}

std::wstring CPubMainBase::sGetStylesheetPath(const std::wstring& language) {
  std::wstring path = oIsCreaPrvwIETD() ? rsGetTStyle() : rsAddBasePath(rsGetTStyle(), ePubPathIni);
  // Only "de" and "en" are kept; "fr", for instance, selects the "en" stylesheet.
  std::wstring lang = language == L"de" || language == L"en" ? language : L"en";
  FindRepl(path, L"$$lang$$", lang.c_str());
  return path;
}

IBrexRegistry* CPubMainBase::pGetBrexRegistry() {
  return mpDataSet != nullptr ? &mpDataSet->rGetBrexRegistry() : nullptr;
}

const IPubWriterState* CPubMainBase::pCGetWriterState() { return pCGetDBPublish(); }

std::wstring sJobRelativePath(const std::wstring& path) { return sJobRelativePath(gpCPubMain, path); }

std::wstring sJobRelativePath(const CPubMainBase* run, const std::wstring& path) {
  return sJobRelativePath(run != nullptr ? run->pCGetPubSets() : nullptr, path);
}

// A path from which no base can be removed comes back unchanged, never empty.
std::wstring sJobRelativePath(const CPubSettings* settings, const std::wstring& path) {
  if (settings == nullptr) return path;
  const std::wstring relative = sRemoveBaseFromPath(settings->rCGetIniPath().rsGetBaseIn(), path);
  return relative.empty() ? path : relative;
}
