// Fuzz target over the applicability configuration check: the input is
// written to a file of its own, its head analysed and, when it is an "applic"
// or "korlaApplicConfig" file, checked by a data set of a run whose schema
// folder holds small schemas of both kinds. The check reports every problem
// of a file as a message; any exception or crash is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dataset/data_set.h"
#include "fundel/convert.h"
#include "input/file_head.h"
#include "pressel/run.h"
#include "pressel/settings.h"
#include "win/utf8.h"

namespace fuzz_config_check {
const char kApplic[] =
    "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
    "<xs:element name=\"applic\"><xs:complexType><xs:sequence><xs:element name=\"status\"><xs:complexType>"
    "<xs:sequence><xs:element name=\"modelic\" type=\"xs:string\"/></xs:sequence></xs:complexType></xs:element>"
    "<xs:element name=\"content\" type=\"xs:string\"/></xs:sequence></xs:complexType></xs:element></xs:schema>\n";
const char kKorla[] =
    "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
    "<xs:element name=\"korlaApplicConfig\"><xs:complexType><xs:sequence><xs:any processContents=\"lax\" "
    "minOccurs=\"0\" maxOccurs=\"unbounded\"/></xs:sequence></xs:complexType></xs:element></xs:schema>\n";

struct SRun {
  SRun() : run(job, eLangEnglish, nullptr, nullptr) {
    std::string pattern = "/tmp/pressel-fuzz-cfg-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    run.pCGetPubSetsNotConst()->rGetIniMain().SetDTDCatalog(sToWString(folder + "/dtd"));
    const std::string other = sToString(run.rsGetDTDCatalogSchema()) + "/other/";
    std::filesystem::create_directories(other);
    std::ofstream(other + "applic_19.xsd") << kApplic;
    std::ofstream(other + "applic_23.xsd") << kApplic;
    std::ofstream(other + "korla.xsd") << kKorla;
  }
  SPublish job;
  CPubMain run;
  std::string folder;
};
}  // namespace fuzz_config_check

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz_config_check::SRun run;
  const std::string path = run.folder + "/cfg.xml";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  CFileHead head(sUtf8ToUtf16(path), run.run.pCGetPubSets());
  (void)head.oAnalyse(static_cast<CMessage::CBlock*>(nullptr));
  if (!head.oIsTypeAPPLIC_ACC() && !head.oIsTypeAPPLIC_KAC()) return 0;
  CPubDataSet set(&run.run);
  set.AddCfg(&head);
  (void)set.oCheckCfgs();
  return 0;
}
