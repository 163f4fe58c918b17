// The META-INF lists of a package of 10,000 parsed modules (issue 4.1
// descriptions and procedures, lax schemas), against a bare fwrite loop that
// writes the same files line by line.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench_files.h"
#include "dataset/data_set.h"
#include "fundel/convert.h"
#include "input/file_list.h"
#include "module/mod.h"
#include "pressel/run.h"
#include "pressel/settings.h"
#include "pressel/toc_entry_toc.h"
#include "toc/toc_file.h"

namespace meta_inf_bench {
using pressel_bench_files::Put;
// The index of a module is split over two code fields: 4321 gives infoCode 321 and systemCode 04.
// With 10,000 modules the system codes run from 00 to 09 and no two modules share a code.
constexpr int kModules = 10000;

std::string sInfoCode(int i) {
  char code[16];
  std::snprintf(code, sizeof code, "%03d", i % 1000);
  return code;
}
std::string sSystem(int i) {
  char code[16];
  std::snprintf(code, sizeof code, "%02d", i / 1000);
  return code;
}

// Even indexes give a descript module with an empty description, odd ones a proced module with an
// empty procedure. The technical name holds double quotes around the number, so the titles are not
// plain words.
std::string sModule(int i) {
  const std::string schema = i % 2 == 0 ? "descript" : "proced";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dmodule "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:noNamespaceSchemaLocation=\"http://www.s1000d.org/S1000D_4-1/xml_schema_flat/" +
         schema +
         ".xsd\">\n<identAndStatusSection><dmAddress><dmIdent><dmCode modelIdentCode=\"BENCH\" "
         "systemDiffCode=\"AAA\" systemCode=\"" +
         sSystem(i) +
         "\" subSystemCode=\"0\" subSubSystemCode=\"0\" assyCode=\"00\" disassyCode=\"00\" disassyCodeVariant=\"AA\" "
         "infoCode=\"" +
         sInfoCode(i) +
         "\" infoCodeVariant=\"A\" itemLocationCode=\"D\"/><language languageIsoCode=\"en\" countryIsoCode=\"US\"/>"
         "<issueInfo issueNumber=\"002\" inWork=\"01\"/></dmIdent><dmAddressItems><issueDate year=\"2024\" "
         "month=\"01\" day=\"02\"/><dmTitle><techName>Bench \"" +
         std::to_string(i) +
         "\"</techName><infoName>Info</infoName></dmTitle></dmAddressItems></dmAddress><dmStatus issueType=\"new\">"
         "<security securityClassification=\"01\"/></dmStatus></identAndStatusSection>\n<content><" +
         (i % 2 == 0 ? "description" : "procedure") + "/></content>\n</dmodule>\n";
}

// Declares just the root element. With lax processing, children and attributes that have no
// declaration are accepted, so the modules validate without the real schemas.
const char kLaxSchema[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
    "<xs:element name=\"dmodule\"><xs:complexType><xs:sequence><xs:any processContents=\"lax\" minOccurs=\"0\" "
    "maxOccurs=\"unbounded\"/></xs:sequence><xs:anyAttribute processContents=\"lax\"/></xs:complexType>"
    "</xs:element>\n</xs:schema>\n";

// A run over an input folder of the modules and an own-format TOC naming
// none of them; the modules made and parsed once.
struct SMetaRun {
  // The steps depend on each other: the schemas and the catalog path come first, then the input
  // files, the analysis of the file list, the TOC, the modules and their parse. The TOC map is
  // filled last because it needs the TOC that was read.
  SMetaRun() : run(job, eLangEnglish, nullptr, nullptr), folder(mFolder.rPath()) {
    for (const char* schema : {"descript", "proced"})
      Put(folder / "dtd/S1000D-Schema/S1000D_4-1" / (std::string(schema) + ".xsd"), kLaxSchema);
    run.pCGetPubSetsNotConst()->rGetIniMain().SetDTDCatalog(sToWString((folder / "dtd").string()));
    const std::filesystem::path input = folder / "in";
    const std::string toc = (input / "BENCH-C3002-00001.xml").string();
    Put(toc, "<?xml version=\"1.0\"?>\n<TocStruct language=\"en\"><TocVar Name=\"Title\" Value=\"Bench\"/>"
             "<TocVar Name=\"Modelic\" Value=\"BENCH\"/><TocVar Name=\"Issuer\" Value=\"C3002\"/>"
             "<TocVar Name=\"Number\" Value=\"00001\"/><TocVar Name=\"IssNo\" Value=\"001\"/></TocStruct>\n");
    run.pCGetFileList()->AddFileHead(sToWString(toc));
    std::vector<std::wstring> files;
    for (int i = 0; i < kModules; ++i) {
      // The name repeats what sModule writes inside the file: the same system and info codes,
      // issue 002-01 and EN-US.
      const std::string name = "DMC-BENCH-AAA-" + sSystem(i) + "-0-0-00-00AA-" + sInfoCode(i) + "A-D_002-01_EN-US.xml";
      Put(input / name, sModule(i));
      files.push_back(sToWString((input / name).string()));
      run.pCGetFileList()->AddFileHead(files.back());
    }
    run.pCGetFileList()->Analyse(nullptr, false);
    run.pCGetTocNotConst()->Read(sToWString(toc), nullptr, false);
    // The list is searched by bare file name, while files holds full paths, so the folder is cut
    // off first. A file the list does not find adds no module.
    for (const std::wstring& file : files) {
      const std::wstring name = std::filesystem::path(file).filename().wstring();
      if (const CFileHead* head = run.pCGetFileList()->pCFindFile(name))
        run.pCGetDataSet()->pCAddModule(head, nullptr);
    }
    for (CMod* module : run.pCGetDataSet()->rvGetMods()) CMod::oParse(module);
    // WriteMetaInf writes to meta and the fwrite loop to ref, so the second never overwrites the
    // files it took its lines from.
    std::filesystem::create_directories(folder / "meta");
    std::filesystem::create_directories(folder / "ref");
    tocMap[run.pCGetToc()->pGetMainTocEntry()->rsGetCode()] = run.pCGetTocNotConst()->pGetMainTocEntryNotConst();
  }
  void Write() { run.pCGetDataSet()->WriteMetaInf(sToWString((folder / "meta").string()), *run.pCGetToc(), tocMap); }

  // Members are built in the order they are declared: run takes job, and folder is a reference to
  // the path inside mFolder, so both must stay below what they use.
  pressel_bench_files::CBenchFolder mFolder {"pressel-meta-bench"};
  SPublish job;
  CPubMain run;
  const std::filesystem::path& folder;
  std::map<std::wstring, CTocEntryTOC*> tocMap;
};

// The first caller pays for making and parsing the modules, before its timed loop; both benchmarks
// then share the one run.
SMetaRun& rMetaRun() {
  static SMetaRun run;
  return run;
}

void MetaInfLists(benchmark::State& state) {
  SMetaRun& run = rMetaRun();
  for (auto _ : state) run.Write();
  // The count comes from the data set rather than from kModules, so the report shows how many
  // modules were really added.
  state.counters["modules"] = static_cast<double>(run.run.pCGetDataSet()->rvGetMods().size());
}
BENCHMARK(MetaInfLists)->Unit(benchmark::kMillisecond);

// The files WriteMetaInf wrote, as lines (with their ends), written again
// with one fwrite per line.
void MetaInfFwrite(benchmark::State& state) {
  SMetaRun& run = rMetaRun();
  // Writes the lists once here, so this benchmark also works when a filter leaves MetaInfLists
  // out.
  run.Write();
  std::vector<std::pair<std::string, std::vector<std::string>>> lists;
  std::size_t bytes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(run.folder / "meta")) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    bytes += text.size();
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find('\n', at);
      // A line keeps its line feed, and a last line without one runs to the end of the text:
      // "a\nbc" gives "a\n" and "bc". A text that ends in a line feed gives no empty line after
      // it.
      const std::size_t next = end == std::string::npos ? text.size() : end + 1;
      lines.push_back(text.substr(at, next - at));
      at = next;
    }
    lists.emplace_back((run.folder / "ref" / entry.path().filename()).string(), std::move(lines));
  }
  // Reading and cutting are done by now; the timing covers opening, writing and closing the files.
  for (auto _ : state) {
    for (const auto& [path, lines] : lists) {
      std::FILE* file = std::fopen(path.c_str(), "wb");
      for (const std::string& line : lines) std::fwrite(line.data(), 1, line.size(), file);
      std::fclose(file);
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["files"] = static_cast<double>(lists.size());
}
BENCHMARK(MetaInfFwrite)->Unit(benchmark::kMillisecond);
}  // namespace meta_inf_bench
