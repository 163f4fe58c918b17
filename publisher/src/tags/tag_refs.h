// The element objects of references: a cross reference inside the module, a
// reference to another module (resolved to its target with a link state), a
// reference to a catalogue sequence number, to an initial provisioning
// project and to a caution or warning. Targets are never owned.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fundel/message_writer.h"
#include "input/dmc.h"
#include "tags/tag_element.h"
#include "win/types.h"

class CMod;
class CPubMainBase;
class ITagDataSet;

class CTagXREF : public CTagElement {
 public:
  CTagXREF(ITagModule* module, const CXmlNode& node);
  // A cross reference the DOM lacks: no node, the kind and target id given.
  CTagXREF(ITagModule* module, eXREFType type, const std::wstring& refId);
  eTagType eGetType() const override { return eTagXREF; }

  eXREFType meTargetType = eXREFNone;
  std::wstring msRefId;
  std::wstring msTarget;
  std::wstring msDestTitle;
  std::wstring msPreText;
  std::wstring msPostText;
  std::wstring msText;
  std::wstring msTargetText;
  std::vector<DWORD> mvuNums;
  DWORD muReserved = 0;
  int miCheckState = 0;
};

class CTagRexDM : public CTagElement {
 public:
  // With resolve, the target is looked up in the data set and, for a
  // container or with reference pursuit, added from the input files; a
  // target that cannot be found is recorded as missing (state 1). Without a
  // code the state is 2.
  CTagRexDM(ITagModule* module, const CXmlNode& node, bool resolve);
  ~CTagRexDM() override;
  eTagType eGetType() const override { return eTagRexDM; }

  // "normal", "unavail", "defect", "targunav", "unused", "deleted"; empty otherwise.
  std::string sGetLinkStateText() const;
  // The code text of the reference's data module code; empty without one.
  const std::wstring& rsGetDMC() const;
  // A target cited by the publication whose file cannot be read is its
  // placeholder page: the reference then has no module, state 0 and no
  // message of its own (the file's parser error tells). True for such a
  // target of the data set (never without one).
  bool oTargetsPlaceholder(const ITagDataSet* dataSet);
  bool oIsPlaceholderTarget() const { return moPlaceholder; }

  std::unique_ptr<CDmc> mpDmc;
  std::wstring msDMKey;
  CMod* mpTargetMod = nullptr;
  std::wstring msTarget;
  std::wstring msTechName;
  std::wstring msInfoName;
  std::wstring msApplicRef;
  CTagElement* mpTargetElem = nullptr;
  std::wstring msTargetText;
  int miLinkState = 0;
  std::set<DWORD> msetuDBIds;
  DWORD muDBId = 0;

 private:
  bool moPlaceholder = false;
};

class CTagCSNRef : public CTagElement {
 public:
  // For the QOR mandator the number loses its leading blanks and is written
  // to the element as "vxcsn".
  CTagCSNRef(ITagModule* module, const CXmlNode& node, bool registration = true);
  eTagType eGetType() const override { return eTagCSNRef; }
  // The length of the number for a PLV mandator (36713 to 36715 with the
  // type) and, with checkExists, that an IPC module registered it (36451 as
  // Warn); context is the first parameter. Always false.
  bool oCheckRefCSN(CPubMainBase* run, const std::wstring& context, eMessageType type, bool checkExists) const;

  std::wstring msCSN;
  std::wstring msISN;
  std::wstring msIPP;
  DWORD muLinkState = 0;
};

class CTagIPPRef : public CTagElement {
 public:
  CTagIPPRef(ITagModule* module, const CXmlNode& node);
  eTagType eGetType() const override { return eTagIPPRef; }

  std::wstring msIPP;
  DWORD muLinkState = 0;
};

// A caution (kind 0) or warning (kind 1) reference.
class CTagRefWaCa : public CTagElement {
 public:
  CTagRefWaCa(ITagModule* module, const CXmlNode& node, unsigned char kind);
  eTagType eGetType() const override { return eTagRefWaCa; }

  std::wstring msIdentNo;
  unsigned char muKind = 0;
};
