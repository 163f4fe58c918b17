// The element base of every CGM element object, the element info from which
// elements are read, the binary element header (ISO/IEC 8632-3) and the
// byte-level primitives.
//
// An element read from a file points into the file's buffer and does not own
// it; one built from values, or edited, owns its encoding. Parameter readers
// never read outside the element's bytes: a parameter that ends past them
// throws 38901 (keyword, offset of the parameter from the element start).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <list>
#include <memory_resource>
#include <string>
#include <vector>

#include "fundel/geometry.h"
#include "metafold/catalogue.h"
#include "metafold/svg_written_path.h"
#include "win/types.h"

struct SGlobalParams;
class CStructCGM;

// The element list of a file object; its nodes come from the file's own pool.
using TCgmElementList = std::pmr::list<CStructCGM*>;

// Element info: filled per element while a binary file is read and handed to
// the element's constructor.
struct SInfo {
  const char* pcData = nullptr;  // first byte of the header word
  DWORD uLen = 0;                // bytes after the header word; 0xFFFFFFFF: runs past the data
  DWORD uDepth = 0;              // number of open BEGIN elements
  std::int32_t iClass = 0;
  DWORD uID = 0;
  DWORD uHeaderLen = 0;          // 2 short form, 4 long form
  bool oLongForm = false;
  eCGMElem eType = eCGMUnknown;
  SGlobalParams* pSGlobalParams = nullptr;
  bool oValid = true;            // false marks a faulty element
  CStructCGM* pCParent = nullptr;  // innermost open BEGIN element

  // Moves pcData to the next element: uLen + pad + 2 bytes on.
  void MoveNext() { pcData += uLen + (uLen & 1) + 2; }
};

// The interface of elements with points.
class CStructConnectable {
 public:
  // The element's first and last point, where a following element may join it.
  virtual const SPoint& rSGetFirstPoint() const = 0;
  virtual const SPoint& rSGetLastPoint() const = 0;

 protected:
  CStructConnectable() = default;
  CStructConnectable(const CStructConnectable&) = default;
  CStructConnectable& operator=(const CStructConnectable&) { return *this; }
  ~CStructConnectable() = default;
};

class CStructCGM {
 public:
  // What a parse builds, what a save writes, what a listing shows.
  enum eOutput : std::int32_t {
    eOutParseHotspots = 0,
    eOutListOffsets = 4,
    eOutListParams = 8,
    eOutSaveBinary = 0x10,
    eOutSaveSvg = 0x20,
    eOutParseDescriptors = 64,
  };
  // The form of a real number.
  enum eRealPrec : std::int32_t {
    eFloat32 = 0,
    eFloat64 = 1,
    eFixed32 = 2,
    eFixed64 = 3,
  };
  // Columns and selection of a hotspot listing.
  enum eListHS : std::int32_t {
    eListHSSelected = 0,
    eListHSAll = 1,
    eListHSWithId = 2,
  };
  // Which hotspots a listing selects (oCompareNameText).
  enum eCompareType : std::int32_t {
    eCompareNone = 0,
    eCompareName = 1,
    eCompareNameOrLetter = 2,
    eCompareCorrected = 3,
  };
  // A partition word of a long-form encoding: its top bit says another
  // partition follows, the other bits give this partition's length in bytes.
  static constexpr unsigned kPartitionFollows = 0x8000, kPartitionLength = 0x7FFF;
  // VDC type and precisions.
  struct SVdcPrec {
    bool oVdcReal = false;
    DWORD uVdcIntPrec = 16;
    eRealPrec eVdcRealPrec = eFixed32;
  };

  // An element built from values: no encoding until SetHeader.
  CStructCGM(eCGMElem type, SGlobalParams& state);
  // An element read from a binary file: the encoding stays in the file buffer.
  explicit CStructCGM(const SInfo& info);
  // Copies own a copy of an owned encoding; a borrowed one stays borrowed.
  CStructCGM(const CStructCGM& other);
  CStructCGM& operator=(const CStructCGM& other);
  // A move hands an owned encoding over and leaves the source without one
  // (null data, length 0); a borrowed one stays with both.
  CStructCGM(CStructCGM&& other) noexcept;
  CStructCGM& operator=(CStructCGM&& other) noexcept;

  // Makes the encoding private and changes its parameter length by delta.
  virtual void CopyData(int delta);
  virtual ~CStructCGM();

