#include "run/subsystem_steps.h"

#include <memory>
#include <set>

#include "pressel/data_set.h"
#include "pressel/publication.h"
#include "pressel/run.h"
#include "run/named_steps.h"

namespace pressel_run_subsystem_steps {
CPubDataSet& rDataSet() { return *gpCPubMain->pCGetDataSet(); }
}  // namespace pressel_run_subsystem_steps

namespace pressel::steps {
using pressel_run_subsystem_steps::rDataSet;

void TocReadFL() {
  NotBuiltYet(L"CTOCFile::ReadFL");
}
void TocRead(const std::wstring&, bool) {
  NotBuiltYet(L"CTOCFile::Read");
}
bool oTocRootHasErrors() {
  NotBuiltYet(L"CTocEntryTOC::uGetFlags");
  return false;
}
std::vector<CTocEntryTOC*> vTocBuildVector(DWORD) {
  NotBuiltYet(L"CTocEntryTOC::BuildVector");
  return {};
}
std::wstring sTocEntryCode(const CTocEntryTOC*) {
  NotBuiltYet(L"CTocEntryTOC::rsGetCode");
  return {};
}
bool oTocEntryFlagBit0(const CTocEntryTOC*) {
  NotBuiltYet(L"CTocEntryTOC::uGetFlags");
  return false;
}
void TocCheckDmTitle() {
  NotBuiltYet(L"CTocEntryTOC::CheckTocDmTitle");
}
void DataSetAddBrex(const CFileHead& head) { rDataSet().AddBrex(&head); }
DWORD uDataSetBrexCount() { return static_cast<DWORD>(rDataSet().rvGetBrexes().size()); }
void DataSetLinkBrexes() { rDataSet().LinkBrexes(); }
DWORD uDataSetSupplCount() { return static_cast<DWORD>(rDataSet().rvGetSuppls().size()); }
void DataSetParseSuppls() { rDataSet().ParseSuppls(); }
DWORD uDataSetAttachmentCount() {
  std::set<std::wstring> files;
  for (const std::unique_ptr<CSuppl>& suppl : rDataSet().rvGetSuppls()) suppl->GetAttachFileList(files);
  return static_cast<DWORD>(files.size());
}
void DataSetParseModules() { rDataSet().ParseModules(); }
DWORD uDataSetModuleCount() { return static_cast<DWORD>(rDataSet().rvGetMods().size()); }
void DataSetParseGraphics() { rDataSet().ParseGraphics(); }
void DataSetParseMultimedia() { rDataSet().ParseMultimedia(); }
DWORD uDataSetGraphicsCount() { return static_cast<DWORD>(rDataSet().rvGetGraphs().size()); }
void DataSetCheckModulesIntern() { rDataSet().CheckModulesIntern(); }
void DataSetCheckModulesExtern() { rDataSet().CheckModulesExtern(); }
bool oDataSetHasWiring() { return rDataSet().oHasElectric(); }
void DataSetCheckWiring() {
  NotBuiltYet(L"CElectric::Check");
}
void DataSetCheckICNSeqnum() {
  NotBuiltYet(L"CPubDataSet::CheckICNSeqnum");
}
void DataSetConvertGraphics() { rDataSet().ConvertGraphics(); }
void DataSetUsePreviewGIF(const std::wstring&) {
  NotBuiltYet(L"CGraph::UsePreviewGIF");
}
void DataSetConvertToSVG(const std::wstring& folder) { rDataSet().ConvertToSVG(folder); }
void DataSetConvertToPNG(const std::wstring& folder) { rDataSet().ConvertToPNG(folder); }
void DataSetCreateNum(const std::wstring&, bool) {
  NotBuiltYet(L"CPubDataSet::CreateNum");
}
void DataSetWriteMetaInf(const std::wstring&, const std::map<std::wstring, CTocEntryTOC*>&) {
  NotBuiltYet(L"CPubDataSet::WriteMetaInf");
}
void DataSetWriteModules() { rDataSet().WriteModules(); }
void BrexWriteForPreview() {
  for (const std::unique_ptr<CBrex>& brex : rDataSet().rvGetBrexes()) (void)brex->oWriteForPreview();
}
void DataSetCleanUp() { rDataSet().CleanUp(); }
void DataSetCleanUpAll() { rDataSet().CleanUpAll(); }
bool oDataSetCreatePDF(DWORD) {
  NotBuiltYet(L"CPubDataSet::oCreatePDF");
  return false;
}
std::wstring sDataSetBrexLanguage(const std::wstring& name) {
  const CBrex* brex = rDataSet().pCFindBrexByFile(name);
  return brex != nullptr ? brex->pCGetStatus()->rsGetLanguage() : std::wstring();
}
void DataSetGetValidDMs(SPubOutput&) {
  NotBuiltYet(L"CPubDataSet::GetValidDMs");
}
void DataSetGetValidImgs(SPubOutput&) {
  NotBuiltYet(L"CPubDataSet::GetValidImgs");
}
void TocGetUsedDataPDFs(SPubOutput&) {
  NotBuiltYet(L"CTOCFile::GetUsedDataPDFs");
}
void DataSetGetUsedCfgs(SPubOutput&) {
  NotBuiltYet(L"CPubDataSet::GetUsedCfgs");
}
void DataSetGetValidSuppls(SPubOutput&) {
  NotBuiltYet(L"CPubDataSet::GetValidSuppls");
}
DWORD uDbPubID() {
  NotBuiltYet(L"CDBPublish::GetPubID");
  return 0;
}
DWORD uDbCurrentVersion() {
  NotBuiltYet(L"CDBPublish::GetVersion");
  return 0;
}
std::wstring sDbServerEnvName() {
  NotBuiltYet(L"CDBPublish::GetServerEnv");
  return {};
}
bool oDbInitForRun(bool, bool, bool, std::string&) {
  NotBuiltYet(L"CDBPublish::Init");
  return false;
}
bool oDbIsReleased() {
  NotBuiltYet(L"CDBPublish::IsReleased");
  return false;
}
bool oDbIsSuspended() {
  NotBuiltYet(L"CDBPublish::IsSuspended");
  return false;
}
bool oDbOnlyDraft() {
  NotBuiltYet(L"CDBPublish::OnlyDraft");
  return false;
}
bool oDbFillDB(bool, bool, DWORD, bool) {
  NotBuiltYet(L"CDBPublish::oFillDB");
  return false;
}
void DbPostFill() {
  NotBuiltYet(L"CDBPublish::PostFill");
}
void DbClose() {
  NotBuiltYet(L"CDBPublish::Close");
}
bool oDbGetPackageState(SPubDbState&) {
  NotBuiltYet(L"CDBPublish::GetLastVersion");
  return false;
}
void DbProgressForPub() {
  NotBuiltYet(L"CDBProgressForPub");
}
bool oDbPreDeleteAll(std::vector<std::wstring>&) {
  NotBuiltYet(L"CDBPublish::oPreDeleteAll");
  return false;
}
void DbDeletePublication(const std::wstring&) {
  NotBuiltYet(L"CDBPublish::DeletePublication");
}
void DbPostDeleteAll() {
  NotBuiltYet(L"CDBPublish::PostDeleteAll");
}
void DbCompactAccess(const std::wstring&) {
  NotBuiltYet(L"CompactDatabase");
}
}  // namespace pressel::steps
