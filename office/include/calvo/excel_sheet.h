// The worksheet driver: cells of one sheet of a CExlAppl's book, addressed
// by column and row counted from 0 ((0, 0) is A1). Columns go up to XFD
// (16,383); cell operations beyond raise CDispatchError, as do invalid
// values. Texts are read as the cells display them.
#pragma once

#include <string>
#include <vector>

#include "calvo/excel_application.h"

// The values callers pass for alignments, line weights and the like.
enum Constants : LONG {
  xlAutomatic = -4105,
  xlColorIndexAutomatic = -4105,
  xlNone = -4142,
  xlLineStyleNone = -4142,
  xlContinuous = 1,
  xlDash = -4115,
  xlDot = -4118,
  xlDouble = -4119,
  xlHairline = 1,
  xlThin = 2,
  xlMedium = -4138,
  xlThick = 4,
  xlGeneral = 1,
  xlLeft = -4131,
  xlCenter = -4108,
  xlRight = -4152,
  xlFill = 5,
  xlJustify = -4130,
  xlCenterAcrossSelection = 7,
  xlDistributed = -4117,
  xlTop = -4160,
  xlBottom = -4107,
  xlEdgeLeft = 7,
  xlEdgeTop = 8,
  xlEdgeBottom = 9,
  xlEdgeRight = 10,
  xlCurrentPlatformText = -4158,
  xlWorkbookDefault = 51,
};

class _Worksheet : public COleDispatchDriver {
 public:
  std::wstring GetName();
  // Raises CDispatchError for a name a sheet cannot have or another sheet has.
  void SetName(const wchar_t* name);
  int GetEnableAutoFilter();
  void SetEnableAutoFilter(int enable);
  // Switches the auto-filter of range (null: the used range) on, or off when the sheet has one.
  void AutoFilter(IDispatch* range);
};

// A range of cells.
class ExcelRange : public COleDispatchDriver {
 public:
  using COleDispatchDriver::COleDispatchDriver;
};

class CExlSheet : public _Worksheet {
 public:
  explicit CExlSheet(CExlAppl& application) : mpApplication(&application) {}

  // "A".."ZZ".."XFD"; empty beyond.
  static std::wstring sGetColName(DWORD column);
  static std::wstring sGetCellName(DWORD column, DWORD row);
  static std::wstring sGetRelCellName(DWORD column, DWORD row);

  // Ranges; each pointer carries one reference for the caller.
  IDispatch* pIGetRange(const std::wstring& cell);
  IDispatch* pIGetRange(DWORD column, DWORD row);
  IDispatch* pIGetRange(DWORD column1, DWORD row1, DWORD column2, DWORD row2);
  IDispatch* pIGetRangeCol(DWORD column, DWORD row1, DWORD row2);
  IDispatch* pIGetRangeRow(DWORD column1, DWORD column2, DWORD row);

  // Binds sheet index (from 0) or the sheet of that name; false when there is none.
  bool oOpen(DWORD index);
  bool oOpen(const std::wstring& name);

  // A text as typed, without formulas: a leading "'" is dropped and the rest kept as text;
  // a plain decimal number becomes that number; anything else is stored as it stands.
  void SetValue(DWORD column, DWORD row, const std::wstring& text);
  void SetValue(DWORD column, DWORD row, double value);
  bool oGetText(DWORD column, DWORD row, std::wstring& text);
  bool oGetText(const std::wstring& cell, std::wstring& text);
  bool oGetRowTexts(DWORD column, DWORD count, DWORD row, std::vector<std::wstring>& texts);
  bool oFindColumns(DWORD column, DWORD count, DWORD row, const std::vector<std::wstring>& titles, DWORD* indexes);
  void GetUsedRange(DWORD& firstColumn, DWORD& columnCount, DWORD& firstRow, DWORD& rowCount);

