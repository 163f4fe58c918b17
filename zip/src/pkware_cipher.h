// Traditional PKWARE encryption of zip entry data. Internal only.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { PACKRAT_CRYPT_HEADER_LEN = 12 };

// Cipher state: the three keys.
typedef struct SPkwareKeys {
  unsigned long keys[3];
} SPkwareKeys;

// Keys initialised from the password bytes.
void PackratInitKeys(SPkwareKeys* state, const char* password);
// Encrypts or decrypts len bytes in place.
void PackratEncrypt(SPkwareKeys* state, unsigned char* data, size_t len);
void PackratDecrypt(SPkwareKeys* state, unsigned char* data, size_t len);

#ifdef __cplusplus
}
#endif
