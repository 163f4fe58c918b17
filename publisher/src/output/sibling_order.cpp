#include "output/sibling_order.h"

#include <array>
#include <string>
#include <vector>

namespace pressel_output_order {
struct SOrder {
  const wchar_t* pcParent;
  std::vector<std::wstring> vsChildren;  // in the schema's order; alternatives share a place
};

// The issue 4 reference: identification, address items (title, issue date),
// behaviour; the older reference: code, title, issue, issue date, language.
const std::array<SOrder, 5> kOrders = {{
    {L"dmRef", {L"dmRefIdent", L"dmRefAddressItems", L"behavior"}},
    {L"dmRefAddressItems", {L"dmTitle", L"issueDate"}},
    {L"dmTitle", {L"techName", L"infoName", L"infoNameVariant"}},
    {L"refdm", {L"avee|age", L"dmtitle", L"issno", L"issdate", L"language"}},
    {L"dmtitle", {L"techname", L"infoname"}},
}};

// The place of the name in the order; -1 when it has none.
int iPlace(const std::vector<std::wstring>& order, const std::wstring& name) {
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::wstring& entry = order[i];
    for (std::size_t start = 0; start <= entry.size();) {
      const std::size_t bar = entry.find(L'|', start);
      const std::size_t end = bar == std::wstring::npos ? entry.size() : bar;
      if (entry.compare(start, end - start, name) == 0) return static_cast<int>(i);
      start = end + 1;
    }
  }
  return -1;
}
}  // namespace pressel_output_order

namespace pressel_output {
CXmlNode InsertInOrder(CXmlNode parent, const CXmlNode& element) {
  using namespace pressel_output_order;
  const std::wstring parentName = parent.sNodeName();
  for (const SOrder& order : kOrders) {
    if (parentName != order.pcParent) continue;
    const int place = iPlace(order.vsChildren, element.sNodeName());
    if (place < 0) break;
    for (CXmlNode child = parent.firstChild(); child; child = child.nextSibling())
      if (child.eType() == eXmlElement && iPlace(order.vsChildren, child.sNodeName()) > place)
        return parent.insertBefore(element, child);
    break;
  }
  return parent.appendChild(element);
}
}  // namespace pressel_output
