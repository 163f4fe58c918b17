// The parse driver of a module: load with the schema, repairs, the content
// walk in its fixed order, the business-rules check and the working copy.
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <functional>
#include <thread>

#include "brex/brex.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/messages.h"
#include "fundel/s1000d_codes.h"
#include "fundel/strings.h"
#include "fundel/xml_dom.h"
#include "helpers/dm_key.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "input/unreadable.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "module/mod_documents_ahead.h"
#include "module/mod_internal.h"
#include "module/mod_kept_document.h"
#include "module/mod_load_thread.h"
#include "module/mod_steps.h"
#include "module/wiring_mod.h"
#include "pressel/messages.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "win/utf8.h"
#include "xml/doctype.h"
#include "xml/element_index.h"
#include "xml/error.h"
#include "xml/schema.h"

namespace pressel_mod_parse {
const std::wstring& rsName(unsigned id, const CFileHead* head) { return CTag::rsGet(CTag::eName(id), head); }

void WriteMajor(const std::wstring& text) { rCGetMsgInst().Write(MSG_MAJOR, pressel_msg::kFunctionFailure, L"CMod::oParse", text); }

// The names whose descendants of the content the parsers select: figures,
// multimedia, tables, symbols, sequential lists, applicabilities and the
// references; for the repairs of the old issues (major below 3) also the
// hotspots, and for majors 2 and 3 the technical-repository references.
std::vector<std::wstring> vIndexedNames(const CFileHead* head, unsigned long major) {
  std::vector<std::wstring> names;
  for (unsigned id : {165u, 177u, 194u, 163u, 164u, 160u, 266u, 179u, 186u, 188u, 190u})
    if (!rsName(id, head).empty()) names.push_back(rsName(id, head));
  if (major < 3 && !rsName(171, head).empty()) names.push_back(rsName(171, head));
  std::vector<std::wstring> references;
  if ((major == 2 || major == 3) && pressel_mod::oSplitDescendantPath(rsName(130, head), references))
    names.insert(names.end(), references.begin(), references.end());
  return names;
}

// Lends the module the index while its parse steps run.
class CIndexInUse {
 public:
  CIndexInUse(const CXmlElementIndex*& slot, const CXmlElementIndex* index) : mrSlot(slot) { mrSlot = index; }
  ~CIndexInUse() { mrSlot = nullptr; }
  CIndexInUse(const CIndexInUse&) = delete;
  CIndexInUse& operator=(const CIndexInUse&) = delete;

 private:
  const CXmlElementIndex*& mrSlot;
};

// Writes the document into a nameless file of the folder and names it the
// target: false when the file system or the process cannot make or reach
// such a file (nothing is written then); throws when the write or the
// naming fails (nothing is left then).
bool oSavedAsNewFile(const CXmlDocument& document, const std::string& folder, const std::wstring& target) {
  const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const std::string handle = "/proc/self/fd/" + std::to_string(fd);
  if (access(handle.c_str(), W_OK) != 0) {
    close(fd);
    return false;
  }
  try {
    // Written through the descriptor: opened again by its path, the file
    // would be truncated, and on some file systems a file truncated to
    // nothing starts its write-back when it is closed, in the parsing thread.
    if (!document.oWriteTo(fd)) document.save(sUtf8ToUtf16(handle));
  } catch (...) {
    close(fd);
    throw;
  }
  const bool named = linkat(AT_FDCWD, handle.c_str(), AT_FDCWD, sUtf16ToUtf8(target).c_str(), AT_SYMLINK_FOLLOW) == 0;
  close(fd);
  if (!named) throw CXmlError(XML_E_FILE, L"The file cannot be written: " + target);
  return true;
}
}  // namespace pressel_mod_parse

namespace pressel_mod {
std::wstring sLogCode(const CFileHead& head) { return head.oHasDMC() ? head.rsGetDMC() : L"<NoDMC>"; }

std::wstring sEmpty(eLanguage language) { return sGetErrorTextW(language, pressel_msg::kEmpty); }

void LogExistingVXId(const CMod* module, const CXmlNode& node) {
  const CFileHead* head = module != nullptr ? module->pGetFileHead() : nullptr;
  const std::wstring code = head != nullptr ? sLogCode(*head) : L"<NoDMC>";
  std::wstring xml = sShrinkWhitespaces(node.sXml());
  if (xml.size() > 100) xml.resize(100);
  CPubMainBase::gmVXInternalLog.WritePubLine(code, sGetErrorTextW(eGetPubDllLanguage(), pressel_msg::kVXIDAlreadyExists, sReplCRLF(xml, true)));
}

unsigned RemoveOldVXIds(const CMod* module, const CXmlDocument& document) {
  const CXmlNode root = document.documentElement();
  if (!root) return 0;
  const std::wstring& attribute = CTag::rsGet(CTag::eVXName(0));
  unsigned removed = 0;
  for (const CXmlNode& element : vXmlElementsWithAttribute(root, attribute)) {
    LogExistingVXId(module, element);
    CXmlNode(element).RemoveAttribute(attribute);
    ++removed;
  }
  return removed;
}

}  // namespace pressel_mod

