#include "curl_library.h"

#include <dlfcn.h>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZERAN_CURL_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define ZERAN_CURL_SANITIZED 1
#endif
#endif

// libcurl's own libraries look their symbols up among themselves first: each
// of their lookups otherwise walks every library of the program before it
// reaches theirs, about a third of the load's time. No library of the
// program defines a symbol of theirs, so every symbol binds as before. The
// sanitizers' runtimes refuse such a load: there the plain lookup stays.
#ifdef ZERAN_CURL_SANITIZED
constexpr int kCurlOpenFlags = RTLD_NOW | RTLD_LOCAL;
#else
constexpr int kCurlOpenFlags = RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND;
#endif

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
