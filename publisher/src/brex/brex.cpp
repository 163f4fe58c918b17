// The BREX object: loading the module, its reference to the parent BREX and
// the corrections of known faulty official modules; the note of a run that
// took no BREX module.
#include "brex/brex.h"

#include "brex/brex_document_free.h"
#include "brex/brex_documents_ahead.h"
#include "brex/brex_names.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/numbers.h"
#include "fundel/s1000d_codes.h"
#include "fundel/text_tests.h"
#include "helpers/dm_key.h"
#include "helpers/output_helpers.h"
#include "input/file_list.h"
#include "library/message_ids.h"
#include "pressel/engine.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "xml/document.h"
#include "xml/error.h"

namespace pressel_brex {
// Loads one BREX module, works out which parent BREX it refers to, corrects known faults in its
// document and hands the content to the rule reader. CBrex::Parse drives this: it obtains schemas
// and document, either from the documents loaded ahead or directly, and ParseDocument then reads
// the status, the parent reference, the corrections and the context rules in that order. Problems
// end up as messages and as bits in muDefect, while an abort passes through to the caller. The
// free functions at the end answer questions about a run or a module status without a CBrex of
// their own.
const wchar_t gcBrexSelectionNamespaces[] =
    L"xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
    L"xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
    L"xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
    L"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";

namespace {
const wchar_t kAeDefault[] = L"AE-A-04-10-0301-00A-022A-D";
const wchar_t kDervoB[] = L"DERVO-B-01-00-0000-01A-022A-D";
const wchar_t kDervoC[] = L"DERVO-C-01-00-0000-01A-022A-D";

// The hyphen belongs to the prefix, so DERVO3 codes need their own test: "DERVO3-C-01..." does not
// start with "DERVO-".
bool oIsDervoDmc(const std::wstring& dmc) {
  return oBrexStartsWith(dmc, L"DERVO-") || oBrexStartsWith(dmc, L"DERVO3-");
}

// One correction of an official module: a path text, or an attribute value
// of the element an XPath selects.
struct SBrexFix {
  const wchar_t* pcDmc;
  // Null stands for the text of rsEsttimeFaulty. A path text is placed between double quotes in an
  // XPath, so it must not contain a double quote itself; an XPath of an oValue row may.
  const wchar_t* pcFind;  // faulty path text, or the XPath of the element
  const wchar_t* pcFix;   // corrected path text, or the new value of val1
  bool oValue;
};

const std::wstring& rsEsttimeFaulty() {
  static const std::wstring text =
      L"esttime[substring(string(.), string-length(.) - 1, 2) != '\u00A0h' and "
      L"substring(string(.), string-length(.) - 1, 2) != '?h']";
  return text;
}
const std::wstring& rsEsttimeFixed() {
  static const std::wstring text =
      L"esttime[substring(string(.), string-length(.) - 1, 2) != '\u00A0h' and "
      L"substring(string(.), string-length(.) - 1, 2) != '\u202Fh']";
  return text;
}

// Rows are tried from top to bottom and several may apply to one module, each changing at most one
// element. For example, tgroup[not(cols)] tests for a child element, while the corrected
// tgroup[not(@cols)] tests the attribute.
const SBrexFix kBrexFixes[] = {
    {L"AE-A-04-10-0301-00A-022A-D", L"//descendant-or-self::seqlist[ancestor-or-self::descript]",
     L"//descendant-or-self::seqlist[not(ancestor-or-self::descript)]", false},
    {L"AE-A-04-10-0301-00A-022A-D", L"//objval[@val1='ok01'][text()='Sets the caption to \"EXIT\"']", L"ok05", true},
    {L"DERVO3-C-01-00-0000-00A-022A-D", nullptr, nullptr, false},  // the esttime path
    {L"DERVO3-C-01-00-0000-00A-022A-D", L"tgroup[not(cols)]", L"tgroup[not(@cols)]", false},
    {L"DERVO3-C-01-00-0000-00A-022A-D", L"issno[@type = deleted'] | issno[@type != 'deleted']",
     L"issno[@type = 'deleted'] | issno[@type != 'deleted']", false},
    {L"DERVO3-C-01-00-0000-00A-022A-D", L"warning/*//symbol || caution/*//symbol",
     L"warning/*//symbol | caution/*//symbol", false},
    {L"DERVO3-C-01-00-0000-00A-022A-D", L"dml[dmlc/dmltype/@type!='s']/dmentry/addresdm[not(language)]]",
     L"dml[dmlc/dmltype/@type!='s']/dmentry/addresdm[not(language)]", false},
    {L"DERVO3-C-01-00-0000-00A-022A-D",
     L"dml[@direction='reply' and dmlc/dmltype/@type!='s']/dmentry/[not(answer/@answer)]",
     L"dml[@direction='reply' and dmlc/dmltype/@type!='s']/dmentry[not(answer/@answer)]", false},
    {L"DERVO3-C-01-00-0000-00A-022A-D",
     L"//objval[@val1='orig66'][text()='Ummantelung(Herstellerangaben) | Ummantelung(Herstellerangaben)']",
     L"orig67", true},
    {L"DERVO3-C-01-00-0000-00A-022C-D", L"applic/model[version][not(./nsn) oder not(./csnref)]",
     L"applic/model[version][(not(./nsn) and not(./csnref)) or (./nsn and ./csnref)]", false},
};

// rsGetDMC returns a reference, so its answer for a head without a DMC must be an object that
// outlives the call.
const std::wstring gsBrexNoDmc;
}  // namespace
}  // namespace pressel_brex

