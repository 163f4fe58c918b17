// The transformation of a module for the PDF edition, into the work
// folder's PDF subfolder under the module's file name.
#include <cstdio>

#include "fundel/xsl_sheets.h"
#include "output/output_common.h"
#include "pressel/dm_key.h"
#include "pressel/file_head.h"
#include "pressel/messages.h"
#include "pressel/mod.h"
#include "pressel/run.h"
#include "pressel/toc_entry_toc.h"
#include "pressel/toc_file.h"
#include "win/utf8.h"

bool CMod::oTransformXLS(CMod* module) {
  CMessage::CBlock block;
  return module->oTransformXLS(block);
}

bool CMod::oTransformXLS(CMessage::CBlock& block) {
  CPubMainBase* run = gpCPubMain;
  if (run != nullptr && run->oIsCreateElectric() && oIsWiringMod(this)) return true;
  const CFileHead* head = mpCFileHead;
  CMessage& hub = rCGetMsgInst();
  block.Init(hub, 36088, head->rsGetFile(), nullptr);
  CheckPubDllStop();
  try {
    const std::wstring& work = gmPDFAllContext.msPathWork;
    const std::wstring source = work + L"/XML/" + head->rsGetFile();
    const std::wstring output = work + L"/PDF/" + head->rsGetFile();
    const std::wstring description = run != nullptr ? run->rsGetMIDescPDF() : std::wstring();
    // The publication's code and title for the running header of the pages.
    const CTOCFile* toc = run != nullptr ? run->pCGetToc() : nullptr;
    const CTocEntryTOC* root = toc != nullptr ? toc->pGetMainTocEntry() : nullptr;
    const std::vector<std::wstring> parameters = {L"VXParamMIDescr", description,
                                                  L"VXParamPubCode", root != nullptr ? root->rsGetCode() : std::wstring(),
                                                  L"VXParamPubTitle", root != nullptr ? root->rsGetTitle() : std::wstring()};
    const std::wstring temp = pressel_output::sTempPathFor(output);
    bool done = false;
    try {
      done = oTransformXSLWithParams(*gmPDFAllContext.mpSheets, gmPDFAllContext.msStyleSheet, source, parameters, temp);
    } catch (...) {
      std::remove(sUtf16ToUtf8(temp).c_str());
      throw;
    }
    if (!done) {
      std::remove(sUtf16ToUtf8(temp).c_str());
      hub.Write(MSG_ERROR, 39035, std::wstring(L"transformation failed in CMod::oTransformXLS"));
      return false;
    }
    pressel_output::RenameOver(temp, output);
    return true;
  } catch (...) {
    pressel_output::ReportOutputFailure(L"CMod::oTransformXLS: ");
  }
  return false;
}
