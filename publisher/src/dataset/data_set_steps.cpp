/*
 * Carries the data set's phase steps to the graphic, media and supplement classes, so that their
 * callers need only the forward declarations of the header. Most functions hand their pointer on
 * to a static operation of the class and return its result unchanged.
 */
#include "dataset/data_set_steps.h"

#include "dataset/suppl.h"
#include "input/file_head.h"
#include "input/graph.h"

namespace pressel_dataset {

CGraph* pCNewGraphic(eGraphKind kind, const std::wstring& path, const SGraphRun& run) {
  if (kind == eGraphCGM) return new CGraphHotspotsCGM(path, run);
  if (kind == eGraphSVG) return new CGraphHotspotsSVG(path, run);
  // Any kind other than CGM and SVG gives a plain graphic, without an error.
  return new CGraph(path, run);
}
CMedia* pCNewMedia(const std::wstring& path, const CPubSettings* settings) { return new CMedia(path, settings); }
bool oParseGraphic(CGraph* graphic) { return CGraph::oParse(graphic); }
bool oAnalyseGraphic(CGraph* graphic) { return CGraph::oAnalyse(graphic); }
bool oAnalyseMedia(CMedia* medium) { return CMedia::oAnalyse(medium); }
bool oMustBeConverted(const CGraph& graphic, int kind) {
  // The number is cast unchecked, so kind must be a value of eConvType.
  return graphic.oMustBeConverted(static_cast<eConvType>(kind));
}
bool oGraphicToPNG(CGraph* graphic) { return CGraph::oIMG2PNG(graphic); }
bool oGraphicToSVG(CGraph* graphic) { return CGraph::oCGM2SVG(graphic); }
// The PNG pass claims its outputs in the data set's order (its graphics) first.
void SetDstPathPNG(const std::wstring& folder, const std::vector<CGraph*>& graphs) {
  CGraph::SetDstPathPNG(folder);
  CGraph::ClaimPNGOutputs(graphs);
}
void SetDstPathSVG(const std::wstring& folder, const std::vector<CGraph*>&) {
  // The folder is a static of the class, shared by all CGM graphics, so it has to be set before
  // the conversions that read it. The list of graphics is not used here.
  CGraphHotspotsCGM::gmsDstPathSVG = folder;
}
bool oParseSuppl(CSuppl* suppl) { return CSuppl::oParse(suppl); }
bool oCheckSuppl(CSuppl* suppl) { return CSuppl::oCheck(suppl); }
bool oWriteSuppl(CSuppl* suppl) { return CSuppl::oWrite(suppl); }
// Gives the address of the static pointer, not its value, so that the caller can both publish the
// pool and take it back.
CThreadPoolBase** ppSupplPool() { return &CSuppl::gmpCPool; }
void GetSupplKey(const CSuppl& suppl, std::wstring& code, std::wstring& issNo) {
  // A supplement without a file head gets two empty strings, which clear whatever the caller's
  // variables held.
  const CFileHead* head = suppl.pCGetFileHead();
  code = head != nullptr ? head->rsGetCode() : std::wstring();
  issNo = head != nullptr ? head->rsGetIssNo() : std::wstring();
}
}  // namespace pressel_dataset
