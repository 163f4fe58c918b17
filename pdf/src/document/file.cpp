// The PDF file: header, pages, the closing sequence, the pages tree,
// outline, catalog, cross-reference table and trailer.
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <latch>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "folivo/document.h"
#include "folivo/helper.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/machine.h"
#include "fundel/message_ids.h"
#include "fundel/numbers.h"
#include "fundel/paths.h"
#include "fundel/thread_pool.h"
#include "fundel/threads.h"
#include "images/image.h"
#include "library/globals.h"
#include "run/page_packing.h"

namespace {
constexpr std::size_t kFolivoNoNumber = static_cast<std::size_t>(-1);
constexpr std::size_t kFolivoFileBufferSize = std::size_t{256} << 10;

void FolivoDebug(const char* text, std::size_t number = kFolivoNoNumber) {
  CPDFHelper::logDebug(text, number, kFolivoNoNumber);
}

std::string sFolivoXrefLine(std::uint64_t offset) { return sFillZero(std::to_string(offset), 10) + " 00000 n\r\n"; }

// A stream of the closing sequence made ahead: a master content, a picture
// or a font's subset and map.
// The memory of the pictures' bodies made on the pool: each is reserved at
// its bound while it is made, and keeps what its body holds. A worker whose
// picture does not fit waits while others are made (they give back what
// their bodies hold less than their bounds); when none is, the picture is
// left to be made as it is written.
class CFolivoBodyBudget {
 public:
  explicit CFolivoBodyBudget(CPDFMain& doc) : mrDoc(doc) {}
  void Make(CPDFObjImage& picture) {
    const std::uint64_t bound = picture.uGetBodyBound();
    {
      std::unique_lock<std::mutex> lock(mLock);
      while (!mrDoc.oReserveBodyAhead(bound)) {
        if (muMaking == 0) return;
        mMade.wait(lock);
      }
      ++muMaking;
    }
    picture.MakeBodyAhead();
    mrDoc.ReleaseBodyAhead(bound - std::min(bound, picture.uGetBodyAheadSize()));
    {
      std::lock_guard<std::mutex> lock(mLock);
      --muMaking;
    }
    mMade.notify_all();
  }

 private:
  CPDFMain& mrDoc;
  std::mutex mLock;
  std::condition_variable mMade;
  std::size_t muMaking = 0;
};

// A task run before the streams that may depend on it (pTask), or a stream
// made ahead: either may count a latch down however it ends (pCountDown),
// and a stream may wait for the tasks (pDone) and for the first making of
// every font (pFontsMade) before it is made.
struct SFolivoAheadStream {
  CPDFObjContent* pMaster = nullptr;
  CPDFObjImage* pImage = nullptr;
  CPDFObjFont* pFont = nullptr;
  bool oCompress = false;
  CFolivoBodyBudget* pBudget = nullptr;
  const std::function<void()>* pTask = nullptr;
  std::latch* pDone = nullptr;
  std::latch* pFontsMade = nullptr;
  std::latch* pCountDown = nullptr;
};

bool oFolivoMakeAhead(SFolivoAheadStream* stream) {
  struct SCountDown {
    std::latch* pLatch;
    ~SCountDown() {
      if (pLatch) pLatch->count_down();
    }
  } countDown{stream->pCountDown};
  if (stream->pTask) {
    (*stream->pTask)();
    return true;
  }
  // What the stream waits for was handed out before it: each runs on a
  // worker.
  if (stream->pDone) stream->pDone->wait();
  if (stream->pFontsMade) stream->pFontsMade->wait();
  if (stream->pMaster)
    stream->pMaster->PackAhead(stream->oCompress);
  else if (stream->pFont)
    stream->pFont->MakePartsAhead();
  else
    stream->pBudget->Make(*stream->pImage);
  return true;
}
}  // namespace

bool CPDFMain::oPrintOpen(const std::string& path) {
  if (!oPrintInit(path)) return false;
  PrintHeader();
  return true;
}

bool CPDFMain::oPrintInit(const char* path) { return oPrintInit(std::string(path ? path : "")); }

