// Worksheets and shared strings read through the streaming reader.
#include <algorithm>
#include <cstring>

#include "win/utf8.h"
#include "workbook/book_impl.h"
#include "xml/sax.h"

namespace ooxml {

namespace {

// Turns worksheet and shared-string XML into the workbook model in one pass of SAX events. The
// sheet handler counts depth to tell the root, its children and the cell data apart. Rows, cells,
// columns and merges become model entries, while formulas, the filter and elements the model has
// no place for are copied as text by the raw writer. Those last carry a rank, an index into this
// table, by which the sheet writer puts them back in order. Cells refer to shared strings by
// index, so the strings have to be loaded before the sheets.
const wchar_t* const kWorksheetOrder[] = {
    L"sheetPr", L"dimension", L"sheetViews", L"sheetFormatPr", L"cols", L"sheetData", L"sheetCalcPr",
    L"sheetProtection", L"protectedRanges", L"scenarios", L"autoFilter", L"sortState", L"dataConsolidate",
    L"customSheetViews", L"mergeCells", L"phoneticPr", L"conditionalFormatting", L"dataValidations", L"hyperlinks",
    L"printOptions", L"pageMargins", L"pageSetup", L"headerFooter", L"rowBreaks", L"colBreaks", L"customProperties",
    L"cellWatches", L"ignoredErrors", L"smartTags", L"drawing", L"legacyDrawing", L"legacyDrawingHF", L"drawingHF",
    L"picture", L"oleObjects", L"controls", L"webPublishItems", L"tableParts", L"extLst"};

// SAX text comes as a pointer and a length and need not end in a zero, so the lengths are compared
// first and wmemcmp stays within both.
bool oEq(const wchar_t* text, int len, const wchar_t* word) {
  std::size_t n = std::wcslen(word);
  return static_cast<std::size_t>(len) == n && std::wmemcmp(text, word, n) == 0;
}

// Serialises the events of an element and its content as they come.
class CRawWriter {
 public:
  std::string msOut;
  int miDepth = 0;
  std::vector<std::pair<std::wstring, std::wstring>> mvPending;

  // The tag stays without its closing bracket until the next event shows whether the element has
  // content: Text or a child's Start closes it, while an End right after it makes the element
  // self-closing. Pairs in mvPending are written ahead of the element's own attributes and used up
  // here.
  void Start(const wchar_t* qName, int qLen, ISAXAttributes* attributes) {
    CloseTag();
    msOut += '<';
    msOut += sUtf16ToUtf8(std::wstring_view(qName, static_cast<std::size_t>(qLen)));
    for (const auto& [name, value] : mvPending) Attr(name, value);
    mvPending.clear();
    int count = attributes->iGetLength();
    for (int i = 0; i < count; ++i) Attr(attributes->sGetQName(i), attributes->sGetValue(i));
    mbOpen = true;
    ++miDepth;
    mvNames.emplace_back(qName, static_cast<std::size_t>(qLen));
  }
  // Has to pair with a Start, because the name for the end tag is taken from the back of mvNames.
  // Once miDepth is back at 0, msOut holds the whole element.
  void End() {
    --miDepth;
    if (mbOpen) {
      msOut += "/>";
      mbOpen = false;
    } else {
      msOut += "</" + sUtf16ToUtf8(mvNames.back()) + ">";
    }
    mvNames.pop_back();
  }
  void Text(const wchar_t* chars, int len) {
    CloseTag();
    AppendEscaped(msOut, std::wstring_view(chars, static_cast<std::size_t>(len)), false);
  }
  void Reset() {
    msOut.clear();
    miDepth = 0;
    mbOpen = false;
    mvNames.clear();
  }