  void CellBackground(DWORD column, DWORD row, LONG color);
  void CellBackground(DWORD column1, DWORD row1, DWORD column2, DWORD row2, LONG color);
  void CellBackgroundCol(DWORD column, DWORD row1, DWORD row2, LONG color);
  void CellBackgroundRow(DWORD column1, DWORD column2, DWORD row, LONG color);
  void CellBold(DWORD column, DWORD row);
  void CellBoldCol(DWORD column, DWORD row1, DWORD row2);
  void CellBoldRow(DWORD column1, DWORD column2, DWORD row);
  void CellFontSize(DWORD column, DWORD row, double points);
  void CellFontSizeCol(DWORD column, DWORD row1, DWORD row2, double points);
  void CellFontSizeRow(DWORD column1, DWORD column2, DWORD row, double points);
  void CellHAlign(DWORD column, DWORD row, Constants align);
  void CellHAlign(DWORD column1, DWORD row1, DWORD column2, DWORD row2, Constants align);
  void CellHAlignCol(DWORD column, DWORD row1, DWORD row2, Constants align);
  void CellHAlignRow(DWORD column1, DWORD column2, DWORD row, Constants align);
  void CellVAlign(DWORD column, DWORD row, Constants align);
  void CellVAlign(DWORD column1, DWORD row1, DWORD column2, DWORD row2, Constants align);
  void CellVAlignCol(DWORD column, DWORD row1, DWORD row2, Constants align);
  void CellVAlignRow(DWORD column1, DWORD column2, DWORD row, Constants align);
  void CellFrame(DWORD column, DWORD row, Constants weight);
  void CellFrame(DWORD column1, DWORD row1, DWORD column2, DWORD row2, Constants weight);
  void CellFrameRow(DWORD column1, DWORD column2, DWORD row, Constants weight);
  // Frames the range and releases it.
  void CellFrame(ExcelRange& range, Constants weight);
  void CellUnderline(DWORD column, DWORD row, Constants weight = xlThin);
  void CellUnderlineRow(DWORD column1, DWORD column2, DWORD row, Constants weight = xlThin);
  void CellRightline(DWORD column, DWORD row, Constants weight = xlThin);
  void CellRightlineCol(DWORD column, DWORD row1, DWORD row2, Constants weight = xlThin);
  void SetNumberFormat(DWORD column, DWORD row, const std::wstring& format);
  void SetNumberFormatCol(DWORD column, DWORD row1, DWORD row2, const std::wstring& format);
  void SetNumberFormatRow(DWORD column1, DWORD column2, DWORD row, const std::wstring& format);
  void SetStyle(DWORD column, DWORD row, const std::wstring& style);
  void SetStyleCol(DWORD column, DWORD row1, DWORD row2, const std::wstring& style);
  void SetStyleRow(DWORD column1, DWORD column2, DWORD row, const std::wstring& style);
  void SetWrapText(DWORD column, DWORD row, bool wrap);
  void SetWrapTextCol(DWORD column, DWORD row1, DWORD row2, bool wrap);
  void SetWrapTextRow(DWORD column1, DWORD column2, DWORD row, bool wrap);
  void MergeCol(DWORD column, DWORD row1, DWORD row2);
  // Merges and centres.
  void MergeRow(DWORD column1, DWORD column2, DWORD row);
  void SetColumnWidth(DWORD column, double width);
  void SetRowHeight(DWORD row, double height);
  void AutoFitCol(DWORD column);
  void AutoFitRow(DWORD row);

  // Places a PNG, JPEG, GIF or BMP picture at the range's top-left corner (range released).
  // width 0 keeps the natural size, -1 fits it into the merged area, else it is scaled to
  // the given height (kept within the width). Raises CDispatchError.
  void SetPicture(IDispatch* range, const std::wstring& path, double width, double height);
  bool oSetPicture(const std::wstring& cell, const std::wstring& path, double width, double height);
  bool oSetPicture(DWORD column, DWORD row, const std::wstring& path, double width, double height);

 private:
  CExlAppl* mpApplication;
};
