// The module XML writer: starts from the tree the parse kept, or else loads
// the working copy the parse saved, runs the annotation writers in their
// fixed order, puts the declaration and the business rules in and saves the
// module in place; in a viewer preview it also copies the module's data-set
// list.
#include <fstream>
#include <iterator>

#include "brex/brex.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/find_replace.h"
#include "fundel/message_ids.h"
#include "fundel/paths.h"
#include "fundel/xml_dom.h"
#include "helpers/dm_key.h"
#include "helpers/output_helpers.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "module/mod_blanks.h"
#include "module/mod_kept_document.h"
#include "module/mod_steps.h"
#include "module/wiring_mod.h"
#include "output/ds_list.h"
#include "output/output_common.h"
#include "output/vxid_index.h"
#include "pressel/messages.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "tags/tag_applic.h"
#include "tags/tag_proc.h"
#include "win/utf8.h"
#include "xml/error.h"

namespace pressel_output {
const wchar_t kModSelectionNamespaces[] =
    L"xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
    L"xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
    L"xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
    L"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";

// Makes the index the module's for the scope of one write.
class CIndexScope {
 public:
  CIndexScope(CVXIdIndex*& slot, CVXIdIndex* index) : mrSlot(slot) { mrSlot = index; }
  ~CIndexScope() { mrSlot = nullptr; }
  CIndexScope(const CIndexScope&) = delete;
  CIndexScope& operator=(const CIndexScope&) = delete;

 private:
  CVXIdIndex*& mrSlot;
};

// A node a step must call a method on: a missing one is a DOM failure
// without description.
const CXmlNode& rRequired(const CXmlNode& node) {
  if (!node) throw CXmlError(E_POINTER, L"");
  return node;
}

// The module document as the writers read it: no validation, the internal
// subset read and nothing external, the four selection prefixes.
CXmlDocument LoadModuleDocument(const std::wstring& path) {
  CXmlDocument document = pCXMLCreateInstanceW();
  document.SetValidateOnParse(false);
  document.SetProhibitDTD(false);
  document.SetResolveExternals(false);
  document.SetSelectionNamespaces(kModSelectionNamespaces);
  // The word spaces of mixed content stay, as in the parsed module; the layout blanks go.
  document.SetPreserveWhiteSpace(true);
  if (!document.load(path)) CMessage::XMLThrowParserErrorW(document);
  if (const CXmlNode root = document.documentElement()) pressel_mod::RemoveLayoutBlanks(root);
  document.SetPreserveWhiteSpace(false);
  return document;
}

std::string sReadBytes(const std::wstring& path, bool& ok) {
  std::ifstream in(sUtf16ToUtf8(path), std::ios::binary);
  ok = static_cast<bool>(in);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ok = ok && !in.bad();
  return bytes;
}

// The viewer preview's copy of the module's data-set list beside the module
// XML, with the style-sheet script and XML references; its name, or empty
// when there is no list or it could not be written (Warn 39018).
std::wstring sCopyDsList(const CFileHead& head, CPubMainBase& run) {
  std::wstring name;
  SplitPath(head.rsGetFile(), nullptr, &name, nullptr);
  name += L".ds.xml";
  const std::wstring source = run.rsGetPathInModule() + L"/" + name;
  const std::wstring target = sWorkPath(&run, {L"XML", name});
  if (!oFileExist(source)) return {};
  bool read = false;
  const std::string bytes = sReadBytes(source, read);
  if (!read) {
    rCGetMsgInst().Write(MSG_WARN, fundel_msg::kFileCannotSaved, target);
    return {};
  }
  std::wstring style = run.rsGetTStyle();
  FindRepl(style, L"prvwIETD", L"suppl-online");
  FindRepl(style, L"$$lang$$", sSafeStyleLanguage(run.sGetTocLang()));
  const std::string script = sUtf16ToUtf8(sGetXsltPolyfillScript(style));
  try {
    WriteFileReplacing(target, sHtmlRefsToXml(sInsertAfterDsListLines(bytes, script)));
  } catch (const CVXExceptionW&) {
    rCGetMsgInst().Write(MSG_WARN, fundel_msg::kFileCannotSaved, target);
    return {};
  }
  return name;
}
}  // namespace pressel_output

bool CMod::oWrite(CMod* module) {
  CMessage::CBlock block;
  return module->oWrite(block);
}

