/*
 * Checks the encryption from the bottom up: CAESCodec on single blocks, CCipher on whole buffers,
 * then the text and password functions, and the Base64 coding that one of them uses. Blocks are
 * written as hex text, which the helpers turn into bytes and back. The text functions take their
 * keys from settings shared by the whole process, so their tests run in a fixture that puts the
 * defaults back. Many expected values are fixed cipher texts, which any change of key handling or
 * padding would alter.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "fundel/base64.h"
#include "fundel/cipher.h"

namespace {
// Reads two digits a byte; an odd last digit is ignored. std::stoi throws if a pair doesn't start
// with a hex digit.
std::vector<unsigned char> vFromHex(const std::string& hex) {
  std::vector<unsigned char> out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

std::string sHex(const std::vector<unsigned char>& bytes) { return sToHexFromBuffer(bytes.data(), bytes.size()); }

// Gives the bytes 0, 1, 2 and so on: vCounting(3) is 00 01 02.
std::vector<unsigned char> vCounting(std::size_t n) {
  std::vector<unsigned char> key(n);
  for (std::size_t i = 0; i < n; ++i) key[i] = static_cast<unsigned char>(i);
  return key;
}

// Encrypts one block in place with a new codec, so no key is left from an earlier call. plainHex
// must give 16 bytes, the size of a block.
std::string sEncrypt(const std::vector<unsigned char>& key, const std::string& plainHex) {
  CAESCodec codec;
  codec.KeyExpansion(key.data(), static_cast<unsigned int>(key.size()));
  std::vector<unsigned char> block = vFromHex(plainHex);
  codec.EncodeBlock(reinterpret_cast<unsigned int*>(block.data()));
  return sHex(block);
}

// Restores the library keys after a test that changes them.
class TextCipher : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so a changed key can't reach the tests that follow.
  void TearDown() override { SetCipherKeySettings(GetDefaultCipherKeySettings()); }
};

// One block in upper-case hex, the form sHex is expected to return, so the two can be compared
// directly.
const char* const kPlain = "00112233445566778899AABBCCDDEEFF";
}  // namespace

// Key, plain text and results are the AES example vectors of FIPS 197 for 128, 192 and 256 bit
// keys.
TEST(BlockCipher, KnownAnswersForAllKeySizes) {
  struct {
    std::size_t keyLength;
    const char* cipher;
  } cases[] = {{16, "69C4E0D86A7B0430D8CDB78070B4C55A"},
               {24, "DDA97CA4864CDFE06EAF70A0EC0D7191"},
               {32, "8EA2B7CA516745BFEAFC49904B496089"}};
  for (const auto& c : cases) {
    CAESCodec codec;
    std::vector<unsigned char> key = vCounting(c.keyLength);
    codec.KeyExpansion(key.data(), static_cast<unsigned int>(key.size()));
    std::vector<unsigned char> block = vFromHex(kPlain);
    codec.EncodeBlock(reinterpret_cast<unsigned int*>(block.data()));
    EXPECT_EQ(sHex(block), c.cipher) << c.keyLength;
    // The copy gets no key of its own, so decoding works only if copying carries the expanded key
    // along.
    CAESCodec copy(codec);
    copy.DecodeBlock(reinterpret_cast<unsigned int*>(block.data()));
    EXPECT_EQ(sHex(block), kPlain) << c.keyLength;
  }
}

// A key is filled with zeros up to the next valid length, 3 bytes to 16 and 20 to 24; of 40 bytes
// only the first 32 count.
TEST(BlockCipher, KeyLengthsArePaddedOrCut) {
  auto padded = [](std::vector<unsigned char> key, std::size_t size) {
    key.resize(size, 0);
    return key;
  };
  EXPECT_EQ(sEncrypt(vCounting(3), kPlain), sEncrypt(padded(vCounting(3), 16), kPlain));
  EXPECT_EQ(sEncrypt(vCounting(20), kPlain), sEncrypt(padded(vCounting(20), 24), kPlain));
  EXPECT_EQ(sEncrypt(vCounting(40), kPlain), sEncrypt(vCounting(32), kPlain));
  EXPECT_EQ(sEncrypt({}, kPlain), sEncrypt(std::vector<unsigned char>(16, 0), kPlain));
  // Without KeyExpansion the codec leaves the block as it is.
  CAESCodec none;
  std::vector<unsigned char> block = vFromHex(kPlain);
  none.EncodeBlock(reinterpret_cast<unsigned int*>(block.data()));
  EXPECT_EQ(sHex(block), kPlain);
}

TEST(BlockCipher, BufferEncryption) {
  CCipher cipher;
  std::vector<unsigned char> buffer(32, 'x');
  EXPECT_TRUE(cipher.Encode(buffer.data(), buffer.size()));  // no key: unchanged
  EXPECT_EQ(buffer, std::vector<unsigned char>(32, 'x'));
  cipher.SetKey("key");
  cipher.SetKey("");  // keeps the key
  cipher.SetKey(nullptr, 0);
  ASSERT_TRUE(cipher.Encode(buffer.data(), buffer.size()));
  // Each block is encrypted by itself, so the two equal halves of the buffer give equal results.
  EXPECT_EQ(std::memcmp(buffer.data(), buffer.data() + 16, 16), 0);
  EXPECT_NE(buffer[0], 'x');
  std::vector<unsigned char> before = buffer;
  // Lengths that aren't a multiple of 16 are refused before any byte changes, which the comparison
  // with before confirms.
  EXPECT_FALSE(cipher.Encode(buffer.data(), 15));
  EXPECT_FALSE(cipher.Decode(buffer.data(), 17));
  EXPECT_EQ(buffer, before);
  EXPECT_TRUE(cipher.Encode(buffer.data(), 0));
  ASSERT_TRUE(cipher.Decode(buffer.data(), buffer.size()));
  EXPECT_EQ(buffer, std::vector<unsigned char>(32, 'x'));
  CCipher wide, raw;
  wide.SetKey(L"AB");
  // A wide key counts as two bytes a character, low byte first: 41 00 42 00. The length is given
  // because the key contains zeros.
  raw.SetKey("A\0B\0", 4);
  std::vector<unsigned char> a(16, 1), b(16, 1);
  wide.Encode(a.data(), 16);
  raw.Encode(b.data(), 16);
  EXPECT_EQ(a, b);
  // Pairs of text size and buffer size: sizes round up to a multiple of 16, and 0 stays 0.
  std::size_t sizes[][2] = {{0, 0}, {1, 16}, {16, 16}, {17, 32}};
  for (auto& s : sizes) EXPECT_EQ(CCipher::GetNeededBufferSize(s[0]), s[1]) << s[0];
}

TEST_F(TextCipher, GoldenCipherTextsAndDigests) {
  // Even an empty text takes a full block, 32 hex digits.
  EXPECT_EQ(sEncodeText(""), "81FBE6E476A26E284A8C7BFF8131D6A4");
  EXPECT_EQ(sEncodeText("Hello"), "86F428C261C56C979A29C9F82EF19DB1");
  EXPECT_EQ(sEncodeText("ABCDEFGHIJKLMNOPQ"), "5338841D9822E0BE893E3C5EECFB79E4DE4269A4C128FD6419119D912A2C5F61");
  // Exactly 16 characters still fit one block, so no padding block is added; the 17 characters
  // above need two.
  EXPECT_EQ(sEncodeText("0123456789abcdef").size(), 32u);
  // The same cipher bytes as for "Hello" above, written in Base64 instead of hex.
  EXPECT_EQ(sEncodeTextBase64("Hello"), "hvQowmHFbJeaKcn4LvGdsQ==");
  EXPECT_EQ(sEncodePassword(std::string("secret")), "175BE4AF9324F283BA3BDC");
  EXPECT_EQ(sEncodePassword(std::wstring(L"secret")), "175BE4AF9324F283BA3BDC");
  EXPECT_EQ(sEncodePassword(std::string("")), "FB7328D34E354DA092F1A1");
  EXPECT_EQ(sEncodePassword(std::wstring(L"\u00E9\u20AC")), "1379991DDD19A431807E8C");
  // The result has 22 digits for any password here, from the empty one to this one of 19
  // characters.
  EXPECT_EQ(sEncodePassword(std::string("0123456789abcdefXYZ")), "671681B620D1FD6F2CD5C3");
  EXPECT_EQ(sEncodePassword(std::wstring(L"0123456789abcdefXYZ")), "671681B620D1FD6F2CD5C3");
  // The high byte of a unit is dropped where only one place is left.
  EXPECT_EQ(sEncodePassword(std::wstring(L"0123456789abcde\u20AC")),
            sEncodePassword(std::string("0123456789abcde\xAC")));
  // A wide password ends at its first zero character, whatever length the string has.
  EXPECT_EQ(sEncodePassword(std::wstring(L"ab\0cd", 5)), sEncodePassword(std::string("ab")));
  wchar_t* wrapped = sEncodeTextWcharWrapper(nullptr, "Hello");
  EXPECT_EQ(std::wstring(wrapped), L"86F428C261C56C979A29C9F82EF19DB1");
  // The wrapper returns an array that the caller owns and must free with delete[].
  delete[] wrapped;
}

TEST_F(TextCipher, DecodingReportsWrongKeysAndDamagedTexts) {
  struct {
    std::string plain;
  } cases[] = {{""}, {"Hello"}, {"exactly 16 bytes"}, {"a longer text of more than one block, 42 bytes"}};
  for (const auto& c : cases) {
    std::string out;
    EXPECT_TRUE(oDecodeText(sEncodeText(c.plain), out)) << c.plain;
    EXPECT_EQ(out, c.plain);
  }
  std::string lower = "86f428c261c56c979a29c9f82ef19db1";
  EXPECT_EQ(sDecodeText(lower), "Hello");
  // Zero bytes are dropped in decoding, so a text that contains them doesn't come back unchanged.
  EXPECT_EQ(sDecodeText(sEncodeText(std::string("a\0b", 3))), "ab");
  // In order: no text, an odd count of digits, 17 bytes instead of 16, and a character that isn't
  // hex.
  const char* damaged[] = {"", "86F428C261C56C979A29C9F82EF19DB", "86F428C261C56C979A29C9F82EF19DB1AB",
                           "86F428C261C56C979A29C9F82EF19DBZ"};
  for (const char* d : damaged) {
    // Starts filled to show that a failed decoding empties the output.
    std::string out = "x";
    EXPECT_FALSE(oDecodeText(d, out)) << d;
    EXPECT_EQ(out, "");
  }
  std::string cipher = sEncodeText("Document 4711 of the project");
  SCipherKeySettings other = GetDefaultCipherKeySettings();
  // One changed bit in the key is enough: the text encrypted before the change must be reported as
  // undecodable, not returned as garbage.
  other.aTextKey[0] ^= 1;
  SetCipherKeySettings(other);
  std::string out;
  EXPECT_FALSE(oDecodeText(cipher, out));
  EXPECT_EQ(sDecodeText(cipher), "");
  EXPECT_EQ(GetCipherKeySettings().aTextKey[0], other.aTextKey[0]);
}

TEST(Base64, Rfc4648Vectors) {
  struct {
    const char* plain;
    const char* encoded;
  } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& c : cases) {
    EXPECT_EQ(sEncodeBase64(std::string(c.plain)), c.encoded) << c.plain;
    EXPECT_EQ(sDecodeBase64(c.encoded), c.plain) << c.encoded;
  }
  // All 256 byte values, zero included, must survive the round trip, hence the overload with a
  // length.
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  EXPECT_EQ(sDecodeBase64(sEncodeBase64(all.data(), all.size())), all);
}

TEST(Base64, LineBreaksPaddingAndStrayCharacters) {
  EXPECT_EQ(sDecodeBase64("Zm9v\r\nYmFy\r\n"), "foobar");
  EXPECT_EQ(sDecodeBase64("Zm9vYmE=\n"), "fooba");
  // Blanks are skipped even between the two padding signs.
  EXPECT_EQ(sDecodeBase64(" Zm 9v\tYg= =\n"), "foob");
  EXPECT_EQ(sDecodeBase64("Zm9vYm"), "foo");    // no padding: the last two are dropped
  EXPECT_EQ(sDecodeBase64("Zg=="), "f");
  EXPECT_EQ(sDecodeBase64("===="), "");
  EXPECT_EQ(sDecodeBase64("Zm9v===="), "foo");
  // One character carries only 6 bits, too few for a byte, so nothing comes out.
  EXPECT_EQ(sDecodeBase64("Z==="), "");
  EXPECT_EQ(sDecodeBase64("A*AA"), std::string(3, '\0'));  // outside the alphabet counts as 0
}
