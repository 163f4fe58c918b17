// Figures: one act per graphic with the figure, graphic, hotspot, mark and
// link rows; display titles and link targets into figures.
#include "fundel/special_chars.h"
#include "persist/persist_steps.h"
#include "input/graph.h"
#include "database/pubdb_rows_items.h"
#include "tags/tag_refs.h"
#include "persist/toc_db_props.h"
#include "module/mod.h"
#include "database/pubdb_rows.h"
#include "database/pubdb_tables.h"
#include "tags/tag_figure.h"
#include "tags/tag_parts.h"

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

namespace pressel_persist_figures {
std::wstring sUpper(std::wstring text) {
  for (wchar_t& c : text)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  return text;
}
const CTagFigure* pFigureOf(const CTagElement* element) {
  const CTagElement* parent = element ? element->pGetParentTagElement() : nullptr;
  return parent && parent->eGetType() == eTagFigure ? static_cast<const CTagFigure*>(parent) : nullptr;
}
// The graphic's act for the act index; false when it has none.
bool oGraphAct(const CTagFigGraph& graphic, DWORD index, DWORD& act) {
  if (index >= graphic.mvuDBTocActIDs.size()) return false;
  act = graphic.uGetDBTocActID(index);
  return true;
}
}  // namespace pressel_persist_figures

void CMod::PersistFigure(CPubMainBase* run, CDBTabs& tabs, CTagFigure& figure, const CTocDBProps& toc,
                         const CDBAct& act, DWORD pubFileId, DWORD actIndex, TFileHashPair& hashes) {
  std::wstring resolved = figure.rsGetTitle();
  ReplaceCharSGML(resolved, false);
  const auto& graphics = figure.rvGetFigGraphs();
  const std::size_t n = graphics.size();
  const bool legend = !figure.rvGetLegend().empty();
  CDBAct first;
  DWORD figureId = 0;
  for (std::size_t i = 0; i < n; ++i) {
    CTagFigGraph& graphic = *graphics[i];
    CDBAct later;
    CDBAct& row = i == 0 ? first : later;
    row.muApplicID = act.muApplicID;
    row.muTitleTocID = toc.muTitleTocID;
    row.muTitleChapID = toc.uGetLastActID();
    row.muTitleModID = act.muTitleModID;
    row.muTitleSubType = 3;
    row.msTitleSub = resolved;
    if (n > 1) row.msTitleSub += L" DBT_PAGE_OF," + std::to_wstring(i + 1) + L"," + std::to_wstring(n);
    row.mpModGrp = &act;
    row.mpFigGrp = i == 0 ? nullptr : &first;
    row.muActType = 2;
    row.muCntxt = 1;
    tabs.mCAct.Persist(row);
    const DWORD actId = row.uGetID();
    if (i == 0) {
      CDBCont cont;
      cont.muContGrpID = toc.muContGrpID;
      cont.msTxtNum = std::to_wstring(figure.uGetFigNum());
      cont.msTxt = resolved;
      cont.muActID = actId;
      cont.muLayoutID = 1;
      cont.muViewID = 3;
      tabs.mCCont.Persist(cont);
      CDBFigure fig;
      fig.muFirstActID = actId;
      fig.msFigureIdent = figure.rsGetId();
      fig.msVXIdent = figure.rsGetVXId();
      fig.muFigNum = figure.uGetFigNum();
      fig.msFigTitle = figure.rsGetTitle();
      tabs.mCFigure.Persist(fig);
      figureId = fig.uGetID();
    }
    auto servlet = std::make_unique<CDBAct2Servlet>();
    servlet->muActID = actId;
    mvpCAct2Servlets.push_back(std::move(servlet));
    if (legend) PersistFigGraphMarks(tabs, figure, static_cast<DWORD>(i), actId, false);
    CGraph* file = pressel_persist::pFindGraphic(run, *this, graphic.rsGetICN());
    PersistPubFile4Graphic(run, file, 3, tabs, hashes);
    graphic.AddDBTocActID(actId);
    const DWORD fileId = file ? file->uGetDBFileID() : 1;
    const CTagSheet* sheet = graphic.pGetSibSheet();
    CDBGraphic graph;
    graph.muActID = actId;
    graph.msICN = pressel_persist_figures::sUpper(graphic.rsGetICN());
    graph.msGraphicIdent = graphic.rsGetId();
    graph.msSheetIdent = sheet ? sheet->rsGetId() : std::wstring();
    graph.msSheetNum = sheet ? sheet->msSheetNo : std::to_wstring(i + 1);
    graph.msVXIdent = graphic.rsGetVXId();
    graph.muFigureID = figureId;
    graph.muPubFileID = fileId;
    tabs.mCGraphic.Persist(graph);
    pressel_persist::PersistAct2File(tabs.mCAct2File, actId, 6, fileId, L"", L"", L"");
    if (legend) pressel_persist::PersistAct2File(tabs.mCAct2File, actId, 10, pubFileId, figure.rsGetVXId(), L"", L"leg");
    pressel_persist::PersistAct2File(tabs.mCAct2File, actId, 8, pubFileId, L"", figure.rsGetVXId(), L"");
    if (fileId == 1) continue;
    for (const std::unique_ptr<CTagHotspot>& hotspot : graphic.rvGetHotspots()) {
      if (!hotspot->msTitle.empty()) {
        CDBHotspot2Title title;
        title.muModFileID = pubFileId;
        title.muGraphFileID = fileId;
        title.msHSName = hotspot->msApsName;
        title.msHSTitle = hotspot->msTitle;
        tabs.mCHotspot2Title.Persist(title);
      }
      CDBHotspot row2;
      row2.muGraphicID = graph.uGetID();
      row2.msHotspotIdent = hotspot->rsGetId();
      row2.msVXIdent = hotspot->rsGetVXId();
      row2.msApsName = hotspot->msApsName;
      row2.msLegendVxIdent = hotspot->mpCLegTerm ? hotspot->mpCLegTerm->rsGetVXId() : std::wstring();
      tabs.mCHotspot.Persist(row2);
    }
  }
  const DWORD selGrp = static_cast<DWORD>(iPersistNewInx(tabs.mCInxSelGrp));
  CDBSelGrp sel;
  sel.muSelGrpID = selGrp;
  sel.muFrameID = 8;
  sel.msSel = figure.rsGetVXId();
  tabs.mCSelGrp.Persist(sel);
  CDBLink link;
  // Without graphics the link leads to the seeded act of entries without module.
  link.muActID = n > 0 ? first.uGetID() : 2;
  link.muSelGrpID = selGrp;
  link.muRefType = 2;
  link.msRefTitle = resolved;
  tabs.mCLink.Persist(link);
  CDBFile2InLink inLink;
  inLink.muPubFileID = pubFileId;
  inLink.muActID = actIndex < uGetDBActNum() ? mvuDBActIDs[actIndex] : act.uGetID();
  inLink.msRefIdent = figure.rsGetVXId();
  inLink.muLinkID = link.uGetID();
  tabs.mCFile2InLink.Persist(inLink);
}

