// The module classes, one per supported module type. They differ in the
// hooks of parsing, checking, writing and persisting and in a few members
// of their own; every one derives directly from CMod.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "module/mod.h"

// The type tag and its content-element name of a subclass.
// The cascade entries a module type numbers, in document order; owned.
class CModCascades {
 public:
  CModCascades() = default;
  CModCascades(const CModCascades&) = delete;
  CModCascades& operator=(const CModCascades&) = delete;
  ~CModCascades();
  std::vector<CTagCascade*> mvp;
};

class CTagAnswer;

#define PRESSEL_MOD_TYPE_TAG(tag)                                                                       \
  const std::wstring& rsGetTypeTag() const override { return CTag::rsGet(CTag::eRelPath(tag), mpCFileHead); } \
  CTag::eRelPath eGetTypeTag() const override { return CTag::eRelPath(tag); }

class CModCrew : public CMod {
 public:
  PRESSEL_MOD_TYPE_TAG(62)
  const std::vector<CTagCascade*>& rvGetCascade() const { return mCascade.mvp; }
  void ParseCascade(const CXmlNode& typeElement) override;
  void WriteExtended(CXmlDocument document, CXmlNode node) override;

 private:
  CModCascades mCascade;
};

class CModContainer : public CMod {
 public:
  PRESSEL_MOD_TYPE_TAG(66)
  void CheckInternExtended() override;
};

class CModDesc : public CMod {
 public:
  PRESSEL_MOD_TYPE_TAG(56)
  const std::vector<CTagCascade*>& rvGetCascade() const { return mCascade.mvp; }
  void ParseCascade(const CXmlNode& typeElement) override;
  void WriteExtended(CXmlDocument document, CXmlNode node) override;

 private:
  CModCascades mCascade;
};

// Fault reporting (type tag 60) or, once ParseExtended has seen the
// fault-isolation element, fault isolation (61).
class CModFault : public CMod {
 public:
  const std::wstring& rsGetTypeTag() const override { return CTag::rsGet(CTag::eRelPath(59), mpCFileHead); }
  CTag::eRelPath eGetTypeTag() const override { return CTag::eRelPath(moFaultIsolation ? 61 : 60); }
  CModFault();
  ~CModFault() override;
  bool oIsFaultIsolation() const { return moFaultIsolation; }
  const std::vector<CTagCascade*>& rvGetCascade() const { return mCascade.mvp; }
  const autovector<CTagIPCLink*>& rvGetSuSuSpa() const { return mvpSuSuSpa; }
  const autovector<CTagIPCLink*>& rvGetIPCLink() const { return mvpIPCLink; }
  const autovector<CTagAnswer*>& rvGetAnswer() const { return mvpAnswer; }
  void ParseCascade(const CXmlNode& typeElement) override;
  void ParseExtended(const CXmlNode& typeElement) override;
  void CheckInternExtended() override;
  void CheckExternExtended() override;
  void WriteExtended(CXmlDocument document, CXmlNode node) override;
  void PersistExtended(CDBTabs& tables, DWORD id) override;

 private:
  // The "vxlink" of the answer element, or 36384 for a target that carries no number.
  void WriteAnswerLink(CXmlDocument& document, CXmlNode element, const CTagAnswer& answer);

  bool moFaultIsolation = false;
  CModCascades mCascade;
  autovector<CTagIPCLink*> mvpSuSuSpa;
  autovector<CTagIPCLink*> mvpIPCLink;
  autovector<CTagAnswer*> mvpAnswer;
};

// Illustrated parts data: the provisioning project, its catalogue sequence
// numbers with their items, and the links of the items' location segments.
// A CSN key is the CSN text, "_" and the project number; a CSN-ISN key the
// CSN text, "_" and the ISN text.
class CTagIPP;
class CTagCSN;

class CModIPC : public CMod {
 public:
  PRESSEL_MOD_TYPE_TAG(58)
  CModIPC();
  ~CModIPC() override;
  void ParseExtended(const CXmlNode& typeElement) override;
  void CheckInternExtended() override;
  void CheckExternExtended() override;
  void CreateNum() override;
  bool WriteCsvCSN(std::FILE* file, DWORD index) override;
  void WriteExtended(CXmlDocument document, CXmlNode node) override;
  void PersistExtended(CDBTabs& tables, DWORD id) override;

  // True when an item of the CSN has the ISN.
  bool oHasCSNISN(const std::wstring& csn, const std::wstring& isn) const;
  // The first CSN of the key; an empty project number is completed by the
  // data set when the publication knows exactly one. Null when none.
  const CTagCSN* pFindCSNByCSNIPP(const std::wstring& csn, const std::wstring& ipp) const;
  const CTagIPP* pGetIPP() const override { return mpCIPP.get(); }
  // The project number; empty without project element.
  const std::wstring& rsGetIPPN() const;
  const autovector<CTagCSN*>& rvGetCSNs() const { return mvpCCSNs; }
  const autovector<CTagIPCLink*>& rvGetIPCLink() const { return mvpCIPCLinks; }
  // The publication number ("M.N") of the CSN at the position; empty before
  // the numbering.
  const std::wstring& rsGetCSNNum(std::size_t index) const;

