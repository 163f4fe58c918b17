/*
 * Checks the finders of CBookNodeList, which holds entries of one kind given at construction. The
 * tests append entries in ascending number or in a chosen order and look them up by number, file
 * type or ident. They also ask a list for entries of another kind, which must find nothing instead
 * of casting an entry to the wrong type.
 */
#include <gtest/gtest.h>

#include "book/book_model.h"

namespace {

template <class T>
void AddNumbered(CBookNodeList& list, std::initializer_list<int> numbers) {
  for (int number : numbers) {
    auto entry = std::make_unique<T>();
    entry->miNumber = number;
    list.Append(std::move(entry));
  }
}

TEST(BookNodeList, NumberFindersWithAndWithoutThePreviousEntry) {
  CBookNodeList pages(CBookNodeList::ePages), chapters(CBookNodeList::eChapters);
  AddNumbered<CPageEntry>(pages, {1, 3, 5});
  AddNumbered<CChapterEntry>(chapters, {1, 3, 5});
  struct SCase {
    int iNumber;
    bool oOrPrevious;
    int iFound;  // 0: none
  };
  // With entries 1, 3 and 5, looking for 4 finds nothing unless the previous entry is allowed,
  // which gives 3. Nothing precedes 1, so 0 finds none either way.
  for (const SCase& c : {SCase{3, false, 3}, {4, false, 0}, {4, true, 3}, {0, true, 0}, {9, true, 5}, {9, false, 0},
                         {1, true, 1}}) {
    CPageEntry* page = pages.pFindPage(c.iNumber, c.oOrPrevious);
    CChapterEntry* chapter = chapters.pFindChapter(c.iNumber, c.oOrPrevious);
    EXPECT_EQ(page == nullptr ? 0 : page->miNumber, c.iFound) << c.iNumber << " " << c.oOrPrevious;
    EXPECT_EQ(chapter == nullptr ? 0 : chapter->miNumber, c.iFound) << c.iNumber << " " << c.oOrPrevious;
  }
  EXPECT_EQ(chapters.iFirstNumber(), 1);
  EXPECT_EQ(CBookNodeList(CBookNodeList::eChapters).iFirstNumber(), -1);
  // A finder of another kind finds nothing.
  EXPECT_EQ(pages.pFindChapter(3, false), nullptr);
  EXPECT_EQ(chapters.pFindPage(3, false), nullptr);
  // The page list does hold an entry 1, yet reports -1 like an empty chapter list.
  EXPECT_EQ(pages.iFirstNumber(), -1);
}

TEST(BookNodeList, ListFilesAndModules) {
  CBookNodeList lists(CBookNodeList::eLists), modules(CBookNodeList::eModules);
  // Two entries share kListFigures to show that the one appended first is found.
  for (auto [type, file] : {std::pair{kListContents, "ivz.fm"}, {kListFigures, "avz.fm"}, {kListFigures, "second.fm"}}) {
    auto entry = std::make_unique<CListEntry>();
    entry->miNumber = 7;
    entry->miType = type;
    entry->msFile = file;
    lists.Append(std::move(entry));
  }
  EXPECT_EQ(lists.sFindListFile(kListFigures), "avz.fm");
  EXPECT_EQ(lists.sFindListFile(kListIndex), "");
  EXPECT_EQ(lists.iFirstNumber(), 7);
  for (auto [number, ident] : {std::pair{1, ""}, {2, "DMC-A"}}) {
    auto entry = std::make_unique<CModuleEntry>();
    entry->miNumber = number;
    entry->msIdent = ident;
    modules.Append(std::move(entry));
  }
  EXPECT_EQ(modules.pFindModule(2)->msIdent, "DMC-A");
  EXPECT_EQ(modules.pFindModule(3), nullptr);
  EXPECT_EQ(modules.pFindModuleByIdent("DMC-A")->miNumber, 2);
  EXPECT_EQ(modules.pFindModuleByIdent("dmc-a"), nullptr) << "exact text";
  EXPECT_EQ(modules.pFindModuleByIdent(""), nullptr) << "an empty ident finds nothing";
  EXPECT_EQ(lists.pFindModule(7), nullptr);
  EXPECT_EQ(modules.sFindListFile(kListFigures), "");
}

}  // namespace
