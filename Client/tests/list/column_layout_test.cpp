// The column layout as the lists use it, against the client's registry key.
#include <QCoreApplication>

#include "../shell/client_key_fixture.h"
#include "fundel/registry.h"
#include "junctor/names.h"
#include "quillon/list/column_layout.h"

namespace {

const std::wstring kKey = L"WindowState\\BarState-SCBar-124\\Columns";

class ColumnLayoutTest : public shelltest::CClientKeyTest {
 protected:
  void SetUp() override {
    CClientKeyTest::SetUp();
    // The filter histories live below the application's key: the client's.
    const std::wstring key = sGetRegKeyClient();
    const auto first = key.find(L'\\'), second = key.find(L'\\', first + 1);
    QCoreApplication::setOrganizationName(QString::fromStdWString(key.substr(first + 1, second - first - 1)));
    QCoreApplication::setApplicationName(QString::fromStdWString(key.substr(second + 1)));
  }
  static std::vector<int> Shown(const CColumnLayout& layout) {
    std::vector<int> order;
    layout.GetShownOrder(order);
    return order;
  }
  static std::wstring sOrder() {
    std::wstring order;
    oGetRegValue(HKEY_CURRENT_USER, Key(kKey).c_str(), L"Order", order);
    return order;
  }
};

TEST_F(ColumnLayoutTest, AFirstFillNumbersTheColumnsAndSavesTheirOrderAndDefaultWidths) {
  CColumnLayout layout(kKey);
  layout.Load();
  EXPECT_EQ(layout.uAddColumn(L"File", L"File", 180, eFilterCombo, false), 180u);
  EXPECT_EQ(layout.uAddColumn(L"Version", L"", 50, eFilterNone, false), 50u);
  EXPECT_EQ(layout.uAddColumn(L"Date", L"Date", 90, eFilterCombo, true), 90u);
  EXPECT_EQ(Shown(layout), (std::vector<int>{0, 1, 2}));
  layout.Save();
  EXPECT_EQ(sOrder(), L"0,1,2");
  DWORD id = 99, width = 0;
  EXPECT_TRUE(oGetRegValue(HKEY_CURRENT_USER, Key(kKey + L"\\Date").c_str(), L"ID", id));
  EXPECT_TRUE(oGetRegValue(HKEY_CURRENT_USER, Key(kKey + L"\\Date").c_str(), L"Width", width));
  EXPECT_EQ(id, 2u);
  EXPECT_EQ(width, 90u);
  EXPECT_TRUE(layout.pCGetFilter(L"date")->oIsDate());
}

TEST_F(ColumnLayoutTest, ALanguageSwitchAddsColumnsBehindTheOldOnesAndKeepsTheirKeys) {
  {
    CColumnLayout english(kKey);
    english.uAddColumn(L"File", L"File", 180, eFilterCombo, false);
    english.uAddColumn(L"Size", L"", 60, eFilterNone, false);
    english.SetColumnWidth(L"Size", 77);
    english.Save();
  }
  CColumnLayout german(kKey);
  german.Load();
  german.uAddColumn(L"Datei", L"File", 180, eFilterCombo, false);
  EXPECT_EQ(german.uAddColumn(L"Größe", L"", 60, eFilterNone, false), 60u);
  EXPECT_EQ(german.rvGetOrder(), (std::vector<std::uint32_t>{0, 1, 2, 3}));
  german.Save();
  EXPECT_TRUE(oHasKey(kKey + L"\\Size"));
  CColumnLayout back(kKey);
  back.Load();
  back.uAddColumn(L"File", L"File", 180, eFilterCombo, false);
  EXPECT_EQ(back.uAddColumn(L"Size", L"", 60, eFilterNone, false), 77u);
  EXPECT_EQ(back.pGetState(L"Size")->muID, 1u);
}

TEST_F(ColumnLayoutTest, AColumnNotAddedKeepsItsPlaceAndHeadersDifferingInCaseAreOne) {
  CColumnLayout layout(kKey);
  for (const wchar_t* header : {L"File", L"Project", L"Lang"}) layout.uAddColumn(header, L"", 80, eFilterNone, false);
  layout.ClearShown();
  layout.uAddColumn(L"FILE", L"", 80, eFilterNone, false);
  layout.uAddColumn(L"lang", L"", 80, eFilterNone, false);
  EXPECT_EQ(layout.rvGetOrder(), (std::vector<std::uint32_t>{0, 1, 2}));
  EXPECT_EQ(Shown(layout), (std::vector<int>{0, 1}));
  EXPECT_EQ(layout.pCGetFilter(L"Unknown"), nullptr);
}

TEST_F(ColumnLayoutTest, MovingAColumnLandsItAfterTheColumnThatHeldThePosition) {
  struct SCase {
    const wchar_t* pcHeader;
    int iPosition;
    std::vector<std::uint32_t> vOrder;
  };
  const SCase cases[] = {
      {L"A", 2, {1, 2, 0, 3}},  // to the right: behind C
      {L"D", 1, {0, 3, 1, 2}},  // to the left: before B
      {L"C", 0, {2, 0, 1, 3}},
      {L"B", 9, {1, 0, 2, 3}},  // past the shown columns: to the front
  };
  for (const SCase& test : cases) {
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
    EXPECT_NE(copy.pCGetFilter(L"File"), layout.pCGetFilter(L"File"));
    layout.Save();
  }
  std::wstring entry;
  EXPECT_TRUE(oGetRegValue(HKEY_CURRENT_USER, (L"Software\\" + QCoreApplication::organizationName().toStdWString() +
                                               L"\\" + QCoreApplication::applicationName().toStdWString() + L"\\" +
                                               kKey + L"\\File\\FilterValues").c_str(),
                           L"Entry0", entry));
  EXPECT_EQ(entry, L"DMC*");
  CColumnLayout again(kKey);
  again.Load();
  again.uAddColumn(L"File", L"File", 180, eFilterCombo, false);
  std::vector<std::wstring> history;
  again.pCGetFilter(L"File")->GetValues(history);
  EXPECT_EQ(history, (std::vector<std::wstring>{L"DMC*", L"*first*"}));
  EXPECT_EQ(again.pCGetFilter(L"File")->rsGetName(), L"File");
}

}  // namespace
