// Workbooks of the xlsx format: sheets of cells with shared and inline
// strings, cell formats (number formats, fonts, fills, borders, alignment,
// named cell styles), merges, column widths, row heights, the auto-filter
// and pictures. A book opened from a file keeps what the model does not
// hold: sheets that are not changed are written back byte for byte, and a
// changed sheet keeps its other elements. Formulas keep their stored value;
// nothing is calculated.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ooxml/package.h"
#include "win/types.h"

namespace ooxml {

enum class eCellType : std::uint8_t { Empty, Number, Text, Boolean, Error };

struct SCell {
  DWORD uCol = 0;
  DWORD uStyle = 0;  // index of the cell format
  eCellType eType = eCellType::Empty;
  double dNumber = 0;           // numbers; 0 or 1 for Boolean
  std::int32_t iString = -1;    // texts and errors: index in the book's strings
  std::int32_t iFormula = -1;   // a formula read from the file, kept as written
};

struct SRow {
  DWORD uRow = 0;
  double dHeight = 0;  // points; 0 for the default
  bool oCustomHeight = false;
  bool oHidden = false;
  std::vector<SCell> vCells;  // ordered by column
};

struct SColumns {
  DWORD uMin = 0, uMax = 0;  // counted from 0, inclusive
  double dWidth = 0;
  bool oCustomWidth = false;
  bool oHidden = false;
  DWORD uStyle = 0;
};

struct SRect {
  DWORD uCol1 = 0, uRow1 = 0, uCol2 = 0, uRow2 = 0;
  bool operator==(const SRect&) const = default;
  bool oContains(DWORD col, DWORD row) const { return col >= uCol1 && col <= uCol2 && row >= uRow1 && row <= uRow2; }
};

// The largest column (XFD) and row of a sheet, counted from 0.
constexpr DWORD guMaxColumn = 16383;
constexpr DWORD guMaxRow = 1048575;

// "A".."XFD" for 0..16383; empty beyond.
std::wstring sColumnName(DWORD column);
// Reads "B7", "$B$7" or "A1:C3" (a single cell gives a one-cell rect); false when malformed or out of range.
bool oParseReference(const std::wstring& text, SRect& rect);
std::wstring sReference(const SRect& rect);

// A change to a cell format.
struct SStyleChange {
  enum eChange { Bold, FontSize, FillColor, HAlign, VAlign, Wrap, NumberFormat, BorderEdge, NamedStyle } eKind;
  double dValue = 0;     // FontSize points; Wrap 0 or 1
  COLORREF uColor = 0;   // FillColor: red in the low byte
  std::wstring sValue;   // alignment ("center", ...), number format code, edge ("top", ...), style name
  std::wstring sBorderStyle;  // BorderEdge: "thin", "medium", ...
};

// Natural size and kind of a PNG, JPEG, GIF or BMP picture; false for other data.
struct SPictureInfo {
  std::string sExtension, sContentType;
  DWORD uWidth = 0, uHeight = 0;  // pixels
};
bool oReadPictureInfo(const std::string& bytes, SPictureInfo& info);

class CWorkbook;

class CSheet {
 public:
  CSheet(CWorkbook& book, std::wstring name);
  ~CSheet();
  CSheet(const CSheet&) = delete;
  CSheet& operator=(const CSheet&) = delete;

  const std::wstring& rsName() const { return msName; }
  CWorkbook& rBook() const { return *mpBook; }

  const SCell* pCell(DWORD col, DWORD row) const;
  // The cell, created empty when missing; marks the sheet changed.
  SCell& rCell(DWORD col, DWORD row);
  void SetNumber(DWORD col, DWORD row, double value);
  void SetText(DWORD col, DWORD row, const std::wstring& text);
  // The text as the cell displays it under its number format.
  std::wstring sDisplayText(DWORD col, DWORD row) const;
  std::wstring sDisplayText(const SCell& cell) const;
  // The rectangle from the first to the last cell holding a value or a format; false when empty.
  bool oUsedRange(SRect& rect) const;
  const std::vector<SRow>& vRows() const;
  // The row, created when missing; marks the sheet changed.
  SRow& rRow(DWORD row);

