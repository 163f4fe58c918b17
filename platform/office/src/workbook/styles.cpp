/*
 * Keeps the cell formats of a book as the XML tree of its styles part and derives new formats from
 * existing ones. Load or LoadDefault parses the tree, then Index fills lists of raw pointers into
 * it, so a list position equals the index used in the XML attributes. uDerive copies a cell
 * format, applies one change and goes through uAdd, which returns the index of an equal entry or
 * appends a new one. Listed entries are not edited or removed afterwards, which keeps the indexes
 * held by cells, the lookup maps and the cached format codes valid.
 */
#include "workbook/styles.h"

#include <cstdio>

#include "number_formats/number_format.h"
#include "workbook/book_impl.h"

namespace ooxml {

namespace {

// Order of the children of styleSheet in the schema. rContainer takes a position in this list, and
// some callers pass it as a plain number: 1 is what follows numFmts, 5 what follows cellStyleXfs,
// 7 what follows cellStyles. Adding or moving a name here shifts those numbers.
const wchar_t* const kSheetOrder[] = {L"numFmts", L"fonts", L"fills", L"borders", L"cellStyleXfs", L"cellXfs",
                                      L"cellStyles", L"dxfs", L"tableStyles", L"colors", L"extLst"};

// Excel reserves the first two fills, none and gray125, so both are listed and an added fill
// starts at index 2. The ids in the xf entries are all 0 and rely on the one font, border and
// style format given here.
const char* const kDefaultStyles =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"1\"><font><sz val=\"11\"/><color theme=\"1\"/><name val=\"Calibri\"/><family val=\"2\"/>"
    "<scheme val=\"minor\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/>"
    "</fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "<dxfs count=\"0\"/><tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium2\" "
    "defaultPivotStyle=\"PivotStyleLight16\"/></styleSheet>";

// Source for a style that the book does not list yet: uDerive writes pcName and iBuiltin into a
// new cellStyle entry and turns pcCode into the number format of the style's xf.
struct SNamedStyle {
  const wchar_t* pcName;
  int iBuiltin;
  const wchar_t* pcCode;  // null for General
};

const SNamedStyle kNamedStyles[] = {
    {L"Normal", 0, nullptr},
    {L"Comma", 3, L"_-* #,##0.00_-;-* #,##0.00_-;_-* \"-\"??_-;_-@_-"},
    {L"Currency", 4, L"_-* #,##0.00 \"$\"_-;-* #,##0.00 \"$\"_-;_-* \"-\"?? \"$\"_-;_-@_-"},
    {L"Percent", 5, L"0%"},
    {L"Comma [0]", 6, L"_-* #,##0_-;-* #,##0_-;_-* \"-\"_-;_-@_-"},
    {L"Currency [0]", 7, L"_-* #,##0 \"$\"_-;-* #,##0 \"$\"_-;_-* \"-\" \"$\"_-;_-@_-"},
};

// The written XML is the identity of an entry. Two entries that mean the same but are written
// differently count as different, which costs an extra entry and nothing else.
std::string sKey(const SXmlElem& elem) {
  std::string key;
  AppendXml(key, elem);
  return key;
}

// Inserts child before the first existing child named in later (keeps the schema order).
SXmlElem& rChildInOrder(SXmlElem& parent, const wchar_t* name, const std::vector<const wchar_t*>& later) {
  if (SXmlElem* found = parent.pChild(name)) return *found;
  // The size of the list means both "append" and "no later sibling found yet"; the outer loop
  // stops as soon as at differs from it. For numFmts in a tree whose first element is fonts, at
  // becomes 0.
  std::size_t at = parent.vChildren.size();
  for (std::size_t i = 0; i < parent.vChildren.size() && at == parent.vChildren.size(); ++i) {
    const SXmlElem& child = *parent.vChildren[i];
    if (child.oIsText()) continue;
    for (const wchar_t* next : later)
      if (child.sLocal() == next) at = i;
  }
  // The file may bind the namespace to a prefix. Under a parent named x:styleSheet the new child
  // becomes x:numFmts; without the prefix it would fall outside the namespace of its parent.
  std::wstring prefix;
  std::size_t colon = parent.sName.find(L':');
  if (colon != std::wstring::npos) prefix = parent.sName.substr(0, colon + 1);
  return parent.rInsert(at, prefix + name);
}

std::wstring sNum(double value) {
  std::string text;
  AppendNumber(text, value);
  return std::wstring(text.begin(), text.end());
}

}  // namespace

// Deep copy that belongs to no tree yet. Children are held through unique_ptr, so each one is
// cloned in turn instead of being copied with the vector.
std::unique_ptr<SXmlElem> pCloneXml(const SXmlElem& elem) {
  auto copy = std::make_unique<SXmlElem>();
  copy->sName = elem.sName;
  copy->vAttrs = elem.vAttrs;
  copy->sText = elem.sText;
  for (const auto& child : elem.vChildren) copy->vChildren.push_back(pCloneXml(*child));
  return copy;
}

void CStyleTable::Load(const std::string& bytes, const std::string& partName) {
  mpRoot = pParseXml(bytes, partName);
  Index();
}

void CStyleTable::LoadDefault() {
  mpRoot = pParseXml(kDefaultStyles, "styles");
  Index();
}

// The element lists are replaced here, but mNumFmts is only added to and the mSeen maps are left
// alone. A table that is to be loaded again therefore has to be a fresh one, as CWorkbook::pCreate
// makes it.
void CStyleTable::Index() {
  auto list = [this](const wchar_t* container, const wchar_t* item) {
    SXmlElem* parent = mpRoot->pChild(container);
    return parent != nullptr ? parent->vChildElems(item) : std::vector<SXmlElem*>();
  };
  mvFonts = list(L"fonts", L"font");
  mvFills = list(L"fills", L"fill");
  mvBorders = list(L"borders", L"border");
  mvXfs = list(L"cellXfs", L"xf");
  mvStyleXfs = list(L"cellStyleXfs", L"xf");
  for (SXmlElem* numFmt : list(L"numFmts", L"numFmt")) {
    // The bounds keep the cast to DWORD in range and leave room for the id + 1 in uNumberFormatId.
    // An entry with an unreadable id is left out of the map but stays in the tree.
    double id = 0;
    if (oReadNumber(numFmt->sAttr(L"numFmtId"), id) && id >= 0 && id < 1e9)
      mNumFmts[static_cast<DWORD>(id)] = numFmt->sAttr(L"formatCode");
  }
}

SXmlElem& CStyleTable::rContainer(const wchar_t* name, std::size_t before) {
  std::vector<const wchar_t*> later(kSheetOrder + before, kSheetOrder + std::size(kSheetOrder));
  return rChildInOrder(*mpRoot, name, later);
}

// Returns the index of an entry equal to elem, or moves elem into the tree and lists it. list,
// seen and container must belong together, since the position in list is what the caller writes as
// fontId, fillId and so on.
DWORD CStyleTable::uAdd(std::vector<SXmlElem*>& list, std::map<std::string, DWORD>& seen, const wchar_t* container,
                        std::unique_ptr<SXmlElem> elem) {
  // The map is filled on the first add, so a book that is only read never pays for it. emplace
  // keeps the first index when the file holds duplicates.
  if (seen.empty())
    for (DWORD i = 0; i < list.size(); ++i) seen.emplace(sKey(*list[i]), i);
  std::string key = sKey(*elem);
  auto it = seen.find(key);
  if (it != seen.end()) return it->second;
  std::size_t position = 0;
  while (position < std::size(kSheetOrder) && std::wstring_view(kSheetOrder[position]) != container) ++position;
  SXmlElem& parent = rContainer(container, position + 1);
  // Taken before the move: from then on the tree owns the element and list merely points to it.
  SXmlElem* raw = elem.get();
  parent.vChildren.push_back(std::move(elem));
  list.push_back(raw);
  parent.SetAttr(L"count", std::to_wstring(list.size()));
  DWORD index = static_cast<DWORD>(list.size() - 1);
  seen.emplace(std::move(key), index);
  moChanged = true;
  return index;
}

// Reads an index attribute and falls back to 0 when xf is null or the value is missing, negative
// or not below size. For an empty list the result is still 0, so callers compare it with the size
// before using it.
DWORD CStyleTable::uIndexAttr(const SXmlElem* xf, const wchar_t* name, std::size_t size) const {
  double value = 0;
  if (xf == nullptr || !oReadNumber(xf->sAttr(name), value) || value < 0 || value >= static_cast<double>(size)) return 0;
  return static_cast<DWORD>(value);
}

DWORD CStyleTable::uNumberFormatId(const std::wstring& code) {
  if (code.empty() || sAsciiLower(code) == L"general") return 0;
  // Built-in dates mean the reader's own short date: dates are always written with their code.
  for (DWORD id : {1u, 2u, 3u, 4u, 9u, 10u, 11u, 49u})
    if (sBuiltinFormatCode(id) == code) return id;
  // Custom ids start at 164, as ids below that are kept for built-in formats. The loop moves next
  // past the highest known id: with 164 and 170 in the file the new one is 171.
  DWORD next = 164;
  for (const auto& [id, existing] : mNumFmts) {
    if (existing == code) return id;
    next = std::max(next, id + 1);
  }
  SXmlElem& parent = rContainer(L"numFmts", 1);
  // Cuts the 7 characters of numFmts off the parent's name to keep its prefix: x:numFmts gives x:
  // and the child x:numFmt.
  SXmlElem& numFmt = parent.rAdd(parent.sName.substr(0, parent.sName.size() - 7) + L"numFmt");
  numFmt.SetAttr(L"numFmtId", std::to_wstring(next));
  numFmt.SetAttr(L"formatCode", code);
  mNumFmts[next] = code;
  parent.SetAttr(L"count", std::to_wstring(mNumFmts.size()));
  moChanged = true;
  return next;
}

// Returns the index of a format that equals xfIndex with one change applied; the source format
// stays as it is for the other cells that use it. An index past the end starts from a plain
// format. Deriving the same change from the same format twice gives the same index.
DWORD CStyleTable::uDerive(DWORD xfIndex, const SStyleChange& change) {
  std::unique_ptr<SXmlElem> xf;
  if (xfIndex < mvXfs.size()) {
    xf = pCloneXml(*mvXfs[xfIndex]);
  } else {
    xf = pParseXml("<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>", "xf");
  }
  std::wstring prefix;
  if (!mvXfs.empty()) {
    std::size_t colon = mvXfs[0]->sName.find(L':');
    if (colon != std::wstring::npos) prefix = mvXfs[0]->sName.substr(0, colon + 1);
  }
  xf->sName = prefix + L"xf";
  // Fonts and borders are shared between formats, so a change is made on a copy of the entry. The
  // fallback text covers a styles part that has no such list.
  auto cloneOf = [&](const std::vector<SXmlElem*>& list, const wchar_t* attr, const char* empty) {
    DWORD index = uIndexAttr(xf.get(), attr, list.size());
    return index < list.size() ? pCloneXml(*list[index]) : pParseXml(empty, "entry");
  };
  switch (change.eKind) {
    case SStyleChange::Bold:
    case SStyleChange::FontSize: {
      auto font = cloneOf(mvFonts, L"fontId", "<font><sz val=\"11\"/><name val=\"Calibri\"/></font>");
      if (change.eKind == SStyleChange::Bold) {
        if (font->pChild(L"b") == nullptr) font->rInsert(0, prefix + L"b");
      } else {
        rChildInOrder(*font, L"sz", {L"color", L"name", L"family", L"charset", L"scheme"})
            .SetAttr(L"val", sNum(change.dValue));
      }
      xf->SetAttr(L"fontId", std::to_wstring(uAdd(mvFonts, mSeenFonts, L"fonts", std::move(font))));
      xf->SetAttr(L"applyFont", L"1");
      break;
    }
    case SStyleChange::FillColor: {
      wchar_t rgb[16];
      // The lowest byte of uColor is red and the third is blue, while the attribute wants alpha,
      // red, green, blue. 0x00C0FF becomes FFFFC000.
      std::swprintf(rgb, 16, L"FF%02X%02X%02X", change.uColor & 0xFF, (change.uColor >> 8) & 0xFF,
                    (change.uColor >> 16) & 0xFF);
      auto fill = std::make_unique<SXmlElem>();
      fill->sName = prefix + L"fill";
      SXmlElem& pattern = fill->rAdd(prefix + L"patternFill");
      pattern.SetAttr(L"patternType", L"solid");
      pattern.rAdd(prefix + L"fgColor").SetAttr(L"rgb", rgb);
      pattern.rAdd(prefix + L"bgColor").SetAttr(L"indexed", L"64");
      xf->SetAttr(L"fillId", std::to_wstring(uAdd(mvFills, mSeenFills, L"fills", std::move(fill))));
      xf->SetAttr(L"applyFill", L"1");
      break;
    }
    case SStyleChange::HAlign:
    case SStyleChange::VAlign:
    case SStyleChange::Wrap: {
      // Alignment lives inside the xf itself, not in a shared list, so the clone is changed in
      // place and uAdd is needed only for the xf at the end.
      SXmlElem& alignment = rChildInOrder(*xf, L"alignment", {L"protection", L"extLst"});
      if (change.eKind == SStyleChange::HAlign) alignment.SetAttr(L"horizontal", change.sValue);
      if (change.eKind == SStyleChange::VAlign) alignment.SetAttr(L"vertical", change.sValue);
      if (change.eKind == SStyleChange::Wrap) {
        if (change.dValue != 0) {
          alignment.SetAttr(L"wrapText", L"1");
        } else {
          alignment.RemoveAttr(L"wrapText");
        }
      }
      xf->SetAttr(L"applyAlignment", L"1");
      break;
    }
    case SStyleChange::NumberFormat:
      xf->SetAttr(L"numFmtId", std::to_wstring(uNumberFormatId(change.sValue)));
      xf->SetAttr(L"applyNumberFormat", L"1");
      break;
    case SStyleChange::BorderEdge: {
      auto border = cloneOf(mvBorders, L"borderId", "<border><left/><right/><top/><bottom/><diagonal/></border>");
      const wchar_t* edge = change.sValue.c_str();
      // Builds the list of edges that must follow the changed one. For left it ends up as right,
      // end, top, bottom, diagonal, vertical, horizontal; for bottom only the last three remain.
      std::vector<const wchar_t*> later{L"diagonal", L"vertical", L"horizontal"};
      if (change.sValue != L"bottom") later.insert(later.begin(), L"bottom");
      if (change.sValue == L"left" || change.sValue == L"right") later.insert(later.begin(), L"top");
      if (change.sValue == L"left") later.insert(later.begin(), {L"right", L"end"});
      SXmlElem& side = rChildInOrder(*border, edge, later);
      // An existing edge is emptied first, so that its old style and colour do not survive beside
      // the new ones.
      side.vAttrs.clear();
      side.vChildren.clear();
      side.SetAttr(L"style", change.sBorderStyle);
      side.rAdd(prefix + L"color").SetAttr(L"auto", L"1");
      xf->SetAttr(L"borderId", std::to_wstring(uAdd(mvBorders, mSeenBorders, L"borders", std::move(border))));
      xf->SetAttr(L"applyBorder", L"1");
      break;
    }
    case SStyleChange::NamedStyle: {
      SXmlElem& styles = rContainer(L"cellStyles", 7);
      const SXmlElem* found = nullptr;
      for (const SXmlElem* style : styles.vChildElems(L"cellStyle"))
        if (sAsciiLower(style->sAttr(L"name")) == sAsciiLower(change.sValue)) found = style;
      DWORD styleXf = 0;
      if (found != nullptr) {
        styleXf = uIndexAttr(found, L"xfId", mvStyleXfs.size());
      } else {
        const SNamedStyle* known = nullptr;
        for (const SNamedStyle& named : kNamedStyles)
          if (sAsciiLower(named.pcName) == sAsciiLower(change.sValue)) known = &named;
        // Thrown before any format or style entry is added.
        if (known == nullptr) throw COfficeError(L"There is no cell style named " + change.sValue + L".");
        // The new style starts from the book's first style format, so it keeps the font, fill and
        // border of that one and differs in the number format.
        auto entry = mvStyleXfs.empty() ? pParseXml("<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>", "xf")
                                        : pCloneXml(*mvStyleXfs[0]);
        entry->SetAttr(L"numFmtId", std::to_wstring(known->pcCode != nullptr ? uNumberFormatId(known->pcCode) : 0));
        SXmlElem& parent = rContainer(L"cellStyleXfs", 5);
        SXmlElem* raw = entry.get();
        parent.vChildren.push_back(std::move(entry));
        mvStyleXfs.push_back(raw);
        parent.SetAttr(L"count", std::to_wstring(mvStyleXfs.size()));
        styleXf = static_cast<DWORD>(mvStyleXfs.size() - 1);
        SXmlElem& style = styles.rAdd(prefix + L"cellStyle");
        style.SetAttr(L"name", known->pcName);
        style.SetAttr(L"xfId", std::to_wstring(styleXf));
        style.SetAttr(L"builtinId", std::to_wstring(known->iBuiltin));
        styles.SetAttr(L"count", std::to_wstring(styles.vChildElems(L"cellStyle").size()));
        moChanged = true;
      }
      // The cell takes the formatting of the style.
      xf->SetAttr(L"xfId", std::to_wstring(styleXf));
      if (styleXf < mvStyleXfs.size()) {
        const SXmlElem& source = *mvStyleXfs[styleXf];
        // Only these four ids are taken over; alignment set on the cell's own format stays. An id
        // the style leaves out is written as 0, which replaces the one cloned from the old format.
        for (const wchar_t* attr : {L"numFmtId", L"fontId", L"fillId", L"borderId"})
          xf->SetAttr(attr, source.pAttr(attr) != nullptr ? source.sAttr(attr) : L"0");
      }
      break;
    }
  }
  return uAdd(mvXfs, mSeenXfs, L"cellXfs", std::move(xf));
}

// Codes are looked up once per format and cached. The result refers into mvCodes, which is resized
// after formats were added, so a caller must not hold it across uDerive.
const std::wstring& CStyleTable::rsNumberFormat(DWORD xfIndex) const {
  static const std::wstring kGeneral;
  if (xfIndex >= mvXfs.size()) return kGeneral;
  // Formats are only ever added, so what is known stays true.
  if (mvCodes.size() < mvXfs.size()) {
    mvCodes.resize(mvXfs.size());
    mvCodeKnown.resize(mvXfs.size(), false);
  }
  if (!mvCodeKnown[xfIndex]) {
    double id = 0;
    std::wstring code;
    if (oReadNumber(mvXfs[xfIndex]->sAttr(L"numFmtId"), id) && id >= 0) {
      // Codes from the file come first, so a numFmt entry that redefines a built-in id wins over
      // the built-in code.
      auto it = mNumFmts.find(static_cast<DWORD>(id));
      code = it != mNumFmts.end() ? it->second : sBuiltinFormatCode(static_cast<DWORD>(id));
    }
    mvCodes[xfIndex] = std::move(code);
    mvCodeKnown[xfIndex] = true;
  }
  return mvCodes[xfIndex];
}

double CStyleTable::dFontSize(DWORD xfIndex) const {
  const SXmlElem* xf = xfIndex < mvXfs.size() ? mvXfs[xfIndex] : nullptr;
  // A bad xfIndex gives a null xf, for which uIndexAttr returns 0, so the first font of the book
  // decides. 11 is used when that gives no positive size.
  DWORD font = uIndexAttr(xf, L"fontId", mvFonts.size());
  double size = 11;
  if (font < mvFonts.size())
    if (const SXmlElem* sz = mvFonts[font]->pChild(L"sz")) oReadNumber(sz->sAttr(L"val"), size);
  return size > 0 ? size : 11;
}

bool CStyleTable::oBold(DWORD xfIndex) const {
  const SXmlElem* xf = xfIndex < mvXfs.size() ? mvXfs[xfIndex] : nullptr;
  DWORD font = uIndexAttr(xf, L"fontId", mvFonts.size());
  if (font >= mvFonts.size()) return false;
  const SXmlElem* b = mvFonts[font]->pChild(L"b");
  // The element alone means bold: <b/> has no val and counts as on, while a val of 0 or false
  // switches it off.
  return b != nullptr && b->sAttr(L"val") != L"0" && b->sAttr(L"val") != L"false";
}

}  // namespace ooxml
