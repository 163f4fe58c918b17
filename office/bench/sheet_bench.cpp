// Writing a 100,000 x 10 sheet of texts and numbers, against libxlsxwriter writing the
// same cells; opening it and reading every displayed text, against a bare minizip and
// libxml2 SAX pass over the sheet and the shared strings.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <minizip/unzip.h>
#include <stdlib.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "calvo/excel_sheet.h"

namespace {

constexpr DWORD kRows = 100000, kColumns = 10;

// The folder is made on the first call and then shared by all benchmarks of the process. mkdtemp
// replaces the X characters inside pattern itself, hence the writable data().
std::string sScratch() {
  static std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "calvo-bench-XXXXXX").string();
    return std::string(mkdtemp(pattern.data()));
  }();
  return folder;
}

// Widens byte by byte, which is correct for ASCII such as the generated cell texts.
std::wstring sWide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Even columns hold texts, odd ones numbers.
std::string sCellText(DWORD row, DWORD col) { return "Text " + std::to_string(row) + "/" + std::to_string(col); }
// Row 2, column 3 gives 20 + 3 + 0.25 = 23.25. The quarter is exact in binary and keeps the values
// from being whole numbers.
double dCellNumber(DWORD row, DWORD col) { return row * 10.0 + col + 0.25; }

void WriteOurs(const std::string& path) {
  CExlAppl app;
  app.oStart();
  app.oCreateBook(1);
  CExlSheet sheet(app);
  sheet.oOpen(0u);
  for (DWORD r = 0; r < kRows; ++r) {
    for (DWORD c = 0; c < kColumns; ++c) {
      if (c % 2 == 0) {
        // Column comes before row here, the reverse of libxlsxwriter's calls below.
        sheet.SetValue(c, r, sWide(sCellText(r, c)));
      } else {
        sheet.SetValue(c, r, dCellNumber(r, c));
      }
    }
  }
  // A failed save ends the program, so that no time is reported for work that was not done.
  if (!app.oSaveAs(sWide(path))) abort();
}

void BM_WriteSheet(benchmark::State& state) {
  std::string path = sScratch() + "/ours.xlsx";
  // The measured time covers starting, filling and saving, as the reference does with its own
  // workbook.
  for (auto _ : state) WriteOurs(path);
}
BENCHMARK(BM_WriteSheet)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WriteSheet_Libxlsxwriter(benchmark::State& state) {
  std::string path = sScratch() + "/reference.xlsx";
  for (auto _ : state) {
    lxw_workbook* book = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    for (DWORD r = 0; r < kRows; ++r) {
      for (DWORD c = 0; c < kColumns; ++c) {
        if (c % 2 == 0) {
          worksheet_write_string(sheet, r, static_cast<lxw_col_t>(c), sCellText(r, c).c_str(), nullptr);
        } else {
          worksheet_write_number(sheet, r, static_cast<lxw_col_t>(c), dCellNumber(r, c), nullptr);
        }
      }
    }
    // libxlsxwriter assembles the file when the workbook is closed, so the close belongs inside
    // the timed loop.
    if (workbook_close(book) != LXW_NO_ERROR) abort();
  }
}
BENCHMARK(BM_WriteSheet_Libxlsxwriter)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadSheetTexts(benchmark::State& state) {
  std::string path = sScratch() + "/ours.xlsx";
  // Written before the loop, so it is not timed and the benchmark also works when run alone.
  WriteOurs(path);
  for (auto _ : state) {
    CExlAppl app;
    app.oStart();
    if (!app.oOpen(sWide(path))) abort();
    CExlSheet sheet(app);
    sheet.oOpen(0u);
    DWORD firstColumn = 0, columns = 0, firstRow = 0, rows = 0;
    // Returns a start and a count for each direction, so the loop ends at firstRow + rows.
    sheet.GetUsedRange(firstColumn, columns, firstRow, rows);
    std::size_t characters = 0;
    // Kept across the rows so that its storage can be reused.
    std::vector<std::wstring> texts;
    for (DWORD r = firstRow; r < firstRow + rows; ++r) {
      texts.clear();
      sheet.oGetRowTexts(firstColumn, columns, r, texts);
      for (const auto& text : texts) characters += text.size();
    }
    // Uses the sum, so the compiler cannot discard the reading as dead work.
    benchmark::DoNotOptimize(characters);
  }
}
BENCHMARK(BM_ReadSheetTexts)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: every shared string and every cell value handed to the program once.
struct SBare {
  std::vector<std::string> strings;
  std::string text;
  bool inText = false;
  std::size_t values = 0;
};

void OnStart(void* ctx, const xmlChar* local, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int,
             const xmlChar**) {
  auto* bare = static_cast<SBare*>(ctx);
  const char* name = reinterpret_cast<const char*>(local);
  // "t" holds the text of a shared string and "v" the value of a cell. Both start with an empty
  // buffer.
  if (std::strcmp(name, "t") == 0 || std::strcmp(name, "v") == 0) {
    bare->inText = true;
    bare->text.clear();
  }
}

void OnEnd(void* ctx, const xmlChar* local, const xmlChar*, const xmlChar*) {
  auto* bare = static_cast<SBare*>(ctx);
  const char* name = reinterpret_cast<const char*>(local);
  if (std::strcmp(name, "t") == 0) bare->strings.push_back(bare->text);
  // For a text cell the value is an index into the shared strings, so its digits are counted here,
  // not the text it refers to.
  if (std::strcmp(name, "v") == 0) bare->values += bare->text.size();
  bare->inText = false;
}

// libxml2 may deliver one text in several pieces and without a terminating zero, so the pieces are
// appended by length until the end tag.
void OnCharacters(void* ctx, const xmlChar* chars, int len) {
  auto* bare = static_cast<SBare*>(ctx);
  if (bare->inText) bare->text.append(reinterpret_cast<const char*>(chars), static_cast<std::size_t>(len));
}

// Unpacks one part of the archive completely into memory, 64 KB at a time, since the parser below
// takes a single block.
std::string sEntry(unzFile zip, const char* name) {
  std::string bytes;
  if (unzLocateFile(zip, name, 0) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK) abort();
  char buffer[65536];
  int n = 0;
  while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(n));
  unzCloseCurrentFile(zip);
  return bytes;
}

void BM_ReadSheetTexts_BareSax(benchmark::State& state) {
  std::string path = sScratch() + "/ours.xlsx";
  WriteOurs(path);
  xmlSAXHandler handler;
  // Callbacks left null are skipped by the parser, which keeps the reference down to the three set
  // here.
  std::memset(&handler, 0, sizeof handler);
  // Without this mark libxml2 would not use the namespace-aware element callbacks.
  handler.initialized = XML_SAX2_MAGIC;
  handler.startElementNs = OnStart;
  handler.endElementNs = OnEnd;
  handler.characters = OnCharacters;
  for (auto _ : state) {
    unzFile zip = unzOpen64(path.c_str());
    // Fresh for each pass, so strings and counts do not pile up over the iterations.
    SBare bare;
    for (const char* part : {"xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"}) {
      std::string bytes = sEntry(zip, part);
      xmlSAXUserParseMemory(&handler, &bare, bytes.data(), static_cast<int>(bytes.size()));
    }
    unzClose(zip);
    benchmark::DoNotOptimize(bare.values);
  }
}
BENCHMARK(BM_ReadSheetTexts_BareSax)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
