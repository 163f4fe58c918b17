// The widget-free parts of what the user does on a document list: the
// context menus and their trimming, the widths of "Show all columns", the
// references pane's modes and rules, and the checks of dropped files.
#include <gtest/gtest.h>

#include <string>

#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "quillon/list/combo_list_ctrl.h"
#include "quillon/list/doc_list_columns.h"
#include "quillon/list/doc_list_dnd.h"
#include "quillon/list/list_menus.h"
#include "quillon/operations/docum.h"

namespace listusercores {

// Checks the decisions behind the document lists as plain functions, with no window, server or
// disk: tables of cases go in and ids, flags, texts or paths are compared. The menu tests first
// pin the full menus, then the trimming built on them, and last run the trimming through many
// combinations for its general rules. The helper here flattens one menu level to ids, with 0 for a
// separator and 1 for a pop-up, so that a menu can be compared as a list of numbers. Several tests
// set the user language first, because the texts depend on it.
std::vector<std::uint32_t> TopIds(const SMenuEntry& menu) {
  std::vector<std::uint32_t> ids;
  for (const SMenuEntry& item : menu.mvItems) ids.push_back(item.mvItems.empty() ? item.muId : 1);  // 1: a pop-up
  return ids;
}

TEST(ListMenus, EveryPopupHoldsItsItemsByPosition) {
  struct SCase {
    eListMenu meMenu;
    std::vector<std::uint32_t> mvIds;
  };
  // The order counts as much as the ids, since other checks here reach entries by position, such
  // as 14 for the tools pop-up and 20 for the filter item.
  const SCase cases[] = {
      {kMenuDoc, {32827, 32799, 1, 1, 0, 32791, 32787, 32788, 32832, 0, 1, 32933, 1, 1, 1, 1, 0, 32794, 0, 34221,
                  32805, 32946, 0, 32816, 32821}},
      {kMenuVers, {32827, 1, 0, 32933, 32802, 32803, 0, 32795, 0, 32833, 0, 32790, 32792, 32836, 0, 32805, 32816, 32821}},
      {kMenuRefs, {32827, 1, 0, 32933, 32803, 0, 32815, 0, 1, 0, 32793, 32816, 32821}},
      {kMenuFindCO, {32799, 1, 0, 32787, 32788, 32832, 0, 32789, 0, 32803, 0, 32815, 32792, 0, 32816, 32821}},
      {kMenuReact, {32827, 1, 0, 32933, 32825, 0, 32803, 0, 32816, 32821}},
      {kMenuHeader, {32855, 32858, 32860, 32856, 32859, 32857, 0, 32949, 0, 32853, 32854, 0, 32956, 32957, 32958, 0,
                     32852}},
  };
  for (const SCase& test : cases) EXPECT_EQ(TopIds(rGetListMenu(test.meMenu)), test.mvIds) << test.meMenu;
  // Both menus hold the tools at position 14, but with 21 entries for documents and 19 for
  // graphics, so 32829 sits at 17 in one and at 15 in the other.
  const SMenuEntry& docTools = rGetListMenu(kMenuDoc).mvItems[14];
  const SMenuEntry& imgTools = rGetListMenu(kMenuImg).mvItems[14];
  EXPECT_EQ(docTools.mvItems.size(), 21u);
  EXPECT_EQ(docTools.mvItems[17].muId, 32829u);
  EXPECT_EQ(imgTools.mvItems.size(), 19u);
  EXPECT_EQ(imgTools.mvItems[15].muId, 32829u);
  EXPECT_EQ(TopIds(rGetListMenu(kMenuImg).mvItems[15]), (std::vector<std::uint32_t>{32801, 32830, 32834, 0, 32818}));
  // Three of the references pane's kinds share one menu, and a list of one file uses that of the
  // documents.
  const std::pair<eDocListKind, eListMenu> kinds[] = {
      {eDocListDocuments, kMenuDoc},       {eDocListGraphics, kMenuImg},       {eDocListVersions, kMenuVers},
      {eDocListReferences, kMenuRefs},     {eDocListUnreferenced, kMenuRefs},  {eDocListOldGraphicRefs, kMenuRefs},
      {eDocListCheckedOut, kMenuFindCO},   {eDocListDeactivated, kMenuReact},  {eDocListOneFile, kMenuDoc}};
  for (const auto& [kind, menu] : kinds) EXPECT_EQ(eListMenuOfKind(kind), menu) << kind;
}

CDocum Row(const wchar_t* name, std::int32_t checkedOutBy) {
  CDocum record;
  record.msFileName = name;
  // The flag follows from the user id, so 0 means not checked out.
  record.miCheckedOut = checkedOutBy != 0;
  record.miCheckOutUser = checkedOutBy;
  return record;
}

TEST(ListMenus, ReadAndEditWithFollowTheMarkedRowsTheFlagsAndTheLabelView) {
  // The calls below pass 7 as the current user, which makes d.xml a file checked out by oneself
  // and e.xml one held by somebody else.
  CDocum a = Row(L"a.xml", 0), b = Row(L"b.XML", 0), graphic = Row(L"c.cgm", 0), mine = Row(L"d.xml", 7),
         other = Row(L"e.xml", 8);
  std::vector<CDocum> many(21, Row(L"f.xml", 0));
  // Points into the vector above, which must not grow after this.
  std::vector<CDocum*> twentyOne;
  for (CDocum& row : many) twentyOne.push_back(&row);
  struct SCase {
    const char* pcName;
    eListMenu meMenu;
    std::vector<CDocum*> mvRows;
    bool mbLabel;
    bool mbRead, mbEdit;
  };
  const SCase cases[] = {
      {"one extension in any case", kMenuDoc, {&a, &b}, false, true, true},
      {"two extensions", kMenuDoc, {&a, &graphic}, false, false, false},
      {"21 marked rows", kMenuDoc, twentyOne, false, false, false},
      {"checked out by me: no read", kMenuDoc, {&mine}, false, false, true},
      {"checked out by another: no edit", kMenuDoc, {&other}, false, true, false},
      {"label view: no edit", kMenuDoc, {&a}, true, true, false},
      {"checked-out list: no read", kMenuFindCO, {&a}, false, false, true},
      {"versions: no edit", kMenuVers, {&a}, false, true, false},
  };
  for (const SCase& test : cases) {
    // The two true values hold for all the cases, so a difference in the result comes from the
    // menu, the rows or the label view.
    const SReadEditWith result = ReadEditWithOf(test.meMenu, test.mvRows, 7, true, true, test.mbLabel);
    EXPECT_EQ(result.mbRead, test.mbRead) << test.pcName;
    EXPECT_EQ(result.mbEdit, test.mbEdit) << test.pcName;
  }
  // The same row may be read with both flags set, as the first case shows; with both off even a
  // single free document gives no read entry.
  EXPECT_FALSE(ReadEditWithOf(kMenuDoc, {&a}, 7, false, false, false).mbRead);
}

TEST(ListMenus, TrimmingLeavesOutWhatTheProjectAndRowsDoNotAllowAndSetsTheNoteAndFilterTexts) {
  // Nothing is allowed here: five of the seven pop-ups and 32933 go, which leaves 19 of the 25
  // entries.
  SMenuTrim bare;
  const SMenuEntry trimmed = TrimmedListMenu(kMenuDoc, bare);
  EXPECT_EQ(TopIds(trimmed), (std::vector<std::uint32_t>{32827, 32799, 0, 32791, 32787, 32788, 32832, 0, 1, 1, 0,
                                                         32794, 0, 34221, 32805, 32946, 0, 32816, 32821}));
  EXPECT_EQ(trimmed.mvItems[9].mvItems.size(), 19u);  // tools without 32829 and its separator
  SMenuTrim full;
  full.miProjectFlags = 0x10000;
  full.miOptions1 = 4 | 16;
  // Sets the bits of value 1 and 2 and leaves out 4. The documents' tools therefore keep all 21
  // entries, while those of the graphics menu drop 32829 with its separator and go from 19 to 17.
  full.miOptions2 = 1 | 2;
  full.mReadEdit = {true, true};
  full.mbOneMarkedWithNote = true;
  full.msFilterItemText = L"Apply value as filter for 'Responsib...'";
  const SMenuEntry kept = TrimmedListMenu(kMenuDoc, full);
  EXPECT_EQ(kept.mvItems.size(), 25u);
  EXPECT_EQ(kept.mvItems[14].mvItems.size(), 21u);
  // One marked row that has a note turns the first entry of the note pop-up into Edit.
  EXPECT_EQ(std::wstring(kept.mvItems[10].mvItems[0].mpcEnglish), L"Edit...\tCtrl+N");
  // Compares the addresses and not the characters: the menu points into the string held by the
  // SMenuTrim, which therefore has to live at least as long as the menu.
  EXPECT_EQ(kept.mvItems[20].mpcEnglish, full.msFilterItemText.c_str());
  // The graphics tools keep 32829 with option bit 2, not bit 1.
  EXPECT_EQ(TrimmedListMenu(kMenuImg, full).mvItems[14].mvItems.size(), 17u);
  // References: the S1000D pop-up only in the old-graphics report of an S1000D project.
  full.meKind = eDocListOldGraphicRefs;
  EXPECT_EQ(TrimmedListMenu(kMenuRefs, full).mvItems.size(), 13u);
  // Only the kind changes. The pop-up at position 8 goes, the separators on both sides of it would
  // then meet, and one of them goes too: 13 - 2 = 11 entries.
  full.meKind = eDocListReferences;
  EXPECT_EQ(TopIds(TrimmedListMenu(kMenuRefs, full)),
            (std::vector<std::uint32_t>{32827, 1, 0, 32933, 32803, 0, 32815, 0, 32793, 32816, 32821}));
  EXPECT_EQ(TopIds(TrimmedListMenu(kMenuReact, bare)), (std::vector<std::uint32_t>{32827, 0, 32825, 0, 32803, 0, 32816, 32821}));
  // The full menu has 16 entries and loses just its pop-up.
  EXPECT_EQ(TopIds(TrimmedListMenu(kMenuFindCO, bare)).size(), 15u);
}

// Whatever the trimming leaves out, a menu neither starts nor ends with a
// separator, holds no two in a row and no empty pop-up.
void ExpectTidy(const SMenuEntry& menu, const std::string& where) {
  const std::vector<SMenuEntry>& items = menu.mvItems;
  // Has to end the function on an empty menu, as front and back would be undefined there.
  ASSERT_FALSE(items.empty()) << where;
  // The id alone does not tell, because a pop-up may have the id 0 as well; a separator also has
  // no entries of its own.
  const auto separator = [](const SMenuEntry& item) { return item.muId == 0 && item.mvItems.empty(); };
  EXPECT_FALSE(separator(items.front())) << where;
  EXPECT_FALSE(separator(items.back())) << where;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) EXPECT_FALSE(separator(items[i - 1]) && separator(items[i])) << where << " at " << i;
    // Goes down into the pop-up with the position added to the text, so a failure in a nested menu
    // reads like "... > 14 at 3".
    if (!items[i].mvItems.empty()) ExpectTidy(items[i], where + " > " + std::to_string(i));
  }
}

