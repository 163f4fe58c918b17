// The XML editing engine: catalogue values and applicability.
#include "applic/applic.h"
#include "dom_edit/dom_edit_text.h"
#include "dom_edit/write_dom.h"
#include "fundel/strings.h"
#include "fundel/xml_dom.h"

void CQuirevoWriteDOM::CatalogueValue(const std::string& text) {
  const std::string field = sToUpper(rsCurrent());
  if (dom_edit::oIsOneOf(field, {"QNA", "MFC", "PNR", "DFP", "UOI", "UCE", "UCA", "ICY", "SMR", "EFY"}))
    mmIsnValues[field] = text;
}

void CQuirevoWriteDOM::WriteRefApplic(const CXmlNode& element, const std::string& name) {
  if (moFrameMaker || !mpApplic || !moInContent || name == "prdstatus" || name == "ics") return;
  if (!sXMLGetAttrib(element, "refapplic").empty()) return;
  const CXmlNode applic = element.selectSingleNode(L"applic");
  if (!applic) return;
  // With the start tag, so that it stays there when the tag is collected.
  PutAttr("REFAPPLIC", sEscapeWriterValue(mpApplic->rsGetIdOfApplic(applic), '\''));
}

void CQuirevoWriteDOM::StatusApplicEnd() {
  if (moFrameMaker || !mpApplic) return;
  mpApplic->WriteApplicSel(mCOut.pGet(), msLanguage == "de" ? 1 : 0);
  mvElementStack.push_back("\x01");  // a parent no rule knows
  for (CXmlNode applic = mpApplic->pGetNextInlineApplic(); applic; applic = mpApplic->pGetNextInlineApplic()) {
    WriteStraight("<INLINEAPPLICS>\n");
    EditElement(applic, 0);
    WriteStraight("</INLINEAPPLICS>\n");
  }
  mvElementStack.pop_back();
}