bool CPDFMain::oPrintInit(const std::string& path) {
  if (mpFile) return false;
  muBytePos = 0;
  moWriteFailed = false;
  CreatePathForFile(path);
  mpFile = std::fopen(path.c_str(), "wb");
  if (!mpFile) return false;
  msFilePath = path;
  // The pages and the closing sequence write many short texts: gathered in
  // a buffer larger than the file system's block, they reach the file in
  // fewer writes.
  if (!mpFileBuffer) mpFileBuffer = std::make_unique<char[]>(kFolivoFileBufferSize);
  std::setvbuf(mpFile, mpFileBuffer.get(), _IOFBF, kFolivoFileBufferSize);
  return mpFile != nullptr;
}

void CPDFMain::PrintHeader() { PrintStream("%PDF-1.4\r\n"); }

bool CPDFMain::oPrint(const char* path) { return oPrint(std::string(path ? path : "")); }

bool CPDFMain::oPrint(const std::string& path) {
  if (!oPrintOpen(path)) return false;
  PrintClose();
  return true;
}

void CPDFMain::PrintStream(std::string_view text) {
  muBytePos += text.size();
  if (!mpFile || moWriteFailed) return;
  if (std::fwrite(text.data(), 1, text.size(), mpFile) != text.size()) moWriteFailed = true;
}

void CPDFMain::PrintContent(CPDFObjContent& content, const CPDFObjContent::SPackedBody& body) {
  PrintStream(content.sGetStreamHead(muBytePos, body));
  PrintStream(body.sBytes);
  PrintStream(CPDFObjContent::kStreamTail);
}

void CPDFMain::CheckWrite() {
  if (mpFile && std::ferror(mpFile)) moWriteFailed = true;
}

void CPDFMain::PrintPage(CPDFObjPage* page) {
  if (!mpFile || !page) return;
  if (mpPagePacking != nullptr && mpPagePacking->oHandOver(page)) return;
  PrintPageNow(page);
}

void CPDFMain::PrintPageNow(CPDFObjPage* page) {
  if (page->oIsPrinted()) return;
  // A page is printed by the one thread that lays out its source (or by the
  // closing sequence after the pool), so it is packed and compressed before
  // the lock; only its place in the file is taken under it.
  const CPDFObjContent::SPackedBody body = page->SPackBody(moCompress);
  CCritSect lock(&rSGetFolivoGlobals().mCSPageWriting);
  PrintContent(*page, body);
  page->SetFrameValues(uGetNextObjNum(), muBytePos);
  std::string contents;
  const auto& masters = page->rvGetMasters();
  if (masters.empty()) {
    contents = page->sGetObjNum() + " 0 R";
  } else {
    contents = "[ ";
    for (const CPDFObjContent* master : masters) contents += master->sGetObjNum() + " 0 R ";
    contents += page->sGetObjNum() + " 0 R ]";
  }
  std::string text = page->sGetFrameObjNum() + " 0 obj\r\n<</Type/Page /Parent 1 0 R /Contents " + contents;
  if (const SMediaBox* size = page->pSGetPageSize()) text += size->sGetText();
  if (!page->rvGetLinks().empty() || !page->rvGetNotes().empty()) {
    text += " /Annots [";
    for (const CPDFObj* link : page->rvGetLinks()) text += link->sGetObjNum() + " 0 R ";
    for (const CPDFObj* note : page->rvGetNotes()) text += note->sGetObjNum() + " 0 R ";
    text += "] ";
  }
  text += ">>\r\nendobj\r\n";
  PrintStream(text);
}

void CPDFMain::PrintClose() {
  if (!mpFile) return;
  FolivoDebug("Writing PDF File...");
  FolivoDebug("Writing Pages", mvPages.size());
  for (std::size_t i = 0; i < mvPages.size(); ++i) PrintPage(mvPages[i]);
  FinishFileLinks();
  MakeClosingStreamsAhead();
  PrintFonts();
  PrintObjs();
  PrintMasters();
  PrintFinish();
  FolivoDebug("Writing PDF file completed!");
}

