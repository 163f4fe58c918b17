// Construction, ownership and editing of an element's encoding.
#include <algorithm>
#include <cstring>
#include <limits>

#include "fundel/numbers.h"
#include "metafold/element.h"
#include "metafold/file.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"

namespace {

char* pcNewEncoding(std::size_t bytes) { return new char[bytes](); }

}  // namespace

CStructCGM::CStructCGM(eCGMElem type, SGlobalParams& state) {
  SElemInfo.eType = type;
  if (const SElem* row = pSGetCGMElement(static_cast<DWORD>(type))) {
    SElemInfo.iClass = row->iClass;
    SElemInfo.uID = row->uID;
  }
  SElemInfo.pSGlobalParams = &state;
}

CStructCGM::CStructCGM(const SInfo& info) : SElemInfo(info) {}

CStructCGM::CStructCGM(const CStructCGM& other)
    : SElemInfo(other.SElemInfo), oOwnsData(other.oOwnsData), pCPrev(other.pCPrev), pCNext(other.pCNext) {
  if (oOwnsData) {
    char* copy = pcNewEncoding(SElemInfo.uLen + 2);
    std::memcpy(copy, other.SElemInfo.pcData, SElemInfo.uLen + 2);
    SElemInfo.pcData = copy;
  }
}

CStructCGM& CStructCGM::operator=(const CStructCGM& other) {
  if (this == &other) return *this;
  const char* data = other.SElemInfo.pcData;
  if (other.oOwnsData) {
    char* copy = pcNewEncoding(other.SElemInfo.uLen + 2);
    std::memcpy(copy, data, other.SElemInfo.uLen + 2);
    data = copy;
  }
  if (oOwnsData) delete[] SElemInfo.pcData;
  SElemInfo = other.SElemInfo;
  SElemInfo.pcData = data;
  oOwnsData = other.oOwnsData;
  pCPrev = other.pCPrev;
  pCNext = other.pCNext;
  return *this;
}

CStructCGM::~CStructCGM() {
  if (oOwnsData) delete[] SElemInfo.pcData;
}

void CStructCGM::SetHeader(DWORD length) {
  if (oOwnsData) delete[] SElemInfo.pcData;
  oOwnsData = true;
  const bool longForm = length >= 31;
  SElemInfo.oLongForm = longForm;
  SElemInfo.uHeaderLen = longForm ? 4 : 2;
  const long long partitions = (static_cast<long long>(length) - 1) / 32766;
  char* buffer = pcNewEncoding(SElemInfo.uHeaderLen + 2 * partitions + length);
  SElemInfo.pcData = buffer;
  WriteShort(buffer, static_cast<int>((static_cast<DWORD>(SElemInfo.iClass) << 12) | (SElemInfo.uID << 5) |
                                      (longForm ? 31 : length)));
  if (!longForm) {
    SElemInfo.uLen = length;
    return;
  }
  SElemInfo.uLen = 0;
  DWORD position = 2;
  DWORD remaining = length;
  while (remaining) {
    const DWORD part = std::min<DWORD>(remaining, 32766);
    WriteShort(buffer + position, static_cast<int>(remaining > 32766 ? 0xFFFE : part));
    SElemInfo.uLen += part + 2;
    remaining -= part;
    position += 32768;
  }
}

void CStructCGM::WriteParamBytes(DWORD offset, const char* bytes, DWORD len) {
  char* buffer = const_cast<char*>(SElemInfo.pcData);
  if (!SElemInfo.oLongForm) {
    std::memcpy(buffer + 2 + offset, bytes, len);
    return;
  }
  // Walk the partition words of the encoding: the file's partitions may be
  // of any length.
  const std::uint64_t end = static_cast<std::uint64_t>(SElemInfo.uLen) + 2;
  std::uint64_t word = 2;
  std::uint64_t base = 0;
  while (len && word + 2 <= end) {
    const auto head = static_cast<unsigned>(static_cast<unsigned short>(sGetShort(buffer + word)));
    const std::uint64_t part = std::min<std::uint64_t>(head & kPartitionLength, end - word - 2);
    if (offset < base + part) {
      const std::uint64_t within = offset - base;
      const DWORD chunk = static_cast<DWORD>(std::min<std::uint64_t>(len, part - within));
      std::memcpy(buffer + word + 2 + within, bytes, chunk);
      offset += chunk;
      bytes += chunk;
      len -= chunk;
    }
    base += part;
    word += 2 + part;
    if (!(head & kPartitionFollows)) break;
  }
}

CStructCGM::CStructCGM(CStructCGM&& other) noexcept
    : SElemInfo(other.SElemInfo), oOwnsData(other.oOwnsData), pCPrev(other.pCPrev), pCNext(other.pCNext) {
  if (other.oOwnsData) {
    other.oOwnsData = false;
    other.SElemInfo.pcData = nullptr;
    other.SElemInfo.uLen = 0;
  }
}

CStructCGM& CStructCGM::operator=(CStructCGM&& other) noexcept {
  if (this == &other) return *this;
  if (oOwnsData) delete[] SElemInfo.pcData;
  SElemInfo = other.SElemInfo;
  oOwnsData = other.oOwnsData;
  pCPrev = other.pCPrev;
  pCNext = other.pCNext;
  if (other.oOwnsData) {
    other.oOwnsData = false;
    other.SElemInfo.pcData = nullptr;
    other.SElemInfo.uLen = 0;
  }
  return *this;
}

void CStructCGM::SetHeaderAndWrite(const char* bytes, DWORD size, DWORD extra) {
  SetHeader(size + extra);
  WriteParamBytes(0, bytes, size);
}

