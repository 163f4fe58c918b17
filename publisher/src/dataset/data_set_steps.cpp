#include "dataset/data_set_steps.h"

#include "pressel/data_set.h"
#include "pressel/file_head.h"
#include "run/named_steps.h"

namespace pressel_dataset {
using pressel::steps::NotBuiltYet;

CGraph* pCNewGraphic(eGraphKind kind, const std::wstring&) {
  NotBuiltYet(kind == eGraphCGM   ? L"CGraphHotspotsCGM::CGraphHotspotsCGM"
              : kind == eGraphSVG ? L"CGraphHotspotsSVG::CGraphHotspotsSVG"
                                  : L"CGraph::CGraph");
  return nullptr;
}
CMedia* pCNewMedia(const std::wstring&) {
  NotBuiltYet(L"CMedia::CMedia");
  return nullptr;
}
bool oParseGraphic(CGraph*) {
  NotBuiltYet(L"CGraph::oParse");
  return true;
}
bool oAnalyseGraphic(CGraph*) {
  NotBuiltYet(L"CGraph::oAnalyse");
  return true;
}
bool oAnalyseMedia(CMedia*) {
  NotBuiltYet(L"CMedia::oAnalyse");
  return true;
}
bool oMustBeConverted(const CGraph&, int) {
  NotBuiltYet(L"CGraph::oMustBeConverted");
  return false;
}
bool oGraphicToPNG(CGraph*) {
  NotBuiltYet(L"CGraph::oIMG2PNG");
  return true;
}
bool oGraphicToSVG(CGraph*) {
  NotBuiltYet(L"CGraph::oCGM2SVG");
  return true;
}
void SetDstPathPNG(const std::wstring&) { NotBuiltYet(L"CGraph::gmsDstPathPNG"); }
void SetDstPathSVG(const std::wstring&) { NotBuiltYet(L"CGraphHotspotsCGM::gmsDstPathSVG"); }
bool oParseSuppl(CSuppl* suppl) { return CSuppl::oParse(suppl); }
bool oCheckSuppl(CSuppl* suppl) { return CSuppl::oCheck(suppl); }
bool oWriteSuppl(CSuppl* suppl) { return CSuppl::oWrite(suppl); }
CThreadPoolBase** ppSupplPool() { return &CSuppl::gmpCPool; }
void GetSupplKey(const CSuppl& suppl, std::wstring& code, std::wstring& issNo) {
  const CFileHead* head = suppl.pCGetFileHead();
  code = head != nullptr ? head->rsGetCode() : std::wstring();
  issNo = head != nullptr ? head->rsGetIssNo() : std::wstring();
}
}  // namespace pressel_dataset
