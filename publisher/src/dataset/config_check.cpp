// The check of the applicability configuration files: supported schema in
// the schema folder, valid against it, of the publication's model.
#include "dataset/data_set.h"
#include "database/pub_writer_state.h"
#include "library/message_ids.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/registry.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "helpers/dm_key.h"
#include "input/file_head.h"
#include "library/pub_text.h"
#include "messages/helpers.h"
#include "pressel/engine.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pressel/toc_entry_toc.h"
#include "settings/secrets.h"
#include "toc/toc_file.h"
#include "xml/document.h"
#include "xml/error.h"
#include "xml/schema.h"

namespace pressel_config_check {
// The address of the PLV mandator's schema server ("http://host"); empty
// when the setting is not there.
std::wstring sPlvSchemaServer() {
  std::wstring value;
  // The text counts only when the read succeeded, so a failed read gives an empty server whatever
  // was left in value.
  return oGetRegValue(HKEY_LOCAL_MACHINE, pressel::kSecretsKey, L"PlvSchemaServer", value) ? value : std::wstring();
}

// The supported name a kind-6 file's schema name stands for.
std::wstring sResolveApplicSchema(const std::wstring& name, const std::wstring& location) {
  if (oCompEqualNoCase(name, L"applic_1.9.xsd")) return L"applic_19.xsd";
  if (oCompEqualNoCase(name, L"applic_2.3.xsd")) return L"applic_23.xsd";
  // This name carries no version, so the version has to come from the folder in the schema's
  // location, and only when that location lies on the configured server.
  if (oCompEqualNoCase(name, L"applic.xsd")) {
    const std::wstring server = sPlvSchemaServer();
    // rfind with position 0 tests for a prefix. The setting must not end in a slash, because one
    // is added here. A location of the server followed by
    // /PLV34/Schemata/Anteil_S1000D_1.9/applic.xsd gives applic_19.xsd.
    if (!server.empty() && location.rfind(server + L"/PLV34/Schemata/Anteil_S1000D_", 0) == 0) {
      if (location.find(L"/Anteil_S1000D_1.9/") != std::wstring::npos) return L"applic_19.xsd";
      if (location.find(L"/Anteil_S1000D_2.3/") != std::wstring::npos) return L"applic_23.xsd";
    }
  }
  // Any other name, or applic.xsd from elsewhere, comes back unchanged; oCheckCfgs then turns it
  // down for an APPLIC file.
  return name;
}

void ReportUnsupported(const CFileHead& head) {
  // Both reports show the schema name as the file gives it, not the resolved one.
  rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kSchemaNotSupported, head.rsGetSchema(), head.rsGetFile());
  CPubMainBase::gmVXInternalLog.WritePubLine(head.rsGetFile(),
                                             sGetErrorTextW(eGetPubDllLanguage(), pressel_msg::kSchemaNotSupported, head.rsGetSchema(), head.rsGetFile()));
}

// Loads the file validated against the schema; the document, or the null
// document after Error 39036 with the reason.
CXmlDocument LoadValidated(const CFileHead& head, const std::wstring& schema, bool allowDTD) {
  CXmlDocument document = CXmlDocument::create();
  try {
    CXmlSchemaCollection schemas = CXmlSchemaCollection::create();
    schemas.add(std::wstring(), schema);
    // Loading has to be synchronous, and the schemas and validation set beforehand, so that the
    // result of load and parseError already cover the whole validated file.
    document.SetAsync(false);
    document.SetSchemas(schemas);
    document.SetValidateOnParse(true);
    if (allowDTD) document.SetProhibitDTD(false);
    if (document.load(head.rsGetFileComplete())) return document;
    rCGetMsgInst().Write(MSG_ERROR, fundel_msg::kParserError, document.parseError().sReason);
  } catch (const CXmlError& e) {
    // Failures that throw, in adding the schema as well as in loading, end in the same message and
    // the same null document as a load that returns false.
    rCGetMsgInst().Write(MSG_ERROR, fundel_msg::kParserError, e.rsGetText());
  }
  return CXmlDocument();
}
}  // namespace pressel_config_check