TEST(ListMenus, EveryTrimmingLeavesATidyMenu) {
  // Counts through the enum, so kMenuDoc must stay its first and kMenuHeader its last value, with
  // no gaps between. Each menu is trimmed in 4 * 2 * 4 * 5 * 4 = 640 ways.
  for (int menu = kMenuDoc; menu <= kMenuHeader; ++menu)
    for (const eDocListKind kind : {eDocListDocuments, eDocListGraphics, eDocListReferences, eDocListOldGraphicRefs})
      for (const std::int32_t flags : {0, 0x10000})
        for (const std::int32_t options1 : {0, 4, 16, 20})
          for (const std::int32_t options2 : {0, 1, 2, 4, 7})
            for (int readEdit = 0; readEdit < 4; ++readEdit) {
              SMenuTrim trim;
              trim.meKind = kind;
              trim.miProjectFlags = flags;
              trim.miOptions1 = options1;
              trim.miOptions2 = options2;
              // The two lowest bits stand for read and edit: 0 is neither, 1 read, 2 edit and 3
              // both.
              trim.mReadEdit = {(readEdit & 1) != 0, (readEdit & 2) != 0};
              ExpectTidy(TrimmedListMenu(static_cast<eListMenu>(menu), trim),
                         "menu " + std::to_string(menu) + " kind " + std::to_string(kind) + " flags " +
                             std::to_string(flags) + " options " + std::to_string(options1) + "/" +
                             std::to_string(options2) + " read/edit " + std::to_string(readEdit));
            }
}

