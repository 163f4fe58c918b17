// Applicability of issue 1/2 modules: the content's applic elements moved
// into the inline group of the status section, and the check of the
// references to them.
#include <map>
#include <set>
#include <string>

#include "fundel/numbers.h"
#include "fundel/strings.h"
#include "fundel/xml_dom.h"
#include "library/message_ids.h"
#include "pressel/run_query.h"
#include "tags/tag_applic.h"
#include "input/file_head.h"
#include "pressel/messages.h"
#include "module/mod.h"
#include "xml/document.h"
#include "xml/element_index.h"
#include "xml/node.h"

namespace pressel_mod_applic {
// The names depend on the file head, so a number is turned into a name with the head of the module
// being read. Lookups under another head could miss the elements.
const std::wstring& rsName(unsigned id, const CFileHead* head) { return CTag::rsGet(CTag::eName(id), head); }

// The applicabilities of the group by their text without id, the ids they
// use, the module's ids and the counter of generated ids.
struct SCatalogue {
  // Maps the key from sKey to the id that stands for that text. When two children of an existing
  // group have the same text, the later id replaces the earlier one here, while both stay in
  // msetUsed.
  std::map<std::wstring, std::wstring> mmapIds;
  std::set<std::wstring> msetUsed;
  // Points at the module's own id set and is not owned. With null, only msetUsed is checked for
  // clashes.
  std::set<std::wstring>* mpModuleIds = nullptr;
  DWORD muCounter = 0;
  const CFileHead* mpHead = nullptr;

  // "0001", "0002" ..., passing over ids the module or the group has.
  std::wstring sNextId() {
    // The counter only rises, so no number is tried twice. With "0001" already in the module, the
    // first call returns "0002". The new id is put into the module's set here, but into msetUsed
    // only when the caller passes it to Enter.
    std::wstring id;
    do {
      id = sFillZero(std::to_wstring(++muCounter), 4);
    } while (msetUsed.count(id) != 0 || (mpModuleIds != nullptr && mpModuleIds->count(id) != 0));
    if (mpModuleIds != nullptr) mpModuleIds->insert(id);
    return id;
  }
  void Enter(const std::wstring& key, const std::wstring& id) {
    mmapIds[key] = id;
    msetUsed.insert(id);
  }
};

// The key is the element's whole XML, attributes included. The id has to be taken off first, or
// equal applicabilities with different ids would get different keys and never be merged.
std::wstring sKey(const CXmlNode& applic) { return sShrinkWhitespaces(applic.sXml()); }

// Moves the applic element of the owner into the group, or drops it as a
// duplicate, and makes the owner refer to it.
void MoveApplicToGroup(SCatalogue& catalogue, CXmlNode& group, CXmlNode& owner, CXmlNode& applic, bool wrapped) {
  // Null handles are passed over, for example the owner of a wrapper that has no parent.
  if (!group || !owner || !applic) return;
  const CFileHead* head = catalogue.mpHead;
  const std::wstring& idName = rsName(3, head);
  std::wstring id = applic.sGetAttribute(idName);
  // Must come before sKey. The id is put back below, once it is known which one applies.
  if (!id.empty()) applic.RemoveAttribute(idName);
  const std::wstring key = sKey(applic);
  const auto known = catalogue.mmapIds.find(key);
  const bool added = known == catalogue.mmapIds.end();
  if (added) {
    // An id written in the content is kept for a new text; one is generated only when there is
    // none.
    if (id.empty()) id = catalogue.sNextId();
    catalogue.Enter(key, id);
  } else {
    // The id already catalogued wins over the one the duplicate carried. A wrapped duplicate stays
    // where it is, because the caller removes the whole wrapper afterwards.
    id = known->second;
    if (!wrapped) owner.removeChild(applic);
  }
  applic.SetAttribute(idName, id);
  // Wrapped elements use another reference attribute, which can hold several ids. Two elements in
  // one wrapper give the owner "0001 0002", while the attribute for a single element keeps its
  // first value and a second id only causes a warning.
  const std::wstring& refName = rsName(wrapped ? 254 : 6, head);
  const std::wstring existing = owner.sGetAttribute(refName);
  if (existing.empty())
    owner.SetAttribute(refName, id);
  else if (wrapped)
    owner.SetAttribute(refName, existing + L" " + id);
  else
    rCGetMsgInst().Write(MSG_WARN, pressel_msg::kBothRefapplicAttributeApplicTag, existing, id);
  // Appending moves the node out of the content, so a new element needs no removal of its own.
  if (added) group.appendChild(applic);
}
}  // namespace pressel_mod_applic

