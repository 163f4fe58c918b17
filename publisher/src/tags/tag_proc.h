// The element objects of procedural and descriptive content that links are
// made to (cascades with their hierarchical numbers, sequential lists and
// their items, answers of fault isolation), required persons, and the
// parts-list links of procedures, fault modules and schedules with the
// numbered spare, supply and support-equipment requirements.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pressel/tag_xml_text.h"
#include "tags/tag_element.h"
#include "tags/tag_parts.h"
#include "tags/tag_refs.h"
#include "win/types.h"

class CTagTRRef;

// A cascading element (levelled paragraph, step, fault, ...) with its number
// and title. The module's cascade list owns the children.
class CTagCascade : public CTagElement {
 public:
  CTagCascade(ITagModule* module, const CXmlNode& node, std::uint64_t number, const std::wstring& prefix);
  eTagType eGetType() const override { return eTagCascade; }
  // The prefix followed by the number: "2.3" for the third child of step 2.
  std::wstring sGetLinkNum() const override;
  std::wstring sGetLinkTitle() override;

  void AddChild(CTagCascade* child) { mvpChildren.push_back(child); }
  const std::vector<CTagCascade*>& rvGetChildren() const { return mvpChildren; }
  const CTagXMLText* pGetTitle() const { return mpTitle.get(); }

  // CTag::eNameCount when the element name is no cascade of its generation.
  CTag::eName meCascName = CTag::eNameCount;
  std::unique_ptr<CTagXMLText> mpTitle;
  std::vector<CTagCascade*> mvpChildren;
  int miLevel = -1;
  std::wstring msNumPrefix;
  std::uint64_t muNum = 0;
};

class CTagItem;

// A sequential list; it owns its items.
class CTagSeqList : public CTagElement {
 public:
  CTagSeqList(ITagModule* module, const CXmlNode& node, const std::wstring& prefix);
  ~CTagSeqList() override;
  eTagType eGetType() const override { return eTagSeqList; }
  std::wstring sGetLinkTitle() override;

  // Takes the item and makes the list its parent.
  void AddItem(CTagItem* item);
  const std::vector<std::unique_ptr<CTagItem>>& rvGetItems() const { return mvpItems; }

  std::unique_ptr<CTagXMLText> mpTitle;
  std::vector<std::unique_ptr<CTagItem>> mvpItems;
  int miLevel = -1;
  std::wstring msNumPrefix;
};

// An item of a sequential list, numbered from 1.
class CTagItem : public CTagElement {
 public:
  CTagItem(ITagModule* module, const CXmlNode& node, DWORD number);
  eTagType eGetType() const override { return eTagItem; }
  // The list's prefix followed by the number.
  std::wstring sGetLinkNum() const override;

  DWORD muNum = 0;
};

// An answer of a fault-isolation step; the link state 2 (no target id) or 1
// (no element of that id) is set by the fault module's check.
class CTagAnswer : public CTagElement {
 public:
  CTagAnswer(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagAnswer; }

  std::wstring msNextActionRef;
  DWORD muLinkState = 0;
};

// One required-person entry, read from the consecutive sibling elements that
// start at the cursor; the cursor moves past every element read, and past the
// element at the cursor when that begins no entry, so a loop building entries
// until the cursor is null always ends. Issue 4 entries read category, skill,
// trade and time from the children of their first element.
class CTagReqPers : public CTagElement {
 public:
  CTagReqPers(ITagModule* module, CXmlNode& cursor);
  eTagType eGetType() const override { return eTagReqPers; }

  bool moAsRequired = false;
  std::wstring msMan;
  std::wstring msCategory;
  std::wstring msSkill;
  std::wstring msTrade;
  std::wstring msEstTime;
  // Whole minutes of the estimated time, set by the check; -1 until then.
  std::int32_t miMinutes = -1;
};

// A link into the parts data. The CSN and identification-number references
// belong to the module; provisioning references and stock numbers to the link.
class CTagIPCLink : public CTagElement {
 public:
  ~CTagIPCLink() override;
  eTagType eGetType() const override = 0;
  std::wstring sGetLinkTitle() override { return msNomen; }

  virtual const std::vector<std::unique_ptr<CTagIPPRef>>& rvGetIPPRefs() const { return mvpIPPRefs; }
  virtual const std::vector<CTagCSNRef*>& rvGetCSNRefs() const { return mvpCSNRefs; }
  virtual const std::vector<CTagTRRef*>& rvGetTRRefs() const { return mvpTRRefs; }
  virtual const std::vector<std::unique_ptr<CTagNSN>>& rvGetNSNs() const { return mvpNSNs; }

  std::wstring msNomen;
  std::vector<std::unique_ptr<CTagIPPRef>> mvpIPPRefs;
  std::vector<CTagCSNRef*> mvpCSNRefs;
  std::vector<CTagTRRef*> mvpTRRefs;
  std::vector<std::unique_ptr<CTagNSN>> mvpNSNs;

 protected:
  // Reads the direct children; provisioning references only when asked.
  CTagIPCLink(ITagModule* module, const CXmlNode& node, bool ippRefs);
};

class CTagLRU : public CTagIPCLink {
 public:
  CTagLRU(ITagModule* module, const CXmlNode& node) : CTagIPCLink(module, node, false) {}
  eTagType eGetType() const override { return eTagLRU; }
};

class CTagSRU : public CTagIPCLink {
 public:
  CTagSRU(ITagModule* module, const CXmlNode& node) : CTagIPCLink(module, node, false) {}
  eTagType eGetType() const override { return eTagSRU; }
};

class CTagEquip : public CTagIPCLink {
 public:
  CTagEquip(ITagModule* module, const CXmlNode& node) : CTagIPCLink(module, node, false) {}
  eTagType eGetType() const override { return eTagEquip; }
};

class CTagRTX : public CTagIPCLink {
 public:
  CTagRTX(ITagModule* module, const CXmlNode& node) : CTagIPCLink(module, node, true) {}
  eTagType eGetType() const override { return eTagRTX; }
};

// A numbered spare, supply or support-equipment requirement with its quantity.
class CTagSuSuSpa : public CTagIPCLink {
 public:
  CTagSuSuSpa(ITagModule* module, const CXmlNode& node, DWORD number);
  eTagType eGetType() const override { return eTagSuSuSpa; }
  std::wstring sGetLinkNum() const override { return std::to_wstring(muNum); }

  std::wstring msQty;
  // The quantity when it is digits only (0 for none, 2147483647 at most), else -1.
  std::int32_t miQty = 0;
  std::wstring msUnit;
  DWORD muNum = 0;
};

class CTagSpare : public CTagSuSuSpa {
 public:
  using CTagSuSuSpa::CTagSuSuSpa;
  eTagType eGetType() const override { return eTagSpare; }
};

class CTagSupply : public CTagSuSuSpa {
 public:
  using CTagSuSuSpa::CTagSuSuSpa;
  eTagType eGetType() const override { return eTagSupply; }
};

class CTagSupequi : public CTagSuSuSpa {
 public:
  using CTagSuSuSpa::CTagSuSuSpa;
  eTagType eGetType() const override { return eTagSupequi; }
};