TEST(ListMenus, TheFilterItemCutsLongHeadersAndTheHeaderFlagsFollowTheKind) {
  SetUserLanguage(eLangEnglish, false);
  // Ten characters are the limit. "Responsible" has 11, so its first ten are kept and dots follow;
  // "Respons123" has exactly ten and stays whole.
  EXPECT_EQ(sFilterItemText(L"Responsible"), L"Apply value as filter for 'Responsibl...'");
  EXPECT_EQ(sFilterItemText(L"Respons123"), L"Apply value as filter for 'Respons123'");
  struct SCase {
    eDocListKind meKind;
    bool mbCleared;
    std::vector<int> mvFlags70to76;
  };
  const SCase cases[] = {
      {eDocListDocuments, false, {1, 1, 1, 1, 1, 1, 1}}, {eDocListVersions, false, {1, 1, 1, 0, 0, 0, 0}},
      {eDocListVersions, true, {1, 1, 0, 0, 0, 0, 0}},   {eDocListReferences, false, {1, 1, 0, 0, 0, 0, 1}},
      {eDocListCheckedOut, false, {1, 1, 1, 0, 0, 0, 0}},
  };
  for (const SCase& test : cases) {
    // Starts with zeros, so a 1 found later was written by the call. The flags compared are the
    // seven from 70 to 76, as 77 is the end and no longer included.
    std::uint8_t flags[84] = {};
    SetHeaderMenuFlags(test.meKind, test.mbCleared, flags);
    EXPECT_EQ(std::vector<int>(flags + 70, flags + 77), test.mvFlags70to76) << test.meKind << test.mbCleared;
  }
  EXPECT_EQ(uDefaultMenuItem(0), 32827u);
  EXPECT_EQ(uDefaultMenuItem(1), 32799u);
  EXPECT_EQ(uDefaultMenuItem(2), 32799u) << "any setting but the first counts as Edit";
}

