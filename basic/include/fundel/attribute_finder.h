// The first occurrence of one attribute in a file or a text, found without a
// parser, and the schema location of a file (its noNamespaceSchemaLocation,
// else the schema of the DTD its document type declaration names).
//
// A finder does its work in its constructor; quoted texts are passed over,
// ":" separates a prefix, so "x" also finds "p:x". Files are read in 64-byte
// blocks only as far as needed; UTF-16 files (with or without mark) give the
// same value as 8-bit ones. A finder belongs to one thread.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

template <class S>
class CFindAttribT {
 public:
  using Char = typename S::value_type;
  // Asked for a value with the whole text read when the search found none.
  using Callback = S (*)(const S& textRead);

  // Opens the file ("rb") and searches; a file that does not open gives no value.
  CFindAttribT(const Char* path, const S& name, Callback callback);
  // Searches the text; no file is read.
  CFindAttribT(const S& text, const S& name, Callback callback);
  // Copies share no file: the copy (or the assigned-to finder) holds none.
  CFindAttribT(const CFindAttribT& other);
  CFindAttribT& operator=(const CFindAttribT& other);
  ~CFindAttribT();

  // True when the attribute was found with a closed value (also an empty one).
  bool oHasFound() const { return muPos != kNone; }
  const S& rsGetValue() const { return msValue; }
  // Index of the value's first character in the text read; all bits set when none.
  std::uint64_t uGetPos() const { return muPos; }

 private:
  static constexpr std::uint64_t kNone = ~std::uint64_t{0};
  void Go(const S& name);
  void PostGo();
  bool oAppendFromFile();
  bool oFind(const Char* set);
  bool oSkip(const Char* set);

  std::FILE* mpFile = nullptr;
  S msText;
  S msValue;
  std::uint64_t muCursor = 0;
  std::uint64_t muPos = kNone;
  bool moUtf16 = false;
  bool moBigEndian = false;
  bool moFirstBlock = false;
  Callback mpCallback = nullptr;
  std::string msPending;  // an odd byte of UTF-16 held for the next block
};

using CFindAttribW = CFindAttribT<std::wstring>;
using CFindAttribA = CFindAttribT<std::string>;

// The schema location of the file with "http://" and the host cut off, or
// the schema of its DTD (S1000D issues 1.7 to 2.3), or the DTD's system
// identifier in lower case; empty when neither is found.
std::wstring sGetSchemaLoc(const wchar_t* path);
std::string sGetSchemaLoc(const char* path);
