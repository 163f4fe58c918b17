#include "crypto/crypto_library.h"

#include <dlfcn.h>

#include <atomic>

#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "win/library_open.h"

namespace fundel_crypto {
namespace {

// Most of libcrypto's symbols bind to itself: looked up there first. No
// library of the program defines a symbol of libcrypto's.
constexpr int kOpenFlags = kOwnLookupsFirstOpenFlags;

std::atomic<const SCryptoApi*> gpOpened{nullptr};

struct SLoaded {
  SCryptoApi api;
  std::string sFailure;
};

const SLoaded& rLoaded() {
  static SLoaded loaded;
  static const bool opened = [] {
    bool ok = oOpen(ZERAN_CRYPTO_SONAME, loaded.api, loaded.sFailure);
    if (ok) gpOpened = &loaded.api;
    return ok;
  }();
  (void)opened;
  return loaded;
}

}  // namespace

bool oOpen(const char* soname, SCryptoApi& api, std::string& failure) {
  api = SCryptoApi();
  failure.clear();
  void* library = dlopen(soname, kOpenFlags);  // kept for the process's life
  const char* missing = nullptr;
  if (library != nullptr) {
#define ZERAN_CRYPTO_LOOKUP(name)                                         \
  api.name = reinterpret_cast<decltype(api.name)>(dlsym(library, #name)); \
  if (api.name == nullptr && missing == nullptr) missing = #name;
    ZERAN_CRYPTO_FUNCTIONS(ZERAN_CRYPTO_LOOKUP)
#undef ZERAN_CRYPTO_LOOKUP
    if (missing == nullptr) return true;
  }
  const char* reason = dlerror();
  failure = std::string("the crypto library ") + soname + " cannot be opened";
  if (missing != nullptr)
    failure += std::string(": it has no function ") + missing;
  else if (reason != nullptr)
    failure += std::string(": ") + reason;
  api = SCryptoApi();
  return false;
}

const SCryptoApi& rApi() {
  const SLoaded& loaded = rLoaded();
  if (!loaded.sFailure.empty()) throw CVXExceptionA(fundel_msg::kCryptoLibraryFailure, loaded.sFailure, eLogError);
  return loaded.api;
}

void StopThreadState() {
  if (const SCryptoApi* api = gpOpened.load()) {
    api->OPENSSL_thread_stop();
    return;
  }
  // Opened by another library (the TLS of a request): its thread state too.
  void* library = dlopen(ZERAN_CRYPTO_SONAME, RTLD_LAZY | RTLD_NOLOAD);
  if (library == nullptr) return;
  if (auto stop = reinterpret_cast<void (*)()>(dlsym(library, "OPENSSL_thread_stop"))) stop();
  dlclose(library);
}

}  // namespace fundel_crypto
