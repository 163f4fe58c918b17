// The block cipher (AES, 128/192/256-bit keys, 16-byte blocks), buffer
// encryption in electronic codebook mode, the text cipher, the password
// digest and hexadecimal output.
//
// Cipher texts and digests are exchanged with the server, in links and in
// stored texts: their form must not change. Nothing here throws except
// std::bad_alloc.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

// The two library keys. Every component that writes or reads these cipher
// texts and digests must use the same values (clients and the server).
struct SCipherKeySettings {
  std::array<unsigned char, 16> aPasswordKey;  // sEncodePassword
  std::array<unsigned char, 16> aTextKey;      // sEncodeText, sEncodeTextBase64, sDecodeText
};
// The values in force until SetCipherKeySettings replaces them.
SCipherKeySettings GetDefaultCipherKeySettings();
// Replaces the keys for all later calls (any thread).
void SetCipherKeySettings(const SCipherKeySettings& settings);
SCipherKeySettings GetCipherKeySettings();

// AES block cipher. Without a key the block operations leave data unchanged.
// One object serves one thread at a time; copies are independent.
class CAESCodec {
 public:
  CAESCodec();
  CAESCodec(const CAESCodec& other);
  CAESCodec& operator=(const CAESCodec& other);
  CAESCodec(CAESCodec&&) noexcept;
  CAESCodec& operator=(CAESCodec&&) noexcept;
  ~CAESCodec();

  // Up to 16 bytes: AES-128, 17-24: AES-192, more: AES-256; the key is
  // padded with zero bytes, bytes beyond the 32nd are ignored.
  void KeyExpansion(const unsigned char* key, unsigned int length);
  // Encrypt / decrypt the 16 bytes at block in place.
  void EncodeBlock(unsigned int* block);
  void DecodeBlock(unsigned int* block);
  int GetBlockSize() const { return 16; }

 private:
  struct SState;
  std::unique_ptr<SState> mpState;
};

// Buffer encryption, block by block without chaining or padding.
class CCipher {
 public:
  CCipher() = default;
  // Key from a zero-terminated narrow text, a zero-terminated wide text (two
  // bytes per UTF-16 unit, low byte first) or raw bytes; a null pointer, an
  // empty text or length 0 keeps the previous key.
  void SetKey(const char* key);
  void SetKey(const wchar_t* key);
  void SetKey(const void* key, std::size_t length);
  // False (buffer unchanged) when the length is not a multiple of 16.
  bool Encode(void* buffer, std::size_t length);
  bool Decode(void* buffer, std::size_t length);
  // The length rounded up to a multiple of 16.
  static std::size_t GetNeededBufferSize(std::size_t length) { return (length + 15) / 16 * 16; }

 private:
  CAESCodec mCodec;
};

// The 22-digit password digest the server compares.
std::string sEncodePassword(const std::string& password);
std::string sEncodePassword(const std::wstring& password);
// Text cipher with the text key: upper-case hexadecimal / Base64 of the
// text's bytes padded with zero bytes to whole blocks (at least one).
std::string sEncodeText(const std::string& text);
std::string sEncodeTextBase64(const std::string& text);
// The plain text of a hexadecimal cipher text, zero bytes dropped. False
// (out empty) when the text is no cipher text of whole blocks, or when the
// decrypted bytes are no text (a wrong key or damaged cipher text).
bool oDecodeText(const std::string& cipherText, std::string& out);
// oDecodeText's result; empty when it fails.
std::string sDecodeText(const std::string& cipherText);
// Each byte as two upper-case hexadecimal digits.
std::string sToHexFromBuffer(const unsigned char* bytes, std::size_t count);

// sEncodeText of the narrow text (the first argument is ignored), widened,
// in a new[] array the caller owns and frees with delete[].
extern "C" wchar_t* sEncodeTextWcharWrapper(void* unused, const char* text);
