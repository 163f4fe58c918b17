// The base of every element object of the module model: the element's id,
// local name, engine identifier ("VX$" and a number counted per module, also
// written into the DOM as "vxid"), its kind as a cross-reference target and
// its nearest enclosing element object.
#pragma once

#include <cstdint>
#include <string>

#include "pressel/tag.h"

class ITagModule;
class CPubMainBase;
class CXmlNode;

// The class of an element object (eGetType).
enum eTagType : int {
  eTagElement = 0,
  eTagTable = 1,
  eTagTGroup = 2,
  eTagColSpec = 3,
  eTagSpanSpec = 4,
  eTagTHead = 5,
  eTagTBody = 6,
  eTagTFoot = 7,
  eTagTRow = 8,
  eTagTRowEntry = 9,
  eTagFigure = 10,
  eTagFigGraph = 11,
  eTagSheet = 12,
  eTagHotspot = 13,
  eTagSymbol = 14,
  eTagXREF = 15,
  eTagRexDM = 16,
  eTagCSNRef = 17,
  eTagAnswer = 18,
  eTagCascade = 19,
  eTagElecApplicInl = 20,
  eTagLegTerm = 21,
  eTagLegDef = 22,
  eTagSeqList = 23,
  eTagItem = 24,
  eTagSuSuSpa = 25,
  eTagSpare = 26,
  eTagSupply = 27,
  eTagSupequi = 28,
  eTagIPP = 29,
  eTagISN = 30,
  eTagCSN = 31,
  eTagTRAccpnl = 32,
  eTagTREin = 33,
  eTagTRCb = 34,
  eTagTRConsupply = 35,
  eTagTRCon = 36,
  eTagTROrganization = 37,
  eTagTRPart = 38,
  eTagTRTool = 39,
  eTagTRZone = 40,
  eTagTRAccpnlAlt = 41,
  eTagTREinAlt = 42,
  eTagTRCbAlt = 43,
  eTagTRConAlt = 44,
  eTagTRToolAlt = 45,
  eTagTRZoneAlt = 46,
  eTagAccpnl = 47,
  eTagEin = 48,
  eTagCb = 49,
  eTagConsupply = 50,
  eTagCon = 51,
  eTagMfc = 52,
  eTagTool = 57,
  eTagZone = 58,
  eTagNSN = 60,
  eTagLRU = 61,
  eTagSRU = 62,
  eTagEquip = 63,
  eTagRTX = 64,
  eTagReqPers = 65,
  eTagApplic = 66,
  eTagModel = 67,
  eTagVersion = 68,
  eTagTechcond = 69,
  eTagTechconds = 70,
  eTagOpcond = 71,
  eTagOpconds = 72,
  eTagMedia = 73,
  eTagMediaObj = 74,
  eTagRefWaCa = 75,
  eTagIPPRef = 76,
};

class CTagElement {
 public:
  // All fields empty, target kind "other", no module.
  CTagElement() = default;
  // From a DOM element: its id (white space corrected) and base name; with
  // registration the object gets the module's next engine identifier, which
  // is written to the element's "vxid", and the module registers it. A null
  // node throws CXmlError(E_POINTER) without a description.
  CTagElement(ITagModule* module, const CXmlNode& node, bool registration = true);
  // Without a DOM node: the given name, no id; numbered and registered.
  CTagElement(ITagModule* module, const std::wstring& name);
  CTagElement(const CTagElement&) = default;
  CTagElement& operator=(const CTagElement&) = default;
  virtual ~CTagElement() = default;

  virtual eTagType eGetType() const { return eTagElement; }
  virtual std::wstring sGetLinkNum() const { return std::wstring(); }
  virtual std::wstring sGetLinkTitle() { return std::wstring(); }

  // The module's next engine identifier; written to the node when given
  // (an identifier the node carries already is logged and replaced).
  void SetVXId(ITagModule* module, const CXmlNode& node);
  // An empty text leaves the id unchanged.
  void SetId(const std::wstring& id) {
    if (!id.empty()) msId = id;
  }
  // The object of the nearest ancestor carrying an engine identifier; the
  // parent stays as it was when there is none.
  void SetParentTagElement(ITagModule* module, const CXmlNode& node);
  // The same, taking only cascades and the module's root element object.
  void SetParentCascade(ITagModule* module, const CXmlNode& node);
  void SetXREFType(eXREFType type) { meXREFType = type; }
  // Builders set the enclosing object they made this one for.
  void SetParent(CTagElement* parent) { mpParent = parent; }

  const std::wstring& rsGetVXId() const { return msVXId; }
  const std::wstring& rsGetId() const { return msId; }
  const std::wstring& rsGetName() const { return msName; }
  eXREFType eGetXREFType() const { return meXREFType; }
  CTagElement* pGetParentTagElement() const { return mpParent; }

 protected:
  std::wstring msVXId;
  std::wstring msId;
  std::wstring msName;
  eXREFType meXREFType = eXREFOther;
  CTagElement* mpParent = nullptr;
};

// The value of a version rank: base 62, most significant character first,
// "0"-"9" then letters interleaved ("a" 10, "A" 11, ..., "Z" 61); other
// characters count 0. -1 for more than 4 characters; 0 for the empty text.
std::int64_t iDecodeVersRank(const std::wstring& text);
// For ASCII letters and digits only (or the empty text): stores the rank of
// value in result and returns true. Otherwise writes message id as Error with
// source, model, version and value; with bit 4 of the run's log options also
// the German text to the internal log with index as first column (never
// without a run); false, and result stays as it was.
bool oIsAlnumOrReport(const CPubMainBase* run, unsigned index, unsigned messageId, const std::wstring& source,
                      const std::wstring& model, const std::wstring& version, const std::wstring& value,
                      std::int64_t& result);
