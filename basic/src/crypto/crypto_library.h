#pragma once

#include <openssl/decoder.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/rsa.h>

#include <string>

// The functions of the system's libcrypto that the digests, the ciphers and
// RSA use. The library is opened when it is first needed: its load and the
// binding of its symbols are a noticeable part of every program's start, and
// most commands never compute a digest or encrypt a text.
#define ZERAN_CRYPTO_FUNCTIONS(X)                                                                                \
  X(ERR_clear_error) X(ERR_error_string_n) X(ERR_get_error) X(EVP_CIPHER_CTX_free) X(EVP_CIPHER_CTX_new)         \
  X(EVP_CIPHER_CTX_set_padding) X(EVP_DecryptInit_ex) X(EVP_DecryptUpdate) X(EVP_DigestFinal_ex)                 \
  X(EVP_DigestInit_ex) X(EVP_DigestUpdate) X(EVP_EncryptInit_ex) X(EVP_EncryptUpdate) X(EVP_MD_CTX_free)         \
  X(EVP_MD_CTX_new) X(EVP_PKEY_CTX_free) X(EVP_PKEY_CTX_new_from_pkey) X(EVP_PKEY_CTX_set_rsa_padding)           \
  X(EVP_PKEY_encrypt) X(EVP_PKEY_encrypt_init) X(EVP_PKEY_free) X(EVP_PKEY_get_size) X(EVP_aes_128_ecb)          \
  X(EVP_aes_192_ecb) X(EVP_aes_256_ecb) X(EVP_md5) X(EVP_sha256) X(OPENSSL_thread_stop) X(OSSL_DECODER_CTX_free) \
  X(OSSL_DECODER_CTX_new_for_pkey) X(OSSL_DECODER_from_data) X(OSSL_LIB_CTX_free) X(OSSL_LIB_CTX_new)             \
  X(OSSL_PROVIDER_load) X(OSSL_PROVIDER_unload)

struct SCryptoApi {
#define ZERAN_CRYPTO_MEMBER(name) decltype(&::name) name = nullptr;
  ZERAN_CRYPTO_FUNCTIONS(ZERAN_CRYPTO_MEMBER)
#undef ZERAN_CRYPTO_MEMBER
};

namespace fundel_crypto {

// The library of that name opened and its functions looked up; on failure
// false and why in failure.
bool oOpen(const char* soname, SCryptoApi& api, std::string& failure);

// The system's libcrypto; the first call opens it and the calls beside it
// wait. Throws CVXExceptionA 39035 naming the library when it or one of its
// functions is missing.
const SCryptoApi& rApi();

// Frees the calling thread's state in libcrypto when the process has the
// library open (by this loader or by another library's use); else nothing.
void StopThreadState();

}  // namespace fundel_crypto
