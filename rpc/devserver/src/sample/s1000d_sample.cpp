/*
 * Builds a second project with data modules generated from a table: each entry becomes an XML
 * text, a staged file, a row in files and a stored content. The rules module also fills the
 * folders below DTDs. The manual and the references then name the modules by file id, and the
 * publication is added last. The dtds row has to exist beforehand, and so do the rights of
 * "Sample"; oFillSample inserts both first.
 */
#include "sample/s1000d_sample.h"

#include <fstream>
#include <string>
#include <vector>

#include "files/store_layout.h"
#include "sample/list_sample.h"
#include "sample/publication_sample.h"

namespace devserver {
namespace {

struct SS1000DModule {
  std::int32_t iFileId;
  const char* pcSystem;    // system, subsystem and subsubsystem: "00-10-0"
  const char* pcInfoCode;  // "040", "520", "022"
  int iIssue;
  const char* pcTechName;
  const char* pcInfoName;
  const char* pcContent;
};

// The rules module has to stay first, because FillS1000DSample recognises it as kModules[0]. An id
// that occurs twice is one document in two issues, each with its own row.
constexpr SS1000DModule kModules[] = {
    {3001, "00-00-0", "022", 1, "Sample project", "Business rules", "<brex><contextRules/></brex>"},
    {3002, "00-00-0", "040", 1, "Sample machine", "Description",
     "<description><levelledPara><title>General</title><para>The sample machine.</para></levelledPara></description>"},
    {3003, "00-10-0", "520", 1, "Cover", "Remove procedure",
     "<procedure><mainProcedure><proceduralStep><para>Remove the cover.</para></proceduralStep></mainProcedure>"
     "</procedure>"},
    {3003, "00-10-0", "520", 2, "Cover", "Remove procedure",
     "<procedure><mainProcedure><proceduralStep><para>Remove the four screws and the cover.</para>"
     "</proceduralStep></mainProcedure></procedure>"},
};

// The "0" after pcSystem completes its last pair of digits: "00-10-0" with code "520" and issue 2
// gives DMC-ZS-A-00-10-00-00A-520A-D_002-00_EN-US.XML. The fixed "00" before the issue means that
// issues here have a single digit.
std::string sFileName(const SS1000DModule& module) {
  return std::string("DMC-ZS-A-") + module.pcSystem + "0-00A-" + module.pcInfoCode + "A-D_00" +
         std::to_string(module.iIssue) + "-00_EN-US.XML";
}

// The issue-4.1 schema of the module's information code.
std::string sSchemaName(const std::string& infoCode) {
  // Every other code, "040" among them, falls through to the descriptive schema.
  if (infoCode == "022") return "brex";
  if (infoCode == "520") return "proced";
  return "descript";
}

// The module's text: identification and status as issue 4.1 writes them.
std::string sModuleText(const SS1000DModule& module) {
  const std::string system = module.pcSystem;  // "00-10-0": system "00", sub "1", subsub "0"
  // These attributes have to agree with the name from sFileName. The digit after the second dash
  // of pcSystem is not read: assyCode is fixed at "00", which matches the name as long as that
  // digit is 0.
  const std::string code = "<dmCode modelIdentCode=\"ZS\" systemDiffCode=\"A\" systemCode=\"" + system.substr(0, 2) +
                           "\" subSystemCode=\"" + system.substr(3, 1) + "\" subSubSystemCode=\"" + system.substr(4, 1) +
                           "\" assyCode=\"00\" disassyCode=\"00\" disassyCodeVariant=\"A\" infoCode=\"" +
                           module.pcInfoCode + "\" infoCodeVariant=\"A\" itemLocationCode=\"D\"/>";
  // The table's texts go in without escaping, so they have to be well-formed XML already;
  // pcContent is meant to bring its own elements. The issue number also serves as the month, so
  // issue 2 is dated one month after issue 1. Issue 1 is "new"; a later one is "changed" and
  // carries a reason for update, placed after the quality assurance.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<dmodule xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation="
         "\"http://www.s1000d.org/S1000D_4-1/xml_schema_flat/" + sSchemaName(module.pcInfoCode) + ".xsd\">\n<identAndStatusSection><dmAddress><dmIdent>" + code + "<language languageIsoCode=\"en\""
         " countryIsoCode=\"US\"/><issueInfo issueNumber=\"00" + std::to_string(module.iIssue) +
         "\" inWork=\"00\"/></dmIdent><dmAddressItems><issueDate year=\"2026\" month=\"0" +
         std::to_string(module.iIssue) + "\" day=\"15\"/><dmTitle><techName>" + module.pcTechName +
         "</techName><infoName>" + module.pcInfoName + "</infoName></dmTitle></dmAddressItems></dmAddress>"
         "<dmStatus issueType=\"" + (module.iIssue == 1 ? "new" : "changed") +
         "\"><security securityClassification=\"01\"/><responsiblePartnerCompany enterpriseCode=\"ZS001\">"
         "<enterpriseName>ZERAN Sample Works</enterpriseName></responsiblePartnerCompany>"
         "<originator enterpriseCode=\"ZS001\"><enterpriseName>ZERAN Sample Works</enterpriseName></originator>"
         "<brexDmRef><dmRef><dmRefIdent><dmCode modelIdentCode=\"ZS\" systemDiffCode=\"A\" systemCode=\"00\""
         " subSystemCode=\"0\" subSubSystemCode=\"0\" assyCode=\"00\" disassyCode=\"00\" disassyCodeVariant=\"A\""
         " infoCode=\"022\" infoCodeVariant=\"A\" itemLocationCode=\"D\"/></dmRefIdent></dmRef></brexDmRef>"
         "<qualityAssurance><unverified/></qualityAssurance>" +
         (module.iIssue > 1 ? "<reasonForUpdate><simplePara>Screws named.</simplePara></reasonForUpdate>" : "") +
         "</dmStatus></identAndStatusSection>\n<content>" + module.pcContent + "</content>\n</dmodule>\n";
}

// Values are bound to the question marks in the order given. The id returned is that of the latest
// insert on this database, so it is read before any other statement can insert.
std::int64_t iInsertRow(CServerDatabase& database, const char* sql, const auto&... values) {
  CStatement(database, sql).Bind(values...).Run();
  return database.iLastInsertId();
}

// The folders below DTDs that a client copies into its cache before it shows
// a data module, each with its version file: the business rules (the
// sample's rules module), the project's schema folder and the issue-4 schema
// folder, and the shared attribute list.
void WriteDtdFolders(CServerDatabase& database, const std::filesystem::path& dataDir, std::int64_t dtdId,
                     const std::string& rulesName, const std::string& rulesText) {
  const std::filesystem::path dtds = dataDir / "DTDs";
  CStatement folder(database, "SELECT folder FROM dtds WHERE id = ?");
  // The third name comes from the dtds row, which oFillSample fills with "S1000D_XML_Schema". With
  // an unknown dtdId only the two fixed folders are made.
  std::vector<std::string> names{"BREX", "S1000D-Schema"};
  if (folder.Bind(dtdId).oStep()) names.push_back(folder.sColumn(0));
  for (const std::string& name : names) {
    std::filesystem::create_directories(dtds / name);
    // The version file stands beside its folder, not in it: DTDs/BREX.vs for DTDs/BREX.
    std::ofstream(dtds / (name + ".vs"), std::ios::binary) << "1\n";
  }
  // The schemas and business rules of the publisher's catalogue (of the
  // source tree it was built from), which the data module view and the
  // publication check against; the sample's own rules module stays.
  const std::filesystem::path catalogue = ZERAN_PUBLISHER_DTDS;
  for (const char* name : {"S1000D-Schema", "BREX"}) {
    std::error_code unavailable;  // a server without its sources keeps the empty folders
    // With an error_code the copy reports a failure instead of throwing, and the result is
    // deliberately not looked at. Files that are already in the target are kept, so filling the
    // same data folder again replaces none of them.
    std::filesystem::copy(catalogue / name, dtds / name,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing,
                          unavailable);
  }
  // Written after the copy and with truncation, so the sample's own text stands under this name
  // even if the catalogue brought a file of the same name.
  std::ofstream(dtds / "BREX" / rulesName, std::ios::binary) << rulesText;
  std::filesystem::create_directories(dtds / "xml");
  // Opening the stream is enough to create the file, which stays empty.
  std::ofstream(dtds / "xml" / "ATTLIST_Uppercase.txt", std::ios::binary);
}

// The manual over the description and the procedure: a chapter each, and
// the variables that give the publication its title and code.
void FillSampleManual(CServerDatabase& database, std::int64_t project, std::int64_t userId, double now) {
  // The rows depend on each other from the top down: the TOC's id goes into the version, the
  // version's id into the items, and a chapter's id into the entry below it.
  const auto toc = iInsertRow(database, "INSERT INTO tocs (project_id, name, description) VALUES (?, ?, ?)", project,
                              "Sample machine manual", "The description and the procedure of the sample machine");
  const auto version = iInsertRow(
      database, "INSERT INTO toc_versions (toc_id, version, created, user_id) VALUES (?, 1.0, ?, ?)", toc, now, userId);
  // Documents are named by file id, not by row id, so the entry for 3003 does not say which of its
  // two issues is meant.
  const struct {
    const char* pcChapter;
    const char* pcEntry;
    std::int32_t iDocument;
  } chapters[] = {{"Description", "Sample machine", 3002}, {"Procedures", "Cover", 3003}};
  constexpr std::int32_t kChapter = 256, kDocument = 0;
  int position = 0;
  // Chapters have no parent and count up from position 0. Each holds a single document, which
  // therefore has position 0 below its chapter.
  for (const auto& chapter : chapters) {
    const auto parent = iInsertRow(database,
                                   "INSERT INTO toc_items (toc_version_id, position, kind, title) VALUES (?, ?, ?, ?)",
                                   version, position++, kChapter, chapter.pcChapter);
    iInsertRow(database,
               "INSERT INTO toc_items (toc_version_id, parent_id, position, kind, file_id, title) VALUES (?, ?, 0, ?, ?, ?)",
               version, parent, kDocument, chapter.iDocument, chapter.pcEntry);
  }
  // 1033 is the Windows language id of US English, the same value that the module rows get as
  // language_id.
  constexpr std::int32_t kEnglish = 1033;
  for (const auto& [name, value] : {std::pair{"Title", "Sample machine manual"}, std::pair{"Modelic", "ZS"},
                                    std::pair{"Issuer", "ZS001"}, std::pair{"Number", "00001"}, std::pair{"Volume", "00"}})
    iInsertRow(database, "INSERT INTO toc_variables (toc_id, language_id, name, value) VALUES (?, ?, ?, ?)", toc,
               kEnglish, name, value);
}

}  // namespace

// Opens no transaction of its own: called from oFillSample, its rows are committed or dropped with
// the rest of the sample. The folders and files it writes to disk are outside that transaction.
std::int64_t FillS1000DSample(CServerDatabase& database, const std::filesystem::path& dataDir, std::int64_t dtdId,
                              std::int64_t userId, double now) {
  // 0x10004 is 65540 in decimal, the flag word that oFillSample gives to "Handbook".
  const auto project = iInsertRow(database, "INSERT INTO projects (name, description, dtd_id, flags) VALUES (?, ?, ?, ?)",
                                  "S1000D", "Issue-4 data modules with their business rules", dtdId, 0x10004);
  GrantSampleRights(database, project);
  const auto folder = iInsertRow(database, "INSERT INTO folders (project_id, name, graphics) VALUES (?, ?, 0)", project,
                                 "Data modules");
  iInsertRow(database, "INSERT INTO folders (project_id, name, graphics) VALUES (?, ?, 1)", project, "Graphics");
  for (const SS1000DModule& module : kModules) {
    const std::string name = sFileName(module);
    // The staging folder is not created in this loop; WriteContent has made it by the time
    // oFillSample comes here.
    const std::filesystem::path local = SampleStaging(dataDir) / name;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // PlaceRowContent gets its path.
    std::ofstream(local, std::ios::binary) << sModuleText(module);
    // The times follow the issues: issue 1 gets now - 2 and issue 2 gets now - 1, so the newer
    // issue is also the later one and neither lies in the future.
    const std::int64_t row = iInsertRow(database,
                                        "INSERT INTO files (file_id, doclist_id, project_id, kind, folder_id, name,"
                                        " language_id, issue, created, modified) VALUES (?, ?, ?, 0, ?, ?, 1033, ?, ?, ?)",
                                        module.iFileId, module.iFileId, project, folder, name, module.iIssue,
                                        now - 3 + module.iIssue, now - 3 + module.iIssue);
    PlaceRowContent(database, dataDir, row, local, true);
    // Runs once, for the first table entry, because the BREX folder needs that module's name and
    // text.
    if (module.iFileId == kModules[0].iFileId && module.iIssue == 1)
      WriteDtdFolders(database, dataDir, dtdId, name, sModuleText(module));
  }
  // The procedure's newest issue is released: the one a next issue is made of.
  CStatement(database, "UPDATE files SET status = 8 WHERE project_id = ? AND file_id = 3003 AND issue = 2")
      .Bind(project)
      .Run();
  // The modules cite the business rules module.
  iInsertRow(database, "INSERT INTO file_references (source_file_id, target_file_id, kind) VALUES (3002, 3001, 0),"
                       " (3003, 3001, 0)");
  // The manual needs the file ids 3002 and 3003 from the loop above.
  FillSampleManual(database, project, userId, now);
  FillS1000DSamplePublications(database, project);
  return project;
}

}  // namespace devserver
