#include "curl_library.h"

#include <dlfcn.h>

#include "win/library_open.h"

namespace {

// libcurl's own libraries look their symbols up among themselves first. No
// library of the program defines a symbol of theirs, so every symbol binds
// as before.
constexpr int kCurlOpenFlags = kOwnLookupsFirstOpenFlags;

const SCurlApi* pLoadCurl() {
  // Kept loaded for the process's life.
  void* library = dlopen(ZERAN_CURL_SONAME, kCurlOpenFlags);
  if (library == nullptr) return nullptr;
  static SCurlApi api;
  bool complete = true;
#define ZERAN_CURL_LOOKUP(name)                                                     \
  api.name = reinterpret_cast<decltype(api.name)>(dlsym(library, "curl_" #name)); \
  complete = complete && api.name != nullptr;
  ZERAN_CURL_FUNCTIONS(ZERAN_CURL_LOOKUP)
#undef ZERAN_CURL_LOOKUP
  if (!complete || api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
  return &api;
}

}  // namespace

const SCurlApi* pCurlApi() {
  static const SCurlApi* const api = pLoadCurl();
  return api;
}
