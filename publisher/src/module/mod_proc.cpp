// The procedure module: its parts, steps, required persons and support
// items, and its rows of the required-persons and support-item lists.
#include <set>
#include <string>

#include "helpers/dm_key.h"
#include "helpers/output_helpers.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "module/mod_internal.h"
#include "module/mod_types.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "tags/tag_parts.h"
#include "tags/tag_proc.h"
#include "tags/tag_refs.h"
#include "tags/tag_techrep.h"
#include "xml/node.h"

namespace pressel_mod_proc {
const std::wstring& rsName(unsigned id, const CFileHead* head) { return CTag::rsGet(CTag::eName(id), head); }
}  // namespace pressel_mod_proc

CModProc::CModProc() = default;

// The module owns the cascades that ParseCascade collects in its two lists, so it frees them here.
CModProc::~CModProc() {
  for (CTagCascade* cascade : mvpCascade) delete cascade;
  for (CTagCascade* cascade : mvpClose) delete cascade;
}

// Builds an element for the first match of the entry and enters it in mvpCTagElements, from where
// the module reaches it beside the member the caller sets. The result is null when nothing
// matches.
const CTagElement* CModProc::pCPart(const CXmlNode& node, unsigned entry, const CXmlNode&) {
  const std::wstring& name = pressel_mod_proc::rsName(entry, mpCFileHead);
  // An empty name or a null node ends in the null result without a query, so callers may pass the
  // outcome of a failed search straight in.
  const CXmlNode found = name.empty() || !node ? CXmlNode() : node.selectSingleNode(name);
  if (!found) return nullptr;
  auto* part = new CTagElement(this, found);
  mvpCTagElements.push_back(part);
  part->SetParentTagElement(this, found);
  return part;
}

// Has to run before ParseCascade, which hands mpCMainfunc and mpCClose on to AddCascRec together
// with the steps.
void CModProc::ParseExtendedPre(const CXmlNode& typeElement) {
  using pressel_mod_proc::rsName;
  const CXmlNode prelreqs = typeElement.selectSingleNode(rsName(221, mpCFileHead));
  mpCReqconds = pCPart(prelreqs, 222, typeElement);
  mpCMainfunc = pCPart(typeElement, 44, typeElement);
  mpCClose = pCPart(typeElement, 237, typeElement);
  // Entry 238 is tried only when 237 has given no element.
  if (mpCClose == nullptr) mpCClose = pCPart(typeElement, 238, typeElement);
}

void CModProc::ParseCascade(const CXmlNode& typeElement) {
  using pressel_mod_proc::rsName;
  const CXmlNode main = typeElement.selectSingleNode(rsName(44, mpCFileHead));
  // A procedure without main procedure has no steps (its parse goes on).
  if (main)
    AddCascRec(main, CTag::eName(45), CTag::eName(46), const_cast<CTagElement*>(mpCMainfunc), 1, L"", eXREFStep,
               mvpCascade);
  else if (mpCFileHead != nullptr)
    rCGetMsgInst().Write(MSG_MAJOR, pressel_msg::kDataModuleLacksElement, sJobRelativePath(mpRun, mpCFileHead->rsGetFileInput()), rsName(44, mpCFileHead));
  const std::wstring& closeup = rsName(237, mpCFileHead);
  // Without a name for entry 237 there is nothing to select, so the closing steps are left out.
  if (closeup.empty()) return;
  if (const CXmlNode close = typeElement.selectSingleNode(closeup))
    AddCascRec(close, CTag::eName(45), CTag::eName(390), const_cast<CTagElement*>(mpCClose), 1, L"", eXREFStep,
               mvpClose);
}

void CModProc::ParseExtended(const CXmlNode& typeElement) {
  using pressel_mod_proc::rsName;
  const CXmlNode prelreqs = typeElement.selectSingleNode(rsName(221, mpCFileHead));
  if (!prelreqs) return;
  for (const CXmlNode& group : prelreqs.selectNodes(rsName(223, mpCFileHead))) ParseReqPers(group, mvpReqPers);
  // The order of kSuSuSpaGroups becomes the order of mvpSuSuSpa, and with it the order in which
  // WriteCsvDMSuSuSpa numbers the items.
  for (const auto& [group, item] : pressel_mod::kSuSuSpaGroups)
    ParseSuSuSpa(prelreqs, CTag::eName(group), CTag::eName(item), mvpSuSuSpa);
}

