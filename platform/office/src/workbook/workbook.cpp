/*
 * Opens, creates and writes back a workbook package. Opening parses only the workbook part, the
 * shared strings and the styles; a worksheet is parsed when rSheet first asks for it. Edits stay
 * in the objects behind mpImpl until rCommit writes the changed ones into the package, so parts
 * that were not touched keep their bytes. Cells refer to strings and formats by index, which is
 * why both lists only grow. A new book is built as a package first and then loaded like an opened
 * one.
 */
#include "ooxml/workbook.h"

#include "win/utf8.h"
#include "workbook/book_impl.h"

namespace ooxml {

namespace {

const char* const kSheetType = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
const char* const kStringsType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml";
const char* const kStylesType = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";

// The value of an attribute in the relationships namespace ("r:id" or another prefix).
std::wstring sRelId(const SXmlElem& elem) {
  // The colon is part of the match, so sheetId is not taken for a relationship id. The size check
  // asks for at least one prefix character before it.
  for (const auto& [name, value] : elem.vAttrs)
    if (name.size() > 3 && name.compare(name.size() - 3, 3, L":id") == 0) return value;
  return std::wstring();
}

// Fills impl from impl.package, which has to be set before. Sheets are only listed here, in
// workbook order, so that an index is known without parsing any worksheet.
void LoadStructure(CWorkbook::SImpl& impl) {
  std::string workbookPart;
  for (const SRelationship& rel : impl.package.vRelationships(""))
    if (rel.sType == gpcRelOfficeDocument && !rel.oExternal) workbookPart = CPackage::sResolve("", rel.sTarget);
  std::string type = workbookPart.empty() ? std::string() : impl.package.sContentType(workbookPart);
  // Looks for "sheet" instead of one exact type, because macro-enabled books and templates have
  // types of their own that also contain it, while the type of a Word document does not.
  if (workbookPart.empty() || impl.package.pPart(workbookPart) == nullptr || type.find("sheet") == std::string::npos)
    throw COfficeError(L"The package holds no workbook.");
  impl.sWorkbookPart = workbookPart;
  impl.pWorkbookXml = pParseXml(*impl.package.pPart(workbookPart), workbookPart);
  if (impl.pWorkbookXml->sLocal() != L"workbook") throw COfficeError(L"The package holds no workbook.");
  if (const SXmlElem* pr = impl.pWorkbookXml->pChild(L"workbookPr")) {
    std::wstring value = pr->sAttr(L"date1904");
    impl.oDate1904 = value == L"1" || value == L"true";
  }
  std::vector<SRelationship> rels = impl.package.vRelationships(workbookPart);
  // Gives an empty name for an unknown or external id. Such a sheet stays in the list, so the
  // indexes and names of the others hold, and rSheet throws when it is asked for.
  auto target = [&](const std::wstring& id) {
    for (const SRelationship& rel : rels)
      if (!rel.oExternal && sUtf8ToUtf16(rel.sId) == id) return CPackage::sResolve(workbookPart, rel.sTarget);
    return std::string();
  };
  for (const SRelationship& rel : rels) {
    if (rel.oExternal) continue;
    if (rel.sType == gpcRelSharedStrings) impl.sStringsPart = CPackage::sResolve(workbookPart, rel.sTarget);
    if (rel.sType == gpcRelStyles) impl.sStylesPart = CPackage::sResolve(workbookPart, rel.sTarget);
  }
  if (SXmlElem* sheets = impl.pWorkbookXml->pChild(L"sheets")) {
    for (SXmlElem* sheet : sheets->vChildElems(L"sheet")) {
      SSheetEntry entry;
      entry.sName = sheet->sAttr(L"name");
      entry.sRelId = sUtf16ToUtf8(sRelId(*sheet));
      entry.sPart = target(sRelId(*sheet));
      // Points into pWorkbookXml, which must outlive the entry; RenameSheet changes the name in
      // the tree through it.
      entry.pElem = sheet;
      impl.vSheets.push_back(std::move(entry));
    }
  }
  const std::string* strings = impl.sStringsPart.empty() ? nullptr : impl.package.pPart(impl.sStringsPart);
  if (strings != nullptr) ReadSharedStrings(impl, *strings);
  const std::string* styles = impl.sStylesPart.empty() ? nullptr : impl.package.pPart(impl.sStylesPart);
  if (styles != nullptr) {
    impl.styles.Load(*styles, impl.sStylesPart);
  } else {
    // The defaults do not count as a change, so a book without styles gets a styles part only once
    // a format has been added.
    impl.styles.LoadDefault();
  }
}

// Writes the strings in index order, since cells refer to them by position. An entry with stored
// XML goes out as that XML, which preserves its formatting. vStringXml can be shorter than
// vStrings, because iAddString extends only the latter.
std::string sStringsXml(const CWorkbook::SImpl& impl) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
  std::string count = std::to_string(impl.vStrings.size());
  out += "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" + count +
         "\" uniqueCount=\"" + count + "\">";
  for (std::size_t i = 0; i < impl.vStrings.size(); ++i) {
    if (i < impl.vStringXml.size() && !impl.vStringXml[i].empty()) {
      out += impl.vStringXml[i];
      continue;
    }
    const std::wstring& text = impl.vStrings[i];
    // Without xml:space a reader may drop white space at the ends of the text. " a" gets the
    // attribute, "a b" does not, and a line break anywhere asks for it.
    bool keep = !text.empty() && (text.front() == L' ' || text.back() == L' ' || text.front() == L'\t' ||
                                  text.back() == L'\t' || text.find(L'\n') != std::wstring::npos);
    out += keep ? "<si><t xml:space=\"preserve\">" : "<si><t>";
    AppendEscaped(out, text, false);
    out += "</t></si>";
  }
  return out + "</sst>";
}

// Finds the first free name, such as xl/styles1.xml, but does not reserve it: the caller has to
// set the part before asking for the same stem again.
std::string sNewPart(CPackage& package, const std::string& folder, const std::string& stem) {
  for (int n = 1;; ++n) {
    std::string name = folder + stem + std::to_string(n) + ".xml";
    if (package.pPart(name) == nullptr) return name;
  }
}

}  // namespace

