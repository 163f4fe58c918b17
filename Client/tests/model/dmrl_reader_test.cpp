// The DMRL reader on workbooks generated through the office library.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "dmrl_fixture.h"
#include "quillon/model/dmrl_list.h"
#include "temp_dir.h"
#include "win/utf8.h"

namespace quillon_test {
namespace {

using namespace quillon;

// A row of the kind's header list: code, type, tech name, date and the rest valid.
std::vector<std::wstring> aveeRow(const std::wstring& subject, const std::wstring& dmType = L"descript",
                                  const std::wstring& date = L"2009-03-05") {
  std::vector<std::wstring> row(27);
  const wchar_t* code[] = {L"S1000D", L"A", L"00", L"0", L"0", nullptr, L"00", L"A", L"040", L"A", L"A"};
  for (std::size_t i = 0; i < 11; ++i) row[i] = code[i] ? code[i] : subject;
  row[11] = dmType, row[12] = L"Tech", row[15] = date, row[16] = L"001", row[17] = L"01";
  return row;
}

struct SRead {
  bool result;
  std::vector<std::wstring> codes;
  std::vector<std::wstring> boxes;
};

SRead read(const std::vector<SBookSheet>& sheets, std::uint32_t flags = 0, std::deque<int> answers = {},
           FChooseDmrlSheet chooser = {}) {
  CTempDir dir;
  const std::wstring path = sUtf8ToUtf16(dir.sPath("book.xlsx"));
  WriteBook(path, sheets);
  CScriptedBoxes boxes(std::move(answers));
  CDMRLList list(new CDMRLFileExcel(flags, std::move(chooser)), nullptr);
  SRead out{list.oRead(path), {}, boxes.rvTexts()};
  for (const CDataModule* entry : list.rvGetEntries()) out.codes.push_back(entry->rGetCode().sGetDMC());
  return out;
}

const std::wstring kNoDmrl = L"The excel file has no valid DMRL!";

TEST(DmrlReader, FindsTheSheetByItsCompleteHeaderList) {
  // AGE headers on sheet 2 in another order with an extra column; sheet 1 holds none.
  std::vector<std::wstring> ageHeaders = CDMRLFileExcel::rvAgeHeaders();
  std::reverse(ageHeaders.begin(), ageHeaders.end());
  ageHeaders.insert(ageHeaders.begin() + 3, L"EXTRA");
  std::vector<std::wstring> ageRow(ageHeaders.size());
  const std::pair<const wchar_t*, const wchar_t*> values[] = {
      {L"MODELIC", L"MIC"}, {L"SUPEQVC", L"AB"}, {L"ECSCS", L"CD"}, {L"EIDC", L"EF"},   {L"CIDC", L"GH"},
      {L"DISC", L"00"},     {L"DV", L"A"},       {L"INCODE", L"040"}, {L"IV", L"A"},   {L"LC", L"A"},
      {L"DMTYPE", L"proced"}, {L"ISSDATE", L"05.03.2009"}, {L"ISSNO", L"002"}, {L"SECUR", L"1"}};
  for (const auto& [name, value] : values)
    ageRow[std::find(ageHeaders.begin(), ageHeaders.end(), name) - ageHeaders.begin()] = value;
  SRead age = read({{L"Notes", 0, 0, {{L"nothing"}}}, {L"Age", 0, 0, {ageHeaders, ageRow}}});
  EXPECT_TRUE(age.result);
  EXPECT_EQ(age.codes, std::vector<std::wstring>{L"MIC-AB-CD-EF-GH-00A-040A-A"});
  EXPECT_TRUE(age.boxes.empty());

  // A used range starting at C3 reads each value from its header's column.
  SRead offset = read({{L"DMRL", 2, 2, {CDMRLFileExcel::rvAveeHeaders(), aveeRow(L"10"), aveeRow(L"20")}}});
  EXPECT_TRUE(offset.result);
  EXPECT_EQ(offset.codes.size(), 2u);

  // "Sect." is not "SECT.": no DMRL.
  std::vector<std::wstring> sect = CDMRLFileExcel::rvAveeHeaders();
  sect[3] = L"Sect.";
  SRead wrongCase = read({{L"DMRL", 0, 0, {sect, aveeRow(L"10")}}});
  EXPECT_FALSE(wrongCase.result);
  EXPECT_EQ(wrongCase.boxes, std::vector<std::wstring>{kNoDmrl});

  // An issue-4 sheet counts only in a project with the schema flag.
  std::vector<SBookSheet> issue4 = {{L"S4", 0, 0, {CDMRLFileExcel::rvSchema4Headers(), aveeRow(L"10")}}};
  EXPECT_EQ(read(issue4).boxes, std::vector<std::wstring>{kNoDmrl});
  SRead schema = read(issue4, eMarkupXmlSchema);
  EXPECT_TRUE(schema.result);
  EXPECT_EQ(schema.codes, std::vector<std::wstring>{L"S1000D-A-00-00-10-00A-040A-A"});
}

TEST(DmrlReader, RowsAreSkippedOrRefusedOneByOne) {
  const std::vector<std::wstring> h = CDMRLFileExcel::rvAveeHeaders();
  std::vector<std::wstring> remarkOnly(27);
  remarkOnly[14] = L"only a remark";
  std::vector<std::wstring> empty(27);
  // Empty rows are skipped silently; the remark-only row fails DMTYPE (OK
  // goes on); "Description" passes the letter test but is dropped silently.
  SRead rows = read({{L"DMRL", 0, 0, {h, aveeRow(L"10", L"d"), empty, remarkOnly, aveeRow(L"20", L"Description"),
                                      aveeRow(L"30", L"descript"), aveeRow(L"30", L"descript")}}});
  EXPECT_TRUE(rows.result);
  EXPECT_EQ(rows.codes, (std::vector<std::wstring>{L"S1000D-A-00-00-10-00A-040A-A", L"S1000D-A-00-00-30-00A-040A-A"}));
  ASSERT_EQ(rows.boxes.size(), 2u);
  EXPECT_EQ(rows.boxes[0].rfind(L"Invalid value in column 'DMTYPE', line 4.", 0), 0u) << rows.boxes[0];
  EXPECT_EQ(rows.boxes[1], L"The data module 'S1000D-A-00-00-30-00A-040A-A' in line '7' already exists.");

  // Cancel on a question ends the read with false.
  SRead cancelled = read({{L"DMRL", 0, 0, {h, aveeRow(L"10", L"zzz"), aveeRow(L"20")}}}, 0, {IDCANCEL});
  EXPECT_FALSE(cancelled.result);
  EXPECT_TRUE(cancelled.codes.empty());

  // An invalid code asks 50142; an ISSDATE that cannot be read ends the
  // read after the rows before it.
  SRead date = read({{L"DMRL", 0, 0, {h, aveeRow(L"1"), aveeRow(L"20"), aveeRow(L"30", L"d", L"soon"), aveeRow(L"40")}}});
  EXPECT_FALSE(date.result);
  EXPECT_EQ(date.codes, std::vector<std::wstring>{L"S1000D-A-00-00-20-00A-040A-A"});
  EXPECT_EQ(date.boxes, (std::vector<std::wstring>{L"Invalid DMC in line 2.",
                                                    L"Invalid value in column 'ISSDATE', line 4. (soon)"}));
}

TEST(DmrlReader, AsksWhichOfSeveralSheets) {
  std::vector<std::wstring> ageHeaders = CDMRLFileExcel::rvAgeHeaders();
  std::vector<std::wstring> labels;
  FChooseDmrlSheet chooser = [&labels](const std::wstring& file, const std::vector<SDMRLSheet*>& sheets,
                                       std::size_t& chosen) {
    labels.push_back(file);
    for (const SDMRLSheet* sheet : sheets) labels.push_back(sDmrlSheetLabel(*sheet));
    chosen = 0;
    return !labels.empty() && labels.size() < 4;
  };
  const std::vector<SBookSheet> book = {{L"One", 0, 0, {CDMRLFileExcel::rvAveeHeaders(), aveeRow(L"10")}},
                                        {L"Two", 0, 0, {ageHeaders}}};
  EXPECT_TRUE(read(book, 0, {}, chooser).result);
  EXPECT_EQ(labels, (std::vector<std::wstring>{L"book.xlsx", L"One [AVEE]", L"Two [AGE]"}));
  EXPECT_FALSE(read(book, 0, {}, chooser).result);  // the chooser now says Cancel

  // An unexpected failure is reported with the module's name and opens no dialog.
  SRead failed = read(book, 0, {}, [](const std::wstring&, const std::vector<SDMRLSheet*>&, std::size_t&) -> bool {
    throw std::runtime_error("unexpected");
  });
  EXPECT_FALSE(failed.result);
  EXPECT_EQ(failed.boxes, std::vector<std::wstring>{L"General error in module Client\\DMRL\\DMRLFileExcel."});
}

TEST(DmrlReader, DmTypeLetterTest) {
  for (const wchar_t* valid : {L"d", L"descript", L"Description", L"B", L"c", L"F", L"i", L"P", L"s", L"X"})
    EXPECT_TRUE(CDMRLFileExcel::oIsValidDmType(valid)) << valid;
  for (const wchar_t* invalid : {L"", L"A", L"e", L"1", L" d"}) EXPECT_FALSE(CDMRLFileExcel::oIsValidDmType(invalid));
}

TEST(DmrlReader, AnUnreadableFileIsReported) {
  CScriptedBoxes boxes;
  CDMRLList list(new CDMRLFileExcel, nullptr);
  EXPECT_FALSE(list.oRead(L"/nonexistent/book.xlsx"));
  EXPECT_EQ(boxes.rvTexts(), std::vector<std::wstring>{L"File '/nonexistent/book.xlsx' cannot be read."});
}

}  // namespace
}  // namespace quillon_test
