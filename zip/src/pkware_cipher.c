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

void PackratEncrypt(SPkwareKeys* state, unsigned char* data, size_t len) {
  const unsigned long* table = CrcTable();
  int t;
  for (size_t i = 0; i < len; ++i) {
    int c = data[i];
    data[i] = (unsigned char)zencode(state->keys, table, c, t);
  }
}

void PackratDecrypt(SPkwareKeys* state, unsigned char* data, size_t len) {
  const unsigned long* table = CrcTable();
  for (size_t i = 0; i < len; ++i) {
    int c = data[i];
    zdecode(state->keys, table, c);
    data[i] = (unsigned char)c;
  }
}
