// The column layout as the lists use it, against the client's registry key.
#include <QCoreApplication>

#include <tuple>

#include "../shell/client_key_fixture.h"
#include "fundel/registry.h"
#include "junctor/names.h"
#include "quillon/list/column_layout.h"

namespace {

// Relative to the client's key; Key() turns it into the full path for direct registry reads.
const std::wstring kKey = L"WindowState\\BarState-SCBar-124\\Columns";

class ColumnLayoutTest : public shelltest::CClientKeyTest {
 protected:
  void SetUp() override {
    CClientKeyTest::SetUp();
    // The filter histories live below the application's key: the client's.
    const std::wstring key = sGetRegKeyClient();
    // Splits the key at its first two backslashes. For Software\A\B they are at 8 and 10, so the
    // organization is substr(9, 1), "A", and the application substr(11), "B". Both names must be
    // set before a layout loads or saves filter histories, which are looked up under them.
    const auto first = key.find(L'\\'), second = key.find(L'\\', first + 1);
    QCoreApplication::setOrganizationName(QString::fromStdWString(key.substr(first + 1, second - first - 1)));
    QCoreApplication::setApplicationName(QString::fromStdWString(key.substr(second + 1)));
  }
  // The numbers are positions in the sequence of uAddColumn calls since the last ClearShown, not
  // column ids. The two differ as soon as a known column is not added.
  static std::vector<int> Shown(const CColumnLayout& layout) {
    std::vector<int> order;
    layout.GetShownOrder(order);
    return order;
  }
  // Reads the order back from the registry, so it shows what Save wrote and not what the layout
  // holds in memory.
  static std::wstring sOrder() {
    std::wstring order;
    oGetRegValue(HKEY_CURRENT_USER, Key(kKey).c_str(), L"Order", order);
    return order;
  }
};

TEST_F(ColumnLayoutTest, AFirstFillNumbersTheColumnsAndSavesTheirOrderAndDefaultWidths) {
  CColumnLayout layout(kKey);
  layout.Load();
  // Nothing is stored yet, so each call returns the default width it was given.
  EXPECT_EQ(layout.uAddColumn(L"File", L"File", 180, eFilterCombo, false), 180u);
  EXPECT_EQ(layout.uAddColumn(L"Version", L"", 50, eFilterNone, false), 50u);
  EXPECT_EQ(layout.uAddColumn(L"Date", L"Date", 90, eFilterCombo, true), 90u);
  EXPECT_EQ(Shown(layout), (std::vector<int>{0, 1, 2}));
  layout.Save();
  EXPECT_EQ(sOrder(), L"0,1,2");
  // Starts at 99 because 0 is a valid id and would hide a value that was not read.
  DWORD id = 99, width = 0;
  EXPECT_TRUE(oGetRegValue(HKEY_CURRENT_USER, Key(kKey + L"\\Date").c_str(), L"ID", id));
  EXPECT_TRUE(oGetRegValue(HKEY_CURRENT_USER, Key(kKey + L"\\Date").c_str(), L"Width", width));
  EXPECT_EQ(id, 2u);
  EXPECT_EQ(width, 90u);
  // The column was added as "Date": headers are found regardless of case.
  EXPECT_TRUE(layout.pCGetFilter(L"date")->oIsDate());
}

// The list's columns with their header texts in English and German.
struct SBilingualColumn {
  const wchar_t* pcEnglish;
  const wchar_t* pcGerman;
  std::uint32_t uDefaultWidth;
};
// "Version" reads the same in both languages, which covers the case of a column without a second
// header.
const SBilingualColumn kColumns[] = {{L"File", L"Datei", 180}, {L"Version", L"Version", 50}, {L"Size", L"Gr\u00f6\u00dfe", 60}};

// A fill of the columns in one language; the widths returned.
std::vector<std::uint32_t> Fill(CColumnLayout& layout, bool german) {
  std::vector<std::uint32_t> widths;
  // Starts the numbering of the shown columns anew, so that a repeated fill replaces the previous
  // one and does not add to it.
  layout.ClearShown();
  for (const SBilingualColumn& column : kColumns) {
    const std::wstring header = german ? column.pcGerman : column.pcEnglish;
    const std::wstring other = german ? column.pcEnglish : column.pcGerman;
    // The header in the other language is passed along so that a width and place stored under it
    // are found. Where both are equal the list stays empty.
    widths.push_back(layout.uAddColumn(header, L"", column.uDefaultWidth, eFilterNone, false,
                                       other == header ? std::vector<std::wstring>{} : std::vector<std::wstring>{other}));
  }
  return widths;
}

TEST_F(ColumnLayoutTest, ALanguageSwitchKeepsTheOrderAndWidthsOfALayoutStoredUnderTheOtherHeaders) {
  // As a client wrote it in German: Size moved to the front and widened, File narrowed.
  SetText(kKey, L"Order", L"2,0,1");
  for (const auto& [header, id, width] :
       {std::tuple{L"Datei", 0u, 120u}, {L"Version", 1u, 50u}, {L"Gr\u00f6\u00dfe", 2u, 95u}}) {
    SetNumber(kKey + L"\\" + header, L"ID", id);
    SetNumber(kKey + L"\\" + header, L"Width", width);
  }
  // In the sequence of kColumns, not in the order shown: Size is third here with 95 but first on
  // screen.
  const std::vector<std::uint32_t> widths{120, 50, 95};
  const std::vector<int> shown{2, 0, 1};
  // Three sessions, each loading what the one before saved. The first is English and meets nothing
  // but the German headers, apart from "Version".
  for (const bool german : {false, true, false}) {
    CColumnLayout layout(kKey);
    layout.Load();
    EXPECT_EQ(Fill(layout, german), widths) << "german " << german;
    EXPECT_EQ(Shown(layout), shown) << "german " << german;
    if (!german) {
      // Switched back and forth in one session.
      EXPECT_EQ(Fill(layout, true), widths);
      EXPECT_EQ(Fill(layout, false), widths);
      EXPECT_EQ(Shown(layout), shown);
    }
    layout.Save();
  }
  // Every header text of a column holds its one id; the order names each column once.
  EXPECT_EQ(sOrder(), L"2,0,1");
  // Saved under the English header with the id and width of the German one, so either language
  // finds the column from now on.
  EXPECT_EQ(Number(kKey + L"\\Size", L"ID"), 2);
  EXPECT_EQ(Number(kKey + L"\\Size", L"Width"), 95);
  EXPECT_EQ(Number(kKey + L"\\File", L"ID"), 0);
}

TEST_F(ColumnLayoutTest, AColumnStoredUnderAnIdPerLanguageKeepsTheLayoutOfTheLanguageItIsAddedIn) {
  // As older clients left it after a switch: the English columns behind the German ones.
  SetText(kKey, L"Order", L"2,0,1,3,5");
  const std::tuple<const wchar_t*, DWORD, DWORD> stored[] = {
      {L"Datei", 0, 120}, {L"Version", 1, 50}, {L"Gr\u00f6\u00dfe", 2, 95}, {L"File", 3, 180}, {L"Size", 5, 60}};
  for (const auto& [header, id, width] : stored) {
    SetNumber(kKey + L"\\" + header, L"ID", id);
    SetNumber(kKey + L"\\" + header, L"Width", width);
  }
  {
    CColumnLayout layout(kKey);
    layout.Load();
    EXPECT_EQ(Fill(layout, true), (std::vector<std::uint32_t>{120, 50, 95}));
    // Adding the German columns merges their English twins: ids 3 and 5 drop out of the order,
    // leaving 2,0,1.
    EXPECT_EQ(layout.rvGetOrder(), (std::vector<std::uint32_t>{2, 0, 1}));
    EXPECT_EQ(Shown(layout), (std::vector<int>{2, 0, 1}));
    layout.Save();
  }
  // The English header has given up its id 3 for the id 0 of "Datei", and "Size" takes the width
  // 95 in place of 60.
  EXPECT_EQ(Number(kKey + L"\\File", L"ID"), 0);
  EXPECT_EQ(Number(kKey + L"\\Size", L"Width"), 95);
  CColumnLayout english(kKey);
  english.Load();
  // The English fill now gets the German widths, not its own 180 and 60 from before, because the
  // merge was saved.
  EXPECT_EQ(Fill(english, false), (std::vector<std::uint32_t>{120, 50, 95}));
  EXPECT_EQ(Shown(english), (std::vector<int>{2, 0, 1}));
}

TEST_F(ColumnLayoutTest, AColumnWithoutHeadersInOtherLanguagesIsKnownByItsHeaderAlone) {
  CColumnLayout layout(kKey);
  layout.uAddColumn(L"File", L"File", 180, eFilterNone, false);
  // Without the list of other headers nothing links this to the first column, even though the
  // second argument is the same, so it gets id 1.
  layout.uAddColumn(L"Datei", L"File", 180, eFilterNone, false);
  EXPECT_EQ(layout.rvGetOrder(), (std::vector<std::uint32_t>{0, 1}));
  // The first header is unknown, so the state is found through the alternative one, again
  // regardless of case.
  EXPECT_EQ(layout.pGetState(L"Unknown", {L"datei"})->muID, 1u);
}

TEST_F(ColumnLayoutTest, AColumnNotAddedKeepsItsPlaceAndHeadersDifferingInCaseAreOne) {
  CColumnLayout layout(kKey);
  for (const wchar_t* header : {L"File", L"Project", L"Lang"}) layout.uAddColumn(header, L"", 80, eFilterNone, false);
  layout.ClearShown();
  // Matches "File" and keeps id 0. "Project" is not added this time but stays in the order with id
  // 1, so it would return to its old place.
  layout.uAddColumn(L"FILE", L"", 80, eFilterNone, false);
  layout.uAddColumn(L"lang", L"", 80, eFilterNone, false);
  EXPECT_EQ(layout.rvGetOrder(), (std::vector<std::uint32_t>{0, 1, 2}));
  // "lang" has id 2 but is the second column added, so it appears here as 1.
  EXPECT_EQ(Shown(layout), (std::vector<int>{0, 1}));
  EXPECT_EQ(layout.pCGetFilter(L"Unknown"), nullptr);
}

TEST_F(ColumnLayoutTest, MovingAColumnLandsItAfterTheColumnThatHeldThePosition) {
  struct SCase {
    const wchar_t* pcHeader;
    int iPosition;
    std::vector<std::uint32_t> vOrder;
  };
  // Ids follow the sequence of adding, A=0 to D=3. Moving A to position 2 takes it out of 0,1,2,3
  // and puts it behind C, which held that position: 1,2,0,3.
  const SCase cases[] = {
      {L"A", 2, {1, 2, 0, 3}},  // to the right: behind C
      {L"D", 1, {0, 3, 1, 2}},  // to the left: before B
      {L"C", 0, {2, 0, 1, 3}},
      {L"B", 9, {1, 0, 2, 3}},  // past the shown columns: to the front
  };
  for (const SCase& test : cases) {
    // A new layout per case, neither loaded nor saved, so that each move starts from the order
    // 0,1,2,3.
    CColumnLayout layout(L"Moves");
    for (const wchar_t* header : {L"A", L"B", L"C", L"D"}) layout.uAddColumn(header, L"", 80, eFilterNone, false);
    layout.MoveColumn(test.pcHeader, test.iPosition);
    EXPECT_EQ(layout.rvGetOrder(), test.vOrder) << test.pcHeader << " to " << test.iPosition;
  }
}

TEST_F(ColumnLayoutTest, FilterHistoriesRoundTripAndCopiesCloneTheFilters) {
  {
    CColumnLayout layout(kKey);
    layout.uAddColumn(L"File", L"File", 180, eFilterCombo, false);
    layout.pCGetFilter(L"File")->SetText(L"*first*");
    layout.pCGetFilter(L"File")->SetText(L"DMC*");
    CColumnLayout copy(layout);
    // The copy must own separate filter objects; with shared ones a text set in one layout would
    // show up in the other.
    EXPECT_NE(copy.pCGetFilter(L"File"), layout.pCGetFilter(L"File"));
    layout.Save();
  }
  std::wstring entry;
  // Built from the names given in SetUp, because the filter histories are found through these and
  // not through Key().
  EXPECT_TRUE(oGetRegValue(HKEY_CURRENT_USER, (L"Software\\" + QCoreApplication::organizationName().toStdWString() +
                                               L"\\" + QCoreApplication::applicationName().toStdWString() + L"\\" +
                                               kKey + L"\\File\\FilterValues").c_str(),
                           L"Entry0", entry));
  // The text set last is stored as the first entry.
  EXPECT_EQ(entry, L"DMC*");
  CColumnLayout again(kKey);
  again.Load();
  // The filter comes into being with the column, so the history can be asked for only after this
  // call.
  again.uAddColumn(L"File", L"File", 180, eFilterCombo, false);
  std::vector<std::wstring> history;
  again.pCGetFilter(L"File")->GetValues(history);
  // Newest first, the reverse of the order in which the texts were set.
  EXPECT_EQ(history, (std::vector<std::wstring>{L"DMC*", L"*first*"}));
  EXPECT_EQ(again.pCGetFilter(L"File")->rsGetName(), L"File");
}

}  // namespace
