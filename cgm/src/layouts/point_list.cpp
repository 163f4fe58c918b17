// The point-list layout: the only decoder that steps over the partition
// words of a long-form list.
#include <algorithm>
#include <cstring>
#include <string>

#include "cells/partitions.h"
#include "encoding/codecs.h"
#include "layouts/layouts.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"

namespace {

// Read position in a parameter list split into partitions.
struct SPartitionCursor {
  const char* pcBase;
  std::uint64_t uBytes;    // parameter bytes of the element
  std::uint64_t uPos = 0;  // offset from the parameter start
  std::uint64_t uPartEnd;  // end of the current partition's data
  bool oMore;              // another partition follows

  // Steps over partition words until data is left; false at the end.
  bool oData() {
    while (uPos >= uPartEnd) {
      if (!oMore || uPos + 2 > uBytes) return false;
      const auto word = static_cast<unsigned>(static_cast<unsigned short>(iReadShort(pcBase + uPos)));
      uPos += 2;
      uPartEnd = std::min<std::uint64_t>(uPos + (word & CStructCGM::kPartitionLength), uBytes);
      oMore = (word & CStructCGM::kPartitionFollows) != 0;
    }
    return true;
  }

  // Copies count bytes into out (null: skips them); false when they run out.
  bool oTake(char* out, std::uint64_t count) {
    while (count) {
      if (!oData()) return false;
      const std::uint64_t chunk = std::min(count, uPartEnd - uPos);
      if (out) {
        std::memcpy(out, pcBase + uPos, chunk);
        out += chunk;
      }
      uPos += chunk;
      count -= chunk;
    }
    return true;
  }
};

// Appends the points that lie whole in [in, in + bytes), stride apart.
template <class F>
std::uint64_t uDecodeRun(const char* in, std::uint64_t bytes, DWORD v, DWORD stride,
                         std::pmr::vector<SPoint>& points, F read) {
  std::uint64_t used = 0;
  while (used + 2 * v <= bytes) {
    points.emplace_back(read(in + used), read(in + used + v));
    used += stride;
  }
  return used;
}

// Decodes a run with one precision chosen before the loop.
std::uint64_t uDecodeRunOf(const char* in, std::uint64_t bytes, DWORD stride, const SGlobalParams& state,
                           std::pmr::vector<SPoint>& points) {
  const CStructCGM::SVdcPrec& vdc = state.SVdc;
  const DWORD v = state.uGetVdcSize();
  if (!vdc.oVdcReal) {
    switch (vdc.uVdcIntPrec) {
      case 16: return uDecodeRun(in, bytes, v, stride, points, [](const char* p) -> double { return iReadShort(p); });
      case 32:
        return uDecodeRun(in, bytes, v, stride, points,
                          [](const char* p) -> double { return CStructCGM::iGetInt(p); });
      default: break;
    }
  } else {
    const auto run = [&](auto read) { return uDecodeRun(in, bytes, v, stride, points, read); };
    switch (vdc.eVdcRealPrec) {
      case CStructCGM::eFloat32: return run([](const char* p) { return CStructCGM::dGetFloat32(p); });
      case CStructCGM::eFloat64: return run([](const char* p) { return CStructCGM::dGetFloat64(p); });
      case CStructCGM::eFixed32: return run([](const char* p) { return CStructCGM::dGetFixed32(p); });
      case CStructCGM::eFixed64: return run([](const char* p) { return CStructCGM::dGetFixed64(p); });
    }
  }
  return uDecodeRun(in, bytes, v, stride, points, [&vdc](const char* p) { return dReadVdcOfPrec(p, vdc); });
}

}  // namespace