CWorkbook::CWorkbook() : mpImpl(std::make_unique<SImpl>()) {}
CWorkbook::~CWorkbook() = default;

std::unique_ptr<CWorkbook> CWorkbook::pOpenBytes(const char* data, std::size_t size) {
  std::unique_ptr<CWorkbook> book(new CWorkbook());
  book->mpImpl->package = CPackage::FromBytes(data, size);
  LoadStructure(*book->mpImpl);
  return book;
}

std::unique_ptr<CWorkbook> CWorkbook::pOpen(const std::wstring& path) {
  std::unique_ptr<CWorkbook> book(new CWorkbook());
  book->mpImpl->package = CPackage::FromFile(path);
  LoadStructure(*book->mpImpl);
  return book;
}

// Writes a minimal package as text and loads it through LoadStructure, so a new book and an opened
// one are in the same state afterwards. A count of 0 gives one sheet.
std::unique_ptr<CWorkbook> CWorkbook::pCreate(DWORD sheets) {
  if (sheets == 0) sheets = 1;
  if (sheets > 255) throw COfficeError(L"A new book has at most 255 sheets.");
  std::unique_ptr<CWorkbook> book(new CWorkbook());
  CPackage& package = book->mpImpl->package;
  std::string types =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
      "<Override PartName=\"/xl/styles.xml\" ContentType=\"" + std::string(kStylesType) + "\"/>"
      "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"" + std::string(kStringsType) + "\"/>";
  std::string sheetsXml, rels;
  for (DWORD i = 1; i <= sheets; ++i) {
    std::string n = std::to_string(i);
    types += "<Override PartName=\"/xl/worksheets/sheet" + n + ".xml\" ContentType=\"" + kSheetType + "\"/>";
    sheetsXml += "<sheet name=\"Sheet" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + gpcRelWorksheet + "\" Target=\"worksheets/sheet" + n + ".xml\"/>";
    package.SetPart("xl/worksheets/sheet" + n + ".xml",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<worksheet "
                    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                    "<sheetData/><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
                    "footer=\"0.3\"/></worksheet>");
  }
  // The sheets use rId1 up to rId of their count, so styles and strings take the next two. With 3
  // sheets these are rId4 and rId5.
  std::string d = std::to_string(sheets + 1), e = std::to_string(sheets + 2);
  rels += "<Relationship Id=\"rId" + d + "\" Type=\"" + gpcRelStyles + "\" Target=\"styles.xml\"/>";
  rels += "<Relationship Id=\"rId" + e + "\" Type=\"" + gpcRelSharedStrings + "\" Target=\"sharedStrings.xml\"/>";
  const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
  package.SetPart("[Content_Types].xml", types + "</Types>");
  package.SetPart("_rels/.rels", decl +
                                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                                     "relationships\"><Relationship Id=\"rId1\" Type=\"" +
                                     gpcRelOfficeDocument + "\" Target=\"xl/workbook.xml\"/></Relationships>");
  package.SetPart("xl/workbook.xml",
                  decl + "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                         "<workbookPr/><bookViews><workbookView/></bookViews><sheets>" +
                      sheetsXml + "</sheets></workbook>");
  package.SetPart("xl/_rels/workbook.xml.rels",
                  decl + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
                      rels + "</Relationships>");
  // Loaded only to get the text for the styles part.
  book->mpImpl->styles.LoadDefault();
  package.SetPart("xl/styles.xml", book->mpImpl->styles.sWrite());
  package.SetPart("xl/sharedStrings.xml", sStringsXml(*book->mpImpl));
  // LoadStructure loads the styles again from the part just written. Starting from an empty table
  // leaves nothing over from the first load.
  book->mpImpl->styles = CStyleTable();
  LoadStructure(*book->mpImpl);
  // rSheet parses each sheet and clears its changed flag, so the flag is set afterwards. It makes
  // rCommit write every sheet and the strings of a new book.
  for (DWORD i = 0; i < sheets; ++i) book->rSheet(i).MarkChanged();
  return book;
}

