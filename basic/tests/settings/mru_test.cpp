#include "fundel/mru.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "fundel/registry.h"
#include "temp_registry.h"

namespace {

using MruList = TempRegistry;

std::string sStored(const char* key, const char* value) {
  std::string text = "<none>";
  oGetRegValue(HKEY_CURRENT_USER, key, value, text);
  return text;
}

TEST_F(MruList, ConstructionCreatesAnEmptyStoredListAndCapsTheCount) {
  {
    CMruListBaseA list("Software\\Zeran\\Project2Toc", 30);
    EXPECT_EQ(sStored("Software\\Zeran\\Project2Toc", "MRU"), "");
    for (int i = 0; i < 27; ++i) list.AddNewElem("p" + std::to_string(i));
    EXPECT_EQ(list.sGetLatest(25), "p1") << "26 kept: p0 dropped";
    EXPECT_EQ(list.sGetLatest(26), "");
  }
  EXPECT_EQ(sStored("Software\\Zeran\\Project2Toc", "MRU").size(), 26u);
}

TEST_F(MruList, LettersAndOrderAsStored) {
  {
    CMruListBaseA list("L", 3);
    for (const char* t : {"t1", "t2", "t3"}) list.AddNewElem(t);
    ASSERT_TRUE(list.oSave());
    EXPECT_EQ(sStored("L", "MRU"), "CBA");
    list.AddNewElem("t4");  // full: t1 goes, its letter A is reused
    EXPECT_EQ(list.sGetLatest(0), "t4");
    ASSERT_TRUE(list.oSave());
    EXPECT_EQ(sStored("L", "MRU"), "ACB");
    EXPECT_EQ(sStored("L", "A"), "t4");
    list.AddNewElem("t2");  // only moves B to the front
    ASSERT_TRUE(list.oSave());
    EXPECT_EQ(sStored("L", "MRU"), "BAC");
    EXPECT_EQ(sStored("L", "B"), "t2");
    EXPECT_EQ(list.sGetLatest(3), "");
  }
  // Destruction saved; a new object reads the same list back.
  CMruListBaseA again("L", 3);
  EXPECT_EQ(again.sGetLatest(0), "t2");
  EXPECT_EQ(again.sGetLatest(1), "t4");
  EXPECT_EQ(again.sGetLatest(2), "t3");
}

TEST_F(MruList, DeleteAndChangeKeepLettersWithoutGaps) {
  CMruListBaseA list("D", 3);
  for (const char* t : {"t1", "t2", "t3", "t4"}) list.AddNewElem(t);  // order ACB: t4 A, t3 C, t2 B
  list.ChangeElem("t3", "t5");
  EXPECT_EQ(list.sGetLatest(0), "t5");
  ASSERT_TRUE(list.oSave());
  EXPECT_EQ(sStored("D", "MRU"), "CAB");
  EXPECT_EQ(sStored("D", "C"), "t5");

  list.DeleteElem("t2");  // letter B: t5 moves from C to B
  ASSERT_TRUE(list.oSave());
  EXPECT_EQ(sStored("D", "MRU"), "BA");
  EXPECT_EQ(sStored("D", "B"), "t5");
  EXPECT_EQ(sStored("D", "C"), "<none>") << "unused letters are removed";

  list.ChangeElem("missing", "t6");  // acts as AddNewElem
  EXPECT_EQ(list.sGetLatest(0), "t6");
  // Changing to a text that is an entry already leaves no letter without an entry.
  list.ChangeElem("t4", "t5");
  std::vector<std::string> all;
  list.GetAllValues(all);
  EXPECT_EQ(all, (std::vector<std::string>{"t5", "t6"}));
  EXPECT_EQ(list.sGetLatest(0), "t5");
  EXPECT_EQ(list.sGetLatest(1), "t6");
  EXPECT_EQ(list.sGetLatest(2), "");
}

TEST_F(MruList, TextOrderCaseAndCopies) {
  {
    CMruListBaseW list(L"W", 5);
    list.AddNewElem(L"b\u0416");
    list.AddNewElem(L"a");
    list.AddNewElem(L"A");
    std::vector<std::wstring> all{L"first"};
    list.GetAllValues(all);
    EXPECT_EQ(all, (std::vector<std::wstring>{L"first", L"A", L"a", L"b\u0416"}));
    CMruListBaseW copy(list);
    copy.AddNewElem(L"z");
    // The copy saves at destruction before the original does: the original wins.
  }
  std::wstring order;
  ASSERT_TRUE(oGetRegValue(HKEY_CURRENT_USER, L"W", L"MRU", order));
  EXPECT_EQ(order, L"CBA");
  CMruListBaseW again(L"W", 5);
  EXPECT_EQ(again.sGetLatest(2), L"b\u0416");
}

// A save whose third entry cannot be written leaves the stored list readable:
// a trigger in the store refuses the value "C".
TEST_F(MruList, FailedSaveKeepsTheStoredList) {
  CMruListBaseA list("F", 5);
  list.AddNewElem("one");
  list.AddNewElem("two");
  ASSERT_TRUE(list.oSave());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((msDir + "/HKCU.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER refuse BEFORE INSERT ON vals WHEN NEW.name = 'C' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  CMruListBaseA changed = list;
  changed.AddNewElem("three");
  EXPECT_FALSE(changed.oSave());
  EXPECT_EQ(sStored("F", "MRU"), "BA");
  CMruListBaseA reread("F", 5);
  EXPECT_EQ(reread.sGetLatest(0), "two");
  EXPECT_EQ(reread.sGetLatest(1), "one");
  ASSERT_EQ(sqlite3_open((msDir + "/HKCU.db").c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "DROP TRIGGER refuse", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

}  // namespace
