// pressel-run over the sample's release job (host/sample/release) with the
// default configuration (config/): a loopback viewer, the SQLite publication
// database made by --create-database, and the state folder, print edition
// and package the run leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>

#include "fundel/convert.h"
#include "pressel_test_helpers.h"
#include "release_installation.h"
#include "tabulo/db_core_aw.h"
#include "xml/document.h"

namespace sample_run_test {
namespace fs = std::filesystem;
using namespace sample_test;

// Steps of the release road that are still named steps on main. A "not built
// yet" line of another step fails the test; remove a line once its branch
// has landed.
const std::set<std::string> kStepsNotBuilt = {};
bool oStillNamed(const char* step) { return kStepsNotBuilt.count(step) != 0; }

const char* const kModules[] = {
    "DMC-SAMPLE-A-00-00-00-00A-040A-D_001-00_EN-US.xml",
    "DMC-SAMPLE-A-00-00-00-00A-520A-D_001-00_EN-US.xml",
    "DMC-SAMPLE-A-00-00-00-00A-941A-D_001-00_EN-US.xml",
};
const char* const kMetaInfLists[] = {
    "ApplGroupList.txt", "ApplInfoList.txt", "ApplModelList.txt", "DMReqPers.txt", "DMSuSuSpa.txt",
    "File2DMLink.txt",   "File2IPCLink.txt", "ImageList.txt",     "ModuleList.txt", "PartsList.txt",
    "SupplList.txt",     "TableList.txt",    "TocList.txt",
};
// Lists whose bytes no open step changes any more.
const char* const kFinalLists[] = {"ModuleList.txt", "SupplList.txt", "TocList.txt"};

// Every "not built yet" line names a step of the list; no critical message.
void ExpectLogOfRoad(const std::string& log, bool noteUnseen) {
  std::set<std::string> seen;
  for (const SLogEntry& e : vLogEntries(log)) {
    const std::size_t at = e.sText.find(": not built yet");
    if (at != std::string::npos) {
      seen.insert(e.sText.substr(0, at));
      EXPECT_TRUE(kStepsNotBuilt.count(e.sText.substr(0, at)) != 0) << "unexpected named step: " << e.sText;
    }
    EXPECT_NE(e.sType, "Critical") << e.sId << ": " << e.sText;
  }
  for (const std::string& step : kStepsNotBuilt)
    if (noteUnseen && seen.count(step) == 0) std::cout << "[ note ] " << step << " was not reported in this run\n";
}

void ExpectGolden(const std::string& name, const std::string& text) {
  const std::string path = std::string(ZERAN_TEST_DATA) + "/sample/" + name;
  if (std::getenv("ZERAN_UPDATE_GOLDEN") != nullptr) PutFile(path, text);
  EXPECT_EQ(text, GetFile(path)) << "golden " << name;
}

void ExpectWellFormed(const std::string& file, bool xmllint, const std::string& scratch) {
  if (xmllint) {
    EXPECT_EQ(iRunProgram({"xmllint", "--noout", file}, scratch), 0) << file << "\n" << GetFile(scratch);
    return;
  }
  CXmlDocument doc = CXmlDocument::create();
  doc.SetValidateOnParse(false);
  EXPECT_TRUE(doc.load(sToWString(file))) << file;
}

TEST(SampleRun, ReleaseJobFromEndToEnd) {
  CReleaseInstallation temp;
  const std::string scratch = temp / "scratch.txt";
  const int code = temp.iPublish("job");
  const std::string log = GetFile(temp / "job/Log.xml");

  EXPECT_EQ(code, 0) << temp.sOutput() << temp.sErrors();
  // The last lines name the outputs, the log and the counts.
  const std::string out = temp.sOutput();
  EXPECT_NE(out.find("\nPDF: " + temp.sState() + "/PDF/Pub_en.pdf\nPackage: " + temp.sPackage() + "\nLog: " +
                     (temp / "job/Log.xml") + "\nMessages: Critical 0, Major 0, Error "),
            std::string::npos)
      << out;
  ExpectLogOfRoad(log, true);
  EXPECT_EQ(log.find("is unknown."), std::string::npos) << "every message has its text";

  {
    // The fill wrote the supplement, linked to the procedure it names, and its attachment.
    CDBCoreW db;
    db.Connect(("DRIVER=libsqlite3odbc.so;Database=" + (temp / "PubDB.sqlite") + ";").c_str(), "", "");
    EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM Pub WHERE PubInstPath = 'SAMPLE-00000-00001-00_en-US'"), 1u);
    EXPECT_EQ(db.sGetSingleRslt(L"SELECT group_concat(MCode) FROM Act2Suppl INNER JOIN StatusInfo ON "
                                L"Act2Suppl.ActID = StatusInfo.ActID"),
              L"SAMPLE-A-00-00-00-00A-520A-D");
    EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM Suppl2Attach"), 1u);
    EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM PubFile WHERE PFTypeID = 7 AND PFPath = 'Release\\Attaches' "
                                L"AND PFName = 'manual' AND PFExt = 'pdf'"),
              1u);
    db.Disconnect();
  }

  const std::string state = temp.sState();
  const bool xmllint = oHasProgram("xmllint", scratch);
  for (const char* module : kModules) {
    ASSERT_TRUE(fs::is_regular_file(state + "/XML/" + module)) << module;
    ExpectWellFormed(state + "/XML/" + module, xmllint, scratch);
  }
  EXPECT_TRUE(fs::is_regular_file(state + "/PDF/IVZ.xml"));
  ExpectGolden("PDFFileList.txt", GetFile(state + "/PDF/PDFFileList.txt"));
  const std::string pdf = state + "/PDF/Pub_en.pdf";
  ASSERT_TRUE(fs::is_regular_file(pdf));
  if (oHasProgram("qpdf", scratch)) {
    EXPECT_EQ(iRunProgram({"qpdf", "--check", pdf}, scratch), 0) << GetFile(scratch);
  }
  if (oHasProgram("pdftotext", scratch)) {
    ASSERT_EQ(iRunProgram({"pdftotext", pdf, temp / "pub.txt"}, scratch), 0);
    const std::string text = GetFile(temp / "pub.txt");
    for (const char* line : {"SAMPLE: Sample publication", "2.1 Sample unit - Remove procedure",
                             "Loosen the four screws of the cover."})
      EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_NE(text.find("Print date: "), std::string::npos) << text;
    EXPECT_EQ(text.find("12/30/1899"), std::string::npos) << "the print date is the writer's release date";
  }
  EXPECT_TRUE(fs::is_regular_file(state + "/Suppl/DS-SAMPLE-00000-TA-2026-00001.xml"));
  const std::string attachment = state + "/Attaches/manual.pdf";
  ASSERT_TRUE(fs::is_regular_file(attachment));
  if (oHasProgram("qpdf", scratch)) {
    // The input attachment carries an owner password; the published one is decrypted.
    EXPECT_EQ(iRunProgram({"qpdf", "--check", temp / "job/Input/Attaches/manual.pdf"}, scratch), 0);
    EXPECT_EQ(GetFile(scratch).find("File is not encrypted"), std::string::npos) << GetFile(scratch);
    EXPECT_EQ(iRunProgram({"qpdf", "--check", attachment}, scratch), 0);
    EXPECT_NE(GetFile(scratch).find("File is not encrypted"), std::string::npos) << GetFile(scratch);
  }

  // META-INF is staged in the work folder, which a run that ends well
  // removes, and travels in the package.
  EXPECT_FALSE(fs::exists(temp / "job/__Work"));
  if (oStillNamed("CDBPublish::GetLastVersion")) {
    std::cout << "[ note ] no package without the database's package state: META-INF not checked\n";
    return;
  }
  {
    const std::string zip = temp.sPackage();
    ASSERT_TRUE(fs::is_regular_file(zip));
    ASSERT_TRUE(oHasProgram("python3", scratch));
    const std::vector<std::string> names = vUnpackZip(zip, temp / "package", scratch);
    ASSERT_FALSE(names.empty()) << GetFile(scratch);
    for (const char* name : {"Manifest.xml", "ReadMe.txt", "PDF/Pub_en.pdf", "Attaches/manual.pdf"})
      EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    ExpectWellFormed(temp / "package/Manifest.xml", xmllint, scratch);
  }
  const std::string metaInf = temp / "package/META-INF";
  ExpectWellFormed(metaInf + "/MainTOC.xml", xmllint, scratch);
  for (const char* list : kMetaInfLists) EXPECT_TRUE(fs::is_regular_file(metaInf + "/" + list)) << list;
  for (const char* list : kFinalLists) ExpectGolden(list, GetFile(metaInf + "/" + list));
}

