// The replay of the corrections the checks recorded, on the output document.
#include "fundel/strings.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "output/sibling_order.h"
#include "output/vxid_index.h"
#include "pressel/messages.h"
#include "xml/error.h"

namespace pressel_output {
// A new element of the step's name, in no namespace, at its place among the
// parent's children (else as last child).
CXmlNode AppendStep(CXmlDocument& document, CXmlNode parent, const std::wstring& step) {
  return InsertInOrder(parent, document.createNode(eXmlElement, step, L""));
}

std::vector<std::wstring> vSteps(const std::wstring& path) {
  std::vector<std::wstring> steps;
  SplitString(steps, path, L'/');
  if (steps.empty()) steps.emplace_back();
  return steps;
}

// The node at the relative path below the element; missing steps are
// created below the deepest one found.
CXmlNode ReachPath(CXmlDocument& document, const CXmlNode& element, const std::wstring& path) {
  if (CXmlNode found = element.selectSingleNode(path)) return found;
  CXmlNode current = element;
  bool creating = false;
  for (const std::wstring& step : vSteps(path)) {
    if (!creating) {
      if (CXmlNode found = current.selectSingleNode(step)) {
        current = found;
        continue;
      }
      creating = true;
    }
    current = AppendStep(document, current, step);
  }
  return current;
}
}  // namespace pressel_output

void CMod::WriteCitedTitle(CXmlDocument& document, const CXmlNode& root) const {
  if (!moCitedTitle || mpCFileHead == nullptr) return;
  const bool four = mpCFileHead->uGetSchemaMajor() >= 4;
  const CXmlNode items =
      root.selectSingleNode(four ? L"identAndStatusSection/dmAddress/dmAddressItems" : L"idstatus/dmaddres");
  if (!items) return;
  CXmlNode title = pressel_output::AppendStep(document, items, four ? L"dmTitle" : L"dmtitle");
  pressel_output::AppendStep(document, title, four ? L"techName" : L"techname").SetText(rsGetTechname());
  if (!rsGetInfoname().empty())
    pressel_output::AppendStep(document, title, four ? L"infoName" : L"infoname").SetText(rsGetInfoname());
}

void CMod::ApplyCorrections(CXmlDocument& document, const CXmlNode& content) {
  if (mvCorrections.empty()) return;
  if (!content) throw CXmlError(E_POINTER, L"");
  const pressel_output::CIndexFor index(mpCVXIdIndex, document);
  const std::wstring& vxidName = CTag::rsGet(CTag::eVXName(0));
  for (const SCorrection& correction : mvCorrections) {
    CXmlNode element = index->Find(content, correction.msVXId);
    if (!element) {
      rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kContentTagCouldNotChanged, correction.msVXId);
      continue;
    }
    switch (correction.meKind) {
      case eCorrText:
        if (correction.msName.empty())
          element.SetText(correction.msValue);
        else
          pressel_output::ReachPath(document, element, correction.msName).SetText(correction.msValue);
        break;
      case eCorrAddPath: {
        const std::vector<std::wstring> steps = pressel_output::vSteps(correction.msName);
        CXmlNode current = element;
        for (std::size_t i = 0; i < steps.size(); ++i) {
          CXmlNode found = i + 1 < steps.size() ? current.selectSingleNode(steps[i]) : CXmlNode();
          current = found ? found : pressel_output::AppendStep(document, current, steps[i]);
        }
        if (steps.size() == 1) {
          current.SetAttribute(vxidName, correction.msValue);
          index->Add(correction.msValue, current);
        } else {
          current.SetText(correction.msValue);
        }
        break;
      }
      case eCorrAttr:
        element.SetAttribute(correction.msName, correction.msValue);
        if (correction.msName == vxidName) index->Add(correction.msValue, element);
        break;
      case eCorrRemove:
        element.parentNode().removeChild(element);
        break;
      default:
        break;
    }
  }
  mvCorrections.clear();
}
