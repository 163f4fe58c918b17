// Figures: display titles and mark groups; the figure acts and the
// references of hotspots wait for the figure model's look-ups.
#include "persist/persist_steps.h"
#include "pressel/mod.h"
#include "pressel/pubdb_rows.h"
#include "pressel/pubdb_tables.h"
#include "pressel/tag_figure.h"
#include "pressel/tag_parts.h"
#include "run/named_steps.h"

void CMod::GetFigGraphTitle(const CTagFigure& figure, const CTagFigGraph& graphic, std::wstring& title) {
  // A graphic without sheet in a multi-sheet figure has no page part.
  if (figure.oIsPolyGraph() && graphic.pGetSibSheet() != nullptr)
    title += L"DBT_PAGE," + graphic.pGetSibSheet()->msSheetNo + L" DBT_ON ";
  title += L"DBT_FIG," + std::to_wstring(figure.uGetFigNum());
  if (!figure.rsGetTitle().empty()) title += L" DBT_BRAKES," + figure.rsGetTitle();
}

void CMod::PersistFigGraphMarks(CDBTabs& tabs, const CTagFigure& figure, DWORD graphic, DWORD actId,
                                bool partsData) {
  const CTagFigGraph* figGraph = figure.pGetGraphicBySeq(graphic);
  if (figGraph == nullptr) return;
  std::set<std::wstring> seen;
  for (const std::unique_ptr<CTagHotspot>& hotspot : figGraph->rvGetHotspots()) {
    if (!seen.insert(hotspot->msApsName).second) continue;
    std::wstring mark;
    DWORD frame = 10;
    if (partsData) {
      if (hotspot->mpCCSN == nullptr) continue;
      frame = 8;
      // A CSN without items ends after the separator.
      mark = hotspot->mpCCSN->msCSN + L"|VX|" +
             (hotspot->mpCCSN->mvpISNs.empty() ? std::wstring() : hotspot->mpCCSN->mvpISNs.front()->msISN);
    } else {
      if (hotspot->mpCLegTerm == nullptr) continue;
      mark = hotspot->mpCLegTerm->rsGetVXId();
    }
    const DWORD group = static_cast<DWORD>(iPersistNewInx(tabs.mCInxMarkGrp));
    CDBMarkGrp first;
    first.muActID = actId;
    first.muMarkGrpID = group;
    first.muFrameID = 6;
    first.msMark = hotspot->msApsName;
    tabs.mCMarkGrp.Persist(first);
    CDBMarkGrp second;
    second.muActID = actId;
    second.muMarkGrpID = group;
    second.muFrameID = frame;
    second.msMark = mark;
    tabs.mCMarkGrp.Persist(second);
  }
}

void CMod::PersistFigure(CDBTabs&, CTagFigure&, const CTocDBProps&, const CDBAct&, DWORD, DWORD, TFileHashPair&) {
  pressel::steps::NotBuiltYet(L"CMod::PersistFigure");
}
void CMod::GetFigGraphTrgt(const CTagElement&, const CTagElement&, DWORD, TLinkTargets&, TSelection&) const {
  pressel::steps::NotBuiltYet(L"CMod::GetFigGraphTrgt");
}
void CMod::GetFigDataByChild(const CTagElement&, std::wstring&, std::wstring&, std::wstring&, std::wstring&,
                             std::wstring&) {
  pressel::steps::NotBuiltYet(L"CMod::GetFigDataByChild");
}
void CMod::PersistRefsInHotspots(CDBTabs&, TExternalRefs&) {
  pressel::steps::NotBuiltYet(L"CMod::PersistRefsInHotspots");
}
void CMod::PersistRefInHotspot(CDBTabs&, const CTagElement&, const CTagHotspot&, DWORD, TExternalRefs&) {
  pressel::steps::NotBuiltYet(L"CMod::PersistRefInHotspot");
}
