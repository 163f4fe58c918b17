// The element objects of what is drawn or played: graphics of any kind,
// figures with their sheets, graphics, hotspots and legend, multimedia
// elements with their objects, and symbols. Owners hold their parts through
// std::unique_ptr; links to partners, references and maps never own.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "pressel/tag_xml_text.h"
#include "tags/tag_element.h"
#include "win/types.h"

class CTagCSN;
class CTagHotspot;
class CTagLegDef;
class CTagSheet;
class CTagXREF;

// A graphic reference: the ICN (the unparsed entity naming the file), as read.
class CTagGraphBase : public CTagElement {
 public:
  CTagGraphBase(ITagModule* module, const CXmlNode& node);
  const std::wstring& rsGetICN() const { return msICN; }

  std::wstring msICN;
};

class CTagFigGraph : public CTagGraphBase {
 public:
  CTagFigGraph(ITagModule* module, const CXmlNode& node) : CTagGraphBase(module, node) {}
  ~CTagFigGraph() override;
  eTagType eGetType() const override { return eTagFigGraph; }

  CTagHotspot* pAddHotspot(ITagModule* module, const CXmlNode& node);
  void AddHotspot(std::unique_ptr<CTagHotspot> hotspot);
  const CTagHotspot* pGetHotspotBySeq(DWORD seq) const;
  bool oHasHotspotWithApsID(const std::wstring& id) const;
  void SetSibSheet(const CTagSheet* sheet) { mpCSibSheet = sheet; }
  void AddDBTocActID(DWORD id) { mvuDBTocActIDs.push_back(id); }
  DWORD uGetDBTocActID(DWORD seq) const { return mvuDBTocActIDs[seq]; }
  const std::vector<std::unique_ptr<CTagHotspot>>& rvGetHotspots() const { return mvpCHotspots; }
  const CTagSheet* pGetSibSheet() const { return mpCSibSheet; }

  std::vector<std::unique_ptr<CTagHotspot>> mvpCHotspots;
  std::vector<DWORD> mvuDBTocActIDs;
  const CTagSheet* mpCSibSheet = nullptr;
};

class CTagMediaObj : public CTagGraphBase {
 public:
  CTagMediaObj(ITagModule* module, const CXmlNode& node) : CTagGraphBase(module, node) {}
  eTagType eGetType() const override { return eTagMediaObj; }
};

class CTagSymbol : public CTagGraphBase {
 public:
  CTagSymbol(ITagModule* module, const CXmlNode& node) : CTagGraphBase(module, node) {}
  eTagType eGetType() const override { return eTagSymbol; }
};

// A sheet of an issue 1/2 figure, paired with the graphic at its position.
class CTagSheet : public CTagElement {
 public:
  CTagSheet(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagSheet; }

  std::wstring msSheetNo;
  std::wstring msTotal;
  CTagFigGraph* mpCFigGraph = nullptr;
};

class CTagLegTerm : public CTagElement {
 public:
  CTagLegTerm(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagLegTerm; }
  // True when the term's text holds a reference of any kind.
  bool oHasRefs() const;

  std::unique_ptr<CTagXMLText> mpCText;
  CTagLegDef* mpCLegDef = nullptr;
  std::set<CTagElement*> msetpCFigGraphs;
  std::vector<CTagXREF*> mvpCHotspotRefs;
};

class CTagLegDef : public CTagElement {
 public:
  CTagLegDef(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagLegDef; }

  std::unique_ptr<CTagXMLText> mpCText;
  CTagLegTerm* mpCLegTerm = nullptr;
};

class CTagHotspot : public CTagElement {
 public:
  // From the node: its five attributes and the references directly inside
  // (cross references, then module references, then CSN references).
  CTagHotspot(ITagModule* module, const CXmlNode& node);
  // A hotspot of the graphic file the module lacks: no node.
  CTagHotspot(ITagModule* module, const std::wstring& apsId, const std::wstring& apsName);
  eTagType eGetType() const override { return eTagHotspot; }
  std::wstring sGetLinkNum() const override { return msApsName; }
  std::wstring sGetLinkTitle() override { return msTitle; }

