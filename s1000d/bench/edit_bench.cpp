// Editing 100 XML modules to module XML through the writer front against
// loading the same modules with validation through the XML layer and saving
// them.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fundel/convert.h"
#include "writer/writer.h"
#include "xml/schema.h"

namespace {

constexpr int kEditModules = 100;
const std::string kEditData = ZERAN_TEST_DATA;

class CEditBenchDir {
 public:
  CEditBenchDir() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/tessaly-edit-bench-XXXXXX";
    if (mkdtemp(pattern.data())) msPath = pattern;
    for (const char* name : {"descript.xml", "edit.xsd"})
      std::filesystem::copy_file(kEditData + "/dom_edit/" + name, msPath + "/" + name);
    std::filesystem::create_directories(msPath + "/out");
  }
  ~CEditBenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(msPath, ec);
  }
  const std::string& rsPath() const { return msPath; }

 private:
  std::string msPath;
};

void EditModuleXml(benchmark::State& state) {
  CEditBenchDir dir;
  const std::string file = dir.rsPath() + "/descript.xml";
  SFigure figure;
  figure.msId = "fig-1";
  figure.mvSheets.resize(2);
  const std::vector<SFigure> figures = {figure};
  const std::vector<std::string> entityNames = {"ICN-1", "MM-1"};
  const std::vector<SEntity> entities = {SEntity{"ICN-1.CGM", "cgm", ""}, SEntity{"MM-1.swf", "swf", ""}};
  const std::vector<SFoldout> foldouts = {SFoldout{false, "", ""}};
  for (auto _ : state) {
    CQuirevoWriteBase front(4);
    SIniParsS1000DToXML settings;
    front.Init(settings, dir.rsPath() + "/out", "en");
    DWORD chapter = 0;
    for (int i = 0; i < kEditModules; ++i)
      front.ParseEdit(file.c_str(), "X", "T1", "T2", "", figures, entityNames, entities, {}, {}, {}, {}, {}, {}, {},
                      foldouts, {}, {}, {}, {}, {}, {}, chapter, false, false, false, false);
  }
}
BENCHMARK(EditModuleXml)->Unit(benchmark::kMillisecond);

void LayerLoadValidatedAndSave(benchmark::State& state) {
  CEditBenchDir dir;
  const std::wstring file = sToWString(dir.rsPath() + "/descript.xml");
  const std::wstring schema = sToWString(dir.rsPath() + "/edit.xsd");
  const std::wstring target = sToWString(dir.rsPath() + "/out/descript.xml");
  for (auto _ : state) {
    for (int i = 0; i < kEditModules; ++i) {
      CXmlSchemaCollection schemas = CXmlSchemaCollection::create();
      schemas.add(L"", schema);
      CXmlDocument doc = CXmlDocument::create();
      doc.SetPreserveWhiteSpace(true);
      if (!oLoadValidated(doc, schemas, file)) state.SkipWithError("the module does not load");
      doc.save(target);
    }
  }
}
BENCHMARK(LayerLoadValidatedAndSave)->Unit(benchmark::kMillisecond);

}  // namespace