// Checks every applicability file and marks the accepted ones as used. The result is true as soon
// as one file is accepted, even if others failed; the failures show only in the messages.
bool CPubDataSet::oCheckCfgs() {
  using namespace pressel_config_check;
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_SUBSTEP, pressel_msg::kCheckConfigurationFiles);
  CPubMainBase* run = mpRun;
  const CTOCFile* tocFile = run != nullptr ? run->pCGetToc() : nullptr;
  const CTocEntryTOC* root = tocFile != nullptr ? tocFile->pGetMainTocEntry() : nullptr;
  const IPubWriterState* writer = run != nullptr ? run->pCGetWriterState() : nullptr;
  bool ignoreAll = false;
  // A model is missing when the main entry is absent or has no valid MI. CHECK runs are exempt,
  // and so are APPLIC runs whose writer already names a model.
  if ((root == nullptr || !root->oIsMIValid()) && !(run != nullptr && run->oIsCreaCHECK()) &&
      (run == nullptr || !run->oIsCreaAPPLIC() || writer == nullptr || writer->rsGetModelic().empty())) {
    for (const CFileHead* head : mvCfgs)
      if (head->oIsTypeAPPLIC_ACC() || head->oIsTypeAPPLIC_KAC()) {
        hub.Write(MSG_WARN, pressel_msg::kPublicationCouldNotAssignedModel);
        ignoreAll = true;
        // One warning is enough for the whole set, and none is given when there is no
        // applicability file.
        break;
      }
  }
  // With only some of the unit test flags set, files are used even though no model could be
  // assigned.
  const bool normalRun = run == nullptr || run->uGetUnitTestFlags() == CPubMainBase::kAllUnitTestFlags;
  const std::wstring folder = (run != nullptr ? run->rsGetDTDCatalogSchema() : std::wstring()) + L"/other/";
  bool accepted = false;
  // The only place that accepts a file, so the used mark and the return value stay in step. In a
  // normal run without a model nothing is accepted, yet the files are still checked and their
  // errors reported.
  auto use = [&](CFileHead& head) {
    if (ignoreAll && normalRun) return;
    head.SetUsed(true);
    accepted = true;
  };
  for (CFileHead* head : mvCfgs) {
    const bool acc = head->oIsTypeAPPLIC_ACC();
    if (!acc && !head->oIsTypeAPPLIC_KAC()) continue;
    hub.Write(MSG_FILE, pressel_msg::kCheck, head->rsGetFile(), acc ? L"APPLIC" : L"KORLA_APPLIC_CONFIG");
    if (head->rsGetSchema().empty()) {
      hub.Write(MSG_ERROR, pressel_msg::kNoSchemaSpecified);
      continue;
    }
    const std::wstring name = acc ? sResolveApplicSchema(head->rsGetSchema(), head->rsGetSchemaFull()) : head->rsGetSchema();
    // The list of supported names binds only APPLIC files; for the other kind it is enough that
    // the schema exists in the folder.
    const bool supported = !acc || oCompEqualNoCase(name, L"applic_19.xsd") || oCompEqualNoCase(name, L"applic_23.xsd");
    const std::wstring schema = folder + name;
    // The name comes from the file itself, so it must prove to be a plain file name before the
    // path built from it is looked up on disk.
    if (!supported || !pressel::oIsPlainFileName(name) || !oFileExist(schema)) {
      ReportUnsupported(*head);
      continue;
    }
    // A PM entry expects the 2.3 schema and an IO entry the 1.9 one. A mismatch, such as
    // applic_19.xsd under a PM entry, only warns and the file goes on.
    if (acc && root != nullptr &&
        ((root->eGetType() == CTocEntry::TE_PM && !oEndsWith(name, L"23.xsd", false)) ||
         (root->eGetType() == CTocEntry::TE_IO && !oEndsWith(name, L"19.xsd", false))))
      hub.Write(MSG_WARN, pressel_msg::kSchemaVersionDiffersFromVersion, head->rsGetSchema());
    const CXmlDocument document = LoadValidated(*head, schema, acc);
    // LoadValidated has already reported the reason.
    if (!document) continue;
    // Without a run the files are validated but never marked as used.
    if (run == nullptr) continue;
    const std::wstring& tocModelic = tocFile != nullptr ? tocFile->rsGetModelic() : gsPubEmpty;
    // A file for another model is passed over without a message.
    if (!oIsPubModelic(head->rsGetCode(), tocModelic, writer != nullptr ? writer->rsGetModelic() : gsPubEmpty)) continue;
    // An unverified configuration is reported as an error but still used, as no continue follows.
    if (!acc && document.documentElement().selectSingleNode(L"/korlaApplicConfig/status/qa/unverif"))
      hub.Write(MSG_ERROR, pressel_msg::kKorlaApplicConfigFileNot);
    use(*head);
  }
  return accepted;
}
