// Fuzz target: the SGML event reader on a mutated module instance with the
// fixture DTD and catalogue.
#include <cstddef>
#include <cstdint>
#include <string>

#include "front/reader.h"
#include "fundel/exception.h"
#include "fuzz_support.h"

// Writes each input to module.sgm, parses it with a front of input kind 1 and hands out the
// results. Only the folder outlives a call; the front, the field definitions and the outputs are
// new for each input. Both exception types caught count as a normal rejection.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static CFuzzDir dir;
  const std::string file = dir.Write("module.sgm", reinterpret_cast<const char*>(data), size);
  CQuirevoReadBase front(1, 0);
  front.AddCatalog("/usr/share/sgml/entities/sgml-iso-entities-8879.1986/catalog");
  front.AddCatalog(ZERAN_TEST_DATA "/catalog");
  IpcFieldDefMap defs;
  defs["CSN"]["ITEM"] = {1, 0, "", "", "@ITEM"};
  defs["ISN"]["A"] = {2, 3, "", "", "@ISN"};
  defs["ISN"]["B"] = {3, 0, "", "", "QNA"};
  // The definitions are passed by address and stay in scope through the parse and the read-out.
  front.Init(SIniParsS1000D{{"MODELIC"}, {"SDC"}}, &defs);
  DWORD chapter = 0;
  bool ipc = false;
  try {
    front.Parse(file.c_str(), chapter, ipc, false, nullptr);
    HandOutAll(front);
  } catch (const CVXExceptionA&) {
  } catch (const CVXExceptionW&) {
  }
  return 0;
}
