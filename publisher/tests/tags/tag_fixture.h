// Element objects built from DOM nodes of hand-made documents, in a module
// made by the factory from a head of either schema generation, inside a run
// with an internal log.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "input/file_head.h"
#include "module/mod.h"
#include "pressel/run.h"
#include "pressel_test_helpers.h"
#include "temp_dir.h"
#include "xml/document.h"
#include "xml/node.h"

namespace tag_test {

class TagTest : public ::testing::Test {
 protected:
  TagTest() : mRun(mJob, eLangEnglish, nullptr, nullptr) {
    CPubMainBase::gmVXInternalLog.mpRun = &mRun;
    CPubMainBase::gmVXInternalLog.Init(mDir.sPath("VXIntern.log"), true);
  }
  ~TagTest() override {
    CPubMainBase::gmVXInternalLog.mpRun = nullptr;
    CPubMainBase::gmVXInternalLog.CleanUp();  // no log file once the folder is gone
  }

  // A description module of issue 2.3 or 4.1 (made by the factory) of the
  // run (the test's own when none is given).
  CMod& rModule(double issue = 2.3, CPubMainBase* run = nullptr) {
    mvHeads.push_back(std::make_unique<CFileHead>(CFileHead::create(DESCRIPT, issue)));
    mvModules.emplace_back(CMod::pCCreate(mvHeads.back().get(), nullptr, run != nullptr ? run : &mRun));
    EXPECT_NE(mvModules.back(), nullptr);
    return *mvModules.back();
  }
  // The document element of the text, kept loaded for the test.
  CXmlNode Load(const std::wstring& text) {
    mvDocs.push_back(CXmlDocument::create());
    EXPECT_TRUE(mvDocs.back().loadXML(text)) << mvDocs.back().parseError().sReason;
    return mvDocs.back().documentElement();
  }
  std::vector<std::string> vLogLines() const {
    std::ifstream in(mDir.sPath("VXIntern.log"), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static bool oHasText(const CRecordingListener& listener, const std::wstring& part) {
    for (const SMsgEvent& e : listener.mvEvents)
      if (e.sText.find(part) != std::wstring::npos) return true;
    return false;
  }
  static std::size_t uCount(const CRecordingListener& listener, eMessageType type, DWORD id) {
    std::size_t n = 0;
    for (const SMsgEvent& e : listener.mvEvents) n += e.eType == type && e.uId == id ? 1 : 0;
    return n;
  }

  CHubReset mReset;
  CTempDir mDir;
  SPublish mJob;
  CPubMain mRun;
  std::vector<std::unique_ptr<CFileHead>> mvHeads;
  std::vector<std::unique_ptr<CMod>> mvModules;
  std::vector<CXmlDocument> mvDocs;
};

}  // namespace tag_test