  // Elements come from the heap, or with new (store) from a pool such as
  // the one a file object reads its elements into; delete gives each back
  // where it came from (to a pool that frees nothing singly, nothing).
  static void* operator new(std::size_t size) { return operator new(size, nullptr); }
  static void* operator new(std::size_t size, std::pmr::memory_resource* store);
  static void operator delete(void* element);
  // Gives back an element whose constructor threw.
  static void operator delete(void* element, std::pmr::memory_resource*) { operator delete(element); }

  eCGMElem eGetType() const { return SElemInfo.eType; }
  // Appends the parameters to a listing line; the base appends nothing.
  virtual void Out(eOutput flags, const char* fileStart, std::string& text) const;
  // Writes the binary encoding and a pad byte when uLen is odd.
  virtual void Out(FILE* file) const;
  // Applies the element to the metafile state; the base does nothing.
  virtual void PostConstructor() {}
  // Widens extent[0] (minimum) and extent[1] (maximum); the base does nothing.
  virtual void GetExtent(SPoint* /*extent*/) {}
  // Moves the element's points by the offsets; the base has none.
  virtual void Shift(double /*dx*/, double /*dy*/) {}
  // True when the element lies within the VDC extent; the base always does.
  virtual bool oIsInsideOfCanvas() { return true; }
  // The element's SVG; empty in the base.
  virtual std::string sConvertSVG() { return {}; }
  // Appends what sConvertSVG returns; an element may note the paths it
  // wrote in the plain form (metafold/svg_written_path.h) in written, when
  // given, or note none.
  virtual void AppendSVG(std::string& out, std::vector<SSvgWrittenPath>* /*written*/) { out += sConvertSVG(); }

  void SetDepth(DWORD depth) { SElemInfo.uDepth = depth; }
  DWORD uGetDepth() const { return SElemInfo.uDepth; }
  void SetParent(CStructCGM* parent) { SElemInfo.pCParent = parent; }
  CStructCGM* pCGetParent() const { return SElemInfo.pCParent; }
  void SetPrevStruct(CStructCGM* prev) { pCPrev = prev; }
  CStructCGM* pCGetPrev() const { return pCPrev; }
  void SetNextStruct(CStructCGM* next) { pCNext = next; }
  CStructCGM* pCGetNext() const { return pCNext; }
  const SInfo& rSGetInfo() const { return SElemInfo; }
  void SetValid(bool valid) { SElemInfo.oValid = valid; }
  bool oOwnsEncoding() const { return oOwnsData; }
  // True when the parent is a BEGIN FIGURE.
  bool oIsFigure() const;
  // True when the box of the two points overlaps or touches the VDC extent.
  bool oIsInsideOfCanvasPt(const SPoint& p, const SPoint& q) const;
  // True for a BEGIN APPLICATION STRUCTURE whose identifier starts with
  // "isostructure" in lower case.
  static bool oIsIsoStructure(const CStructCGM* element);
  // False for an element directly inside an application structure whose
  // visibility is off.
  static bool oIsVisible(const CStructCGM* element);
  // The identifier of a BEGIN APPLICATION STRUCTURE (lower-cased on request);
  // empty for null and any other element.
  static std::string sGetBegApsID(const CStructCGM* element, bool lower);

  // Decodes the header at info.pcData; end is one byte behind the data.
  static void GetHeader(const char* end, SInfo& info);
  // Gives the element a new encoding of its own for length parameter bytes
  // and writes the header and partition words.
  void SetHeader(DWORD length);

  // One listing line: head, with eOutListParams a blank and the parameters,
  // then "\n".
  static void OutStruct(const CStructCGM* element, eOutput flags, const char* fileStart, std::string& text);

  // Widens the box extent[0..1] by the point; a box whose extent[0].x is the
  // largest double is empty.
  static void GetExtentPoint(const SPoint& point, SPoint* extent);

