// Fuzz target over the business rules: the input is read as a BREX module
// (its head analysed, then parsed), its cascade evaluated and merged, and a
// fixed module is checked and annotated with it. Reading never throws.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "brex/brex.h"
#include "fundel/convert.h"
#include "input/file_head.h"
#include "pressel/run.h"
#include "xml/document.h"
#include "xml/schema.h"

namespace {

const wchar_t kFuzzModule[] =
    L"<dmodule><identAndStatusSection/><content><description><title>Alpha</title>"
    L"<para color='co51' id='p1'>A<emphasis emphasisType='em01'>x</emphasis></para><para>B</para>"
    L"<randomList listItemPrefix='pf02'/><quantity quantityUnitOfMeasure='degC'/></description></content></dmodule>";

struct SFuzzBrexRun {
  SFuzzBrexRun() : run(job, eLangEnglish, nullptr, nullptr) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pressel-fuzz-brex-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    std::filesystem::copy(PRESSEL_BREX_FIXTURES, folder + "/dtd", std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(folder + "/out/__Tmp");
    run.pCGetPubSetsNotConst()->SetBaseOut(sToWString(folder + "/out"));
    run.pCGetPubSetsNotConst()->rGetIniMain().SetDTDCatalog(sToWString(folder + "/dtd"));
  }
  ~SFuzzBrexRun() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  SPublish job;
  CPubMain run;
  std::string folder;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static SFuzzBrexRun fuzz;
  const std::string path = fuzz.folder + "/brex.xml";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  CFileHead head(sToWString(path), fuzz.run.pCGetPubSets());
  if (!head.oAnalyse(static_cast<CMessage::CBlock*>(nullptr)) || head.eGetModType() != BREX) return 0;
  CBrex brex(&head, &fuzz.run);
  brex.Parse();
  brex.EvalCascade(brex.rsGetDMC());
  brex.MergeCascade();
  CXmlDocument module = CXmlDocument::create();
  module.loadXML(kFuzzModule);
  try {
    brex.uCheckDM(module.documentElement(), {{L"e", L"CGM"}}, DESCRIPT);
    brex.WriteDM(module.documentElement(), DESCRIPT);
  } catch (const CXmlError&) {
    // a path the DOM refuses reaches the module model's error handling
  }
  return 0;
}