void CPDFMain::MakeClosingStreamsAhead(const std::vector<std::function<void()>>& tasksFirst) {
  if (moClosingMadeAhead) return;
  moClosingMadeAhead = true;
  // The fonts' subsets first: each takes longer than anything else here.
  // The tasks may still show glyphs (the page numbers'): after them each
  // font is made again if they did, and the page-number contents, which
  // they write, are made last. The pictures come before the master
  // contents: each takes longer.
  std::vector<CPDFObjFont*> fonts;
  for (CPDFObjFont* font : mvFonts)
    if (font != nullptr && font->oIsUnicode()) fonts.push_back(font);
  std::vector<SFolivoAheadStream> streams;
  std::latch tasksDone(static_cast<std::ptrdiff_t>(tasksFirst.size()));
  std::latch fontsMade(static_cast<std::ptrdiff_t>(tasksFirst.empty() ? 0 : fonts.size()));
  std::latch* const waitFor = tasksFirst.empty() ? nullptr : &tasksDone;
  for (CPDFObjFont* font : fonts) {
    SFolivoAheadStream stream;
    stream.pFont = font;
    if (waitFor) stream.pCountDown = &fontsMade;
    streams.push_back(stream);
  }
  // The given outline's entries are placed meanwhile, in a task of their
  // own that none waits for.
  const std::function<void()> outline = [this] {
    mpOutlineAhead = std::make_unique<std::vector<SOutlineItem>>(vResolveOutline());
  };
  if (moOutline && !mvOutline.empty() && !mpOutlineAhead) {
    SFolivoAheadStream stream;
    stream.pTask = &outline;
    streams.push_back(stream);
  }
  for (const std::function<void()>& task : tasksFirst) {
    SFolivoAheadStream stream;
    stream.pTask = &task;
    stream.pCountDown = &tasksDone;
    streams.push_back(stream);
  }
  // The bodies wait in memory for their turn: as many as the limit allows.
  CFolivoBodyBudget budget(*this);
  for (CPDFObj* image : mvImages)
    if (auto* picture = dynamic_cast<CPDFObjImage*>(image); picture != nullptr && !picture->oHasBodyAhead())
      streams.push_back({nullptr, picture, nullptr, false, &budget});
  for (CPDFObjContent* master : mvMasters)
    if (master && dynamic_cast<CPDFObjPageNum*>(master) == nullptr)
      streams.push_back({master, nullptr, nullptr, moCompress});
  if (waitFor)
    for (CPDFObjFont* font : fonts) streams.push_back({nullptr, nullptr, font, false, nullptr, nullptr, waitFor, &fontsMade});
  for (CPDFObjContent* master : mvMasters)
    if (dynamic_cast<CPDFObjPageNum*>(master) != nullptr)
      streams.push_back({master, nullptr, nullptr, moCompress, nullptr, nullptr, waitFor});
  const std::size_t threads =
      std::min<std::size_t>({muUsedCores, uGetNumberOfProcessors(), streams.size()});
  // One thread runs the tasks and makes each stream as it is written.
  if (threads <= 1) {
    for (const std::function<void()>& task : tasksFirst) task();
    return;
  }
  std::vector<SFolivoAheadStream*> items;
  items.reserve(streams.size());
  for (SFolivoAheadStream& stream : streams) items.push_back(&stream);
  CThreadPool<SFolivoAheadStream> pool(items);
  pool.SetMaxThreads(static_cast<DWORD>(threads));
  pool.Run(&oFolivoMakeAhead);
}

void CPDFMain::CreateFileLinks() {
  for (CPDFSource* source : mvSources) CreateFileLink(*source);
}

void CPDFMain::CreateFileLink(CPDFSource& source) {
  std::string name;
  SplitPath(source.rsGetFile(), nullptr, &name);
  auto found = mFileLinks.find(name);
  if (found != mFileLinks.end() && source.pCGetFirstPage()) found->second->pCFirstPage = source.pCGetFirstPage();
}

