// The module classes, one per supported module type. They differ in the
// hooks of parsing, checking, writing and persisting and in a few members
// of their own; every one derives directly from CMod.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "pressel/mod.h"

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

class CModIPC : public CMod {
 public:
  PRESSEL_MOD_TYPE_TAG(58)
  void ParseExtended(const CXmlNode& typeElement) override;
  void CheckInternExtended() override;
  void CheckExternExtended() override;
  void CreateNum() override;
  bool WriteCsvCSN(std::FILE* file, DWORD index) override;
  void WriteExtended(CXmlDocument document, CXmlNode node) override;
  void PersistExtended(CDBTabs& tables, DWORD id) override;
};

class CModPrdCRT : public CMod {
 public:
  PRESSEL_MOD_TYPE_TAG(69)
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

// Technical repository: its repository kind (an element-object class).
class CTagTechRep;

class CModTechRep : public CMod {
 public:
  PRESSEL_MOD_TYPE_TAG(68)
  eTagType eGetTRType() const { return meTRType; }
  void ParseCascade(const CXmlNode& typeElement) override;
  void ParseExtended(const CXmlNode& typeElement) override;
  void CreateNum() override;
  void WriteExtended(CXmlDocument document, CXmlNode node) override;
  void PersistExtended(CDBTabs& tables, DWORD id) override;
  // The item of the specification element of kind entry 81-89, entered in
  // the module's items and the run's data set; null (36141) for another kind.
  CTagTechRep* pCreateTRItem(const CXmlNode& spec, CTag::eName kind);

 private:
  eTagType meTRType = eTagElement;
};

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
