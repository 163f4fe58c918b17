// Glue over the cipher functions of the zip library's own crypt.h.
#include "pkware_cipher.h"

#include <zlib.h>

#include <minizip/crypt.h>

// crypt.h indexes the CRC table as unsigned long; zlib's entries are 32 bits.
// Filled once at load, read-only afterwards.
static unsigned long gCrcTable[256];

__attribute__((constructor)) static void FillCrcTable(void) {
  const z_crc_t* source = get_crc_table();
  for (int i = 0; i < 256; ++i) gCrcTable[i] = source[i];
}

static const unsigned long* CrcTable(void) { return gCrcTable; }

void PackratInitKeys(SPkwareKeys* state, const char* password) {
  init_keys(password, state->keys, CrcTable());
}

// The keys live in locals for the loop: stored through the pointer, every
// byte written would force them back to memory (the data may alias them).
// Their arithmetic needs 32 bits: the bytes that reach the output are the
// same as with crypt.h's wider keys.
typedef struct SLocalKeys {
  uint32_t k0, k1, k2;
} SLocalKeys;

static inline SLocalKeys LoadKeys(const SPkwareKeys* state) {
  SLocalKeys keys = {(uint32_t)state->keys[0], (uint32_t)state->keys[1], (uint32_t)state->keys[2]};
  return keys;
}

static inline void StoreKeys(SPkwareKeys* state, SLocalKeys keys) {
  state->keys[0] = keys.k0;
  state->keys[1] = keys.k1;
  state->keys[2] = keys.k2;
}

static inline unsigned char KeyStreamByte(uint32_t k2) {
  const uint32_t temp = (k2 & 0xffff) | 2;
  return (unsigned char)((temp * (temp ^ 1)) >> 8);
}

static inline uint32_t CrcStep(const unsigned long* table, uint32_t crc, unsigned byte) {
  return (uint32_t)table[(crc ^ byte) & 0xff] ^ (crc >> 8);
}

static inline void UpdateKeys(const unsigned long* table, SLocalKeys* keys, unsigned plain) {
  keys->k0 = CrcStep(table, keys->k0, plain);
  keys->k1 = (keys->k1 + (keys->k0 & 0xff)) * 134775813u + 1;
  keys->k2 = CrcStep(table, keys->k2, keys->k1 >> 24);
}

void PackratEncrypt(SPkwareKeys* state, unsigned char* data, size_t len) {
  const unsigned long* table = CrcTable();
  SLocalKeys keys = LoadKeys(state);
  for (size_t i = 0; i < len; ++i) {
    const unsigned plain = data[i];
    const unsigned char stream = KeyStreamByte(keys.k2);
    UpdateKeys(table, &keys, plain);
    data[i] = (unsigned char)(plain ^ stream);
  }
  StoreKeys(state, keys);
}

void PackratDecrypt(SPkwareKeys* state, unsigned char* data, size_t len) {
  const unsigned long* table = CrcTable();
  SLocalKeys keys = LoadKeys(state);
  for (size_t i = 0; i < len; ++i) {
    const unsigned plain = data[i] ^ KeyStreamByte(keys.k2);
    UpdateKeys(table, &keys, plain);
    data[i] = (unsigned char)plain;
  }
  StoreKeys(state, keys);
}