void CPDFMain::FinishFileLinks() {
  FolivoDebug("Writing File Links", mFileLinks.size());
  std::vector<std::pair<std::string, std::uint64_t>> names;
  for (const auto& entry : mFileLinks) {
    const SPageLink* link = entry.second;
    if (!link->pCFirstPage) continue;
    CPDFObj* dest = pCAddObj();
    dest->AddStreamTxt("[ " + link->pCFirstPage->sGetFrameObjNum() + " 0 R /XYZ null null 0]\r\n");
    names.emplace_back("VX.Link.File" + std::to_string(link->uNum), dest->uGetObjNum());
  }
  if (names.empty()) return;
  std::sort(names.begin(), names.end());
  std::string tree = "<</Limits[(" + names.front().first + ")(" + names.back().first + ")]/Names [";
  for (const auto& name : names) tree += "(" + name.first + ") " + std::to_string(name.second) + " 0 R";
  tree += "]>>\r\n";
  CPDFObj* treeObj = pCAddObj();
  treeObj->AddStreamTxt(tree);
  CPDFObj* dests = pCAddObj();
  dests->AddStreamTxt("<</Dests " + treeObj->sGetObjNum() + " 0 R>>\r\n");
  muNamesObjNum = dests->uGetObjNum();
}

void CPDFMain::PrintFonts() {
  FolivoDebug("Writing Fonts", mvFonts.size());
  if (mvFonts.empty()) pCAddFont(CPDFObjFont::eCourier);
  for (std::size_t i = 0; i < mvFonts.size(); ++i) {
    mvFonts[i]->Print(*this, pGetWriteFile(), muBytePos);
    CheckWrite();
  }
}

void CPDFMain::PrintObjs() {
  FolivoDebug("Writing Objects", mvObjects.size());
  for (std::size_t i = 0; i < mvObjects.size(); ++i) {
    mvObjects[i]->Print(*this, pGetWriteFile(), muBytePos);
    CheckWrite();
  }
}

void CPDFMain::PrintMasters() {
  FolivoDebug("Writing Master Contents", mvMasters.size());
  for (CPDFObjContent* master : mvMasters) PrintMaster(master);
}

void CPDFMain::PrintMaster(CPDFObjContent* master) {
  if (mpFile && master) PrintContent(*master, master->STakePackedBody(moCompress));
}

