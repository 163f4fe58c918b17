/*
 * Turns an applicability statement into model objects. For each model element the statement
 * computes an identifier from the XML without the engine's attributes and asks the run's data set
 * for the model. The model then reads its children in document order, where part and serial
 * numbers depend on their neighbours and are gathered under identification numbers. Once all
 * models are known, the statement links the "ALL2" kind to the first "ALL1" kind.
 */
#include "tags/tag_applic.h"

#include <algorithm>
#include <cwctype>

#include "fundel/digests.h"
#include "fundel/messages.h"
#include "fundel/numbers.h"
#include "fundel/text_tests.h"
#include "fundel/xml_dom.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "tags/tag_data_set.h"
#include "tags/tag_parts.h"
#include "tags/tag_refs.h"
#include "tags/tag_techrep.h"
#include "tags/tag_values.h"

namespace pressel_tag_applic {
using namespace pressel_tag_values;

// An attribute the engine writes itself: one of its annotation names, or a
// name with the business-rules prefix.
bool oIsEngineAttribute(const std::wstring& name) {
  static const std::wstring& kBrexPrefix = CTag::rsGet(CTag::eVXName(22));
  if (name.starts_with(kBrexPrefix)) return true;
  // Id 22 is the prefix tested above and not a full name; id 24 is left out as well, so its exact
  // name does not count as an engine attribute here.
  for (unsigned id = 0; id < CTag::eVXNameCount; ++id)
    if (id != 22 && id != 24 && name == CTag::rsGet(CTag::eVXName(id))) return true;
  return false;
}

bool oIsXmlSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; }

// Copies the markup from pos up to and including the terminator (or to the
// end); the position after it.
std::size_t uCopyThrough(const std::wstring& xml, std::size_t pos, const wchar_t* terminator, std::wstring& out) {
  const std::size_t end = xml.find(terminator, pos);
  // A piece without its terminator is copied to the end, so the caller's loop still finishes.
  const std::size_t stop = end == std::wstring::npos ? xml.size() : end + std::char_traits<wchar_t>::length(terminator);
  out.append(xml, pos, stop - pos);
  return stop;
}

// The serialised XML without the engine's attributes in its start tags.
std::wstring sWithoutEngineAttributes(const std::wstring& xml) {
  std::wstring out;
  out.reserve(xml.size());
  const std::size_t n = xml.size();
  std::size_t i = 0;
  while (i < n) {
    if (xml[i] != L'<') {
      out.push_back(xml[i++]);
      continue;
    }
    // Comments and CDATA sections have to be tested before the general "!" case below: they may
    // hold ">" and would end at the first one, and tag-like text in them must be copied untouched.
    if (xml.compare(i, 4, L"<!--") == 0) {
      i = uCopyThrough(xml, i, L"-->", out);
      continue;
    }
    if (xml.compare(i, 9, L"<![CDATA[") == 0) {
      i = uCopyThrough(xml, i, L"]]>", out);
      continue;
    }
    if (xml.compare(i, 2, L"<?") == 0) {
      i = uCopyThrough(xml, i, L"?>", out);
      continue;
    }
    if (i + 1 < n && (xml[i + 1] == L'/' || xml[i + 1] == L'!')) {
      i = uCopyThrough(xml, i, L">", out);
      continue;
    }
    // A start tag: its name, then attribute by attribute.
    out.push_back(xml[i++]);
    while (i < n && !oIsXmlSpace(xml[i]) && xml[i] != L'>' && xml[i] != L'/') out.push_back(xml[i++]);
    for (;;) {
      // The white space before an attribute is kept or dropped together with it, so m vxid="1"
      // a="2" becomes m a="2" with a single blank.
      const std::size_t spaceStart = i;
      while (i < n && oIsXmlSpace(xml[i])) ++i;
      if (i >= n || xml[i] == L'>' || xml[i] == L'/') {
        out.append(xml, spaceStart, i - spaceStart);
        // The closing ">" or "/>" is left to the outer loop, which copies it like text.
        break;
      }
      const std::size_t nameStart = i;
      while (i < n && !oIsXmlSpace(xml[i]) && xml[i] != L'=' && xml[i] != L'>' && xml[i] != L'/') ++i;
      const std::wstring name = xml.substr(nameStart, i - nameStart);
      std::size_t end = i;
      while (end < n && oIsXmlSpace(xml[end])) ++end;
      if (end < n && xml[end] == L'=') {
        ++end;
        while (end < n && oIsXmlSpace(xml[end])) ++end;
        if (end < n && (xml[end] == L'"' || xml[end] == L'\'')) {
          // Jumps over the quoted value as a whole, so a ">" or "/" inside it does not end the
          // tag.
          const std::size_t close = xml.find(xml[end], end + 1);
          end = close == std::wstring::npos ? n : close + 1;
        }
      } else {
        end = i;
      }
      if (!oIsEngineAttribute(name)) out.append(xml, spaceStart, end - spaceStart);
      i = end;
      if (end == nameStart) break;  // no progress: leave the rest as text
    }
  }
  return out;
}