TEST(ListColumns, ShowAllColumnsGivesTheWidthsByPosition) {
  // A width belongs to a position within a kind, not to a column name: the 180 comes first for
  // documents but third for versions.
  EXPECT_EQ(vDefaultColumnWidths(eDocListDocuments, 8), (std::vector<int>{180, 65, 50, 60, 90, 80, 80, 80}));
  EXPECT_EQ(vDefaultColumnWidths(eDocListVersions, 6), (std::vector<int>{50, 80, 180, 60, 90, 80}));
  EXPECT_EQ(vDefaultColumnWidths(eDocListCheckedOut, 7), (std::vector<int>{180, 65, 65, 50, 60, 90, 80}));
  EXPECT_EQ(vDefaultColumnWidths(eDocListDeactivated, 6), (std::vector<int>{180, 65, 50, 60, 90, 80}));
  // The second argument is the number of columns, and a smaller one cuts the row of widths short.
  EXPECT_EQ(vDefaultColumnWidths(eDocListDocuments, 2), (std::vector<int>{180, 65}));
}

TEST(ReferencesPane, EveryModeHasItsKindFlagAndCaption) {
  SetUserLanguage(eLangEnglish, false);
  struct SCase {
    int miMode;
    eDocListKind meKind;
    bool mbDocuments, mbOnlyLatest;
    const wchar_t* pcCaption;
  };
  const SCase cases[] = {
      {1, eDocListReferences, false, true, L"\u21AA References - Graphics, referenced by document  "},
      {2, eDocListReferences, true, true, L"\u21AA References - Documents, referenced by graphic  "},
      {3, eDocListUnreferenced, false, false, L"\u21AA References - Graphics, not referenced by documents"},
      {4, eDocListUnreferenced, true, false, L"\u21AA References - Documents, not referenced by TOCs"},
      {5, eDocListReferencedDocs, true, true, L"\u21AA References - Documents, referenced by document  "},
      {6, eDocListReferencingDocs, true, true, L"\u21AA References - Documents, reference document  "},
      {7, eDocListOldGraphicRefs, true, false, L"\u21AA References - Documents with old graphics"},
  };
  for (const SCase& test : cases) {
    // Modes run from 1 to 7, and the numbers next to both ends give null. The assertion stops the
    // test before the pointer is used.
    const SReferenceMode* mode = pGetReferenceMode(test.miMode);
    ASSERT_NE(mode, nullptr);
    // Compares pointers: the search by command has to end at the same entry as the search by mode.
    EXPECT_EQ(pGetReferenceModeOfCommand(mode->muCommand), mode);
    EXPECT_EQ(mode->meKind, test.meKind) << test.miMode;
    EXPECT_EQ(mode->mbDocuments, test.mbDocuments) << test.miMode;
    EXPECT_EQ(mode->mbOnlyLatestUsable, test.mbOnlyLatest) << test.miMode;
    // The caption needs the kind and the documents flag together, as modes 3 and 4 share a kind
    // and differ in the flag alone.
    EXPECT_EQ(sReferencesCaption(mode->meKind, mode->mbDocuments), test.pcCaption) << test.miMode;
  }
  EXPECT_EQ(pGetReferenceMode(0), nullptr);
  EXPECT_EQ(pGetReferenceMode(8), nullptr);
  // A kind that is no mode of the pane gives the bare title.
  EXPECT_EQ(sReferencesCaption(eDocListDocuments, true), L"\u21AA References");
}

