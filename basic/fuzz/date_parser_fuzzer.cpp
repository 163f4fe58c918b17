// Fuzz target: the reader of typed dates in every date locale.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fundel/date_formats.h"
#include "fundel/messages.h"

// Splits one input between the narrow and the wide date reader: the first byte picks the locale,
// which must be set before either reader runs, and the kind. Dates other than -1 go on to the
// formatters.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const eLanguage languages[] = {eLangGerman, eLangEnglish, eLangFrench, eLangNeutral};
  SetBasicLanguage(languages[data[0] % 4], true);
  std::string narrow(reinterpret_cast<const char*>(data + 1), size - 1);
  std::wstring wide;
  // Units are built low byte first, so 41 00 gives "A"; an odd last byte is left out.
  for (std::size_t i = 1; i + 1 < size; i += 2) wide.push_back(static_cast<wchar_t>(data[i] | data[i + 1] << 8));
  double a = dGetDateTimeUTC(narrow);
  double b = dGetDateTimeLoc(wide);
  if (a != -1) (void)sGetDateUTCA(a, data[0] % 8);
  if (b != -1) (void)sGetDateLocW(b, data[0] % 8);
  return 0;
}