// Returns true only when there were applic elements in the content and a group to take them. It
// has to run before ParseStatusApplic, which builds objects just for the children the group has at
// that time.
bool CMod::oParseContentApplic(CXmlDocument& document, const CXmlNode& status, const CXmlNode& typeElement) {
  using namespace pressel_mod_applic;
  const CFileHead* head = mpCFileHead;
  const std::wstring& applicName = rsName(266, head);
  if (vDescendants(typeElement, applicName).length() == 0) return false;
  SCatalogue catalogue;
  catalogue.mpModuleIds = &msetIDs;
  catalogue.mpHead = head;
  const std::wstring& idName = rsName(3, head);
  CXmlNode group = status.selectSingleNode(CTag::rsGet(CTag::eRelPath(24), head));
  if (group) {
    // Children already in the group are catalogued first, so that an equal applic element in the
    // content takes over their id instead of being added again.
    for (CXmlNode child = pXMLGetFirstChildW(group); child; child = pXMLGetNextSiblingW(child)) {
      if (child.sBaseName() != applicName) continue;
      std::wstring id = child.sGetAttribute(idName);
      if (!id.empty()) {
        child.RemoveAttribute(idName);
      } else {
        id = catalogue.sNextId();
        rCGetMsgInst().Write(MSG_WARN, pressel_msg::kInlineapplicsTagWithoutID);
      }
      // The key is formed while the id is off the element; only then is the id set again.
      catalogue.Enter(sKey(child), id);
      child.SetAttribute(idName, id);
    }
  } else if (const CXmlNode applic = status.selectSingleNode(CTag::rsGet(CTag::eRelPath(23), head))) {
    // A new group is made only behind a status applicability, which gives the place to insert it.
    group = pXMLInsertAfter(document, applic, rsName(265, head));
  }
  // Without a group the wrappers stay, so that no applic element is lost.
  if (!group) return false;
  // Wrappers go first. The second loop takes the direct parent as owner, so an element still in
  // its wrapper would put its reference on the wrapper and not on the element around it.
  for (const CXmlNode& wrapper : typeElement.selectNodes(L".//" + rsName(267, head))) {
    CXmlNode owner = wrapper.parentNode();
    for (const CXmlNode& node : wrapper.selectNodes(L".//" + applicName)) {
      CXmlNode applic = node;
      MoveApplicToGroup(catalogue, group, owner, applic, true);
    }
    // New elements have moved to the group by now; what goes with the wrapper are the duplicates
    // left in it.
    if (owner) owner.removeChild(wrapper);
  }
  for (const CXmlNode& node : typeElement.selectNodes(L".//" + applicName)) {
    CXmlNode owner = node.parentNode();
    CXmlNode applic = node;
    MoveApplicToGroup(catalogue, group, owner, applic, false);
  }
  return true;
}

