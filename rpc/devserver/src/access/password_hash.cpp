/*
 * Turns a client's digest into a text that carries its own scrypt costs and salt, and checks a
 * digest against such a text. sHashDigest writes the text with the constants below, while
 * oDigestMatches reads it through oParse and repeats vScrypt with the costs and salt found there.
 * Both go through gHashMutex, so a hash waits for the one before it.
 */
#include "access/password_hash.h"

#include "fundel/cipher.h"
#include "fundel/convert.h"
#include "fundel/text_tests.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace devserver {
namespace {

constexpr const char* kPrefix = "scrypt$";
// 16 MiB and some 50 ms a hash; one hash at a time, so that parallel
// log-ons cannot make the server take the memory many times over.
constexpr std::uint64_t kCost = 1u << 14, kBlock = 8, kParallel = 1;
// oParse demands exactly kHashBytes of hash, so changing that number makes the texts stored before
// unreadable.
constexpr std::size_t kSaltBytes = 16, kHashBytes = 32;
// scrypt needs about 128 * cost * block bytes, here 128 * 16384 * 8 = 16 MiB; EVP_PBE_scrypt fails
// when the costs ask for more than this limit.
constexpr std::uint64_t kMostMemory = 64u << 20;

std::mutex gHashMutex;

std::string sHex(const std::vector<unsigned char>& bytes) { return sToHexFromBuffer(bytes.data(), bytes.size()); }

bool oFromHex(const std::string& text, std::vector<unsigned char>& bytes) {
  // Two digits make one byte, so an odd length is refused; 32 digits give the 16 bytes of a salt.
  // On refusal the output is left as it was.
  if (text.empty() || text.size() % 2 != 0 || !oIsHexNumber(text)) return false;
  bytes.clear();
  for (std::size_t i = 0; i < text.size(); i += 2)
    bytes.push_back(static_cast<unsigned char>(nibblesToChar(text[i], text[i + 1])));
  return true;
}

std::vector<unsigned char> vScrypt(const std::string& digest, const std::vector<unsigned char>& salt,
                                   std::uint64_t cost, std::uint64_t block, std::uint64_t parallel) {
  std::vector<unsigned char> hash(kHashBytes);
  std::lock_guard lock(gHashMutex);
  if (EVP_PBE_scrypt(digest.data(), digest.size(), salt.data(), salt.size(), cost, block, parallel, kMostMemory,
                     hash.data(), hash.size()) != 1)
    throw std::runtime_error("scrypt failed");
  return hash;
}

struct SStoredHash {
  std::uint64_t uCost = 0, uBlock = 0, uParallel = 0;
  std::vector<unsigned char> vSalt, vHash;
};

bool oParse(const std::string& stored, SStoredHash& parsed) {
  // rfind with position 0 tests only the start of the text.
  if (stored.rfind(kPrefix, 0) != 0) return false;
  std::vector<std::string> parts(1);
  for (std::size_t i = std::char_traits<char>::length(kPrefix); i < stored.size(); ++i) {
    if (stored[i] == '$')
      parts.emplace_back();
    else
      parts.back() += stored[i];
  }
  // Costs, salt and hash make five parts after the prefix. A further "$" makes a sixth, even with
  // nothing behind it, and the text is refused.
  if (parts.size() != 5) return false;
  // stoull throws on a part without a number and on one too large for its type; both mean that the
  // text is no hash.
  try {
    parsed.uCost = std::stoull(parts[0]);
    parsed.uBlock = std::stoull(parts[1]);
    parsed.uParallel = std::stoull(parts[2]);
  } catch (const std::exception&) {
    return false;
  }
  // Only costs this server would choose itself are worked through.
  const bool sane = parsed.uCost >= 2 && parsed.uCost <= (1u << 20) && parsed.uBlock >= 1 && parsed.uBlock <= 32 &&
                    parsed.uParallel >= 1 && parsed.uParallel <= 4;
  return sane && oFromHex(parts[3], parsed.vSalt) && oFromHex(parts[4], parsed.vHash) &&
         parsed.vHash.size() == kHashBytes;
}

}  // namespace

std::string sHashDigest(const std::string& digest) {
  // A fresh salt for each call gives the same digest a different text every time, so two stored
  // texts cannot be compared with each other.
  std::vector<unsigned char> salt(kSaltBytes);
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) throw std::runtime_error("no random salt");
  return std::string(kPrefix) + std::to_string(kCost) + "$" + std::to_string(kBlock) + "$" +
         std::to_string(kParallel) + "$" + sHex(salt) + "$" + sHex(vScrypt(digest, salt, kCost, kBlock, kParallel));
}

bool oDigestMatches(const std::string& stored, const std::string& digest) {
  SStoredHash parsed;
  // A text of another form is answered here, before any time is spent on hashing.
  if (!oParse(stored, parsed)) return false;
  const std::vector<unsigned char> hash = vScrypt(digest, parsed.vSalt, parsed.uCost, parsed.uBlock, parsed.uParallel);
  // Both buffers hold kHashBytes: vScrypt returns that length and oParse has checked it.
  return CRYPTO_memcmp(hash.data(), parsed.vHash.data(), kHashBytes) == 0;
}

bool oIsDigestHash(const std::string& stored) {
  SStoredHash parsed;
  return oParse(stored, parsed);
}

}  // namespace devserver
