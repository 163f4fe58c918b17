// Digests (SHA-256, MD5) and RSA public-key encryption of short texts.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "win/types.h"

// SHA-256 of the text's UTF-8 form (its bytes read as Latin-1), as 64
// upper-case hexadecimal digits.
std::string sCryptSHA256(const std::string& text);
std::string sCryptSHA256(const char* text);

// MD5 digests as 32 lower-case hexadecimal digits. The file forms return
// false and leave the output empty when the file cannot be opened or read;
// an empty file has the digest of empty input.
// Writes the digits and a terminating zero (33 chars) into out, which holds
// at least 33 chars; an empty text there when the digest cannot be made.
void CalcMD5HashFromString(const char* bytes, DWORD count, char* out);
void CalcMD5HashFromString(const std::string& input, std::string& out);
std::string sCalcMD5HashFromString(const char* text);
// The whole file read at once / in blocks of 64 KiB.
bool CalcMD5Hash(const std::string& path, std::string& out);
bool CalcMD5HashFromBigFile(const std::string& path, std::string& out);
// CalcMD5HashFromBigFile's digest; empty when the file cannot be read.
std::string sCalcMD5HashFromFile(const std::string& path);
std::string sCalcMD5HashFromFile(const char* path);
// Wide forms: the text narrowed (units above U+00FF become "?"); paths as
// the narrow forms, in UTF-16.
void CalcMD5HashFromString(const std::wstring& input, std::wstring& out);
bool CalcMD5Hash(const std::wstring& path, std::wstring& out);
bool CalcMD5HashFromBigFile(const std::wstring& path, std::wstring& out);
std::wstring sCalcMD5HashFromFile(const std::wstring& path);
std::wstring sCalcMD5HashFromFile(const wchar_t* path);

// The MD5 digest of bytes given piece by piece: Add each piece in order,
// then sDigest once (32 lower-case hexadecimal digits; empty when the
// digest cannot be made). One thread at a time.
class CMD5Digest {
 public:
  CMD5Digest();
  CMD5Digest(const CMD5Digest&) = delete;
  CMD5Digest& operator=(const CMD5Digest&) = delete;
  ~CMD5Digest();

  void Add(const void* bytes, std::size_t count);
  std::string sDigest();

 private:
  struct SState;
  std::unique_ptr<SState> mpState;
};

// RSA encryption (PKCS #1 v1.5 padding) with a public key read from a file
// holding exactly the DER form of a PKCS #1 RSAPublicKey. Call Init, then
// ReadKey once, then Crypt any number of times; one thread at a time.
// Failures throw CVXExceptionA: 39043 (where, why), 39014 / 39017 (path).
class CCryptRSA {
 public:
  CCryptRSA();
  CCryptRSA(const CCryptRSA&) = delete;
  CCryptRSA& operator=(const CCryptRSA&) = delete;
  ~CCryptRSA();

  void Init();
  void ReadKey(const std::string& path);
  // Encrypts the text (at most the key's size less 11 bytes) and writes the
  // cipher bytes, least significant first, into out: 128 bytes for a
  // 1024-bit key; keys above 1024 bits are refused. Nothing is written to
  // out when the call throws.
  void Crypt(const std::string& text, unsigned char* out);

 private:
  struct SState;
  std::unique_ptr<SState> mpState;
};