void CMod::LogExistingVXId(const CXmlNode& node) const { pressel_mod::LogExistingVXId(this, node); }

bool CMod::oParse(CMod* module) {
  CMessage::CBlock block;
  return module->oParse(block);
}

bool CMod::oParse(CMessage::CBlock& block) {
  using namespace pressel_mod_parse;
  const CFileHead* head = mpCFileHead;
  CMessage& hub = rCGetMsgInst();
  block.Init(hub, pressel_msg::kParseDataModule, head->rsGetFile(), head->pcGetModType());
  CheckPubDllStop();
  CPubMainBase* run = mpRun;
  try {
    // A schema the catalogue lacks is the module's fault alone: the run
    // publishes the rest with a placeholder in its place.
    const std::wstring schemaPath = head->sGetXmlDomSchemaPath();
    if (!schemaPath.empty() && !oFileExist(schemaPath)) {
      hub.Write(MSG_MAJOR, pressel_msg::kDataModuleDeclaresSchemaWhich, sJobRelativePath(mpRun, head->rsGetFileInput()), head->rsGetSchemaFull(), schemaPath);
      moUnreadable = true;
      return true;
    }
    const CXmlSchemaCollection schemas = head->pGetXmlDomSchema(false);
    if (!schemas) return false;
    const unsigned long major = head->uGetSchemaMajor();
    if (run != nullptr && run->uGetUnitTestFlags() == CPubMainBase::kAllUnitTestFlags)
      hub.Write(MSG_DEBUG, pressel_msg::kUsedSchema, head->rsGetSchema());
    CXmlDocument document;
    bool loaded = false;
    pressel_mod::CModuleDocumentsAhead* ahead = pressel_mod::CModuleDocumentsAhead::pGetPublished();
    if (ahead == nullptr || !ahead->oTake(head, document, loaded))
      pressel_mod::RunOnLoadThread([&] { loaded = pressel_mod::oLoadModuleDocument(*head, schemas, document); });
    if (!loaded) {
      // Nothing of the module is registered yet: the data set drops it and
      // the run publishes the rest with a placeholder in its place.
      // Said of the input file, also when the run read a rewritten copy.
      SUnreadableFile why = pressel::SUnreadableOf(document, sJobRelativePath(mpRun, head->rsGetFileInput()));
      if (head->rsGetText().empty() && pressel::oIsEntityReason(why.sReason))
        pressel::oExplainEntityFaultOfFile(why, head->rsGetFileComplete());
      pressel::ShiftToInputLine(why, head->rsGetFileInput(), head->rsGetFileComplete());
      pressel::WriteUnreadable(MSG_MAJOR, why);
      moUnreadable = true;
      return true;
    }
    if (head->rsGetSchemaVersion() == L"4.0") {
      hub.Write(MSG_WARN, pressel_msg::kS1000dSchemaVersion40);
      CPubMainBase::gmVXInternalLog.WritePubLine(pressel_mod::sLogCode(*head), sGetErrorTextW(eGetPubDllLanguage(), pressel_msg::kS1000dSchemaVersion40));
    }
    const bool deleted = head->eGetIssType() == eIssDeleted;
    if (!deleted) {
      if (const CXmlDocType docType = CXmlDocType::FromDocument(document)) ParseEntities(docType);
      CTag::ChangeAttribsToLower(document.documentElement(), head);
      CTag::Change17to18(document, head);
    }
    const CXmlNode root = document.documentElement();
    const CXmlNode status = root.selectSingleNode(rsName(17, head));
    ParseStatus(status, rsGetDMC(), major != 1);
    if (deleted)
      hub.Write(MSG_WARN, pressel_msg::kIssnoTYPEDeletedDataModule);
    else
      ParseDocument(document, major);
    CheckBusinessRules(root);
    mpKeptDocument = pressel_mod::CKeptDocument::pKeep(document, sSaveWorkingCopy(document));
    return true;
  } catch (const CVXAbort&) {
    // An abort was reported where it was raised; the module counts as failed.
  } catch (const CVXExceptionW& e) {
    WriteMajor(e.sGetMsg(hub.eGetMsgLang()));
  } catch (const CXmlError& e) {
    WriteMajor(e.rsGetText().empty() ? std::wstring(L"COM error") : e.rsGetText());
  } catch (...) {
    WriteMajor(L"General: LastError=" + std::to_wstring(errno));
  }
  return false;
}