void AppendIfText(const CXmlNode& node, std::vector<std::wstring>& texts) {
  std::wstring text = sNormal(node.sText());
  if (!text.empty()) texts.push_back(std::move(text));
}
}  // namespace pressel_tag_applic

// Equal model XML under two different vxids gives two identifiers, since the vxid is hashed too. A
// null model is hashed as empty text.
std::wstring sGetApplicModelId(const std::wstring& dmc, const std::wstring& vxid, const CXmlNode& model) {
  const std::wstring xml = model ? pressel_tag_applic::sWithoutEngineAttributes(model.sXml()) : std::wstring();
  std::wstring hash;
  CalcMD5HashFromString(dmc + L"|" + vxid + L"|" + sShrinkWhitespaces(xml), hash);
  return hash;
}

CTagApplic::CTagApplic(ITagModule* module, const CXmlNode& node, bool bInline, bool bSkipDB)
    : CTagElement(module, node), moInline(bInline) {
  using namespace pressel_tag_values;
  if (bInline) {
    meLinkState = 5;
    if (msId.empty()) return;
  }
  const std::wstring vxid = node.sGetAttribute(CTag::rsGet(CTag::eVXName(0)));
  const std::wstring& typeName = rsName(module, 268);
  if (typeName.empty()) return;
  const CXmlNode type = FirstChildNamed(node, typeName);
  msDisplayText = sNormal(sTextOf(type));
  const std::wstring& modelName = rsName(module, 271);
  ITagDataSet* dataSet = pCTagDataSetOf(module->pGetRun());
  for (CXmlNode child = FirstElement(node); child && dataSet != nullptr; child = NextElement(child)) {
    if (child.sBaseName() != modelName) continue;
    const std::wstring id = sGetApplicModelId(module->rsGetDMC(), vxid, child);
    // The data set owns the model, so the statement keeps a bare pointer. A null display text lets
    // the model tell a missing type element from an empty one.
    CTagModel* model =
        dataSet->pAddApplModel(module, child, type ? &msDisplayText : nullptr, id, moInline, bSkipDB);
    if (model == nullptr) continue;
    model->SetParent(this);
    mvpModels.push_back(model);
    if (mpModelBez1 == nullptr && model->oIsBezugsebene1()) mpModelBez1 = model;
  }
  if (mpModelBez1 == nullptr) return;
  // Done after the loop because an "ALL2" model may stand before its "ALL1". With two "ALL2"
  // models, both point to the "ALL1", which points back to the first of them.
  for (CTagModel* model : mvpModels)
    if (model->oIsBezugsebene2()) model->SetAndModel(mpModelBez1);
}

CTagModel::CTagModel(ITagModule* module, const CXmlNode& node, const std::wstring* applType, bool bSkipDB)
    : CTagElement(module, node, false), moSkipDB(bSkipDB) {
  if (applType != nullptr) {
    msApplType = *applType;
    moHasApplType = true;
  }
  msModel = pressel_tag_values::sAttr(module, node, 272);
  moAll1 = oCompEqualNoCase(msModel, L"ALL1");
  ITagDataSet* dataSet = pCTagDataSetOf(module->pGetRun());
  const CXmlNode first = pressel_tag_values::FirstElement(node);
  if (!first) {
    moNoChildren = true;
    if (dataSet != nullptr) {
      if (moAll1) dataSet->AddApplEmptyAll1OnlyEMPTY();
      else dataSet->AddApplEmptyAll1OnlyOTHER();
    }
    return;
  }
  if (dataSet != nullptr) dataSet->AddApplEmptyAll1OnlyOTHER();
  ReadChildren(module, first);
}

