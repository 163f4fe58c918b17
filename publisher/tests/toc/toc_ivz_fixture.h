// A publishing run for the print index, main TOC and book tests: an input
// folder with own-format TOC files and issue 4.1 modules (lax schemas), the
// run's TOC read from it, the modules its entries name made and parsed,
// modules for appendix A, and golden-file checks.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../publication/publication_fixture.h"
#include "dataset/data_set.h"
#include "fundel/convert.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "module/mod.h"
#include "pressel/engine.h"
#include "pressel/settings.h"
#include "pressel/toc_entry.h"
#include "pressel/toc_entry_toc.h"
#include "pressel_test_helpers.h"
#include "toc/toc_file.h"

namespace toc_ivz_test {

inline std::string sReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Compares with the golden file below tests/data/toc/golden (rewritten with
// ZERAN_UPDATE_GOLDEN=1).
inline void ExpectGolden(const std::string& actual, const std::string& name) {
  const std::string path = std::string(ZERAN_TEST_DATA) + "/toc/golden/" + name;
  if (std::getenv("ZERAN_UPDATE_GOLDEN") != nullptr) std::ofstream(path, std::ios::binary) << actual;
  EXPECT_EQ(actual, sReadAll(path)) << name;
}

// The code and file of a module of the fixture by its info code.
inline std::string sDmc(const std::string& infoCode) { return "S1000DBIKE-AAA-D00-00-00-00AA-" + infoCode + "A-D"; }
inline std::string sDmFile(const std::string& infoCode) { return "DMC-" + sDmc(infoCode) + "_002-01_EN-US.xml"; }

// An issue 4.1 module of the schema with its title parts.
inline std::string sDm(const std::string& infoCode, const std::string& schema, const std::string& tech,
                       const std::string& info) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dmodule "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:noNamespaceSchemaLocation=\"http://www.s1000d.org/S1000D_4-1/xml_schema_flat/" +
         schema +
         ".xsd\">\n<identAndStatusSection><dmAddress><dmIdent><dmCode modelIdentCode=\"S1000DBIKE\" "
         "systemDiffCode=\"AAA\" systemCode=\"D00\" subSystemCode=\"0\" subSubSystemCode=\"0\" assyCode=\"00\" "
         "disassyCode=\"00\" disassyCodeVariant=\"AA\" infoCode=\"" +
         infoCode +
         "\" infoCodeVariant=\"A\" itemLocationCode=\"D\"/><language languageIsoCode=\"en\" countryIsoCode=\"US\"/>"
         "<issueInfo issueNumber=\"002\" inWork=\"01\"/></dmIdent><dmAddressItems><issueDate year=\"2024\" "
         "month=\"01\" day=\"02\"/><dmTitle><techName>" +
         tech + "</techName><infoName>" + info +
         "</infoName></dmTitle></dmAddressItems></dmAddress><dmStatus issueType=\"new\"><security "
         "securityClassification=\"01\"/><responsiblePartnerCompany enterpriseCode=\"RPC41\"/><originator "
         "enterpriseCode=\"ORIG41\"/><qualityAssurance><unverified/></qualityAssurance></dmStatus>"
         "</identAndStatusSection>\n<content><" +
         (schema == "container" ? "container" : schema == "wrngdata" ? "wiringData" : "description") +
         "/></content>\n</dmodule>\n";
}

// An own-format TOC: the variables, then the items.
inline std::string sToc(const std::string& items, const std::string& language = "en",
                        const std::string& title = "Bike &amp; book") {
  return "<?xml version=\"1.0\"?>\n<TocStruct language=\"" + language + "\"><TocVar Name=\"Title\" Value=\"" + title +
         "\"/><TocVar Name=\"Modelic\" Value=\"BIKE\"/><TocVar Name=\"Issuer\" Value=\"C3002\"/><TocVar "
         "Name=\"Number\" Value=\"00001\"/><TocVar Name=\"IssNo\" Value=\"002\"/><TocVar Name=\"SecClass\" "
         "Value=\"02\"/>" +
         items + "</TocStruct>\n";
}
inline std::string sDocItem(const std::string& name, const std::string& infoCode, int type = 0) {
  return "<Item Type=\"" + std::to_string(type) + "\"><Name>" + name + "</Name><Attach>" + sDmFile(infoCode) +
         "</Attach></Item>";
}
inline std::string sChapItem(const std::string& name, const std::string& inner, int type = 256) {
  return "<Item Type=\"" + std::to_string(type) + "\"><Name>" + name + "</Name>" + inner + "</Item>";
}

// Lax schemas for the module types the tests use.
inline const char* pcLaxSchema() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
         "  <xs:element name=\"dmodule\"><xs:complexType><xs:sequence>\n"
         "    <xs:any processContents=\"lax\" minOccurs=\"0\" maxOccurs=\"unbounded\"/>\n"
         "  </xs:sequence><xs:anyAttribute processContents=\"lax\"/></xs:complexType></xs:element>\n"
         "</xs:schema>\n";
}