void CMod::ParseDocument(CXmlDocument& document, unsigned long major) {
  using pressel_mod_parse::rsName;
  const CFileHead* head = mpCFileHead;
  const CXmlNode root = document.documentElement();
  const CXmlNode status = root.selectSingleNode(rsName(17, head));
  const CXmlNode content = root.selectSingleNode(rsName(32, head));
  const CXmlNode refs = content.selectSingleNode(rsName(33, head));
  const CXmlNode type = content.selectSingleNode(rsGetTypeTag());
  pressel_mod::RemoveOldVXIds(this, document);
  ParseContent(type);
  // From here on the elements of the content stay where they are (but for
  // the repairs of the old issues and the applicability moves below, after
  // which it is made again): one walk finds what the parsers select.
  const std::vector<std::wstring> indexed = pressel_mod_parse::vIndexedNames(head, major);
  CXmlElementIndex index = type ? CXmlElementIndex(type, indexed) : CXmlElementIndex();
  if (major < 3 && CorrectStructure(document, type, type ? &index : nullptr)) index = CXmlElementIndex(type, indexed);
  const pressel_mod_parse::CIndexInUse inUse(mpCElementIndex, &index);
  ParseIDs(status, type);
  ParseExtendedPre(type);
  ParseCascade(type);
  ParseFigures(type);
  ParseMultimedias(type);
  ParseTables(type);
  ParseSymbols(type);
  ParseLists(type);
  ParseExtended(type);
  const bool electric = mpRun != nullptr && mpRun->oIsCreateElectric();
  const bool applic = status && !(electric && oCountsAsWiring(type));
  if (applic) {
    if (major >= 4)
      rCGetMsgInst().Write(MSG_WARN, pressel_msg::kApplicDataS1000dV4X);
    else if (oParseContentApplic(document, status, type))
      index = CXmlElementIndex(type, indexed);  // applicabilities moved out, wrappers removed
  }
  ParseRefs(type, refs, major);
  if (applic) {
    if (major < 4)
      ParseStatusApplic(status);
    else
      rCGetMsgInst().Write(MSG_WARN, pressel_msg::kApplicDataS1000dV4X);
  }
  if (major < 4) ParseRefapplic(type);
  moParsed = true;
}

// A wiring module, or in a run with electrical data a container whose first
// module reference in the document names a wiring module of the input.
bool CMod::oCountsAsWiring(const CXmlNode& typeElement) const {
  if (eGetTypeTag() == 71) return true;
  if (eGetTypeTag() != 66 || mpRun == nullptr || !mpRun->oIsCreateElectric()) return false;
  const CFileList* list = mpRun->pCGetFileList();
  if (list == nullptr) return false;
  const CXmlNode ref = typeElement.selectSingleNode(L".//" + pressel_mod_parse::rsName(186, mpCFileHead));
  if (!ref) return false;
  std::wstring dmc;
  GetDMCFromNode(ref, dmc);
  if (dmc.empty()) return false;
  const CFileHead* found = list->pCFindByDMC(sMakeDMKeyOfRef(dmc, ref, mpCFileHead));
  return found != nullptr && found->eGetModType() == WRNGDATA;
}

void CMod::CheckBusinessRules(const CXmlNode& root) {
  if (!oRunChecksBusinessRules(mpRun)) return;
  const CBrex* brex = pCGetParsedBrex(mCStatus);
  if (brex == nullptr) brex = pressel_mod::pCGetDefaultBrex(mpRun);
  if (brex == nullptr) return;
  SetBrexDefect(pressel_mod::uBrexCheckDM(brex, root, mmapEntities, mpCFileHead->eGetModType()));
}

// The document goes whole into the working folder. A working copy already
// there is replaced at once: the new one is written beside it under a name
// of its own, then moved over it. Without one, the copy is written into a
// file of the folder that has no name yet, then named: making a file in the
// folder holds the folder's lock, which every parsing thread needs for its
// own copy, while the new file is found room on the disk; a nameless file
// finds its room without that lock, and its naming is short. Where the file
// system makes no nameless files, the copy is written under its own name.
// A copy that fails is removed in every case.
std::wstring CMod::sSaveWorkingCopy(const CXmlDocument& document) const {
  CPubMainBase* run = mpRun;
  if (run == nullptr || run->oIsCreaCHECK()) return {};
  if (!run->oIsCreaPrvwHTML() && !run->oIsCreaPrvwIETD() && !run->oIsCreaFM() && run->oIsCreateElectric() &&
      oIsWiringMod(this))
    return {};
  std::wstring folder = run->rsGetPathWork();
  if ((run->uGetUnitTestFlags() & CPubMainBase::kUtWorkXmlFolder) != 0) folder += L"/XML";
  const std::wstring target = folder + L"/" + mpCFileHead->rsGetFile();
  const bool replaces = oFileExist(target);
  if (!replaces && pressel_mod_parse::oSavedAsNewFile(document, sUtf16ToUtf8(folder), target)) return target;
  const std::wstring temp =
      replaces ? target + L"." + std::to_wstring(std::hash<std::thread::id>()(std::this_thread::get_id())) + L".tmp"
               : target;
  try {
    document.save(temp);
    if (replaces && !oMoveFileOver(temp, target))
      throw CXmlError(XML_E_FILE, L"The file cannot be renamed: " + target);
  } catch (...) {
    std::remove(sUtf16ToUtf8(temp).c_str());
    throw;
  }
  return target;
}