void CPDFMain::PrintFinish() {
  if (!mpFile) return;
  FolivoDebug("Writing Stream Images", mvImages.size());
  for (CPDFObj* image : mvImages) {
    image->Print(*this, pGetWriteFile(), muBytePos);
    CheckWrite();
  }
  FolivoDebug("Writing Stream Patterns", mvPatterns.size());
  for (CPDFObjPattern* pattern : mvPatterns) {
    pattern->Print(pGetWriteFile(), muBytePos);
    CheckWrite();
  }

  FolivoDebug("Writing Stream Pages", mvPages.size());
  std::stable_sort(mvPages.begin(), mvPages.end(), CPDFObjPage::oCompare);
  CPDFObj tree(1);
  std::string text = "<</Type/Pages /Count " + std::to_string(mvPages.size()) + "\r\n/Kids [\r\n";
  for (const CPDFObjPage* page : mvPages) text += page->sGetFrameObjNum() + " 0 R\r\n";
  text += "]\r\n";
  FolivoDebug("Writing Stream Fonts", mvFonts.size());
  text += "/Resources<<\r\n/Font <<";
  for (std::size_t i = 0; i < mvFonts.size(); ++i)
    text += "/F" + std::to_string(i) + " " + mvFonts[i]->sGetObjNum() + " 0 R ";
  text += ">>\r\n";
  FolivoDebug("Writing Stream Image Ref");
  if (!mvImages.empty()) {
    text += "/XObject <<";
    for (std::size_t i = 0; i < mvImages.size(); ++i)
      text += "/I" + std::to_string(i) + " " + mvImages[i]->sGetObjNum() + " 0 R ";
    text += ">>\r\n";
  }
  FolivoDebug("Writing Stream Pattern Ref");
  if (!mvPatterns.empty()) {
    text += "/Pattern <<";
    for (std::size_t i = 0; i < mvPatterns.size(); ++i)
      text += "/P" + std::to_string(i + 1) + " " + mvPatterns[i]->sGetObjNum() + " 0 R ";
    text += ">>";
  }
  text += ">>\r\n";
  const std::string width = std::to_string(mSPageSize.uWidth);
  const std::string height = std::to_string(mSPageSize.uHeight);
  CPDFHelper::logDebug("Writing Stream MediaBox (w=" + width + ", h=" + height + ")", kFolivoNoNumber,
                       kFolivoNoNumber);
  text += mSPageSize.sGetText() + "\r\n>>\r\n";
  tree.AddStreamTxt(text);
  tree.Print(*this, pGetWriteFile(), muBytePos);
  CheckWrite();

  std::vector<std::unique_ptr<CPDFObj>> outline;
  if (moOutline) {
    FolivoDebug("Writing Stream Document Outline");
    PrintOutline(outline);
  }

  FolivoDebug("Writing Stream Catalog");
  CPDFObj catalog(uGetNextObjNum());
  std::string cat = "<</Type/Catalog /Pages 1 0 R";
  if (!outline.empty()) cat += " /Outlines " + outline.back()->sGetObjNum() + " 0 R";
  if (muNamesObjNum != 0) cat += "/Names " + std::to_string(muNamesObjNum) + " 0 R";
  cat += ">>\r\n";
  catalog.AddStreamTxt(cat);
  catalog.Print(*this, pGetWriteFile(), muBytePos);
  CheckWrite();

  FolivoDebug("Writing Stream XREFs");
  std::vector<std::pair<std::uint64_t, std::uint64_t>> entries;
  for (const CPDFObjContent* master : mvMasters) entries.emplace_back(master->uGetObjNum(), master->uGetBytePos());
  for (const CPDFObj* object : mvObjects) entries.emplace_back(object->uGetObjNum(), object->uGetBytePos());
  for (const CPDFObjPage* page : mvPages) {
    entries.emplace_back(page->uGetObjNum(), page->uGetBytePos());
    entries.emplace_back(page->uGetFrameObjNum(), page->uGetFrameBytes());
  }
  for (const CPDFObjFont* font : mvFonts) entries.emplace_back(font->uGetObjNum(), font->uGetBytePos());
  for (const CPDFObj* image : mvImages) entries.emplace_back(image->uGetObjNum(), image->uGetBytePos());
  for (const CPDFObjPattern* pattern : mvPatterns) entries.emplace_back(pattern->uGetObjNum(), pattern->uGetBytePos());
  for (const auto& item : outline) entries.emplace_back(item->uGetObjNum(), item->uGetBytePos());
  std::sort(entries.begin(), entries.end());
  const std::uint64_t size = uGetNextObjNum();

  std::string xref = "xref\r\n0 " + std::to_string(size) + "\r\n0000000000 65535 f\r\n";
  xref.reserve(xref.size() + (entries.size() + 2) * 20 + 128);
  xref += sFolivoXrefLine(tree.uGetBytePos());
  for (const auto& entry : entries) xref += sFolivoXrefLine(entry.second);
  xref += sFolivoXrefLine(catalog.uGetBytePos());
  xref += "trailer\r\n<<\r\n/Size " + std::to_string(size) + "\r\n/Root " + catalog.sGetObjNum() +
          " 0 R\r\n>>\r\nstartxref\r\n" + std::to_string(muBytePos) + "\r\n%%EOF\r\n";
  PrintStream(xref);

  CheckWrite();
  const bool closed = std::fclose(mpFile) == 0;
  mpFile = nullptr;
  FolivoDebug("Writing Streams Finished (output file closed)");
  if (moWriteFailed || !closed) {
    // A truncated file is of no use to anyone: it goes.
    std::remove(msFilePath.c_str());
    throw CVXExceptionA(fundel_msg::kFileCannotSaved, msFilePath);
  }
}
