// The document writer: one object per PDF file, with its settings, page
// size and layout dimensions, and the registries of everything that goes
// into the file.
//
// Thread safety: setters and getters run on the driving thread before and
// after the layout; the registry operations take the library's process-wide
// document lock (object numbers also the object-number lock), so layout
// threads may call them at once.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "folivo/objects.h"
#include "folivo/outline.h"
#include "fundel/language.h"
#include "folivo/styles.h"
#include "fundel/message_writer.h"
#include "fundel/text_tests.h"
#include "win/types.h"

class CLoggingBase;
class CFolivoPicturesAhead;
class CFolivoPicturesInMaking;
class CPDFObjImage;
// The document run.
class CCritSectObj;
class CFolivoPagePacking;
class CPDFCSS;
class CPDFMessage;
class CXmlDocument;
class CXmlNode;
class CXmlNodeList;

// Layout dimensions of a page size, in points.
struct SDimParam {
  double dBodyWidth = 0.0;
  double dBodyHeight = 750.0;
  double dHeaderY = 825.0;
  double dFooterY = 25.0;
  double dHeaderFontSize = 12.0;
  double dLeftMargin = 40.0;
  double dBodyTop = 800.0;
  // The default text alignment of the body.
  DWORD uTextAlign = 0;
};

// A link found in a source: its name, a relative path, file link or attachment.
struct SLink {
  std::string sName;
  std::string sRelPath;
  bool oIsFileLink = false;
  // A file link whose division also shows the target's first page number
  // at its right edge (filelink attribute pagenum="right").
  bool oShowPage = false;
};

struct SAttachLink {
  std::uint64_t uNum = 0;
  std::string sName;
  // Empty when the relative path is absolute or climbs with "..".
  std::string sFullPath;
};

struct SPageLink {
  std::uint64_t uNum = 0;
  const CPDFObjPage* pCFirstPage = nullptr;
  bool oShowPage = false;
};

// Where a file link shows its target's page number: the page's content that
// receives it, the link, the right edge and the top of the link's division.
struct SLinkPageField {
  CPDFObjPageNum* pCContent = nullptr;
  std::uint64_t uLinkNum = 0;
  double dRight = 0, dTop = 0;
};

// One input document of a run.
class CPDFSource {
 public:
  // The file of the document, with the document's page size and dimensions.
  CPDFSource(CPDFMain& doc, const std::string& file);
  CPDFSource(const CPDFSource&) = delete;
  CPDFSource& operator=(const CPDFSource&) = delete;

  CPDFMain& rCGetDoc() const { return mrCDoc; }
  const std::string& rsGetFile() const { return msFile; }
  // The file's bytes when the caller or the run already has them (empty:
  // the layout reads the file); the layout takes them.
  void SetText(std::string text) { msText = std::move(text); }
  const std::string& rsGetText() const { return msText; }
  std::vector<CPDFObjPage*>& rvGetPages() { return mvPages; }
  const CPDFObjPage* pCGetFirstPage() const { return mvPages.empty() ? nullptr : mvPages.front(); }
  const SMediaBox& rSGetPageSize() const { return mSPageSize; }
  const SDimParam& rSGetDimParam() const { return mSDimParam; }
  // The SVG being drawn (text or path), for pattern references in colours;
  // null outside a drawing.
  void SetCurrSvg(const std::string* svg) { mpsCurrSvg = svg; }
  const std::string* psGetCurrSvg() const { return mpsCurrSvg; }

  // The document run.
  // From portrait: swaps width and height, toggles the rotated flag and
  // derives the dimensions from the swapped size; else nothing.
  void TurnLandscape();
  bool oIsRotated() const { return moRotated; }
  // The marker text of the source's last page and its colour.
  void SetLastPageMarker(const std::string& text, DWORD colour) {
    moHasMarker = true;
    msMarkerText = text;
    muMarkerColor = colour;
  }
  bool oHasLastPageMarker() const { return moHasMarker; }
  const std::string& rsGetMarkerText() const { return msMarkerText; }
  DWORD uGetMarkerColor() const { return muMarkerColor; }
  // Lays the source out with a renderer of its own; true.
  bool oProcess();
  // The worker pool's operation with several workers: the source laid out
  // (its failure reported), then, once every source has had a worker, the
  // pages that others hand over packed; true.
  static bool oRunOnPool(CPDFSource* source);
  // Loads the file, reads its style sheets, places its notes, lays it out,
  // writes its pages and takes its outline title.
  void RenderFile(CPDFRender& render);

