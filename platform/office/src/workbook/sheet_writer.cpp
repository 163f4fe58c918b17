// The worksheet part written from the model, with the elements it does not hold in their places.
#include <algorithm>

#include "win/utf8.h"
#include "workbook/book_impl.h"

namespace ooxml {

namespace {

// Builds the worksheet XML as UTF-8 text from the sheet model. Each child of the root is first
// made as a pair of rank and text, the ranks being the positions in the reader's element order,
// and elements the reader kept join the same list. After a sort by rank the texts are joined. The
// cells are the exception: an empty item holds their place, and they are written straight into the
// output when it is reached.
const wchar_t* const kMainNs = L"http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const wchar_t* const kRelNs = L"http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The digits come out lowest first and are then copied backwards: 407 is buffered as 7, 0, 4. The
// loop body runs before the test, so 0 still gives one digit, and a DWORD needs at most ten.
void AppendUnsigned(std::string& out, DWORD value) {
  char buffer[16];
  int n = 0;
  do {
    buffer[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (n > 0) out += buffer[--n];
}

std::string sRangeText(const SRect& rect) { return sUtf16ToUtf8(sReference(rect)); }

}  // namespace

std::string sWriteSheet(const CSheet& sheet) {
  const CSheet::SImpl& impl = sheet.rImpl();
  std::string out;
  std::size_t cells = 0;
  for (const SRow& row : impl.vRows) cells += row.vCells.size();
  out.reserve(cells * 40 + 1024);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<worksheet";
  auto attrs = impl.vRootAttrs;
  bool main = false, rel = false;
  std::wstring relPrefix = L"r";
  for (const auto& [name, value] : attrs) {
    if (name == L"xmlns" && value == kMainNs) main = true;
    // A prefix the root already binds to the relationships namespace is reused, and the drawing
    // element below takes the same one for its id.
    if (name.compare(0, 6, L"xmlns:") == 0 && value == kRelNs) {
      rel = true;
      relPrefix = name.substr(6);
    }
  }
  // The elements made here have no prefix, so the main namespace has to be the default one.
  if (!main) attrs.insert(attrs.begin(), {L"xmlns", kMainNs});
  if (!rel) {
    // A prefix "r" taken by something else gets a neighbour.
    for (const auto& [name, value] : attrs)
      if (name == L"xmlns:r") relPrefix = L"zr";
    attrs.emplace_back(L"xmlns:" + relPrefix, kRelNs);
  }
  for (const auto& [name, value] : attrs) {
    out += ' ';
    out += sUtf16ToUtf8(name);
    out += "=\"";
    AppendEscaped(out, value, true);
    out += '"';
  }
  out += '>';

  std::vector<std::pair<int, std::string>> items;
  SRect used;
  items.emplace_back(1, "<dimension ref=\"" + (sheet.oUsedRange(used) ? sRangeText(used) : std::string("A1")) + "\"/>");
  if (!impl.vColumns.empty()) {
    std::string cols = "<cols>";
    for (const SColumns& c : impl.vColumns) {
      cols += "<col min=\"";
      AppendUnsigned(cols, c.uMin + 1);
      cols += "\" max=\"";
      AppendUnsigned(cols, c.uMax + 1);
      cols += "\" width=\"";
      AppendNumber(cols, c.dWidth > 0 ? c.dWidth : sheet.rBook().dDefaultColumnWidth());
      cols += '"';
      if (c.uStyle != 0) {
        cols += " style=\"";
        AppendUnsigned(cols, c.uStyle);
        cols += '"';
      }
      if (c.oHidden) cols += " hidden=\"1\"";
      if (c.oCustomWidth) cols += " customWidth=\"1\"";
      cols += "/>";
    }
    items.emplace_back(4, cols + "</cols>");
  }
  items.emplace_back(5, std::string());  // the cells, written in place below
  if (impl.autoFilter) {
    // The copied XML may hold filter criteria that belong to the range it was read with. Once the
    // range differs, or nothing was read, a bare element with the new range is written.
    items.emplace_back(10, impl.autoFilter == impl.readAutoFilter && !impl.sAutoFilterXml.empty()
                               ? impl.sAutoFilterXml
                               : "<autoFilter ref=\"" + sRangeText(*impl.autoFilter) + "\"/>");
  }
  if (!impl.vMerges.empty()) {
    std::string merges = "<mergeCells count=\"" + std::to_string(impl.vMerges.size()) + "\">";
    for (const SRect& m : impl.vMerges) merges += "<mergeCell ref=\"" + sRangeText(m) + "\"/>";
    items.emplace_back(14, merges + "</mergeCells>");
  }
  if (!impl.sDrawingRelId.empty())
    items.emplace_back(29, "<drawing " + sUtf16ToUtf8(relPrefix) + ":id=\"" + impl.sDrawingRelId + "\"/>");
  for (const auto& kept : impl.vKept) items.push_back(kept);
  // The sort has to be stable: kept elements of equal rank, such as several conditionalFormatting
  // at 16, stay in the order they were read, behind any model item of that rank.
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  const CWorkbook& book = sheet.rBook();
  const auto& strings = const_cast<CWorkbook&>(book).rImpl().vStrings;
  std::vector<std::string> columnNames;
  for (const auto& item : items) {
    // An unknown element read after sheetData also has rank 5, but its text is not empty; only the
    // placeholder gets past this test.
    if (item.first != 5 || !item.second.empty()) {
      out += item.second;
      continue;
    }
    out += "<sheetData>";
    for (const SRow& row : impl.vRows) {
      // A row is written if a cell in it has a value, a style or a formula, or if the row is
      // hidden or has a custom height.
      bool anyCell = false;
      for (const SCell& c : row.vCells)
        anyCell = anyCell || c.eType != eCellType::Empty || c.uStyle != 0 || c.iFormula >= 0;
      if (!anyCell && !row.oCustomHeight && !row.oHidden) continue;
      out += "<row r=\"";
      AppendUnsigned(out, row.uRow + 1);
      out += '"';
      if (row.dHeight > 0) {
        out += " ht=\"";
        AppendNumber(out, row.dHeight);
        out += '"';
      }
      if (row.oCustomHeight) out += " customHeight=\"1\"";
      if (row.oHidden) out += " hidden=\"1\"";
      out += '>';
      for (const SCell& c : row.vCells) {
        if (c.eType == eCellType::Empty && c.uStyle == 0 && c.iFormula < 0) continue;
        if (c.uCol >= columnNames.size()) {
          for (DWORD k = static_cast<DWORD>(columnNames.size()); k <= c.uCol; ++k)
            columnNames.push_back(sUtf16ToUtf8(sColumnName(k)));
        }
        out += "<c r=\"";
        out += columnNames[c.uCol];
        AppendUnsigned(out, row.uRow + 1);
        out += '"';
        if (c.uStyle != 0) {
          out += " s=\"";
          AppendUnsigned(out, c.uStyle);
          out += '"';
        }
        bool formula = c.iFormula >= 0 && static_cast<std::size_t>(c.iFormula) < impl.vFormulas.size();
        // Each case ends the start tag and already writes the opening bracket of the v element,
        // whose name follows further down. With a formula that bracket is taken off, the stored f
        // element is put in, and the bracket is added again. An empty cell without a formula is
        // closed at once.
        switch (c.eType) {
          case eCellType::Number:
            out += "><";
            break;
          case eCellType::Text:
            // A formula's text result is written out in the cell itself, while plain text is
            // written as its index into vStrings.
            out += formula ? " t=\"str\"><" : " t=\"s\"><";
            break;
          case eCellType::Boolean:
            out += " t=\"b\"><";
            break;
          case eCellType::Error:
            out += " t=\"e\"><";
            break;
          default:
            out += formula ? "><" : "/>";
        }
        if (c.eType == eCellType::Empty && !formula) continue;
        if (formula) {
          out.pop_back();
          out += impl.vFormulas[static_cast<std::size_t>(c.iFormula)];
          if (c.eType == eCellType::Empty) {
            out += "</c>";
            continue;
          }
          out += '<';
        }
        out += "v>";
        if (c.eType == eCellType::Number) {
          AppendNumber(out, c.dNumber);
        } else if (c.eType == eCellType::Boolean) {
          out += c.dNumber != 0 ? '1' : '0';
        } else if (c.eType == eCellType::Text && !formula) {
          AppendUnsigned(out, static_cast<DWORD>(c.iString));
        } else {
          // Reached for errors and for text results of formulas; iString must be a valid index
          // into vStrings for both.
          AppendEscaped(out, strings[static_cast<std::size_t>(c.iString)], false);
        }
        out += "</v></c>";
      }
      out += "</row>";
    }
    out += "</sheetData>";
  }
  out += "</worksheet>";
  return out;
}

}  // namespace ooxml
