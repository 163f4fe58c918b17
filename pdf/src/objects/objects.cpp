// Pages, patterns, notes and the media box.
#include <cmath>

#include "folivo/document.h"
#include "folivo/objects.h"
#include "fundel/convert.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "library/messages.h"

std::string SMediaBox::sGetText() const {
  return "/MediaBox [ 0 0 " + std::to_string(uWidth) + " " + std::to_string(uHeight) + " ]";
}

// The size is copied, so the caller's box need not outlive the page; a null size leaves the page
// without a box of its own.
CPDFObjPage::CPDFObjPage(CPDFMain* doc, std::uint64_t objNum, const SMediaBox* size)
    : CPDFObjContent(objNum), mpSPageSize(size ? std::make_unique<SMediaBox>(*size) : nullptr), mpCDoc(doc) {}

// The media box is duplicated because each page owns its own, while the links and notes are lists
// of pointers, so both pages refer to the same annotation objects. A member added to the class
// must be added here too, or the copy gets only its default value.
CPDFObjPage::CPDFObjPage(const CPDFObjPage& other)
    : CPDFObjContent(other),
      mpSPageSize(other.mpSPageSize ? std::make_unique<SMediaBox>(*other.mpSPageSize) : nullptr),
      msTocTitle(other.msTocTitle),
      mvMasters(other.mvMasters),
      mvLinks(other.mvLinks),
      mvNotes(other.mvNotes),
      mvPendingNotes(other.mvPendingNotes),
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

// A strict order by page number, as the standard sort needs it: pages with equal numbers are not
// before one another.
bool CPDFObjPage::oCompare(const CPDFObjPage* first, const CPDFObjPage* second) {
  return first->uGetPageNum() < second->uGetPageNum();
}

CPDFObjPattern::CPDFObjPattern(CPDFMain& doc) : CPDFObj(doc.uGetNextObjNum()) {}

void CPDFObjPattern::Print(std::FILE* file, std::uint64_t& position) {
  // The offset is noted before the position moves on, since it has to point at the first byte of
  // the object.
  SaveBytePos(position);
  std::string matrix;
  // The turned unit vectors are the first two rows of the matrix, and the shift stays 0 0. Without
  // a rotation the entry is left out, which PDF reads as the identity.
  if (mdRotation != 0.0) {
    const SPoint x = SPoint(1, 0).SRotateAngle(mdRotation);
    const SPoint y = SPoint(0, 1).SRotateAngle(mdRotation);
    matrix = " /Matrix [" + sFormat(x.x) + " " + sFormat(x.y) + " " + sFormat(y.x) + " " + sFormat(y.y) + " 0 0]";
  }
  std::string text = sGetObjNum();
  // The steps equal the size of the box, so the tiles touch without gaps: corners (0, 0) and (8,
  // 4) give steps 8 and 4. The absolute value allows the corners in either order. The length
  // counts the bytes of msStreamGrf alone.
  text += " 0 obj\r\n<< /Type /Pattern /PatternType " + std::to_string(muPatternType) + " /PaintType " +
          std::to_string(muPaintType) + " /TilingType " + std::to_string(muTilingType) + " /BBox [" +
          sFormat(mSBox1.x) + " " + sFormat(mSBox1.y) + " " + sFormat(mSBox2.x) + " " + sFormat(mSBox2.y) +
          "] /XStep " + sFormat(std::fabs(mSBox2.x - mSBox1.x)) + " /YStep " +
          sFormat(std::fabs(mSBox2.y - mSBox1.y)) + " /Resources << /ProcSet [/PDF] >>" + matrix + " /Length " +
          std::to_string(msStreamGrf.size()) + ">>\r\nstream\r\n";
  text += msStreamGrf;
  text += "endstream\r\nendobj\r\n";
  // The position advances even without a file, so a call with a null file only measures the
  // object.
  position += text.size();
  if (file) std::fwrite(text.data(), 1, text.size(), file);
}

