// The head of an SGML or XML file without a parser: the file is read in
// blocks of 512 bytes (byte-order marks and UTF-16 without mark recognised),
// comments, processing instructions and declarations are skipped by counting
// angle brackets, and the scan stops at the document element's start tag.
// One analysis per object; the object owns its file and is not copied.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "win/types.h"

class CFileHeadAnalyzer {
 public:
  // Opens the file for binary reading when it exists (a regular file).
  explicit CFileHeadAnalyzer(const std::wstring& file);
  explicit CFileHeadAnalyzer(const std::string& file);
  ~CFileHeadAnalyzer();
  CFileHeadAnalyzer(const CFileHeadAnalyzer&) = delete;
  CFileHeadAnalyzer& operator=(const CFileHeadAnalyzer&) = delete;

  void Close();
  // Analyses the head: the document element's name (written only when one is
  // found), whether its start tag declares a schema, and the S1000D issue of
  // the schema location (1 unless it names S1000D_n with n > 1). Throws 39014
  // (CVXExceptionW or CVXExceptionA by the constructor's width) without a file.
  void Go(std::wstring& rootName, bool* hasSchema, DWORD* issue);
  void Go(std::string& rootName, bool* hasSchema, DWORD* issue);

  bool oHasNotations() const { return moHasNotations; }
  bool oHasParamEntities() const { return moHasParamEntities; }
  bool oHasNeedsBlank() const { return moNeedsBlank; }
  // Index (UTF-16 units after the mark) of the "<" of the document element;
  // all bits set before Go and when none was found.
  std::uint64_t uGetPosEndHeader() const { return muPosEndHeader; }

 private:
  bool oReadBlock();
  void Scan(std::wstring& rootName, bool* hasSchema, DWORD* issue);

  std::FILE* mpFile = nullptr;
  std::wstring msHead;
  std::wstring msFile;
  bool moWideName = false;
  bool moHasNotations = false;
  bool moHasParamEntities = false;
  bool moNeedsBlank = false;
  std::uint64_t muPosEndHeader = ~std::uint64_t{0};
  std::string msPending;  // bytes of an incomplete character held for the next block
  bool moFirstBlock = true;
  bool moUtf16 = false;
  bool moBigEndian = false;
};