 private:
  void Attr(const std::wstring& name, const std::wstring& value) {
    msOut += ' ';
    msOut += sUtf16ToUtf8(name);
    msOut += "=\"";
    AppendEscaped(msOut, value, true);
    msOut += '"';
  }
  void CloseTag() {
    if (mbOpen) msOut += '>';
    mbOpen = false;
  }
  bool mbOpen = false;
  std::vector<std::wstring> mvNames;
};


// The range is tested before the cast, because converting a double that does not fit a DWORD is
// undefined. A fraction is cut off, and on failure value keeps what the caller put in it.
bool oReadDword(const std::wstring& text, DWORD& value) {
  double number = 0;
  if (!oReadNumber(text, number) || number < 0 || number > 4294967295.0) return false;
  value = static_cast<DWORD>(number);
  return true;
}

// "B7" as column and row counted from 0.
bool oCellPosition(const std::wstring& ref, DWORD& col, DWORD& row) {
  // The letters form a base-26 number whose digits run from 1 to 26: "AA10" gives 1 * 26 + 1 = 27,
  // hence column 26, and row 9. At most three letters and eight digits are taken, so neither sum
  // can overflow. The caller checks the column against the sheet's limit.
  DWORD c = 0, r = 0;
  std::size_t i = 0;
  while (i < ref.size() && ref[i] >= L'A' && ref[i] <= L'Z' && i < 3) c = c * 26 + static_cast<DWORD>(ref[i++] - L'A' + 1);
  if (c == 0) return false;
  std::size_t digits = 0;
  while (i < ref.size() && ref[i] >= L'0' && ref[i] <= L'9' && digits < 8) {
    r = r * 10 + static_cast<DWORD>(ref[i++] - L'0');
    ++digits;
  }
  if (r == 0 || i != ref.size()) return false;
  col = c - 1;
  row = r - 1;
  return true;
}

class CSheetHandler : public CSaxBase {
 public:
  explicit CSheetHandler(CSheet& sheet) : mSheet(sheet), mImpl(sheet.rImpl()) {}

  HRESULT startElement(const wchar_t*, int, const wchar_t* local, int localLen, const wchar_t* qName, int qLen,
                       ISAXAttributes* attrs) override {
    // Counted before the test for a copy under way, as endElement counts down in the same place; a
    // copied subtree thus leaves the depth right for what follows it.
    ++miDepth;
    if (mRaw.miDepth > 0) {
      mRaw.mvPending = std::move(mvMappings);
      mvMappings.clear();
      mRaw.Start(qName, qLen, attrs);
      return S_OK;
    }
    if (miDepth == 1) {
      // Namespace declarations and attributes of the root are kept together, because fragments
      // copied further down may use these prefixes and the sheet writer repeats them on its own
      // root.
      mImpl.vRootAttrs = std::move(mvMappings);
      mvMappings.clear();
      for (int i = 0; i < attrs->iGetLength(); ++i) mImpl.vRootAttrs.emplace_back(attrs->sGetQName(i), attrs->sGetValue(i));
      return S_OK;
    }
    if (miDepth == 2) return StartTop(local, localLen, qName, qLen, attrs);
    if (moInData) return StartData(local, localLen, qName, qLen, attrs);
    if (miDepth == 3 && moInCols && oEq(local, localLen, L"col")) ReadColumn(attrs);
    if (miDepth == 3 && moInMerges && oEq(local, localLen, L"mergeCell")) {
      for (int i = 0; i < attrs->iGetLength(); ++i) {
        SRect rect;
        if (attrs->sGetLocalName(i) == L"ref" && oParseReference(attrs->sGetValue(i), rect)) mImpl.vMerges.push_back(rect);
      }
    }
    mvMappings.clear();
    return S_OK;
  }

