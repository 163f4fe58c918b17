// RSA public-key encryption of short texts.
#include "crypto/crypto_library.h"

#include <algorithm>
#include <sys/stat.h>
#include <vector>

#include "files/file_system.h"
#include "fundel/digests.h"
#include "fundel/exception.h"
#include "fundel/messages.h"
#include "win/utf8.h"

namespace {
// Encrypts short texts with an RSA public key read from a file. The calls build on each other:
// Init() sets up a library context with its default provider, ReadKey() decodes the key within
// that context, and Crypt() uses both. A call made too early throws, as does every failure of the
// crypto library, through ThrowRsa with the text from sErrorText(). SState owns the three handles
// and releases them with the object.
constexpr DWORD kIdRsaError = 39043;
constexpr DWORD kIdFileNotFound = 39014;
constexpr DWORD kIdFileNotReadable = 39017;
constexpr int kBufferSize = 128;  // cipher bytes of a 1024-bit key

// The crypto library's latest error text, else the system's.
std::string sErrorText() {
  unsigned long code = fundel_crypto::rApi().ERR_get_error();
  // Drops whatever else is queued, so a later failure does not report an entry left over from this
  // one.
  fundel_crypto::rApi().ERR_clear_error();
  if (code == 0) return sGetLastErrorTextA();
  char buf[256];
  fundel_crypto::rApi().ERR_error_string_n(code, buf, sizeof buf);
  return buf;
}

[[noreturn]] void ThrowRsa(const char* where, const std::string& why) {
  throw CVXExceptionA(MsgId{kIdRsaError}, where, why, eLogError);
}
}  // namespace

struct CCryptRSA::SState {
  // Holds the library context; the provider loaded into it is pDefault.
  OSSL_LIB_CTX* pProvider = nullptr;
  OSSL_PROVIDER* pDefault = nullptr;
  EVP_PKEY* pKey = nullptr;

  // Nothing set up: the crypto library is not needed, nor opened.
  ~SState() {
    if (pProvider == nullptr && pKey == nullptr) return;
    // Does not throw here: a handle that is set came from an earlier successful rApi(), and that
    // result stays for the life of the process.
    const SCryptoApi& crypto = fundel_crypto::rApi();
    // The key and the provider belong to the context, so they go first and the context last.
    crypto.EVP_PKEY_free(pKey);
    if (pDefault) crypto.OSSL_PROVIDER_unload(pDefault);
    crypto.OSSL_LIB_CTX_free(pProvider);
  }
};

CCryptRSA::CCryptRSA() : mpState(std::make_unique<SState>()) {}

CCryptRSA::~CCryptRSA() = default;

void CCryptRSA::Init() {
  // Calling Init() again is harmless; after a failed call both members are still null, so it can
  // be tried again.
  if (mpState->pProvider) return;
  OSSL_LIB_CTX* ctx = fundel_crypto::rApi().OSSL_LIB_CTX_new();
  OSSL_PROVIDER* provider = ctx ? fundel_crypto::rApi().OSSL_PROVIDER_load(ctx, "default") : nullptr;
  if (!provider) {
    // Read before the context is freed, so that the cleanup cannot change the reported error.
    std::string why = sErrorText();
    fundel_crypto::rApi().OSSL_LIB_CTX_free(ctx);
    ThrowRsa("CryptAcquireContext, step 1", why);
  }
  mpState->pProvider = ctx;
  mpState->pDefault = provider;
}

void CCryptRSA::ReadKey(const std::string& path) {
  if (!mpState->pProvider) ThrowRsa("ReadKey", "No Provider");
  std::string utf8 = sLatin1ToUtf8(path);
  struct stat info {};
  // An empty file is reported as not found, just like a missing one.
  if (stat(utf8.c_str(), &info) != 0 || info.st_size <= 0) throw CVXExceptionA(MsgId{kIdFileNotFound}, path, eLogError);
  std::string der;
  if (!fundel::oReadAll(utf8, der)) throw CVXExceptionA(MsgId{kIdFileNotReadable}, path, eLogError);
  EVP_PKEY* key = nullptr;
  OSSL_DECODER_CTX* decoder = fundel_crypto::rApi().OSSL_DECODER_CTX_new_for_pkey(&key, "DER", "type-specific", "RSA",
                                                            EVP_PKEY_PUBLIC_KEY, mpState->pProvider, nullptr);
  const auto* data = reinterpret_cast<const unsigned char*>(der.data());
  std::size_t left = der.size();
  // left must be 0: a file with bytes after the key is rejected even if the key itself decodes.
  bool ok = decoder && fundel_crypto::rApi().OSSL_DECODER_from_data(decoder, &data, &left) == 1 && key && left == 0;
  fundel_crypto::rApi().OSSL_DECODER_CTX_free(decoder);
  if (!ok) {
    fundel_crypto::rApi().EVP_PKEY_free(key);
    ThrowRsa("CryptImportPublicKeyInfo", sErrorText());
  }
  // The old key is replaced after the new one has been decoded, so a failed ReadKey() leaves the
  // earlier key in use.
  fundel_crypto::rApi().EVP_PKEY_free(mpState->pKey);
  mpState->pKey = key;
}

void CCryptRSA::Crypt(const std::string& text, unsigned char* out) {
  if (!mpState->pKey) ThrowRsa("Crypt", "No Public Key");
  int keySize = fundel_crypto::rApi().EVP_PKEY_get_size(mpState->pKey);
  // PKCS#1 v1.5 padding takes at least 11 bytes. With a 1024-bit key 117 bytes of text fit (117 +
  // 11 = 128) and 118 do not.
  if (!out || keySize <= 0 || keySize > kBufferSize || text.size() + 11 > static_cast<std::size_t>(keySize))
    ThrowRsa("CryptEncrypt", "The text or the key is too long for the 128-byte buffer");
  EVP_PKEY_CTX* ctx = fundel_crypto::rApi().EVP_PKEY_CTX_new_from_pkey(mpState->pProvider, mpState->pKey, nullptr);
  std::vector<unsigned char> cipher(static_cast<std::size_t>(keySize));
  std::size_t length = cipher.size();
  bool ok = ctx && fundel_crypto::rApi().EVP_PKEY_encrypt_init(ctx) == 1 &&
            fundel_crypto::rApi().EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
            fundel_crypto::rApi().EVP_PKEY_encrypt(
                ctx, cipher.data(), &length, reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1 &&
            length == cipher.size();
  fundel_crypto::rApi().EVP_PKEY_CTX_free(ctx);
  if (!ok) ThrowRsa("CryptEncrypt", sErrorText());
  // OpenSSL gives the cipher with the most significant byte first; out receives it with the least
  // significant byte first. Exactly keySize bytes are written, fewer than 128 for a shorter key.
  std::reverse_copy(cipher.begin(), cipher.end(), out);
}
