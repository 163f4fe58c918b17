// The base of the clear-text element parsers (ISO/IEC 8632-4): one object per
// element record, created by a factory, used once and deleted. The token
// readers never read past the record's terminator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fundel/geometry.h"
#include "metafold/catalogue.h"
#include "win/types.h"

class CFileCGM;
class CStructCGM;
struct SGlobalParams;

class CStrctTextCGM {
 public:
  // An absent optional number: the double of 0x7FF8000000000000.
  static constexpr double gdNoNumber = 9221120237041090560.0;
  // An absent optional integer.
  static constexpr std::int32_t giNoInt = -2147483647 - 1;

  CStrctTextCGM(eCGMElem type, SGlobalParams* state, const char* pos, const char* end)
      : eType(type), pSGlobalParams(state), pcPos(pos), pcEnd(end) {}
  CStrctTextCGM(const CStrctTextCGM&) = delete;
  CStrctTextCGM& operator=(const CStrctTextCGM&) = delete;
  // Frees what the parser owns.
  virtual ~CStrctTextCGM() = default;
  // Reads the parameters; the file names the file in exceptions.
  virtual void ParseParams(CFileCGM& file) = 0;
  // The new element, owned by the caller.
  virtual CStructCGM* pCCreateStruct() = 0;

  // Token readers; each advances the read position. file names the file in
  // the 38900 exceptions.
  void SkipBlanks();
  double dNextReal(const std::string& file, bool mandatory);
  std::int32_t iNextInt(const std::string& file, bool mandatory);
  // Two numbers; throws 38900 "point is missing" when one is absent.
  SPoint SNextPoint(const std::string& file);
  // The next quoted string; empty (position at the terminator) without one.
  std::string sNextString(bool cleanCtrlChars);
  // The next word without "_" and "$", upper case; empty behind the
  // terminator when there is none.
  std::string sNextWord();
  // Control characters but tab become "?" (38914).
  void CleanCtrlChars(std::string& text);
  // ABS/ABSOLUTE 0, SCALED 1, FRACTIONAL 2, MM 3; else 38936 and 1.
  int iNextWidthMode(const std::string& elementName);
  // Optional integers, or pairs of optional numbers as points, up to the
  // first one absent.
  void ReadOptionalInts(const std::string& file, std::vector<std::int32_t>& values);
  void ReadOptionalPoints(const std::string& file, std::vector<SPoint>& points);

  const char* pcGetPos() const { return pcPos; }

 protected:
  // The name of the file in exception texts.
  const std::string& rsFileName() const;

  eCGMElem eType;
  SGlobalParams* pSGlobalParams;
  const char* pcPos;  // read position, behind the keyword
  const char* pcEnd;  // the record's terminator
};

// The parser of the colour elements; its colour readers serve the parsers
// derived from it.
class CTextCGMColour : public CStrctTextCGM {
 public:
  using CStrctTextCGM::CStrctTextCGM;
  void ParseParams(CFileCGM& file) override;
  CStructCGM* pCCreateStruct() override;

  // By the colour selection mode and colour model of the state.
  std::int32_t iNextColor(const std::string& file);
  std::int32_t iNextRgb(const std::string& file);
  std::int32_t iNextCmyk(const std::string& file);
  std::int32_t iNextLab(const std::string& file);
  std::int32_t iNextLuv(const std::string& file);

 protected:
  std::int32_t miColor = 0;
};

// Hexadecimal digits (upper case) from pos to end into a new byte array,
// owned by the caller; other characters are skipped, a lone last nibble is
// dropped. pos ends at end.
unsigned char* pucHexToBytes(const char*& pos, const char* end, DWORD& count);
// 8, 16, 24, 32 or 64 by the magnitude of the value.
DWORD uBitsForValue(double value);
