// The PDF edition of 200 generated modules at 1 and at P used cores (0: all
// cores of the machine), and its transformation step (the module pool over
// the style sheet) against xsltproc transforming the same files one after
// another in one process.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../tests/helpers/key_test_heads.h"
#include "bench_files.h"
#include "fundel/convert.h"
#include "dataset/data_set.h"
#include "dataset/pdf_edition.h"
#include "module/mod.h"
#include "pressel/run.h"
#include "pressel/settings.h"

namespace pdf_edition_bench {
using pressel_bench_files::Put;
// Prepares one publishing run in a temporary folder, with a style sheet, a CSS file, a print index
// and the generated modules, and times the PDF work on it. PdfEdition goes through the data set's
// whole PDF creation, PdfTransformPool through the module transformation alone, and
// PdfTransformXsltproc hands the same files and style sheet to an external process. The run is a
// static shared by all three, so the core count is set anew at the start of each benchmark that
// depends on it, and the index list is rebuilt before each edition.
constexpr int kModules = 200;

// The number is the paragraph's place among its para siblings, counted from 1, so the first one
// comes out as "1. Paragraph 0 of the generated module...".
const char kStyleSheet[] =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:template match=\"/\"><html><body><h1><xsl:value-of select=\"//title\"/></h1>"
    "<xsl:for-each select=\"//para\"><p><xsl:number/>. <xsl:value-of select=\".\"/></p></xsl:for-each>"
    "</body></html></xsl:template></xsl:stylesheet>";

// A key head that also carries a file name, which has to be the name of the file written below the
// work folder's XML subfolder.
class CBenchHead : public key_test_heads::CKeyHead {
 public:
  CBenchHead(const std::wstring& dmc, const std::wstring& file) : CKeyHead(dmc, L"P", L"E", L"001", L"en") {
    msFile = file;
    meModType = DESCRIPT;
  }
};

std::string sModule(int index) {
  std::string text = "<dmodule><content><title>Module " + std::to_string(index) + "</title>";
  for (int i = 0; i < 40; ++i)
    text += "<para>Paragraph " + std::to_string(i) +
            " of the generated module, long enough to wrap once on the printed page of the edition.</para>";
  return text + "</content></dmodule>";
}

// A run whose work folder holds the modules' XML files and the print index.
struct SPdfRun {
  SPdfRun() : run(job, eLangEnglish, nullptr, nullptr), folder(mFolder.rPath()) {
    CPubSettings& settings = *run.pCGetPubSetsNotConst();
    settings.SetBaseOut(sToWString((folder / "out").string()));
    Put(folder / "style/pdf_de.xsl", kStyleSheet);
    Put(folder / "css/Content.css", "p { font-size: 11pt; }");
    // The setting holds $$lang$$ where the file on disk has de; PdfTransformPool names the de file
    // directly.
    settings.rGetIniMain().SetTStyle(sToWString((folder / "style/pdf_$$lang$$.xsl").string()));
    settings.rGetIniMain().SetCSSPath(sToWString((folder / "css").string()));
    work = sToString(run.rsGetPathWork());
    Put(std::filesystem::path(work) / "PDF/IVZ.xml", "<html><body><p>Index</p></body></html>");
    for (int i = 0; i < kModules; ++i) {
      const std::string file = "DMC-BENCH-" + std::to_string(i) + ".xml";
      Put(std::filesystem::path(work) / "XML" / file, sModule(i));
      heads.push_back(std::make_unique<CBenchHead>(L"BENCH-" + std::to_wstring(i), sToWString(file)));
      // The data set gets a plain pointer to the head, so the heads vector keeps the object alive
      // and at a fixed address while it grows.
      run.pCGetDataSet()->pCAddModule(heads.back().get(), nullptr);
      files.push_back(file);
    }
    // The shell redirection in PdfTransformXsltproc creates its file but not the folder.
    std::filesystem::create_directories(folder / "xsltproc");
  }
  void SetCores(DWORD cores) { run.pCGetPubSetsNotConst()->rGetIniConfig().SetUsedCores(cores); }
  // Restores the same starting list before each edition: the index page first, with its full path,
  // then the 200 modules by bare file name, 201 entries in all.
  void ResetIndex() {
    std::vector<std::string>& index = run.pCGetDataSet()->rvGetPdfIndexFilesNotConst();
    index = {work + "/PDF/IVZ.xml"};
    index.insert(index.end(), files.begin(), files.end());
  }

