// The editor against a server that answers what each case needs: a tree
// list that stops early, and new ids that fail now and then.
#include "toc_test_support.h"

#include "loopback_binding.h"
#include "quillon/base/message_ids.h"
#include "rpcmain/codec.h"
#include "rpcmain/server.h"

namespace toc_test {
namespace {

namespace rows = rpcmain::rows;

struct SRecord {
  const wchar_t* name;
  std::int32_t kind, level, id;
};

// Overrides just the calls these tests steer; the using declaration keeps the base class's other
// oHandle overloads visible, which the overrides would otherwise hide. The counters let a test
// prove that a call did or did not reach the server.
class CScriptedTocServer : public CRpcMainHandler {
 public:
  using CRpcMainHandler::oHandle;
  // Sent for whatever TOC is asked for, so a test changes what the next load sees by replacing
  // this list.
  std::vector<SRecord> mvRecords;
  std::set<int> msetFailingDraws;  // the draws (1, 2, ...) that fail
  int miDraws = 0;
  int miLocks = 0;

  bool oHandle(rows::ZERAN_GetTocTree, const SSessionContext*, std::int32_t, std::int32_t, std::int32_t,
               STocHeader* header, STocTreeItemList** items, wchar_t**) override {
    *header = STocHeader{rpcmain::pCopyText(L"Scripted"), 2.0, false};
    auto* list = static_cast<STocTreeItemList*>(rpcmain::pAllocateZeroed(RpcListBytes<STocTreeItem>(mvRecords.size())));
    list->miCount = static_cast<std::int32_t>(mvRecords.size());
    // Levels are passed on unchecked and in the given order. That is how a level 0 or a jump in
    // depth reaches the editor.
    for (std::size_t i = 0; i < mvRecords.size(); ++i) {
      const SRecord& r = mvRecords[i];
      list->pItems()[i] = STocTreeItem{rpcmain::pCopyText(r.name), r.kind, r.level, r.id, 0, 0, nullptr, false};
    }
    *items = list;
    return true;
  }
  bool oHandle(rows::ZERAN_TocEditBegin, SContextHandle* handle, const SSessionContext*, std::int32_t,
               const wchar_t*, double, std::int32_t*, wchar_t**) override {
    ++miLocks;
    // The first byte keeps the handle from being all zero, and the second tells one lock from the
    // next.
    handle->aUuid[0] = 1;
    handle->aUuid[1] = static_cast<std::uint8_t>(miLocks);
    return true;
  }
  bool oHandle(rows::ZERAN_NewTocItemId, const SSessionContext*, std::int32_t* itemId, wchar_t** error) override {
    // Failed draws count too. With draws 1 and 3 failing, the ids handed out are 1002 and 1004.
    ++miDraws;
    if (msetFailingDraws.count(miDraws)) {
      *error = rpcmain::pCopyText(L"No id.");
      return false;
    }
    *itemId = 1000 + miDraws;
    return true;
  }
  bool oHandle(rows::ZERAN_FindFileId, const SSessionContext*, const SFileLangKey* key, std::int32_t,
               std::int32_t* fileId, wchar_t**) override {
    *fileId = key->miFileId;
    return true;
  }
};

class TocScriptedServerTest : public ::testing::Test {
 protected:
  TocScriptedServerTest() {
    // The handler is registered before the server listens, and the client binds afterwards because
    // it needs the server's port. The session globals are then filled by hand; there is no logon
    // here.
    mServer.AddInterface(RpcMainServerInterface(mHandler));
    EXPECT_EQ(mServer.Listen(), RPC_S_OK);
    EXPECT_EQ(devtest::BindLoopback(mServer.uPort()), RPC_S_OK);
    gSession = SSessionContext{1, 1, eLangEnglish, 0};
    gUserRights = SUserRights{true, true, 0, 0, 0, 0};
    gActiveLabel = SActiveLabel{};
    giDocLanguage = eLangEnglish;
  }
  ~TocScriptedServerTest() override {
    // Runs before the members are destroyed, so the client's binding is released while the server
    // still exists.
    RpcBindingFree(&ghBinding);
    giDocLanguage = 0;
  }
  std::size_t uEntries() {
    std::size_t count = 0;
    ForEachEntry(*mEditor.pGetRoot(), [&](STocNode&, int) { ++count; });
    return count;
  }
  // Declared before the server that uses it, so it is destroyed after it. In the same way mHost
  // outlives mEditor, which is constructed with it.
  CScriptedTocServer mHandler;
  CRpcServer mServer;
  CScriptedBoxes mBoxes;
  CRecordingHost mHost;
  CTocEditor mEditor{mHost};
};

TEST_F(TocScriptedServerTest, AListThatStopsEarlyIsShownInPartAndCannotBeChanged) {
  struct SCase {
    const char* name;
    std::vector<SRecord> records;
    std::size_t shown;
  };
  // The first list ends at the level 0 record: A and B are shown and C after it isn't, which makes
  // 2. In the second, B jumps from level 1 to 3, so only A remains.
  const SCase cases[] = {
      {"a level 0", {{L"A", 256, 1, 1}, {L"B", 0, 2, 2}, {L"end", 0, 0, 3}, {L"C", 0, 1, 4}}, 2},
      {"a jump of two levels", {{L"A", 256, 1, 1}, {L"B", 0, 3, 2}, {L"C", 0, 1, 3}}, 1},
  };
  for (const SCase& c : cases) {
    mHandler.mvRecords = {{L"Z", 256, 1, 9}};
    mEditor.SetToc(5, true);
    mEditor.LoadToc(false);
    mEditor.Select(mEditor.pGetRoot());
    mEditor.NewEntry(eTocEntryChapter);  // a complete TOC with an undo step
    ASSERT_EQ(mEditor.uGetUndoCount(), 2u) << c.name;
    // Answers No to the question about saving, so the new chapter is given up before the next
    // load.
    mBoxes.Script({IDNO});
    mEditor.oSaveModified(false);

    mHandler.mvRecords = c.records;
    mEditor.LoadToc(false);
    EXPECT_TRUE(mEditor.oIsIncomplete()) << c.name;
    EXPECT_EQ(uEntries(), c.shown) << c.name;
    EXPECT_EQ(mEditor.uGetUndoCount(), 0u) << c.name << ": the old undo list is gone";
    // Taken after the load, so the comparison below covers NewEntry alone. Clearing the boxes does
    // the same for the message.
    const int locks = mHandler.miLocks;
    mBoxes.Clear();
    mEditor.Select(mEditor.pGetRoot());
    mEditor.NewEntry(eTocEntryChapter);
    EXPECT_TRUE(mBoxes.oShown(kMsgTocIncomplete)) << c.name;
    EXPECT_EQ(mHandler.miLocks, locks) << c.name << ": no lock asked for";
    EXPECT_EQ(uEntries(), c.shown) << c.name;
    mEditor.SaveToc();  // without a lock nothing is sent
    EXPECT_FALSE(mEditor.rGetFlags().moModified) << c.name;
  }
  mHandler.mvRecords = {{L"A", 256, 1, 1}};
  mEditor.LoadToc(false);
  EXPECT_FALSE(mEditor.oIsIncomplete()) << "the next complete load";
}

TEST_F(TocScriptedServerTest, AFailedIdRefusesANewEntryAndSkipsOneDroppedDocument) {
  mHandler.mvRecords = {{L"A", 256, 1, 1}};
  mEditor.SetToc(5, true);
  mEditor.LoadToc(false);
  // Draw 1 refuses the new entry. The three dropped documents use draws 2, 3 and 4, so "Two" is
  // left out while 11 and 13 arrive, and the drop as a whole still succeeds.
  mHandler.msetFailingDraws = {1, 3};
  mEditor.Select(mEditor.pGetRoot());
  mEditor.NewEntry(eTocEntryDocument);
  EXPECT_TRUE(mBoxes.oShown(quillon_msg::kNewTOCItemCouldNot));
  EXPECT_EQ(uEntries(), 1u);
  STocNode* chapter = mEditor.pGetRoot()->mvChildren[0].get();
  ASSERT_TRUE(mEditor.oDropDocuments(chapter, L"0|||11|One|en|12|Two|en|13|Three|en"));
  ASSERT_EQ(chapter->mvChildren.size(), 2u);
  EXPECT_EQ(chapter->mvChildren[0]->mItem.miDocNumber, 11);
  EXPECT_EQ(chapter->mvChildren[1]->mItem.miDocNumber, 13);
}

}  // namespace
}  // namespace toc_test