  std::wstring msApsID;
  std::wstring msApsName;
  std::wstring msTitle;
  std::wstring msType;
  std::wstring msDescr;
  const CTagLegTerm* mpCLegTerm = nullptr;
  CTagCSN* mpCCSN = nullptr;
  std::vector<CTagElement*> mvpCRefs;
  // Set by the figure check: the graphic file lacks the hotspot; the page
  // cross references to it.
  bool mbNotInGraphic = false;
  std::vector<CTagXREF*> mvpPageXREFs;
};

class CTagFigure : public CTagElement {
 public:
  struct SLegendItem {
    std::unique_ptr<CTagLegTerm> mpCTerm;
    std::unique_ptr<CTagLegDef> mpCDef;
  };

  CTagFigure(ITagModule* module, const CXmlNode& node);
  ~CTagFigure() override;
  eTagType eGetType() const override { return eTagFigure; }
  std::wstring sGetLinkNum() const override { return std::to_wstring(muFigNum); }
  std::wstring sGetLinkTitle() override { return mpTitle ? mpTitle->rsGetText() : std::wstring(); }

  CTagFigGraph* pAddGraphic(ITagModule* module, const CXmlNode& node);
  void AddSheet(std::unique_ptr<CTagSheet> sheet);
  void AddLegendItem(ITagModule* module, const CXmlNode& term, const CXmlNode& definition);
  void AddHs2Map(const std::wstring& apsName, CTagFigGraph* graphic) { mmapHs2Graphs[apsName].insert(graphic); }
  void AddAps2Term(const std::wstring& apsName, const CTagLegTerm* term) { mmapAps2Term[apsName] = term; }
  void SetFigNum(DWORD number) { muFigNum = number; }
  // Adds every graphic registered under the name to the term's graphics.
  void AddGraphicsByApsName(const std::wstring& apsName, CTagLegTerm& term) const;

  const CTagFigGraph* pGetGraphicBySeq(DWORD seq) const;
  CTagSheet* pGetSheetBySeq(DWORD seq);
  bool oHasHSWithApsName(const std::wstring& name) const { return mmapHs2Graphs.count(name) != 0; }
  const std::set<CTagFigGraph*>* pvGetFigGraphsByApsName(const std::wstring& name) const;
  const CTagLegTerm* pGetLegTermByApsName(const std::wstring& name) const;
  const std::wstring& rsGetApsNameByLegTerm(const CTagLegTerm* term) const;

  DWORD uGetFigNum() const { return muFigNum; }
  bool oIsPolyGraph() const { return moPolyGraph; }
  const std::vector<std::unique_ptr<CTagSheet>>& rvGetFigSheets() const { return mvpCFigSheets; }
  const std::vector<std::unique_ptr<CTagFigGraph>>& rvGetFigGraphs() const { return mvpCFigGraphs; }
  const std::vector<std::unique_ptr<SLegendItem>>& rvGetLegend() const { return mvpLegend; }
  bool oHasLegend() const { return !mvpLegend.empty(); }
  DWORD uCntGraphics() const { return static_cast<DWORD>(mvpCFigGraphs.size()); }
  DWORD uCntHotspots() const { return static_cast<DWORD>(mmapHs2Graphs.size()); }
  const std::wstring& rsGetTitle() const;
  const std::wstring& rsGetXMLTitle() const;

  std::unique_ptr<CTagXMLText> mpTitle;
  DWORD muFigNum = 0;
  bool moPolyGraph = false;
  std::vector<std::unique_ptr<CTagSheet>> mvpCFigSheets;
  std::vector<std::unique_ptr<CTagFigGraph>> mvpCFigGraphs;
  std::map<std::wstring, std::set<CTagFigGraph*>> mmapHs2Graphs;
  std::vector<std::unique_ptr<SLegendItem>> mvpLegend;
  std::map<std::wstring, const CTagLegTerm*> mmapAps2Term;
};

class CTagMedia : public CTagElement {
 public:
  CTagMedia(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagMedia; }

  // A multimedia object of the element, target kind "multimediaobject".
  CTagMediaObj* pAddObject(ITagModule* module, const CXmlNode& node);
  void SetMedNum(DWORD number) { muMedNum = number; }
  DWORD uGetMedNum() const { return muMedNum; }
  const std::wstring& rsGetTitle() const;
  const std::vector<std::unique_ptr<CTagMediaObj>>& rvGetObjects() const { return mvpCObjects; }

  std::unique_ptr<CTagXMLText> mpTitle;
  DWORD muMedNum = 0;
  std::vector<std::unique_ptr<CTagMediaObj>> mvpCObjects;
};
