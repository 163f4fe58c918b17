// The element objects of applicability: an applicability statement (the
// module's own or an inline one), its models, which the run's data set owns
// and shares between statements of the same identifier, and the versions and
// the technical and operational conditions a model holds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pressel/tag.h"
#include "tabulo/orm.h"
#include "tags/tag_element.h"
#include "tags/tag_range.h"
#include "win/types.h"

class CTagCSNRef;
class CTagIdentno;
class CTagModel;
class CTagNSN;

// The identifier of a model element: the lower-case hexadecimal MD5 of the
// module's DMC, "|", the statement's vxid, "|" and the model's XML with its
// white space shrunk. The engine's own attributes (vxid, vxcsn, ...) are left
// out of the XML, so the parsed and the written module give the same value.
std::wstring sGetApplicModelId(const std::wstring& dmc, const std::wstring& vxid, const CXmlNode& model);

class CTagApplic : public CTagElement {
 public:
  // With bInline the statement starts unused and reads nothing more without
  // an id. Models are read in the issue-2 vocabulary only, through the run's
  // data set, which keeps one model per identifier and inline flag.
  CTagApplic(ITagModule* module, const CXmlNode& node, bool bInline, bool bSkipDB);
  eTagType eGetType() const override { return eTagApplic; }

  bool oIsStateDefect() const { return meLinkState == 2; }
  bool oIsStateUnused() const { return meLinkState == 5; }
  void SetStateDefect() { meLinkState = 2; }
  void SetStateUsed() {
    if (meLinkState == 5) meLinkState = 0;
  }
  int iGetLinkState() const { return meLinkState; }
  const std::vector<CTagModel*>& rvGetModels() const { return mvpModels; }
  bool oIsEmpty() const { return mvpModels.empty(); }
  CTagModel* pCGetModelBez1() const { return mpModelBez1; }
  const std::wstring& rsGetDisplayText() const { return msDisplayText; }
  bool oIsInline() const { return moInline; }
  // Database rows of the statement.
  // The id of its ApplGroup row, written through the table for the
  // publication version on the first call; 0 without a table.
  DWORD uGetDBApplGroupID(CDBOrmTableW* groups, DWORD pubVersionId);

 protected:
  DWORD muDBApplGroupID = 0;
  int meLinkState = 0;
  std::vector<CTagModel*> mvpModels;
  CTagModel* mpModelBez1 = nullptr;
  std::wstring msDisplayText;
  bool moInline = false;
};

// A version with its version ranks.
class CTagVersion : public CTagElement {
 public:
  CTagVersion(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagVersion; }

  std::wstring msVersion;
  std::vector<SRange> mvSRanges;
};

class CTagTechcond : public CTagElement {
 public:
  CTagTechcond(ITagModule* module, const CXmlNode& node, unsigned uGroup);
  // Without DOM node.
  CTagTechcond(eApplicTcType type, const std::wstring& number, unsigned uGroup);
  eTagType eGetType() const override { return eTagTechcond; }

  eApplicTcType meType = eTcNone;
  std::wstring msTcNo;
  unsigned muGroup = 0;
};

// A group of technical conditions, from "techconds" or from the pre- and
// post-modification of "config".
class CTagTechconds : public CTagElement {
 public:
  CTagTechconds(ITagModule* module, const CXmlNode& node, unsigned uGroup);
  eTagType eGetType() const override { return eTagTechconds; }

  std::vector<std::unique_ptr<CTagTechcond>> mvpTechconds;
};

class CTagOpcond : public CTagElement {
 public:
  CTagOpcond(ITagModule* module, const CXmlNode& node, unsigned uGroup);
  eTagType eGetType() const override { return eTagOpcond; }

  std::wstring msOpcNo;
  std::wstring msOpcCode;
  std::wstring msConfirmed;
  unsigned muGroup = 0;
};

class CTagOpconds : public CTagElement {
 public:
  CTagOpconds(ITagModule* module, const CXmlNode& node, unsigned uGroup);
  eTagType eGetType() const override { return eTagOpconds; }

  std::vector<std::unique_ptr<CTagOpcond>> mvpOpconds;
};

// A model of an applicability statement. Built by the data set (under the
// module pool's lock), which owns it; the model owns what it reads.
class CTagModel : public CTagElement {
 public:
  // applType: the statement's display text, null when it has no type child.
  // Sets the data set's model flags (1 for an "ALL1" model without child
  // elements, 2 for any other).
  CTagModel(ITagModule* module, const CXmlNode& node, const std::wstring* applType, bool bSkipDB);
  ~CTagModel() override;
  // Not copied or moved: statements and the data set point to the model.
  CTagModel(const CTagModel&) = delete;
  CTagModel& operator=(const CTagModel&) = delete;
  eTagType eGetType() const override { return eTagModel; }

  CTagApplic* pCGetParent() const;
  bool oIsStateDefect() const { return meLinkState != 0; }
  // Defect, and so is the statement it belongs to.
  void SetStateDefect();
  // "ALL1" or "INLINE1" / "ALL2" or "INLINE2", without case.
  bool oIsBezugsebene1() const;
  bool oIsBezugsebene2() const;

