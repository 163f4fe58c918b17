// The export name builder and the link parts over arbitrary server names:
// neither ever holds a separator or a "." or ".." step, and the encoded
// identity of a link decodes back to its three parts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fundel/cipher.h"
#include "fundel/messages.h"
#include "quillon/operations/doc_export.h"
#include "quillon/operations/docum.h"
#include "quillon/list/commands/zeran_link.h"

namespace {

// A path part is a component when it holds no separator and is no dot step.
bool oIsStep(const std::string& part) { return part == "." || part == ".."; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  std::wstring texts[3];
  int which = 0;
  for (std::size_t i = 4; i + 1 < size; i += 2) {
    const auto unit = static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
    if (unit == 0xFFFF && which < 2)
      ++which;
    else
      texts[which] += unit;
  }
  const std::wstring name = sExportName(texts[0], texts[1], texts[2]);
  if (!name.empty() && (name.find_first_of(L"/\\") != std::wstring::npos || name == L"." || name == L".."))
    std::abort();
  for (const std::wstring& text : texts) {
    const std::string part = sEncodeLinkPart(text);
    if (part.find_first_of("/\\'\"<> &") != std::string::npos || oIsStep(part)) std::abort();
  }
  CDocum row;
  row.moIsDocument = (data[0] & 1) != 0;
  row.miLanguage = data[1] % 7;
  row.miOriginalID = static_cast<std::int32_t>(data[2] | (data[3] << 8));
  row.msFileName = texts[0];
  const std::string expected = std::string(row.moIsDocument ? "1" : "0") + "|" + gppcLangShortA[row.miLanguage] + "|" +
                               std::to_string(row.miOriginalID);
  if (sDecodeText(sZeranLinkId(row)) != expected) std::abort();
  return 0;
}
