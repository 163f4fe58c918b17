// ReadDmStatus over arbitrary cell texts of the eleven status columns for each
// DMRL kind, and sSgmlRefToDmc on arbitrary text: the outcome is a filled
// record or a CVXExceptionW, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fundel/exception.h"
#include "quillon/model/dm_status.h"

namespace {

constexpr const wchar_t* kHeaders[] = {L"ISSDATE", L"ISSNO",    L"ISSTYPE",  L"SECUR",    L"BREXREF", L"RPCNCAGE",
                                       L"RPCNAME", L"ORIGNCAGE", L"ORIGNAME", L"LANGUAGE", L"COUNTRY"};

// Two bytes make one UTF-16 unit.
std::wstring units(const std::uint8_t* data, std::size_t size) {
  std::wstring text;
  for (std::size_t i = 0; i + 1 < size; i += 2) text += static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring input = units(data, size);
  (void)quillon::sSgmlRefToDmc(input);
  // Cells are separated by U+0001 in header order.
  std::vector<quillon::SDMRLColumn> columns;
  std::size_t start = 0;
  for (int i = 0; i < 11; ++i) {
    const std::size_t end = input.find(L'\x01', start);
    columns.push_back({kHeaders[i], i, input.substr(start < input.size() ? start : input.size(),
                                                    end == std::wstring::npos ? std::wstring::npos : end - start)});
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  for (std::int32_t kind = 1; kind <= 3; ++kind) {
    quillon::SDmStatus status;
    try {
      quillon::ReadDmStatus(status, columns, kind, L"2");
    } catch (const CVXExceptionW&) {
    }
  }
  return 0;
}