CBrex::CBrex(const CFileHead* head, CPubMainBase* run) : mpCFileHead(head), mpRun(run) {}

const std::wstring& CBrex::rsGetDMC() const {
  using namespace pressel_brex;
  return mpCFileHead->oHasDMC() ? mpCFileHead->rsGetDMC() : gsBrexNoDmc;
}

void CBrex::WriteMsg(bool systemFile, eMessageType type, DWORD id, const wchar_t* p1, const wchar_t* p2,
                     const wchar_t* p3, const wchar_t* p4) {
  // Findings in the configuration's own modules stay silent whatever their level, critical
  // included. Callers still have to record the defect themselves.
  if (systemFile) return;
  rCGetMsgInst().Write(type, MsgId{id}, p1, p2, p3, p4);
}

void CBrex::Msg(eMessageType type, DWORD id, const std::wstring& p1, const std::wstring& p2,
                const std::wstring& p3) const {
  WriteMsg(mpCFileHead->oIsSystemFile(), type, id, p1.c_str(), p2.c_str(), p3.c_str(), nullptr);
}

std::vector<pressel_brex::SAheadFile> pressel_brex::vAheadFiles(const std::vector<const CFileHead*>& heads) {
  std::vector<SAheadFile> files;
  files.reserve(heads.size());
  // Every head must be non-null. The last value is false for a deleted module, which Parse does
  // not load either.
  for (const CFileHead* head : heads)
    files.push_back({head, head->rsGetFileComplete(), head->rsGetSchema(), head->sGetXmlDomSchemaPath(),
                     head->eGetIssType() != eIssDeleted});
  return files;
}

// The schemas, the DTD setting and the error mode have to be in place before load, because they
// govern how the file is parsed. The selection namespaces let later XPath queries use prefixes
// such as xlink.
CXmlDocument pressel_brex::LoadBrexDocument(const CXmlSchemaCollection& schemas, const std::wstring& path) {
  CXmlDocument doc = CXmlDocument::create();
  doc.SetSchemas(schemas);
  doc.SetProhibitDTD(false);
  doc.SetSelectionNamespaces(gcBrexSelectionNamespaces);
  SetMultipleErrorMessages(doc);
  if (!doc.load(path)) CMessage::XMLThrowParserErrorW(doc);
  return doc;
}

CXmlSchemaCollection pressel_brex::LookUpBrexSchemas(const CFileHead& head) { return head.pGetXmlDomSchema(false); }

