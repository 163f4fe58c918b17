// Structured data records (ISO/IEC 8632-1, binary form of ISO/IEC 8632-3): a
// typed list of values carried by one parameter, used by application
// structure attributes, tiles and escapes. Eight data types are supported;
// the others are refused with 38903.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fundel/geometry.h"
#include "win/types.h"

struct SGlobalParams;

class CSDR {
 public:
  enum eTypeSDR : std::int32_t {
    eSdrNone = 0,
    eSdrInteger = 6,
    eSdrIF16 = 9,
    eSdrIF32 = 10,
    eSdrIndex = 11,
    eSdrReal = 12,
    eSdrStringFixed = 14,
    eSdrVdc = 16,
    eSdrBitStream = 20,
  };

  // One value; the record owns its text and byte block.
  class CValue {
   public:
    struct SBitStream {
      unsigned char* pucData = nullptr;
      DWORD uLen = 0;
    };
    explicit CValue(eTypeSDR type) : eType(type) {}
    CValue(const CValue& other);
    CValue& operator=(const CValue&) = delete;
    ~CValue();

    eTypeSDR eType;
    int iValue = 0;
    double dValue = 0.0;
    std::string* psValue = nullptr;
    SBitStream SBits;  // type 20
  };

  // Decodes a binary record starting at its count byte; maxLen is the number
  // of bytes the caller allows. Throws 38904 for a count beyond maxLen or
  // values past the count, 38903 for an unsupported type.
  CSDR(const char* data, DWORD maxLen, const SGlobalParams& state);
  // The clear-text form: groups of data type, count and values; the flag
  // has no effect. Throws 38900 for a missing number, 38903 for a type
  // without support.
  CSDR(const std::string& text, SGlobalParams& state, bool textForm);
  // One string value (type 14).
  CSDR(const std::string& text, const SGlobalParams& state);
  // A polygon region: index 3, then x and y of every point as VDC.
  CSDR(const std::vector<SPoint>& points, const SGlobalParams& state);
  // A rectangle region: index 1, then the four values as VDC.
  CSDR(double x1, double y1, double x2, double y2, const SGlobalParams& state);
  // Four 32-bit integers.
  CSDR(int a, int b, int c, int d, const SGlobalParams& state);
  // An empty record.
  CSDR(bool empty, const SGlobalParams& state);
  CSDR(const CSDR& other);
  CSDR& operator=(const CSDR& other);
  ~CSDR();

  // Appends a value that the record then owns.
  void Add(CValue* value);
  const std::vector<std::unique_ptr<CValue>>& rvGetValues() const { return vValues; }
  DWORD uGetValueLen() const { return static_cast<DWORD>(vValues.size()); }
  void SetPackElements(bool pack) { oPackElements = pack; }
  bool oGetPackElems() const { return oPackElements; }

  // The value list itself, to change in place.
  std::vector<std::unique_ptr<CValue>>& rvGetValues() { return vValues; }
  // Takes the values over and releases the previous ones.
  void SetValueVector(std::vector<std::unique_ptr<CValue>> values) { vValues = std::move(values); }

  // Type of value i, or eSdrNone past the end.
  eTypeSDR eGetTypeAt(DWORD i) const;
  // Integer of a type 6, 9, 10 or 11 value; 0 past the end; throws otherwise.
  int iGetValueAt(DWORD i) const;
  // Real of type 12 or 16, or an integer type as double; throws otherwise.
  double dGetValueAt(DWORD i) const;
  const std::string& rsGetValueAt(DWORD i) const;
  CValue::SBitStream& rSGetValueAt(DWORD i);
  // Integer types store the value truncated toward zero.
  void SetValueAt(DWORD i, double value);
  void SetValueAt(DWORD i, const std::string& text);

  // Bytes of the binary form, count bytes included.
  DWORD uGetLen() const;
  // Writes the binary form; the caller provides uGetLen bytes.
  void Out(char* out) const;
  // Appends the values as listing text, each followed by a blank.
  void Out(std::string& text) const;

 private:
  CValue& rValueOfType(DWORD i, bool (*accepts)(eTypeSDR)) const;
  DWORD uGetValueSize(const CValue& value) const;

  bool oPackElements = true;
  std::vector<std::unique_ptr<CValue>> vValues;
  const SGlobalParams* pSGlobalParams;
};
