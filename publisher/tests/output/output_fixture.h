// A run for the module output tests over the module tests' run: a probe
// module (a descriptive module whose replay, annotation and corrections
// the tests reach), module files from fixtures and readers of the output.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "module/mod_fixture.h"
#include "module/mod_types.h"
#include "pressel/run.h"
#include "xml/document.h"

namespace out_test {

// An element object with the number and link number given.
class CNumberedTag : public CTagElement {
 public:
  CNumberedTag(const std::wstring& vxid, const std::wstring& linkNum) : msLinkNum(linkNum) { msVXId = vxid; }
  std::wstring sGetLinkNum() const override { return msLinkNum; }

 private:
  std::wstring msLinkNum;
};

// A descriptive module built over a head, with its protected writers open.
class CModProbe : public CModDesc {
 public:
  CModProbe(const CFileHead* head, CPubMainBase* run) {
    mpCFileHead = head;
    mpRun = run;
  }
  void AddCorrectionRecord(const std::wstring& vxid, eCorrection kind, const std::wstring& name,
                           const std::wstring& value) {
    mvCorrections.push_back(SCorrection{vxid, kind, name, value});
  }
  using CMod::ApplyCorrections;
  using CMod::WriteCascs;
  using CMod::WriteSeqLists;
  using CMod::Write_vxinfo;
};

class OutputTest : public mod_test::ModTest {
 protected:
  OutputTest() {
    CPubSettings& settings = *mRun.pCGetPubSetsNotConst();
    settings.rGetIniPath().SetBaseIn(sToWString(mDir.sPath("")));
    settings.rGetIniPath().SetInModul(L"in");
  }
  static std::string sFixture(const std::string& name) {
    std::ifstream in(std::string(ZERAN_TEST_DATA) + "/output/" + name, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  void SetKind(eCreation kind) { mJob.eType = kind; }
  // The probe over the module text, parsed (the working copy is saved).
  std::unique_ptr<CModProbe> pProbe(const std::string& file, const std::string& text) {
    auto module = std::make_unique<CModProbe>(&rHead(file, text), &mRun);
    EXPECT_TRUE(CMod::oParse(module.get())) << file;
    return module;
  }
  // The module of the text created by the factory and parsed.
  std::unique_ptr<CMod> pModule(const std::string& file, const std::string& text) {
    bool parsed = false;
    std::unique_ptr<CMod> module = pParsed(file, text, &parsed);
    EXPECT_TRUE(module && parsed) << file;
    return module;
  }
  // The module's output as a document (null when it does not load).
  CXmlDocument Output(const std::string& file) const {
    CXmlDocument doc = CXmlDocument::create();
    doc.SetProhibitDTD(false);
    doc.SetValidateOnParse(false);
    if (!doc.loadXMLUtf8(sWorkCopy(file))) return CXmlDocument();
    return doc;
  }
  // True when the listener saw the id with any type (a block's heading too).
  static bool oHasId(const CRecordingListener& listener, DWORD id) {
    for (const SMsgEvent& e : listener.mvEvents)
      if (e.uId == id) return true;
    return false;
  }
  static std::size_t uCountText(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

}  // namespace out_test