  HRESULT endElement(const wchar_t*, int, const wchar_t* local, int localLen, const wchar_t*, int) override {
    --miDepth;
    if (mRaw.miDepth > 0) {
      mRaw.End();
      if (mRaw.miDepth == 0) FinishRaw();
      return S_OK;
    }
    if (miDepth == 1) {
      // Depth 1 after the count down means that a child of the root has ended, and with it
      // whichever section was open.
      moInData = moInCols = moInMerges = false;
    } else if (moInData) {
      if (oEq(local, localLen, L"v")) {
        moInValue = false;
      } else if (oEq(local, localLen, L"t") && moInInline) {
        moInText = false;
      } else if (oEq(local, localLen, L"is")) {
        moInInline = false;
      } else if (oEq(local, localLen, L"c")) {
        FinishCell();
      }
    }
    return S_OK;
  }

  HRESULT characters(const wchar_t* chars, int len) override {
    if (mRaw.miDepth > 0) {
      mRaw.Text(chars, len);
    } else if (moInValue || moInText) {
      // A SAX reader may deliver one text in several calls, so the pieces are joined here and
      // interpreted only when the cell ends.
      msValue.append(chars, static_cast<std::size_t>(len));
    }
    return S_OK;
  }

 private:
  enum class eCapture { Kept, AutoFilter, Formula };

  // From here until the depth of mRaw returns to 0, every event goes into the copy, and FinishRaw
  // then stores it according to meCapture.
  void StartRaw(eCapture kind, const wchar_t* qName, int qLen, ISAXAttributes* attrs, int rank) {
    meCapture = kind;
    miRank = rank;
    mRaw.Reset();
    mRaw.mvPending = std::move(mvMappings);
    mvMappings.clear();
    mRaw.Start(qName, qLen, attrs);
  }

  void FinishRaw() {
    if (meCapture == eCapture::Kept) {
      mImpl.vKept.emplace_back(miRank, std::move(mRaw.msOut));
    } else if (meCapture == eCapture::AutoFilter) {
      mImpl.sAutoFilterXml = std::move(mRaw.msOut);
    } else {
      // The index is the place the text is about to take, so it has to be read before the
      // push_back. The cell is still open at this point and mCell is its record.
      mCell.iFormula = static_cast<std::int32_t>(mImpl.vFormulas.size());
      mImpl.vFormulas.push_back(std::move(mRaw.msOut));
    }
    mRaw.Reset();
  }

  HRESULT StartTop(const wchar_t* local, int localLen, const wchar_t* qName, int qLen, ISAXAttributes* attrs) {
    // An element that is not in the table takes the rank of the one before it. After hyperlinks,
    // rank 18, it is ranked 18 too and stays behind it when the writer sorts.
    int rank = miLastRank;
    for (int i = 0; i < static_cast<int>(std::size(kWorksheetOrder)); ++i)
      if (oEq(local, localLen, kWorksheetOrder[i])) rank = i;
    miLastRank = rank;
    std::wstring_view name(local, static_cast<std::size_t>(localLen));
    if (name == L"sheetData") {
      moInData = true;
    } else if (name == L"cols") {
      moInCols = true;
    } else if (name == L"mergeCells") {
      moInMerges = true;
    } else if (name == L"dimension") {
      // written anew
    } else if (name == L"autoFilter") {
      for (int i = 0; i < attrs->iGetLength(); ++i) {
        SRect rect;
        if (attrs->sGetLocalName(i) == L"ref" && oParseReference(attrs->sGetValue(i), rect)) {
          // Stored twice, so that the writer can compare the two and use the copied XML only while
          // the range is still the one read.
          mImpl.autoFilter = rect;
          mImpl.readAutoFilter = rect;
        }
      }
      StartRaw(eCapture::AutoFilter, qName, qLen, attrs, rank);
      return S_OK;
    } else if (name == L"drawing") {
      for (int i = 0; i < attrs->iGetLength(); ++i)
        if (attrs->sGetLocalName(i) == L"id") mImpl.sDrawingRelId = sUtf16ToUtf8(attrs->sGetValue(i));
    } else {
      // The default height is taken out for the model, and the element is copied as well so that
      // its other attributes survive.
      if (name == L"sheetFormatPr") {
        for (int i = 0; i < attrs->iGetLength(); ++i) {
          double height = 0;
          if (attrs->sGetLocalName(i) == L"defaultRowHeight" && oReadNumber(attrs->sGetValue(i), height) && height > 0)
            mImpl.dDefaultRowHeight = height;
        }
      }
      StartRaw(eCapture::Kept, qName, qLen, attrs, rank);
      return S_OK;
    }
    mvMappings.clear();
    return S_OK;
  }

