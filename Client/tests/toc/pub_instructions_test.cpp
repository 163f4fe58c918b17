// The publishing dialog's list of instructions against the development
// server: the four request forms, the list per mode, the name test, the
// refusals, the edit right and the hand-over to the worker.
#include "publish_test_support.h"

#include <memory>

#include "quillon/base/message_ids.h"
#include "quillon/server/session_calls.h"
#include "quillon/toc/pub_instructions.h"

namespace {

using namespace publish_test;

class PubInstructions : public CPublishServerTest {
 protected:
  PubInstructions() {
    toc_test::CTocServerTest::mBoxes.Clear();
    miStructure = iCreate(L"Structure export", kPubStructure, kFormatXML, 0x6);
    miDdn = iCreate(L"Dispatch note", kPubDDN, kFormatSGML, 0x7);
    miFoTrans = iCreate(L"Transformation", kPubFoTrans, kFormatXML, 0x1);
    miViewer = iCreate(L"Viewer", kPubViewer, kFormatXML, 0x7);
  }
  std::int32_t miStructure = 0, miDdn = 0, miFoTrans = 0, miViewer = 0;
};

TEST_F(PubInstructions, FourRequestFormsReachTheServer) {
  CPubInstructionCore list(true, true, 0x10004);
  ASSERT_TRUE(list.oUpdateList(nullptr));
  ASSERT_EQ(list.iCount(), 4);
  // Change: the stored id with the record.
  SPubInstruction change = list.rAt(list.iIndexOfId(miDdn));
  std::wstring renamed = L"Dispatch note 2";
  change.mpwText1 = renamed.data();
  change.miNumber5 = 0x3;
  ASSERT_TRUE(list.oUpdateList(&change));
  EXPECT_EQ(sQuery("SELECT name, kind FROM publications WHERE id = " + std::to_string(miDdn)), "Dispatch note 2,3;");
  // Copy into another project and into this one.
  const std::wstring copied = L"Copied", hereName = L"Here";
  const SPubInstruction toOther = CPubInstructionCore::CopyRequest(miDdn, kPubDDN, copied, 1);
  ASSERT_TRUE(list.oUpdateList(&toOther));
  EXPECT_EQ(list.iIndexOfName(L"Copied"), -1);
  EXPECT_EQ(sQuery("SELECT project_id, kind FROM publications WHERE name = 'Copied'"), "1,3;");
  const SPubInstruction here = CPubInstructionCore::CopyRequest(miDdn, kPubDDN, hereName, 0);
  ASSERT_TRUE(list.oUpdateList(&here));
  const std::int32_t copy = list.iIndexOfName(L"Here");
  ASSERT_GE(copy, 0);
  EXPECT_EQ(list.rAt(copy).miNumber5, 0x3);  // the source's settings came along
  // Delete: kind 0.
  const SPubInstruction remove = CPubInstructionCore::DeleteRequest(miFoTrans);
  ASSERT_TRUE(list.oUpdateList(&remove));
  EXPECT_EQ(list.iIndexOfId(miFoTrans), -1);
  EXPECT_EQ(sQuery("SELECT count(*) FROM publications WHERE id = " + std::to_string(miFoTrans)), "0;");
}

TEST_F(PubInstructions, AFailedStoreIsFollowedByARead) {
  CPubInstructionCore list(true, true, 0x10004);
  SPubInstruction duplicate{};
  std::wstring name = L"VIEWER";
  duplicate.miNumber2 = kPubViewer;
  duplicate.miNumber3 = kFormatXML;
  duplicate.mpwText1 = name.data();
  EXPECT_TRUE(list.oUpdateList(&duplicate));  // refused, then read
  EXPECT_EQ(list.iCount(), 4);
  EXPECT_EQ(sQuery("SELECT count(*) FROM publications WHERE project_id = " + std::to_string(devtest::kTocProject)), "4;");
}

TEST_F(PubInstructions, ListPerModeAndCells) {
  CPubInstructionCore toc(true, true, 0x10004);
  CPubInstructionCore files(false, true, 0x10004);
  ASSERT_TRUE(toc.oUpdateList(nullptr));
  ASSERT_TRUE(files.oUpdateList(nullptr));
  EXPECT_EQ(toc.vShown().size(), 4u);
  ASSERT_EQ(files.vShown().size(), 1u);
  EXPECT_EQ(files.rAt(files.vShown()[0]).miNumber1, miDdn);
  EXPECT_EQ(toc.vCells(toc.iIndexOfId(miFoTrans))[2], L"-----");
  EXPECT_EQ(toc.vCells(toc.iIndexOfId(miStructure)),
            (std::vector<std::wstring>{L"Structure export", L"Structure", L"XML", L"", L"no", L"yes", L"yes"}));
  // The name test sees the rows file mode hides, ignoring case, but not the own id.
  EXPECT_FALSE(files.oIsNameFree(L"structure EXPORT", 0));
  EXPECT_TRUE(mBoxes.oShown(quillon_msg::kPublicationAlreadyExists));
  EXPECT_TRUE(files.oIsNameFree(L"Dispatch NOTE", miDdn));
}

TEST_F(PubInstructions, ButtonsAndEditRight) {
  CPubInstructionCore toc(true, true, 0x10004);
  ASSERT_TRUE(toc.oUpdateList(nullptr));
  const CPubInstructionCore::SButtons none = toc.Buttons(-1);
  EXPECT_TRUE(none.mbNew);
  EXPECT_FALSE(none.mbPublish || none.mbEdit || none.mbDelete || none.mbCopy || none.mbOpenWith);
  const CPubInstructionCore::SButtons viewer = toc.Buttons(toc.iIndexOfId(miViewer));
  EXPECT_TRUE(viewer.mbPublish && viewer.mbEdit && viewer.mbDelete && viewer.mbCopy);
  EXPECT_FALSE(viewer.mbOpenWith);
  gUserRights.miToc = 5;
  const CPubInstructionCore::SButtons reader = toc.Buttons(toc.iIndexOfId(miStructure));
  EXPECT_TRUE(reader.mbEdit && reader.mbPublish);
  EXPECT_FALSE(reader.mbNew || reader.mbDelete || reader.mbCopy);
  EXPECT_TRUE(CPubInstructionCore(false, true, 0x10004).oEditRight());
}

TEST_F(PubInstructions, TheServerRefusesChangesOfATocReader) {
  // "author" has TOC level 4 in "Publications"? Give it level 5 and log on.
  Sql("INSERT OR REPLACE INTO group_rights (group_id, project_id, level1, documents, graphics, toc)"
      " SELECT id, 3, 3, 2, 3, 5 FROM user_groups WHERE name = 'Authors'");
  SSessionContext session{0, toc_test::kTocProject, eLangEnglish, 0};
  ghLoginContext = SContextHandle{};
  ASSERT_TRUE(oRpcLogin(session, L"author", devtest::sEncoded(devtest::kSamplePassword).c_str(), session));
  gSession = session;
  CPubInstructionCore list(true, true, 0x10004);
  const SPubInstruction remove = CPubInstructionCore::DeleteRequest(miStructure);
  EXPECT_TRUE(list.oUpdateList(&remove));
  EXPECT_GE(list.iIndexOfId(miStructure), 0);
  SPubInstruction ddn = list.rAt(list.iIndexOfId(miDdn));
  ddn.miNumber5 = 1;
  ASSERT_TRUE(list.oUpdateList(&ddn));  // the dispatch notes of the document lists stay open
  EXPECT_EQ(list.rAt(list.iIndexOfId(miDdn)).miNumber5, 1);
}

TEST_F(PubInstructions, PublishRefusals) {
  const struct {
    std::uint32_t projectFlags;
    bool viewerInstalled;
    std::int32_t kind;
    DWORD refusal;
  } cases[] = {
      {0x10004, false, kPubViewer, 50261}, {0x10004, true, kPubViewer, 0},  {0x2, false, kPubDDN, 50271},
      {0x2, false, kPubStructure, 0},      {0x0, false, kPubStructure, 50270}, {0x0, false, kPubTocExport, 0},
  };
  std::int32_t toc = iCreate(L"Export", kPubTocExport, kFormatXML);
  std::int32_t cd = iCreate(L"On CD", kPubViewer, kFormatXML, 0x27);
  for (const auto& c : cases) {
    CPubInstructionCore list(true, true, c.projectFlags);
    ASSERT_TRUE(list.oUpdateList(nullptr));
    std::int32_t id = c.kind == kPubViewer ? miViewer : c.kind == kPubDDN ? miDdn : c.kind == kPubStructure ? miStructure : toc;
    EXPECT_EQ(list.uPublishRefusal(list.iIndexOfId(id), c.viewerInstalled), c.refusal) << c.kind << " " << c.projectFlags;
  }
  CPubInstructionCore list(true, true, 0x10004);
  ASSERT_TRUE(list.oUpdateList(nullptr));
  EXPECT_EQ(list.uPublishRefusal(list.iIndexOfId(cd), false), 0u);  // flag 0x20: no viewer needed
}

TEST_F(PubInstructions, WorkersForTocAndFiles) {
  SPubInstruction book{};
  std::wstring name = L"Book";
  std::wstring title = L"Cover.fm";
  book.miNumber2 = kPubFmBook;
  book.miNumber3 = kFormatBOOK;
  book.mpwText1 = name.data();
  book.mpwText11 = title.data();
  book.miNumber5 = 7;
  CPubInstructionCore toc(true, true, 0x10004);
  ASSERT_TRUE(toc.oUpdateList(&book));
  const std::unique_ptr<CThreadPublishTOC> worker(toc.pMakeWorker(toc.iIndexOfName(L"Book"), 2, L"Sample", nullptr, nullptr));
  EXPECT_EQ(worker->miKind, kPubFmBook);
  EXPECT_EQ(worker->miTocId, 2);
  EXPECT_EQ(worker->muRunFlags, kRunFromDialog);
  ASSERT_NE(worker->mpBookTexts, nullptr);
  EXPECT_EQ((*worker->mpBookTexts)[0], L"Cover.fm");
  EXPECT_EQ((*worker->mpBookTexts)[6], L"");

  const std::vector<int> ids{4001, 4002};
  CPubInstructionCore graphics(false, false, 0x10004);
  ASSERT_TRUE(graphics.oUpdateList(nullptr));
  const std::unique_ptr<CThreadPublishTOC> files(graphics.pMakeWorker(graphics.iIndexOfId(miDdn), 2, L"x", &ids, nullptr));
  EXPECT_EQ(files->miTocId, 0);
  EXPECT_TRUE(files->msTocName.empty());
  EXPECT_EQ(files->muRunFlags, 0u);
  EXPECT_EQ(files->mvFileIds, ids);
  EXPECT_EQ(files->mpBookTexts, nullptr);
}

TEST_F(PubInstructions, CopyTargetsByLevel) {
  SProject projects[3] = {{1, 5, 0, const_cast<wchar_t*>(L"Sample"), nullptr, nullptr, 0, false},
                          {2, 6, 0, const_cast<wchar_t*>(L"Handbook"), nullptr, nullptr, 0, false},
                          {3, 1, 0, const_cast<wchar_t*>(L"Publications"), nullptr, nullptr, 0, false}};
  auto* list = static_cast<SProjectList*>(rpcmain::pAllocateZeroed(RpcListBytes<SProject>(3)));
  list->miCount = 3;
  std::copy(std::begin(projects), std::end(projects), list->pItems());
  const std::vector<SCopyTarget> targets = vCopyTargets(list, 3);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].msName, L"Sample");
  std::free(list);
}

}  // namespace
