// Pages, patterns, notes and the media box.
#include "folivo/document.h"
#include "folivo/messages.h"
#include "folivo/objects.h"

std::string SMediaBox::sGetText() const {
  return "/MediaBox [ 0 0 " + std::to_string(uWidth) + " " + std::to_string(uHeight) + " ]";
}

CPDFObjPage::CPDFObjPage(CPDFMain* doc, std::uint64_t objNum, const SMediaBox* size)
    : CPDFObjContent(objNum), mpSPageSize(size ? std::make_unique<SMediaBox>(*size) : nullptr), mpCDoc(doc) {}

CPDFObjPage::CPDFObjPage(const CPDFObjPage& other)
    : CPDFObjContent(other),
      mpSPageSize(other.mpSPageSize ? std::make_unique<SMediaBox>(*other.mpSPageSize) : nullptr),
      msTocTitle(other.msTocTitle),
      mvMasters(other.mvMasters),
      mvLinks(other.mvLinks),
      mvNotes(other.mvNotes),
      muFrameObjNum(other.muFrameObjNum),
      muFrameBytes(other.muFrameBytes),
      mSLastNotePos(other.mSLastNotePos),
      mpCDoc(other.mpCDoc),
      muPageNum(other.muPageNum),
      moGraphicStatePerPage(other.moGraphicStatePerPage) {}

void CPDFObjPage::AddNoteObjects(CPDFObj* text, CPDFObj* popup) {
  mvNotes.push_back(text);
  mvNotes.push_back(popup);
}

bool CPDFObjPage::oCompare(const CPDFObjPage* first, const CPDFObjPage* second) {
  return first->uGetPageNum() < second->uGetPageNum();
}

// The document writes the page with the file assembly.
void CPDFObjPage::Print() { FolivoStepNotBuilt("CPDFMain::PrintPage"); }

CPDFObjPattern::CPDFObjPattern(CPDFMain& doc) : CPDFObj(doc.uGetNextObjNum()) {}

void CNoteInfos::Clear() {
  for (auto& entry : mNotes)
    for (SNote* note : entry.second) delete note;
  mNotes.clear();
}