 private:
  CPDFMain& mrCDoc;
  std::string msFile;
  std::string msText;
  std::vector<CPDFObjPage*> mvPages;
  SMediaBox mSPageSize;
  SDimParam mSDimParam;
  const std::string* mpsCurrSvg = nullptr;
  bool moRotated = false;
  bool moHasMarker = false;
  std::string msMarkerText;
  DWORD muMarkerColor = 0;
};

class CPDFMain {
 public:
  // An empty document printed now; it becomes the calling thread's current
  // document. The destructor closes a file still open unfinished and frees
  // every object.
  CPDFMain();
  ~CPDFMain();
  CPDFMain(const CPDFMain&) = delete;
  CPDFMain& operator=(const CPDFMain&) = delete;

  // A new document object, owned by the caller.
  static CPDFMain* pCCreateInst() { return new CPDFMain(); }
  // Deletes the document on a thread of its own, so that the caller goes
  // on at once (a finished document of a few hundred pages takes a
  // millisecond or two to free); it is no longer the calling thread's
  // current document. The next such deletion and the end of the process
  // wait for it; without a thread it is deleted right here. A null document
  // only waits for the deletion in progress, and its thread to end.
  static void DeleteAside(std::unique_ptr<CPDFMain> doc);

  // Settings.
  void SetCompress() { moCompress = true; }
  bool oIsCompress() const { return moCompress; }
  void SetDocumentOutlineEnabled(bool on) { moOutline = on; }
  bool isDocumentOutlineEnabled() const { return moOutline; }
  // The outline written when the outline is enabled, in place of one entry
  // per source titled by the source's DocTitle element.
  void SetOutline(std::vector<SOutlineEntry> entries) { mvOutline = std::move(entries); }
  // Folders: of placeholder pictures, of pictures (then the alternative
  // one), of style sheets.
  void SetDummyPath(const std::string& path) { msDummyPath = path; }
  void SetImagePath(const std::string& folder) { msImagePath = folder; }
  void SetImagePathAlt(const std::string& folder) { msImagePathAlt = folder; }
  void SetStylePath(const std::string& folder) { msStylePath = folder; }
  const std::string& rsGetStylePath() const { return msStylePath; }
  // The log of LogIntern (not owned; null: none) and its line prefix.
  void SetLogging(CLoggingBase* logger, const std::string& prefix);
  // The notes placed on the pages (not owned; null: none).
  void SetNoteInfos(CNoteInfos* notes) { mpCNotes = notes; }
  CNoteInfos* pCGetNoteInfos() const { return mpCNotes; }
  // The date printed on the pages (a date value; now unless set).
  void SetPrintDate(double date) { mdPrintDate = date; }
  double dGetPrintDate() const { return mdPrintDate; }
  // The language of the texts drawn into the pages (English unless set).
  void SetLanguage(eLanguage language) { meLanguage = language; }
  eLanguage eGetLanguage() const { return meLanguage; }
  // The workers a run may use (0 and 1: the calling thread alone).
  void SetUsedCores(DWORD count) { muUsedCores = count; }
  // The next GoFiles lays out the document's last sources: with more than
  // one used core its page numbers are filled on the worker pool that makes
  // the closing streams ahead, and PrintClose only writes.
  void SetLastSources() { moLastSources = true; }
  // The bytes of pictures' bodies that may be held in memory before they
  // are written (128 MiB unless set).
  void SetBodiesAheadLimit(std::uint64_t bytes) { muBodiesAheadLimit = bytes; }
  DWORD uGetUsedCores() const { return muUsedCores; }
  // Each side limited to 14400.
  void SetPageSize(DWORD width, DWORD height);
  const SMediaBox& rSGetPageSize() const { return mSPageSize; }
  // Dimensions derived from the page size, never below 0.
  void SetStandardSizeParams();
  SDimParam& rSGetDimParam() { return mSDimParam; }
  // The dimensions of a page size, never below 0.
  static void SetStandardDims(const SMediaBox& size, SDimParam& dims);

