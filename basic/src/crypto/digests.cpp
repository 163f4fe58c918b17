// SHA-256 and MD5 digests of texts and files.
#include "crypto/crypto_library.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "files/file_system.h"
#include "fundel/convert.h"
#include "fundel/digests.h"
#include "win/utf8.h"

namespace {
// Computes MD5 and SHA-256 digests as hex text through the functions that rApi() hands out. Texts
// and whole files go through sDigest, which starts a context, feeds it once and finishes it; big
// files are fed block by block to a CMD5Digest. A failure of the digest service shows as an empty
// string, which the file functions turn into false. A crypto library that cannot be opened throws
// from rApi() instead.
struct SMdCtxFree {
  void operator()(EVP_MD_CTX* ctx) const { fundel_crypto::rApi().EVP_MD_CTX_free(ctx); }
};
using PMdCtx = std::unique_ptr<EVP_MD_CTX, SMdCtxFree>;

std::string sHex(const unsigned char* bytes, unsigned int count, const char* digits) {
  std::string out;
  for (unsigned int i = 0; i < count; ++i) {
    out.push_back(digits[bytes[i] >> 4]);
    out.push_back(digits[bytes[i] & 0x0F]);
  }
  return out;
}

// The digest text of the finished context; empty when the service fails.
std::string sFinish(EVP_MD_CTX* ctx, const char* digits) {
  unsigned char value[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (fundel_crypto::rApi().EVP_DigestFinal_ex(ctx, value, &length) != 1) return {};
  return sHex(value, length, digits);
}

PMdCtx pStart(const EVP_MD* md) {
  PMdCtx ctx(fundel_crypto::rApi().EVP_MD_CTX_new());
  // A context that cannot be initialised is freed here, so callers have one test for both
  // failures: a null pointer.
  if (ctx && fundel_crypto::rApi().EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) ctx.reset();
  return ctx;
}

std::string sDigest(const EVP_MD* md, const void* bytes, std::size_t count, const char* digits) {
  PMdCtx ctx = pStart(md);
  if (!ctx || fundel_crypto::rApi().EVP_DigestUpdate(ctx.get(), bytes, count) != 1) return {};
  return sFinish(ctx.get(), digits);
}

const char gpcLower[] = "0123456789abcdef";

std::string sMD5(const std::string& bytes) {
  return sDigest(fundel_crypto::rApi().EVP_md5(), bytes.data(), bytes.size(), gpcLower);
}

// An empty file still has a digest of 32 digits, so an empty out means that reading or hashing
// failed.
bool oMD5OfFileAtOnce(const std::string& utf8Path, std::string& out) {
  std::string content;
  out.clear();
  if (!fundel::oReadAll(utf8Path, content)) return false;
  out = sMD5(content);
  return !out.empty();
}

}  // namespace

struct CMD5Digest::SState {
  PMdCtx ctx = pStart(fundel_crypto::rApi().EVP_md5());
  // Must stay declared after ctx, because its initialiser reads ctx and members are initialised in
  // order of declaration.
  bool oFailed = !ctx;
};

CMD5Digest::CMD5Digest() : mpState(std::make_unique<SState>()) {}
// Defaulted here, where SState is complete; the unique_ptr needs the full type to delete it.
CMD5Digest::~CMD5Digest() = default;

void CMD5Digest::Add(const void* bytes, std::size_t count) {
  SState& state = *mpState;
  // After a failure, or once sDigest() has run, further bytes are ignored.
  if (!state.oFailed && count > 0)
    state.oFailed = fundel_crypto::rApi().EVP_DigestUpdate(state.ctx.get(), bytes, count) != 1;
}

std::string CMD5Digest::sDigest() {
  SState& state = *mpState;
  // A second call ends here too and returns an empty string, so the caller must keep the first
  // result.
  if (state.oFailed) return {};
  state.oFailed = true;  // a finished context takes no more
  return sFinish(state.ctx.get(), gpcLower);
}

namespace {
bool oMD5OfFileInBlocks(const std::string& utf8Path, std::string& out) {
  out.clear();
  std::FILE* file = std::fopen(utf8Path.c_str(), "rb");
  if (!file) return false;
  CMD5Digest digest;
  auto block = std::make_unique<char[]>(65536);
  std::size_t n = 0;
  while ((n = std::fread(block.get(), 1, 65536, file)) > 0) digest.Add(block.get(), n);
  // fread returns 0 at the end of the file and on an error alike; without this test a half-read
  // file would get a digest.
  const bool ok = !std::ferror(file);
  std::fclose(file);
  if (ok) out = digest.sDigest();
  return !out.empty();
}
}  // namespace

std::string sCryptSHA256(const std::string& text) {
  // The UTF-8 form is hashed, not the bytes passed in: a Latin-1 0xE9 enters as 0xC3 0xA9. The hex
  // digits are upper case, unlike those of MD5.
  std::string utf8 = sLatin1ToUtf8(text);
  return sDigest(fundel_crypto::rApi().EVP_sha256(), utf8.data(), utf8.size(), "0123456789ABCDEF");
}

std::string sCryptSHA256(const char* text) { return sCryptSHA256(std::string(text ? text : "")); }

void CalcMD5HashFromString(const char* bytes, DWORD count, char* out) {
  if (!out) return;
  // Null with count 0 is hashed as the empty text; null with any other count gives an empty
  // string.
  std::string digest = bytes || count == 0 ? sMD5(std::string(bytes ? bytes : "", bytes ? count : 0)) : "";
  // Copies the terminating zero as well, so out needs room for 33 chars: 32 digits and the zero.
  std::memcpy(out, digest.c_str(), digest.size() + 1);
}

void CalcMD5HashFromString(const std::string& input, std::string& out) { out = sMD5(input); }

std::string sCalcMD5HashFromString(const char* text) { return sMD5(text ? text : ""); }

bool CalcMD5Hash(const std::string& path, std::string& out) { return oMD5OfFileAtOnce(sLatin1ToUtf8(path), out); }

bool CalcMD5HashFromBigFile(const std::string& path, std::string& out) {
  return oMD5OfFileInBlocks(sLatin1ToUtf8(path), out);
}

std::string sCalcMD5HashFromFile(const std::string& path) {
  std::string out;
  CalcMD5HashFromBigFile(path, out);
  return out;
}

std::string sCalcMD5HashFromFile(const char* path) { return sCalcMD5HashFromFile(std::string(path ? path : "")); }

// The hash is taken over the narrow text that sToString gives, not over the wchar_t units.
void CalcMD5HashFromString(const std::wstring& input, std::wstring& out) { out = sToWString(sMD5(sToString(input))); }

bool CalcMD5Hash(const std::wstring& path, std::wstring& out) {
  std::string digest;
  bool ok = oMD5OfFileAtOnce(sUtf16ToUtf8(path), digest);
  out = sToWString(digest);
  return ok;
}

bool CalcMD5HashFromBigFile(const std::wstring& path, std::wstring& out) {
  std::string digest;
  bool ok = oMD5OfFileInBlocks(sUtf16ToUtf8(path), digest);
  out = sToWString(digest);
  return ok;
}

std::wstring sCalcMD5HashFromFile(const std::wstring& path) {
  std::wstring out;
  CalcMD5HashFromBigFile(path, out);
  return out;
}

std::wstring sCalcMD5HashFromFile(const wchar_t* path) { return sCalcMD5HashFromFile(std::wstring(path ? path : L"")); }
