// The parse driver on hand-made modules of every type and schema generation.
#include <gtest/gtest.h>

#include <filesystem>

#include "fundel/thread_pool.h"

#include "fundel/message_ids.h"
#include "library/message_ids.h"
#include "mod_fixture.h"
#include "module/mod_types.h"
#include "pressel/run.h"

namespace mod_test {

// Module texts built by the fixture are parsed and the outcome is checked from several sides: the
// module object, the messages recorded by the listener and the working copy on disk. Single
// modules go through pParsed, while the pool test creates its modules itself and lets several
// threads call CMod::oParse. A listener has to be set up before the parse in each test, because it
// is not handed to the parse but records what is sent while it exists.
class ModParseTest : public ModTest {};

TEST_F(ModParseTest, EveryTypeOfBothGenerationsParses) {
  struct SCase {
    const char* schema;
    const char* content23;  // empty: the type does not exist in 2.3
    const char* content41;  // empty: the type does not exist in 4.1
    // The tag is given for each generation because it can differ: fault expects 61 for afi but 60
    // for faultReporting.
    unsigned tag23;
    unsigned tag41;
    // The root is not always the outermost content element: crew expects descacrw from inside
    // acrw, and crewRefCard from inside crew.
    const wchar_t* root23;
    const wchar_t* root41;
  } cases[] = {
      {"crew", "<acrw><descacrw/></acrw>", "<crew><crewRefCard/></crew>", 62, 62, L"descacrw", L"crewRefCard"},
      {"container", "<container/>", "<container/>", 66, 66, L"container", L"container"},
      {"descript", "<descript/>", "<description/>", 56, 56, L"descript", L"description"},
      {"fault", "<afi/>", "<faultReporting/>", 61, 60, L"afi", L"faultReporting"},
      {"ipd", "<ipc/>", "<illustratedPartsCatalog/>", 58, 58, L"ipc", L"illustratedPartsCatalog"},
      {"prdcrossreftable", "<prdcrossreftable/>", "<productCrossRefTable/>", 69, 69, L"prdcrossreftable",
       L"productCrossRefTable"},
      {"proced", "<proced/>", "<procedure/>", 57, 57, L"proced", L"procedure"},
      {"schedul", "<schedule/>", "<maintPlanning/>", 67, 67, L"schedule", L"maintPlanning"},
      {"techcondcrossreftable", "<techcondcrossreftable/>", "<condCrossRefTable/>", 70, 70,
       L"techcondcrossreftable", L"condCrossRefTable"},
      {"techrep", "<techrep/>", "", 68, 68, L"techrep", L""},
      {"wrngdata", "<wrngdata/>", "<wiringData/>", 71, 71, L"wrngdata", L"wiringData"},
      {"comrep", "", "<commonRepository/>", 77, 77, L"", L"commonRepository"},
      {"frontmatter", "", "<frontMatter/>", 78, 78, L"", L"frontMatter"},
      {"learning", "", "<learning/>", 79, 79, L"", L"learning"},
  };
  for (const SCase& c : cases) {
    for (int generation = 0; generation < 2; ++generation) {
      const std::string content = generation == 0 ? c.content23 : c.content41;
      if (content.empty()) continue;
      // The generation is part of the name, as in crew_23.xml and crew_41.xml, so the two working
      // copies of a type do not overwrite each other.
      const std::string file = std::string(c.schema) + (generation == 0 ? "_23.xml" : "_41.xml");
      SCOPED_TRACE(file);
      CRecordingListener listener;
      SModuleText text {c.schema, content, "", "new"};
      bool result = false;
      std::unique_ptr<CMod> module = pParsed(file, generation == 0 ? sModule23(text) : sModule41(text), &result);
      ASSERT_TRUE(module);
      EXPECT_TRUE(result);
      EXPECT_TRUE(module->oIsParsed());
      EXPECT_EQ(module->eGetTypeTag(), generation == 0 ? c.tag23 : c.tag41);
      ASSERT_NE(module->pGetRoot(), nullptr);
      EXPECT_EQ(module->pGetRoot()->rsGetName(), generation == 0 ? c.root23 : c.root41);
      EXPECT_EQ(module->pGetRoot()->rsGetVXId(), L"VX$1");
      // Pointers are compared: the lookup by identifier must give the root object itself, not an
      // equal one.
      EXPECT_EQ(module->pGetTagElementByVXId(L"VX$1"), module->pGetRoot());
      EXPECT_EQ(module->rsGetTechname(), generation == 0 ? L"Tech 23" : L"Tech 41");
      EXPECT_TRUE(listener.oHas(MSG_FILE, pressel_msg::kParseDataModule));
      EXPECT_TRUE(oHasText(listener, L"used schema: S1000D_"));
      // The working copy carries the engine identifier of the root.
      EXPECT_NE(sWorkCopy(file).find("vxid=\"VX$1\""), std::string::npos);
    }
  }
}

TEST_F(ModParseTest, PoolParsesEachModuleOnceWithItsOwnNumbers) {
  std::vector<std::unique_ptr<CMod>> owned;
  std::vector<CMod*> modules;
  // Both kinds of text must give q the identifier VX$2. In the older one a step1 stands before q
  // directly under proced, and it must not use up that number.
  for (int i = 0; i < 12; ++i) {
    std::string text = i % 2 == 0 ? sModule23({"proced", "<proced><step1 id=\"s\"/><p id=\"q\"/></proced>", "", "new"})
                                  : sModule41({"proced", "<procedure><para id=\"q\"/></procedure>", "", "new"});
    // The vector owned keeps the modules alive and the pool gets plain pointers to them. As owned
    // is declared before the pool, it is destroyed after it.
    owned.emplace_back(CMod::pCCreate(&rHead("pool" + std::to_string(i) + ".xml", text), nullptr, &mRun));
    modules.push_back(owned.back().get());
  }
  CRecordingListener listener;
  CThreadPool<CMod> pool(modules);
  pool.SetMaxThreads(4);
  // The pool is reachable through this static pointer while it runs. It is cleared afterwards so
  // that no later parse finds a pool that has gone out of scope.
  CMod::gmpCPool = &pool;
  // The cast picks the overload of oParse that takes a module pointer. The checks below need Run
  // to return only when the modules are done.
  pool.Run(static_cast<bool (*)(CMod*)>(&CMod::oParse));
  CMod::gmpCPool = nullptr;
  for (const auto& module : owned) {
    EXPECT_TRUE(module->oIsParsed());
    EXPECT_EQ(module->pGetRoot()->rsGetVXId(), L"VX$1");
    ASSERT_NE(module->pGetTagElementById(L"q"), nullptr);
    EXPECT_EQ(module->pGetTagElementById(L"q")->rsGetVXId(), L"VX$2");
  }
  EXPECT_EQ(uCount(listener, MSG_FILE, pressel_msg::kParseDataModule), owned.size());
  // Each module's messages arrive as one block: its title, then its lines.
  std::size_t blocks = 0;
  // An event with the id 0xFFFFFFFF ends a block. From each such event the inner loop walks back
  // to the first event of its block: with ends at 4 and 9, the second block starts at 5. Messages
  // mixed between threads would put something other than the title there.
  for (std::size_t i = 0; i < listener.mvEvents.size(); ++i)
    if (listener.mvEvents[i].uId == 0xFFFFFFFFu) {
      ++blocks;
      std::size_t start = i;
      while (start > 0 && listener.mvEvents[start - 1].uId != 0xFFFFFFFFu) --start;
      EXPECT_EQ(listener.mvEvents[start].uId, 36071u);
    }
  EXPECT_EQ(blocks, owned.size());
}

TEST_F(ModParseTest, ExternalEntitiesAreNotRead) {
  // The file really exists, so its text missing from the messages cannot be put down to a wrong
  // path.
  mDir.sWrite("in/secret.txt", "TOPSECRET");
  CRecordingListener listener;
  bool result = true;
  std::unique_ptr<CMod> module =
      pParsed("external.xml",
              sModule23({"descript", "<descript><para>&secret;</para></descript>",
                         "<!ENTITY secret SYSTEM \"" + mDir.sPath("in/secret.txt") + "\">", "new"}),
              &result);
  // The document does not load: a parser error, not the file's text; the
  // module is unreadable, which ends no run.
  ASSERT_TRUE(module);
  EXPECT_TRUE(result);
  EXPECT_TRUE(module->oIsUnreadable());
  EXPECT_TRUE(listener.oHas(MSG_MAJOR, fundel_msg::kParserErrorSourceFileLine));
  EXPECT_FALSE(listener.oHas(MSG_CRITICAL, fundel_msg::kParserErrorSFile));
  for (const SMsgEvent& e : listener.mvEvents) EXPECT_EQ(e.sText.find(L"TOPSECRET"), std::wstring::npos);
}

}  // namespace mod_test
