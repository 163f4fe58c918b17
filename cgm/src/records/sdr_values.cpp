// Values of a structured data record: construction, copies and typed access.
#include <cstring>
#include <string>

#include "encoding/codecs.h"
#include "metafold/messages.h"
#include "metafold/state.h"
#include "records/sdr.h"

// Builds values, copies records and gives checked access to single values. Records own their
// values through vValues, and each value frees its own text and byte block, which is why copying
// has to duplicate both. Typed reads and writes go through rValueOfType, which tests position and
// type before it hands out a reference. Of the typed getters, only iGetValueAt answers a position
// past the end with a value; the others throw.
CSDR::CValue::CValue(const CValue& other) : eType(other.eType), iValue(other.iValue), dValue(other.dValue) {
  if (other.psValue) psValue = new std::string(*other.psValue);
  if (other.SBits.pucData) {
    SBits.pucData = new unsigned char[other.SBits.uLen ? other.SBits.uLen : 1];
    std::memcpy(SBits.pucData, other.SBits.pucData, other.SBits.uLen);
  }
  SBits.uLen = other.SBits.uLen;
}

CSDR::CValue::~CValue() {
  delete psValue;
  delete[] SBits.pucData;
}

namespace {

CSDR::CValue* pNewIntValue(CSDR::eTypeSDR type, int value) {
  auto* v = new CSDR::CValue(type);
  v->iValue = value;
  return v;
}

CSDR::CValue* pNewRealValue(CSDR::eTypeSDR type, double value) {
  auto* v = new CSDR::CValue(type);
  v->dValue = value;
  return v;
}

bool oIsIntType(CSDR::eTypeSDR type) {
  return type == CSDR::eSdrInteger || type == CSDR::eSdrIF16 || type == CSDR::eSdrIF32 || type == CSDR::eSdrIndex;
}
bool oIsRealType(CSDR::eTypeSDR type) { return type == CSDR::eSdrReal || type == CSDR::eSdrVdc; }
bool oIsNumberType(CSDR::eTypeSDR type) { return oIsIntType(type) || oIsRealType(type); }
bool oIsStringType(CSDR::eTypeSDR type) { return type == CSDR::eSdrStringFixed; }
bool oIsBitStreamType(CSDR::eTypeSDR type) { return type == CSDR::eSdrBitStream; }

[[noreturn]] void ThrowSdrType(int type) { ThrowCgm(guCgmErrNotImplemented, "SDR data type " + std::to_string(type)); }

}  // namespace

CSDR::CSDR(const std::string& text, const SGlobalParams& state) : pSGlobalParams(&state) {
  auto* v = new CValue(eSdrStringFixed);
  v->psValue = new std::string(text);
  Add(v);
}

// Three points give seven values, which packing writes as two groups: one index and six VDC
// values. Without points only the index remains.
CSDR::CSDR(const std::vector<SPoint>& points, const SGlobalParams& state) : pSGlobalParams(&state) {
  Add(pNewIntValue(eSdrIndex, 3));
  for (const SPoint& p : points) {
    Add(pNewRealValue(eSdrVdc, p.x));
    Add(pNewRealValue(eSdrVdc, p.y));
  }
}

CSDR::CSDR(double x1, double y1, double x2, double y2, const SGlobalParams& state) : pSGlobalParams(&state) {
  Add(pNewIntValue(eSdrIndex, 1));
  for (double value : {x1, y1, x2, y2}) Add(pNewRealValue(eSdrVdc, value));
}

CSDR::CSDR(int a, int b, int c, int d, const SGlobalParams& state) : pSGlobalParams(&state) {
  for (int value : {a, b, c, d}) Add(pNewIntValue(eSdrIF32, value));
}

CSDR::CSDR(bool, const SGlobalParams& state) : pSGlobalParams(&state) {}

// The values are duplicated but the state pointer is shared, so both records are sized and written
// with the same precisions.
CSDR::CSDR(const CSDR& other) : oPackElements(other.oPackElements), pSGlobalParams(other.pSGlobalParams) {
  vValues.reserve(other.vValues.size());
  for (const auto& value : other.vValues) vValues.push_back(std::make_unique<CValue>(*value));
}

CSDR& CSDR::operator=(const CSDR& other) {
  if (this == &other) return *this;
  // The new list is complete before the old one is given up, so a failed allocation leaves this
  // record as it was. The state pointer is not assigned; the record goes on using the precisions
  // of its own state.
  std::vector<std::unique_ptr<CValue>> copy;
  copy.reserve(other.vValues.size());
  for (const auto& value : other.vValues) copy.push_back(std::make_unique<CValue>(*value));
  vValues = std::move(copy);
  oPackElements = other.oPackElements;
  return *this;
}

CSDR::~CSDR() = default;

// The pointer must come from new, must not be null because eGetTypeAt reads through it, and must
// not be added twice, since each entry deletes its value.
void CSDR::Add(CValue* value) { vValues.emplace_back(value); }

CSDR::eTypeSDR CSDR::eGetTypeAt(DWORD i) const { return i < vValues.size() ? vValues[i]->eType : eSdrNone; }

CSDR::CValue& CSDR::rValueOfType(DWORD i, bool (*accepts)(eTypeSDR)) const {
  const eTypeSDR type = eGetTypeAt(i);
  // A position past the end arrives here as eSdrNone, so the list is not indexed out of range
  // below.
  if (type == eSdrNone || !accepts(type)) ThrowSdrType(type);
  return *vValues[i];
}

int CSDR::iGetValueAt(DWORD i) const {
  // Tested first because rValueOfType would throw for such a position.
  if (i >= vValues.size()) return 0;
  return rValueOfType(i, oIsIntType).iValue;
}

double CSDR::dGetValueAt(DWORD i) const {
  const CValue& value = rValueOfType(i, oIsNumberType);
  return oIsIntType(value.eType) ? value.iValue : value.dValue;
}

const std::string& CSDR::rsGetValueAt(DWORD i) const { return *rValueOfType(i, oIsStringType).psValue; }

CSDR::CValue::SBitStream& CSDR::rSGetValueAt(DWORD i) { return rValueOfType(i, oIsBitStreamType).SBits; }

void CSDR::SetValueAt(DWORD i, double number) {
  CValue& value = rValueOfType(i, oIsNumberType);
  // Integer types keep the low 32 bits of the truncated number: 2.9 is stored as 2 and 4294967295
  // as -1. Real types take the number unchanged.
  if (oIsIntType(value.eType))
    value.iValue = static_cast<int>(static_cast<std::uint32_t>(llTruncSaturated(number)));
  else
    value.dValue = number;
}

void CSDR::SetValueAt(DWORD i, const std::string& text) { *rValueOfType(i, oIsStringType).psValue = text; }
