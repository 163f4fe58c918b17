// Books of the XML Spreadsheet 2003 format, read into a new workbook.
#include <cwchar>
#include <map>

#include "workbook/book_impl.h"

namespace ooxml {

namespace {

// Reads an XML Spreadsheet 2003 document into a newly created workbook. The whole file is parsed
// into an element tree, its styles are indexed by ID, and then each worksheet is walked through
// columns, rows and cells. Positions are implicit: a running counter gives the place of the next
// element unless an Index attribute sets it. Styles are turned into workbook styles when a cell
// first uses them. The style map and sheet list point into the tree, which therefore has to
// outlive the walk.
const wchar_t* const kSpreadsheetNs = L"urn:schemas-microsoft-com:office:spreadsheet";

// Compares only the part after the colon, so ss:Index and Index both match, while a declaration
// such as xmlns:Index does not. A missing attribute gives the same empty string as an empty one.
std::wstring sSsAttr(const SXmlElem& elem, std::wstring_view local) {
  for (const auto& [name, value] : elem.vAttrs) {
    std::size_t colon = name.find(L':');
    std::wstring_view nameLocal = colon == std::wstring::npos ? std::wstring_view(name) : std::wstring_view(name).substr(colon + 1);
    if (nameLocal == local && name.compare(0, 6, L"xmlns:") != 0) return value;
  }
  return std::wstring();
}

// Counts days from 1970-01-01 in the Gregorian calendar. The year is taken to begin in March,
// which puts the leap day at its end. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and
// doe 135080, so 584388 + 135080 - 719468 = 0.
long lDaysFromCivil(long y, long m, long d) {
  y -= m <= 2 ? 1 : 0;
  long era = (y >= 0 ? y : y - 399) / 400;
  long yoe = y - era * 400;
  long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool oReadDateTime(const std::wstring& text, double& serial) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  double s = 0;
  // Three fields are enough, so a date without a time counts as midnight.
  if (std::swscanf(text.c_str(), L"%d-%d-%dT%d:%d:%lf", &y, &mo, &d, &h, &mi, &s) < 3) return false;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || y < 1900 || y > 9999) return false;
  // 1900-03-01 is 61 days after the base and stays 61. 1900-02-28 is 60 days after it and becomes
  // 59, so no real date gets serial 60.
  long days = lDaysFromCivil(y, mo, d) - lDaysFromCivil(1899, 12, 30);
  if (days < 61) days -= 1;  // before the day the 1900 system counts that never was
  serial = static_cast<double>(days) + (h * 3600 + mi * 60 + s) / 86400.0;
  return true;
}

std::wstring sFormatOf(const std::wstring& name) {
  static const std::map<std::wstring, std::wstring> kNamed = {
      {L"General", L""},          {L"General Number", L""},     {L"Fixed", L"0.00"},
      {L"Standard", L"#,##0.00"}, {L"Percent", L"0.00%"},       {L"Scientific", L"0.00E+00"},
      {L"Short Date", L"yyyy-mm-dd"}, {L"Medium Date", L"dd-mmm-yy"}, {L"Long Date", L"dddd, mmmm dd, yyyy"},
      {L"General Date", L"yyyy-mm-dd h:mm"}, {L"Short Time", L"h:mm"}, {L"Medium Time", L"h:mm AM/PM"},
      {L"Long Time", L"h:mm:ss"}, {L"@", L"@"}};
  auto it = kNamed.find(name);
  // A name that is not in the table is taken to be a format code itself. An empty result, as for
  // General, makes the caller record no change.
  return it != kNamed.end() ? it->second : name;
}

std::vector<SStyleChange> vStyleChanges(const SXmlElem& style) {
  std::vector<SStyleChange> changes;
  if (const SXmlElem* format = style.pChild(L"NumberFormat")) {
    std::wstring code = sFormatOf(sSsAttr(*format, L"Format"));
    if (!code.empty()) changes.push_back(SStyleChange{SStyleChange::NumberFormat, 0, 0, code, L""});
  }
  if (const SXmlElem* font = style.pChild(L"Font")) {
    if (sSsAttr(*font, L"Bold") == L"1") changes.push_back(SStyleChange{SStyleChange::Bold, 0, 0, L"", L""});
    double size = 0;
    if (oReadNumber(sSsAttr(*font, L"Size"), size) && size > 0)
      changes.push_back(SStyleChange{SStyleChange::FontSize, size, 0, L"", L""});
  }
  if (const SXmlElem* interior = style.pChild(L"Interior")) {
    std::wstring color = sSsAttr(*interior, L"Color");
    if (color.size() == 7 && color[0] == L'#') {
      unsigned long rgb = std::wcstoul(color.c_str() + 1, nullptr, 16);
      // A COLORREF has red in its lowest byte, so red and blue change places: #FF8000 becomes
      // 0x000080FF.
      COLORREF windows = static_cast<COLORREF>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
      changes.push_back(SStyleChange{SStyleChange::FillColor, 0, windows, L"", L""});
    }
  }
  if (const SXmlElem* alignment = style.pChild(L"Alignment")) {
    std::wstring h = sAsciiLower(sSsAttr(*alignment, L"Horizontal")), v = sAsciiLower(sSsAttr(*alignment, L"Vertical"));
    if (h == L"left" || h == L"center" || h == L"right" || h == L"justify")
      changes.push_back(SStyleChange{SStyleChange::HAlign, 0, 0, h, L""});
    if (v == L"top" || v == L"center" || v == L"bottom" || v == L"justify")
      changes.push_back(SStyleChange{SStyleChange::VAlign, 0, 0, v, L""});
    if (sSsAttr(*alignment, L"WrapText") == L"1") changes.push_back(SStyleChange{SStyleChange::Wrap, 1, 0, L"", L""});
  }
  return changes;
}

}  // namespace

