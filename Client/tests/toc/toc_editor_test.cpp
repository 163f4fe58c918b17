// Loading, the edit lock, saving, the save question, undo and the history of
// the TOC editor against the sample development server.
#include "toc_test_support.h"

#include "junctor/message_ids.h"
#include "quillon/base/commands.h"
#include "quillon/server/toc_calls.h"

namespace toc_test {
namespace {

// Drives the editor through whole sessions on the sample server: load, first change, lock, save or
// discard, undo and going back to earlier TOCs. This list is the stored publication as vTree gives
// it, one line per entry with two blanks per level and the document name after an arrow. Tests
// compare against it to show that a reload or an undo really restored the stored state. A second
// user's attempt to lock the TOC shows whether the editor holds the lock on the server and not
// just in its own flags.
const std::vector<std::wstring> kSampleTree = {
    L"<empty> -> DMC-ZS-B-00-00-00-00A-040A-A_001-00_EN-US.XML",
    L"<Table of Content>",
    L"Description",
    L"  Data module 2 -> DMC-ZS-B-00-10-00-00A-040A-A_001-00_EN-US.XML",
    L"  Common procedures",
    L"Procedures",
    L"  Data module 3 -> DMC-ZS-B-00-20-00-00A-520A-A_001-00_EN-US.XML",
    L"Wiring",
    L"  Data module 1",
    L"<Additional Chapter>",
    L"  Release notes",
};

class TocEditorTest : public CTocServerTest {};

TEST_F(TocEditorTest, LoadsByLevelsWithPresenceFlagsImagesAndLabels) {
  Open(kPublication);
  EXPECT_EQ(vTree(), kSampleTree);
  const STocFlags& flags = mEditor.rGetFlags();
  EXPECT_TRUE(flags.moHasToc && flags.moHasTitlePage && mEditor.oHasAddChapter());
  EXPECT_FALSE(flags.moHasFigures || flags.moHasIndex || flags.moModified);
  EXPECT_EQ(mEditor.pGetRoot()->msLabel, L"Sample publication");
  EXPECT_TRUE(mEditor.pGetRoot()->mbBold);
  // Stamps are day numbers counted from 1899-12-30, so 1.0 is 1899-12-31 and a TOC that was really
  // saved lies above it.
  EXPECT_EQ(mEditor.pGetRoot()->miImage, 1) << "saved after 1899-12-31";
  EXPECT_EQ(pFind(L"Common")->miImage, 5);
  EXPECT_EQ(pFind(L"Description")->miSelectedImage, 4);
  EXPECT_TRUE(mEditor.oIsOn(eViewFlag::kTocOpen));
  // The two escapes are a UTF-16 surrogate pair for one character, and the blank after them ends
  // the second escape.
  EXPECT_EQ(mEditor.rsGetCaption(), L"\xD83D\xDCC2 TOC - Sample publication");

  Open(kManual);
  EXPECT_EQ(mEditor.pGetRoot()->miImage, 0) << "a stamp of at most 1.0";
  EXPECT_EQ(mHost.mvLastTocs, (std::vector<int>{kPublication, kManual}));
}

TEST_F(TocEditorTest, AReloadKeepsTheSelectionAndTheExpansion) {
  Open(kPublication);
  pFind(L"Procedures")->mbExpanded = true;
  mEditor.Select(pFind(L"Data module 3"));
  // The argument true asks to keep selection and expansion. The nodes are looked up again
  // afterwards instead of using pointers from before the load.
  mEditor.LoadToc(true);
  ASSERT_NE(mEditor.pGetSelected(), nullptr);
  // The name is 13 characters long; the rest of the label is the document name.
  EXPECT_EQ(mEditor.pGetSelected()->msLabel.substr(0, 13), L"Data module 3");
  EXPECT_TRUE(pFind(L"Procedures")->mbExpanded);
  // Expansion is restored per entry: a chapter that was closed stays closed.
  EXPECT_FALSE(pFind(L"Description")->mbExpanded);
}

TEST_F(TocEditorTest, WithoutADocumentLanguageNoTocIsActive) {
  giDocLanguage = 0;
  Open(kPublication);
  EXPECT_EQ(mEditor.iGetActiveToc(), 0);
  EXPECT_EQ(mEditor.pGetRoot(), nullptr);
  EXPECT_FALSE(mEditor.oIsOn(eViewFlag::kTocOpen));
}

TEST_F(TocEditorTest, ACaptionNamesNoTocOnceNoneIsLoaded) {
  // No TOC made active (another project without one), or one the project does not hold.
  for (const int toc : {0, 999}) {
    // Opened again in each round, so that the caption has a name to lose.
    Open(kPublication);
    ASSERT_EQ(mEditor.rsGetCaption(), L"\xD83D\xDCC2 TOC - Sample publication");
    mEditor.SetToc(toc, false);
    mEditor.LoadToc(false);
    EXPECT_EQ(mEditor.pGetRoot(), nullptr) << toc;
    EXPECT_EQ(mEditor.rsGetCaption(), L"\xD83D\xDCC2 TOC") << toc;
  }
}

TEST_F(TocEditorTest, TheFirstChangeTakesTheLockAndTheSaveQuestionReleasesIt) {
  Open(kPublication);
  // Opening alone takes no lock; another user can still edit the TOC.
  EXPECT_TRUE(oAuthorCanLock(kPublication));
  mEditor.Select(pFind(L"Procedures"));
  mEditor.NewEntry(eTocEntryChapter);
  EXPECT_TRUE(mEditor.oHasLock());
  EXPECT_FALSE(oAuthorCanLock(kPublication));
  EXPECT_EQ(mEditor.rsGetCaption(), L"\xD83D\xDCC2 TOC* - Sample publication");

  struct SCase {
    const char* name;
    int answer;
    bool result, changeKept, lockHeld;
  };
  // The order matters: Cancel must leave the change and the lock in place for the No case to
  // remove.
  const SCase cases[] = {{"Cancel keeps everything", IDCANCEL, false, true, true},
                         {"No releases and reloads", IDNO, true, false, false}};
  for (const SCase& c : cases) {
    mBoxes.Script({c.answer});
    EXPECT_EQ(mEditor.oSaveModified(true), c.result) << c.name;
    EXPECT_EQ(vTree() != kSampleTree, c.changeKept) << c.name;
    EXPECT_EQ(mEditor.oHasLock(), c.lockHeld) << c.name;
    EXPECT_EQ(oAuthorCanLock(kPublication), !c.lockHeld) << c.name;
  }
}

TEST_F(TocEditorTest, ALockRefusedForAChangedOrVanishedTocReloads) {
  Open(kPublication);
  // Another user saves first: the stamp moves on.
  {
    const SSessionContext author{devtest::kAuthor, kTocProject, eLangEnglish, 0};
    SContextHandle context{}, edit{};
    ASSERT_EQ(devtest::iLogOn(context, L"author", devtest::kSamplePassword), devtest::kAuthor);
    int reason = 0;
    // The other user begins with the stamp the editor has loaded, so this lock is granted; the
    // save then moves the stamp on.
    ASSERT_TRUE(oRpcTocEditBegin(edit, author, kPublication, L"other", mEditor.dGetTimeStamp(), reason));
    double stamp = 0;
    bool reload = false;
    ASSERT_TRUE(oRpcTocSave(edit, eLangEnglish, nullptr, stamp, reload));
    // Ended before the editor tries, so that the old stamp causes the refusal and not a lock still
    // held.
    ASSERT_TRUE(oRpcTocEditEnd(edit));
  }
  mEditor.Select(pFind(L"Procedures"));
  mBoxes.Clear();
  mEditor.NewEntry(eTocEntryChapter);
  EXPECT_TRUE(mBoxes.oShown(junctor_msg::kTOCChangedAnotherUserTherefore) || !mBoxes.rvTexts().empty());
  EXPECT_FALSE(mEditor.oHasLock());
  EXPECT_EQ(vTree(), kSampleTree) << "reloaded, nothing inserted";
  // The reload fetched the new stamp, so the same call now gets the lock.
  mEditor.NewEntry(eTocEntryChapter);  // the repeated action succeeds
  EXPECT_TRUE(mEditor.oHasLock());
  mBoxes.Script({IDNO});
  mEditor.oSaveModified(false);

  // The TOC goes: the editor makes no TOC active.
  CTocEditor other(mHost);
  other.SetToc(999, false);
  other.LoadToc(false);
  EXPECT_EQ(other.iGetActiveToc(), 0) << "a failed read";
}

TEST_F(TocEditorTest, SavingSendsTheDifferencesAndTheReadBackTreeEqualsTheEditedOne) {
  Open(kPublication);
  // New entry, rename, move, attach, detach (by a replaced attachment).
  mEditor.Select(pFind(L"Procedures"));
  mEditor.NewEntry(eTocEntryChapter);
  STocNode* added = mEditor.pGetSelected();
  mEditor.EndLabelEdit(added, L"  Maintenance  ", false);
  mEditor.Select(pFind(L"Description"));
  mEditor.EndLabelEdit(pFind(L"Description"), L"Overview", false);
  mEditor.Select(pFind(L"Data module 3"));
  // Data module 3 is the only entry of its chapter.
  mEditor.MoveUp();  // no previous sibling: nothing
  mEditor.Select(pFind(L"Procedures"));
  mEditor.MoveDown();
  ASSERT_TRUE(mEditor.oDropDocuments(pFind(L"Data module 1"), L"0|x|y|4004|DMC-ZS-B-00-30-00-00A-040A-A_001-00_EN-US.XML|en"));
  // Taken before the save, so that it holds what the user saw while editing.
  const std::vector<std::wstring> edited = vTree();
  EXPECT_NE(edited, kSampleTree);
  mEditor.SaveToc();
  EXPECT_FALSE(mEditor.rGetFlags().moModified);
  EXPECT_TRUE(mEditor.oHasLock()) << "the edit context stays held after a save";
  EXPECT_EQ(mHost.miSaves, 1);
  // Reads from the server again; without it the comparison would just see the editor's own nodes.
  mEditor.LoadToc(false);
  std::vector<std::wstring> read = vTree();
  EXPECT_EQ(read.size(), edited.size());
  EXPECT_EQ(read, edited);
}

TEST_F(TocEditorTest, DefaultNamesAndSubTocReferencesAreSavedEmpty) {
  Open(kManual);
  mEditor.Select(pFind(L"Chapter 1"));
  // Typing the label shown for an unnamed chapter counts as giving no name.
  mEditor.EndLabelEdit(pFind(L"Chapter 1"), L"<Chapter>", false);  // its own default label
  mEditor.Select(mEditor.pGetRoot());
  mEditor.NewEntry(eTocEntryDocument);
  mEditor.EndLabelEdit(mEditor.pGetSelected(), L"", false);
  mHost.miSubTocChoice = kCommon;
  mHost.msSubTocName = L"Common procedures";
  mEditor.NewEntry(eTocEntrySubToc);
  mEditor.SaveToc();

  // What the server stored: the names as the server gives them back.
  STocHeader header{};
  STocTreeItemList* items = nullptr;
  DeleteRpcTocHeader freeHeader(header);
  DeleteRpcTocTree freeItems(items);
  // Reads past the editor, whose labels would show placeholders such as <empty> where the stored
  // name is empty.
  ASSERT_TRUE(oRpcGetTocTree(gSession, 0, eLangEnglish, kManual, header, items));
  std::vector<std::wstring> names;
  for (int i = 0; i < items->miCount; ++i) names.push_back(rpcmain::sTextOf(items->pItems()[i].mpwText1));
  // In tree order: Chapter 1, its document entry, the new document entry and the reference.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"", L"", L"", L"Common procedures"}))
      << "the reference is named by its TOC; every other name was sent empty";
}

TEST_F(TocEditorTest, ARefusedSaveReloadsDropsTheChangesAndLeavesNoLock) {
  Open(kCommon);
  // Kept as a plain number, because the next Open replaces the tree it comes from.
  const std::int32_t foreignId = pFind(L"Safety")->mItem.miItemId;  // an item of another TOC
  Open(kPublication);
  mEditor.Select(pFind(L"Wiring"));
  mEditor.NewEntry(eTocEntryDocument);
  // The server does not accept an item id that belongs to another TOC, which makes this save fail.
  mEditor.pGetSelected()->mItem.miItemId = foreignId;
  mBoxes.Clear();
  mEditor.SaveToc();
  EXPECT_FALSE(mBoxes.rvTexts().empty()) << "the wrapper showed the server's text";
  EXPECT_EQ(vTree(), kSampleTree) << "reloaded: the unsaved changes are gone";
  EXPECT_FALSE(mEditor.oHasLock());
  EXPECT_TRUE(oAuthorCanLock(kPublication));
}

TEST_F(TocEditorTest, UndoKeepsTwentyStepsAndAChangeAfterUndoDropsTheRedoSteps) {
  Open(kPublication);
  mEditor.Select(pFind(L"Wiring"));
  for (int i = 0; i < 25; ++i) {
    // NewEntry moves the selection to the entry it made, so Wiring is selected again for each
    // round.
    mEditor.Select(pFind(L"Wiring"));
    mEditor.NewEntry(eTocEntryDocument);
  }
  // The list holds the loaded state too: 20 steps need 21 states.
  EXPECT_EQ(mEditor.uGetUndoCount(), 21u);
  int undone = 0;
  // The bound of 30 ends the loop even if the command never goes off.
  while (mEditor.oIsCommandOn(uCommandId(eCommand::kTocUndo)) && undone < 30) {
    mEditor.Undo();
    ++undone;
  }
  EXPECT_EQ(undone, 20);
  // Wiring had one entry; 25 were added and 20 undone, which leaves 6.
  EXPECT_EQ(pFind(L"Wiring")->mvChildren.size(), 6u) << "five changes cannot be undone";
  EXPECT_TRUE(mEditor.oIsCommandOn(uCommandId(eCommand::kTocRedo)));
  mEditor.Redo();
  mEditor.Select(pFind(L"Wiring"));
  mEditor.NewEntry(eTocEntryChapter);
  EXPECT_FALSE(mEditor.oIsCommandOn(uCommandId(eCommand::kTocRedo)));
  // The oldest state, the one reached by Redo and the new change; the 19 states that could still
  // be redone are dropped.
  EXPECT_EQ(mEditor.uGetUndoCount(), 3u);
}

TEST_F(TocEditorTest, UndoToTheSavedStateClearsTheMarkAndSendsTheWholeStructure) {
  Open(kPublication);
  mEditor.Select(pFind(L"Wiring"));
  mEditor.NewEntry(eTocEntryDocument);
  mEditor.SaveToc();
  const std::vector<std::wstring> saved = vTree();
  mEditor.Select(pFind(L"Wiring"));
  mEditor.NewEntry(eTocEntryChapter);
  EXPECT_EQ(mEditor.rsGetCaption(), L"\xD83D\xDCC2 TOC* - Sample publication");
  mEditor.Undo();
  // The mark follows the saved state and not the number of changes, while the lock stays until it
  // is released.
  EXPECT_EQ(mEditor.rsGetCaption(), L"\xD83D\xDCC2 TOC - Sample publication");
  EXPECT_TRUE(mEditor.oHasLock());
  // The tree now lacks an entry that the server has stored, so the next save must make the server
  // remove it.
  mEditor.Undo();  // behind the save
  EXPECT_EQ(vTree(), kSampleTree);
  mEditor.SaveToc();
  mEditor.LoadToc(false);
  EXPECT_EQ(vTree(), kSampleTree) << "the full structure removed the saved entry";
}

TEST_F(TocEditorTest, LastOpenedTocGoesBackThroughTheHistory) {
  Open(kPublication);
  Open(kCommon);
  Open(kManual);
  // The active TOC is not in the history; going back takes from the end, so Common comes before
  // the publication.
  EXPECT_EQ(mEditor.rvGetHistory(), (std::vector<int>{kPublication, kCommon}));
  EXPECT_TRUE(mEditor.oIsCommandOn(uCommandId(eCommand::kTocLastOpened)));
  mEditor.OpenLastToc();
  EXPECT_EQ(mEditor.iGetActiveToc(), kCommon);
  mEditor.OpenLastToc();
  EXPECT_EQ(mEditor.iGetActiveToc(), kPublication);
  EXPECT_TRUE(mEditor.rvGetHistory().empty()) << "going back pushes nothing";
  EXPECT_FALSE(mEditor.oIsCommandOn(uCommandId(eCommand::kTocLastOpened)));
}

}  // namespace
}  // namespace toc_test