  // Registries: each pCAdd makes an object with the next object number,
  // owned by the document; safe from several threads.
  std::uint64_t uGetNextObjNum();
  // A master content, or one that shows the page's number.
  CPDFObjContent* pCAddMaster();
  CPDFObjPageNum* pCAddMasterPageNum(const CPDFObjPage* page);
  // The content of the page that shows the first page number of the file
  // link's target; null when the link asks for none.
  CPDFObjPageNum* pCAddLinkPageField(const CPDFObjPage* page, std::uint64_t linkNum, double right, double top);
  // A plain object, an embedded resource stream, a page of the size.
  CPDFObj* pCAddObj();
  CPDFObj* pCAddObjResource(DWORD resource, DWORD length1);
  CPDFObjPage* pCAddPage(const SMediaBox* size);
  // The font of the id, made on first use; pCGetPDFFont finds it, null before.
  const CPDFObjFont* pCAddFont(CPDFObjFont::eFontID id);
  const CPDFObjFont* pCGetPDFFont(CPDFObjFont::eFontID id) const;
  // The picture of the file (or the placeholder in its place), made once per
  // name without case; data, when given, holds the file's bytes.
  const CPDFObjImage* pCAddImage(const std::string& name, const std::string& placeholder, CPDFRender* render,
                                 const std::string* data);
  // The path of the picture: the placeholder in its folder, else the name in
  // the picture folder, else in the alternative one, else as given.
  std::string sGetFullImageName(const std::string& name, const std::string& placeholder) const;
  // The pattern of the definition, made once (created tells whether now).
  CPDFObjPattern* pCAddPattern(const std::string& definition, bool& created);
  // The pattern's index (from 1); 0 for a definition not made.
  DWORD uGetPatternIndex(const std::string& definition) const;
  // Registers a file link or attachment once per name; its number.
  std::size_t uAddAttach(const SLink& link);
  const std::map<std::string, SAttachLink*, CLessIgnoreCaseA>& rwGetAttaches() const { return mAttaches; }
  const std::map<std::string, SPageLink*, CLessIgnoreCaseA>& rwGetFileLinks() const { return mFileLinks; }
  // The pages made so far.
  std::size_t uGetPageCount() const;
  const std::vector<CPDFObjPage*>& rvGetPages() const { return mvPages; }
  const std::vector<CPDFObj*>& rvGetObjects() const { return mvObjects; }
  const std::vector<CPDFObjContent*>& rvGetMasters() const { return mvMasters; }
  const std::vector<CPDFObjFont*>& rvGetFonts() const { return mvFonts; }
  const std::vector<CPDFObjPattern*>& rvGetPatterns() const { return mvPatterns; }

  // Sources and the thread that lays each out.
  // A new source of the file, owned by the document; ClearSources deletes them all.
  CPDFSource* pCAddSource(const std::string& file);
  void ClearSources();
  // Maps the calling thread to the source and makes this the thread's
  // current document; DeleteThread undoes both.
  void AddThread(CPDFSource* source);
  void DeleteThread();
  // The calling thread's source (null without one) and its file ("-").
  CPDFSource* pCGetSource() const;
  std::string sGetCurrFile() const;

  // The file. oPrintOpen creates the folders and the file ("wb") and
  // writes the header; false when it cannot be opened or one is open.
  bool oPrintOpen(const std::string& path);
  // oPrintInit creates the folders and the file without writing; false as
  // oPrintOpen. PrintHeader writes the file's first line.
  bool oPrintInit(const std::string& path);
  bool oPrintInit(const char* path);
  void PrintHeader();
  // oPrintOpen then PrintClose; false when the file cannot be opened.
  bool oPrint(const std::string& path);
  bool oPrint(const char* path);
  // Writes the page's content stream and dictionary once; nothing without
  // an open file. The content is packed by the calling thread, which must be
  // the only one printing that page, or, while several workers lay sources
  // out, by an idle worker it is handed to (run/page_packing.h); the file is
  // written under the page-writing lock.
  void PrintPage(CPDFObjPage* page);
  // Writes what is left, the pages tree, outline, catalog, cross-reference
  // table and trailer, and closes the file. Does nothing without an open
  // file. Throws 39018 with the path when a write or the close failed
  // (nothing more is written after the first failure; the file is removed).
  void PrintClose();
  // Steps of PrintClose.
  // With more than one used core, the master contents are packed and the
  // pictures' bodies made on the worker pool before they are written (once:
  // a later call does nothing), and the given outline's entries placed at
  // their pages. The tasks given run on the same pool (on the calling thread
  // with one core): the fonts are made again where they showed glyphs, and
  // the page-number contents made, once all of them are done.
  void MakeClosingStreamsAhead(const std::vector<std::function<void()>>& tasksFirst = {});
  // Pictures' bodies made before they are written are held in memory until
  // then: true, and the bytes counted, while the bodies held stay within the
  // limit; else the body is made when it is written. A body is reserved at
  // its bound from the analysis that keeps the picture decoded until it is
  // made; what it holds less is given back after.
  bool oReserveBodyAhead(std::uint64_t bytes);
  void ReleaseBodyAhead(std::uint64_t bytes) { muBodiesAheadBytes -= bytes; }
  // Write the fonts (Courier when none was used), the objects, the master
  // contents (or one), then the pictures and what closes the file.
  void PrintFonts();
  void PrintObjs();
  void PrintMasters();
  void PrintMaster(CPDFObjContent* master);
  void PrintFinish();
  // Makes each source's first page the target of the file link named by the
  // source's file name (without case); the last such source wins.
  void CreateFileLinks();
  bool oIsFileOpen() const { return mpFile != nullptr; }
  std::uint64_t uGetBytePos() const { return muBytePos; }

