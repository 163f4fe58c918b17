// Generated documents of about 500 pages laid out into a PDF, pages per
// second: one of headings, paragraphs, lists, inline styles and images, one
// of tables (header and footer rows, spans, tall rows), lists and running
// headers and footers with page numbers; both with one linked CSS file.
// bench/layout_vs_weasyprint.sh compares the figures with weasyprint on the
// same HTML and CSS (ZERAN_FOLIVO_BENCH_DIR keeps the files there).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "folivo/document.h"
#include "fundel/exception.h"
#include "fundel/language.h"
#include "pictavo/image_api.h"

namespace {

// Times whole layouts of two generated HTML documents, one of running text and one of tables, and
// reports pages per second. The input files are written once, when the first benchmark asks for
// them; both benchmarks then read from that folder and write PDFs of different names into it.
// RunFolivoLayout does the work for both: a new document object per iteration is opened, filled
// from the HTML file and closed, and then asked for its page count. The folder is removed at
// process exit unless the environment named it.
struct SFolivoLayoutBenchFiles {
  std::filesystem::path folder;
  bool keep = false;
  SFolivoLayoutBenchFiles() {
    const char* given = std::getenv("ZERAN_FOLIVO_BENCH_DIR");
    // A folder named by the environment stays after the run. The one made here has the process id
    // in its name, so two runs at once do not write over each other.
    keep = given != nullptr;
    folder = given ? std::filesystem::path(given)
                   : std::filesystem::temp_directory_path() / ("folivo-layout-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
      CxImageAPI picture(120, 60, 24, 4);
      picture.Save((folder / "picture.png").string().c_str(), 4);
    }
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before a layout reads it.
    std::ofstream(folder / "doc.css") << "body{font-family:Helvetica;font-size:10pt;margin:0}\n"
                                         "h1{font-size:16pt;font-weight:bold;color:#204080}\n"
                                         "h2{font-size:12pt;font-style:italic}\n"
                                         "p{margin-top:14pt;margin-bottom:14pt}\n"
                                         "p.box{border:1pt solid #808080;padding:3pt}\n"
                                         "span.hl{color:#c00000}\n";
    std::string body;
    const std::string words =
        "The layout breaks this text into lines of the text width, with bold, italic and fixed words in between "
        "and enough of them that each paragraph runs over several lines of the page. ";
    // 330 chapters of 3 sections give 990 sections. A section uses the filler text six times
    // (three in the first paragraph, one in the list, two around the picture), so changing its
    // length moves the page count a lot.
    for (int chapter = 1; chapter <= 330; ++chapter) {
      body += "<h1>Chapter " + std::to_string(chapter) + "</h1>\n";
      for (int section = 1; section <= 3; ++section) {
        body += "<h2>Section " + std::to_string(chapter) + "." + std::to_string(section) + "</h2>\n";
        body += "<p>" + words + "Some <b>bold</b>, <i>italic</i>, <tt>code</tt> and <span class='hl'>marked</span> "
                "words. " + words + words + "</p>\n";
        body += "<ul><li>First item of the list</li><li>Second item with <b>bold</b> text</li>"
                "<li>Third item, long enough to wrap: " + words + "</li></ul>\n";
        body += "<p class='box'>" + words + "<img src='picture.png'/> " + words + "</p>\n";
        body += "<ol><li>One</li><li>Two</li><li>Three</li></ol>\n";
      }
    }
    std::ofstream(folder / "doc.html") << "<html><head><link rel='stylesheet' type='text/css' href='doc.css'/>"
                                          "</head><body>\n"
                                       << body << "</body></html>\n";
    WriteTables();
  }