void CMod::GetFigGraphTrgt(const CTagElement& referrer, const CTagElement& target, DWORD actIndex,
                           TLinkTargets& targets, TSelection& selection) const {
  using namespace pressel_persist_figures;
  const bool fromRefDM = referrer.eGetType() == eTagRexDM;
  DWORD act = 0;
  auto onGraphic = [&](const CTagFigure& figure, const CTagFigGraph& graphic, const std::wstring& prefix) {
    if (!oGraphAct(graphic, actIndex, act)) return;
    std::wstring title = prefix;
    GetFigGraphTitle(figure, graphic, title);
    targets[act] = title;
  };
  auto legendFrame = [&](const CTagFigure& figure, const std::wstring& name) {
    if (figure.oHasLegend())
      if (const CTagLegTerm* term = figure.pGetLegTermByApsName(name)) selection[10] = term->rsGetVXId();
  };
  switch (target.eGetType()) {
    case eTagFigure: {
      const auto& figure = static_cast<const CTagFigure&>(target);
      const auto* xref = referrer.eGetType() == eTagXREF ? static_cast<const CTagXREF*>(&referrer) : nullptr;
      if (xref && xref->meTargetType == eXREFHotspot && !xref->msTarget.empty()) {
        const std::set<CTagFigGraph*>* carriers = figure.pvGetFigGraphsByApsName(xref->msTarget);
        if (carriers == nullptr) return;
        for (const CTagFigGraph* graphic : *carriers) onGraphic(figure, *graphic, xref->msTarget + L" DBT_ON ");
        selection[6] = xref->msTarget;
        legendFrame(figure, xref->msTarget);
        return;
      }
      // A figure without graphics has no act to lead to.
      const CTagFigGraph* graphic = figure.pGetGraphicBySeq(0);
      if (graphic == nullptr) return;
      onGraphic(figure, *graphic, L"");
      if (fromRefDM) selection[8] = figure.rsGetVXId();
      return;
    }
    case eTagFigGraph:
    case eTagSheet: {
      const CTagFigGraph* graphic = target.eGetType() == eTagSheet
                                        ? static_cast<const CTagSheet&>(target).mpCFigGraph
                                        : static_cast<const CTagFigGraph*>(&target);
      const CTagFigure* figure = pFigureOf(graphic);
      if (graphic == nullptr || figure == nullptr) return;
      onGraphic(*figure, *graphic, L"");
      if (fromRefDM) selection[8] = figure->rsGetVXId();
      return;
    }
    case eTagHotspot: {
      const auto& hotspot = static_cast<const CTagHotspot&>(target);
      const CTagElement* parent = hotspot.pGetParentTagElement();
      if (parent == nullptr || parent->eGetType() != eTagFigGraph) return;
      const auto* graphic = static_cast<const CTagFigGraph*>(parent);
      const CTagFigure* figure = pFigureOf(graphic);
      if (figure == nullptr) return;
      onGraphic(*figure, *graphic, hotspot.msApsName + L" DBT_ON ");
      if (fromRefDM) selection[8] = figure->rsGetVXId();
      selection[6] = hotspot.msApsName;
      legendFrame(*figure, hotspot.msApsName);
      return;
    }
    case eTagLegDef:
    case eTagLegTerm: {
      const CTagLegTerm* term = target.eGetType() == eTagLegDef ? static_cast<const CTagLegDef&>(target).mpCLegTerm
                                                                  : static_cast<const CTagLegTerm*>(&target);
      const CTagFigure* figure = pFigureOf(term);
      if (term == nullptr || figure == nullptr) return;
      const std::vector<CTagXREF*> noRefs;
      const std::vector<CTagXREF*>& refs = term->mpCText ? term->mpCText->rvGetXREFs() : noRefs;
      std::wstring name = figure->rsGetApsNameByLegTerm(term);
      if (name.empty() && term->mpCText) name = term->mpCText->rsGetText();
      if (name.empty() && !refs.empty()) name = refs.front()->msText.empty() ? refs.front()->msTarget : refs.front()->msText;
      if (name.empty()) return;
      const std::wstring prefix = name + L" DBT_ON ";
      if (!term->msetpCFigGraphs.empty()) {
        for (const CTagElement* element : term->msetpCFigGraphs)
          if (element->eGetType() == eTagFigGraph)
            onGraphic(*figure, *static_cast<const CTagFigGraph*>(element), prefix);
      } else if (const std::set<CTagFigGraph*>* carriers = figure->pvGetFigGraphsByApsName(name)) {
        for (const CTagFigGraph* graphic : *carriers) onGraphic(*figure, *graphic, prefix);
      } else {
        const CTagFigGraph* graphic = figure->pGetGraphicBySeq(0);
        if (graphic == nullptr || !oGraphAct(*graphic, actIndex, act)) return;
        std::wstring title = prefix + L" DBT_FIG," + std::to_wstring(figure->uGetFigNum());
        if (!figure->rsGetTitle().empty()) title += L" DBT_BRAKES," + figure->rsGetTitle();
        targets[act] = title;
        return;
      }
      if (fromRefDM) selection[8] = figure->rsGetVXId();
      if (refs.empty()) {
        const std::wstring& aps = figure->rsGetApsNameByLegTerm(term);
        if (!aps.empty()) selection[6] = aps;
      } else if (const CTagElement* found = pGetTagElementById(refs.front()->msRefId)) {
        selection[6] = found->eGetType() == eTagHotspot ? static_cast<const CTagHotspot*>(found)->msApsName
                                                        : refs.front()->msTarget;
      }
      selection[10] = term->rsGetVXId();
      return;
    }
    default:
      return;
  }
}
