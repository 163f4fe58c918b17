// A run with generated schemas, an input folder, a working folder and an
// internal log for the module tests, and makers of modules of both schema
// generations.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fundel/convert.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "module/mod.h"
#include "pressel/run.h"
#include "pressel_test_helpers.h"
#include "temp_dir.h"

namespace mod_test {

// Any content below "dmodule"; an element "bad" anywhere must hold an integer.
const char kLaxSchema[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
    "  <xs:element name=\"dmodule\"><xs:complexType><xs:sequence>\n"
    "    <xs:any processContents=\"lax\" minOccurs=\"0\" maxOccurs=\"unbounded\"/>\n"
    "  </xs:sequence><xs:anyAttribute processContents=\"lax\"/></xs:complexType></xs:element>\n"
    "  <xs:element name=\"bad\" type=\"xs:integer\"/>\n"
    "</xs:schema>\n";

// The schema names of the module types and the issue folders.
const char* const kSchemaNames[] = {"crew",    "container", "descript", "fault",   "ipd",
                                    "prdcrossreftable", "proced", "schedul", "techcondcrossreftable",
                                    "techrep", "wrngdata",  "comrep",   "frontmatter", "learning",
                                    "brex",    "process"};
// Each folder gets its own copy of the lax schema under every name above, 7 folders times 16
// names. A version passed to sModule41 meets a generated schema only if its folder is listed here,
// as "4-1" does with S1000D_4-1.
const char* const kIssueFolders[] = {"S1000D_1-7", "S1000D_1-9", "S1000D_2-0", "S1000D_2-2", "S1000D_2-3", "S1000D_4-0",
                                     "S1000D_4-1"};

// The head of a module made by the makers below.
struct SModuleText {
  // Becomes the file name in the schema location, "ipd" giving ipd.xsd, so it has to be one of
  // kSchemaNames for a schema to exist.
  std::string sSchema;    // schema name ("descript")
  // Goes into the text unescaped, so the caller supplies well-formed markup in the element names
  // of the chosen issue.
  std::string sContent;   // the content element's children
  std::string sSubset;    // internal subset of the document type, empty for none
  // Stands last so that a test can list just the first three values in braces and keep "new".
  // sModule41 writes it in two places, sModule23 in one.
  std::string sIssType = "new";
};

// Issue 2.3: the code AJ-A-32-10-00-01A-520A-A.
inline std::string sModule23(const SModuleText& m) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // A document type must stand between the XML declaration and the root element; without a subset
  // it is left out entirely.
  if (!m.sSubset.empty()) text += "<!DOCTYPE dmodule [\n" + m.sSubset + "\n]>\n";
  return text +
         "<dmodule xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:noNamespaceSchemaLocation=\"http://www.s1000d.org/S1000D_2-3/xml_schema_flat/" +
         m.sSchema +
         ".xsd\">\n<idstatus><dmaddres><dmc><avee><modelic>AJ</modelic><sdc>A</sdc><chapnum>32</chapnum>"
         "<section>1</section><subsect>0</subsect><subject>00</subject><discode>01</discode><discodev>A</discodev>"
         "<incode>520</incode><incodev>A</incodev><itemloc>A</itemloc></avee></dmc>"
         "<dmtitle><techname>Tech 23</techname><infoname>Info 23</infoname></dmtitle>"
         "<issno issno=\"003\" inwork=\"00\" type=\"" +
         m.sIssType +
         "\"/><issdate year=\"2024\" month=\"01\" day=\"02\"/><language language=\"en\" country=\"US\"/></dmaddres>"
         "<status><security class=\"1\"/><rpc>RPC23</rpc><orig>ORIG23</orig><qa><unverif/></qa></status>"
         "</idstatus>\n<content>" +
         m.sContent + "</content>\n</dmodule>\n";
}

// Issue 4.1: the code S1000DBIKE-AAA-D00-00-00-00AA-041A-D.
inline std::string sModule41(const SModuleText& m, const std::string& version = "4-1") {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  if (!m.sSubset.empty()) text += "<!DOCTYPE dmodule [\n" + m.sSubset + "\n]>\n";
  // The version changes only the folder in the schema location; the elements and attributes stay
  // the same for every version.
  return text +
         "<dmodule xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
         "xsi:noNamespaceSchemaLocation=\"http://www.s1000d.org/S1000D_" +
         version + "/xml_schema_flat/" + m.sSchema +
         ".xsd\">\n<identAndStatusSection><dmAddress><dmIdent><dmCode modelIdentCode=\"S1000DBIKE\" "
         "systemDiffCode=\"AAA\" systemCode=\"D00\" subSystemCode=\"0\" subSubSystemCode=\"0\" assyCode=\"00\" "
         "disassyCode=\"00\" disassyCodeVariant=\"AA\" infoCode=\"041\" infoCodeVariant=\"A\" "
         "itemLocationCode=\"D\"/><language languageIsoCode=\"en\" countryIsoCode=\"US\"/>"
         "<issueInfo issueNumber=\"002\" inWork=\"01\" issueType=\"" + m.sIssType + "\"/></dmIdent><dmAddressItems>"
         "<issueDate year=\"2024\" month=\"01\" day=\"02\"/><dmTitle><techName>Tech 41</techName>"
         "<infoName>Info 41</infoName></dmTitle></dmAddressItems></dmAddress><dmStatus issueType=\"" +
         m.sIssType +
         "\"><security securityClassification=\"01\"/><responsiblePartnerCompany enterpriseCode=\"RPC41\"/>"
         "<originator enterpriseCode=\"ORIG41\"/><qualityAssurance><unverified/></qualityAssurance></dmStatus>"
         "</identAndStatusSection>\n<content>" +
         m.sContent + "</content>\n</dmodule>\n";
}

class ModTest : public ::testing::Test {
 protected:
  ModTest() : mRun(mJob, eLangEnglish, nullptr, nullptr) {
    rCGetMsgInst().SetDebug(true);
    // Called on the class, not on a head, both here and in the destructor, so that each test
    // begins and ends with the same clean-up.
    CFileHead::CleanUp();
    for (const char* folder : kIssueFolders) {
      std::filesystem::create_directories(mDir.sPath(std::string("dtd/S1000D-Schema/") + folder));
      // The files lie directly in the issue folder, while the modules' schema locations have
      // xml_schema_flat in between: ".../S1000D_2-3/xml_schema_flat/ipd.xsd" stands against
      // "S1000D_2-3/ipd.xsd" here.
      for (const char* name : kSchemaNames)
        mDir.sWrite(std::string("dtd/S1000D-Schema/") + folder + "/" + name + ".xsd", kLaxSchema);
    }
    CPubSettings& settings = *mRun.pCGetPubSetsNotConst();
    settings.rGetIniMain().SetDTDCatalog(sToWString(mDir.sPath("dtd")));
    settings.SetBaseOut(sToWString(mDir.sPath("out")));
    std::filesystem::create_directories(mDir.sPath("out/__Tmp"));
    std::filesystem::create_directories(mDir.sPath("in"));
    msWorkXml = sToString(mRun.rsGetPathWork()) + "/XML";
    std::filesystem::create_directories(msWorkXml);
    // The log is a static member shared by all runs and now points into this fixture, so the
    // destructor has to detach it again.
    CPubMainBase::gmVXInternalLog.mpRun = &mRun;
    CPubMainBase::gmVXInternalLog.Init(mDir.sPath("VXIntern.log"), true);
  }
  ~ModTest() override {
    // Members are destroyed only after this body, so mRun still exists here. Without the reset the
    // static log would keep a pointer to a run that is gone.
    CPubMainBase::gmVXInternalLog.mpRun = nullptr;
    CPubMainBase::gmVXInternalLog.CleanUp();  // no log file once the folder is gone
    CFileHead::CleanUp();
  }