  // Message 38314 with the log prefix, the thread's file and the text.
  void LogIntern(const std::string& text) const;
  // A character that no installed face has, in the thread's source file;
  // by source file, the characters so met.
  void NoteMissingChar(char32_t code);
  // A copy of the characters met without a face, by source file.
  std::map<std::string, std::set<char32_t>> mGetMissingChars() const;

  // The document run. GoFiles reads the style files (38319 each), lays the
  // sources out on min(used cores, processors, sources) workers, resolves
  // the file links, numbers the pages in source order and fills in the
  // page numbers. The first error of a worker is thrown after all ended.
  // Each source file is read once. sourceTexts, when given, holds by source
  // the bytes of its file where the caller has them (taken; an empty text:
  // the file is read).
  void GoFiles(const std::vector<std::string>& styleFiles, const std::vector<std::string>& sourceFiles,
               IMessageWriter* writer, std::vector<std::string>* sourceTexts = nullptr);
  void GoFiles(const std::vector<std::string>& sourceFiles, IMessageWriter* writer,
               std::vector<std::string>* sourceTexts = nullptr);
  // One line per batch: sources, styles, style folder, image folder, XSL
  // file or "-", optional "RBSupplements" value (TAB-separated).
  void GoCmdFile(const std::string& commandFile, const std::vector<std::wstring>& xslParameters,
                 std::vector<std::string>* tempFiles, unsigned char useTempFiles, bool transformOnly);
  // One document on the calling thread; its pages stay unwritten.
  void GoFile(const std::string& path);
  // Latin-1 text.
  void GoXML(const std::string& xml);
  // UTF-16 text; an element of a document in hand.
  void GoXML(const std::wstring& xml);
  void GoXML(const CXmlNode& element);
  // Up to two distinct folders; "" and "-" are ignored; a third throws 39055.
  void AddImagePath(const std::string& folder);
  const std::string& rsGetImagePath() const { return msImagePath; }
  const std::string& rsGetImagePathAlt() const { return msImagePathAlt; }
  // A page-number operator list; the document owns it from then on.
  void AddPageNum(CPDFObjBase* list);
  // Numbers every page from 1, source by source in source order.
  void SortPages();
  // Empties every page-number content, then fills every page-number list.
  void ProcessPageNums();
  // The style sheet (owned); null until the style code creates it.
  const std::vector<CPDFSource*>& rvGetSources() const { return mvSources; }
  // The notes of the calling thread's source into the body.
  void AppendNotesToBody(CXmlDocument& dom, CXmlNode& body);
  // Writes through the relay of the running pool (under the pool's lock);
  // false when no pool runs.
  bool oWriteRunMessage(eMessageType type, MsgId id, const std::wstring& text) const;
  // The same with up to four parameters of the message.
  bool oWriteRunMessage(eMessageType type, MsgId id, const std::wstring& p1, const std::wstring& p2,
                        const std::wstring& p3, const std::wstring& p4) const;

  // The calling thread's current document, or null.
  static CPDFMain* pCGetCurrentDoc();

  // The document's style sheet.
  CPDFCSS& rCGetCSS() { return mCSS; }
  const CPDFCSS& rCGetCSS() const { return mCSS; }

 private:
  void AddSource(CPDFSource* source) { mvSources.push_back(source); }
  void PrintStream(std::string_view text);
  // A content's stream object around its packed body.
  void PrintContent(CPDFObjContent& content, const CPDFObjContent::SPackedBody& body);
  // The file while no write failed, else null (objects then write nothing).
  std::FILE* pGetWriteFile() const { return moWriteFailed ? nullptr : mpFile; }
  void CheckWrite();
  void CreateFileLink(CPDFSource& source);
  void FinishFileLinks();
  // The given outline's entries at the first pages of their sources, once
  // the sources are laid out (made ahead beside the closing streams).
  std::vector<SOutlineItem> vResolveOutline() const;
  // Writes the outline's items and then its root into the list (the root
  // last); nothing without an item that has a page.
  void PrintOutline(std::vector<std::unique_ptr<CPDFObj>>& objects);
  // The document run.
  void ProcessFiles(IMessageWriter* writer, bool createFileLinks);
  // While the sources are laid out on several workers, one or two threads of
  // their own analyse the raster pictures the sources' texts name, those of
  // the sources handed out last first (order: the sources' hand-out order),
  // for pCAddImage to take, and make the bodies of the pictures it entered.
  // EndPicturesAhead stops them, leaves the bodies not begun to the closing
  // sequence and drops the pictures not taken.
  void StartPicturesAhead(const std::vector<CPDFSource*>& sources, const std::vector<DWORD>& order);
  void EndPicturesAhead();
  void NumberPages(CPDFSource& source, std::uint64_t& counter);
  void ParseStyles(const std::vector<std::string>& files, IMessageWriter* writer,
                   std::pair<unsigned long, unsigned long>* counter);
  void ParseStyles(const CXmlNode& element);
  void ParseStylesheet(const std::string& path);
  void AddExternalStylesheets(const CXmlNodeList& list, std::string folder);
  friend class CPDFSource;