// Tidies each reference attribute, then checks its ids against the module's tag elements. These
// must be registered beforehand, since an id without one is reported as not found.
void CMod::ParseRefapplic(const CXmlNode& typeElement) {
  using pressel_mod_applic::rsName;
  const CFileHead* head = mpCFileHead;
  CMessage& hub = rCGetMsgInst();
  for (const CXmlNode& found : vXmlAttributesBelow(typeElement, {rsName(6, head), rsName(254, head)})) {
    CXmlNode reference = found;
    const std::wstring value = reference.sNodeValue();
    std::wstring text = value;
    ShrinkWhitespaces(text);
    text = sCompressBlanks(text);
    // The attribute is rewritten only when the text changed, and the warning shows the value as it
    // was before.
    if (text != value) {
      reference.SetNodeValue(text);
      hub.Write(MSG_WARN, pressel_msg::kRefapplicContainsWhitespacesNormalised, sToUpper(value));
    }
    // A set, so an id repeated in one attribute is looked up and reported once.
    std::set<std::wstring> ids;
    // For "0001 0002" the first blank is at 4, which gives "0001"; start becomes 5, no blank
    // follows, and "0002" ends the loop. An empty value yields no id and no message.
    for (std::size_t start = 0; start <= text.size();) {
      const std::size_t blank = text.find(L' ', start);
      const std::wstring id = text.substr(start, blank == std::wstring::npos ? std::wstring::npos : blank - start);
      if (!id.empty()) ids.insert(id);
      if (blank == std::wstring::npos) break;
      start = blank + 1;
    }
    const CXmlNode owner = reference.selectSingleNode(L"..");
    const std::wstring ownerName = sToUpper(owner ? owner.sBaseName() : std::wstring());
    for (const std::wstring& id : ids) {
      // Only an inline applicability is a valid target, and it is marked as used. The status
      // applicability and other elements each get their own error.
      const CTagElement* target = pGetTagElementById(id);
      if (target == nullptr)
        hub.Write(MSG_ERROR, pressel_msg::kRefapplicNotFoundGivenInlineapplics, ownerName, id);
      else if (const auto* applic = dynamic_cast<const CTagApplic*>(target); applic != nullptr && applic->oIsInline())
        const_cast<CTagApplic*>(applic)->SetStateUsed();
      else if (applic != nullptr)
        hub.Write(MSG_ERROR, pressel_msg::kRefapplicRefersApplicInsteadInlineapplics, ownerName, id);
      else
        hub.Write(MSG_ERROR, pressel_msg::kRefapplicRefersInsteadInlineapplics, ownerName, id, sToUpper(target->rsGetName()));
    }
  }
}

void CMod::ParseStatusApplic(const CXmlNode& status) {
  using pressel_mod_applic::rsName;
  const CFileHead* head = mpCFileHead;
  const bool wiringOrContainer = eGetTypeTag() == 71 || eGetTypeTag() == 66;
  // Without a status applicability the module has none (no parse failure).
  if (const CXmlNode node = status.selectSingleNode(CTag::rsGet(CTag::eRelPath(23), head))) {
    mpCApplic = new CTagApplic(this, node, false, wiringOrContainer);
    // An empty status applicability is an error only under this mandator; without a run the test
    // is skipped.
    if (mpCApplic->oIsEmpty() && mpRun != nullptr && mpRun->oIsMandantPLV()) {
      rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kApplicEmptyElementInvalidMandator, mpRun->rsGetMandator());
      mpCApplic->SetStateDefect();
    }
  }
  if (const CXmlNode group = status.selectSingleNode(CTag::rsGet(CTag::eRelPath(24), head))) {
    const std::wstring& applicName = rsName(266, head);
    for (CXmlNode child = pXMLGetFirstChildW(group); child; child = pXMLGetNextSiblingW(child)) {
      if (child.sBaseName() != applicName) continue;
      auto* inlineApplic = new CTagApplic(this, child, true, wiringOrContainer);
      // One without id is no inline applicability; the module keeps the
      // object, which its engine identifier still names.
      if (inlineApplic->rsGetId().empty())
        mvpCTagElements.push_back(inlineApplic);
      else
        mvpCInlineApplics.push_back(inlineApplic);
    }
  }
  // Needs both steps above. Second-level models of the inline applicabilities that have no partner
  // yet are combined with the one first-level model of the status; an existing partner is not
  // replaced.
  CTagModel* level1 = mpCApplic != nullptr ? mpCApplic->pCGetModelBez1() : nullptr;
  if (level1 == nullptr) return;
  for (const CTagApplic* inlineApplic : mvpCInlineApplics)
    for (CTagModel* model : inlineApplic->rvGetModels())
      if (model->pCGetAndModel() == nullptr && model->oIsBezugsebene2()) model->SetAndModel(level1);
}
