// The allocations of the codecs: malloc blocks for lists and texts.
#include "rpcmain/codec.h"

#include <cstring>

namespace rpcmain {

// Hands out blocks from the C heap and turns a failed allocation into CRpcException, so callers
// need no null test. The text copies build on pAllocate and include the terminator.
void* pAllocate(std::size_t bytes) {
  // malloc(0) may return null, which would look like exhausted memory, so 0 bytes become 1.
  void* block = std::malloc(bytes == 0 ? 1 : bytes);
  if (block == nullptr) throw CRpcException(RPC_S_OUT_OF_MEMORY);
  return block;
}

void* pAllocateZeroed(std::size_t bytes) {
  void* block = std::calloc(1, bytes == 0 ? 1 : bytes);
  if (block == nullptr) throw CRpcException(RPC_S_OUT_OF_MEMORY);
  return block;
}

wchar_t* pCopyText(const std::wstring& text) {
  auto* copy = static_cast<wchar_t*>(pAllocate((text.size() + 1) * sizeof(wchar_t)));
  std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  return copy;
}

char* pCopyText8(const std::string& text) {
  auto* copy = static_cast<char*>(pAllocate(text.size() + 1));
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

std::wstring sTextOf(const wchar_t* text) { return text == nullptr ? std::wstring() : std::wstring(text); }

void RaiseBadStubData() { throw CRpcException(RPC_X_BAD_STUB_DATA); }

}  // namespace rpcmain