std::unique_ptr<CWorkbook> CWorkbook::pOpenSpreadsheetXml(const std::wstring& path) {
  std::string bytes = sReadFileBytes(path);
  auto root = pParseXml(bytes, "workbook");
  std::wstring prefix;
  std::size_t colon = root->sName.find(L':');
  if (colon != std::wstring::npos) prefix = root->sName.substr(0, colon);
  std::wstring ns = root->sAttr(prefix.empty() ? L"xmlns" : L"xmlns:" + prefix);
  if (root->sLocal() != L"Workbook" || ns != kSpreadsheetNs)
    throw COfficeError(L"The file is not an XML spreadsheet.");
  std::vector<SXmlElem*> sheets = root->vChildElems(L"Worksheet");
  if (sheets.empty()) throw COfficeError(L"The XML spreadsheet has no worksheet.");
  // One sheet is created for each Worksheet element, up to 255; those beyond are not read. The
  // loop below indexes sheets by the book's own sheet count.
  auto book = pCreate(static_cast<DWORD>(std::min<std::size_t>(sheets.size(), 255)));
  std::map<std::wstring, const SXmlElem*> styles;
  if (const SXmlElem* list = root->pChild(L"Styles"))
    for (const SXmlElem* style : list->vChildElems(L"Style")) styles[sSsAttr(*style, L"ID")] = style;
  std::map<std::wstring, DWORD> xfs;
  // Applies a style's changes one after another, starting from style 0, and remembers the result,
  // so the derivation runs once for each ID. An unknown ID gives style 0.
  auto xfOf = [&](const std::wstring& id) -> DWORD {
    auto found = xfs.find(id);
    if (found != xfs.end()) return found->second;
    DWORD xf = 0;
    auto style = styles.find(id);
    if (style != styles.end())
      for (const SStyleChange& change : vStyleChanges(*style->second)) xf = book->uDerivedStyle(xf, change);
    xfs[id] = xf;
    return xf;
  };
  for (DWORD s = 0; s < book->uSheetCount(); ++s) {
    const SXmlElem& sheetElem = *sheets[s];
    std::wstring name = sSsAttr(sheetElem, L"Name");
    try {
      if (!name.empty()) book->RenameSheet(s, name);
    } catch (const COfficeError&) {
      // A name no sheet can have keeps the default one.
    }
    CSheet& sheet = book->rSheet(s);
    const SXmlElem* table = sheetElem.pChild(L"Table");
    if (table == nullptr) continue;
    DWORD column = 0;
    for (const SXmlElem* col : table->vChildElems(L"Column")) {
      double index = 0, width = 0;
      // Index counts from 1 and is tested before the cast. Columns without Index, with Index 4 and
      // again without land at 0, 3 and 4.
      if (oReadNumber(sSsAttr(*col, L"Index"), index) && index >= 1 && index <= guMaxColumn + 1)
        column = static_cast<DWORD>(index) - 1;
      // A Width of 48 gives (64 - 5) / 7, about 8.43. Widths below 3.75 would turn negative and
      // are held at 0.
      if (oReadNumber(sSsAttr(*col, L"Width"), width) && width > 0 && column <= guMaxColumn)
        sheet.SetColumnWidth(column, std::min(255.0, std::max(0.0, (width / 0.75 - 5) / 7)));
      ++column;
    }
    DWORD row = 0;
    for (const SXmlElem* rowElem : table->vChildElems(L"Row")) {
      double index = 0, height = 0;
      if (oReadNumber(sSsAttr(*rowElem, L"Index"), index) && index >= 1 && index <= guMaxRow + 1)
        row = static_cast<DWORD>(index) - 1;
      if (row > guMaxRow) break;
      if (oReadNumber(sSsAttr(*rowElem, L"Height"), height) && height > 0 && height <= 409) sheet.SetRowHeight(row, height);
      DWORD col = 0;
      for (const SXmlElem* cell : rowElem->vChildElems(L"Cell")) {
        if (oReadNumber(sSsAttr(*cell, L"Index"), index) && index >= 1 && index <= guMaxColumn + 1)
          col = static_cast<DWORD>(index) - 1;
        if (col > guMaxColumn) break;
        std::wstring styleId = sSsAttr(*cell, L"StyleID");
        // rCell is called even when the cell has no Data, so a blank cell keeps its style.
        if (!styleId.empty()) sheet.rCell(col, row).uStyle = xfOf(styleId);
        if (const SXmlElem* data = cell->pChild(L"Data")) {
          std::wstring type = sSsAttr(*data, L"Type"), text = data->sAllText();
          double number = 0;
          // A Number or DateTime whose text cannot be read falls through to the last branch and is
          // stored as text.
          if (type == L"Number" && oReadNumber(text, number)) {
            sheet.SetNumber(col, row, number);
          } else if (type == L"DateTime" && oReadDateTime(text, number)) {
            sheet.SetNumber(col, row, number);
          } else if (type == L"Boolean") {
            SCell& c = sheet.rCell(col, row);
            c.eType = eCellType::Boolean;
            c.dNumber = text == L"1" ? 1 : 0;
          } else if (type == L"Error") {
            SCell& c = sheet.rCell(col, row);
            c.eType = eCellType::Error;
            c.iString = book->iAddString(text);
          } else {
            sheet.SetText(col, row, text);
          }
        }
        double across = 0, down = 0;
        oReadNumber(sSsAttr(*cell, L"MergeAcross"), across);
        oReadNumber(sSsAttr(*cell, L"MergeDown"), down);
        // Both spans are limited while still doubles, so the casts below get values that fit a
        // DWORD and the sums cannot overflow.
        across = std::min(std::max(across, 0.0), 16384.0);
        down = std::min(std::max(down, 0.0), 1048576.0);
        if (across > 0 || down > 0) {
          // The merge is cut at the sheet's edge. A cell at column 1, row 1 with MergeAcross 2 and
          // MergeDown 1 covers columns 1 to 3 and rows 1 to 2.
          SRect merge{col, row, std::min(guMaxColumn, col + static_cast<DWORD>(across)),
                      std::min(guMaxRow, row + static_cast<DWORD>(down))};
          sheet.Merge(merge);
        }
        // The next cell lands to the right of the merged span, at column 4 in that example.
        // Without a span the step is 1.
        col += 1 + static_cast<DWORD>(across);
      }
      ++row;
    }
  }
  return book;
}

}  // namespace ooxml