 private:
  bool oAddCSNISN(const std::wstring& csn, const std::wstring& isn);
  std::wstring sCSNKey(const std::wstring& csn) const;
  // True when the CSN is the one stored under its key.
  bool oIsFirstOfKey(const CTagCSN* csn) const;
  // The callouts are, per figure in order, the normalised names of its
  // hotspots (the module's own and those its graphics hold).
  void CheckCSN(CTagCSN& csn, const CTagFigure* figure, const std::vector<std::set<std::wstring>>& callouts,
                DWORD& missingCSNs);
  // The hotspots of the figure at the position linked to the CSN of their
  // callout (of that figure number, where the CSN gives one).
  void LinkHotspots(const CTagFigure& figure, std::size_t position);

  std::unique_ptr<CTagIPP> mpCIPP;
  autovector<CTagCSN*> mvpCCSNs;
  std::map<std::wstring, CTagCSN*> mmapCSN;
  std::map<std::wstring, std::vector<CTagCSN*>> mmapCSNMulti;
  std::set<std::wstring> msetCSNISN;
  autovector<CTagIPCLink*> mvpCIPCLinks;
  std::vector<std::wstring> mvsCSNNums;
};

// Products cross-reference table: the names of its properties and
// conditions come from the run's applicability cross-reference table that
// names this table (else those of its model, else any) and the condition
// tables that one names; each value's vxlink carries its column's name.
class CModPrdCRT : public CMod {
 public:
  PRESSEL_MOD_TYPE_TAG(69)
  void ParseExtended(const CXmlNode& typeElement) override;
  void WriteExtended(CXmlDocument document, CXmlNode node) override;

 private:
  std::map<std::wstring, std::wstring> mmNames;
};

// Procedures: the required-conditions, main-function and close-up element
// objects point into the module's own lists.
class CModProc : public CMod {
 public:
  PRESSEL_MOD_TYPE_TAG(57)
  CModProc();
  ~CModProc() override;
  const std::vector<CTagCascade*>& rvGetCascade() const { return mvpCascade; }
  const std::vector<CTagCascade*>& rvGetClose() const { return mvpClose; }
  const autovector<CTagReqPers*>& rvGetReqPers() const { return mvpReqPers; }
  const autovector<CTagIPCLink*>& rvGetSuSuSpa() const { return mvpSuSuSpa; }
  const CTagElement* pCGetReqconds() const { return mpCReqconds; }
  const CTagElement* pCGetMainfunc() const { return mpCMainfunc; }
  const CTagElement* pCGetClose() const { return mpCClose; }
  void ParseExtendedPre(const CXmlNode& typeElement) override;
  void ParseCascade(const CXmlNode& typeElement) override;
  void ParseExtended(const CXmlNode& typeElement) override;
  void CheckInternExtended() override;
  void CheckExternExtended() override;
  bool WriteCsvDMReqPers(std::FILE* file, DWORD index) override;
  bool WriteCsvDMSuSuSpa(std::FILE* items, std::FILE* links, DWORD index, DWORD& number) override;
  void WriteExtended(CXmlDocument document, CXmlNode node) override;
  void PersistExtended(CDBTabs& tables, DWORD id) override;

 private:
  // A registered element object of the content's first element of the
  // entry below node, owned by the module; null without one.
  const CTagElement* pCPart(const CXmlNode& node, unsigned entry, const CXmlNode& typeElement);

  std::vector<CTagCascade*> mvpCascade;
  std::vector<CTagCascade*> mvpClose;
  autovector<CTagReqPers*> mvpReqPers;
  autovector<CTagIPCLink*> mvpSuSuSpa;
  const CTagElement* mpCReqconds = nullptr;
  const CTagElement* mpCMainfunc = nullptr;
  const CTagElement* mpCClose = nullptr;
};

class CModSched : public CMod {
 public:
  PRESSEL_MOD_TYPE_TAG(67)
  CModSched();
  ~CModSched() override;
  const std::vector<CTagCascade*>& rvGetCascade() const { return mCascade.mvp; }
  const autovector<CTagIPCLink*>& rvGetSuSuSpa() const { return mvpSuSuSpa; }
  const autovector<CTagIPCLink*>& rvGetIPCLink() const { return mvpIPCLink; }
  void ParseCascade(const CXmlNode& typeElement) override;
  void ParseExtended(const CXmlNode& typeElement) override;
  void CheckExternExtended() override;
  void WriteExtended(CXmlDocument document, CXmlNode node) override;
  void PersistExtended(CDBTabs& tables, DWORD id) override;

