// The DMRL import dialogs' logic: expected file names, offered issues and
// worksheet entries.
#include <gtest/gtest.h>

#include <memory>

#include "quillon/dialogs/dmrl_import_core.h"

namespace quillon_test {
namespace {

using namespace quillon;

std::unique_ptr<CDataModule> module(bool schema4, const wchar_t* type = L"descript") {
  CDmc* code = schema4 ? static_cast<CDmc*>(new CDmcSchema4(L"S1000D", L"00", L"A", L"040", L"A", L"D", L"A", L"00",
                                                            L"0", L"0", L"00"))
                       : new CDmcAvee(L"S1000D", L"00", L"A", L"040", L"A", L"D", L"A", L"00", L"0", L"0", L"00");
  return std::unique_ptr<CDataModule>(CDataModule::pCCreate(code, L"", L"", L"", L"", SDmStatus{}, type));
}

TEST(DmrlImportCore, ExpectedFileNames) {
  const auto entry = module(false);
  struct SCase {
    std::uint32_t flags;
    bool prefix, sgml;
    const wchar_t* name;
  };
  const SCase cases[] = {
      {eMarkupSgml, false, true, L"s1000d-a-00-00-00-00a-040a-d.sgml"},
      {eMarkupSgml, true, true, L"dmc-s1000d-a-00-00-00-00a-040a-d.sgml"},
      {eMarkupSgml, false, false, L"s1000d-a-00-00-00-00a-040a-d.sgm"},
      {eMarkupXmlDtd, true, true, L"dmc-s1000d-a-00-00-00-00a-040a-d.xml"},
      {eMarkupXmlSchema, false, true, L"s1000d-a-00-00-00-00a-040a-d.xml"},
      {0, false, true, L"s1000d-a-00-00-00-00a-040a-d"},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(sExpectedDmrlFileName(*entry, c.flags, c.prefix, c.sgml), c.name) << c.flags << c.prefix << c.sgml;
}

TEST(DmrlImportCore, OfferedIssues) {
  const auto issue4 = module(true), avee = module(false);
  const std::unique_ptr<CDataModule> ageCrew(CDataModule::pCCreate(
      new CDmcAge(L"MIC", L"00", L"A", L"040", L"A", L"A", L"AB", L"CD", L"EF", L"GH"), L"", L"", L"", L"", SDmStatus{},
      L"crew"));
  struct SCase {
    std::uint32_t flags;
    std::vector<const CDataModule*> selected;
    std::vector<std::uint32_t> codes;
    std::optional<std::uint32_t> chosen;
  };
  const SCase cases[] = {
      {eMarkupXmlSchema, {issue4.get(), avee.get()}, {11, 12, 13, 14, 15}, 11},
      {eMarkupXmlSchema, {avee.get(), issue4.get()}, {6, 7, 8, 9}, 9},
      {eMarkupXmlDtd, {avee.get()}, {8}, std::nullopt},
      {eMarkupSgml, {avee.get()}, {0, 1, 2, 3, 4, 5, 6, 8}, std::nullopt},
      {eMarkupSgml, {ageCrew.get()}, {1, 2, 3, 4, 5, 6, 8}, std::nullopt},  // not writable for 1.7
  };
  for (const SCase& c : cases) {
    const SDmrlIssueChoice choice = DmrlIssueChoice(c.flags, c.selected);
    EXPECT_EQ(choice.mvCodes, c.codes) << c.flags;
    EXPECT_EQ(choice.moChosen, c.chosen) << c.flags;
  }
  EXPECT_FALSE(DmrlIssueChoice(0, {avee.get()}).mbEnabled);
}

TEST(DmrlImportCore, WorksheetEntries) {
  SDMRLSheet avee{L"Avee list", 0, 0, 2, eDmrlAvee, {}}, age{L"Age list", 2, 0, 2, eDmrlAge, {}};
  const SDmrlSheetChoice choice = DmrlSheetChoice({&avee, &age});
  EXPECT_EQ(choice.mvLabels, (std::vector<std::wstring>{L"Avee list [AVEE]", L"Age list [AGE]"}));
  EXPECT_EQ(choice.mvSheets, (std::vector<std::int32_t>{0, 2}));
}

}  // namespace
}  // namespace quillon_test
