// Link annotations and notes of a page, and the interface operations that
// place them.
#include <memory>

#include "folivo/document.h"
#include "folivo/objects.h"
#include "fundel/convert.h"
#include "fundel/numbers.h"
#include "styles/css_values.h"

// The point (x, y) is the upper left corner and PDF's y axis points upwards, so the height is
// subtracted: x 10, y 700, width 50 and height 12 give the rectangle 10 700 60 688.
void CPDFObjPage::AddAnnot(double x, double y, double width, double height, bool fileLink, DWORD linkNum) {
  CPDFObj* annot = mpCDoc->pCAddObj();
  std::string text = "<</Type/Annot /Subtype/Link /Border[ 0 0 0 ] /Rect [ ";
  AppendFormat(x, text);
  text += ' ';
  AppendFormat(y, text);
  text += ' ';
  AppendFormat(x + width, text);
  text += ' ';
  AppendFormat(y - height, text);
  // The target is a named destination: link 7 gives VX.Link.File7 for a file link and
  // VX.Link.Attach7 otherwise.
  text += " ] /Dest (VX.Link.";
  text += fileLink ? "File" : "Attach";
  text += std::to_string(linkNum);
  text += ")>>\r\n";
  annot->AddStreamTxt(text);
  mvLinks.push_back(annot);
  // Only file links get a page-number field, at the link's upper right corner. The document may
  // return no field, and then the page's content stays as it is.
  if (fileLink)
    if (CPDFObjPageNum* field = mpCDoc->pCAddLinkPageField(this, linkNum, x + width, y)) AddMasterContent(field);
}

void CPDFObjPage::AddNote(double x, double y, const std::wstring& date, const std::wstring& colour,
                          const std::wstring& author, const std::wstring& text) {
  // The colour first: a colour the reader refuses leaves no objects behind.
  std::string colourText = "1 1 0";
  // Without a colour the note is yellow. The lowest byte is the first component and PDF wants
  // values from 0 to 1, so the value 0x0000FF becomes 1 0 0.
  if (!colour.empty()) {
    const DWORD value = uGetColorFromTextW(colour);
    colourText = sFormat((value & 0xFF) / 255.0) + " " + sFormat(((value >> 8) & 0xFF) / 255.0) + " " +
                 sFormat(((value >> 16) & 0xFF) / 255.0);
  }
  x -= 20;
  // A note at exactly the height of the previous one goes 18 points to its right, the width of an
  // icon, so that the two don't cover each other: two notes at x 100 land at 80 and 98. The stored
  // position only counts once the page has notes.
  if (y == mSLastNotePos.y && !mvNotes.empty()) x = mSLastNotePos.x + 18;
  mSLastNotePos = SPoint(x, y);

  // Both objects are created before any text is written, because each dictionary names the object
  // number of the other.
  CPDFObj* note = mpCDoc->pCAddObj();
  CPDFObj* popup = mpCDoc->pCAddObj();
  std::string rest = "/Popup " + popup->sGetObjNum() + " 0 R\r\n";
  rest += "/Rect [" + sGetStrDblCompA(x) + " " + sGetStrDblCompA(y - 18) + " " + sGetStrDblCompA(x + 18) + " " +
          sGetStrDblCompA(y) + "]\r\n";
  rest += "/Name/Note\r\n/C[" + colourText + "]\r\n";
  // Only a 19-character date is written; with another length both date entries are left out. PDF
  // sets the minutes of the time zone in apostrophes, so 20240131120000+0100 becomes
  // D:20240131120000+01'00'.
  if (date.size() == 19) {
    const std::string narrow = sToString(date);
    const std::string pdfDate = narrow.substr(0, 17) + "'" + narrow.substr(17) + "'";
    rest += "/CreationDate (D:" + pdfDate + ")\r\n/M (D:" + pdfDate + ")\r\n";
  }
  rest += "/T " + sPdfStringEncoding(author) + "\r\n/Subj (Notiz)\r\n/Contents " + sPdfStringEncoding(text) +
          "\r\n>>\r\n";
  mvNotes.push_back(note);
  // The note's dictionary is still without its beginning, which needs the object number for /P.
  // SetFrameValues puts that in front later, so the rest waits here.
  mvPendingNotes.emplace_back(note, std::move(rest));

  // The popup spans 220 points left of the text width + 60.
  const CPDFSource* source = mpCDoc->pCGetSource();
  const double right = (source ? source->rSGetDimParam().dBodyWidth : mpCDoc->rSGetDimParam().dBodyWidth) + 60;
  std::string box = "<</Type/Annot /Subtype/Popup\r\n/Parent " + note->sGetObjNum() + " 0 R\r\n/F 28\r\n/Open false\r\n";
  box += "/Rect [ " + sGetStrDblCompA(right - 220) + " " + sGetStrDblCompA(y - 110) + " " + sGetStrDblCompA(right) +
         " " + sGetStrDblCompA(y) + " ]\r\n>>\r\n";
  popup->AddStreamTxt(box);
  mvNotes.push_back(popup);
}

// The note must not be null.
void CPDFObjPage::AddNote(double x, double y, const SNote* note) {
  AddNote(x, y, note->sDate, note->sColor, note->sAuthor, note->sText);
}

void CPDFObjPage::SetFrameValues(std::uint64_t objNum, std::uint64_t bytePos) {
  muFrameObjNum = objNum;
  muFrameBytes = bytePos;
  const std::string head = "<</Type/Annot /Subtype/Text\r\n/P " + std::to_string(objNum) + " 0 R\r\n";
  // Head and rest are added in one piece, which completes the dictionary begun in AddNote. The
  // list is then emptied so that a second call can't add the text to the same notes again.
  for (auto& pending : mvPendingNotes) pending.first->AddStreamTxt(head + pending.second);
  mvPendingNotes.clear();
}

void CPDFObjPage::Print() {
  if (mpCDoc) mpCDoc->PrintPage(this);
}

// Links and notes belong to pages; on any other content (a header master)
// there is nowhere to put them.
void CPDFObjBaseStream::AnnotFrame(double x, double y, double width, double height, bool fileLink, DWORD linkNum) {
  if (oIsPage()) static_cast<CPDFObjPage*>(this)->AddAnnot(x, y, width, height, fileLink, linkNum);
}

void CPDFObjBaseStream::NoteIcon(double x, double y, SNote* note) {
  // The note belongs to this call from here on: it is deleted on every path, also when the content
  // is no page or AddNote throws.
  std::unique_ptr<SNote> owned(note);
  if (owned && oIsPage()) static_cast<CPDFObjPage*>(this)->AddNote(x, y, owned.get());
}
