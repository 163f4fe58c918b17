#include <gtest/gtest.h>

#include "fenestra/edits.h"
#include "temp_folder.h"

namespace {
std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }
}  // namespace

TEST(FenestraEditDrop, ChecksOfDroppedFiles) {
  CTempFolder dir;
  PutFile(dir / "Liste.XLSX", "x");
  PutFile(dir / "liste.csv", "x");
  PutFile(dir / "noext", "x");
  std::set<std::wstring> xls;
  AddDropExtensions(xls, L"XLS;xlsx");
  std::set<std::wstring> withEmpty;
  AddDropExtensions(withEmpty, L"xls; xlsx;");
  const std::wstring xlsx = W(dir / "Liste.XLSX"), csv = W(dir / "liste.csv"), folder = dir.Wide(),
                     missing = W(dir / "missing.xlsx"), noext = W(dir / "noext");
  using F = std::vector<std::wstring>;
  const struct {
    const char* name;
    bool registered;
    DWORD type;
    wchar_t sep;
    const std::set<std::wstring>& exts;
    std::vector<std::wstring> files;
    bool noList;
    eDropAnswer answer;
  } cases[] = {
      {"upper-case extension", true, 1, 0, xls, F{xlsx}, false, eDropAnswer::Copy},
      {"other extension", true, 1, 0, xls, F{csv}, false, eDropAnswer::None},
      {"folder as file", true, 1, 0, xls, F{folder}, false, eDropAnswer::None},
      {"missing file", true, 1, 0, xls, F{missing}, false, eDropAnswer::None},
      {"empty extension admitted", true, 1, 0, withEmpty, F{noext}, false, eDropAnswer::Copy},
      {"blank is part of it", true, 1, 0, withEmpty, F{xlsx}, false, eDropAnswer::None},
      {"two without multiple", true, 1, 0, {}, F{xlsx, csv}, false, eDropAnswer::None},
      {"two with multiple", true, 1, L';', {}, F{xlsx, csv}, false, eDropAnswer::Copy},
      {"folder", true, 2, 0, {}, F{folder}, false, eDropAnswer::Copy},
      {"file as folder", true, 2, 0, {}, F{csv}, false, eDropAnswer::None},
      {"anything", true, 3, 0, {}, F{missing}, false, eDropAnswer::Copy},
      {"no file list", true, 1, 0, {}, F{}, true, eDropAnswer::Defer},
      {"type 0", true, 0, 0, {}, F{xlsx}, false, eDropAnswer::None},
      {"not registered", false, 3, 0, {}, F{xlsx}, false, eDropAnswer::None},
      {"over-long path", true, 3, 0, {}, F{std::wstring(300, L'a')}, false, eDropAnswer::Copy},
      {"over-long file path", true, 1, 0, {}, F{std::wstring(300, L'a')}, false, eDropAnswer::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DropCheck(c.registered, c.type, c.sep, c.exts, c.noList ? nullptr : &c.files), c.answer) << c.name;

  EXPECT_EQ(sJoinDroppedFiles({L"/a/b.xls", L"/c/d.xls"}, L';'), L"/a/b.xls;/c/d.xls");
  AddDropExtensions(xls, L"");
  EXPECT_TRUE(xls.empty());
}

TEST(FenestraEditHScroll, BarNeededFromClientWidthMinusTwelve) {
  auto width = [](const std::wstring& s) { return static_cast<int>(s.size()) * 10; };
  EXPECT_TRUE(oNeedsHScroll(std::wstring(8, L'x'), 92, width));    // 80 >= 80
  EXPECT_FALSE(oNeedsHScroll(std::wstring(7, L'x'), 92, width));
  EXPECT_TRUE(oNeedsHScroll(L"ab\r\n\r\nxxxxxxxx\r\nc", 92, width));
  EXPECT_FALSE(oNeedsHScroll(L"xxxxxxx\r\n\n", 92, width));  // the CR is not measured
  EXPECT_FALSE(oNeedsHScroll(L"", 5, width));                // empty lines are skipped
}
