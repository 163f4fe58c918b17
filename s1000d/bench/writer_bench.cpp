// Converting 100 modules to module XML through the writer front against the
// parser's own SGML-to-XML converter (parse and save) on the same modules.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fundel/convert.h"
#include "parsimo/parser.h"
#include "parsimo/sgml2xml.h"
#include "writer/writer.h"

namespace {

// Times two ways of turning one SGML module into XML, with kWriterModules conversions in each
// benchmark iteration. Both benchmarks build their converter and load the two catalogues inside
// the timed loop, so this set-up is part of every measured time, spread over the conversions. The
// results go to a temporary folder that a CBenchDir creates before the loop and removes after it.
constexpr int kWriterModules = 100;
const char kWriterIsoCatalog[] = "/usr/share/sgml/entities/sgml-iso-entities-8879.1986/catalog";
const std::string kWriterData = ZERAN_TEST_DATA;

class CBenchDir {
 public:
  CBenchDir() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/tessaly-bench-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable buffer. The path is kept
    // only when the folder was made; otherwise msPath stays empty.
    if (mkdtemp(pattern.data())) msPath = pattern;
  }
  ~CBenchDir() {
    // The overload with an error code reports a failure through ec instead of throwing a
    // filesystem error out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(msPath, ec);
  }
  const std::string& rsPath() const { return msPath; }

 private:
  std::string msPath;
};

void WriterModuleXml(benchmark::State& state) {
  CBenchDir out;
  const std::string file = kWriterData + "/writer/module.sgm";
  const std::vector<std::string> entityNames = {"ICN-1", "ICN-2"};
  const std::vector<SEntity> entities = {SEntity{"ICN-1.CGM", "cgm", ""}, SEntity{"ICN-2.svg", "svg", ""}};
  const std::vector<SFoldout> foldouts = {SFoldout{false, "", ""}};
  for (auto _ : state) {
    CQuirevoWriteBase front(1);
    front.AddCatalog(kWriterIsoCatalog);
    front.AddCatalog((kWriterData + "/writer/sgml/catalog_mapped").c_str());
    SIniParsS1000DToXML settings;
    front.Init(settings, out.rsPath(), "en");
    DWORD chapter = 0;
    for (int i = 0; i < kWriterModules; ++i)
      front.ParseEdit(file.c_str(), "X", "T1", "T2", "", {}, entityNames, entities, {}, {}, {}, {}, {}, {}, {},
                      foldouts, {}, {}, {}, {}, {}, {}, chapter, false, false, false, false);
  }
}
BENCHMARK(WriterModuleXml)->Unit(benchmark::kMillisecond);

void ParserSgmlToXml(benchmark::State& state) {
  CBenchDir out;
  const std::string file = kWriterData + "/writer/module.sgm";
  const std::wstring target = sToWString(out.rsPath() + "/module.xml");
  for (auto _ : state) {
    // Declared before the parser, so it is destroyed after it in each iteration.
    CParserEnviron lock(false);
    CParserSGML2XML parser(true);
    parser.AddCatalog(kWriterIsoCatalog);
    parser.AddCatalog((kWriterData + "/writer/sgml/catalog_mapped").c_str());
    for (int i = 0; i < kWriterModules; ++i) {
      parser.Parse(file.c_str(), nullptr);
      parser.SaveAsXML(target);
    }
  }
}
BENCHMARK(ParserSgmlToXml)->Unit(benchmark::kMillisecond);

}  // namespace
