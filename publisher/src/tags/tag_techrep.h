// The element objects of repository items (access points, functional items,
// circuit breakers, supplies, supply requirements, enterprises, parts, tools,
// zones) with their alternatives, and of the references to them. Every
// object computes the key it is registered or looked up under.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fundel/message_writer.h"
#include "tags/tag_element.h"
#include "tags/tag_range.h"

class CPubMainBase;
class CTagTRAlt;

// An item of a repository module, built from its identification element;
// it reads its other values from the specification element (the parent).
class CTagTechRep : public CTagElement {
 public:
  eTagType eGetType() const override = 0;
  std::wstring sGetLinkNum() const override { return msLinkNum; }
  void SetLinkNum(const std::wstring& number) { msLinkNum = number; }
  // The item's key (the element's id is the base's).
  const std::wstring& rsGetKey() const { return msId; }

  std::wstring msId;
  std::wstring msLinkNum;

 protected:
  CTagTechRep(ITagModule* module, const CXmlNode& node);
};

// An alternative of an item.
class CTagTRAlt : public CTagElement {
 public:
  eTagType eGetType() const override = 0;

  std::wstring msAltId;
  std::wstring msApplicRefId;

 protected:
  CTagTRAlt(ITagModule* module, const CXmlNode& node);
};

// A reference to an item from a module's text; meLinkState 1 unavail, 2 defect.
class CTagTRRef : public CTagElement {
 public:
  eTagType eGetType() const override = 0;

  std::wstring msRefId;
  int meLinkState = 0;

 protected:
  CTagTRRef(ITagModule* module, const CXmlNode& node, bool registration = true);
};

class CTagTRAccpnlAlt : public CTagTRAlt {
 public:
  CTagTRAccpnlAlt(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagTRAccpnlAlt; }
  std::wstring msType;
};

class CTagTREinAlt : public CTagTRAlt {
 public:
  CTagTREinAlt(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagTREinAlt; }
  std::wstring msName;
  std::wstring msQuantity;
  std::wstring msUnit;
};

class CTagTRCbAlt : public CTagTRAlt {
 public:
  CTagTRCbAlt(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagTRCbAlt; }
  std::wstring msName;
  std::wstring msClass;
};

class CTagTRConAlt : public CTagTRAlt {
 public:
  CTagTRConAlt(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagTRConAlt; }
  std::wstring msNumber;
  std::wstring msNature;
  std::wstring msName;
};

class CTagTRToolAlt : public CTagTRAlt {
 public:
  CTagTRToolAlt(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagTRToolAlt; }
  std::wstring msDescr;
};

class CTagTRZoneAlt : public CTagTRAlt {
 public:
  CTagTRZoneAlt(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagTRZoneAlt; }
  std::wstring msDescr;
};

class CTagTRAccpnl : public CTagTechRep {
 public:
  CTagTRAccpnl(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagTRAccpnl; }
  std::wstring msNumber;
  std::vector<std::unique_ptr<CTagTRAlt>> mvAlts;
};

class CTagTREin : public CTagTechRep {
 public:
  CTagTREin(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagTREin; }
  std::wstring sGetLinkTitle() override { return msName; }
  std::wstring msNumber;
  std::wstring msType;
  std::wstring msName;
  std::vector<std::unique_ptr<CTagTRAlt>> mvAlts;
};

class CTagTRCb : public CTagTechRep {
 public:
  CTagTRCb(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagTRCb; }
  std::wstring sGetLinkTitle() override { return msName; }
  std::wstring msNumber;
  std::wstring msName;
  std::vector<std::unique_ptr<CTagTRAlt>> mvAlts;
};

class CTagTRConsupply : public CTagTechRep {
 public:
  CTagTRConsupply(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagTRConsupply; }
  std::wstring msNumber;
  std::wstring msType;
};

class CTagTRCon : public CTagTechRep {
 public:
  CTagTRCon(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagTRCon; }
  std::wstring msNumber;
  std::wstring msNature;
  std::vector<std::unique_ptr<CTagTRAlt>> mvAlts;
};

class CTagTROrganization : public CTagTechRep {
 public:
  CTagTROrganization(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagTROrganization; }
  std::wstring msMfc;
  std::vector<std::wstring> vsNames;
};

class CTagTRPart : public CTagTechRep {
 public:
  CTagTRPart(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagTRPart; }
  std::wstring sGetLinkTitle() override { return msName; }
  std::wstring msPnr;
  std::wstring msMfc;
  std::wstring msName;
};

class CTagTRTool : public CTagTechRep {
 public:
  CTagTRTool(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagTRTool; }
  std::wstring sGetLinkTitle() override { return msName; }
  std::wstring msNumber;
  std::wstring msMfc;
  std::wstring msName;
  std::vector<std::unique_ptr<CTagTRAlt>> mvAlts;
};

class CTagTRZone : public CTagTechRep {
 public:
  CTagTRZone(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagTRZone; }
  std::wstring msNumber;
  std::wstring msType;
  std::vector<std::unique_ptr<CTagTRAlt>> mvAlts;
};

class CTagAccpnl : public CTagTRRef {
 public:
  CTagAccpnl(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagAccpnl; }
  std::wstring msNumber;
  std::wstring msName;
};

class CTagEin : public CTagTRRef {
 public:
  CTagEin(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagEin; }
  std::wstring msNumber;
  std::wstring msType;
  std::wstring msName;
};

class CTagCb : public CTagTRRef {
 public:
  CTagCb(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagCb; }
  std::wstring msNumber;
  std::wstring msName;
};

class CTagConsupply : public CTagTRRef {
 public:
  CTagConsupply(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagConsupply; }
  std::wstring msNumber;
  std::wstring msType;
};

class CTagCon : public CTagTRRef {
 public:
  CTagCon(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagCon; }
  std::wstring msNumber;
};

class CTagMfc : public CTagTRRef {
 public:
  CTagMfc(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagMfc; }
  std::wstring msCode;
};

// A part number with its serial-number ranges.
struct SIdentPart {
  std::wstring msPnr;
  std::vector<SRange> mvSerials;
};

// An identification number (54), alternative (55) or subject identification
// (56) as the factory sets it; 0 when built for an applicability model.
class CTagIdentno : public CTagTRRef {
 public:
  CTagIdentno(ITagModule* module, const CXmlNode& node, bool fromModel, bool registration);
  eTagType eGetType() const override { return meType; }
  SIdentPart* pAddPart(const std::wstring& pnr);
  void SetType(eTagType type) { meType = type; }
  // The form of the manufacturer code (36555 with the type) and each entry
  // against the parts data (36464, 36465, 36466 as Warn); the flags set the
  // link state 2 for an empty pair and 1 for a pair the parts data lacks;
  // lenient skips the empty checks of schema major 1. True when it reported
  // a malformed code or an empty or incomplete pair. The parts data are the
  // run's (none without a run).
  bool oCheckMfcPnr(CPubMainBase* run, const std::wstring& context, bool stateOnEmpty, bool stateOnMissing,
                    bool lenient, unsigned long schemaMajor, eMessageType type);

  std::wstring msMfc;
  std::vector<SIdentPart> mvParts;
  eTagType meType = eTagElement;
};

class CTagTool : public CTagTRRef {
 public:
  CTagTool(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagTool; }
  std::wstring msNumber;
  std::wstring msMfc;
};

class CTagZone : public CTagTRRef {
 public:
  CTagZone(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagZone; }
  std::wstring msNumber;
  std::wstring msName;
};