  bool moOutline = false;
  eLanguage meLanguage = eLangEnglish;
  std::vector<SOutlineEntry> mvOutline;
  std::unique_ptr<std::vector<SOutlineItem>> mpOutlineAhead;  // by vResolveOutline
  std::FILE* mpFile = nullptr;
  std::uint64_t muBytePos = 0;
  std::string msFilePath;
  // The open file's buffer (kept until the document goes, past the close).
  std::unique_ptr<char[]> mpFileBuffer;
  bool moWriteFailed = false;
  std::uint64_t muLastObjNum = 1;
  SMediaBox mSPageSize;
  SDimParam mSDimParam;
  bool moCompress = false;
  DWORD muUsedCores = 1;
  bool moLastSources = false;
  bool moClosingMadeAhead = false;
  std::atomic<std::uint64_t> muBodiesAheadBytes{0};
  std::uint64_t muBodiesAheadLimit = std::uint64_t{128} << 20;
  std::string msImagePath;
  std::string msImagePathAlt;
  std::string msDummyPath;
  std::string msStylePath;
  double mdPrintDate;
  CLoggingBase* mpCLogger = nullptr;
  std::string msLogPrefix;
  CNoteInfos* mpCNotes = nullptr;
  std::set<std::string> mParsedStyles;
  std::vector<CPDFObjBase*> mvPageNumOps;  // page-number operator lists (owned)
  std::vector<CPDFObjContent*> mvMasters;
  std::vector<CPDFObj*> mvObjects;
  std::vector<CPDFObjPage*> mvPages;
  std::vector<CPDFObjFont*> mvFonts;
  std::map<std::string, std::set<char32_t>> mMissingChars;
  std::vector<CPDFObj*> mvImages;  // image objects (owned)
  std::vector<CPDFObjPattern*> mvPatterns;
  std::map<std::string, CPDFObjPattern*> mPatterns;
  std::map<CPDFObjFont::eFontID, CPDFObjFont*> mFonts;
  // The registered fonts by id, read without the document lock: a slot is
  // set once, under the lock, after the font is in mFonts.
  static constexpr std::size_t kFontSlots = CPDFObjFont::kFallbackBase + 64;
  std::array<std::atomic<CPDFObjFont*>, kFontSlots> maFontSlots {};
  std::map<std::string, CPDFObjImage*> mImages;  // by lower-case name, into mvImages
  std::map<std::string, SAttachLink*, CLessIgnoreCaseA> mAttaches;
  std::map<std::string, SPageLink*, CLessIgnoreCaseA> mFileLinks;
  std::vector<SLinkPageField> mvLinkPageFields;
  // Writes every link page field's number (after the pages are numbered).
  void FillLinkPageFields(double fontSize, const CPDFObjFont* font);
  std::uint64_t muNamesObjNum = 0;
  std::uint64_t muSourcesDone = 0;
  std::vector<CPDFSource*> mvSources;
  std::map<DWORD, CPDFSource*> mThreadSources;
  CPDFCSS mCSS;
  // The document run.
  CPDFMessage* mpCRunRelay = nullptr;
  CCritSectObj* mpRunLock = nullptr;
  CFolivoPagePacking* mpPagePacking = nullptr;  // with several workers
  // Ends the threads beside the layout (where the type is known).
  struct SPicturesAheadEnd {
    void operator()(CFolivoPicturesAhead* ahead) const;
  };
  std::unique_ptr<CFolivoPicturesAhead, SPicturesAheadEnd> mpPicturesAhead;  // while the layout runs
  std::unique_ptr<CFolivoPicturesInMaking> mpPicturesInMaking;
  // PrintPage without handing the page over.
  void PrintPageNow(CPDFObjPage* page);
};