  HRESULT StartData(const wchar_t* local, int localLen, const wchar_t* qName, int qLen, ISAXAttributes* attrs) {
    if (oEq(local, localLen, L"c")) {
      mCell = SCell{};
      // A cell without a usable reference follows the one before it, stopping at the last column.
      // miLastCol can be -1, so 1 is added before the comparison with the unsigned guMaxColumn; -1
      // itself would compare as a huge number.
      mCell.uCol = miLastCol + 1 > guMaxColumn ? guMaxColumn : static_cast<DWORD>(miLastCol + 1);
      msType.clear();
      msValue.clear();
      moHasValue = false;
      for (int i = 0, n = attrs->iGetLength(); i < n; ++i) {
        std::wstring name = attrs->sGetLocalName(i);
        if (name == L"r") {
          DWORD col = 0, row = 0;
          if (oCellPosition(attrs->sGetValue(i), col, row) && col <= guMaxColumn) mCell.uCol = col;
        } else if (name == L"s") {
          oReadDword(attrs->sGetValue(i), mCell.uStyle);
        } else if (name == L"t") {
          msType = attrs->sGetValue(i);
        }
      }
    } else if (oEq(local, localLen, L"v")) {
      moInValue = true;
      moHasValue = true;
      msValue.clear();
    } else if (oEq(local, localLen, L"f")) {
      StartRaw(eCapture::Formula, qName, qLen, attrs, 0);
      return S_OK;
    } else if (oEq(local, localLen, L"is")) {
      // The value is cleared here and not at each t, so the runs of an inline string are joined:
      // "ab" and "c" give "abc".
      moInInline = true;
      moHasValue = true;
      msValue.clear();
    } else if (oEq(local, localLen, L"t") && moInInline) {
      moInText = true;
    } else if (oEq(local, localLen, L"rPh") && moInInline) {
      moInText = false;
    } else if (oEq(local, localLen, L"row")) {
      StartRow(attrs);
    }
    mvMappings.clear();
    return S_OK;
  }

  void StartRow(ISAXAttributes* attrs) {
    SRow row;
    // A row without a usable number follows the last one. Numbers count from 1 in the XML and from
    // 0 in the model, so r="5" is stored as 4.
    row.uRow = mImpl.vRows.empty() ? 0 : mImpl.vRows.back().uRow + 1;
    for (int i = 0, n = attrs->iGetLength(); i < n; ++i) {
      std::wstring name = attrs->sGetLocalName(i);
      if (name == L"r") {
        DWORD r = 0;
        if (oReadDword(attrs->sGetValue(i), r) && r >= 1 && r - 1 <= guMaxRow) row.uRow = r - 1;
      } else if (name == L"ht") {
        oReadNumber(attrs->sGetValue(i), row.dHeight);
      } else if (name == L"customHeight") {
        row.oCustomHeight = attrs->sGetValue(i) == L"1" || attrs->sGetValue(i) == L"true";
      } else if (name == L"hidden") {
        row.oHidden = attrs->sGetValue(i) == L"1" || attrs->sGetValue(i) == L"true";
      }
    }
    // Rows out of order or repeated are taken into the one of that number.
    if (!mImpl.vRows.empty() && mImpl.vRows.back().uRow >= row.uRow) {
      mpRow = &mSheet.rRow(row.uRow);
    } else {
      // Only a number above the last is appended, which keeps vRows sorted by uRow. mpRow is taken
      // after the push_back, since that may move the rows and leave older pointers dangling.
      mImpl.vRows.push_back(std::move(row));
      mpRow = &mImpl.vRows.back();
    }
    miLastCol = mpRow->vCells.empty() ? -1 : static_cast<long>(mpRow->vCells.back().uCol);
  }

