// Figures with their sheets, graphics, hotspots and legends, multimedia and
// symbols, and the registration of the files they name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dataset/data_set.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "library/pub_text.h"
#include "module/mod.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "tags/tag_figure.h"
#include "xml/node.h"

namespace pressel_mod_figures {
const std::wstring& rsName(unsigned id, const CFileHead* head) { return CTag::rsGet(CTag::eName(id), head); }

// The ICN's file with the data set of the module's run: as a graphic or as a
// multimedia file.
void RegisterFile(const CMod& module, const std::wstring& icn, bool media) {
  const std::wstring& file = module.rsGetEntiFile(icn);
  CPubMainBase* run = module.pGetRun();
  CPubDataSet* dataSet = run != nullptr ? run->pCGetDataSet() : nullptr;
  // An entity's file is a name without folders; anything else is not looked up.
  if (!pressel::oIsPlainFileName(file) || dataSet == nullptr) return;
  dataSet->AddICN(icn, file);
  if (media)
    dataSet->pCAddMedia(run->rsGetPathInGraphic(), file);
  else
    dataSet->pCAddGraphic(run->rsGetPathInGraphic(), file,
                          module.pGetFileHead() != nullptr ? module.pGetFileHead()->rsGetFile() : std::wstring());
}
}  // namespace pressel_mod_figures

void CMod::AddUsage(const std::wstring& icn, DWORD amount) {
  auto found = mmapEntities.find(icn);
  if (found != mmapEntities.end()) found->second->AddUsage(amount);
}

void CMod::ParseFigures(const CXmlNode& typeElement) {
  const CXmlNodeList figures = vDescendants(typeElement, pressel_mod_figures::rsName(165, mpCFileHead));
  for (LONG i = 0; i < figures.length(); ++i) ParseFigureData(figures.item(i), static_cast<DWORD>(i + 1));
}

void CMod::ParseFigureData(const CXmlNode& node, DWORD number) {
  using pressel_mod_figures::rsName;
  const CFileHead* head = mpCFileHead;
  CMessage& hub = rCGetMsgInst();
  CTagFigure* figure = new CTagFigure(this, node);
  mvpCFigures.push_back(figure);
  figure->SetParentTagElement(this, node);
  figure->SetXREFType(eXREFFigure);
  figure->SetFigNum(number);
  const std::wstring figureId = node.sGetAttribute(rsName(3, head));
  const std::wstring& sheet = rsName(167, head);
  const std::wstring& graphic = rsName(170, head);
  if (!sheet.empty()) {
    if (!oHasCorrectSiblings(node, sheet, graphic, true)) hub.Write(MSG_MAJOR, pressel_msg::kFigurePairingElementsSheetGraphic, figureId);
    for (const CXmlNode& child : node.selectNodes(sheet)) {
      auto made = std::make_unique<CTagSheet>(this, child);
      made->SetXREFType(eXREFSheet);
      figure->AddSheet(std::move(made));
    }
  }
  const CXmlNodeList graphics = node.selectNodes(graphic);
  for (LONG i = 0; i < graphics.length(); ++i) {
    CTagFigGraph* made = pAddFigGraph(graphics.item(i), figure);
    if (sheet.empty()) made->SetXREFType(eXREFSheet);
    CTagSheet* paired = figure->pGetSheetBySeq(static_cast<DWORD>(i));
    if (paired != nullptr) {
      made->SetSibSheet(paired);
      paired->mpCFigGraph = made;
    }
  }
  const std::wstring& term = rsName(156, head);
  const std::wstring& definition = rsName(157, head);
  const CXmlNode list = node.selectSingleNode(rsName(166, head) + L"/" + rsName(155, head));
  if (!list) return;
  if (!oHasCorrectSiblings(list, term, definition, false)) hub.Write(MSG_MAJOR, pressel_msg::kFigurePairingElementsTERMDEF, figureId);
  // Items for the existing pairs only: a term beyond the last definition gets none.
  const CXmlNodeList terms = list.selectNodes(term);
  const CXmlNodeList definitions = list.selectNodes(definition);
  for (LONG j = 0; j < terms.length() && j < definitions.length(); ++j)
    figure->AddLegendItem(this, terms.item(j), definitions.item(j));
}

CTagFigGraph* CMod::pAddFigGraph(const CXmlNode& node, CTagFigure* figure) {
  CTagFigGraph* graphic = figure->pAddGraphic(this, node);
  AddUsage(graphic->rsGetICN(), 2);
  ParseHotspots(node, graphic);
  AddImageToMap(graphic);
  return graphic;
}

void CMod::ParseHotspots(const CXmlNode& node, CTagFigGraph* graphic) {
  for (const CXmlNode& child : node.selectNodes(pressel_mod_figures::rsName(171, mpCFileHead))) {
    CTagHotspot* hotspot = graphic->pAddHotspot(this, child);
    hotspot->SetXREFType(eXREFHotspot);
    ParseHotspots(child, graphic);
  }
}

void CMod::AddImageToMap(const CTagGraphBase* graphic) {
  pressel_mod_figures::RegisterFile(*this, graphic->rsGetICN(), false);
}

void CMod::ParseMultimedias(const CXmlNode& typeElement) {
  const CXmlNodeList medias = vDescendants(typeElement, pressel_mod_figures::rsName(177, mpCFileHead));
  for (LONG i = 0; i < medias.length(); ++i) ParseMultimediaData(medias.item(i), static_cast<DWORD>(i + 1));
}

void CMod::ParseMultimediaData(const CXmlNode& node, DWORD number) {
  CTagMedia* media = new CTagMedia(this, node);
  mvpCMedias.push_back(media);
  media->SetParentTagElement(this, node);
  media->SetXREFType(eXREFMultimedia);
  media->SetMedNum(number);
  for (const CXmlNode& child : node.selectNodes(pressel_mod_figures::rsName(178, mpCFileHead)))
    pAddMediaObj(child, media);
}

CTagMediaObj* CMod::pAddMediaObj(const CXmlNode& node, CTagMedia* media) {
  CTagMediaObj* object = media->pAddObject(this, node);
  AddUsage(object->rsGetICN(), 8);
  AddMediaToMap(object);
  return object;
}

void CMod::AddMediaToMap(const CTagMediaObj* object) {
  pressel_mod_figures::RegisterFile(*this, object->rsGetICN(), true);
}

void CMod::ParseSymbols(const CXmlNode& typeElement) {
  using pressel_mod_figures::rsName;
  std::vector<std::wstring> names {rsName(163, mpCFileHead)};
  if (!rsName(164, mpCFileHead).empty()) names.push_back(rsName(164, mpCFileHead));
  for (const CXmlNode& node : vDescendants(typeElement, names)) AddSymGraph(node);
}

void CMod::AddSymGraph(const CXmlNode& node) {
  CTagSymbol* symbol = new CTagSymbol(this, node);
  AddSymbol(symbol);
  symbol->SetParentTagElement(this, node);
  AddUsage(symbol->rsGetICN(), 1);
  AddImageToMap(symbol);
}

void CMod::AddSymbol(CTagSymbol* symbol) { mvpCSymbols.push_back(symbol); }

std::uint64_t CMod::uCntGraphics() const {
  std::uint64_t graphics = 0;
  for (const CTagFigure* figure : mvpCFigures) graphics += figure->uCntGraphics();
  return graphics;
}

std::uint64_t CMod::uCntHotspots() const {
  std::uint64_t hotspots = 0;
  for (const CTagFigure* figure : mvpCFigures) hotspots += figure->uCntHotspots();
  return hotspots;
}