  // tables.html for Folivo (headers and footers as a headfoot element),
  // tables_ref.html and tables_page.css for the reference (the same as
  // @page margin boxes).
  void WriteTables() const {
    std::string body;
    for (int table = 1; table <= 620; ++table) {
      body += "<h2>Table " + std::to_string(table) + "</h2>\n<table border='1'><thead><tr><th>No.</th><th>Item</th>"
              "<th>Value</th></tr></thead>";
      for (int row = 1; row <= 30; ++row) {
        body += "<tr><td>" + std::to_string(row) + "</td><td>Item " + std::to_string(row) + " of table " +
                std::to_string(table) + "</td><td>" + std::to_string(row * table) + "</td></tr>";
        // Rows 10, 20 and 30 are followed by two more, which makes 36 body rows per table. The
        // "span" cell covers both, so the second row has only two cells, and these fall into
        // columns two and three.
        if (row % 10 == 0)
          body += "<tr><td rowspan='2'>span</td><td colspan='2'>A cell over two columns with more text</td></tr>"
                  "<tr><td>tall row with a longer text that wraps over two or three lines of its narrow "
                  "column</td><td>x</td></tr>";
      }
      body += "<tfoot><tr><td colspan='3'>End of table " + std::to_string(table) + "</td></tr></tfoot></table>\n";
      body += "<ul><li>A list item</li><li>Another list item</li></ul>\n";
    }
    const std::string head = "<html><head><link rel='stylesheet' type='text/css' href='doc.css'/></head><body>\n";
    std::ofstream(folder / "tables.html")
        << head
        << "<headfoot><header underline='1'><line><cell pos='left'>Tables</cell><cell pos='right'>Page <pagenum/> of "
           "<pagecount/></cell></line></header><footer><line><cell pos='center'>Generated document</cell></line>"
           "</footer></headfoot>\n"
        << body << "</body></html>\n";
    // Same head and body as tables.html, without the headfoot element. The head links only
    // doc.css, so tables_page.css has to be given to the reference renderer separately.
    std::ofstream(folder / "tables_ref.html") << head << body << "</body></html>\n";
    std::ofstream(folder / "tables_page.css")
        << "@page{size:595pt 842pt;margin:50pt 30pt 40pt 30pt;"
           "@top-left{content:'Tables'}@top-right{content:'Page ' counter(page) ' of ' counter(pages)}"
           "@bottom-center{content:'Generated document'}}\n";
  }
  ~SFolivoLayoutBenchFiles() {
    std::error_code ec;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    if (!keep) std::filesystem::remove_all(folder, ec);
  }
};

// Lays the file of the bench folder out once per iteration; pages per
// second.
void RunFolivoLayout(benchmark::State& state, const char* html, const char* pdf) {
  // Constructed ahead of the loop, so writing the files is not part of the measured time.
  static SFolivoLayoutBenchFiles files;
  std::size_t pages = 0;
  for (auto _ : state) {
    CPDFMain doc;
    doc.SetStandardSizeParams();
    doc.SetImagePath(files.folder.string());
    doc.SetStylePath(files.folder.string());
    doc.oPrintOpen((files.folder / pdf).string());
    try {
      doc.GoFiles({(files.folder / html).string()}, nullptr);
      doc.PrintClose();
    } catch (const CVXExceptionA& e) {
      // The loop may be left early only after the state is marked as skipped. The counters below
      // are then not set.
      state.SkipWithError(e.sGetMsg(static_cast<DWORD>(eLangEnglish)).c_str());
      return;
    }
    pages = doc.uGetPageCount();
  }
  state.counters["pages"] = static_cast<double>(pages);
  // pages holds the count of the last iteration only, hence the factor: 500 pages in 3 iterations
  // over 6 seconds give 250 pages per second.
  state.counters["pages_per_s"] =
      benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

void BM_FolivoLayoutDocument(benchmark::State& state) { RunFolivoLayout(state, "doc.html", "folivo.pdf"); }

void BM_FolivoLayoutTables(benchmark::State& state) { RunFolivoLayout(state, "tables.html", "folivo_tables.pdf"); }

}  // namespace

// The iteration count is fixed at three, and wall time is used, so that work done on other threads
// counts as well.
BENCHMARK(BM_FolivoLayoutTables)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_FolivoLayoutDocument)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
