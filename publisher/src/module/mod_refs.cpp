// The reference builders and the module-wide reference walk.
#include <string>

#include "input/file_head.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "pressel/messages.h"
#include "tags/tag_refs.h"
#include "tags/tag_techrep.h"
#include "xml/node.h"

namespace pressel_mod_refs {
// The limit itself is still allowed: 10000 references are taken, 10001 are not.
constexpr LONG kMaxRefDMs = 10000;

const std::wstring& rsName(unsigned id, const CFileHead* head) { return CTag::rsGet(CTag::eName(id), head); }
}  // namespace pressel_mod_refs

// Shared way of adding a reference: the function passed in builds the object, and this one puts it
// into the list and sets its parent. Null means that no new object was made, which is not an
// error.
template <class T>
T* CMod::pAddOnce(const CXmlNode& node, autovector<T*>& list, T* (*make)(CMod*, const CXmlNode&)) {
  const std::wstring vxid = node.sGetAttribute(CTag::rsGet(CTag::eVXName(0)));
  // A node that already carries this attribute is not built a second time. Its known element only
  // receives a parent if it has none yet.
  if (!vxid.empty()) {
    CTagElement* known = pGetTagElementByVXIdNotConst(vxid);
    if (known != nullptr && known->pGetParentTagElement() == nullptr) known->SetParentTagElement(this, node);
    return nullptr;
  }
  T* made = make(this, node);
  // The builder may decline a node, as the one in pAddTRRef does, and then the list stays
  // unchanged.
  if (made == nullptr) return nullptr;
  list.push_back(made);
  made->SetParentTagElement(this, node);
  return made;
}

CTagXREF* CMod::pAddXREF(const CXmlNode& node) {
  return pAddOnce<CTagXREF>(node, mvpCXREFs, [](CMod* m, const CXmlNode& n) { return new CTagXREF(m, n); });
}

CTagRexDM* CMod::pAddRefDM(const CXmlNode& node) {
  return pAddOnce<CTagRexDM>(node, mvpCRexDMs, [](CMod* m, const CXmlNode& n) { return new CTagRexDM(m, n, true); });
}

// These references go into a list of their own, apart from those of pAddRefDM, and are built with
// false as the last argument.
CTagRexDM* CMod::pAddContRefDM(const CXmlNode& node) {
  return pAddOnce<CTagRexDM>(node, mvpCContRefDMs,
                             [](CMod* m, const CXmlNode& n) { return new CTagRexDM(m, n, false); });
}

CTagCSNRef* CMod::pAddCSNRef(const CXmlNode& node) {
  return pAddOnce<CTagCSNRef>(node, mvpCCSNRefs,
                              [](CMod* m, const CXmlNode& n) { return new CTagCSNRef(m, n, true); });
}

CTagTRRef* CMod::pAddTRRef(const CXmlNode& node) {
  return pAddOnce<CTagTRRef>(node, mvpCTRRefs, [](CMod* m, const CXmlNode& n) -> CTagTRRef* {
    const CTag::eName entry = CTag::eGetCascElemName(n.sBaseName(), m->pGetFileHead());
    // Entry 390 is turned down here, before pCreateTRRef would be asked for an object.
    if (static_cast<unsigned>(entry) == 390) return nullptr;
    return m->pCreateTRRef(n, entry);
  });
}

// Collects the references below the type element, then those of the refs element if there is one,
// and last the part that depends on the major issue number.
void CMod::ParseRefs(const CXmlNode& typeElement, const CXmlNode& refs, unsigned long major) {
  using namespace pressel_mod_refs;
  const CFileHead* head = mpCFileHead;
  CMessage& hub = rCGetMsgInst();
  for (const CXmlNode& node : vDescendants(typeElement, rsName(179, head))) pAddXREF(node);
  // Data-module references, each set within its limit unless wiring data.
  std::vector<std::wstring> sets {rsName(186, head)};
  // The second name is searched only where the issue has one.
  if (!rsName(188, head).empty()) sets.push_back(rsName(188, head));
  for (const std::wstring& name : sets) {
    const CXmlNodeList found = vDescendants(typeElement, name);
    // A set over the limit is skipped as a whole with a warning, not cut to its first 10000. The
    // other name is still handled, and a module of type 71 has no limit.
    if (found.length() > kMaxRefDMs && eGetTypeTag() != 71) {
      hub.Write(MSG_WARN, pressel_msg::kDataModuleContainsMoreThan, std::to_wstring(kMaxRefDMs), std::to_wstring(found.length()));
      continue;
    }
    for (const CXmlNode& node : found) pAddRefDM(node);
  }
  for (const CXmlNode& node : vDescendants(typeElement, rsName(190, head))) pAddCSNRef(node);
  if (refs) {
    // The unique_ptr keeps hold of the element while push_back can still throw. It lets go only
    // once the list has the pointer.
    auto element = std::make_unique<CTagElement>(this, refs);
    mvpCTagElements.push_back(element.get());
    mpCRefs = element.release();
    for (const CXmlNode& node : vDescendants(refs, rsName(186, head))) pAddContRefDM(node);
  }
  // From issue 4 on, the entries come from a wrapper selected from the parent of the type element:
  // first those of 382 with 1, then those of 380 with 0. Issues 2 and 3 take references by path
  // instead, and lower numbers add nothing here.
  if (major >= 4) {
    const CXmlNode content = typeElement.parentNode();
    const CXmlNode wrapper = content ? content.selectSingleNode(rsName(379, head)) : CXmlNode();
    if (!wrapper) return;
    for (const CXmlNode& node : wrapper.selectNodes(rsName(382, head)))
      mvpCRefWaCas.push_back(new CTagRefWaCa(this, node, 1));
    for (const CXmlNode& node : wrapper.selectNodes(rsName(380, head)))
      mvpCRefWaCas.push_back(new CTagRefWaCa(this, node, 0));
  } else if (major == 2 || major == 3) {
    for (const CXmlNode& node : vDescendantsOfPath(typeElement, rsName(130, head))) pAddTRRef(node);
  }
}