// Defined here and not in the header, where CTagCSNRef, CTagNSN and CTagIdentno are only declared:
// deleting them through the unique pointers needs their full types.
CTagModel::~CTagModel() = default;

// The order of the children matters, because part and serial numbers join the last identification
// number read. An element with an unknown name is written to the internal log and skipped.
void CTagModel::ReadChildren(ITagModule* module, const CXmlNode& first) {
  using namespace pressel_tag_values;
  const CFileHead* head = module->pGetFileHead();
  auto is = [&](const std::wstring& name, unsigned id) { return name == rsName(module, id); };
  auto own = [this](auto& list, auto* item) {
    item->SetParent(this);
    list.emplace_back(item);
  };
  // A serial number directly before a part number waits here until ReadPartNo has made the part it
  // belongs to.
  CXmlNode pending;
  for (CXmlNode child = first; child;) {
    const std::wstring name = child.sBaseName();
    if (is(name, 273)) {
      own(mvpVersions, new CTagVersion(module, child));
    } else if (is(name, 190)) {
      own(mvpCSNRefs, new CTagCSNRef(module, child, false));
    } else if (is(name, 258)) {
      own(mvpNSNs, new CTagNSN(module, child, false));
    } else if (is(name, 143)) {
      // The group's reader has already moved past what it took, so stepping on again would skip an
      // element; a null result ends the loop.
      child = ReadMfcGroup(module, child);
      continue;
    } else if (is(name, 264)) {
      ReadSerialNo(module, child, pending);
    } else if (is(name, 263)) {
      ReadPartNo(module, child, pending);
    } else if (is(name, 294)) {
      ReadSingleRangeValues(module->pGetRun(), head, child, mvSBatchNos);
    } else if (is(name, 295)) {
      pressel_tag_applic::AppendIfText(child, mvsModuleNos);
    } else if (is(name, 296)) {
      pressel_tag_applic::AppendIfText(child, mvsCustomers);
    } else if (is(name, 297)) {
      pressel_tag_applic::AppendIfText(child, mvsSoftProgs);
    } else if (is(name, 298)) {
      if (!rsName(module, 299).empty())
        for (const CXmlNode& level : child.selectNodes(rsName(module, 299)))
          pressel_tag_applic::AppendIfText(level, mvsMaintlevels);
    } else if (is(name, 300)) {
      ReadLevels(module, child);
    } else if (is(name, 291) || is(name, 282)) {
      // The size is taken before the list grows, so the groups are numbered from 1.
      own(mvpTechconds, new CTagTechconds(module, child, static_cast<unsigned>(mvpTechconds.size()) + 1));
    } else if (is(name, 302)) {
      own(mvpOpconds, new CTagOpconds(module, child, static_cast<unsigned>(mvpOpconds.size()) + 1));
    } else {
      CPubMainBase::gmVXInternalLog.WritePubLine(
          head != nullptr ? head->rsGetFile() : std::wstring(),
          sGetErrorTextW(eGetPubDllLanguage(), pressel_msg::kNewApplicChild, name));
    }
    child = NextElement(child);
  }
}

// Creates an identification number from the node when a part or serial number comes without a
// manufacturer group before it; later ones then join it.
CTagIdentno& CTagModel::rLastIdentNo(ITagModule* module, const CXmlNode& node) {
  if (mvpIdentNos.empty()) {
    mvpIdentNos.push_back(std::make_unique<CTagIdentno>(module, node, true, false));
    mvpIdentNos.back()->SetParent(this);
  }
  return *mvpIdentNos.back();
}

// Reads part numbers, each followed by its serial numbers: mfc, part A, serial 1, serial 2, part B
// gives A both serials and B none. A serial directly after the mfc is not taken here and goes
// through ReadSerialNo.
CXmlNode CTagModel::ReadMfcGroup(ITagModule* module, const CXmlNode& mfc) {
  using namespace pressel_tag_values;
  mvpIdentNos.push_back(std::make_unique<CTagIdentno>(module, mfc, true, false));
  mvpIdentNos.back()->SetParent(this);
  CTagIdentno& ident = *mvpIdentNos.back();
  const std::wstring& pnr = rsName(module, 263);
  const std::wstring& serial = rsName(module, 264);
  CXmlNode cursor = NextElement(mfc);
  while (cursor && cursor.sBaseName() == pnr) {
    SIdentPart* part = ident.pAddPart(sNormal(cursor.sText()));
    cursor = NextElement(cursor);
    while (cursor && cursor.sBaseName() == serial) {
      ReadSingleRangeValues(module->pGetRun(), module->pGetFileHead(), cursor, part->mvSerials);
      cursor = NextElement(cursor);
    }
  }
  return cursor;
}