// The failure must not be null, as rethrowing a null exception_ptr is undefined. An abort gives
// false and leaves the text untouched, so the caller must rethrow it. The project's exception
// types are caught before std::exception so that their message is taken in the publisher's
// language.
bool pressel_brex::oBrexFailureText(std::exception_ptr failure, const std::wstring& general, std::wstring& text) {
  try {
    std::rethrow_exception(failure);
  } catch (const CVXAbort&) {
    return false;
  } catch (const CVXExceptionW& e) {
    text = e.sGetMsg(eGetPubDllLanguage());
  } catch (const CVXExceptionA& e) {
    text = sToWString(e.sGetMsg(eGetPubDllLanguage()));
  } catch (const CXmlError& e) {
    text = e.rsGetText().empty() ? std::wstring(L"COM error") : e.rsGetText();
  } catch (const std::exception& e) {
    text = sToWString(e.what());
  } catch (...) {
    text = general;
  }
  return true;
}

void CBrex::Parse(pressel_brex::CDocumentsAhead* documents) {
  using namespace pressel_brex;
  try {
    const std::wstring& dmc = rsGetDMC();
    moDervoDmc = oIsDervoDmc(dmc);
    // A deleted module is left unparsed with a warning only; no defect bit is set.
    if (mpCFileHead->eGetIssType() == eIssDeleted) {
      Msg(MSG_WARN, pressel_msg::kIssnoTYPEDeletedDataModule);
      return;
    }
    const CXmlSchemaCollection schemas =
        documents != nullptr ? documents->Schemas(mpCFileHead) : LookUpBrexSchemas(*mpCFileHead);
    // No message is written here: the missing schema path and the catalog searched are kept in
    // msMissing and msMissingWhere. Without a run only the path is known.
    if (!schemas) {
      muDefect |= guDefectLoad;
      msMissing = mpCFileHead->sGetXmlDomSchemaPath();
      if (mpRun != nullptr) msMissingWhere = mpRun->rsGetDTDCatalogSchema();
      return;
    }
    CXmlDocument doc =
        documents != nullptr ? documents->Load(mpCFileHead, rsGetFileComplete(), schemas)
                              : LoadBrexDocument(schemas, rsGetFileComplete());
    ParseDocument(doc, dmc);
    // Reached only when ParseDocument did not throw, so a module that failed halfway never counts
    // as parsed.
    moParsed = true;
    FreeOnThread(std::move(doc));
  } catch (...) {
    std::wstring text;
    // An abort (a critical message, a stop of the run) ends the run.
    if (!oBrexFailureText(std::current_exception(), L"General", text)) throw;
    muDefect |= guDefectLoad;
    // Written directly and not through Msg, so that a failure in a system file is reported too.
    rCGetMsgInst().Write(MSG_MAJOR, pressel_msg::kFunctionFailure, L"CBrex::Parse", text);
  }
}

// The corrections change the loaded document and must run before ParseContextRules, which would
// otherwise read the faulty paths. Status and parent reference are read before the content is
// required, so they are already set when a missing content element throws.
void CBrex::ParseDocument(const CXmlDocument& doc, const std::wstring& dmc) {
  using namespace pressel_brex;
  const CXmlNode root = doc.documentElement();
  const CXmlNode idStatus = root.selectSingleNode(rsName(kNmIdStatus, mpCFileHead));
  const CXmlNode address = idStatus.selectSingleNode(rsRelPath(kRelAddress, mpCFileHead));
  const CXmlNode status = idStatus.selectSingleNode(rsRelPath(kRelStatus, mpCFileHead));
  mCStatus.oResolveBrexDmRef(address, status, dmc, mpCFileHead, nullptr);
  ParseBrexRef(idStatus);
  const CXmlNode content = root.selectSingleNode(rsName(kNmContent, mpCFileHead));
  if (!content) throw CXmlError(E_POINTER, L"No element '" + rsName(kNmContent, mpCFileHead) + L"'.");
  FixOfficialBrexBugs(content, dmc);
  ParseContextRules(content, dmc);
}

