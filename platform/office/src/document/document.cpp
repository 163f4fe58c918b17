/*
 * Finds the main part of a docx through the package's relationships, parses it and keeps the tree
 * for the life of the object. Reading and replacing both list the body's paragraphs, then join the
 * text pieces of each into one string with offsets, which lets a match cross runs. Replacing edits
 * only the tree and sets a flag. Saving turns the tree back into bytes only when that flag is set,
 * so an unedited document keeps its part as read.
 */
#include "ooxml/document.h"

#include <vector>

#include "package/xml_tree.h"
#include "win/utf8.h"

namespace ooxml {

struct CDocument::SImpl {
  CPackage package;
  std::string sPart;
  std::unique_ptr<SXmlElem> pRoot;
  bool oChanged = false;
};

namespace {

// A text element of a run, with its paragraph text offset.
struct SPiece {
  SXmlElem* pText;
  std::size_t uStart;
};

// Descent stops at a p, so no paragraph is listed twice; tables, rows and cells are passed through
// on the way down. The pointers belong to the tree and must not outlive it.
void CollectParagraphs(SXmlElem& elem, std::vector<SXmlElem*>& paragraphs) {
  for (auto& child : elem.vChildren) {
    if (child->oIsText()) continue;
    if (child->sLocal() == L"p") {
      paragraphs.push_back(child.get());
    } else {
      CollectParagraphs(*child, paragraphs);
    }
  }
}

// The w:t elements of a paragraph's runs in order, not those of paragraphs nested inside it;
// other run content (tabs, breaks) stands as a character no text matches.
void CollectPieces(SXmlElem& elem, std::vector<SPiece>& pieces, std::wstring& text, bool inRun) {
  for (auto& child : elem.vChildren) {
    if (child->oIsText()) continue;
    std::wstring_view local = child->sLocal();
    if (local == L"p" || local == L"txbxContent" || local == L"rPr" || local == L"pPr" || local == L"delText" ||
        local == L"instrText" || local == L"del")
      continue;
    if (inRun && local == L"t") {
      // The offset is taken before the text is appended, so a piece covers uStart up to uStart
      // plus its length.
      pieces.push_back(SPiece{child.get(), text.size()});
      text += child->sAllText();
    } else if (inRun && (local == L"tab" || local == L"br" || local == L"cr" || local == L"sym")) {
      // This character belongs to no piece, so it leaves a gap between offsets and keeps "ab" from
      // matching an "a" and a "b" with a tab between them.
      text += L'\uFFFF';
    } else {
      // Once below an r, the flag stays set; wrappers around runs, such as hyperlinks, are simply
      // walked through.
      CollectPieces(*child, pieces, text, inRun || local == L"r");
    }
  }
}

void SetPieceText(SXmlElem& t, const std::wstring& value) {
  t.vChildren.clear();
  if (!value.empty()) {
    auto node = std::make_unique<SXmlElem>();
    node->sText = value;
    t.vChildren.push_back(std::move(node));
  }
  // Without this attribute Word drops spaces at either end of the text, and a replacement may well
  // leave a piece starting or ending with one.
  t.SetAttr(L"xml:space", L"preserve");
}

std::size_t uReplaceInParagraph(SXmlElem& paragraph, const std::wstring& find, const std::wstring& replacement) {
  std::vector<SPiece> pieces;
  std::wstring text;
  CollectPieces(paragraph, pieces, text, false);
  std::vector<std::size_t> hits;
  // The search resumes behind each hit, so hits never overlap: "aa" in "aaa" gives one. An empty
  // find would never advance; uReplaceAll turns it away first.
  for (std::size_t at = text.find(find); at != std::wstring::npos; at = text.find(find, at + find.size()))
    hits.push_back(at);
  if (hits.empty()) return 0;
  std::vector<std::wstring> texts;
  for (const SPiece& piece : pieces) texts.push_back(piece.pText->sAllText());
  // From the last hit backwards, so the offsets before it stay valid.
  for (std::size_t h = hits.size(); h-- > 0;) {
    std::size_t start = hits[h], end = start + find.size();
    bool placed = false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      std::size_t pStart = pieces[i].uStart, pEnd = pStart + texts[i].size();
      if (pEnd <= start || pStart >= end) continue;
      std::size_t from = std::max(start, pStart) - pStart, to = std::min(end, pEnd) - pStart;
      // The first piece a hit touches takes the whole replacement and later ones only lose their
      // share. With pieces "xa" and "bc", replacing "ab" by "Q" covers 1 to 3: the first becomes
      // "xQ", the second "c".
      texts[i].replace(from, to - from, placed ? std::wstring() : replacement);
      placed = true;
    }
  }
  // Only pieces whose text differs are rewritten; the others keep their nodes and attributes.
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (texts[i] != pieces[i].pText->sAllText()) SetPieceText(*pieces[i].pText, texts[i]);
  return hits.size();
}

SXmlElem* pBody(const SXmlElem& root) { return root.pChild(L"body"); }

}  // namespace

