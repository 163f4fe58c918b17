/*
 * Checks the SHA-256, MD5 and RSA functions against published digests, against each other and
 * against the openssl command line tool. The MD5 tests send the same bytes through the whole-text,
 * piecewise and file functions and expect one result from them all. The RSA tests follow the order
 * the class demands, Init, then ReadKey, then Crypt, and check the exception that a step out of
 * order raises. Files are written into a CTempDir of the test, and ExpectRsaError compares what a
 * thrown exception carries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "fundel/digests.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "temp_dir.h"

namespace {
// MD5 of zero bytes, expected for the empty text as well as for the empty file.
const char* const kMD5Empty = "d41d8cd98f00b204e9800998ecf8427e";

// Reads in binary mode so that DER bytes arrive unchanged. A file that cannot be opened gives an
// empty string, not an error, so a comparison with the expected text has to catch it.
std::string sReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a fixed command of the test (paths come from mkdtemp and hold no quotes).
bool oRun(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()) == 0; }

// Runs the call and compares error id, parameters and log level of the CVXExceptionA it must
// throw. An empty p2 means that the second parameter is not compared. An exception of another type
// is not caught here and fails the test through the framework.
void ExpectRsaError(const std::function<void()>& call, DWORD id, const std::string& p1, const std::string& p2 = "") {
  try {
    call();
    ADD_FAILURE() << "no exception, expected " << id << " " << p1;
  } catch (const CVXExceptionA& e) {
    EXPECT_EQ(e.uGetErrID(), id);
    EXPECT_EQ(e.rsGetParam1(), p1);
    if (!p2.empty()) {
      EXPECT_EQ(e.rsGetParam2(), p2);
    }
    EXPECT_EQ(e.eGetLogLevel(), eLogError);
  }
}
}  // namespace

// The lengths 55, 56, 63 and 64 lie around the padding limits of SHA-256. A 64-byte block must
// also hold one marker byte and an 8-byte length, so 55 bytes still fit in one block (55 + 1 + 8 =
// 64), while 56 bytes need a second one.
TEST(Digests, Sha256KnownAnswers) {
  struct {
    std::string text;
    const char* digest;
  } cases[] = {
      {"abc", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
      {"", "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248D6A61D20638B8E5C026930C3E6039A33CE45964FF2167F6ECEDD419DB06C1"},
      {std::string(55, 'a'), "9F4390F8D30C2DD92EC9F095B65E2B9AE9B0A925A5258E241C9F1E910F734318"},
      {std::string(56, 'a'), "B35439A4AC6F0948B6D6F9E3C6AF0F5F590CE20F1BDE7090EF7970686EC6738A"},
      {std::string(63, 'a'), "7D3E74A05D7DB15BCE4AD9EC0658EA98E3F06EEECF16B4C6FFF2DA457DDC2F34"},
      {std::string(64, 'a'), "FFE054FE7AE0CB6DC65C3AF9B61D5209F439851DB43D0BA5997337DF154668EB"},
      // Latin-1 bytes are hashed in their UTF-8 form.
      {"\xE9", "4A99557E4033C3539DE2EB65472017CAD5F9557F7A0625A09F1C3F6E2BA69C4C"},
  };
  for (const auto& c : cases) EXPECT_EQ(sCryptSHA256(c.text), c.digest) << c.text.size() << " bytes";
  EXPECT_EQ(sCryptSHA256("abc"), sCryptSHA256(std::string("abc")));
}

TEST(Digests, Md5KnownAnswersOfTexts) {
  struct {
    std::string text;
    const char* digest;
  } cases[] = {
      {"", kMD5Empty},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) {
    std::string out;
    CalcMD5HashFromString(c.text, out);
    EXPECT_EQ(out, c.digest) << c.text;
    // 32 hex digits and the terminating zero; the comparison below reads up to that zero, so the
    // function has to write it.
    char buffer[33];
    CalcMD5HashFromString(c.text.data(), static_cast<DWORD>(c.text.size()), buffer);
    EXPECT_EQ(std::string(buffer), c.digest);
    // Given piece by piece (pieces of 1, 2, 3 ... bytes, an empty one first).
    CMD5Digest pieces;
    // An empty piece must leave the running digest as it was.
    pieces.Add(c.text.data(), 0);
    // The pieces grow by one byte, and the last is cut to what is left. The 14 bytes of "message
    // digest" go in as 1, 2, 3, 4 and 4, because the fifth piece would want 5 bytes and just 4
    // remain.
    for (std::size_t at = 0, size = 1; at < c.text.size(); at += size, ++size)
      pieces.Add(c.text.data() + at, std::min(size, c.text.size() - at));
    EXPECT_EQ(pieces.sDigest(), c.digest) << c.text << ", in pieces";
    EXPECT_EQ(pieces.sDigest(), "") << "a digest is taken once";
  }
  EXPECT_EQ(sCalcMD5HashFromString("abc"), "900150983cd24fb0d6963f7d28e17f72");
  std::wstring wide;
  // Wide text is reduced to Latin-1 before hashing. The euro sign has no place there and counts as
  // a question mark, so the digest equals that of "a?b".
  CalcMD5HashFromString(std::wstring(L"a\u20ACb"), wide);
  std::string narrow;
  CalcMD5HashFromString(std::string("a?b"), narrow);
  EXPECT_EQ(wide, std::wstring(narrow.begin(), narrow.end()));
  // U+00E9 does exist in Latin-1 and is hashed as the single byte E9. This differs from
  // sCryptSHA256, which hashes the UTF-8 form of the same character.
  CalcMD5HashFromString(std::wstring(L"\u00E9"), wide);
  CalcMD5HashFromString(std::string("\xE9"), narrow);
  EXPECT_EQ(wide, std::wstring(narrow.begin(), narrow.end()));
}

TEST(Digests, Md5OfFilesReportsUnreadableFiles) {
  CTempDir dir;
  // An empty file, one of exactly 64 KiB and one a byte longer, so that a block-wise reader meets
  // no data, an even end and a short rest.
  for (std::size_t size : {std::size_t{0}, std::size_t{65536}, std::size_t{65537}}) {
    std::string content(size, '\0');
    // The factor 7 is odd, so the pattern runs through all 256 byte values before it repeats. Zero
    // bytes and bytes above 127 are among them, and neither may end or alter the hashed data.
    for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>(i * 7);
    std::string path = dir.sWrite("f" + std::to_string(size), content);
    std::string expected, atOnce, inBlocks;
    CalcMD5HashFromString(content, expected);
    EXPECT_TRUE(CalcMD5Hash(path, atOnce));
    EXPECT_TRUE(CalcMD5HashFromBigFile(path, inBlocks));
    EXPECT_EQ(atOnce, expected) << size;
    EXPECT_EQ(inBlocks, expected) << size;
    EXPECT_EQ(sCalcMD5HashFromFile(path.c_str()), expected);
    std::wstring wide;
    EXPECT_TRUE(CalcMD5HashFromBigFile(std::wstring(path.begin(), path.end()), wide));
    EXPECT_EQ(wide, std::wstring(expected.begin(), expected.end()));
  }
  EXPECT_EQ(sCalcMD5HashFromFile(dir.sPath("f0")), kMD5Empty);
  // The output starts as "x" so that the check for an empty string proves that a failed call
  // clears it.
  std::string missing = dir.sPath("missing"), out = "x";
  EXPECT_FALSE(CalcMD5Hash(missing, out));
  EXPECT_EQ(out, "");
  EXPECT_FALSE(CalcMD5HashFromBigFile(missing, out));
  EXPECT_EQ(sCalcMD5HashFromFile(missing), "");
  EXPECT_FALSE(CalcMD5HashFromBigFile(dir.sPath(""), out));  // a folder cannot be read
  std::wstring wout = L"x";
  EXPECT_FALSE(CalcMD5Hash(std::wstring(missing.begin(), missing.end()), wout));
  EXPECT_EQ(wout, L"");
  EXPECT_EQ(sCalcMD5HashFromFile(L"/nonexistent/\u20AC"), L"");
  // A file name in Latin-1 narrow text and in wide text names the same file.
  std::string utf8Name = dir.sWrite("caf\xC3\xA9", "abc");
  // Replaces the two UTF-8 bytes of the last letter by its one Latin-1 byte. The file is found
  // only if the function converts narrow names to UTF-8 before opening them.
  std::string latin1Name = utf8Name.substr(0, utf8Name.size() - 2) + "\xE9";
  EXPECT_EQ(sCalcMD5HashFromFile(latin1Name), "900150983cd24fb0d6963f7d28e17f72");
}

// Walks through the states of one object: no provider, provider without key, and failed attempts
// to read a key.
TEST(Rsa, ErrorsInCallingOrderAndKeyFiles) {
  CTempDir dir;
  CCryptRSA rsa;
  unsigned char buffer[128];
  ExpectRsaError([&] { rsa.Crypt("x", buffer); }, fundel_msg::kErrorRSAEncryption, "Crypt", "No Public Key");
  ExpectRsaError([&] { rsa.ReadKey(dir.sWrite("k", "x")); }, fundel_msg::kErrorRSAEncryption, "ReadKey", "No Provider");
  rsa.Init();
  // An empty file is reported with the same id as a missing one.
  ExpectRsaError([&] { rsa.ReadKey(dir.sWrite("empty", "")); }, fundel_msg::kFileNotFound, dir.sPath("empty"));
  ExpectRsaError([&] { rsa.ReadKey(dir.sPath("missing")); }, fundel_msg::kFileNotFound, dir.sPath("missing"));
  ExpectRsaError([&] { rsa.ReadKey(dir.sWrite("junk", "not a key")); }, fundel_msg::kErrorRSAEncryption, "CryptImportPublicKeyInfo");
  std::string unreadable = dir.sWrite("unreadable", "x");
  chmod(unreadable.c_str(), 0);
  // Root may read the file in spite of its mode 0, so the check is skipped for that user.
  if (geteuid() != 0) ExpectRsaError([&] { rsa.ReadKey(unreadable); }, fundel_msg::kFileCannotRead, unreadable);
  // None of the failed reads may leave a key behind, so Crypt still complains as it did at the
  // start.
  ExpectRsaError([&] { rsa.Crypt("x", buffer); }, fundel_msg::kErrorRSAEncryption, "Crypt", "No Public Key");
}

// Needs the openssl program on the path. The tool makes the key pair, the class encrypts with the
// public half, and the tool decrypts with the private half.
TEST(Rsa, RoundTripThroughTheOpensslTool) {
  CTempDir dir;
  std::string pem = dir.sPath("key.pem"), der = dir.sPath("key.der");
  ASSERT_TRUE(oRun("openssl genrsa -out '" + pem + "' 1024"));
  ASSERT_TRUE(oRun("openssl rsa -in '" + pem + "' -RSAPublicKey_out -outform DER -out '" + der + "'"));
  CCryptRSA rsa;
  rsa.Init();
  rsa.ReadKey(der);
  // 117 bytes is the longest text for a 1024-bit key: the block has 128 bytes and PKCS #1 v1.5
  // padding takes at least 11. The replacement below swaps 12 characters for 12, so the length
  // stays.
  std::string text(117, 'p');
  text.replace(0, 12, "request=4711");
  unsigned char first[128], second[128];
  rsa.Crypt(text, first);
  rsa.Crypt(text, second);
  EXPECT_NE(std::string(first, first + 128), std::string(second, second + 128));  // random padding
  std::string reversed(first, first + 128);
  std::reverse(reversed.begin(), reversed.end());  // the tool reads the most significant byte first
  dir.sWrite("cipher.bin", reversed);
  ASSERT_TRUE(oRun("openssl pkeyutl -decrypt -inkey '" + pem + "' -in '" + dir.sPath("cipher.bin") + "' -out '" +
                   dir.sPath("plain.txt") + "'"));
  EXPECT_EQ(sReadFile(dir.sPath("plain.txt")), text);
  // Too long a text is refused before the buffer is touched.
  unsigned char guarded[128];
  // The fill value makes a write visible: after a refused call all 128 bytes must still be 0xAA.
  std::fill(std::begin(guarded), std::end(guarded), 0xAA);
  ExpectRsaError([&] { rsa.Crypt(std::string(118, 'x'), guarded); }, fundel_msg::kErrorRSAEncryption, "CryptEncrypt");
  EXPECT_EQ(std::count(std::begin(guarded), std::end(guarded), 0xAA), 128);
  // A key file with bytes after the key, or a key above 1024 bits, is refused.
  CCryptRSA trailing;
  trailing.Init();
  ExpectRsaError([&] { trailing.ReadKey(dir.sWrite("trailing.der", sReadFile(der) + "x")); }, fundel_msg::kErrorRSAEncryption,
                 "CryptImportPublicKeyInfo");
  std::string pem2048 = dir.sPath("big.pem"), der2048 = dir.sPath("big.der");
  ASSERT_TRUE(oRun("openssl genrsa -out '" + pem2048 + "' 2048"));
  ASSERT_TRUE(oRun("openssl rsa -in '" + pem2048 + "' -RSAPublicKey_out -outform DER -out '" + der2048 + "'"));
  CCryptRSA big;
  big.Init();
  // Reading the larger key succeeds; the refusal comes from Crypt. A 2048-bit key gives 256 bytes
  // of cipher text, twice what the caller's buffer holds.
  big.ReadKey(der2048);
  ExpectRsaError([&] { big.Crypt("x", guarded); }, fundel_msg::kErrorRSAEncryption, "CryptEncrypt");
  EXPECT_EQ(std::count(std::begin(guarded), std::end(guarded), 0xAA), 128);
}
