// Save-file filters as Qt name filters, and the settings of the section "Settings".
#include <gtest/gtest.h>

#include "fundel/registry.h"
#include "junctor/names.h"
#include "quillon/base/tool_texts.h"

namespace {

// Checks that a filter list of label and pattern pairs, split by bars, takes Qt's form, and that a
// client setting gives the caller's default until one is written.
TEST(ToolTextsTest, FilterTextsBecomeQtNameFilters) {
  const struct {
    const wchar_t* filter;
    const char* qt;
  } cases[] = {
      {L"Log Files (*.rtf)|*.rtf||", "Log Files (*.rtf)"},
      {L"Pictures (*.png;*.jpg)|*.png;*.jpg|All|*.*||", "Pictures (*.png *.jpg);;All (*.*)"},
      {L"", ""},
      {L"Broken", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(qsNameFilter(c.filter).toStdString(), c.qt) << c.qt;
}

TEST(ToolTextsTest, SettingsReadTheirDefaultUntilWritten) {
  // A value left by a run that stopped early would be read here in place of the default.
  oDelRegValue(HKEY_CURRENT_USER, sGetRegKeyClientSettings().c_str(), L"ToolTextsTest");
  EXPECT_EQ(sGetClientSetting(L"ToolTextsTest", L"none"), L"none");
  ASSERT_TRUE(oWriteClientSetting(L"ToolTextsTest", L"value"));
  EXPECT_EQ(sGetClientSetting(L"ToolTextsTest", L"none"), L"value");
  oDelRegValue(HKEY_CURRENT_USER, sGetRegKeyClientSettings().c_str(), L"ToolTextsTest");
}

}  // namespace