  // The analysed head of the module text written as the input file.
  CFileHead& rHead(const std::string& file, const std::string& text) {
    auto head = std::make_unique<CFileHead>(sToWString(mDir.sWrite("in/" + file, text)), mRun.pCGetPubSets());
    // The typed null selects the block parameter of oAnalyse. A failed analysis marks the test as
    // failed but still returns the head, since a function with a return value cannot use ASSERT.
    EXPECT_TRUE(head->oAnalyse(static_cast<CMessage::CBlock*>(nullptr))) << file;
    // The fixture owns the head, and the vector holds pointers, so references returned earlier
    // stay valid when it grows.
    mvHeads.push_back(std::move(head));
    return *mvHeads.back();
  }
  // The module of the text, created for the run (the fixture's unless
  // another is given) and parsed; null when refused.
  std::unique_ptr<CMod> pParsed(const std::string& file, const std::string& text, bool* result = nullptr,
                                CPubMainBase* run = nullptr) {
    std::unique_ptr<CMod> module(CMod::pCCreate(&rHead(file, text), nullptr, run != nullptr ? run : &mRun));
    // A refused module leaves *result untouched, so callers set their flag to false beforehand.
    if (!module) return module;
    // A failed parse still hands the module back; only *result tells the two outcomes apart.
    const bool parsed = CMod::oParse(module.get());
    if (result != nullptr) *result = parsed;
    return module;
  }
  std::string sWorkCopy(const std::string& file) const {
    // Read in binary so that line ends can be compared byte for byte. A file that does not exist
    // gives an empty string, not a failure.
    std::ifstream in(msWorkXml + "/" + file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  // The lines of the internal log so far.
  std::vector<std::string> vLogLines() const {
    std::ifstream in(mDir.sPath("VXIntern.log"), std::ios::binary);
    std::vector<std::string> lines;
    // Only the line feed is removed, so a carriage return before it would stay at the end of the
    // line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static std::size_t uCount(const CRecordingListener& listener, eMessageType type, DWORD id) {
    std::size_t n = 0;
    // The conditional binds last, so an event counts only when both its type and its id match.
    for (const SMsgEvent& e : listener.mvEvents) n += e.eType == type && e.uId == id ? 1 : 0;
    return n;
  }
  static bool oHasText(const CRecordingListener& listener, const std::wstring& part) {
    // A plain, case-sensitive substring search; an empty part matches the first event there is.
    for (const SMsgEvent& e : listener.mvEvents)
      if (e.sText.find(part) != std::wstring::npos) return true;
    return false;
  }

  // Members are destroyed from the bottom up: the heads go before the run whose settings they were
  // given, and the run goes before its job and the temporary folder.
  CHubReset mReset;
  CTempDir mDir;
  SPublish mJob;
  CPubMain mRun;
  std::string msWorkXml;
  std::vector<std::unique_ptr<CFileHead>> mvHeads;
};

}  // namespace mod_test
