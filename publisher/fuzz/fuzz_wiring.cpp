// Fuzz target over wiring data. The first byte picks issue 2.3 or 4.1 (bit 0)
// and what the rest is (bits 1 and 2): a wiring module, read into the
// wiring collector; or a nomenclature table, a table of describing modules or
// a configuration file, applied by the checks to the rows of a fixed wiring
// module. Then the ranges are split, the cross references checked and the
// rows cleaned up. Every outcome must be a result or the layer's pointer
// error, never a crash, a leak or another exception.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "input/file_head.h"
#include "module/mod.h"
#include "pressel/messages.h"
#include "pressel/run.h"
#include "pubdb/electric.h"
#include "win/utf8.h"
#include "xml/document.h"
#include "xml/node.h"

namespace pressel_fuzz_wiring {
class CQuietListener : public CMessageListener {
 public:
  void Listen(const SMsgEvent*) override {}
};

const wchar_t kModule[] =
    L"<wrngdata><elecequips><elecequip><rfd>E1</rfd><nomenc>Box</nomenc></elecequip><elecequip><rfd>E2</rfd>"
    L"</elecequip></elecequips><harnesses><harness><harnid>H1</harnid><applics><applic><type>T</type>"
    L"<model model='M'><version version='V1'><versrank><range from='1' to='5'/></versrank></version></model>"
    L"</applic></applics></harness></harnesses></wrngdata>";

// A run (the configuration's model code is compared with it) and a folder
// for the description files.
struct SFuzzWiringRun {
  SFuzzWiringRun() : mRun(mJob, eLangEnglish, nullptr, nullptr) {
    std::string pattern = "/tmp/pressel-fuzz-wiring-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    msFolder = pattern;
    rCGetMsgInst().AddListener(&mListener);
  }
  ~SFuzzWiringRun() {
    std::remove((msFolder + "/description.xml").c_str());
    rmdir(msFolder.c_str());
  }
  CQuietListener mListener;
  SPublish mJob;
  CPubMain mRun;
  std::string msFolder;
};
}  // namespace pressel_fuzz_wiring

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static pressel_fuzz_wiring::SFuzzWiringRun fuzz;
  if (size == 0) return 0;
  const unsigned kind = (data[0] >> 1) % 4;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  CFileHead head = CFileHead::create(WRNGDATA, data[0] % 2 == 0 ? 2.3 : 4.1);
  std::unique_ptr<CMod> module(CMod::pCCreate(&head, nullptr, &fuzz.mRun));
  if (!module) return 0;
  CXmlDocument document = CXmlDocument::create();
  if (!document.loadXML(kind == 0 ? sUtf8ToUtf16(rest) : std::wstring(pressel_fuzz_wiring::kModule))) return 0;
  const CXmlNode root = document.documentElement();
  if (!root) return 0;
  CElectric electric;
  electric.Parse(module.get(), root);
  electric.SplitRanges();
  const std::string path = fuzz.msFolder + "/description.xml";
  std::unique_ptr<CFileHead> description;
  if (kind != 0) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << rest;
    description = std::make_unique<CFileHead>(sUtf8ToUtf16(path), fuzz.mRun.pCGetPubSets());
    if (kind == 1) electric.SetNomenc(description.get());
    if (kind == 2) electric.SetDataDescDM(description.get());
    if (kind == 3) electric.SetConfig(description.get());
  }
  electric.Check(fuzz.mRun.pCGetToc());
  electric.CleanUp();
  return 0;
}
