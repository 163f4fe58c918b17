// The renderer of one source: page starts, page-number fields, masters, the
// body block and the last-page marker.
#include <memory>

#include "folivo/document.h"
#include "folivo/message_ids.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/numbers.h"
#include "fundel/xml_dom.h"
#include "layout/oper_lists.h"
#include "layout/operators.h"
#include "layout/render.h"
#include "styles/css_values.h"

// Owns the formats in mvFormats as raw pointers: pCPrepareMainBlock releases them into the list,
// so they must not be deleted anywhere else.
CPDFRender::~CPDFRender() {
  for (CPDFInlFormat* format : mvFormats) delete format;
  mvFormats.clear();
}

// Makes a page, adds it to the source's pages and sets it up as the current one, with the text
// position at the top left of the body. pending may be null.
CPDFObjPage* CPDFRender::pCStartNewPage(double fontSize, const CPDFObjFont* font, double lineHeight, double indent,
                                        CPDFOper* pending) {
  // With a page creator set, the set-up below is skipped, and indent and pending have no effect.
  if (mpCPageCreator) return mpCPageCreator->pCNextPage(fontSize, font, lineHeight);
  // The turn to landscape has to come before the page is added, because the page size passed below
  // and the clipping width are read from the source afterwards.
  if (pending && (pending->uGetKind() & eOperKindNewPage) != 0) {
    const auto* start = dynamic_cast<const CPDFOperStartNewPage*>(pending);
    if (start && start->oGetFlag()) mrCSource.TurnLandscape();
  }
  CPDFObjPage* page = mrCDoc.pCAddPage(mrCSource.oIsRotated() ? &mrCSource.rSGetPageSize() : nullptr);
  mrCSource.rvGetPages().push_back(page);
  mpCCurrPage = page;
  // The q opened here is closed by the Q that WriteLastPageMarker puts before the marker. Both
  // test the same flag, so the marker must be known before the first page starts.
  if (mrCSource.oHasLastPageMarker()) {
    page->AddStreamGrf("q\r\n");
    page->SetGraphicStatePerPage(true);
  }
  const SDimParam& dims = mrCSource.rSGetDimParam();
  // The y axis points up: a body top of 800 and a height of 700 give a lower edge of 100, and the
  // clipping covers 100 to 800.
  const double bottom = dims.dBodyTop - dims.dBodyHeight;
  page->SetClippingY(bottom, dims.dBodyHeight, mrCSource.rSGetPageSize().uWidth);
  page->StartText(fontSize, font, lineHeight);
  page->SetTextPosAbs(dims.dLeftMargin, dims.dBodyTop);
  page->SetRender(this);
  for (CPDFObjContent* master : mvMasters) page->AddMasterContent(master);
  // Masters are shared between pages, but a page number needs its own object per page, which its
  // list keeps as one more target.
  for (CPDFObjOperPageNum* list : mvPageNums) {
    CPDFObjPageNum* numbers = mrCDoc.pCAddMasterPageNum(page);
    list->AddTarget(numbers);
    page->AddMasterContent(numbers);
  }
  if (indent != 0) page->AddTextMove(indent, 0, eTextMoveOnly);
  return page;
}

namespace folivo_renderer {

void ReadLastPageMarker(const CXmlNode& element, CPDFSource& source) {
  // The path starts with //, so the marker is found anywhere in the document, not just below the
  // element. A missing marker or an empty text leaves the source unchanged.
  const CXmlNode marker = element.selectSingleNode(L"//lastPageMarker");
  if (!marker) return;
  // UTF-8 for the font of a system face, Latin-1 for the standard font.
  const std::wstring wide = sXMLGetAttrib(marker, L"txt");
  const std::string text =
      CPDFObjFont::pCGetFaceOf(CPDFObjFont::eHelvetica) ? sEncodeUTF8(wide) : sToString(wide);
  if (text.empty()) return;
  std::string colour = sXMLGetAttrib(marker, "color");
  if (colour.empty()) colour = "#000";
  source.SetLastPageMarker(text, uGetColorFromTextA(colour));
}

// "ET" Q q "BT", font 0 at the base size, the text matrix, the colour and
// the text: the marker stands in a graphics state of its own, which the
// page's closing ET and Q end.
void WriteLastPageMarker(CPDFRender& render, CPDFObjBase* output) {
  CPDFSource& source = render.rCGetSource();
  // The cast below relies on oIsBaseStream, so that test must stay in front of it.
  if (!source.oHasLastPageMarker() || !output || !output->oIsBaseStream()) return;
  auto* page = static_cast<CPDFObjBaseStream*>(output);
  const CPDFObjFont* font = render.rCGetPDFMain().pCAddFont(CPDFObjFont::eHelvetica);
  std::string text;
  if (!page->rsGetStreamTxt().empty()) text += "ET\r\n";
  text += "Q\r\nq\r\nBT\r\n/F" + std::to_string(font->uGetIndex()) + " ";
  CPDFObjBaseStream::AppendFormat(source.rSGetDimParam().dHeaderFontSize, text);
  // Places the text 175 units in from the right edge and 20 above the bottom: x is 420 on a page
  // 595 wide.
  text += " Tf\r\n1 0 0 1 " + sGetStrDblCompA(static_cast<double>(source.rSGetPageSize().uWidth) - 175) + " " +
          sGetStrDblCompA(20) + " Tm\r\n";
  CPDFObjBaseStream::SetColor(source.uGetMarkerColor(), true, text);
  // The plain branch writes a PDF string literal, where bare parentheses and backslashes have a
  // meaning of their own, hence sReplSpecChar.
  if (font->oIsUnicode())
    text += font->sShowText(source.rsGetMarkerText(), 0, source.rSGetDimParam().dHeaderFontSize);
  else
    text += "(" + CPDFObjBaseStream::sReplSpecChar(source.rsGetMarkerText()) + ") Tj\r\n";
  page->AddStreamTxt(text);
}

}  // namespace folivo_renderer

