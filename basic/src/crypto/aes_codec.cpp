// AES block cipher and ECB buffer encryption on the platform's crypto library.
#include "crypto/crypto_library.h"

#include <algorithm>
#include <cstring>

#include "fundel/cipher.h"

// Implements AES with 16, 24 or 32-byte keys on EVP contexts, one per direction, both kept ready
// in a state object that each codec owns alone. CCipher turns text or raw bytes into key material
// and passes it to KeyExpansion, which stores it and has Init build the contexts. Encode and
// Decode then walk a buffer in 16-byte steps and transform each block in place. Copies rebuild
// their own contexts from the key bytes, while moves hand the whole state over.
struct CAESCodec::SState {
  unsigned char aKey[32] = {};
  int iKeyLength = 0;  // 16, 24, 32; 0 without key
  EVP_CIPHER_CTX* pEncrypt = nullptr;
  EVP_CIPHER_CTX* pDecrypt = nullptr;

  SState() = default;
  SState(const SState&) = delete;
  SState& operator=(const SState&) = delete;
  ~SState() {
    Release();
    // A plain memset of memory about to be freed may be optimised away; explicit_bzero is not.
    explicit_bzero(aKey, sizeof aKey);
  }

  // Without contexts the crypto library is not needed, nor opened.
  void Release() {
    if (pEncrypt != nullptr) fundel_crypto::rApi().EVP_CIPHER_CTX_free(pEncrypt);
    if (pDecrypt != nullptr) fundel_crypto::rApi().EVP_CIPHER_CTX_free(pDecrypt);
    // Cleared so that a later Init or the destructor does not free the contexts twice.
    pEncrypt = pDecrypt = nullptr;
  }

  // Sets up both directions for the key held; on failure the codec has no key.
  void Init() {
    Release();
    if (iKeyLength == 0) return;
    const SCryptoApi& crypto = fundel_crypto::rApi();
    const EVP_CIPHER* cipher = iKeyLength == 16   ? crypto.EVP_aes_128_ecb()
                               : iKeyLength == 24 ? crypto.EVP_aes_192_ecb()
                                                  : crypto.EVP_aes_256_ecb();
    pEncrypt = crypto.EVP_CIPHER_CTX_new();
    pDecrypt = crypto.EVP_CIPHER_CTX_new();
    // Padding is off because each call handles exactly one block: with it on, EVP_DecryptUpdate
    // holds back the last full block until a final call, which DecodeBlock never makes.
    bool ok = pEncrypt && pDecrypt && crypto.EVP_EncryptInit_ex(pEncrypt, cipher, nullptr, aKey, nullptr) == 1 &&
              crypto.EVP_DecryptInit_ex(pDecrypt, cipher, nullptr, aKey, nullptr) == 1 &&
              crypto.EVP_CIPHER_CTX_set_padding(pEncrypt, 0) == 1 &&
              crypto.EVP_CIPHER_CTX_set_padding(pDecrypt, 0) == 1;
    if (!ok) {
      Release();
      iKeyLength = 0;
    }
  }
};

CAESCodec::CAESCodec() : mpState(std::make_unique<SState>()) {}

CAESCodec::CAESCodec(const CAESCodec& other) : mpState(std::make_unique<SState>()) { *this = other; }

CAESCodec& CAESCodec::operator=(const CAESCodec& other) {
  if (this == &other) return *this;
  if (!mpState) mpState = std::make_unique<SState>();
  std::memcpy(mpState->aKey, other.mpState->aKey, sizeof mpState->aKey);
  mpState->iKeyLength = other.mpState->iKeyLength;
  mpState->Init();
  return *this;
}

CAESCodec::CAESCodec(CAESCodec&& other) noexcept : mpState(std::move(other.mpState)) {
  // The source gets a fresh state without a key, as the methods dereference mpState unchecked.
  other.mpState = std::make_unique<SState>();
}

CAESCodec& CAESCodec::operator=(CAESCodec&& other) noexcept {
  if (this != &other) {
    mpState = std::move(other.mpState);
    other.mpState = std::make_unique<SState>();
  }
  return *this;
}

CAESCodec::~CAESCodec() = default;

void CAESCodec::KeyExpansion(const unsigned char* key, unsigned int length) {
  // Rounds up to the next AES key size: a 20-byte key becomes a 24-byte one whose last four bytes
  // are the zeros set below, and anything over 32 is cut.
  int size = length <= 16 ? 16 : length <= 24 ? 24 : 32;
  std::memset(mpState->aKey, 0, sizeof mpState->aKey);
  if (key) std::memcpy(mpState->aKey, key, std::min<unsigned int>(length, 32));
  mpState->iKeyLength = size;
  mpState->Init();
}

void CAESCodec::EncodeBlock(unsigned int* block) {
  if (!mpState->pEncrypt) return;
  auto* bytes = reinterpret_cast<unsigned char*>(block);
  int outLength = 0;
  fundel_crypto::rApi().EVP_EncryptUpdate(mpState->pEncrypt, bytes, &outLength, bytes, 16);
}

void CAESCodec::DecodeBlock(unsigned int* block) {
  if (!mpState->pDecrypt) return;
  auto* bytes = reinterpret_cast<unsigned char*>(block);
  int outLength = 0;
  fundel_crypto::rApi().EVP_DecryptUpdate(mpState->pDecrypt, bytes, &outLength, bytes, 16);
}

void CCipher::SetKey(const char* key) {
  if (key && *key) SetKey(key, std::strlen(key));
}

void CCipher::SetKey(const wchar_t* key) {
  if (!key || !*key) return;
  std::string bytes;
  for (; *key; ++key) {
    // Each character gives its low 16 bits, low byte first, so "A" becomes 41 00 and nine
    // characters make 18 bytes, hence a 24-byte key. The same text as char gives a different key.
    auto unit = static_cast<std::uint32_t>(*key);
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>((unit >> 8) & 0xFF));
  }
  SetKey(bytes.data(), bytes.size());
  // Wipes the temporary copy of the key before the string releases it.
  explicit_bzero(bytes.data(), bytes.size());
}

void CCipher::SetKey(const void* key, std::size_t length) {
  if (!key || length == 0) return;
  mCodec.KeyExpansion(static_cast<const unsigned char*>(key),
                      static_cast<unsigned int>(std::min<std::size_t>(length, 32)));
}

bool CCipher::Encode(void* buffer, std::size_t length) {
  // Checked before any block is touched, so a refused buffer is unchanged; length 0 succeeds.
  if (length % 16 != 0) return false;
  auto* bytes = static_cast<unsigned char*>(buffer);
  for (std::size_t i = 0; i < length; i += 16) mCodec.EncodeBlock(reinterpret_cast<unsigned int*>(bytes + i));
  return true;
}

bool CCipher::Decode(void* buffer, std::size_t length) {
  if (length % 16 != 0) return false;
  auto* bytes = static_cast<unsigned char*>(buffer);
  for (std::size_t i = 0; i < length; i += 16) mCodec.DecodeBlock(reinterpret_cast<unsigned int*>(bytes + i));
  return true;
}