TEST(ReferencesPane, TheButtonsFollowTheRightsTheProjectAndTheMode) {
  // The levels are filled by position and a lower number grants more. The second set differs from
  // this one just in its last level, 6 in place of 5, and that is enough to lose 32777.
  const SUserRights author{false, false, 0, 3, 4, 5};
  const SUserRights noToc{false, false, 0, 3, 4, 6};
  const SUserRights reader{false, false, 0, 6, 3, 3};
  EXPECT_TRUE(oReferenceCommandEnabled(32776, author, 64, true));
  EXPECT_FALSE(oReferenceCommandEnabled(32780, author, 0, true));
  EXPECT_TRUE(oReferenceCommandEnabled(32777, author, 0, true));
  EXPECT_FALSE(oReferenceCommandEnabled(32777, noToc, 0, true));
  EXPECT_FALSE(oReferenceCommandEnabled(32782, reader, 0, true));
  // This button hangs on the last argument: without it the author is refused, and with it even the
  // reader, who has weaker rights, gets it.
  EXPECT_FALSE(oReferenceCommandEnabled(32783, author, 0, false));
  EXPECT_TRUE(oReferenceCommandEnabled(32783, reader, 0, true));
  // As an unsigned number -1 becomes 4294967295, which lies above any level asked for.
  const SUserRights negative{false, false, 0, -1, 1, 1};  // compared unsigned: no access
  EXPECT_FALSE(oReferenceCommandEnabled(32779, negative, 0, true));
  // A mode button is down while its own mode is shown: 32779 for mode 2 and not for mode 1. For
  // 32783 the last argument is passed as true instead.
  EXPECT_TRUE(oReferenceCommandChecked(32779, 2, false));
  EXPECT_FALSE(oReferenceCommandChecked(32779, 1, false));
  EXPECT_TRUE(oReferenceCommandChecked(32783, 3, true));
}

TEST(DroppedFiles, OnlyLocalFileUrlsCount) {
  std::vector<std::wstring> paths;
  // Lines end in CR and LF, a line starting with # is a comment, and %20 becomes a blank in the
  // path.
  EXPECT_TRUE(oLocalPathsFromUriList("# comment\r\nfile:///tmp/a%20b.xml\r\nfile:///tmp/c.cgm\r\n", paths));
  EXPECT_EQ(paths, (std::vector<std::wstring>{L"/tmp/a b.xml", L"/tmp/c.cgm"}));
  // One foreign address refuses the whole list, even after a good first line. A host name in a
  // file address makes it foreign too, and a list without any path is refused like an empty one.
  for (const char* refused : {"", "# only a comment\r\n", "http://example.invalid/a.xml\r\n",
                              "file:///tmp/a.xml\r\nhttps://example.invalid/b.xml\r\n", "file://otherhost/share/a.xml",
                              "not a url at all"})
    EXPECT_FALSE(oLocalPathsFromUriList(refused, paths)) << refused;
}

