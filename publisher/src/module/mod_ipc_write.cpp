// The IPC module's output annotations (CSN marks, merged CSNs of the QOR
// family, applicability lists and link states) and its database rows.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/pubdb_rows_items.h"
#include "database/pubdb_tables.h"
#include "fundel/strings.h"
#include "helpers/dm_key.h"
#include "module/mod_ipc_internal.h"
#include "module/mod_types.h"
#include "output/vxid_index.h"
#include "pressel/run_query.h"
#include "tags/tag_figure.h"
#include "tags/tag_parts.h"
#include "tags/tag_proc.h"
#include "tags/tag_refs.h"
#include "xml/node.h"

namespace pressel_mod_ipc_write {
// The blank-separated identifiers sorted, without repeats.
std::wstring sSortedIds(std::wstring text) {
  ShrinkWhitespaces(text);
  if (text.find(L' ') == std::wstring::npos) return text;
  // The set sorts by character code and drops repeats: "b a b" gives "a b", and "a10" comes before
  // "a2".
  std::set<std::wstring> ids;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find(L' ', start);
    if (end == std::wstring::npos) end = text.size();
    // A blank at either end gives an empty piece, which is skipped.
    if (end > start) ids.insert(text.substr(start, end - start));
    start = end + 1;
  }
  std::wstring joined;
  for (const std::wstring& id : ids) {
    if (!joined.empty()) joined += L' ';
    joined += id;
  }
  return joined;
}

// The state text of an item's container-location reference; empty for none.
const wchar_t* pcCTLState(const CPubMainBase* run, DWORD state) {
  switch (state) {
    case 2: return L"defect";
    case 3: return L"ambig";
    case 1: return L"unavail";
    default: break;
  }
  // States other than 1 to 3 give null, so that the caller sets no attribute, except in an HTML or
  // IETD preview, where they count as unavail.
  const bool preview = run != nullptr && (run->oIsCreaPrvwHTML() || run->oIsCreaPrvwIETD());
  return preview ? L"unavail" : nullptr;
}
}  // namespace pressel_mod_ipc_write

// Finds the output element of each parsed object by its VXId; an object without one gets no mark,
// while the objects below it are still visited. The parsed objects stay as they are, so merging
// CSNs here does not change the grouping that PersistExtended writes to the database.
void CModIPC::WriteExtended(CXmlDocument document, CXmlNode) {
  using namespace pressel_mod_ipc_write;
  const pressel_output::CIndexFor index(mpCVXIdIndex, document);
  const CXmlNode top = document.documentElement();
  if (!top) return;
  auto output = [&](const CTagElement* element) {
    return element == nullptr ? CXmlNode() : index->Find(top, element->rsGetVXId());
  };
  const std::wstring& vxcsn = CTag::rsGet(CTag::eVXName(26));
  const std::wstring& vxstate = CTag::rsGet(CTag::eVXName(8));
  const std::wstring& applicRefs = pressel_mod_ipc::rsName(254, mpCFileHead);
  const bool modern = CTag::uGetSchemaMajor(mpCFileHead) >= 4;
  const bool qor = mpRun != nullptr && mpRun->oIsMandantQOR();
  // The output element of the first CSN of each key, which takes the items of later CSNs with that
  // key.
  std::map<std::wstring, CXmlNode> targets;
  for (const CTagCSN* csn : mvpCCSNs) {
    CXmlNode element = output(csn);
    CXmlNode target;
    if (modern) {
      if (element) {
        const std::wstring text = CTag::sParseCSN(element, true, mpCFileHead);
        if (!text.empty()) element.SetAttribute(vxcsn, text);
      }
    } else if (qor) {
      const std::wstring key = sCSNKey(csn->msCSN);
      // The first CSN of a key leaves target empty, so its own element stays. With two CSNs of one
      // key, the second finds the first's element, its items are appended there in order and its
      // own element is removed. When the first has no output element, an empty node is stored and
      // the second stays whole.
      if (oIsFirstOfKey(csn)) {
        targets[key] = element;
      } else if (const auto found = targets.find(key); found != targets.end()) {
        target = found->second;
      }
    }
    // Items move only when both elements are there, so none is lost.
    const bool merge = target && element;
    for (const std::unique_ptr<CTagISN>& isn : csn->mvpISNs) {
      CXmlNode item = output(isn.get());
      if (item) {
        // Appending moves the node, and item still refers to it for the attribute below.
        if (merge) target.appendChild(item);
        if (!applicRefs.empty()) {
          const std::wstring ids = item.sGetAttribute(applicRefs);
          if (!ids.empty()) item.SetAttribute(applicRefs, sSortedIds(ids));
        }
      }
      if (isn->mpCTLRef == nullptr) continue;
      const wchar_t* state = pcCTLState(mpRun, isn->mpCTLRef->muLinkState);
      if (state == nullptr) continue;
      if (CXmlNode ref = output(isn->mpCTLRef)) ref.SetAttribute(vxstate, state);
    }
    // Removed after the loop, once the items have left it; whatever else it holds goes with it.
    if (merge) element.parentNode().removeChild(element);
  }
  for (const CTagIPCLink* link : mvpCIPCLinks) {
    for (const std::unique_ptr<CTagIPPRef>& ref : link->rvGetIPPRefs()) {
      // Unlike in pcCTLState, other states stay unmarked here, in a preview too.
      if (ref->muLinkState != 1 && ref->muLinkState != 2) continue;
      if (CXmlNode node = output(ref.get())) node.SetAttribute(vxstate, ref->muLinkState == 2 ? L"defect" : L"unavail");
    }
  }
}