CStructPointN::CStructPointN(const SInfo& info, DWORD skip)
    : CStructCGM(info),
      mvSPoints(rState().pElementStore ? rState().pElementStore : std::pmr::get_default_resource()),
      muSkip(skip) {
  const SGlobalParams& state = rState();
  const DWORD v = state.uGetVdcSize();
  const std::uint64_t pointBytes = 2ULL * v;
  const std::uint64_t stride = pointBytes + skip;
  SPartitionCursor cursor{pcGetParams(), uGetParamBytes(), 0, uGetParamBytes(), false};
  if (info.oLongForm && info.uLen != 0xFFFFFFFF) {
    const auto word = static_cast<unsigned>(static_cast<unsigned short>(iReadShort(pcGetParams() - 2)));
    cursor.uPartEnd = std::min<std::uint64_t>(word & CStructCGM::kPartitionLength, cursor.uBytes);
    cursor.oMore = (word & CStructCGM::kPartitionFollows) != 0;
  }
  mvSPoints.reserve(cursor.uBytes / stride);
  char gathered[16];
  while (cursor.oData()) {
    // Whole points inside the current partition are decoded in one run.
    const std::uint64_t left = cursor.uPartEnd - cursor.uPos;
    if (left >= stride && stride <= 0xFFFFFFFFULL) {
      const std::uint64_t run = left - left % stride;
      cursor.uPos += uDecodeRunOf(cursor.pcBase + cursor.uPos, run, static_cast<DWORD>(stride), state, mvSPoints);
      continue;
    }
    // A point across a partition word, or the last point of the list.
    if (!cursor.oTake(gathered, pointBytes)) break;
    SPoint point;
    CStructPoint::Read(point, gathered, state);
    mvSPoints.push_back(point);
    if (!cursor.oTake(nullptr, skip)) break;
  }
}

CStructPointN::CStructPointN(eCGMElem type, const SPoint& first, const SPoint& second, SGlobalParams& state)
    : CStructCGM(type, state), mvSPoints{first, second} {
  WritePoints(0);
}

CStructPointN::CStructPointN(eCGMElem type, const std::vector<double>& values, SGlobalParams& state)
    : CStructCGM(type, state) {
  if (values.size() % 2) ThrowCgm(metafold_msg::kInvalidParameter, "CStructPointN");
  mvSPoints.reserve(values.size() / 2);
  for (std::size_t i = 0; i + 1 < values.size(); i += 2) mvSPoints.emplace_back(values[i], values[i + 1]);
  WritePoints(0);
}

CStructPointN::CStructPointN(eCGMElem type, const std::vector<SPoint>& points, SGlobalParams& state, DWORD extra)
    : CStructCGM(type, state), mvSPoints(points.begin(), points.end()) {
  WritePoints(extra);
}

CStructPointN::CStructPointN(eCGMElem type, const SPoint* points, DWORD count, SGlobalParams& state)
    : CStructCGM(type, state), mvSPoints(points, points + count) {
  WritePoints(0);
}

void CStructPointN::WritePoints(DWORD extra) {
  const SGlobalParams& state = rState();
  const DWORD size = 2 * state.uGetVdcSize();
  std::string bytes(mvSPoints.size() * size, '\0');
  for (std::size_t i = 0; i < mvSPoints.size(); ++i)
    CStructPoint::Write(mvSPoints[i], bytes.data() + i * size, state.SVdc);
  SetHeaderAndWrite(bytes.data(), static_cast<DWORD>(bytes.size()), extra);
}

const SPoint& CStructPointN::rSGetFirstPoint() const {
  static const SPoint kNoPoint;
  return mvSPoints.empty() ? kNoPoint : mvSPoints.front();
}

const SPoint& CStructPointN::rSGetLastPoint() const {
  static const SPoint kNoPoint;
  return mvSPoints.empty() ? kNoPoint : mvSPoints.back();
}

bool CStructPointN::oJoinPoints(const CStructPointN& other) {
  const std::uint64_t bytes = metafold_cells::uJoinedParamLen(SElemInfo);
  const std::uint64_t otherBytes = metafold_cells::uJoinedParamLen(other.SElemInfo);
  const std::uint64_t count = mvSPoints.size();
  const std::uint64_t otherCount = other.mvSPoints.size();
  if (count == 0 || otherCount == 0 || bytes % count != 0 || bytes / count * otherCount != otherBytes) return false;
  const std::uint64_t total = bytes + otherBytes;
  if (total > 0x7FFFFFFFULL) return false;
  std::string joined(static_cast<std::size_t>(total), '\0');
  metafold_cells::uCopyJoinedParams(SElemInfo, 0, bytes, joined.data());
  metafold_cells::uCopyJoinedParams(other.SElemInfo, 0, otherBytes, joined.data() + bytes);
  SetHeaderAndWrite(joined.data(), static_cast<DWORD>(total), 0);
  mvSPoints.insert(mvSPoints.end(), other.mvSPoints.begin(), other.mvSPoints.end());
  return true;
}
