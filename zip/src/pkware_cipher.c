// Glue over the cipher functions of the zip library's own crypt.h.
#include "pkware_cipher.h"

#include <pthread.h>
#include <zlib.h>

#include <minizip/crypt.h>

// crypt.h indexes the CRC table as unsigned long; zlib's entries are 32 bits.
// The key stream's byte depends on the low 16 bits of the third key only:
// the encryption reads it from a table of all 65536 of them (off the chain
// of the keys: nothing waits for the read but the byte written).
// Filled once, by the first key set-up (every cipher starts with one),
// read-only afterwards.
static unsigned long gCrcTable[256];
static uint32_t gCrcTable32[256];
static unsigned char gStreamBytes[1u << 16];

static inline unsigned char KeyStreamByte(uint32_t k2) {
  const uint32_t temp = (k2 & 0xffff) | 2;
  return (unsigned char)((temp * (temp ^ 1)) >> 8);
}

static void FillTables(void) {
  const z_crc_t* source = get_crc_table();
  for (int i = 0; i < 256; ++i) {
    gCrcTable[i] = source[i];
    gCrcTable32[i] = (uint32_t)source[i];
  }
  for (uint32_t low = 0; low < (1u << 16); ++low) gStreamBytes[low] = KeyStreamByte(low);
}

static pthread_once_t gTablesFilled = PTHREAD_ONCE_INIT;

void PackratInitKeys(SPkwareKeys* state, const char* password) {
  pthread_once(&gTablesFilled, FillTables);
  init_keys(password, state->keys, gCrcTable);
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

static inline uint32_t CrcStep(uint32_t crc, unsigned byte) {
  return gCrcTable32[(crc ^ byte) & 0xff] ^ (crc >> 8);
}

static inline void UpdateKeys(SLocalKeys* keys, unsigned plain) {
  keys->k0 = CrcStep(keys->k0, plain);
  keys->k1 = (keys->k1 + (keys->k0 & 0xff)) * 134775813u + 1;
  keys->k2 = CrcStep(keys->k2, keys->k1 >> 24);
}

// One byte encrypted: its key stream byte taken before the keys move on.
static inline unsigned char EncryptByte(SLocalKeys* keys, unsigned plain) {
  const unsigned char stream = gStreamBytes[keys->k2 & 0xffff];
  UpdateKeys(keys, plain);
  return (unsigned char)(plain ^ stream);
}

void PackratEncrypt(SPkwareKeys* state, unsigned char* data, size_t len) {
  SLocalKeys keys = LoadKeys(state);
  // Four bytes a turn: the loop's count and test once for them.
  size_t i = 0;
  for (; i + 4 <= len; i += 4) {
    data[i] = EncryptByte(&keys, data[i]);
    data[i + 1] = EncryptByte(&keys, data[i + 1]);
    data[i + 2] = EncryptByte(&keys, data[i + 2]);
    data[i + 3] = EncryptByte(&keys, data[i + 3]);
  }
  for (; i < len; ++i) data[i] = EncryptByte(&keys, data[i]);
  StoreKeys(state, keys);
}

// The key stream byte is reckoned here, not read from the table: each
// plain byte moves the keys on, so its latency is on their chain.
void PackratDecrypt(SPkwareKeys* state, unsigned char* data, size_t len) {
  SLocalKeys keys = LoadKeys(state);
  for (size_t i = 0; i < len; ++i) {
    const unsigned plain = data[i] ^ KeyStreamByte(keys.k2);
    UpdateKeys(&keys, plain);
    data[i] = (unsigned char)plain;
  }
  StoreKeys(state, keys);
}