DWORD CWorkbook::uSheetCount() const { return static_cast<DWORD>(mpImpl->vSheets.size()); }

// Parses the sheet on first use and returns the same object from then on. The index counts from 0,
// while the error message counts from 1.
CSheet& CWorkbook::rSheet(DWORD index) {
  if (index >= mpImpl->vSheets.size()) throw COfficeError(L"The book has no sheet " + std::to_wstring(index + 1) + L".");
  SSheetEntry& entry = mpImpl->vSheets[index];
  if (!entry.pSheet) {
    const std::string* bytes = entry.sPart.empty() ? nullptr : mpImpl->package.pPart(entry.sPart);
    // A chart sheet is also listed in the workbook but has another content type, so it ends here
    // instead of in the worksheet reader.
    if (bytes == nullptr || mpImpl->package.sContentType(entry.sPart) != kSheetType)
      throw COfficeError(L"The sheet " + entry.sName + L" is not a worksheet.");
    auto sheet = std::make_unique<CSheet>(*this, entry.sName);
    sheet->rImpl().sPart = entry.sPart;
    ReadSheet(*sheet, *bytes);
    // Reading must not count as editing, or rCommit would rewrite every sheet that was merely
    // looked at.
    sheet->MarkChanged(false);
    CSheet::SImpl& impl = sheet->rImpl();
    // The sheet names its drawing by relationship id. The target is resolved against the sheet's
    // own part, not the workbook's, and is where rCommit puts the drawing.
    if (!impl.sDrawingRelId.empty()) {
      for (const SRelationship& rel : mpImpl->package.vRelationships(entry.sPart))
        if (rel.sId == impl.sDrawingRelId && !rel.oExternal) impl.sDrawingPart = CPackage::sResolve(entry.sPart, rel.sTarget);
    }
    // Stored last, so a sheet whose reading throws is not kept half filled and the next call tries
    // again.
    entry.pSheet = std::move(sheet);
  }
  return *entry.pSheet;
}

// Compares without regard to ASCII case and returns the first match or -1. Other letters have to
// match exactly.
int CWorkbook::iFindSheet(const std::wstring& name) const {
  std::wstring lower = sAsciiLower(name);
  for (std::size_t i = 0; i < mpImpl->vSheets.size(); ++i)
    if (sAsciiLower(mpImpl->vSheets[i].sName) == lower) return static_cast<int>(i);
  return -1;
}

std::wstring CWorkbook::sSheetName(DWORD index) const {
  return index < mpImpl->vSheets.size() ? mpImpl->vSheets[index].sName : std::wstring();
}

void CWorkbook::RenameSheet(DWORD index, const std::wstring& name) {
  if (index >= mpImpl->vSheets.size()) throw COfficeError(L"The book has no such sheet.");
  bool bad = name.empty() || name.size() > 31 || name.find_first_of(L":\\/?*[]") != std::wstring::npos ||
             name.front() == L'\'' || name.back() == L'\'';
  int other = iFindSheet(name);
  // A match with the sheet itself is allowed, so data can be renamed to Data.
  if (bad || (other >= 0 && static_cast<DWORD>(other) != index))
    throw COfficeError(L"A sheet cannot be named " + name + L".");
  SSheetEntry& entry = mpImpl->vSheets[index];
  if (entry.sName == name) return;
  // The name is held in three places, which have to agree: the entry, the workbook XML that is
  // saved, and the sheet object if it was opened.
  entry.sName = name;
  if (entry.pElem != nullptr) entry.pElem->SetAttr(L"name", name);
  if (entry.pSheet) entry.pSheet->SetNameRaw(name);
  mpImpl->oWorkbookChanged = true;
}

bool CWorkbook::oDate1904() const { return mpImpl->oDate1904; }
double CWorkbook::dDefaultColumnWidth() const { return 8.43; }