  // Declared first because members are initialised in declaration order, and the folder reference
  // below is bound from it. The same rule puts job before run.
  pressel_bench_files::CBenchFolder mFolder {"pressel-pdf-bench"};
  SPublish job;
  CPubMain run;
  const std::filesystem::path& folder;
  std::string work;
  std::vector<std::unique_ptr<CBenchHead>> heads;
  std::vector<std::string> files;
  SPdfEditionState edition;
};

SPdfRun& rPdfRun() {
  static SPdfRun run;
  return run;
}

// Arguments: used cores; 0 stands for every core of the machine.
DWORD uCores(const benchmark::State& state) {
  const auto cores = static_cast<DWORD>(state.range(0));
  return cores != 0 ? cores : static_cast<DWORD>(sysconf(_SC_NPROCESSORS_ONLN));
}

void PdfEdition(benchmark::State& state) {
  SPdfRun& run = rPdfRun();
  run.SetCores(uCores(state));
  for (auto _ : state) {
    run.ResetIndex();
    TFileHashPair hashes;
    if (!run.run.pCGetDataSet()->oCreatePDF(run.edition, 0, hashes)) state.SkipWithError("oCreatePDF failed");
  }
  // Reports the resolved number, so the run with argument 0 shows how many cores it really used.
  state.counters["cores"] = uCores(state);
}
// Real time, because CPU time of the calling thread would miss work done on other threads.
BENCHMARK(PdfEdition)->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void PdfTransformPool(benchmark::State& state) {
  SPdfRun& run = rPdfRun();
  run.SetCores(uCores(state));
  SPdfTransformContext transform;
  transform.msStyleSheet = sToWString((run.folder / "style/pdf_de.xsl").string());
  transform.msPathWork = sToWString(run.work);
  const std::vector<CMod*>& mods = run.run.pCGetDataSet()->rvGetMods();
  for (auto _ : state) {  // one edition: the style sheet compiled once
    transform.mpSheets->Clear();
    pressel_dataset::TransformModulesForPdf(&run.run, mods, transform);
  }
  state.counters["cores"] = uCores(state);
  // ZERAN_BENCH_KEEP=FOLDER: the transformation results are copied there
  // (to compare them byte for byte between builds).
  if (const char* keep = std::getenv("ZERAN_BENCH_KEEP"); keep != nullptr && *keep != '\0') {
    std::error_code error;
    std::filesystem::create_directories(keep, error);
    for (const std::string& file : run.files)
      std::filesystem::copy_file(std::filesystem::path(run.work) / "PDF" / file, std::filesystem::path(keep) / file,
                                 std::filesystem::copy_options::overwrite_existing, error);
  }
}
BENCHMARK(PdfTransformPool)->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// xsltproc over the same files one after another in one process, the
// results into one file.
void PdfTransformXsltproc(benchmark::State& state) {
  SPdfRun& run = rPdfRun();
  // One command line names the style sheet once and then all module files, each path in single
  // quotes for the shell. xsltproc writes the results to its standard output, where the
  // redirection collects them.
  std::string command = "xsltproc '" + (run.folder / "style/pdf_de.xsl").string() + "'";
  for (const std::string& file : run.files) command += " '" + run.work + "/XML/" + file + "'";
  command += " > '" + (run.folder / "xsltproc/all.html").string() + "'";
  // The time includes starting the shell and the process. The redirection empties the result file
  // on each iteration.
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("xsltproc failed");
}
BENCHMARK(PdfTransformXsltproc)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace pdf_edition_bench
