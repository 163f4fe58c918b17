// The documents of TOC entries: collecting them through sub-TOCs that refer
// to each other, against a server that answers each TOC's entries.
#include "toc_test_support.h"

#include <map>

#include "loopback_binding.h"
#include "quillon/base/message_ids.h"
#include "quillon/toc/toc_documents.h"
#include "rpcmain/codec.h"
#include "rpcmain/server.h"

namespace toc_test {
namespace {

namespace rows = rpcmain::rows;

// Runs the TOC editor against an in-process RPC server whose TOC trees are plain rows of level,
// sub-TOC and document. Each test fills the handler's map, loads a TOC into the editor and then
// calls the document functions on it. Sub-TOCs are fetched from the same map through the loopback
// binding, and the handler counts these reads. The fixture sets the global session, rights, label
// and language before a test body runs.
struct SEntry {
  std::int32_t level, subToc, document;
};

// The using declaration keeps the base class's other oHandle overloads visible, which the three
// overrides would otherwise hide.
class CSubTocServer : public CRpcMainHandler {
 public:
  using CRpcMainHandler::oHandle;
  std::map<int, std::vector<SEntry>> mmapTocs;
  int miTreeReads = 0;

  bool oHandle(rows::ZERAN_GetTocTree, const SSessionContext*, std::int32_t, std::int32_t, std::int32_t tocId,
               STocHeader* header, STocTreeItemList** items, wchar_t**) override {
    ++miTreeReads;
    *header = STocHeader{rpcmain::pCopyText(L"TOC"), 2.0, false};
    // An id missing from the map gets an empty row list here, so it is answered as an empty TOC
    // and not as an error.
    const auto& entries = mmapTocs[tocId];
    auto* list = static_cast<STocTreeItemList*>(rpcmain::pAllocateZeroed(RpcListBytes<STocTreeItem>(entries.size())));
    list->miCount = static_cast<std::int32_t>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const SEntry& e = entries[i];
      // Item ids come from the TOC id: the three entries of TOC 5 get 500, 501 and 502, distinct
      // from those of TOC 6 while a TOC has fewer than 100 entries.
      list->pItems()[i] = STocTreeItem{rpcmain::pCopyText(L"e"), 0, e.level, static_cast<std::int32_t>(100 * tocId + i),
                                       e.subToc, e.document, rpcmain::pCopyText(L"doc"), true};
    }
    *items = list;
    return true;
  }
  bool oHandle(rows::ZERAN_GetSubTocId, const SSessionContext*, std::int32_t objectId, std::int32_t* tocId,
               wchar_t**) override {
    *tocId = objectId;
    return true;
  }
  bool oHandle(rows::ZERAN_TocEditBegin, SContextHandle* handle, const SSessionContext*, std::int32_t,
               const wchar_t*, double, std::int32_t*, wchar_t**) override {
    // One nonzero byte makes the context handle differ from an empty one, so the edit lock counts
    // as granted.
    handle->aUuid[0] = 1;
    return true;
  }
};

class TocDocumentsTest : public ::testing::Test {
 protected:
  TocDocumentsTest() {
    mServer.AddInterface(RpcMainServerInterface(mHandler));
    EXPECT_EQ(mServer.Listen(), RPC_S_OK);
    // The port is asked for after Listen has succeeded.
    EXPECT_EQ(devtest::BindLoopback(mServer.uPort()), RPC_S_OK);
    gSession = SSessionContext{1, 1, eLangEnglish, 0};
    gUserRights = SUserRights{true, true, 0, 0, 0, 0};
    gActiveLabel = SActiveLabel{};
    giDocLanguage = eLangEnglish;
  }
  ~TocDocumentsTest() override {
    // This runs before the members are destroyed, so the binding goes while the server still
    // exists.
    RpcBindingFree(&ghBinding);
    giDocLanguage = 0;
  }
  std::vector<std::int32_t> vMarked() {
    std::vector<std::int32_t> numbers;
    for (const auto& document : mSet.mvByLanguage) numbers.push_back(document.miNumber);
    return numbers;
  }
  CSubTocServer mHandler;
  CRpcServer mServer;
  CScriptedBoxes mBoxes;
  CRecordingHost mHost;
  CTocEditor mEditor{mHost};
  STocMarkSet mSet;
};

TEST_F(TocDocumentsTest, TwoSubTocsThatReferToEachOtherAreReadOnceEach) {
  // 5: a chapter with a document, then the reference to 6; 6 and 7 refer to each other.
  mHandler.mmapTocs[5] = {{1, 0, 0}, {2, 0, 51}, {1, 6, 0}};
  mHandler.mmapTocs[6] = {{1, 0, 61}, {1, 7, 0}};
  mHandler.mmapTocs[7] = {{1, 0, 71}, {1, 6, 0}};
  mEditor.SetToc(5, true);
  mEditor.LoadToc(false);
  const int reads = mHandler.miTreeReads;
  mBoxes.Script({IDYES});
  ASSERT_TRUE(oCollectAllDocuments(mEditor, mSet));
  EXPECT_TRUE(mBoxes.oShown(quillon_msg::kTOCContainsSubTOCsShould)) << "the reference after a chapter with entries";
  EXPECT_EQ(vMarked(), (std::vector<std::int32_t>{51, 61, 71}));
  // TOC 5 comes from the loaded editor tree, so just 6 and 7 are read, although 7 refers back to
  // 6.
  EXPECT_EQ(mHandler.miTreeReads - reads, 2);

  mBoxes.Script({IDNO});
  ASSERT_TRUE(oCollectAllDocuments(mEditor, mSet));
  // The set is filled anew by each collection: 61 and 71 from the first run are gone.
  EXPECT_EQ(vMarked(), (std::vector<std::int32_t>{51})) << "No leaves the sub-TOCs out";
}

TEST_F(TocDocumentsTest, RemovingAttachmentsMakesOneUndoStepOnlyWhenOneWasRemoved) {
  mHandler.mmapTocs[5] = {{1, 0, 0}, {2, 0, 0}};
  mEditor.SetToc(5, true);
  mEditor.LoadToc(false);
  const std::size_t steps = mEditor.uGetUndoCount();
  mBoxes.Script({IDYES});
  RemoveAllAttachments(mEditor);
  EXPECT_EQ(mEditor.uGetUndoCount(), steps) << "a TOC without documents";

  mHandler.mmapTocs[5] = {{1, 0, 0}, {2, 0, 51}, {2, 0, 52}};
  mEditor.LoadToc(false);
  const std::size_t loaded = mEditor.uGetUndoCount();
  // Proves that the second load brought the documents in; otherwise the null checks below would
  // hold without any removal.
  ASSERT_NE(hFindDocEntry(mEditor.pGetRoot(), 52), nullptr);
  mBoxes.Script({IDYES});
  RemoveAllAttachments(mEditor);
  // Two attachments go, yet they share one undo step.
  EXPECT_EQ(mEditor.uGetUndoCount(), loaded + 1);
  EXPECT_EQ(hFindDocEntry(mEditor.pGetRoot(), 51), nullptr);
  EXPECT_EQ(hFindDocEntry(mEditor.pGetRoot(), 52), nullptr);
  EXPECT_TRUE(mEditor.rGetFlags().moModified);
}

}  // namespace
}  // namespace toc_test