void CStructCGM::CopyData(int delta) {
  if (oOwnsData && delta == 0) return;
  const DWORD oldLen = SElemInfo.uLen;
  if (delta < 0 && static_cast<DWORD>(-static_cast<long long>(delta)) > oldLen)
    ThrowCgm(metafold_msg::kInvalidParameter, "CopyData");
  DWORD newLen = static_cast<DWORD>(static_cast<long long>(oldLen) + delta);
  // A long form of several partitions keeps its partition words as they are.
  const bool partitioned =
      SElemInfo.oLongForm && oldLen >= 2 && (sGetShort(SElemInfo.pcData + 2) & kPartitionFollows) != 0;
  if (partitioned && delta == 0) {
    char* copy = pcNewEncoding(oldLen + 2);
    std::memcpy(copy, SElemInfo.pcData, oldLen + 2);
    if (oOwnsData) delete[] SElemInfo.pcData;
    SElemInfo.pcData = copy;
    oOwnsData = true;
    return;
  }
  bool up = false, down = false;
  if (newLen >= 31 && !SElemInfo.oLongForm) {
    newLen += 2;
    up = true;
  } else if (newLen <= 30 && SElemInfo.oLongForm) {
    newLen -= 2;
    down = true;
  }
  char* buffer = const_cast<char*>(SElemInfo.pcData);
  if (!(oOwnsData && delta <= 0 && !up)) {
    buffer = pcNewEncoding(std::max(oldLen, newLen) + 2);
    std::memcpy(buffer, SElemInfo.pcData, oldLen + 2);
    if (oOwnsData) delete[] SElemInfo.pcData;
  }
  if (down) std::memmove(buffer + 2, buffer + 4, oldLen - 2);
  if (up) std::memmove(buffer + 4, buffer + 2, oldLen);
  if (up) SElemInfo.oLongForm = true;
  if (down) SElemInfo.oLongForm = false;
  SElemInfo.uHeaderLen = SElemInfo.oLongForm ? 4 : 2;
  if (!SElemInfo.oLongForm) {
    buffer[1] = static_cast<char>((static_cast<unsigned char>(buffer[1]) & 0xE0) | newLen);
  } else if (newLen <= 32768) {
    buffer[1] = static_cast<char>(static_cast<unsigned char>(buffer[1]) | 31);
    WriteShort(buffer + 2, static_cast<int>(newLen - 2));
  }
  SElemInfo.uLen = newLen;
  SElemInfo.pcData = buffer;
  oOwnsData = true;
}

void CStructCGM::Out(eOutput, const char*, std::string&) const {}

void CStructCGM::Out(FILE* file) const {
  if (!SElemInfo.pcData) return;
  std::fwrite(SElemInfo.pcData, 1, SElemInfo.uLen + 2, file);
  if (SElemInfo.uLen & 1) std::fputc(0, file);
}

void CStructCGM::GetHeader(const char* end, SInfo& info) {
  const char* p = info.pcData;
  if (p >= end || end - p < 2) {
    info.uLen = 0xFFFFFFFF;
    return;
  }
  const auto avail = static_cast<std::uint64_t>(end - p);
  const auto word = static_cast<unsigned>(static_cast<unsigned short>(sGetShort(p)));
  info.iClass = static_cast<std::int32_t>(word >> 12);
  info.uID = (word >> 5) & 0x7F;
  const DWORD n = word & 0x1F;
  info.oLongForm = n == 31;
  info.uHeaderLen = info.oLongForm ? 4 : 2;
  if (!info.oLongForm) {
    info.uLen = n;
  } else {
    std::uint64_t c = 2, q = 2, len = 0;
    for (;;) {
      if (q + 2 > avail) {
        info.uLen = 0xFFFFFFFF;
        return;
      }
      const auto d = static_cast<unsigned>(static_cast<unsigned short>(sGetShort(p + q)));
      len = c + (d & kPartitionLength);
      q += (d & kPartitionLength) + 2;
      c = len + 2;
      if (!(d & kPartitionFollows)) break;
    }
    info.uLen = static_cast<DWORD>(len);
  }
  if (info.uLen >= avail) info.uLen = 0xFFFFFFFF;
}

DWORD CStructCGM::uGetParamBytes() const {
  const DWORD len = SElemInfo.uLen;
  if (len == 0xFFFFFFFF || len + 2 < SElemInfo.uHeaderLen) return 0;
  return len + 2 - SElemInfo.uHeaderLen;
}

const char* CStructCGM::pcGetParam(DWORD offset, DWORD size) const {
  if (static_cast<std::uint64_t>(offset) + size > uGetParamBytes()) ThrowPastEnd(offset);
  return pcGetParams() + offset;
}

void CStructCGM::ThrowPastEnd(DWORD offset) const {
  const bool known = SElemInfo.eType >= 0 && static_cast<DWORD>(SElemInfo.eType) < guCGMElemCount;
  const std::string keyword = known ? CFileCGM::sGetKeyword(SElemInfo.eType) : std::string("UNKNOWN");
  ThrowCgm(guCgmErrPrematureEnd, keyword, sGetStrHexA(SElemInfo.uHeaderLen + offset));
}

bool CStructCGM::oIsFigure() const {
  return SElemInfo.pCParent && SElemInfo.pCParent->eGetType() == eCGMBeginFigure;
}

void CStructCGM::GetExtentPoint(const SPoint& point, SPoint* extent) {
  if (extent[0].x == std::numeric_limits<double>::max()) {
    extent[0] = extent[1] = point;
    return;
  }
  extent[0].x = std::min(extent[0].x, point.x);
  extent[0].y = std::min(extent[0].y, point.y);
  extent[1].x = std::max(extent[1].x, point.x);
  extent[1].y = std::max(extent[1].y, point.y);
}