  // Byte primitives, most significant byte first; the caller provides room.
  static void WriteShort(char* out, int value);
  static void WriteEnum(char* out, int value) { WriteShort(out, value); }
  static void WriteInt(char* out, int value);
  static void WriteFloat32(char* out, double value);
  static void WriteFloat64(char* out, double value);
  static void WriteFixed32(char* out, double value);
  static void WriteFixed64(char* out, double value);
  // Count and bytes, one byte a character; throws 38903 from 32768 bytes.
  static void WriteString(char* out, const std::string& text);
  // With twoBytes each character is written as 0 and its byte, the count in
  // bytes. Returns the bytes written (uGetSingleStrLen).
  static DWORD WriteString(char* out, const std::string& text, bool twoBytes);
  // The readers of the writers above.
  static short sGetShort(const char* in);
  static short sGetEnum(const char* in) { return sGetShort(in); }
  static int iGetInt(const char* in);
  static double dGetFloat32(const char* in);
  static double dGetFloat64(const char* in);
  static double dGetFixed32(const char* in);
  static double dGetFixed64(const char* in);
  // Float64 for form 1, Float32 for every other form.
  static double dGetFloat(const char* in, eRealPrec form);
  // Three bytes, the first in bits 0-7.
  static int iGetColor(const char* in);
  // Encoded size of a string parameter.
  static DWORD uGetSingleStrLen(const std::string& text, bool twoBytes);

  // The bytes a string parameter at data takes (count bytes included), or
  // false when its count bytes or its text would reach end.
  static bool oStringFits(const char* data, const char* end, DWORD count, std::uint64_t& consumed);
  // Decodes a string parameter (count 0: read from the count byte); the
  // caller has checked with oStringFits. Adds 38930 for placeholders.
  static std::string sGetStringFetchLen(const char* data, std::uint64_t& consumed, const SGlobalParams& state,
                                        DWORD count, bool clean);
  // sGetStringFetchLen without the bytes taken.
  static std::string sGetString(const char* data, const SGlobalParams& state, DWORD count, bool clean);

 protected:
  // Appends the head of the element's listing line.
  void OutHeader(eOutput flags, const char* fileStart, std::string& text) const;

  // The parameter start and the number of parameter bytes of the element.
  const char* pcGetParams() const { return SElemInfo.pcData + SElemInfo.uHeaderLen; }
  char* pcGetOwnParams() { return const_cast<char*>(pcGetParams()); }
  // 0 for an element without a length.
  DWORD uGetParamBytes() const;
  // Writes len bytes at a parameter offset of an own encoding, stepping over
  // the partition words of a list longer than one partition.
  void WriteParamBytes(DWORD offset, const char* bytes, DWORD len);
  // SetHeader for size + extra bytes, then the first size bytes from bytes.
  void SetHeaderAndWrite(const char* bytes, DWORD size, DWORD extra);
  // The parameter at offset, checked to lie with size bytes in the element.
  const char* pcGetParam(DWORD offset, DWORD size) const;
  // Throws 38901 for a parameter at offset that does not fit.
  [[noreturn]] void ThrowPastEnd(DWORD offset) const;

  // The parameter at offset in the state's precisions; a parameter past the
  // end throws 38901 (ThrowPastEnd).
  short sGetShortP(DWORD offset) const;
  short sGetEnumP(DWORD offset) const { return sGetShortP(offset); }
  int iGetIntP(DWORD offset) const;
  int iGetIntPrecP(DWORD offset) const;
  int iGetIntPrecP(DWORD offset, DWORD bits) const;
  int iGetIndexPrecP(DWORD offset) const;
  int iGetNameP(DWORD offset) const;
  double dGetRealPrecP(DWORD offset) const;
  double dGetVDCP(DWORD offset) const;
  std::string sGetStringP(DWORD offset, DWORD count, bool clean) const;

  SGlobalParams& rState() const { return *SElemInfo.pSGlobalParams; }

  SInfo SElemInfo;
  bool oOwnsData = false;
  CStructCGM* pCPrev = nullptr;
  CStructCGM* pCNext = nullptr;
};

// Reader of single bits and bit fields, most significant bit of each byte
// first. It does not know the buffer's end: callers check pcGetPosition.
class CBitStreamer {
 public:
  explicit CBitStreamer(const char* data) : mpcStart(data), mpcByte(data) {}
  // The next count bits (up to 64), the first read the most significant;
  // throws 0xFFFFFFFF above 64.
  std::uint64_t iReadBits(int count);
  bool oReadBit();
  // Moves by count bits; negative moves back.
  void Skip(int count);
  // Moves to the next multiple of bytes * 8 bits from the start.
  void Align(unsigned bytes);
  void Reset() {
    mpcByte = mpcStart;
    miBit = 0;
  }
  // The byte of the next unread bit, rounded up to a whole byte.
  const char* pcGetPosition() const { return mpcByte + (miBit ? 1 : 0); }

 private:
  const char* mpcStart;
  const char* mpcByte;
  int miBit = 0;  // 0 to 7 within *mpcByte
};
