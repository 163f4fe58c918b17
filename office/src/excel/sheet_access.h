// Ranges of a bound worksheet as the sheet driver uses them.
#pragma once

#include <cmath>
#include <string>

#include "calvo/dispatch.h"
#include "dispatch/objects.h"

namespace calvo {

CSheetObject& rSheetObject(IDispatch* dispatch);
CRangeObject& rRange(IDispatch* dispatch);
// A new range of the sheet; raises CDispatchError for one outside the sheet.
IDispatch* pNewRange(IDispatch* sheet, const ooxml::SRect& rect);

// Takes over the reference of a range pointer and releases it at the end.
class CRangeHolder {
 public:
  explicit CRangeHolder(IDispatch* range) : mHolder(range) {}
  CRangeObject& rObject() { return rRange(mHolder.m_lpDispatch); }
  const ooxml::SRect& rRect() { return rObject().mRect; }
  ooxml::CSheet& rSheet() {
    return Office([&]() -> ooxml::CSheet& { return rObject().mpSheet->rSheet(); });
  }

 private:
  COleDispatchDriver mHolder;
};

// The displayed text of a range's first cell.
inline std::wstring sRangeText(CRangeHolder& range) {
  return range.rSheet().sDisplayText(range.rRect().uCol1, range.rRect().uRow1);
}

}  // namespace calvo