// The FrameMaker job beside it reads the same modules and graphics through an
// own-format TOC and needs neither viewer nor database.
TEST(SampleRun, FrameMakerJobOverOwnFormatToc) {
  CReleaseInstallation temp(false);
  const int code = temp.iPublish("fmjob");
  EXPECT_EQ(code, 0) << temp.sOutput() << temp.sErrors();
  ExpectLogOfRoad(GetFile(temp / "fmjob/Log.xml"), false);
  const std::string out = temp / "fmjob/FMOut";
  const std::string scratch = temp / "scratch.txt";
  const bool xmllint = oHasProgram("xmllint", scratch);
  for (std::string module : kModules) {
    module.replace(module.size() - 4, 4, ".fxml");
    ASSERT_TRUE(fs::is_regular_file(out + "/" + module)) << module;
    EXPECT_EQ(GetFile(out + "/" + module).rfind("<?Fm Document ", 0), 0u) << module;
    ExpectWellFormed(out + "/" + module, xmllint, scratch);
  }
  ExpectGolden("Publisher_TOC.book", GetFile(out + "/Publisher_TOC.book"));
  for (const char* graphic : {"ICN-SAMPLE-A-000000-A-00000-00001-A-01-1.cgm", "ICN-SAMPLE-A-000000-A-00000-00002-A-01-1.png",
                              "ICN-SAMPLE-A-000000-A-00000-00003-A-01-1.png"})
    EXPECT_EQ(GetFile(out + "/" + graphic), GetFile(temp / "job/Input/" + graphic)) << graphic;
  EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 7) << "modules, book, graphics";
}
}  // namespace sample_run_test