class CIvzRun : public CPublicationRun {
 public:
  explicit CIvzRun(eCreation kind = CREA_NEW) : CPublicationRun(kind) {
    for (const char* name : {"descript", "container", "wrngdata", "proced"})
      Put(std::string("dtd/S1000D-Schema/S1000D_4-1/") + name + ".xsd", pcLaxSchema());
    CPubSettings& settings = *pCGetPubSetsNotConst();
    settings.rGetIniMain().SetDTDCatalog(mTemp.Wide("dtd"));
    std::filesystem::create_directories(sToString(rsGetPathWork()) + "/XML");
    std::filesystem::create_directories(mTemp / "pdf");
    std::filesystem::create_directories(mTemp / "pub");
    CFileHead::CleanUp();
  }
  ~CIvzRun() override { CFileHead::CleanUp(); }

  CPubSettings& rSettings() { return *pCGetPubSetsNotConst(); }
  std::wstring sPdf() const { return mTemp.Wide("pdf"); }
  std::string sPdfFile(const std::string& name) const { return Read("pdf/" + name); }

  void Add(const std::string& name, const std::string& text) {
    Put("job/Input/" + name, text);
    pCGetFileList()->AddFileHead(mTemp.Wide("job/Input/" + name));
  }
  void AddModule(const std::string& infoCode, const std::string& schema = "descript",
                 const std::string& tech = "Bike", const std::string& info = "Info") {
    Add(sDmFile(infoCode), sDm(infoCode, schema, tech, info));
  }
  // Reads the TOC file into the run's TOC, makes the modules of its entries
  // and of every other input module (appendix A) and parses them.
  CTocEntryTOC& rReadToc(const std::string& name) {
    pCGetFileList()->Analyse(nullptr, false);
    moAnalysed = true;
    pCGetTocNotConst()->Read(mTemp.Wide("job/Input/" + name), nullptr, false);
    std::vector<CTocEntry*> entries;
    pCGetToc()->BuildVector(entries, CTocEntry::TE_DM);
    uBuildModules(entries);
    MakeModules();
    return *pCGetTocNotConst()->pGetMainTocEntryNotConst();
  }
  // Makes the modules of the input files that have none yet (without TOC
  // entry, in file-name order) and parses every module not parsed yet.
  void MakeModules() {
    if (!moAnalysed) pCGetFileList()->Analyse(nullptr, false);
    moAnalysed = true;
    for (const CFileHead* head : vModuleHeads()) pCGetDataSet()->pCAddModule(head, nullptr);
    for (CMod* module : pCGetDataSet()->rvGetMods())
      if (!module->oIsParsed()) CMod::oParse(module);
  }
  CMod* pModule(const std::string& infoCode) {
    for (CMod* module : pCGetDataSet()->rvGetMods())
      if (module->rsGetDMC() == sToWString(sDmc(infoCode))) return module;
    return nullptr;
  }

 private:
  bool moAnalysed = false;
  std::vector<const CFileHead*> vModuleHeads() {
    std::vector<const CFileHead*> heads;
    for (const auto& entry : std::filesystem::directory_iterator(mTemp / "job/Input")) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("DMC-", 0) != 0) continue;
      const CFileHead* head = pCGetFileList()->pCFindFile(sToWString(name));
      if (head != nullptr && pCGetDataSet()->pCFindModuleByFile(head->rsGetFile()) == nullptr) heads.push_back(head);
    }
    std::sort(heads.begin(), heads.end(),
              [](const CFileHead* a, const CFileHead* b) { return a->rsGetFile() < b->rsGetFile(); });
    return heads;
  }
};

class TocIvzTest : public ::testing::Test {
 protected:
  TocIvzTest() { ResetPubDllStop(); }
  ~TocIvzTest() override { ResetPubDllStop(); }
  CHubReset mReset;
};

}  // namespace toc_ivz_test
