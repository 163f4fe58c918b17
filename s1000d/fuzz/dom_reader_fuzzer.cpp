// Fuzz target: the XML module reader on mutated module text validated
// against the minimal fixture schema.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "applic/applic.h"
#include "front/reader.h"
#include "fundel/exception.h"
#include "fuzz_support.h"
#include "xml/error.h"

// Writes the input as module.xml beside a copy of the schema, reads it with a front of input kind
// 4, hands out the results and then walks the inline applicability statements. The folder and the
// schema copy are static, so they are made for the first input and serve all later ones. The two
// caught exception types count as a normal rejection of bad input; other exceptions leave the
// function.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static CFuzzDir dir;
  static const bool copied = [] {
    std::error_code ec;
    std::filesystem::copy_file(ZERAN_TEST_DATA "/module.xsd", dir.rsPath() + "/module.xsd", ec);
    return !ec;
  }();
  if (!copied) return 0;
  const std::string file = dir.Write("module.xml", reinterpret_cast<const char*>(data), size);
  CQuirevoReadBase front(4, 0);
  front.AddSearchDir(dir.rsPath().c_str());
  IpcFieldDefMap defs;
  defs["CSN"]["ITEM"] = {1, 0, "", "", "@item"};
  defs["ISN"]["A"] = {2, 3, "", "", "@isn"};
  defs["ISN"]["B"] = {3, 5, "", "", "qna"};
  front.Init(SIniParsS1000D{{"A"}, {"AE"}}, &defs);
  CApplicData applic;
  front.InitApplic(&applic, 0);
  DWORD chapter = 0;
  bool ipc = false;
  try {
    // The parity of the size picks the flag, so the input itself chooses the variant: 10 bytes
    // pass true, 11 pass false.
    front.Parse(file.c_str(), chapter, ipc, size % 2 == 0, nullptr);
    HandOutAll(front);
    for (CXmlNode node = applic.pGetNextInlineApplic(); node; node = applic.pGetNextInlineApplic()) {
    }
  } catch (const CVXExceptionA&) {
  } catch (const CXmlError&) {
  }
  return 0;
}
