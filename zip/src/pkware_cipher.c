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
// gCrcTables[0] is the CRC's own table; gCrcTables[j], that of a byte
// followed by j more: the state after each of four bytes is reckoned from
// the state before them (the CRC is linear), not from the state after the
// byte before it. One array: one base address for all of them.
static uint32_t gCrcTables[4][256];
static unsigned char gStreamBytes[1u << 16];

static inline unsigned char KeyStreamByte(uint32_t k2) {
  const uint32_t temp = (k2 & 0xffff) | 2;
  return (unsigned char)((temp * (temp ^ 1)) >> 8);
}

static void FillTables(void) {
  const z_crc_t* source = get_crc_table();
  for (int i = 0; i < 256; ++i) {
    gCrcTable[i] = source[i];
    gCrcTables[0][i] = (uint32_t)source[i];
  }
  for (int later = 1; later < 4; ++later)
    for (int i = 0; i < 256; ++i) {
      const uint32_t before = gCrcTables[later - 1][i];
      gCrcTables[later][i] = gCrcTables[0][before & 0xff] ^ (before >> 8);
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
  return gCrcTables[0][(crc ^ byte) & 0xff] ^ (crc >> 8);
}

// The second key's factor.
enum { kKeyFactor = 134775813 };

static inline void UpdateKeys(SLocalKeys* keys, unsigned plain) {
  keys->k0 = CrcStep(keys->k0, plain);
  keys->k1 = (keys->k1 + (keys->k0 & 0xff)) * kKeyFactor + 1;
  keys->k2 = CrcStep(keys->k2, keys->k1 >> 24);
}

// One byte encrypted: its key stream byte taken before the keys move on.
static inline unsigned char EncryptByte(SLocalKeys* keys, unsigned plain) {
  const unsigned char stream = gStreamBytes[keys->k2 & 0xffff];
  UpdateKeys(keys, plain);
  return (unsigned char)(plain ^ stream);
}

// The CRC states after each of four bytes b0..b3 from the state crc before
// them: after[j] follows byte j. Each is a few table reads from crc and the
// bytes, so only the last one lies on the chain from one turn to the next.
static inline void CrcFourSteps(uint32_t crc, unsigned b0, unsigned b1, unsigned b2, unsigned b3,
                                uint32_t after[4]) {
  const unsigned x0 = (crc ^ b0) & 0xff;
  const unsigned x1 = ((crc >> 8) ^ b1) & 0xff;
  const unsigned x2 = ((crc >> 16) ^ b2) & 0xff;
  const unsigned x3 = ((crc >> 24) ^ b3) & 0xff;
  after[0] = gCrcTables[0][x0] ^ (crc >> 8);
  after[1] = gCrcTables[1][x0] ^ gCrcTables[0][x1] ^ (crc >> 16);
  after[2] = gCrcTables[2][x0] ^ gCrcTables[1][x1] ^ gCrcTables[0][x2] ^ (crc >> 24);
  after[3] = gCrcTables[3][x0] ^ gCrcTables[2][x1] ^ gCrcTables[1][x2] ^ gCrcTables[0][x3];
}

// Four bytes encrypted in one turn, as EncryptByte four times. The keys'
// chains are each reckoned four bytes ahead: the first key's by
// CrcFourSteps; the second's two bytes a step, k1 -> k1 * f^2 + d, where d
// needs only the first key's bytes; the third's as the first's, over the
// second key's top bytes. The three chains overlap from turn to turn.
static inline void EncryptFour(SLocalKeys* keys, unsigned char* data) {
  const unsigned p0 = data[0], p1 = data[1], p2 = data[2], p3 = data[3];
  uint32_t k0[4];
  CrcFourSteps(keys->k0, p0, p1, p2, p3, k0);
  const uint32_t f = (uint32_t)kKeyFactor, f2 = f * f;
  const uint32_t a0 = (k0[0] & 0xff) * f + 1, a1 = (k0[1] & 0xff) * f + 1;
  const uint32_t a2 = (k0[2] & 0xff) * f + 1, a3 = (k0[3] & 0xff) * f + 1;
  const uint32_t k1 = keys->k1;
  const uint32_t k1a = k1 * f + a0;
  const uint32_t k1b = k1 * f2 + (a0 * f + a1);
  const uint32_t k1c = k1b * f + a2;
  const uint32_t k1d = k1b * f2 + (a2 * f + a3);
  const uint32_t k2 = keys->k2;
  uint32_t k2After[4];
  CrcFourSteps(k2, k1a >> 24, k1b >> 24, k1c >> 24, k1d >> 24, k2After);
  data[0] = (unsigned char)(p0 ^ gStreamBytes[k2 & 0xffff]);
  data[1] = (unsigned char)(p1 ^ gStreamBytes[k2After[0] & 0xffff]);
  data[2] = (unsigned char)(p2 ^ gStreamBytes[k2After[1] & 0xffff]);
  data[3] = (unsigned char)(p3 ^ gStreamBytes[k2After[2] & 0xffff]);
  keys->k0 = k0[3];
  keys->k1 = k1d;
  keys->k2 = k2After[3];
}

void PackratEncrypt(SPkwareKeys* state, unsigned char* data, size_t len) {
  SLocalKeys keys = LoadKeys(state);
  size_t i = 0;
  for (; i + 4 <= len; i += 4) EncryptFour(&keys, data + i);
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