void CModIPC::PersistExtended(CDBTabs& tables, DWORD id) {
  const DWORD act = uGetDBActID(id);
  const std::wstring actText = std::to_wstring(act);
  const std::wstring& ippn = rsGetIPPN();
  SIPCKeys keys;
  for (const CTagCSN* csn : mvpCCSNs) {
    CDBListItem item(act, csn->msCSN, 10, nullptr);
    item.mvsTexts = {csn->msItem, ippn};
    tables.mCListItem.Persist(item);
    for (const std::unique_ptr<CTagISN>& isn : csn->mvpISNs) {
      const CTagNSN* nsn = isn->pGetNSN();
      // Carries the id of the list item, which is therefore persisted first.
      CDBListItemAlt alt(10, item.uGetID(), isn->msISN);
      alt.mvsTexts = {isn->sGetDescrText(), isn->msPNR, isn->msMFC, nsn != nullptr ? nsn->rsGetNSN() : std::wstring(),
                      pressel_mod_ipc::sRFD(*isn)};
      tables.mCListItemAlt.Persist(alt);
      const CTagCSNRef* ref = isn->mpCTLRef;
      // A reference whose key is refused gets no link row; the item's own row is already written
      // by then.
      if (ref == nullptr || !InsertTabKey(keys.msetCSN, actText, ref->msIPP, ref->msCSN, ref->msISN, L"0")) continue;
      CDBFile2IPCLink link;
      link.muPubFileID = muDBFileID;
      link.muActID = act;
      link.muRefType = 11;
      link.msT01 = ref->msIPP.substr(0, 64);
      link.msT02 = ref->msCSN.substr(0, 64);
      link.msT03 = ref->msISN.substr(0, 64);
      tables.mCFile2IPCLink.Persist(link);
    }
  }
  for (const CTagFigure* figure : rvGetFigures()) {
    const auto& graphics = figure->rvGetFigGraphs();
    // The id picks the graphic's entry as well: with two entries, ids 0 and 1 are written and id 2
    // is passed over.
    for (std::size_t g = 0; g < graphics.size(); ++g)
      if (id < graphics[g]->mvuDBTocActIDs.size())
        PersistFigGraphMarks(tables, *figure, static_cast<DWORD>(g), graphics[g]->uGetDBTocActID(id), true);
  }
  // Comes last and gets the same keys, which by now hold the references of the items above.
  PersistIPCLinks(tables, muDBFileID, act, std::vector<CTagIPCLink*>(mvpCIPCLinks.begin(), mvpCIPCLinks.end()), keys);
}