bool CMod::oWrite(CMessage::CBlock& block) {
  // The tree kept from the parse goes with this write, whatever it does.
  const std::unique_ptr<pressel_mod::CKeptDocument> kept = std::move(mpKeptDocument);
  CPubMainBase* run = mpRun;
  const CFileHead* head = mpCFileHead;
  CMessage& hub = rCGetMsgInst();
  const bool html = run != nullptr && run->oIsCreaPrvwHTML();
  const bool ietd = run != nullptr && run->oIsCreaPrvwIETD();
  const bool fm = run != nullptr && run->oIsCreaFM();
  if (!html && !ietd && !fm && run != nullptr && run->oIsCreateElectric() && oIsWiringMod(this)) return true;
  block.Init(hub, pressel_msg::kWriteDataModule, head->rsGetFile(), head->pcGetModType());
  CheckPubDllStop();
  if (head->eGetIssType() == eIssDeleted && !ietd) {
    hub.Write(MSG_WARN, pressel_msg::kIssnoTYPEDeletedDataModule);
    return true;
  }
  try {
    if (run == nullptr) throw CXmlError(E_POINTER, L"");
    std::wstring path = run->rsGetPathWork() + L"/";
    if ((run->uGetUnitTestFlags() & CPubMainBase::kUtWorkXmlFolder) != 0) path += L"XML/";
    path += head->rsGetFile();
    CXmlDocument document = kept ? kept->TakeIfUnchanged(path) : CXmlDocument();
    if (!document) document = pressel_output::LoadModuleDocument(path);
    pressel_output::CVXIdIndex index(document);
    pressel_output::CIndexScope scope(mpCVXIdIndex, &index);
    const CXmlNode root = pressel_output::rRequired(document.documentElement());
    const CXmlNode status = root.selectSingleNode(CTag::rsGet(CTag::eName(17), head));
    const CXmlNode content = root.selectSingleNode(CTag::rsGet(CTag::eName(32), head));
    if (html || ietd)
      AddXsltPolyfillScript(document, run->sGetStylesheetPath(ietd ? rsGetLanguage() : run->sGetTocLang()));
    if (const CTagApplic* applic = pGetApplic()) {
      const CXmlNode node = pressel_output::rRequired(status).selectSingleNode(CTag::rsGet(CTag::eRelPath(23), head));
      WriteApplic(node, applic, false);
    }
    if (!rvpGetInlineApplics().empty()) {
      const CXmlNode group = pressel_output::rRequired(status).selectSingleNode(CTag::rsGet(CTag::eRelPath(24), head));
      const std::wstring& applicName = CTag::rsGet(CTag::eName(266), head);
      const std::wstring& vxidName = CTag::rsGet(CTag::eVXName(0));
      for (CXmlNode child = pXMLGetFirstChildW(group); child; child = pXMLGetNextSiblingW(child))
        if (child.sBaseName() == applicName)
          WriteApplic(child, dynamic_cast<const CTagApplic*>(pGetTagElementByVXId(sXMLGetAttrib(child, vxidName))),
                      true);
    }
    ApplyCorrections(document, content);
    WriteCitedTitle(document, root);
    WriteRefs(pressel_output::rRequired(content));
    WriteRefWaCa(document, content);
    const CXmlNode type = pressel_output::rRequired(content.selectSingleNode(rsGetTypeTag()));
    Write_attimg(type);
    Write_attmedia(type);
    WriteFigures(document, type, pressel_output::vListOf(rvGetFigures()));
    WriteMultimedias(document, type, pressel_output::vListOf(rvGetMultimedias()));
    WriteTables(document, type, pressel_output::vListOf(rvGetTables()));
    WriteSeqLists(document, type, pressel_output::vSeqListItems(rvGetSeqLists()));
    Write_vxlink(document, type);
    // The module's list of references names its targets as its text does (issue 4).
    if (head->uGetSchemaMajor() >= 4)
      if (const CXmlNode refs = content.selectSingleNode(CTag::rsGet(CTag::eName(33), head))) WriteRefsList(document, refs);
    WriteExtended(document, type);

    CXmlNode top = document.asNode();
    const CXmlNode first = top.firstChild();
    if (first && first.eType() == eXmlPI && first.sNodeName() == L"xml") top.removeChild(first);
    top.insertBefore(document.createProcessingInstruction(L"xml", L"version='1.0'"), top.firstChild());
    if (oIsBrexDefect(mCStatus)) CXmlNode(root).SetAttribute(CTag::rsGet(CTag::eVXName(8)), L"brexerror");
    const CBrex* brex = pCGetParsedBrex(mCStatus);
    if (brex == nullptr) brex = pressel_mod::pCGetDefaultBrex(mpRun);
    if (brex != nullptr) brex->WriteDM(root, head->eGetModType());
    pressel_output::SaveReplacing(document, path);
    if (ietd) {
      std::wstring list = pressel_output::sCopyDsList(*head, *run);
      if (!list.empty()) msDsFile = std::move(list);
    }
    return true;
  } catch (...) {
    pressel_output::ReportOutputFailure(L"CMod::oWrite: ");
  }
  return false;
}