// The caller takes ownership of the returned block, while the base format stays with the render.
CPDFRenderBlock* CPDFRender::pCPrepareMainBlock(const CXmlNode& element) {
  const CPDFObjFont* font = mrCDoc.pCAddFont(CPDFObjFont::eHelvetica);
  const SDimParam& dims = mrCSource.rSGetDimParam();
  const double size = dims.dHeaderFontSize;
  auto base = std::make_unique<CPDFInlFormat>();
  base->mdFontSize = size;
  base->mdLineHeight = size * 1.15;
  base->mdLetterSpacing = 0;
  base->meFont = CPDFObjFont::eHelvetica;
  base->muTextAlign = 0;
  base->muVerticalAlign = 2;
  base->moDisplay = true;
  base->moRotated = false;
  base->mdTextRise = 0;
  base->muTextColor = 0;
  base->moUnderline = false;
  mvFormats.push_back(base.release());
  auto block =
      std::make_unique<CPDFRenderBlock>(eHtmlBody, dims.uTextAlign, dims.dLeftMargin, mpCMaster, *this);
  // Must run before pCStartNewPage below, which asks the source whether there is a marker to
  // decide on the opening q.
  folivo_renderer::ReadLastPageMarker(element, mrCSource);
  block->mdWidth = mrCSource.rSGetDimParam().dBodyWidth;
  block->mdFontSize = size;
  block->mdLineHeight = size * 1.15;
  block->meFont = CPDFObjFont::eHelvetica;
  block->SetOutput(pCStartNewPage(size, font, size * 1.15, 0, nullptr));
  return block.release();
}

// Registers a page-number list for the current page and for later ones: pCStartNewPage goes
// through mvPageNums and adds a target for each new page.
void CPDFRender::AddPageNum(CPDFObjBase* content, DWORD align) {
  CPDFObjPageNum* numbers = mrCDoc.pCAddMasterPageNum(mpCCurrPage);
  // On the first page without headers the number is placed at once. Otherwise it is just a target
  // here, and TransferMasters2CurrPage can put it on the page.
  if (mrCSource.rvGetPages().size() == 1 && !moHasHeaders && mpCCurrPage) mpCCurrPage->AddMasterContent(numbers);
  auto* list = new CPDFObjOperPageNum(align);
  mrCDoc.AddPageNum(list);
  mvPageNums.push_back(list);
  content->SetParent(list);
  content->OutToParent();
  list->AddTarget(numbers);
}

void CPDFRender::TransferMasters2CurrPage() {
  if (!mpCCurrPage) return;
  // pCStartNewPage may already have added these masters, so the page is cleared first to keep them
  // from standing there twice.
  mpCCurrPage->ClearMasters();
  for (CPDFObjContent* master : mvMasters) mpCCurrPage->AddMasterContent(master);
  for (CPDFObjOperPageNum* list : mvPageNums)
    for (CPDFObjContent* target : list->rvGetTargets()) mpCCurrPage->AddMasterContent(target);
}

void CPDFRenderBlock::ParseBody(const CXmlNode& element) {
  // A null element gives a null body and so ends in the same exception as a document without one.
  const CXmlNode body = element ? element.selectSingleNode(L"body") : CXmlNode();
  if (!body) throw CVXExceptionA(folivo_msg::kHTMLDocumentNoBodyElement, nullptr, nullptr, nullptr, nullptr);
  Build(body);
  // Inline content after the last block reaches the page before the marker.
  LayoutLines();
  // The marker is appended to the stream and ends the open text object, so pending commands have
  // to be written before it.
  FlushCommands();
  folivo_renderer::WriteLastPageMarker(mrCRender, mpCOutput);
}