 private:
  CModCascades mCascade;
  autovector<CTagIPCLink*> mvpSuSuSpa;
  autovector<CTagIPCLink*> mvpIPCLink;
};

class CModTechCondCRT : public CMod {
 public:
  PRESSEL_MOD_TYPE_TAG(70)
  const std::vector<CTagCascade*>& rvGetCascade() const { return mCascade.mvp; }
  void ParseCascade(const CXmlNode& typeElement) override;
  void WriteExtended(CXmlDocument document, CXmlNode node) override;

 private:
  CModCascades mCascade;
};

// Technical repository: one list of items of one kind (the kind of the
// first item), numbered per kind over the publication and stored as list
// items.
class CTagTechRep;

class CModTechRep : public CMod {
 public:
  PRESSEL_MOD_TYPE_TAG(68)
  CModTechRep();
  ~CModTechRep() override;
  eTagType eGetTRType() const { return meTRType; }
  const std::vector<CTagCascade*>& rvGetCascade() const { return mvpCCascade; }
  const autovector<CTagTechRep*>& rvGetTRInfo() const { return mvpCTRInfo; }
  DWORD eGetDBModTypeSub() const override;
  void ParseCascade(const CXmlNode& typeElement) override;
  void ParseExtended(const CXmlNode& typeElement) override;
  void CreateNum() override;
  void WriteExtended(CXmlDocument document, CXmlNode node) override;
  void PersistExtended(CDBTabs& tables, DWORD id) override;
  // The item of the specification element of kind entry 81-89, entered in
  // the module's items and the run's data set; null (36141) for another kind.
  CTagTechRep* pCreateTRItem(const CXmlNode& spec, CTag::eName kind);
  // Enters the item under the key; a key held already is Error 36150 and
  // keeps its first item.
  void AddTR(const std::wstring& id, CTagTechRep* item);
  // The item of the key; null when none.
  CTagTechRep* pGetTRInfoById(const std::wstring& id) const;
  // The kind of the item element's local name (compared exactly); an
  // unknown name leaves the kind.
  void SetTRTypeByTagName(const std::wstring& name);

 private:
  // The rows of one item: its reference text, its first text and its
  // alternatives (identifier, applicability reference, text).
  struct STRElem {
    struct SAlt {
      std::wstring msIdent, msApplicRefId, msText;
    };
    std::wstring msIdent;
    std::wstring msText;
    std::vector<SAlt> mvAlts;
  };
  void FillTRElemsAccpnl(autovector<STRElem*>& elems) const;
  void FillTRElemsEin(autovector<STRElem*>& elems) const;
  void FillTRElemsCb(autovector<STRElem*>& elems) const;
  void FillTRElemsConsupply(autovector<STRElem*>& elems) const;
  void FillTRElemsCon(autovector<STRElem*>& elems) const;
  void FillTRElemsOrganization(autovector<STRElem*>& elems) const;
  void FillTRElemsPart(autovector<STRElem*>& elems) const;
  void FillTRElemsTool(autovector<STRElem*>& elems) const;
  void FillTRElemsZone(autovector<STRElem*>& elems) const;
  void PersistExtendedFinalize(CDBTabs& tables, const autovector<STRElem*>& elems, DWORD id) const;

  eTagType meTRType = eTagElement;
  std::vector<CTagCascade*> mvpCCascade;
  autovector<CTagTechRep*> mvpCTRInfo;
  std::map<std::wstring, CTagTechRep*> mmapTRInfo;
};

// Wiring data: the content goes to the data set's wiring collector in runs
// that make electrical data (not in previews or FrameMaker runs).
class CModWrngdata : public CMod {
 public:
  PRESSEL_MOD_TYPE_TAG(71)
  void ParseExtended(const CXmlNode& typeElement) override;
};

class CModComRep : public CMod {
 public:
  PRESSEL_MOD_TYPE_TAG(77)
  void ParseExtended(const CXmlNode& typeElement) override;
};

class CModFront : public CMod {
 public:
  PRESSEL_MOD_TYPE_TAG(78)
  const std::vector<CTagCascade*>& rvGetCascade() const { return mCascade.mvp; }
  void ParseCascade(const CXmlNode& typeElement) override;
  void WriteExtended(CXmlDocument document, CXmlNode node) override;

 private:
  CModCascades mCascade;
};

class CModLearn : public CMod {
 public:
  PRESSEL_MOD_TYPE_TAG(79)
  const std::vector<CTagCascade*>& rvGetCascade() const { return mCascade.mvp; }
  void ParseCascade(const CXmlNode& typeElement) override;
  void WriteExtended(CXmlDocument document, CXmlNode node) override;

 private:
  CModCascades mCascade;
};

#undef PRESSEL_MOD_TYPE_TAG
