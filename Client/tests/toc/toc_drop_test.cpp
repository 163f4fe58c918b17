// Documents dropped from the document list onto the TOC editor.
#include "toc_test_support.h"

#include "fenestra/dragdrop.h"
#include "quillon/base/message_ids.h"

namespace toc_test {
namespace {

// Checks how text dragged from the document list is parsed, which drop effect the editor offers
// for a target, and what a drop does to the tree. The text goes in as fields separated by bars, so
// no real drag is needed. Message boxes and host questions are answered from scripted lists, and
// the tests compare the tree, the flags and the lock afterwards. Where a test makes several drops,
// it discards the changes in between so that the next one starts from the stored TOC.
const std::wstring kDoc4 = L"DMC-ZS-B-00-30-00-00A-040A-A_001-00_EN-US.XML";

TEST(TocDropText, IsReadAsGroupsOfThreeFields) {
  struct SCase {
    const wchar_t* text;
    bool valid, docList;
    std::vector<std::int32_t> numbers;
  };
  // The first group is a header whose first field must be 0 for a document list; each later group
  // is number, name and language. The field count must be a multiple of three: a closing bar makes
  // seven fields out of six and spoils the text. A number with trailing letters, as in 12x, reads
  // as 0 but leaves the text valid.
  const SCase cases[] = {
      {L"0|a|b", true, true, {}},
      {L"0|a|b|4002|Name|en", true, true, {4002}},
      {L"0|||4002|A|en|4003|B|de", true, true, {4002, 4003}},
      {L"1|a|b|2001|Graphic|en", true, false, {2001}},  // a graphics list
      {L"x|a|b|1|n|en", true, false, {1}},
      {L"0|a|b|12x|n|en", true, true, {0}},
      {L"0|a", false, false, {}},
      {L"0|a|b|4002", false, false, {}},
      {L"", false, false, {}},
      {L"0|a|b|1|n|en|", false, false, {}},
  };
  for (const SCase& c : cases) {
    const STocDropText drop = ReadDropFields(c.text);
    EXPECT_EQ(drop.mbValid, c.valid) << std::wstring(c.text).c_str();
    // The other members are compared just for valid text.
    if (!c.valid) continue;
    EXPECT_EQ(drop.mbDocList, c.docList) << std::wstring(c.text).c_str();
    std::vector<std::int32_t> numbers;
    for (const auto& document : drop.mvDocuments) numbers.push_back(document.miNumber);
    EXPECT_EQ(numbers, c.numbers) << std::wstring(c.text).c_str();
  }
}

class TocDropTest : public CTocServerTest {
 protected:
  void Discard() {
    // Answers No to the save question, which gives up the changes and the lock. Node pointers
    // taken before this call must be looked up again.
    mBoxes.Script({IDNO});
    mEditor.oSaveModified(false);
  }
};

TEST_F(TocDropTest, TheEffectIsLinkForOneCopyForSeveralAndNoneWhereNothingMayDrop) {
  Open(kPublication);
  const std::wstring one = L"0|||4004|" + kDoc4 + L"|en", two = one + L"|4005|Other|en";
  EXPECT_EQ(mEditor.uDropEffect(mEditor.pGetRoot(), one), DROPEFFECT_LINK);
  EXPECT_EQ(mEditor.uDropEffect(pFind(L"Procedures"), two), DROPEFFECT_COPY);
  EXPECT_EQ(mEditor.uDropEffect(pFind(L"<Table of Content>"), one), DROPEFFECT_NONE);
  EXPECT_EQ(mEditor.uDropEffect(pFind(L"Common procedures"), one), DROPEFFECT_NONE);
  EXPECT_EQ(mEditor.uDropEffect(nullptr, one), DROPEFFECT_NONE);
  EXPECT_EQ(mEditor.uDropEffect(mEditor.pGetRoot(), L"1|||2001|G|en"), DROPEFFECT_NONE);
  gUserRights.miToc = 5;
  EXPECT_EQ(mEditor.uDropEffect(mEditor.pGetRoot(), one), DROPEFFECT_NONE);
  // Rights are restored before the label is set, so that the label alone causes the next refusal.
  gUserRights.miToc = 0;
  gActiveLabel.miId = 7;
  EXPECT_EQ(mEditor.uDropEffect(mEditor.pGetRoot(), one), DROPEFFECT_NONE);
  gActiveLabel.miId = 0;
}

TEST_F(TocDropTest, RefusalsLeaveTheTreeUnchanged) {
  Open(kPublication);
  const std::vector<std::wstring> before = vTree();
  struct SCase {
    const wchar_t* text;
    DWORD message;  // 0: refused silently
  };
  // The first text names 4004 twice, in two languages. The third pairs a new document with one
  // already in the TOC, and that one refuses the whole drop. The fourth has four fields and is not
  // valid; the fifth is not a document list.
  const SCase cases[] = {
      {L"0|||4004|A|en|4004|A|de", 50282},
      {L"0|||4002|Data module 2|en", 50386},
      {L"0|||4004|A|en|4001|B|en", 50386},
      {L"0|||", 0},
      {L"1|||4004|A|en", 0},
  };
  for (const SCase& c : cases) {
    mBoxes.Clear();
    EXPECT_FALSE(mEditor.oDropDocuments(pFind(L"Procedures"), c.text)) << std::wstring(c.text).c_str();
    if (c.message != 0) {
      EXPECT_TRUE(mBoxes.oShown(c.message)) << c.message;
    }
    if (c.message == 0) {
      EXPECT_TRUE(mBoxes.rvTexts().empty());
    }
    EXPECT_EQ(vTree(), before);
  }
  // No refused drop leaves an edit lock behind.
  EXPECT_FALSE(mEditor.oHasLock());
}

TEST_F(TocDropTest, AnotherLanguageIsConfirmedOnceOrForAll) {
  giDocLanguage = eLangGerman;
  Open(kManual);  // holds only 4002, which has a German version
  const std::wstring one = L"0|||4004|" + kDoc4 + L"|en";
  const std::wstring two = one + L"|4001|First|en";
  // A single document is confirmed through a message box, several through the host's question with
  // an answer for all.
  mBoxes.Script({IDCANCEL});
  EXPECT_FALSE(mEditor.oDropDocuments(pFind(L"Chapter 1"), one));
  EXPECT_TRUE(mBoxes.oShown(quillon_msg::kLanguageDocumentAssignedDoesNot));
  EXPECT_TRUE(mEditor.oDropDocuments(pFind(L"Chapter 1"), one));  // OK
  Discard();

  mHost.mvAllAnswers = {11};  // OK for all
  EXPECT_TRUE(mEditor.oDropDocuments(pFind(L"Chapter 1"), two));
  EXPECT_EQ(mHost.mvQuestions.size(), 1u);
  // The chapter's one entry plus the two dropped documents.
  EXPECT_EQ(pFind(L"Chapter 1")->mvChildren.size(), 3u);
  Discard();
  mHost.mvQuestions.clear();
  mHost.mvAllAnswers = {IDOK, IDCANCEL};
  EXPECT_FALSE(mEditor.oDropDocuments(pFind(L"Chapter 1"), two));
  EXPECT_EQ(mHost.mvQuestions.size(), 2u);
  // Cancel at the second document also takes back the first, which had been answered with OK.
  EXPECT_EQ(pFind(L"Chapter 1")->mvChildren.size(), 1u);
}

TEST_F(TocDropTest, ContainersTakeNewEntriesAndEntriesTakeTheFirstDocument) {
  Open(kManual);

  // Onto the root: in front of the appendices (the manual has none: at the end).
  ASSERT_TRUE(mEditor.oDropDocuments(mEditor.pGetRoot(), L"0|||4004|" + kDoc4 + L"|en"));
  STocNode* added = mEditor.pGetRoot()->pLastChild();
  EXPECT_EQ(added->msLabel, L"<empty> -> " + kDoc4);
  EXPECT_TRUE(added->mItem.moAttachChanged && added->mItem.moDocExists);
  EXPECT_EQ(added->miImage, 6);
  EXPECT_TRUE(mEditor.rGetFlags().moStructureChanged);
  EXPECT_TRUE(mEditor.oDroppedDocumentExists());
  Discard();

  // Onto a document entry: the attachment is replaced, the structure stays.
  STocNode* entry = pFind(L"<empty> -> ");
  ASSERT_TRUE(mEditor.oDropDocuments(entry, L"0|||4004|" + kDoc4 + L"|en"));
  entry = pFind(L"<empty> -> ");
  EXPECT_EQ(entry->mItem.miDocNumber, 4004);
  EXPECT_EQ(entry->msLabel, L"<empty> -> " + kDoc4);
  // Also shows that the reload in Discard cleared the flag set by the drop onto the root.
  EXPECT_FALSE(mEditor.rGetFlags().moStructureChanged);
  Discard();

  // An additional chapter takes additional files; an additional file takes
  // the first and gets the others after it.
  mEditor.Select(mEditor.pGetRoot());
  mEditor.NewEntry(eTocEntryAddChapter);
  STocNode* chapter = mEditor.pGetSelected();
  ASSERT_TRUE(mEditor.oDropDocuments(chapter, L"0|||4001|First|en"));
  ASSERT_EQ(chapter->mvChildren.size(), 1u);
  STocNode* file = chapter->mvChildren[0].get();
  EXPECT_EQ(uKind(file), eTocEntryAddFile);
  // The first document replaces 4001 in the entry itself and the other two become siblings after
  // it, so one entry grows to three.
  ASSERT_TRUE(mEditor.oDropDocuments(file, L"0|||4004|" + kDoc4 + L"|en|4003|Third|en|4005|None|en"));
  ASSERT_EQ(chapter->mvChildren.size(), 3u);
  EXPECT_EQ(chapter->mvChildren[0]->mItem.miDocNumber, 4004);
  EXPECT_EQ(chapter->mvChildren[1]->mItem.miDocNumber, 4003);
  EXPECT_EQ(uKind(chapter->mvChildren[2].get()), eTocEntryAddFile);
  // A document that does not exist still gets its entry, marked by the flag and an image of its
  // own.
  EXPECT_FALSE(chapter->mvChildren[2]->mItem.moDocExists);
  EXPECT_EQ(chapter->mvChildren[2]->miImage, 17);
  Discard();
}

}  // namespace
}  // namespace toc_test
