/*
 * Handles what belongs to a whole sheet, its name and filter, and places pictures on it. The
 * _Worksheet methods look up the sheet object behind m_lpDispatch on each call and keep nothing in
 * the driver. SetPicture reports failure by CDispatchError, which both oSetPicture forms turn into
 * false.
 */
#include "calvo/excel_sheet.h"
#include "dispatch/objects.h"
#include "excel/sheet_access.h"

std::wstring _Worksheet::GetName() {
  calvo::CSheetObject& sheet = calvo::rSheetObject(m_lpDispatch);
  return sheet.mpBook->pBook->sSheetName(sheet.muIndex);
}

void _Worksheet::SetName(const wchar_t* name) {
  calvo::CSheetObject& sheet = calvo::rSheetObject(m_lpDispatch);
  // A null name becomes an empty one, which the rename refuses, as the tests show.
  std::wstring text = name != nullptr ? name : L"";
  calvo::Office([&] { sheet.mpBook->pBook->RenameSheet(sheet.muIndex, text); });
}

int _Worksheet::GetEnableAutoFilter() { return calvo::rSheetObject(m_lpDispatch).moEnableAutoFilter ? 1 : 0; }
void _Worksheet::SetEnableAutoFilter(int enable) { calvo::rSheetObject(m_lpDispatch).moEnableAutoFilter = enable != 0; }

void _Worksheet::AutoFilter(IDispatch* range) {
  calvo::CSheetObject& object = calvo::rSheetObject(m_lpDispatch);
  ooxml::CSheet& sheet = calvo::Office([&]() -> ooxml::CSheet& { return object.rSheet(); });
  // The method works as a switch: an existing filter is removed, and the range passed along is
  // then ignored.
  if (sheet.rAutoFilter()) {
    sheet.SetAutoFilter(std::nullopt);
    return;
  }
  ooxml::SRect rect;
  if (range != nullptr) {
    rect = calvo::rRange(range).mRect;
  } else if (!sheet.oUsedRange(rect)) {
    rect = ooxml::SRect{};
  }
  sheet.SetAutoFilter(rect);
}

void CExlSheet::SetPicture(IDispatch* range, const std::wstring& path, double width, double height) {
  calvo::CRangeHolder holder(range);
  ooxml::CSheet& sheet = holder.rSheet();
  const ooxml::SRect& rect = holder.rRect();
  std::string bytes = calvo::Office([&] { return ooxml::sReadFileBytes(path); });
  ooxml::SPictureInfo info;
  if (!ooxml::oReadPictureInfo(bytes, info))
    throw CDispatchError(DISP_E_EXCEPTION, L"The file " + path + L" is not a picture that can be inserted.");
  // Natural size at 96 dots per inch.
  double naturalW = info.uWidth * 0.75, naturalH = info.uHeight * 0.75;
  double newW = naturalW, newH = naturalH;
  if (width != 0 && naturalW > 0 && naturalH > 0) {
    double aspect = naturalW / naturalH;
    if (width == -1) {
      ooxml::SRect area = sheet.MergeArea(rect.uCol1, rect.uRow1);
      double areaW = sheet.dLeft(area.uCol2 + 1) - sheet.dLeft(area.uCol1);
      double areaH = sheet.dTop(area.uRow2 + 1) - sheet.dTop(area.uRow1);
      // The height of the area is tried first. A 2:1 picture in 144 by 7.5 points becomes 15 by
      // 7.5; if 15 were wider than the area, the width would rule.
      newW = aspect * areaH;
      if (newW > areaW) {
        newW = areaW;
        newH = areaW * naturalH / naturalW;
      } else {
        newH = areaH;
      }
    } else {
      // For a 2:1 picture, height 4 gives 11.72 by 23.44 points, within the 27 that width 10
      // allows. Width 5 allows 13.5, so the height drops to 6.75.
      newH = height * 2.93;
      newW = aspect * newH;
      if (newW > width * 2.7) {
        newW = width * 2.7;
        newH = newW * naturalH / naturalW;
      }
    }
  }
  calvo::Office([&] { sheet.AddPicture(bytes, info, rect.uCol1, rect.uRow1, newW, newH); });
}

bool CExlSheet::oSetPicture(const std::wstring& cell, const std::wstring& path, double width, double height) {
  try {
    // The range is looked up inside the try, so a bad cell name gives false too.
    SetPicture(pIGetRange(cell), path, width, height);
    return true;
  } catch (const CDispatchError&) {
    return false;
  }
}

bool CExlSheet::oSetPicture(DWORD column, DWORD row, const std::wstring& path, double width, double height) {
  try {
    SetPicture(pIGetRange(column, row), path, width, height);
    return true;
  } catch (const CDispatchError&) {
    return false;
  }
}
