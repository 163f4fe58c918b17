// FrameMaker XML of a module: the module XML transformed with the run's
// style sheet, from the root's start tag on, behind the FrameMaker document
// instruction; written once, through a temporary file.
#include <filesystem>

#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "fundel/paths.h"
#include "fundel/xml_dom.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "output/fxml_cut.h"
#include "output/output_common.h"
#include "pressel/messages.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "win/utf8.h"
#include "xml/error.h"
#include "xml/xslt.h"

namespace pressel_output {
// The bytes of the FrameMaker XML file of the transformation result, or
// throws CVXExceptionW 39035 naming the output file when it has no root.
std::string sFxmlBytes(const std::string& result, const std::wstring& name, const std::wstring& output) {
  const std::size_t root = uFindRootStart(result);
  if (root == std::string::npos)
    throw CVXExceptionW(pressel_msg::kNoRootStartTag, output);
  return "<?Fm Document " + sToString(name) + ".fm?>\r\n" + result.substr(root);
}

// The style sheet document: externals resolved, only from its own folder.
CXmlDocument LoadFxmlStyleSheet(const std::wstring& path) {
  CXmlDocument style = pCXMLCreateInstanceW();
  style.SetResolveExternals(true);
  std::wstring folder;
  SplitPath(path, &folder, nullptr, nullptr);
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(sUtf16ToUtf8(folder.empty() ? L"." : folder), error);
  if (!error && std::filesystem::is_directory(absolute, error)) style.AddExternalRoot(sUtf8ToUtf16(absolute.string()));
  if (!style.load(path)) CMessage::XMLThrowParserErrorW(style);
  return style;
}
}  // namespace pressel_output

bool CMod::oWriteFXML(CMod* module) {
  CMessage::CBlock block;
  return module->oWriteFXML(block);
}

bool CMod::oWriteFXML(CMessage::CBlock& block) {
  CPubMainBase* run = mpRun;
  const CFileHead* head = mpCFileHead;
  block.Init(rCGetMsgInst(), pressel_msg::kWriteDataModuleFrameMaker, head->rsGetFile(), nullptr);
  CheckPubDllStop();
  try {
    if (run == nullptr) throw CXmlError(E_POINTER, L"");
    const std::wstring style = run->rsAddBasePath(run->rsGetTStyle(), ePubPathIni);
    const std::wstring folder = run->rsAddBasePath(run->rsGetPathOut(), ePubPathOut);
    const std::wstring source = pressel_output::sWorkPath(mpRun, {L"XML", head->rsGetFile()});
    std::wstring name;
    SplitPath(head->rsGetFile(), nullptr, &name, nullptr);
    const std::wstring output = folder + L"/" + name + L".fxml";
    const CXmlDocument styleDocument = pressel_output::LoadFxmlStyleSheet(style);
    CXmlDocument input = pCXMLCreateInstanceW();
    input.SetValidateOnParse(false);
    input.SetProhibitDTD(false);
    if (!input.load(source)) CMessage::XMLThrowParserErrorW(input);
    CXslProcessor processor = CXslTemplate(styleDocument).createProcessor();
    processor.SetInput(input);
    if (!processor.transform()) throw CXmlError(E_FAIL, L"The transformation was ended by the style sheet.");
    const std::string bytes = pressel_output::sFxmlBytes(sUtf16ToUtf8(processor.sOutput()), name, output);
    try {
      pressel_output::WriteFileReplacing(output, bytes);
    } catch (const CVXExceptionW&) {
      rCGetMsgInst().Write(MSG_CRITICAL, fundel_msg::kFileCannotSaved, output);
      return false;
    }
    return true;
  } catch (...) {
    pressel_output::ReportOutputFailure(L"CMod::oWriteFXML: ");
  }
  return false;
}