  // Runs at the end of the cell, when its t attribute and whole text are known. A shared string
  // index out of range or an unreadable number sets no type, but the cell is still stored with its
  // style and formula.
  void FinishCell() {
    if (mpRow == nullptr) StartRowAt0();
    CWorkbook& book = mSheet.rBook();
    if (moHasValue) {
      if (msType == L"s") {
        DWORD index = 0;
        if (oReadDword(msValue, index) && index < book.rImpl().vStrings.size()) {
          mCell.eType = eCellType::Text;
          mCell.iString = static_cast<std::int32_t>(index);
        }
      } else if (msType == L"inlineStr" || msType == L"str" || msType == L"d") {
        mCell.eType = eCellType::Text;
        mCell.iString = book.iAddString(sDecodeEscapes(msValue));
      } else if (msType == L"b") {
        mCell.eType = eCellType::Boolean;
        mCell.dNumber = msValue == L"1" || msValue == L"true" ? 1 : 0;
      } else if (msType == L"e") {
        mCell.eType = eCellType::Error;
        mCell.iString = book.iAddString(msValue);
      } else if (oReadNumber(msValue, mCell.dNumber)) {
        mCell.eType = eCellType::Number;
      }
    }
    auto& cells = mpRow->vCells;
    if (cells.empty() || cells.back().uCol < mCell.uCol) {
      cells.push_back(mCell);
    } else {
      // Out of order: into its place.
      auto it = std::lower_bound(cells.begin(), cells.end(), mCell.uCol,
                                 [](const SCell& c, DWORD value) { return c.uCol < value; });
      // Cells stay sorted by column with one cell for each. With columns 0, 2 and 5 present, a new
      // 2 replaces the old one and a new 3 goes in before 5.
      if (it != cells.end() && it->uCol == mCell.uCol) {
        *it = mCell;
      } else {
        cells.insert(it, mCell);
      }
    }
    miLastCol = static_cast<long>(mCell.uCol);
  }

  void StartRowAt0() {
    if (mImpl.vRows.empty()) mImpl.vRows.emplace_back();
    mpRow = &mImpl.vRows.back();
  }

  void ReadColumn(ISAXAttributes* attrs) {
    SColumns columns;
    DWORD min = 0, max = 0;
    for (int i = 0, n = attrs->iGetLength(); i < n; ++i) {
      std::wstring name = attrs->sGetLocalName(i), value = attrs->sGetValue(i);
      if (name == L"min") oReadDword(value, min);
      if (name == L"max") oReadDword(value, max);
      if (name == L"width") oReadNumber(value, columns.dWidth);
      if (name == L"customWidth") columns.oCustomWidth = value == L"1" || value == L"true";
      if (name == L"hidden") columns.oHidden = value == L"1" || value == L"true";
      if (name == L"style") oReadDword(value, columns.uStyle);
    }
    // A missing min or max is still 0 and is turned away here, so the subtractions below cannot
    // wrap around.
    if (min < 1 || max < min || min - 1 > guMaxColumn) return;
    columns.uMin = min - 1;
    columns.uMax = std::min(max - 1, guMaxColumn);
    // Ranges stay ascending and disjoint: after columns 1 to 3, stored as 0 to 2, a range that
    // starts at column 3 is dropped because 2 >= 2.
    if (!mImpl.vColumns.empty() && mImpl.vColumns.back().uMax >= columns.uMin) return;
    mImpl.vColumns.push_back(columns);
  }

