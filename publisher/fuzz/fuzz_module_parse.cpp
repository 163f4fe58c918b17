// Fuzz target over the module parse: the input is written as a module file
// of a run whose schema folder holds permissive schemas of issues 2.3 and
// 4.1; the head is analysed and a module of its type is created and parsed.
// Every outcome must be a result, never a crash, a leak or an exception.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "dataset/data_set.h"
#include "input/file_head.h"
#include "module/mod.h"
#include "pressel/messages.h"
#include "pressel/run.h"
#include "win/utf8.h"

namespace pressel_fuzz_module {

const char kLaxSchema[] =
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"dmodule\"><xs:complexType>"
    "<xs:sequence><xs:any processContents=\"lax\" minOccurs=\"0\" maxOccurs=\"unbounded\"/></xs:sequence>"
    "<xs:anyAttribute processContents=\"lax\"/></xs:complexType></xs:element></xs:schema>";

// Drops every message: the target looks for failures of the code only.
class CQuietListener : public CMessageListener {
 public:
  void Listen(const SMsgEvent*) override {}
};

struct SFuzzRun {
  SFuzzRun() : mRun(mJob, eLangEnglish, nullptr, nullptr) {
    std::string pattern = "/tmp/pressel-fuzz-module-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    msFolder = pattern;
    for (const char* issue : {"S1000D_2-3", "S1000D_4-1"}) {
      const std::string folder = msFolder + "/dtd/S1000D-Schema/" + issue;
      std::filesystem::create_directories(folder);
      for (const char* name : {"descript", "proced", "fault", "crew", "container", "ipd", "wrngdata", "techrep"})
        std::ofstream(folder + "/" + name + ".xsd", std::ios::binary) << kLaxSchema;
    }
    CPubSettings& settings = *mRun.pCGetPubSetsNotConst();
    settings.rGetIniMain().SetDTDCatalog(sUtf8ToUtf16(msFolder + "/dtd"));
    settings.SetBaseOut(sUtf8ToUtf16(msFolder + "/out"));
    std::filesystem::create_directories(msFolder + "/out/__Tmp");
    std::filesystem::create_directories(sUtf16ToUtf8(mRun.rsGetPathWork()) + "/XML");
    rCGetMsgInst().AddListener(&mListener);
  }
  std::string msFolder;
  SPublish mJob;
  CPubMain mRun;
  CQuietListener mListener;
};

}  // namespace pressel_fuzz_module

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static pressel_fuzz_module::SFuzzRun* run = new pressel_fuzz_module::SFuzzRun();
  const std::string path = run->msFolder + "/dm.xml";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fclose(file);
  CFileHead head(sUtf8ToUtf16(path), run->mRun.pCGetPubSets());
  if (!head.oAnalyse(static_cast<CMessage::CBlock*>(nullptr))) return 0;
  std::unique_ptr<CMod> module(CMod::pCCreate(&head, nullptr, &run->mRun));
  if (module) (void)CMod::oParse(module.get());
  module.reset();
  // The run's registries name the modules of this input only.
  if (CPubDataSet* dataSet = run->mRun.pCGetDataSet()) dataSet->CleanUpAll();
  return 0;
}