TEST(DroppedFiles, TheChecksStopAtTheFirstOffendingPath) {
  const std::wstring folder = L"/home/u/in";
  // The question whether a path is a folder is handed in, so the checks run on made-up paths and
  // touch no disk.
  auto isFolder = [&](const std::wstring& path) { return path == folder + L"/sub"; };
  struct SCase {
    const char* pcName;
    std::vector<std::wstring> mvPaths;
    bool mbAccepted;
    DWORD muMessage;
    std::wstring msParam;
    std::vector<std::wstring> mvNames;
  };
  // In the refused cases with a message the first path is in order, so the fault must be found
  // further on. The link test ignores case and hands the file's name on as the message's
  // parameter. A path that ends in its separator has no name and is refused without a message,
  // with 0.
  const SCase cases[] = {
      {"files of one folder", {folder + L"/a.xml", folder + L"/b", folder + L"/c.d.cgm"}, true, 0, L"",
       {L"a.xml", L"b", L"c.d.cgm"}},
      {"a folder", {folder + L"/a.xml", folder + L"/sub"}, false, 50213, L"", {}},
      {"a link in any case", {folder + L"/a.xml", folder + L"/Start.LnK"}, false, 50214, L"Start.LnK", {}},
      {"two folders", {folder + L"/a.xml", L"/home/u/other/b.xml"}, false, 50212, L"", {}},
      {"no name", {folder + L"/"}, false, 0, L"", {}},
  };
  for (const SCase& test : cases) {
    SDroppedFiles result;
    EXPECT_EQ(oCheckDroppedPaths(test.mvPaths, isFolder, result), test.mbAccepted) << test.pcName;
    EXPECT_EQ(result.muMessage, test.muMessage) << test.pcName;
    EXPECT_EQ(result.msParam, test.msParam) << test.pcName;
    // Names and folder are compared for an accepted drop alone; after a refusal the test makes no
    // demand on them.
    if (test.mbAccepted) {
      EXPECT_EQ(result.mvNames, test.mvNames) << test.pcName;
      // Compares the beginning alone, so the folder may or may not end with a separator.
      EXPECT_EQ(result.msFolder.substr(0, folder.size()), folder) << test.pcName;
    }
  }
  // No length limit on a path.
  SDroppedFiles longPath;
  // The path has 10 + 1 + 300 + 1 + 204 = 516 characters, and the name expected from it is 200 + 4
  // = 204 long.
  const std::wstring deep = folder + L"/" + std::wstring(300, L'x') + L"/" + std::wstring(200, L'y') + L".xml";
  EXPECT_TRUE(oCheckDroppedPaths({deep}, isFolder, longPath));
  EXPECT_EQ(longPath.mvNames.front().size(), 204u);
}

TEST(DroppedFiles, TheDropFilesBlockHasItsHeaderAndWideNames) {
  // Without names there is no block at all, not even a header with an empty list.
  EXPECT_TRUE(hCreateDropFiles({}).isEmpty());
  const QByteArray block = hCreateDropFiles({L"/a/b.xml", L"/\u00e4"});
  // A header of 20 bytes, then two bytes for each character: 8 + 1 for the first name with its NUL
  // and 2 + 1 for the second, and one more NUL to end the list. That is 20 + 24 + 2 = 46 bytes.
  ASSERT_EQ(block.size(), 22 + 2 * (8 + 1 + 2 + 1));
  // Puts four bytes together with the lowest first. The cast to unsigned char keeps a byte above
  // 127 from being widened to a negative number.
  auto word = [&](int offset) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(block[offset])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(block[offset + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(block[offset + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(block[offset + 3])) << 24;
  };
  // The header is that of the Windows DROPFILES structure: the offset of the names, the point and
  // its window flag, all three zero here, and at 16 the mark for wide characters.
  EXPECT_EQ(word(0), 20u);
  EXPECT_EQ(word(4) | word(8) | word(12), 0u);
  EXPECT_EQ(word(16), 1u);
  EXPECT_EQ(block[20], '/');
  EXPECT_EQ(block[22], 'a');
  // The first name with its NUL takes 9 characters or 18 bytes, so the second starts at 38 and its
  // second character at 40.
  EXPECT_EQ(static_cast<unsigned char>(block[20 + 2 * 9 + 2]), 0xE4u);
  EXPECT_EQ(block.right(4), QByteArray(4, '\0'));  // the last name's NUL and the end
}

}  // namespace listusercores
