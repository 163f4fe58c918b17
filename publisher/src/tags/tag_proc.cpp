#include "tags/tag_proc.h"

#include <limits>

#include "fundel/text_tests.h"
#include "tags/tag_module.h"
#include "tags/tag_techrep.h"
#include "tags/tag_values.h"

namespace pressel_tag_proc {
using namespace pressel_tag_values;

std::unique_ptr<CTagXMLText> pTitleRecord(ITagModule* module, const CXmlNode& node) {
  const CXmlNode title = FirstChildNamed(node, rsName(module, 4));
  return std::make_unique<CTagXMLText>(title ? module : nullptr, module->pGetFileHead(), title);
}

// Digits only (the empty text gives 0), saturating at the largest value; -1
// for anything else.
std::int32_t iQuantity(const std::wstring& text) {
  if (!oIsNumber(text)) return -1;
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  std::int64_t value = 0;
  for (wchar_t c : text) {
    value = value * 10 + (c - L'0');
    if (value > kMax) return static_cast<std::int32_t>(kMax);
  }
  return static_cast<std::int32_t>(value);
}

bool oIsElementNamed(const CXmlNode& node, const std::wstring& name) {
  return node && node.eType() == eXmlElement && !name.empty() && node.sBaseName() == name;
}
}  // namespace pressel_tag_proc

CTagCascade::CTagCascade(ITagModule* module, const CXmlNode& node, std::uint64_t number, const std::wstring& prefix)
    : CTagElement(module, node), msNumPrefix(prefix), muNum(number) {
  mpTitle = pressel_tag_proc::pTitleRecord(module, node);
  meCascName = CTag::eGetCascElemName(node.sBaseName(), module->pGetFileHead());
}

std::wstring CTagCascade::sGetLinkNum() const { return msNumPrefix + std::to_wstring(muNum); }

std::wstring CTagCascade::sGetLinkTitle() { return mpTitle ? mpTitle->rsGetText() : std::wstring(); }

CTagSeqList::CTagSeqList(ITagModule* module, const CXmlNode& node, const std::wstring& prefix)
    : CTagElement(module, node), msNumPrefix(prefix) {
  mpTitle = pressel_tag_proc::pTitleRecord(module, node);
}

CTagSeqList::~CTagSeqList() = default;

std::wstring CTagSeqList::sGetLinkTitle() { return mpTitle ? mpTitle->rsGetText() : std::wstring(); }

void CTagSeqList::AddItem(CTagItem* item) {
  if (item == nullptr) return;
  item->SetParent(this);
  mvpItems.emplace_back(item);
}

CTagItem::CTagItem(ITagModule* module, const CXmlNode& node, DWORD number) : CTagElement(module, node), muNum(number) {}

std::wstring CTagItem::sGetLinkNum() const {
  const auto* list = dynamic_cast<const CTagSeqList*>(pGetParentTagElement());
  return (list != nullptr ? list->msNumPrefix : std::wstring()) + std::to_wstring(muNum);
}

CTagAnswer::CTagAnswer(ITagModule* module, const CXmlNode& node)
    : CTagElement(module, node), msNextActionRef(pressel_tag_values::sAttr(module, node, 67)) {}

CTagReqPers::CTagReqPers(ITagModule* module, CXmlNode& cursor) : CTagElement(module, cursor) {
  using namespace pressel_tag_values;
  using pressel_tag_proc::oIsElementNamed;
  const CXmlNode first = cursor;
  bool taken = false;
  auto take = [&](unsigned id) {
    if (!oIsElementNamed(cursor, rsName(module, id))) return false;
    taken = true;
    return true;
  };
  auto next = [&]() { cursor = NextElement(cursor); };
  // The four details of an entry from the element that holds them.
  auto readDetail = [&](const CXmlNode& node, unsigned id) {
    switch (id) {
      case 227: msCategory = sAttr(module, node, 8); break;
      case 228: msSkill = sAttr(module, node, 7); break;
      case 229: msTrade = sNormal(node.sText()); break;
      case 230: msEstTime = sNormal(node.sText()); break;
      default: break;
    }
  };
  bool head = false;
  if (take(224)) {
    moAsRequired = true;
    head = true;
  } else if (take(225)) {
    msMan = sAttr(module, cursor, 226);
    head = true;
  }
  if (head) {
    if (CTag::uGetSchemaMajor(module->pGetFileHead()) >= 4) {
      for (unsigned id : {227u, 228u, 229u, 230u})
        if (const CXmlNode detail = FirstChildNamed(cursor, rsName(module, id))) readDetail(detail, id);
    }
    next();
  }
  for (unsigned id : {227u, 228u, 229u, 230u}) {
    if (!take(id)) continue;
    readDetail(cursor, id);
    next();
  }
  if (!taken && cursor == first) next();
}

CTagIPCLink::CTagIPCLink(ITagModule* module, const CXmlNode& node, bool ippRefs) : CTagElement(module, node) {
  using namespace pressel_tag_values;
  const std::wstring& nomen = rsName(module, 5);
  const std::wstring& ippref = rsName(module, 189);
  const std::wstring& csnref = rsName(module, 190);
  const std::wstring& identno = rsName(module, 145);
  const std::wstring& nsn = rsName(module, 258);
  msNomen = sNormal(sTextOf(FirstChildNamed(node, nomen)));
  std::vector<CXmlNode> csnRefs, identNos, nsns;
  for (CXmlNode child = FirstElement(node); child; child = NextElement(child)) {
    const std::wstring name = child.sBaseName();
    if (name.empty()) continue;
    if (ippRefs && name == ippref) mvpIPPRefs.push_back(std::make_unique<CTagIPPRef>(module, child));
    else if (name == csnref) csnRefs.push_back(child);
    else if (name == identno) identNos.push_back(child);
    else if (name == nsn) nsns.push_back(child);
  }
  for (const CXmlNode& child : csnRefs) {
    if (CTagCSNRef* ref = module->pAddCSNRef(child)) {
      ref->SetParent(this);
      mvpCSNRefs.push_back(ref);
    }
  }
  for (const CXmlNode& child : identNos) {
    if (CTagTRRef* ref = module->pAddTRRef(child)) {
      ref->SetParent(this);
      mvpTRRefs.push_back(ref);
    }
  }
  for (const CXmlNode& child : nsns) {
    mvpNSNs.push_back(std::make_unique<CTagNSN>(module, child, true));
    mvpNSNs.back()->SetParent(this);
  }
}

CTagIPCLink::~CTagIPCLink() = default;

CTagSuSuSpa::CTagSuSuSpa(ITagModule* module, const CXmlNode& node, DWORD number)
    : CTagIPCLink(module, node, false), muNum(number) {
  using namespace pressel_tag_values;
  msUnit = sNormal(sTextOf(Select(node, rsName(module, 240))));
  msQty = sNormal(sTextOf(Select(node, rsName(module, 239))));
  miQty = pressel_tag_proc::iQuantity(msQty);
}