CDocument::CDocument() : mpImpl(std::make_unique<SImpl>()) {}
CDocument::~CDocument() = default;

std::unique_ptr<CDocument> CDocument::pOpenBytes(const char* data, std::size_t size) {
  std::unique_ptr<CDocument> doc(new CDocument());
  SImpl& impl = *doc->mpImpl;
  impl.package = CPackage::FromBytes(data, size);
  for (const SRelationship& rel : impl.package.vRelationships(""))
    if (rel.sType == gpcRelOfficeDocument && !rel.oExternal) impl.sPart = CPackage::sResolve("", rel.sTarget);
  const std::string* bytes = impl.sPart.empty() ? nullptr : impl.package.pPart(impl.sPart);
  // Workbooks carry the same kind of relationship to their main part, so the content type is what
  // tells a docx from an xlsx.
  if (bytes == nullptr || impl.package.sContentType(impl.sPart).find("wordprocessingml") == std::string::npos)
    throw COfficeError(L"The package holds no word-processing document.");
  impl.pRoot = pParseXml(*bytes, impl.sPart);
  // The body is checked once here; uReplaceAll and sBodyText dereference it without a test.
  if (impl.pRoot->sLocal() != L"document" || pBody(*impl.pRoot) == nullptr)
    throw COfficeError(L"The package holds no word-processing document.");
  return doc;
}

std::unique_ptr<CDocument> CDocument::pOpen(const std::wstring& path) {
  std::string bytes = sReadFileBytes(path);
  return pOpenBytes(bytes.data(), bytes.size());
}

std::size_t CDocument::uReplaceAll(const std::wstring& find, const std::wstring& replacement) {
  if (find.empty()) return 0;
  std::vector<SXmlElem*> paragraphs;
  CollectParagraphs(*pBody(*mpImpl->pRoot), paragraphs);
  std::size_t count = 0;
  for (SXmlElem* paragraph : paragraphs) count += uReplaceInParagraph(*paragraph, find, replacement);
  if (count > 0) mpImpl->oChanged = true;
  return count;
}

std::wstring CDocument::sBodyText() const {
  std::vector<SXmlElem*> paragraphs;
  CollectParagraphs(*pBody(*mpImpl->pRoot), paragraphs);
  std::wstring out;
  for (SXmlElem* paragraph : paragraphs) {
    std::vector<SPiece> pieces;
    std::wstring text;
    CollectPieces(*paragraph, pieces, text, false);
    for (wchar_t& c : text)
      if (c == L'\uFFFF') c = L'\t';
    out += text + L"\n";
  }
  return out;
}

bool CDocument::oSave(const std::wstring& path) {
  if (mpImpl->oChanged) mpImpl->package.SetPart(mpImpl->sPart, sWriteXml(*mpImpl->pRoot));
  return mpImpl->package.oSave(path);
}

}  // namespace ooxml
