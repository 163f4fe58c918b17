// The entry cipher against the zip library's own crypt.h, byte for byte:
// over lengths around the encryption's four-byte turns, in one call and
// split into pieces (the keys carried from one call to the next), and
// decrypted back to the plain bytes.
#include <zlib.h>

#include <minizip/crypt.h>

#include <random>
#include <vector>
#include <gtest/gtest.h>

#include "pkware_cipher.h"

namespace {

std::vector<unsigned char> ReferenceEncrypt(const char* password, const std::vector<unsigned char>& plain) {
  unsigned long table[256];
  const z_crc_t* crc = get_crc_table();
  for (int i = 0; i < 256; ++i) table[i] = crc[i];
  unsigned long keys[3];
  init_keys(password, keys, table);
  std::vector<unsigned char> out(plain.size());
  int t = 0;
  for (std::size_t i = 0; i < plain.size(); ++i)
    out[i] = static_cast<unsigned char>(zencode(keys, table, plain[i], t));
  return out;
}

}  // namespace

TEST(PkwareCipher, SameBytesAsCryptHeaderAndBack) {
  std::mt19937 random(7);
  const char* passwords[] = {"", "a", "secret password \xe4\xf6"};
  const std::size_t lengths[] = {0, 1, 3, 4, 5, 7, 8, 13, 64, 4099};
  for (const char* password : passwords) {
    for (std::size_t length : lengths) {
      std::vector<unsigned char> plain(length);
      for (unsigned char& byte : plain) byte = static_cast<unsigned char>(random());
      const std::vector<unsigned char> expected = ReferenceEncrypt(password, plain);

      std::vector<unsigned char> whole = plain;
      SPkwareKeys keys{};
      PackratInitKeys(&keys, password);
      PackratEncrypt(&keys, whole.data(), whole.size());
      EXPECT_EQ(whole, expected) << "whole, length " << length;

      // Pieces of random lengths, from none to several turns.
      std::vector<unsigned char> pieces = plain;
      SPkwareKeys split{};
      PackratInitKeys(&split, password);
      for (std::size_t at = 0; at < pieces.size();) {
        const std::size_t piece = std::min<std::size_t>(random() % 11, pieces.size() - at);
        PackratEncrypt(&split, pieces.data() + at, piece);
        at += piece;
      }
      EXPECT_EQ(pieces, expected) << "in pieces, length " << length;

      SPkwareKeys back{};
      PackratInitKeys(&back, password);
      PackratDecrypt(&back, whole.data(), whole.size());
      EXPECT_EQ(whole, plain) << "decrypted, length " << length;
    }
  }
}