// Sets msBrexRef to the key of the parent, or leaves it empty when there is none to use. moFinal
// marks the end of the chain, where the module is its own parent.
void CBrex::ParseBrexRef(const CXmlNode& idStatus) {
  using namespace pressel_brex;
  CMessage& hub = rCGetMsgInst();
  const std::wstring& refName = rsName(kNmBrexRef, mpCFileHead);
  std::wstring dmc;
  if (const CXmlNode element = idStatus.selectSingleNode(L".//" + refName)) {
    if (const CXmlNode ref = element.firstChild()) {
      GetDMCFromNode(ref, dmc);
      if (!dmc.empty()) msBrexRef = sMakeDMKeyOfRef(dmc, ref, mpCFileHead);
    }
  }
  if (msBrexRef.empty()) {
    Msg(MSG_WARN, pressel_msg::kGivenReferenceContainsNoGuilty, refName);
    return;
  }
  CPubMainBase* run = mpRun;
  const CFileList* files = run != nullptr ? run->pCGetFileList() : nullptr;
  // Without a file list this is 0, so the branches for schema version 1 are not taken.
  const unsigned long schemaMax = files != nullptr ? files->uGetSchemaVersMax() : 0;
  const std::wstring& own = rsGetDMC();
  if (run != nullptr && run->oIsMandant(L"PLV_3.3.1") && !mpCFileHead->oIsSystemFile() && !moDervoDmc &&
      !oCompEqualNoCase(own, std::wstring(kAeDefault))) {
    if (oCompEqualNoCase(dmc, own) || oCompEqualNoCase(dmc, std::wstring(kAeDefault))) {
      // In a PLV_3.3.1 run a project BREX that names itself or the default is given a DERVO
      // parent: B for schema maximum 1, C for any other value. The return skips the lookup, so a
      // missing DERVO module is not noticed here.
      dmc = schemaMax == 1 ? kDervoB : kDervoC;
      msBrexRef = sMakeDMKey(L"", L"", dmc, L"", L"");
      hub.Write(MSG_CORRECTION, pressel_msg::kProjectBREXPLV33, own);
      return;
    }
    CPubMainBase::gmVXInternalLog.WritePubLine(
        own, sGetErrorTextW(eGetPubDllLanguage(), fundel_msg::kFreeText3, std::wstring(L"PLV_331 + PS-BREX verkettet"), own, dmc));
  }
  // With schema maximum 1 a reference to the default becomes one to the module itself. If the
  // lookup then finds this same head, moFinal becomes true.
  if (schemaMax == 1 && oCompEqualNoCase(dmc, std::wstring(kAeDefault))) {
    dmc = own;
    msBrexRef = sMakeDMKey(L"", L"", own, L"", L"");
  }
  const CFileHead* found = files != nullptr ? files->pCFindByDMC(msBrexRef) : nullptr;
  if (found != nullptr && found->eGetModType() == BREX) {
    moFinal = found == mpCFileHead;
    return;
  }
  moFinal = false;
  if (found != nullptr) {
    Msg(MSG_ERROR, pressel_msg::kReferencedModuleNotTypeBREX, dmc, found->rsGetModType());
  } else {
    eMessageType type = MSG_ERROR;
    // The order decides the level. A missing DERVO parent in a PLV production run is critical
    // outside ZERAN even with reference pursuit on, which alone would give major; a missing
    // default BREX stays a warning in every run.
    if (oIsSpecDefaultBrex(dmc))
      type = MSG_WARN;
    else if (run != nullptr && run->oIsMandantPLV() && oIsDervoDmc(dmc) && run->oIsServerEnvProd())
      type = run->oIsEnvironZERAN() ? MSG_MAJOR : MSG_CRITICAL;
    else if (run != nullptr && run->oIsRefPursuit())
      type = MSG_MAJOR;
    // Defect and reference are settled before Msg, since a critical message can abort the run. The
    // key is copied first because message and note need it after msBrexRef is cleared.
    muDefect |= guDefectReference;
    const std::wstring key = msBrexRef;
    msBrexRef.clear();
    Msg(type, pressel_msg::kReferencedModuleTypeBREXNot, key);
    NoteMissingParent(key);
    return;
  }
  muDefect |= guDefectReference;
  msBrexRef.clear();
}

