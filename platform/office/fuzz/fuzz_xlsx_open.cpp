// Opens a workbook from bytes and reads every displayed text of every sheet.
#include <cstddef>
#include <cstdint>

#include "ooxml/workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    auto book = ooxml::CWorkbook::pOpenBytes(reinterpret_cast<const char*>(data), size);
    for (DWORD s = 0; s < book->uSheetCount(); ++s) {
      try {
        // The sheet is read from the package here, on first use, so a damaged one throws at this
        // call; the inner handler ends work on that sheet alone and the loop goes on with the
        // next.
        ooxml::CSheet& sheet = book->rSheet(s);
        for (const ooxml::SRow& row : sheet.vRows())
          for (const ooxml::SCell& cell : row.vCells) (void)sheet.sDisplayText(cell);
        ooxml::SRect used;
        (void)sheet.oUsedRange(used);
        sheet.SetText(0, 0, L"x");
      } catch (const ooxml::COfficeError&) {
      }
    }
    (void)book->rCommit();
  } catch (const ooxml::COfficeError&) {
  }
  return 0;
}
