// Versions and the technical and operational conditions of an applicability model.
#include "library/message_ids.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "tags/tag_applic.h"
#include "tags/tag_values.h"

// The ranges of all child elements end up in one list, so which child a range came from is no
// longer visible afterwards.
CTagVersion::CTagVersion(ITagModule* module, const CXmlNode& node)
    : CTagElement(module, node, false), msVersion(pressel_tag_values::sAttr(module, node, 274)) {
  unsigned children = 0;
  for (CXmlNode child = pressel_tag_values::FirstElement(node); child; child = pressel_tag_values::NextElement(child)) {
    ++children;
    ReadSingleRangeValues(module->pGetRun(), module->pGetFileHead(), child, mvSRanges);
  }
  const CPubMainBase* run = module->pGetRun();
  // Two or more children are reported only for mandator PLV_3.4.0 with schema major 2. It is just
  // a warning: the ranges read above are kept.
  if (children >= 2 && run != nullptr && run->oIsMandant(L"PLV_3.4.0") &&
      CTag::uGetSchemaMajor(module->pGetFileHead()) == 2)
    rCGetMsgInst().Write(MSG_WARN, pressel_msg::kMultipleVersrankElementsNotAllowed, run->rsGetMandator());
}

CTagTechcond::CTagTechcond(ITagModule* module, const CXmlNode& node, unsigned uGroup)
    : CTagElement(module, node, false),
      meType(CTag::eGetAttrTechcondTcType(pressel_tag_values::sAttrRaw(module, node, 285), module->pGetFileHead())),
      msTcNo(pressel_tag_values::sAttr(module, node, 286)),
      muGroup(uGroup) {}

// Serves the pre and post values, which are attributes of the group's element and so have no
// element of their own.
CTagTechcond::CTagTechcond(eApplicTcType type, const std::wstring& number, unsigned uGroup)
    : meType(type), msTcNo(number), muGroup(uGroup) {}

// Accepts two forms. One lists conditions as child elements; the other holds a pre and a post
// attribute. There, pre "5" and post "5" give a single eTcPreAndPost condition, while "5" and "6"
// give an eTcPre and then an eTcPost one. With both empty the list stays empty. All conditions
// carry the same group number.
CTagTechconds::CTagTechconds(ITagModule* module, const CXmlNode& node, unsigned uGroup) : CTagElement(module, node, false) {
  using namespace pressel_tag_values;
  auto add = [&](CTagTechcond* condition) {
    condition->SetParent(this);
    mvpTechconds.emplace_back(condition);
  };
  const std::wstring name = node.sBaseName();
  // A vocabulary name can be empty, so an unnamed node is ruled out first; otherwise two empty
  // names would match.
  if (!name.empty() && name == rsName(module, 282)) {
    const std::wstring& techcond = rsName(module, 283);
    for (CXmlNode child = FirstElement(node); child; child = NextElement(child))
      if (child.sBaseName() == techcond) add(new CTagTechcond(module, child, uGroup));
  } else if (!name.empty() && name == rsName(module, 291)) {
    const std::wstring pre = sAttr(module, node, 292);
    const std::wstring post = sAttr(module, node, 293);
    if (!pre.empty() && pre == post) {
      add(new CTagTechcond(eTcPreAndPost, pre, uGroup));
      return;
    }
    if (!pre.empty()) add(new CTagTechcond(eTcPre, pre, uGroup));
    if (!post.empty()) add(new CTagTechcond(eTcPost, post, uGroup));
  }
}

CTagOpcond::CTagOpcond(ITagModule* module, const CXmlNode& node, unsigned uGroup)
    : CTagElement(module, node, false),
      msOpcNo(pressel_tag_values::sAttr(module, node, 304)),
      msOpcCode(pressel_tag_values::sAttr(module, node, 305)),
      msConfirmed(pressel_tag_values::sAttrRaw(module, node, 306)),
      muGroup(uGroup) {}

CTagOpconds::CTagOpconds(ITagModule* module, const CXmlNode& node, unsigned uGroup) : CTagElement(module, node, false) {
  using namespace pressel_tag_values;
  const std::wstring name = node.sBaseName();
  // The group stays in place but empty when the node is not the expected element.
  if (name.empty() || name != rsName(module, 302)) return;
  const std::wstring& opcond = rsName(module, 303);
  for (CXmlNode child = FirstElement(node); child; child = NextElement(child)) {
    // Other child elements are passed over without a message.
    if (child.sBaseName() != opcond) continue;
    mvpOpconds.push_back(std::make_unique<CTagOpcond>(module, child, uGroup));
    // The parent is set once the list owns the condition, and every condition shares the group
    // number given to this object.
    mvpOpconds.back()->SetParent(this);
  }
}