void CBrex::NoteMissingParent(const std::wstring& key) {
  msMissing = key;
  CPubMainBase* run = mpRun;
  if (run != nullptr) msMissingWhere = run->rsGetPathInModule() + L", " + run->rsGetDTDCatalog() + L"/BREX";
}

// No run counts as checking. A KORLA run is exempt only on the production server, an HTML preview
// everywhere.
bool oRunChecksBusinessRules(const CPubMainBase* run) {
  return run == nullptr || !((run->oIsEnvironKORLA() && run->oIsServerEnvProd()) || run->oIsCreaPrvwHTML());
}

// Stays silent unless some data module is a BREX itself or refers to one. The set sorts the
// missing codes and drops repeats: references Y, X and X without a module give "X, Y". When
// nothing is missing by name, the message shows the folder pattern instead.
void WriteBrexNotCollectedNote(const CPubMainBase* run, const CFileList& list, const std::wstring& brexFolder) {
  if (!oRunChecksBusinessRules(run)) return;
  bool asked = false;
  std::set<std::wstring> missing;
  for (const CFileHead* head : list.rvGetFiles()) {
    // The configuration's business rules ask for nothing by themselves.
    if (head->eGetType() != CFileHead::FT_DM || head->oIsSystemFile()) continue;
    asked = asked || head->eGetModType() == BREX;
    const std::wstring& ref = head->rsGetBrexRef();
    if (ref.empty()) continue;
    asked = true;
    if (list.pCFindByDMC(sMakeDMKey(L"", L"", ref, L"", L"")) == nullptr) missing.insert(ref);
  }
  if (!asked) return;
  const std::wstring names = sJoinW(std::vector<std::wstring>(missing.begin(), missing.end()), L", ");
  rCGetMsgInst().Write(MSG_WARN, pressel_msg::kBREXNotFoundLookedDataModules, missing.empty() ? brexFolder + L"/*.xml" : names, brexFolder);
}

void CBrex::FixOfficialBrexBugs(const CXmlNode& content, const std::wstring& dmc) const {
  using namespace pressel_brex;
  for (const SBrexFix& fix : kBrexFixes) {
    // The code must match exactly, including case, unlike the comparisons in ParseBrexRef.
    if (dmc != fix.pcDmc) continue;
    const std::wstring find = fix.pcFind != nullptr ? fix.pcFind : rsEsttimeFaulty();
    const std::wstring corrected = fix.pcFix != nullptr ? fix.pcFix : rsEsttimeFixed();
    if (fix.oValue) {
      CXmlNode element = content.selectSingleNode(find);
      if (!element) continue;
      const std::wstring attribute = L"val1";
      Msg(MSG_CORRECTION, pressel_msg::kOfficialBREXModuleContainsFollowing, dmc, find, attribute + L"='" + corrected + L"'");
      element.SetAttribute(attribute, corrected);
    } else {
      // The leading // searches the whole document, not only the content. The text must match in
      // full, so a module that already has the corrected path is left alone without a message.
      CXmlNode element = content.selectSingleNode(L"//objpath[text()=\"" + find + L"\"]");
      if (!element) continue;
      Msg(MSG_CORRECTION, pressel_msg::kOfficialBREXModuleContainsFollowing, dmc, find, corrected);
      element.SetText(corrected);
    }
  }
}

// Null covers both a status without a BREX and one whose BREX was not parsed, so callers need a
// single test.
const CBrex* pCGetParsedBrex(const CDMStatus& status) {
  const CBrex* brex = status.pCGetBrex();
  return brex != nullptr && brex->oIsParsed() ? brex : nullptr;
}

// An error held by the status counts even when it has no BREX object.
bool oIsBrexDefect(const CDMStatus& status) {
  return status.uGetBrexErr() != 0 || (status.pCGetBrex() != nullptr && status.pCGetBrex()->oIsBrexDefect());
}
