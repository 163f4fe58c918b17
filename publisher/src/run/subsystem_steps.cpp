#include "run/subsystem_steps.h"

#include "pressel/publication.h"
#include "run/named_steps.h"

namespace pressel::steps {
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
void DataSetAddBrex(const CFileHead&) {
  NotBuiltYet(L"CPubDataSet::AddBrex");
}
DWORD uDataSetBrexCount() {
  NotBuiltYet(L"CPubDataSet::GetBrexes");
  return 0;
}
void DataSetLinkBrexes() {
  NotBuiltYet(L"CPubDataSet::LinkBrexes");
}
DWORD uDataSetSupplCount() {
  NotBuiltYet(L"CPubDataSet::GetSuppls");
  return 0;
}
void DataSetParseSuppls() {
  NotBuiltYet(L"CPubDataSet::ParseSuppls");
}
DWORD uDataSetAttachmentCount() {
  NotBuiltYet(L"CSuppl::GetAttachFileList");
  return 0;
}
void DataSetParseModules() {
  NotBuiltYet(L"CPubDataSet::ParseModules");
}
DWORD uDataSetModuleCount() {
  NotBuiltYet(L"CPubDataSet::GetModules");
  return 0;
}
void DataSetParseGraphics() {
  NotBuiltYet(L"CPubDataSet::ParseGraphics");
}
void DataSetParseMultimedia() {
  NotBuiltYet(L"CPubDataSet::ParseMultimedia");
}
DWORD uDataSetGraphicsCount() {
  NotBuiltYet(L"CPubDataSet::GetGraphics");
  return 0;
}
void DataSetCheckModulesIntern() {
  NotBuiltYet(L"CPubDataSet::CheckModulesIntern");
}
void DataSetCheckModulesExtern() {
  NotBuiltYet(L"CPubDataSet::CheckModulesExtern");
}
bool oDataSetHasWiring() {
  NotBuiltYet(L"CPubDataSet::GetElectric");
  return false;
}
void DataSetCheckWiring() {
  NotBuiltYet(L"CElectric::Check");
}
void DataSetCheckICNSeqnum() {
  NotBuiltYet(L"CPubDataSet::CheckICNSeqnum");
}
void DataSetConvertGraphics() {
  NotBuiltYet(L"CPubDataSet::ConvertGraphics");
}
void DataSetUsePreviewGIF(const std::wstring&) {
  NotBuiltYet(L"CGraph::UsePreviewGIF");
}
void DataSetConvertToSVG(const std::wstring&) {
  NotBuiltYet(L"CPubDataSet::ConvertToSVG");
}
void DataSetConvertToPNG(const std::wstring&) {
  NotBuiltYet(L"CPubDataSet::ConvertToPNG");
}
void DataSetCreateNum(const std::wstring&, bool) {
  NotBuiltYet(L"CPubDataSet::CreateNum");
}
void DataSetWriteMetaInf(const std::wstring&, const std::map<std::wstring, CTocEntryTOC*>&) {
  NotBuiltYet(L"CPubDataSet::WriteMetaInf");
}
void DataSetWriteModules() {
  NotBuiltYet(L"CPubDataSet::WriteModules");
}
void BrexWriteForPreview() {
  NotBuiltYet(L"CBrex::oWriteForPreview");
}
void DataSetCleanUp() {
  NotBuiltYet(L"CPubDataSet::CleanUp");
}
void DataSetCleanUpAll() {
  NotBuiltYet(L"CPubDataSet::CleanUpAll");
}
bool oDataSetCreatePDF(DWORD) {
  NotBuiltYet(L"CPubDataSet::oCreatePDF");
  return false;
}
std::wstring sDataSetBrexLanguage(const std::wstring&) {
  NotBuiltYet(L"CBrex::GetLanguage");
  return {};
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