// --- Notes collection ---

std::wstring CNoteInfos::sGetFileKey(const std::wstring& file) {
  // Case and folder are dropped, so differently written paths to one file name find the same
  // notes. Files of the same name in different folders therefore share one entry.
  std::wstring name;
  SplitPath(sToLower(file), nullptr, &name, nullptr);
  return name;
}

// The map is already constructed empty here, so the assignment finds nothing to free.
CNoteInfos::CNoteInfos(const CNoteInfos& other) { *this = other; }

// Copies every note, since each collection deletes its own. The copy is built aside, so a failed
// allocation leaves this collection unchanged.
CNoteInfos& CNoteInfos::operator=(const CNoteInfos& other) {
  if (this == &other) return *this;
  std::map<std::wstring, std::vector<SNote*>> copy;
  try {
    for (const auto& entry : other.mNotes) {
      std::vector<SNote*>& list = copy[entry.first];
      for (const SNote* note : entry.second) {
        // The slot comes first: if growing the list fails, no note exists yet, and if creating the
        // note fails, the list holds a null that delete ignores.
        list.push_back(nullptr);
        list.back() = new SNote(*note);
      }
    }
  } catch (...) {
    // The lists hold plain pointers, so the notes copied so far must be deleted by hand before the
    // error passes on.
    for (auto& entry : copy)
      for (SNote* note : entry.second) delete note;
    throw;
  }
  // The old notes go before the swap; otherwise the local map would take their pointers along and
  // nobody would delete them.
  Clear();
  mNotes.swap(copy);
  return *this;
}

// Takes over the note. It is released only once the list holds it, so an exception from the map or
// the list still deletes it.
void CNoteInfos::AddNote(const std::wstring& file, SNote* note) {
  std::unique_ptr<SNote> owned(note);
  std::vector<SNote*>& list = mNotes[sGetFileKey(file)];
  list.push_back(owned.get());
  owned.release();
}

void CNoteInfos::AddNote(const std::wstring& file, const std::wstring& date, const std::wstring& colour,
                         const std::wstring& anchor, const std::wstring& author, const std::wstring& text) {
  AddNote(file, new SNote(date, colour, anchor, author, text));
}

void CNoteInfos::AddNote(const std::string& file, const std::string& date, const std::string& colour,
                         const std::string& anchor, const std::string& author, const std::string& text) {
  // Lower-cased before it is widened.
  AddNote(sToWString(sToLower(file)), sToWString(date), sToWString(colour), sToWString(anchor),
          sToWString(author), sToWString(text));
}

// The returned list is a copy but its notes still belong to the collection: the pointers hold
// until Clear, an assignment or a ReplaceFilename onto that name. An unknown file gives an empty
// list.
std::vector<SNote*> CNoteInfos::rvGetNotes(const std::string& file) const {
  auto found = mNotes.find(sGetFileKey(sToWString(sToLower(file))));
  return found != mNotes.end() ? found->second : std::vector<SNote*>();
}

void CNoteInfos::ReplaceFilename(const std::string& oldFile, const std::string& newFile) {
  const std::wstring oldKey = sGetFileKey(sToWString(sToLower(oldFile)));
  const std::wstring newKey = sGetFileKey(sToWString(sToLower(newFile)));
  auto found = mNotes.find(oldKey);
  if (found == mNotes.end() || oldKey == newKey) return;
  std::vector<SNote*> moved = std::move(found->second);
  mNotes.erase(found);
  std::vector<SNote*>& target = mNotes[newKey];
  // Notes already stored under the new name are replaced, not joined: when two notes move to a
  // name that has one, that one is deleted and two remain.
  for (SNote* note : target) delete note;
  target = std::move(moved);
}

void CNoteInfos::Clear() {
  for (auto& entry : mNotes)
    for (SNote* note : entry.second) delete note;
  mNotes.clear();
}
