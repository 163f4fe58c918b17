// The applicability annotations of the module XML.
#include "database/database.h"
#include "dataset/data_set.h"
#include "fundel/xml_dom.h"
#include "module/mod.h"
#include "output/annot_common.h"
#include "output/output_annotations.h"
#include "pressel/run_query.h"
#include "tags/tag_applic.h"
#include "tags/tag_parts.h"
#include "tags/tag_refs.h"

namespace pressel_output_applic {
// The header promises an empty tooltip for no item, so the result of a failed lookup can be passed
// in directly; the node then gets no attribute at all instead of an empty one.
void SetTooltip(CXmlNode& node, const CTagISN* item) {
  const std::wstring tip = sGetISNTooltip(item);
  if (!tip.empty()) node.SetAttribute(pressel_annot::rsVX(25), tip);
}
}  // namespace pressel_output_applic

void CMod::WriteApplic(const CXmlNode& element, const CTagApplic* applic, bool isInline) {
  using pressel_annot::rsName;
  using pressel_annot::rsVX;
  using pressel_annot::vSelectDescendants;
  const CFileHead* head = mpCFileHead;
  // A null object is expected here: oWrite passes the result of a dynamic_cast, which is null when
  // the element's id leads to no applicability.
  if (CTag::uGetSchemaMajor(head) > 3 || applic == nullptr) return;
  CXmlNode target = element;
  const int state = applic->iGetLinkState();
  if (state == 2)
    target.SetAttribute(rsVX(8), L"defect");
  else if (isInline && state == 5)
    target.SetAttribute(rsVX(8), L"unused");

  const std::wstring vxid = sXMLGetAttrib(element, rsVX(0));
  const std::wstring& modelName = rsName(head, 271);
  if (modelName.empty()) return;
  const CPubDataSet* set = mpRun != nullptr ? mpRun->pCGetDataSet() : nullptr;
  for (CXmlNode child = pXMLGetFirstChildW(element); child; child = pXMLGetNextSiblingW(child)) {
    if (child.sBaseName() != modelName) continue;
    const std::wstring identifier = sGetApplicModelId(rsGetDMC(), vxid, child);
    // Without a data set or an identifier the model is null and the child is skipped, so the code
    // after that check may use the set without testing it again.
    const CTagModel* model = set != nullptr && !identifier.empty() ? set->pCFindApplModel(identifier, isInline) : nullptr;
    if (model == nullptr) continue;
    child.SetAttribute(rsVX(5), identifier);
    if (model->oIsStateDefect()) child.SetAttribute(rsVX(8), L"defect");
    for (CXmlNode nsn : vSelectDescendants(child, rsName(head, 258))) {
      const CTagNSN number(this, nsn, false);
      pressel_output_applic::SetTooltip(nsn, set->pCFindCSNNSNTagISN(number.rsGetNSN()));
    }
    const std::wstring& mfcName = rsName(head, 143);
    for (CXmlNode pnr : vSelectDescendants(child, rsName(head, 263))) {
      std::wstring number = pnr.sText();
      CorrectTextForDB(number);
      // On a reverse axis [1] is the nearest sibling: in the order M1, P1, M2, P2 the number P2 is
      // looked up with M2, not M1.
      const std::wstring mfc = sXMLGetNodeText(pnr, L"preceding-sibling::" + mfcName + L"[1]");
      pressel_output_applic::SetTooltip(pnr, set->pCFindCSNIdentNoTagISN(mfc, number));
    }
    for (CXmlNode csnref : vSelectDescendants(child, rsName(head, 190))) {
      const CTagCSNRef ref(this, csnref, false);
      pressel_output_applic::SetTooltip(csnref, set->pCFindCSNCSNRefTagISN(ref.msISN, ref.msCSN, ref.msIPP));
    }
  }
}
