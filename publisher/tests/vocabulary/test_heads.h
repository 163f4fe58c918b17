// File heads of given schema versions for the vocabulary tests.
#pragma once

#include <string>

#include "input/file_head.h"

class CTestHead : public CFileHead {
 public:
  CTestHead(const std::wstring& version, unsigned long major) {
    msSchemaVersion = version;
    muSchemaMajor = major;
  }
};

struct STestHeads {
  CTestHead m17{L"1.7", 1};
  CTestHead m18{L"1.8", 1};
  CTestHead m2{L"2.3", 2};
  CTestHead m3{L"3.0", 3};
  CTestHead m4{L"4.1", 4};
  CTestHead m7{L"7.0", 7};
  CTestHead m8{L"8.0", 8};
  CTestHead m0{L"", 0};
};
