// The transformation of a module for the PDF edition, into the work
// folder's PDF subfolder under the module's file name; the module keeps the
// result's bytes for the layout.
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "fundel/convert.h"
#include "fundel/files.h"
#include "fundel/xsl_sheets.h"
#include "helpers/dm_key.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "module/wiring_mod.h"
#include "output/output_common.h"
#include "pressel/creation.h"
#include "pressel/messages.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "pressel/toc_entry_toc.h"
#include "toc/toc_file.h"

namespace pressel_output_xslt {
// The print style sheets mark each element they print plainly, for want of a
// template of its own, with the comment "<!--vxplain NAME-->": one warning per
// element name and module. The text is the result written.
void WarnPlainElements(CMessage& hub, std::string_view text, const std::wstring& module) {
  static constexpr std::string_view kMark = "<!--vxplain ";
  std::set<std::string> names;
  for (std::size_t at = text.find(kMark); at != std::string_view::npos; at = text.find(kMark, at + kMark.size())) {
    const std::size_t start = at + kMark.size();
    const std::size_t end = text.find("-->", start);
    if (end == std::string_view::npos) break;
    names.insert(std::string(text.substr(start, end - start)));
  }
  for (const std::string& name : names) hub.Write(MSG_WARN, pressel_msg::kModulePrintStyleSheetsNo, module, sToWString(name));
}
}  // namespace pressel_output_xslt

bool CMod::oTransformXLS(SPdfTransformJob* job) {
  CMessage::CBlock block;
  return job->pModule->oTransformXLS(block, *job->pContext);
}

bool CMod::oTransformXLS(CMessage::CBlock& block, const SPdfTransformContext& transform) {
  CPubMainBase* run = mpRun;
  if (run != nullptr && run->oIsCreateElectric() && oIsWiringMod(this)) return true;
  const CFileHead* head = mpCFileHead;
  CMessage& hub = rCGetMsgInst();
  block.Init(hub, pressel_msg::kTransformDataModulePDF, head->rsGetFile(), nullptr);
  CheckPubDllStop();
  try {
    const std::wstring& work = transform.msPathWork;
    const std::wstring source = work + L"/XML/" + head->rsGetFile();
    const std::wstring output = work + L"/PDF/" + head->rsGetFile();
    const std::wstring description = run != nullptr ? run->rsGetMIDescPDF() : std::wstring();
    // The publication's code and title for the running header of the pages.
    const CTOCFile* toc = run != nullptr ? run->pCGetToc() : nullptr;
    const CTocEntryTOC* root = toc != nullptr ? toc->pGetMainTocEntry() : nullptr;
    // The module's security class in the words of the title page and the
    // index (none for a class without words: the sheets name its code).
    const std::wstring security = sGetSecClassText(rsGetSecurity(), CTOCFile::eLanguageUsed(toc));
    const std::vector<std::wstring> parameters = {L"VXParamMIDescr", description,
                                                  L"VXParamPubCode", root != nullptr ? root->rsGetCode() : std::wstring(),
                                                  L"VXParamPubTitle", root != nullptr ? root->rsGetTitle() : std::wstring(),
                                                  L"VXParamSecurity", security != rsGetSecurity() ? security : std::wstring()};
    // The result is written whole before it takes the old output's place;
    // a failed transformation leaves the old output as it was. Its bytes are
    // kept for the layout, which then needs not read the file.
    msPdfText.clear();
    const auto keepResult = [&](std::string text) {
      pressel_output_xslt::WarnPlainElements(hub, text, head->rsGetFile());
      msPdfText = std::move(text);
    };
    if (!oTransformXSLReplacing(*transform.mpSheets, transform.msStyleSheet, source, parameters, output,
                                true, keepResult)) {
      hub.Write(MSG_ERROR, pressel_msg::kTransformFailed);
      return false;
    }
    return true;
  } catch (...) {
    pressel_output::ReportOutputFailure(L"CMod::oTransformXLS: ");
  }
  return false;
}
