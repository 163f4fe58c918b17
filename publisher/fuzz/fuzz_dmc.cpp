// Fuzz target over the data module code factory on XML text.
#include <cstdint>
#include <string>

#include "input/dmc.h"
#include "win/utf8.h"
#include "xml/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring text = sUtf8ToUtf16(std::string(reinterpret_cast<const char*>(data), size));
  std::unique_ptr<CDmc> dmc = CDmc::pCCreate(text);
  if (!dmc) return 0;
  (void)dmc->rsGetDMC();
  (void)dmc->sGetSNS();
  (void)dmc->sGetSECTION();
  (void)dmc->sGetSUBJECT();
  (void)dmc->rsGetPartInfocode();
  // The bound is inclusive, so the last call asks for the index equal to the count: 3 parts give
  // indices 0, 1, 2 and 3, and a count of 0 still makes one call.
  for (DWORD i = 0; i <= dmc->uGetPartCnt(); ++i) (void)dmc->rsGetPart(i);
  return 0;
}