  CSheet& mSheet;
  CSheet::SImpl& mImpl;
  CRawWriter mRaw;
  eCapture meCapture = eCapture::Kept;
  int miRank = 0, miLastRank = 0, miDepth = 0;
  bool moInData = false, moInCols = false, moInMerges = false;
  bool moInValue = false, moInInline = false, moInText = false, moHasValue = false;
  SRow* mpRow = nullptr;
  SCell mCell;
  long miLastCol = -1;
  std::wstring msType, msValue;
};

// Makes one entry in vStrings and one in vStringXml for each si element. The depth of mRaw also
// tells whether an event lies inside an si; text and end tags outside it are ignored.
class CStringsHandler : public CSaxBase {
 public:
  explicit CStringsHandler(CWorkbook::SImpl& book) : mBook(book) {}

  HRESULT startElement(const wchar_t*, int, const wchar_t* local, int localLen, const wchar_t* qName, int qLen,
                       ISAXAttributes* attrs) override {
    if (oEq(local, localLen, L"si") && mRaw.miDepth == 0) {
      mRaw.Reset();
      msText.clear();
      moRich = false;
      miPhonetic = 0;
    }
    if (mRaw.miDepth > 0 || oEq(local, localLen, L"si")) {
      if (oEq(local, localLen, L"r") || oEq(local, localLen, L"rPh") || oEq(local, localLen, L"phoneticPr"))
        moRich = true;
      if (oEq(local, localLen, L"rPh")) ++miPhonetic;
      // A t inside rPh holds a phonetic reading, which is not part of the string's own text.
      if (oEq(local, localLen, L"t") && miPhonetic == 0) moInText = true;
      mRaw.mvPending = std::move(mvMappings);
      mRaw.Start(qName, qLen, attrs);
    }
    mvMappings.clear();
    return S_OK;
  }

  HRESULT endElement(const wchar_t*, int, const wchar_t* local, int localLen, const wchar_t*, int) override {
    if (mRaw.miDepth == 0) return S_OK;
    mRaw.End();
    if (oEq(local, localLen, L"t")) moInText = false;
    if (oEq(local, localLen, L"rPh")) --miPhonetic;
    if (mRaw.miDepth == 0) {
      // An empty si is stored too, because cells address strings by position and a skipped one
      // would shift all that follow.
      mBook.vStrings.push_back(sDecodeEscapes(std::move(msText)));
      // A string without runs or phonetic parts gets an empty entry, which keeps both lists
      // aligned by index.
      mBook.vStringXml.push_back(moRich ? std::move(mRaw.msOut) : std::string());
      msText.clear();
    }
    return S_OK;
  }

  HRESULT characters(const wchar_t* chars, int len) override {
    if (mRaw.miDepth == 0) return S_OK;
    if (moRich || miPhonetic > 0) mRaw.Text(chars, len);
    if (moInText) msText.append(chars, static_cast<std::size_t>(len));
    return S_OK;
  }

 private:
  CWorkbook::SImpl& mBook;
  CRawWriter mRaw;
  std::wstring msText;
  bool moRich = false, moInText = false;
  int miPhonetic = 0;
};

}  // namespace

// The handler fills the sheet as the events arrive, so whatever was read before a failure is still
// in it when the exception is thrown.
void ReadSheet(CSheet& sheet, const std::string& bytes) {
  CSheetHandler handler(sheet);
  CSAXReader reader;
  reader.PutContentHandler(&handler);
  if (reader.parseBytes(bytes.data(), bytes.size()) != S_OK)
    throw COfficeError(L"The sheet " + sheet.rsName() + L" cannot be read.");
}

void ReadSharedStrings(CWorkbook::SImpl& book, const std::string& bytes) {
  CStringsHandler handler(book);
  CSAXReader reader;
  reader.PutContentHandler(&handler);
  if (reader.parseBytes(bytes.data(), bytes.size()) != S_OK)
    throw COfficeError(L"The shared strings of the book cannot be read.");
  book.uFileStrings = book.vStrings.size();
}

}  // namespace ooxml
