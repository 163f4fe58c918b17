// Annotation writers run on hand-made module documents: a module of either
// schema generation whose element objects a test builds from the nodes,
// inside a run whose kind each case sets, with an internal log.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pressel/file_head.h"
#include "pressel/mod.h"
#include "pressel/mod_types.h"
#include "pressel/run.h"
#include "pressel_test_helpers.h"
#include "temp_dir.h"
#include "xml/document.h"
#include "xml/node.h"

namespace out_test {

// A description module whose annotation writers the tests call.
class COutMod : public CModDesc {
 public:
  explicit COutMod(const CFileHead* head) { mpCFileHead = head; }
  using CMod::Write_attimg;
  using CMod::Write_attmedia;
  using CMod::Write_vxlink;
  using CMod::WriteApplic;
  using CMod::WriteRefs;
  using CMod::WriteRefWaCa;
  using CMod::WriteRexDM;
};

class OutTest : public ::testing::Test {
 protected:
  OutTest() : mRun(mJob, eLangEnglish, nullptr, nullptr) {
    CPubMainBase::gmVXInternalLog.mpRun = &mRun;
    CPubMainBase::gmVXInternalLog.Init(mDir.sPath("VXIntern.log"), true);
  }
  ~OutTest() override {
    CPubMainBase::gmVXInternalLog.mpRun = nullptr;
    CPubMainBase::gmVXInternalLog.Init(mDir.sPath("closed.log"), true);
  }

  // A module of issue 2.3 or 4.1; the test keeps it.
  COutMod& rModule(double issue) {
    mvHeads.push_back(std::make_unique<CFileHead>(CFileHead::create(DESCRIPT, issue)));
    mvModules.push_back(std::make_unique<COutMod>(mvHeads.back().get()));
    return *mvModules.back();
  }
  // A loaded document, kept for the test.
  CXmlDocument Load(const std::wstring& text) {
    mvDocs.push_back(CXmlDocument::create());
    EXPECT_TRUE(mvDocs.back().loadXML(text)) << mvDocs.back().parseError().sReason;
    return mvDocs.back();
  }
  static CXmlNode Find(const CXmlDocument& doc, const std::wstring& xpath) {
    CXmlNode node = doc.documentElement().selectSingleNode(xpath);
    EXPECT_TRUE(node) << xpath;
    return node;
  }
  // An element object the test owns.
  template <class T, class... A>
  T& rAdd(A&&... args) {
    auto object = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *object;
    mvObjects.push_back(std::move(object));
    return ref;
  }
  void SetKind(eCreation kind) { mJob.eType = kind; }
  // The text with every "{id}" replaced by the engine identifier of the
  // module's element of that id.
  static std::wstring sExpand(const CMod& module, std::wstring text) {
    for (std::size_t open = text.find(L'{'); open != std::wstring::npos; open = text.find(L'{', open)) {
      const std::size_t close = text.find(L'}', open);
      const CTagElement* element = module.pGetTagElementById(text.substr(open + 1, close - open - 1));
      const std::wstring vxid = element != nullptr ? element->rsGetVXId() : L"?";
      text.replace(open, close - open + 1, vxid);
      open += vxid.size();
    }
    return text;
  }
  std::string sLog() const {
    std::ifstream in(mDir.sPath("VXIntern.log"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static std::size_t uCount(const CRecordingListener& listener, eMessageType type, DWORD id) {
    std::size_t n = 0;
    for (const SMsgEvent& e : listener.mvEvents) n += e.eType == type && e.uId == id ? 1 : 0;
    return n;
  }
  static bool oHasText(const CRecordingListener& listener, const std::wstring& part) {
    for (const SMsgEvent& e : listener.mvEvents)
      if (e.sText.find(part) != std::wstring::npos) return true;
    return false;
  }

  CHubReset mReset;
  CTempDir mDir;
  SPublish mJob;
  CPubMain mRun;
  std::vector<std::unique_ptr<CFileHead>> mvHeads;
  std::vector<std::unique_ptr<COutMod>> mvModules;
  std::vector<std::unique_ptr<CTagElement>> mvObjects;
  std::vector<CXmlDocument> mvDocs;
};

}  // namespace out_test