// Looks one element ahead: before a part number the serial is put aside, otherwise its ranges go
// to a part with an empty number. In serial 1, serial 2, part A, the first goes to the nameless
// part and the second waits for A.
void CTagModel::ReadSerialNo(ITagModule* module, const CXmlNode& serial, CXmlNode& pending) {
  CTagIdentno& ident = rLastIdentNo(module, serial);
  const CXmlNode next = pressel_tag_values::NextElement(serial);
  if (next && next.sBaseName() == pressel_tag_values::rsName(module, 263)) {
    pending = serial;
    return;
  }
  ReadSingleRangeValues(module->pGetRun(), module->pGetFileHead(), serial, ident.pAddPart(std::wstring())->mvSerials);
}

// The part has to be added before the pending serial is read, since the ranges are written
// straight into it. An empty number without a pending serial still adds a part.
void CTagModel::ReadPartNo(ITagModule* module, const CXmlNode& pnr, const CXmlNode& pending) {
  const std::wstring text = pressel_tag_values::sNormal(pnr.sText());
  if (text.empty() && pending) return;
  SIdentPart* part = rLastIdentNo(module, pnr).pAddPart(text);
  if (pending) ReadSingleRangeValues(module->pGetRun(), module->pGetFileHead(), pending, part->mvSerials);
}

// Joins the initials of the attributes that are set: o and f at "1" give "F+O". Sorting makes the
// text independent of attribute order, and "-" keeps an entry for an element with none set.
void CTagModel::ReadLevels(const ITagModule* module, const CXmlNode& level) {
  const std::wstring& path = pressel_tag_values::rsName(module, 301);
  std::vector<std::wstring> letters;
  if (!path.empty()) {
    for (const CXmlNode& attribute : level.selectNodes(path)) {
      const std::wstring value = attribute.sNodeValue();
      const std::wstring name = attribute.sBaseName();
      if ((value == L"1" || value == L"yes") && !name.empty())
        letters.emplace_back(1, static_cast<wchar_t>(std::towupper(name.front())));
    }
  }
  std::sort(letters.begin(), letters.end());
  mvsMaintlevels.push_back(letters.empty() ? std::wstring(L"-") : sJoinW(letters, L"+"));
}

CTagApplic* CTagModel::pCGetParent() const { return dynamic_cast<CTagApplic*>(mpParent); }

void CTagModel::SetStateDefect() {
  meLinkState = 2;
  if (CTagApplic* applic = pCGetParent()) applic->SetStateDefect();
}

bool CTagModel::oIsBezugsebene1() const {
  return oCompEqualNoCase(msModel, L"ALL1") || oCompEqualNoCase(msModel, L"INLINE1");
}

bool CTagModel::oIsBezugsebene2() const {
  return oCompEqualNoCase(msModel, L"ALL2") || oCompEqualNoCase(msModel, L"INLINE2");
}

void CTagModel::SetAndModel(CTagModel* model) {
  mpAndModel = model;
  if (model != nullptr && model->mpAndModel == nullptr) model->mpAndModel = this;
}

// Counts list entries, not XML children: an mfc group with three part numbers counts once.
// SLessTagModelDB breaks ties with this number, so a new list must be added here to have a say in
// the order.
DWORD CTagModel::uCntChildren() const {
  const std::size_t count = mvpVersions.size() + mvpCSNRefs.size() + mvpNSNs.size() + mvpIdentNos.size() +
                            mvpTechconds.size() + mvSBatchNos.size() + mvsModuleNos.size() + mvsCustomers.size() +
                            mvsSoftProgs.size() + mvsMaintlevels.size() + mvpOpconds.size();
  return static_cast<DWORD>(count);
}

DWORD CTagModel::uCntVersOrIpc() const {
  return static_cast<DWORD>(mvpVersions.size() + mvpCSNRefs.size() + mvpNSNs.size() + mvpIdentNos.size());
}
