// Annotation writers run on hand-made module documents: a module of either
// schema generation whose element objects a test builds from the nodes,
// inside a run whose kind each case sets, with an internal log.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "module/mod_types.h"
#include "tags/tag_fixture.h"
#include "pressel/run.h"

namespace out_test {

// A description module whose annotation writers the tests call.
class COutMod : public CModDesc {
 public:
  COutMod(const CFileHead* head, CPubMainBase* run) {
    mpCFileHead = head;
    mpRun = run;
  }
  using CMod::Write_attimg;
  using CMod::Write_attmedia;
  using CMod::Write_vxlink;
  using CMod::WriteApplic;
  using CMod::WriteRefs;
  using CMod::WriteRefWaCa;
  using CMod::WriteRexDM;
};

class OutTest : public tag_test::TagTest {
 protected:
  // A module of issue 2.3 or 4.1; the test keeps it.
  COutMod& rModule(double issue) {
    mvHeads.push_back(std::make_unique<CFileHead>(CFileHead::create(DESCRIPT, issue)));
    mvOutModules.push_back(std::make_unique<COutMod>(mvHeads.back().get(), &mRun));
    return *mvOutModules.back();
  }
  // A loaded document, kept for the test.
  CXmlDocument Load(const std::wstring& text) {
    TagTest::Load(text);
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
    std::string all;
    for (const std::string& line : vLogLines()) all += line + "\n";
    return all;
  }

  std::vector<std::unique_ptr<COutMod>> mvOutModules;
  std::vector<std::unique_ptr<CTagElement>> mvObjects;
};

}  // namespace out_test
