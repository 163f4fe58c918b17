// The element objects of illustrated parts data: the provisioning project of
// an IPC module, its catalogue sequence numbers and their items, and the NATO
// stock number with the flags of how it was found.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fundel/message_writer.h"
#include "tags/tag_element.h"
#include "win/types.h"

class CPubMainBase;
class CTagCSNRef;

// A NATO stock number, whole or joined from its three parts.
class CTagNSN : public CTagElement {
 public:
  enum eErrFlag : DWORD {
    NSNPARTS = 1,
    NSNMULTI = 2,
    NSNNONE = 4,
    NSNPARTSMISSING = 8,
    NSNINVALID = 16,
  };

  CTagNSN(ITagModule* module, const CXmlNode& node, bool registration);
  CTagNSN(const CTagNSN&) = default;
  CTagNSN(CTagNSN&&) = default;
  CTagNSN& operator=(const CTagNSN&) = default;
  CTagNSN& operator=(CTagNSN&&) = default;
  eTagType eGetType() const override { return eTagNSN; }

  const std::wstring& rsGetNSN() const { return msNSN; }
  DWORD uGetErrFlags() const { return muErrFlags; }
  bool oErrFlagIsNSNPARTS() const { return (muErrFlags & NSNPARTS) != 0; }
  bool oErrFlagIsNSNMULTI() const { return (muErrFlags & NSNMULTI) != 0; }
  bool oErrFlagIsNSNNONE() const { return (muErrFlags & NSNNONE) != 0; }
  bool oErrFlagIsNSNPARTSMISSING() const { return (muErrFlags & NSNPARTSMISSING) != 0; }
  bool oErrFlagIsNSNINVALID() const { return (muErrFlags & NSNINVALID) != 0; }

  // Writes the flags as messages of the type (36460, 36461, 36524; 36462 and
  // 36463 always as Warn, the parts data being the run's), context as first
  // parameter; true for an empty, incomplete or malformed number.
  bool oReportErrFlags(CPubMainBase* run, const std::wstring& context, eMessageType type) const;

 private:
  std::wstring msNSN;
  DWORD muErrFlags = 0;
};

// The initial provisioning project of an IPC module.
class CTagIPP : public CTagElement {
 public:
  CTagIPP(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagIPP; }

  std::wstring msIPPN;
  std::wstring msIPPNSubject;
};

class CTagISN;

// A catalogue sequence number with its items; its parent is the module's
// provisioning project, when there is one.
class CTagCSN : public CTagElement {
 public:
  CTagCSN(ITagModule* module, const CXmlNode& node);
  ~CTagCSN() override;
  eTagType eGetType() const override { return eTagCSN; }
  // The description summary of the first item.
  std::wstring sGetLinkTitle() override;

  std::wstring msCSN;
  std::wstring msIndenture;
  std::wstring msItem;
  // The number of the module's figure the item stands in (issue 4); empty
  // when the CSN gives none.
  std::wstring msFigure;
  std::vector<std::unique_ptr<CTagISN>> mvpISNs;
};

// One item of a catalogue sequence number.
class CTagISN : public CTagElement {
 public:
  CTagISN(ITagModule* module, const CXmlNode& node);
  ~CTagISN() override;
  eTagType eGetType() const override { return eTagISN; }

  // The first description, followed by ",..." when there are more.
  std::wstring sGetDescrText() const;
  // The parent CSN's number; the empty text without parent.
  const std::wstring& rsGetCSN() const;
  // The provisioning project number of the parent CSN; empty without one.
  const std::wstring& rsGetApplicDisplayText() const;
  const std::wstring& rsGetMFC() const { return msMFC; }
  const std::wstring& rsGetPNR() const { return msPNR; }
  const CTagNSN* pGetNSN() const { return mpNSN.get(); }

  std::wstring msISN;
  std::unique_ptr<CTagNSN> mpNSN;
  std::wstring msApplicRefIds;
  std::wstring msMFC;
  std::wstring msPNR;
  std::vector<std::wstring> mvsDescr;
  std::vector<std::wstring> mvsSelOrManufacture;
  std::vector<std::wstring> mvsFunctItemNos;
  std::wstring msNotIllustrated;
  // The container-location reference; the module owns it.
  CTagCSNRef* mpCTLRef = nullptr;
};