bool CModProc::WriteCsvDMReqPers(std::FILE* file, DWORD index) {
  bool ok = true;
  pressel_mod::CCsvLine line(file);
  for (const CTagReqPers* person : mvpReqPers) {
    line.Num(index).Text(person->msMan).Text(person->msCategory).Text(person->msSkill).Text(person->msTrade);
    // A value of -1 stands for no minutes and leaves the cell empty, while 0 is written as a
    // number.
    if (person->miMinutes == -1) line.Empty(); else line.Num(person->miMinutes);
    ok = line.Text(person->msEstTime).oEnd();
  }
  return line.oFlush() && ok;
}

// Writes one row per support item and, into the second file, one row per reference of that item.
// The caller's number ties the two together and is raised after each item, so it runs on from one
// call to the next.
bool CModProc::WriteCsvDMSuSuSpa(std::FILE* items, std::FILE* links, DWORD index, DWORD& number) {
  // One key set for each of the link kinds 11, 12 and 13, reached as kind minus 11. Another kind
  // would need a larger array.
  std::set<std::wstring> seen[3];
  bool ok = true;
  pressel_mod::CCsvLine itemLine(items), linkLine(links);
  for (const CTagIPCLink* link : mvpSuSuSpa) {
    const auto* item = dynamic_cast<const CTagSuSuSpa*>(link);
    const int type = link->eGetType() == eTagSpare ? 3 : link->eGetType() == eTagSupply ? 2
                     : link->eGetType() == eTagSupequi ? 1 : 0;
    // The item number is part of each key, so equal references are dropped within one item but
    // kept when two items share them.
    const std::wstring wideCounter = std::to_wstring(number);
    itemLine.Num(number).Num(index).Num(type).Text(link->msNomen);
    if (item == nullptr || item->miQty == -1) itemLine.Empty(); else itemLine.Num(item->miQty);
    if (item != nullptr) itemLine.Text(item->msQty).Text(item->msUnit); else itemLine.Empty().Empty();
    // The row is ended before ok is looked at, so an earlier failure is remembered without holding
    // back later rows.
    ok = itemLine.oEnd() && ok;
    auto row = [&](int kind, const std::wstring& t1, const std::wstring& t2, const std::wstring& t3) {
      if (!InsertTabKey(seen[kind - 11], wideCounter, t1, t2, t3, std::wstring())) return;
      ok = linkLine.Num(number).Num(index).Num(kind).Text(t1).Text(t2).Text(t3).oEnd() && ok;
    };
    for (const CTagCSNRef* ref : link->rvGetCSNRefs())
      if (!ref->msCSN.empty()) row(11, ref->msIPP, ref->msCSN, ref->msISN);
    for (const auto& nsn : link->rvGetNSNs())
      if (!nsn->rsGetNSN().empty()) row(12, nsn->rsGetNSN(), std::wstring(), std::wstring());
    for (const CTagTRRef* ref : link->rvGetTRRefs()) {
      const auto* ident = dynamic_cast<const CTagIdentno*>(ref);
      if (ident == nullptr) continue;
      // An identity without parts still gives a row when it names a manufacturer.
      if (ident->mvParts.empty() && !ident->msMfc.empty()) row(13, ident->msMfc, std::wstring(), std::wstring());
      for (const SIdentPart& part : ident->mvParts) {
        // A part without serial ranges gives a single row, provided the manufacturer or the part
        // number is filled.
        if (part.mvSerials.empty() && (!ident->msMfc.empty() || !part.msPnr.empty()))
          row(13, ident->msMfc, part.msPnr, std::wstring());
        // Each complete range gives its own row: from 100 to 200 becomes "100~200". A range
        // lacking either end gives none.
        for (const SRange& range : part.mvSerials)
          if (!range.msFrom.empty() && !range.msTo.empty())
            row(13, ident->msMfc, part.msPnr, range.msFrom + L"~" + range.msTo);
      }
    }
    ++number;
  }
  // The links are flushed into a variable first; inside the return expression a failed item flush
  // would skip them.
  const bool linksWritten = linkLine.oFlush();
  return itemLine.oFlush() && linksWritten && ok;
}