// Returns the index of a plain string equal to text, or appends it. The loop indexes what has been
// added to vStrings since the last call, so the strings of a file are indexed only when the first
// text is added.
std::int32_t CWorkbook::iAddString(const std::wstring& text) {
  SImpl& impl = *mpImpl;
  for (; impl.uIndexed < impl.vStrings.size(); ++impl.uIndexed) {
    // Strings with stored XML are kept out of the index. Otherwise adding a plain "Total" could
    // return the entry of a formatted "Total", and the cell would take on its formatting.
    bool rich = impl.uIndexed < impl.vStringXml.size() && !impl.vStringXml[impl.uIndexed].empty();
    if (!rich) impl.index.emplace(impl.vStrings[impl.uIndexed], static_cast<std::int32_t>(impl.uIndexed));
  }
  auto found = impl.index.find(std::wstring_view(text));
  if (found != impl.index.end()) return found->second;
  auto index = static_cast<std::int32_t>(impl.vStrings.size());
  impl.vStrings.push_back(text);
  // The view is taken of the stored copy, as text belongs to the caller. A key kept as a view
  // holds only while vStrings leaves its elements in place and unedited.
  impl.index.emplace(std::wstring_view(impl.vStrings.back()), index);
  impl.uIndexed = impl.vStrings.size();
  return index;
}

// An index out of range gives an empty string; it is static, so the reference stays valid after
// the call.
const std::wstring& CWorkbook::rsString(std::int32_t index) const {
  static const std::wstring kEmpty;
  if (index < 0 || static_cast<std::size_t>(index) >= mpImpl->vStrings.size()) return kEmpty;
  return mpImpl->vStrings[static_cast<std::size_t>(index)];
}

DWORD CWorkbook::uDerivedStyle(DWORD style, const SStyleChange& change) { return mpImpl->styles.uDerive(style, change); }
const std::wstring& CWorkbook::rsNumberFormat(DWORD style) const { return mpImpl->styles.rsNumberFormat(style); }
double CWorkbook::dFontSize(DWORD style) const { return mpImpl->styles.dFontSize(style); }
bool CWorkbook::oBold(DWORD style) const { return mpImpl->styles.oBold(style); }

// Brings the package up to date with the objects and returns it. Sheets that were never opened are
// skipped and keep the part they came with. The changed flags are not cleared, so a later call
// writes the same parts again.
const CPackage& CWorkbook::rCommit() {
  SImpl& impl = *mpImpl;
  CPackage& package = impl.package;
  bool anySheet = false;
  for (SSheetEntry& entry : impl.vSheets) {
    if (!entry.pSheet) continue;
    CSheet::SImpl& sheet = entry.pSheet->rImpl();
    // Stands before the test for changes, so a loaded drawing is written even if the cells of its
    // sheet were not touched.
    if (sheet.pDrawing) package.SetPart(sheet.sDrawingPart, sWriteXml(*sheet.pDrawing));
    if (!entry.pSheet->oChanged()) continue;
    package.SetPart(entry.sPart, sWriteSheet(*entry.pSheet));
    anySheet = true;
  }
  if (anySheet || impl.vStrings.size() > impl.uFileStrings) {
    // A new part needs a relationship from the workbook and a content type as well as its bytes.
    // LoadStructure finds the strings through that relationship when the book is opened again.
    if (impl.sStringsPart.empty()) {
      impl.sStringsPart = sNewPart(package, "xl/", "sharedStrings");
      package.sAddRelationship(impl.sWorkbookPart, gpcRelSharedStrings,
                               CPackage::sRelative(impl.sWorkbookPart, impl.sStringsPart));
      package.SetOverrideType(impl.sStringsPart, kStringsType);
    }
    package.SetPart(impl.sStringsPart, sStringsXml(impl));
  }
  // Set once an entry was added to the table; otherwise the styles part stays as it was read.
  if (impl.styles.oChanged()) {
    if (impl.sStylesPart.empty()) {
      impl.sStylesPart = sNewPart(package, "xl/", "styles");
      package.sAddRelationship(impl.sWorkbookPart, gpcRelStyles, CPackage::sRelative(impl.sWorkbookPart, impl.sStylesPart));
      package.SetOverrideType(impl.sStylesPart, kStylesType);
    }
    package.SetPart(impl.sStylesPart, impl.styles.sWrite());
  }
  if (impl.oWorkbookChanged) package.SetPart(impl.sWorkbookPart, sWriteXml(*impl.pWorkbookXml));
  return package;
}

bool CWorkbook::oSave(const std::wstring& path) { return rCommit().oSave(path); }

}  // namespace ooxml
