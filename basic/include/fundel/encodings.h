// Text-file encodings: writing UTF-16 text in a chosen encoding, reading a
// file of unknown encoding into UTF-16 with the encoding it was found in.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "win/types.h"

enum eEncoding : std::int32_t {
  eEncoding8Bit = 0,    // Latin-1 bytes
  eEncodingLatin1 = 1,  // the same bytes, declared ISO-8859-1 (never reported by reading)
  eEncodingUTF8 = 2,    // mark EF BB BF
  eEncodingUTF16LE = 3,  // mark FF FE
  eEncodingUTF16BE = 4,  // mark FE FF
};

// Writes the text at the stream's position (the stream stays open): an
// empty text writes nothing, not even the mark; encodings 0 and 1 write
// Latin-1 and write nothing for a text with a unit above U+00FF; an unknown
// encoding writes nothing. False when the text could not be converted or a
// write failed.
bool WriteFileEncoding(const std::wstring& text, std::FILE* stream, eEncoding encoding, bool bMark);
// Replaces the file as a whole (the old content stays on any failure);
// throws 39018 (CVXExceptionW for the wide path, CVXExceptionA for the
// narrow) when the file cannot be written or the text not converted.
void WriteFileEncoding(const std::wstring& text, const wchar_t* path, eEncoding encoding, bool bMark);
void WriteFileEncoding(const std::wstring& text, const char* path, eEncoding encoding, bool bMark);
// Widens the Latin-1 text first.
void WriteFileEncoding(const std::string& text, const char* path, eEncoding encoding, bool bMark);

// Reads and decodes the whole file: UTF-8 or UTF-16 mark, UTF-16 by its
// zero bytes, an XML declaration naming UTF-8 or no encoding (UTF-8), else
// Latin-1. Missing or unreadable: "" and the outputs unchanged.
std::wstring sFromEncoding(const wchar_t* path, eEncoding& encoding, bool& bMark);
std::wstring sFromEncoding(const wchar_t* path);
std::wstring sFromEncoding(const char* path, eEncoding& encoding, bool& bMark);

// UTF-16 by a mark, or by the first zero byte among the first 20 (odd
// offset little-endian, even big-endian).
bool oIsUnicodeByte(const unsigned char* bytes, DWORD size, bool& bBigEndian, bool& bMark);
// The file starts with FF FE or FE FF.
bool oIsUnicodeFile(const wchar_t* path);
bool oIsUnicodeFile(const char* path);
// Swaps the bytes of every pair in place; an odd last byte stays.
void BigEndianSwitch(unsigned char* bytes, DWORD size);
// Appends size / 2 units read high byte first.
void BigEndianSwitch(const unsigned char* bytes, DWORD size, std::wstring& text);

// The encoded bytes of the text, mark included (see the stream writer);
// false when the text cannot be converted.
bool oEncodeText(const std::wstring& text, eEncoding encoding, bool bMark, std::string& bytes);
// Decodes bytes as sFromEncoding decodes a file.
std::wstring sDecodeText(const std::string& bytes, eEncoding& encoding, bool& bMark);