  const std::wstring& rsGetApplType() const { return msApplType; }
  bool oHasApplType() const { return moHasApplType; }
  const std::wstring& rsGetModel() const { return msModel; }
  void SetModel(const std::wstring& model) { msModel = model; }
  DWORD uGetModelInt() const { return muModelInt; }
  void SetModelInt(DWORD kind) { muModelInt = kind; }
  bool oHasNoChildren() const { return moNoChildren; }
  bool oHasAll1() const { return moAll1; }
  bool oHasEmptyAll1() const { return moAll1 && moNoChildren; }
  CTagModel* pCGetAndModel() const { return mpAndModel; }
  // Links the other model to this one, and back when it has no partner yet.
  void SetAndModel(CTagModel* model);
  DWORD uGetIndex() const { return muIndex; }
  void SetIndex(DWORD index) { muIndex = index; }
  bool oSkipDB() const { return moSkipDB; }
  DWORD uGetDBModelID() const { return muDBModelID; }
  void SetDBModelID(DWORD id) { muDBModelID = id; }
  // Database rows of the model: the ApplGroup id of its statement (0 without one).
  DWORD uGetDBApplGroupID(CDBOrmTableW* groups, DWORD pubVersionId) const;

  const std::vector<std::unique_ptr<CTagVersion>>& rvGetVersions() const { return mvpVersions; }
  const std::vector<std::unique_ptr<CTagCSNRef>>& rvGetCSNRefs() const { return mvpCSNRefs; }
  const std::vector<std::unique_ptr<CTagNSN>>& rvGetNSNs() const { return mvpNSNs; }
  const std::vector<std::unique_ptr<CTagIdentno>>& rvGetIdentNos() const { return mvpIdentNos; }
  const std::vector<std::unique_ptr<CTagTechconds>>& rvGetTechconds() const { return mvpTechconds; }
  const std::vector<SRange>& rvSGetBatchNos() const { return mvSBatchNos; }
  const std::vector<std::wstring>& rvsGetModuleNos() const { return mvsModuleNos; }
  const std::vector<std::wstring>& rvsGetCustomers() const { return mvsCustomers; }
  const std::vector<std::wstring>& rvsGetSoftProgs() const { return mvsSoftProgs; }
  const std::vector<std::wstring>& rvsGetMaintlevels() const { return mvsMaintlevels; }
  const std::vector<std::unique_ptr<CTagOpconds>>& rvGetOpconds() const { return mvpOpconds; }
  // The sizes of all eleven lists / of versions, CSN references, NSNs and
  // identification numbers.
  DWORD uCntChildren() const;
  DWORD uCntVersOrIpc() const;

 private:
  void ReadChildren(ITagModule* module, const CXmlNode& first);
  // The manufacturer-code group from its "mfc" element; the first element
  // it did not take.
  CXmlNode ReadMfcGroup(ITagModule* module, const CXmlNode& mfc);
  void ReadSerialNo(ITagModule* module, const CXmlNode& serial, CXmlNode& pending);
  void ReadPartNo(ITagModule* module, const CXmlNode& pnr, const CXmlNode& pending);
  void ReadLevels(const ITagModule* module, const CXmlNode& level);
  CTagIdentno& rLastIdentNo(ITagModule* module, const CXmlNode& node);

  int meLinkState = 0;
  std::wstring msApplType;
  bool moHasApplType = false;
  std::wstring msModel;
  DWORD muModelInt = 0;
  bool moNoChildren = false;
  bool moAll1 = false;
  CTagModel* mpAndModel = nullptr;
  DWORD muIndex = 0;
  std::vector<std::unique_ptr<CTagVersion>> mvpVersions;
  std::vector<std::unique_ptr<CTagCSNRef>> mvpCSNRefs;
  std::vector<std::unique_ptr<CTagNSN>> mvpNSNs;
  std::vector<std::unique_ptr<CTagIdentno>> mvpIdentNos;
  std::vector<std::unique_ptr<CTagTechconds>> mvpTechconds;
  std::vector<SRange> mvSBatchNos;
  std::vector<std::wstring> mvsModuleNos;
  std::vector<std::wstring> mvsCustomers;
  std::vector<std::wstring> mvsSoftProgs;
  std::vector<std::wstring> mvsMaintlevels;
  std::vector<std::unique_ptr<CTagOpconds>> mvpOpconds;
  bool moSkipDB = false;
  DWORD muDBModelID = 0;
};

// The order of models for the database: by model text, then by
// applicability type, then fewer children first (code-unit order of texts).
struct SLessTagModelDB {
  bool operator()(const CTagModel* a, const CTagModel* b) const {
    if (int c = a->rsGetModel().compare(b->rsGetModel()); c != 0) return c < 0;
    if (int c = a->rsGetApplType().compare(b->rsGetApplType()); c != 0) return c < 0;
    return a->uCntChildren() < b->uCntChildren();
  }
};
