// Layouts of value lists built from values: reals, VDC values, indexes.
#include "encoding/codecs.h"
#include "layouts/layouts.h"
#include "metafold/state.h"

namespace {

// Encodes the values one after another, each of size bytes.
template <class T, class F>
std::string sEncodeEach(const std::vector<T>& values, DWORD size, F write) {
  std::string bytes(values.size() * size, '\0');
  for (std::size_t i = 0; i < values.size(); ++i) write(bytes.data() + i * size, values[i]);
  return bytes;
}

}  // namespace

CStructRealN::CStructRealN(eCGMElem type, const std::vector<double>& values, SGlobalParams& state)
    : CStructCGM(type, state), mvdValues(values) {
  const std::string bytes =
      sEncodeEach(values, state.uGetRealSize(), [&](char* out, double v) { state.WriteReal(out, v); });
  SetHeaderAndWrite(bytes.data(), static_cast<DWORD>(bytes.size()), 0);
}

CStructVdcN::CStructVdcN(eCGMElem type, const std::vector<double>& values, SGlobalParams& state)
    : CStructCGM(type, state), mvdValues(values) {
  const std::string bytes =
      sEncodeEach(values, state.uGetVdcSize(), [&](char* out, double v) { state.WriteVdc(out, v); });
  SetHeaderAndWrite(bytes.data(), static_cast<DWORD>(bytes.size()), 0);
}

CStructIndexPrecN::CStructIndexPrecN(eCGMElem type, const std::vector<int>& values, SGlobalParams& state,
                                     DWORD extra)
    : CStructCGM(type, state), mviValues(values) {
  const std::string bytes =
      sEncodeEach(values, state.uGetIndexSize(), [&](char* out, int v) { state.WriteIndex(out, v); });
  SetHeaderAndWrite(bytes.data(), static_cast<DWORD>(bytes.size()), extra);
}

CStructPointNVdcN::CStructPointNVdcN(eCGMElem type, const std::vector<double>& first,
                                     const std::vector<double>& second, SGlobalParams& state)
    : CStructCGM(type, state), mvdFirst(first), mvdSecond(second) {
  auto write = [&](char* out, double v) { state.WriteVdc(out, v); };
  const std::string bytes = sEncodeEach(first, state.uGetVdcSize(), write) +
                            sEncodeEach(second, state.uGetVdcSize(), write);
  SetHeaderAndWrite(bytes.data(), static_cast<DWORD>(bytes.size()), 0);
}
