// Interface ids and the status exception.
#include "rpc/rpc.h"

#include <cctype>

CRpcException::CRpcException(RPC_STATUS status) : miStatus(status), msText("RPC status " + std::to_string(status)) {}

SRpcSyntaxId SRpcSyntaxId::FromString(const std::string& uuid, std::uint16_t major, std::uint16_t minor) {
  // Groups of 8-4-4-4-12 hex digits; the first three are little-endian on
  // the wire, the last two keep their order.
  static constexpr int kGroupDigits[] = {8, 4, 4, 4, 12};
  SRpcSyntaxId id;
  id.uMajor = major;
  id.uMinor = minor;
  std::size_t pos = 0;
  std::size_t out = 0;
  for (int group = 0; group < 5; ++group) {
    // The dash is consumed by the check itself, for groups after the first. A string that ends
    // early fails the size test before it is indexed.
    if (group > 0 && (pos >= uuid.size() || uuid[pos++] != '-')) throw CRpcException(RPC_S_INVALID_ARG);
    std::uint8_t bytes[6];
    const int count = kGroupDigits[group] / 2;
    for (int i = 0; i < count; ++i) {
      int value = 0;
      for (int k = 0; k < 2; ++k, ++pos) {
        if (pos >= uuid.size() || !std::isxdigit(static_cast<unsigned char>(uuid[pos])))
          throw CRpcException(RPC_S_INVALID_ARG);
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(uuid[pos])));
        // Lower-casing first leaves two ranges to tell apart: "1F" gives 1 * 16 + 15 = 31.
        value = value * 16 + (c <= '9' ? c - '0' : c - 'a' + 10);
      }
      bytes[i] = static_cast<std::uint8_t>(value);
    }
    // A first group of "12345678" is stored as 78 56 34 12. The groups fill 4 + 2 + 2 + 2 + 6 = 16
    // bytes.
    for (int i = 0; i < count; ++i) id.aUuid[out++] = group < 3 ? bytes[count - 1 - i] : bytes[i];
  }
  // Anything after the last digit is refused, so exactly 36 characters pass.
  if (pos != uuid.size()) throw CRpcException(RPC_S_INVALID_ARG);
  return id;
}