  // Applies a change to the format of every cell of rect (edges: the cells along that edge).
  void ApplyStyle(const SRect& rect, const SStyleChange& change);

  double dColumnWidth(DWORD col) const;  // characters; the book's default when unset
  void SetColumnWidth(DWORD col, double width);
  double dRowHeight(DWORD row) const;  // points; 15 when unset
  void SetRowHeight(DWORD row, double height);
  // Column left edges and row top edges in points.
  double dLeft(DWORD col) const;
  double dTop(DWORD row) const;

  const std::vector<SRect>& vMerges() const;
  // Merges rect; merges it overlaps are taken into it. The top-left cell keeps its value.
  void Merge(const SRect& rect);
  // The merged area holding the cell, or the cell itself.
  SRect MergeArea(DWORD col, DWORD row) const;

  const std::optional<SRect>& rAutoFilter() const;
  void SetAutoFilter(const std::optional<SRect>& rect);

  // Places a picture with its top-left corner at (left, top) points of the
  // cell grid and the given size in points.
  void AddPicture(const std::string& bytes, const SPictureInfo& info, DWORD col, DWORD row, double width, double height);
  std::size_t uPictureCount() const;

  bool oChanged() const { return moChanged; }
  void MarkChanged(bool changed = true) { moChanged = changed; }

  struct SImpl;
  SImpl& rImpl() { return *mpImpl; }
  const SImpl& rImpl() const { return *mpImpl; }
  void SetNameRaw(std::wstring name) { msName = std::move(name); }

 private:
  CWorkbook* mpBook;
  std::wstring msName;
  bool moChanged = false;
  std::unique_ptr<SImpl> mpImpl;
};

class CWorkbook {
 public:
  // A new book of sheets "Sheet1".."SheetN" (at least one).
  static std::unique_ptr<CWorkbook> pCreate(DWORD sheets);
  // Reads an xlsx package. Throws COfficeError when it is not one.
  static std::unique_ptr<CWorkbook> pOpen(const std::wstring& path);
  static std::unique_ptr<CWorkbook> pOpenBytes(const char* data, std::size_t size);
  // Reads an XML Spreadsheet 2003 file into a new book. Throws COfficeError for other files.
  static std::unique_ptr<CWorkbook> pOpenSpreadsheetXml(const std::wstring& path);
  ~CWorkbook();
  CWorkbook(const CWorkbook&) = delete;
  CWorkbook& operator=(const CWorkbook&) = delete;

  DWORD uSheetCount() const;
  // The sheet, read from the package on first use. Throws COfficeError when it cannot be read.
  CSheet& rSheet(DWORD index);
  // Index of the sheet of that name (without case), -1 when there is none.
  int iFindSheet(const std::wstring& name) const;
  std::wstring sSheetName(DWORD index) const;
  // Renames a sheet; throws COfficeError for names a sheet cannot have (empty, longer than 31,
  // one of : \ / ? * [ ], a leading or trailing apostrophe, or taken by another sheet).
  void RenameSheet(DWORD index, const std::wstring& name);

  bool oDate1904() const;

  // Writes the book (see COfficeError on reading); false when the file cannot be written, the old one kept.
  bool oSave(const std::wstring& path);
  // The package with every change applied.
  const CPackage& rCommit();

  // Strings shared by the cells of all sheets.
  std::int32_t iAddString(const std::wstring& text);
  const std::wstring& rsString(std::int32_t index) const;

  // Cell formats.
  DWORD uDerivedStyle(DWORD style, const SStyleChange& change);
  const std::wstring& rsNumberFormat(DWORD style) const;
  double dFontSize(DWORD style) const;
  bool oBold(DWORD style) const;
  double dDefaultColumnWidth() const;

  struct SImpl;
  SImpl& rImpl() { return *mpImpl; }

 private:
  CWorkbook();
  std::unique_ptr<SImpl> mpImpl;
};

}  // namespace ooxml
