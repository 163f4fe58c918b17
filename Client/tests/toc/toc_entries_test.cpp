// The placement, enable, move, rename, delete, copy and drag rules of the
// TOC entries, on the sample TOC:
//   title page, <Table of Content>, Description {Data module 2, Common
//   procedures (sub-TOC)}, Procedures {Data module 3}, Wiring (appendix)
//   {Data module 1}, <Additional Chapter> {Release notes}.
#include "quillon/base/commands.h"
#include "quillon/base/message_ids.h"
#include "toc_test_support.h"

namespace toc_test {
namespace {

// Checks the rules for where an entry may stand and what may be done with it, mostly through
// tables run against the open publication. A table row selects or drags an entry, calls the editor
// and compares parent, index, command state or message. Top-level indices count from 0 at the
// title page to 5 at the additional chapter, and the expected positions rest on that. Tests that
// change the tree discard the change afterwards, so a row does not see the effects of the one
// before. Node pointers must not be kept across such a discard.
class TocEntriesTest : public CTocServerTest {
 protected:
  TocEntriesTest() { Open(kPublication); }
  // Drops every change and reloads.
  void Discard() {
    mBoxes.Script({IDNO});
    mEditor.oSaveModified(false);
  }
  // The selected label ("" for the root).
  void SelectLabel(const std::wstring& label) { mEditor.Select(label.empty() ? mEditor.pGetRoot() : pFind(label)); }
  // Wants an entry below the root, as it reads the parent without a test. A top-level entry gives
  // an empty text, matching the tables, and not the root's own label.
  std::wstring sParentOf(const STocNode* node) const {
    return node->mpParent == mEditor.pGetRoot() ? L"" : node->mpParent->msLabel;
  }
};

TEST_F(TocEntriesTest, NewEntriesArePlacedByKindAndSelection) {
  struct SCase {
    const wchar_t* selected;
    std::uint32_t kind;
    const wchar_t* parent;  // "" the root
    int index;
  };
  // At the root a chapter takes index 4, the place of Wiring, which moves to 5. An appendix goes
  // after Wiring to 5 and pushes the additional chapter to 6. A selected chapter or appendix takes
  // documents as its last child, while a selected document gets the new entry right after itself.
  const SCase cases[] = {
      {L"", eTocEntryDocument, L"", 4},            // in front of the first appendix
      {L"", eTocEntryChapter, L"", 4},
      {L"", eTocEntryAppendix, L"", 5},            // before the additional chapter
      {L"", eTocEntryTitlePage, L"", 0},
      {L"Description", eTocEntryDocument, L"Description", 2},
      {L"Description", eTocEntryChapter, L"Description", 2},
      {L"Description", eTocEntryFigures, L"", 3},  // after a top-level chapter
      {L"Description", eTocEntrySpareParts, L"", 3},
      {L"Wiring", eTocEntryIndex, L"", 4},         // in front of the appendices
      {L"Wiring", eTocEntryDocument, L"Wiring", 1},
      {L"Data module 2", eTocEntryChapter, L"Description", 1},
      {L"Data module 2", eTocEntryFigures, L"", 4},  // lists always at the top level
      {L"<Table of Content>", eTocEntryDocument, L"", 2},
      {L"<empty>", eTocEntryChapter, L"", 1},      // after the title page
      {L"<Additional Chapter>", eTocEntryAddFile, L"<Additional Chapter>", 1},
      {L"Release notes", eTocEntryAddFile, L"<Additional Chapter>", 1},
      {L"Data module 3", eTocEntryDocument, L"Procedures", 1},
  };
  for (const SCase& c : cases) {
    const std::wstring name = std::wstring(c.selected) + L" / " + std::to_wstring(c.kind);
    SelectLabel(c.selected);
    mEditor.NewEntry(c.kind);
    STocNode* added = mEditor.pGetSelected();
    ASSERT_NE(added, nullptr) << name.c_str();
    // A new entry has an id before it is saved, so it can be told apart from the others.
    EXPECT_TRUE(added->mItem.moNew && added->mItem.miItemId != 0) << name.c_str();
    EXPECT_EQ(sParentOf(added), c.parent) << name.c_str();
    EXPECT_EQ(added->iIndex(), c.index) << name.c_str();
    // Without this the entries would pile up and shift the indices of later rows.
    Discard();
  }
}

TEST_F(TocEntriesTest, ATocUsedAsSubTocRefusesListsTitlePagesAppendicesAndAdditionalChapters) {
  Open(kCommon);
  // The sample publication refers to this TOC, which is what makes the rules below apply.
  ASSERT_TRUE(mEditor.oIsUsedAsSubToc());
  const std::pair<std::uint32_t, DWORD> cases[] = {{eTocEntryFigures, 37015}, {eTocEntryTitlePage, 37016},
                                                   {eTocEntryAppendix, 37014}, {eTocEntryAddChapter, 37064},
                                                   {eTocEntryAddFile, 37064}};
  for (const auto& [kind, message] : cases) {
    mBoxes.Clear();
    mEditor.NewEntry(kind);
    EXPECT_TRUE(mBoxes.oShown(message)) << kind;
    // The kind is checked before the lock is taken, so a refusal does not block other users.
    EXPECT_FALSE(mEditor.oHasLock()) << kind;
  }
  // A plain document is still accepted, so it is the kind that is refused and not editing as such.
  mEditor.NewEntry(eTocEntryDocument);
  EXPECT_TRUE(mEditor.oHasLock());
  Discard();
}

TEST_F(TocEntriesTest, ASubTocReferenceIsTakenOnceAndNamedAfterItsToc) {
  mHost.miSubTocChoice = kCommon;
  mHost.msSubTocName = L"Common procedures";
  SelectLabel(L"");
  // The publication already refers to this TOC below Description, though the new reference would
  // go to the top level.
  mEditor.NewEntry(eTocEntrySubToc);
  EXPECT_TRUE(mBoxes.oShown(quillon_msg::kSubTOCAlreadyExistsCurrent));
  EXPECT_FALSE(mEditor.oHasLock());
  mHost.miSubTocChoice = kManual;
  mHost.msSubTocName = L"Service manual";
  mEditor.NewEntry(eTocEntrySubToc);
  STocNode* added = pFind(L"Service manual");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->mItem.miSubTocId, kManual);
  EXPECT_EQ(added->miImage, 5);
  // Its name comes from the TOC it refers to, so there is nothing to type.
  EXPECT_EQ(mHost.mpLabelEdit, nullptr) << "no label edit for a reference";
}

TEST_F(TocEntriesTest, CommandsAreEnabledByTheSelectedEntry) {
  struct SCase {
    const wchar_t* selected;
    UINT command;
    bool on;
  };
  // Table of contents, title page and additional chapter are off because the publication has each
  // already; a list of figures is still free. Procedures cannot go down since the appendix
  // follows, and the table of contents cannot go up since the title page is above it. The
  // attachment command depends on a document being there, which Data module 1 lacks.
  const SCase cases[] = {
      {L"", uCommandId(eCommand::kTocDeleteEntry), false},
      {L"", uCommandId(eCommand::kTocRenameEntry), false},
      {L"", uCommandId(eCommand::kTocTableOfContents), false},
      {L"", uCommandId(eCommand::kTocListOfFigures), true},
      {L"", uCommandId(eCommand::kTocTitlepage), false},
      {L"", uCommandId(eCommand::kTocAdditionalChapter), false},
      {L"", uCommandId(eCommand::kTocAdditionalFile), false},
      {L"Wiring", uCommandId(eCommand::kTocShiftUpwards), false},
      {L"Wiring", uCommandId(eCommand::kTocShiftDownwards), false},
      {L"Procedures", uCommandId(eCommand::kTocShiftDownwards), false},
      {L"Procedures", uCommandId(eCommand::kTocShiftUpwards), true},
      {L"Description", uCommandId(eCommand::kTocShiftDownwards), true},
      {L"Description", uCommandId(eCommand::kTocShiftUpwards), true},
      {L"<Table of Content>", uCommandId(eCommand::kTocShiftUpwards), false},
      {L"<Table of Content>", uCommandId(eCommand::kTocRenameEntry), false},
      {L"<Table of Content>", uCommandId(eCommand::kTocDeleteEntry), true},
      {L"<empty>", uCommandId(eCommand::kTocShiftDownwards), false},
      {L"Release notes", uCommandId(eCommand::kTocAdditionalFile), true},
      {L"Release notes", uCommandId(eCommand::kTocDocument), false},
      {L"<Additional Chapter>", uCommandId(eCommand::kTocRenameEntry), false},
      {L"<Additional Chapter>", uCommandId(eCommand::kTocShiftUpwards), false},
      {L"Data module 2", uCommandId(eCommand::kTocAppendix), false},
      {L"Data module 2", uCommandId(eCommand::kTocDocument), true},
      {L"Data module 2", uCommandId(eCommand::kTocSubToc), true},
      {L"Data module 2", uCommandId(eCommand::kTocRenameEntry), true},
      {L"Common procedures", uCommandId(eCommand::kTocRenameEntry), false},
      {L"Data module 2", uCommandId(eCommand::kTocRemoveDocumentAttachment), true},
      {L"Data module 1", uCommandId(eCommand::kTocRemoveDocumentAttachment), false},
  };
  for (const SCase& c : cases) {
    SelectLabel(c.selected);
    // The command states are worked out here from the current selection, so this must come after
    // the selection and before the query.
    mEditor.UpdateCommandState();
    EXPECT_EQ(mEditor.oIsCommandOn(c.command), c.on) << std::wstring(c.selected).c_str() << " " << c.command;
  }
  // Below a spare parts catalogue no sub-TOC reference.
  SelectLabel(L"");
  mEditor.NewEntry(eTocEntrySpareParts);
  // The catalogue is still selected from the call before, so the document goes into it and becomes
  // the selection.
  mEditor.NewEntry(eTocEntryDocument);
  mEditor.UpdateCommandState();
  EXPECT_FALSE(mEditor.oIsCommandOn(uCommandId(eCommand::kTocSubToc)));
  // Deleting the title page enables Titlepage again.
  Discard();
  SelectLabel(L"<empty>");
  // No answer is scripted, and the box's standard answer lets the deletion go ahead.
  mEditor.DeleteEntry();
  SelectLabel(L"");
  mEditor.UpdateCommandState();
  EXPECT_TRUE(mEditor.oIsCommandOn(uCommandId(eCommand::kTocTitlepage)));
  Discard();
}

TEST_F(TocEntriesTest, MovesKeepTheBlocksOfTheToc) {
  struct SCase {
    const wchar_t* selected;
    bool up;
    int index;  // afterwards
  };
  // Where a move is not allowed the expected index is the old one: Wiring stays at 4 and the table
  // of contents at 1. Allowed moves swap two neighbours, as when Procedures goes from 3 to 2.
  const SCase cases[] = {
      {L"Procedures", true, 2}, {L"Description", false, 3}, {L"Wiring", true, 4},   // not above a chapter
      {L"Procedures", false, 3},                                                    // not below an appendix
      {L"<Table of Content>", true, 1},                                             // not above the title page
      {L"Data module 2", false, 1}, {L"Common procedures", true, 0},
  };
  for (const SCase& c : cases) {
    SelectLabel(c.selected);
    c.up ? mEditor.MoveUp() : mEditor.MoveDown();
    STocNode* moved = pFind(c.selected);
    EXPECT_EQ(moved->iIndex(), c.index) << std::wstring(c.selected).c_str();
    Discard();
  }
  // A move keeps ids and documents.
  const std::int32_t id = pFind(L"Data module 2")->mItem.miItemId;
  SelectLabel(L"Data module 2");
  mEditor.MoveDown();
  EXPECT_EQ(pFind(L"Data module 2")->mItem.miItemId, id);
  EXPECT_EQ(pFind(L"Data module 2")->mItem.miDocNumber, 4002);
  Discard();
}

TEST_F(TocEntriesTest, RenamingAndDeleting) {
  SelectLabel(L"Procedures");
  mEditor.EndLabelEdit(pFind(L"Procedures"), L"", false);
  EXPECT_NE(pFind(L"<Chapter>"), nullptr) << "an empty name gives the default label";
  EXPECT_TRUE(pFind(L"<Chapter>")->mItem.moNameChanged);
  mEditor.EndLabelEdit(pFind(L"Data module 2"), L" Intro ", false);
  // Blanks around the name are cut, and the document name is put back behind it; the user edits
  // just the part before the arrow.
  EXPECT_EQ(pFind(L"Intro")->msLabel, L"Intro -> DMC-ZS-B-00-10-00-00A-040A-A_001-00_EN-US.XML");
  EXPECT_FALSE(mEditor.oBeginLabelEdit(pFind(L"<Table of Content>")));
  EXPECT_FALSE(mEditor.oBeginLabelEdit(pFind(L"Common procedures")));
  EXPECT_FALSE(mEditor.oBeginLabelEdit(mEditor.pGetRoot()));
  EXPECT_TRUE(mEditor.oBeginLabelEdit(pFind(L"Wiring")));
  // The last argument true cancels the edit, so the empty text is ignored and Wiring keeps its
  // name.
  mEditor.EndLabelEdit(pFind(L"Wiring"), L"", true);

  // A new entry left with its default label makes no undo step.
  const std::size_t steps = mEditor.uGetUndoCount();
  SelectLabel(L"Wiring");
  mEditor.NewEntry(eTocEntryChapter);
  ASSERT_EQ(mHost.mpLabelEdit, mEditor.pGetSelected());
  // Ends the edit with the text it began with, which is no change.
  mEditor.EndLabelEdit(mHost.mpLabelEdit, L"<Chapter>", false);
  EXPECT_EQ(mEditor.uGetUndoCount(), steps + 1) << "only the insertion";

  // Deleting asks 50380 for a leaf and 50381 for a subtree.
  SelectLabel(L"Description");
  mBoxes.Clear();
  // Answers the first question only; the second deletion gets the standard answer and goes
  // through.
  mBoxes.Script({IDNO});
  mEditor.DeleteEntry();
  EXPECT_TRUE(mBoxes.oShown(quillon_msg::kMarkedTreeTOCDeletedCompletly));
  EXPECT_NE(pFind(L"Description"), nullptr);
  mEditor.DeleteEntry();
  EXPECT_EQ(pFind(L"Description"), nullptr);
  EXPECT_EQ(pFind(L"Common procedures"), nullptr) << "with its descendants";
  SelectLabel(L"<Table of Content>");
  mBoxes.Clear();
  mEditor.DeleteEntry();
  EXPECT_TRUE(mBoxes.oShown(quillon_msg::kReallyWantDeleteMarkedEntryTOC));
  // The presence flag follows the tree, so the command for a table of contents can come on again.
  EXPECT_FALSE(mEditor.rGetFlags().moHasToc);
  Discard();
}

TEST_F(TocEntriesTest, DragTargetsAndCopies) {
  SelectLabel(L"");
  mEditor.NewEntry(eTocEntrySpareParts);
  // The table below keeps this pointer and others, so nothing in the loop may reload the tree.
  STocNode* spare = mEditor.pGetSelected();
  struct SCase {
    const wchar_t* dragged;
    STocNode* target;
    bool valid;
    const char* why;
  };
  ASSERT_TRUE(mEditor.oBeginDrag(pFind(L"Description")));
  // Description holds the reference to Common procedures, and a catalogue may not contain one at
  // any depth; Data module 3 brings none and may go there. A drop onto the present parent is
  // refused, so the root is valid for Data module 3 but not for Description.
  const SCase cases[] = {
      {L"Description", pFind(L"Description"), false, "itself"},
      {L"Description", mEditor.pGetRoot(), false, "its parent"},
      {L"Description", pFind(L"Data module 2"), false, "its descendant"},
      {L"Description", pFind(L"Procedures"), true, "a chapter"},
      {L"Description", pFind(L"Wiring"), true, "an appendix"},
      {L"Description", pFind(L"Data module 3"), false, "a document"},
      {L"Description", pFind(L"<Additional Chapter>"), false, "an additional chapter"},
      {L"Description", spare, false, "a spare parts catalogue with a sub-TOC reference dragged"},
      {L"Data module 3", spare, true, "a spare parts catalogue"},
      {L"Data module 3", mEditor.pGetRoot(), true, "the root"},
      {L"Data module 3", pFind(L"Procedures"), false, "its parent"},
  };
  for (const SCase& c : cases) {
    // Started again for each row, because validity depends on the entry being dragged.
    ASSERT_TRUE(mEditor.oBeginDrag(pFind(c.dragged)));
    EXPECT_EQ(mEditor.oIsValidDropTarget(c.target), c.valid) << c.why;
  }
  for (const wchar_t* fixed : {L"<Table of Content>", L"Wiring", L"<empty>", L"Release notes"})
    EXPECT_FALSE(mEditor.oBeginDrag(pFind(fixed))) << std::wstring(fixed).c_str();

  // A copy with Ctrl: new ids, no documents, the sub-TOC reference skipped.
  ASSERT_TRUE(mEditor.oBeginDrag(pFind(L"Description")));
  mBoxes.Clear();
  const std::int32_t sourceId = pFind(L"Description")->mItem.miItemId;
  // The argument true asks for a copy; the call further down passes false for a move.
  mEditor.DropDragged(pFind(L"Procedures"), true);
  EXPECT_TRUE(mBoxes.oShown(quillon_msg::kItNotAllowedCopySub));
  STocNode* copy = mEditor.pGetSelected();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(sParentOf(copy), L"Procedures");
  EXPECT_NE(copy->mItem.miItemId, sourceId);
  // The source has two entries; the sub-TOC reference is left out and the rest is still copied.
  ASSERT_EQ(copy->mvChildren.size(), 1u);
  // The whole label is compared: without a document there is no arrow and no document name.
  EXPECT_EQ(copy->mvChildren[0]->msLabel, L"Data module 2");
  EXPECT_EQ(copy->mvChildren[0]->mItem.miDocNumber, 0);
  // Both entries now have this label. The source stands before Procedures, so the search meets it
  // first and gives a node other than the copy.
  EXPECT_NE(pFind(L"Description"), copy) << "the source stays";

  // A move onto the root goes in front of the appendices.
  ASSERT_TRUE(mEditor.oBeginDrag(pFind(L"Data module 3")));
  mEditor.DropDragged(mEditor.pGetRoot(), false);
  EXPECT_EQ(sParentOf(pFind(L"Data module 3")), L"");
  // The catalogue added at the start is in front of the appendices as well; the moved entry goes
  // after it, directly before Wiring.
  EXPECT_EQ(pFind(L"Data module 3")->pNextSibling()->msLabel, L"Wiring");
  Discard();
}

}  // namespace
}  // namespace toc_test
