// The collected publication of a run: its modules, graphics, multimedia
// files, supplements, configuration files and business rules, the registries
// of the identifiers its modules declare, and the phase runners that work
// through the items on worker pools.
#pragma once

#include <array>
#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

#include "dataset/suppl.h"
#include "folivo/outline.h"
#include "fundel/language.h"
#include "fundel/thread_pool.h"
#include "helpers/brex_registry.h"
#include "helpers/file_hashes.h"
#include "input/graph.h"
#include "module/mod.h"
#include "pressel/autovector.h"
#include "pressel/creation.h"
#include "pressel/messages.h"
#include "pressel/tag.h"
#include "tags/tag_element.h"
#include "win/types.h"
#include "xml/document.h"
#include "xml/node.h"

class CBrex;
class CDBCoreW;
class CElectric;
class CDBTabs;
class CFileHead;
class CGraph;
class CModIPC;
class CModTechRep;
class CPubMainBase;

// What a reference to a repository item prints: the item's name and the
// number it is known by (a control's key, a functional item's number), and
// for a part the XML text of its `partSpec` entry, whose data the parts list
// prints where its item gives none.
struct SRepositoryItem {
  std::wstring sName;
  std::wstring sNumber;
  std::wstring sSpec;
};
// The registry's number of a part: its maker and part number ("partRef").
inline std::wstring sPartItemKey(const std::wstring& partNumber, const std::wstring& maker) {
  return maker + L'/' + partNumber;
}
struct SPdfEditionState;
namespace pressel_brex {
class CDocumentsAhead;
}
namespace pressel_mod {
class CModuleDocumentsAhead;
}
namespace pressel_brex_data_set {
// The BREX documents loaded ahead of their turn, each on a thread of its own.
std::size_t uDocumentsAheadWindow(const CPubMainBase* run);
}
namespace pressel_dataset {
// Deletes the data set's wiring-data collector (made by pCNewElectric).
struct SElectricDelete {
  void operator()(CElectric* electric) const;
};
}  // namespace pressel_dataset
class CTagISN;
class CTagModel;
class CThreadPoolBase;
class CTocEntryFile;
class CTocEntryTOC;
class CTOCFile;
class CXmlNode;

// --- Print index: one line of the index and the page frame of its pages ---
// The fields of a print index line, its texts held as the text types given.
// The module is not owned.
template <class WideText, class NarrowText>
struct SIvzLineFields {
  DWORD muLevel = 0;
  WideText msNumber;
  WideText msText;
  CMod* mpCMod = nullptr;
  NarrowText msFile;
  NarrowText msIcon;
  bool moNoLink = false;
  bool moBullet = false;
  bool moChapter = false;
  bool moMarkup = false;
};

// One line of the print index as it is built.
struct SVZEntry : SIvzLineFields<std::wstring, std::string> {
  // Each makes the line a linkless markup line whose text is the subject
  // followed by the message in parentheses (wiring 36541, module not in the
  // publication 36235, module that cannot be read 36325, sub-TOC not in the
  // publication 36329). The title of a wiring line is escaped; the codes are
  // written as they are.
  void SetWiring(eLanguage language, const std::wstring& title);
  void SetNotInPub(eLanguage language, const std::wstring& dmc);
  void SetUnreadable(eLanguage language, const std::wstring& dmc);
  void SetSubTocNotInPub(eLanguage language, const std::wstring& tocCode);
  // The same for a module the edition leaves out for another reason: the
  // message with its parameter (a type that cannot be printed 36886, a
  // deleted module 36887); the subject is escaped.
  void SetLeftOut(eLanguage language, const std::wstring& subject, DWORD messageId, const std::wstring& parameter);
  // The two nested spans of an unavailable subject with the message's text
  // (and its parameter).
  static std::wstring sUnavailText(eLanguage language, const std::wstring& subject, DWORD messageId,
                                   const std::wstring& parameter = {});
  // Empties the line for the next one; its texts keep their room.
  void Clear();
};

// The lines of a print index, kept in blocks: rows of a thousand lines and
// the texts of all lines in blocks of their own, so that a line costs no
// allocation of its own and nothing moves as lines are added. The modules
// are not owned.
class CIvzLines {
 public:
  // A line as stored; valid until Clear.
  using SLine = SIvzLineFields<std::wstring_view, std::string_view>;

  // Copies the line's fields and texts to the end.
  void Append(const SVZEntry& line);
  // The same with the text given in place of the line's own.
  void Append(const SVZEntry& line, std::wstring_view text);
  std::size_t size() const { return muCount; }
  bool empty() const { return muCount == 0; }
  const SLine& operator[](std::size_t index) const { return mvRows[index / kRowsPerBlock][index % kRowsPerBlock]; }
  void Clear();

 private:
  // Characters that hold texts, in blocks of a fixed size (a longer text
  // gets a block of its own).
  template <class C>
  struct STextBlocks {
    std::vector<std::unique_ptr<C[]>> vBlocks;
    C* pNext = nullptr;
    std::size_t uFree = 0;
    std::basic_string_view<C> svKeep(std::basic_string_view<C> text);
  };

  static constexpr std::size_t kRowsPerBlock = 1024;
  std::vector<std::unique_ptr<SLine[]>> mvRows;
  std::size_t muCount = 0;
  STextBlocks<wchar_t> mWide;
  STextBlocks<char> mNarrow;
};

// The head of a print index page, from the XML declaration to "</headfoot>",
// each line ending in CR LF, as 8-bit text for the root TOC and the language
// (language code "de" or "en"), the security class in the words of the
// run's TOC language. A placeholder page has no style-sheet link, a body in
// Helvetica and "Issue" in the issue cell.
std::string sGetIvzPageFrame(const CTocEntryTOC& root, eLanguage language, const std::wstring& languageCode,
                             bool placeholder, eLanguage tocLanguage);
// --- end of the print index block ---

class CPubDataSet {
 public:
  // One PDF file of the publication for the PDF file checks: its full path,
  // what refers to it and the run checking it (none owned).
  struct SPdfContext {
    std::wstring msPath;
    std::vector<CTocEntryFile*> mvTocFiles;
    std::vector<CGraph*> mvGraphs;
    std::vector<SRefAtt*> mvAttaches;
    CPubMainBase* mpRun = nullptr;
  };
  // Case-insensitive file-name order (A-Z folded, as the module's id map).
  using MapNoCaseGraph = std::map<std::wstring, CGraph*, SLessNoCaseC>;
  using MapNoCaseMedia = std::map<std::wstring, CMedia*, SLessNoCaseC>;
  // The technical-repository kinds, in the order of their registries.
  enum eTRKind : int {
    eTRAccpnl = 0, eTREin, eTRCb, eTRCon, eTRConsupply, eTROrganization, eTRPart, eTRTool, eTRZone, eTRCount
  };

  // The data set of the run (which outlives it); without a run, the neutral
  // answers of an engine without one.
  explicit CPubDataSet(CPubMainBase* run = nullptr);
  ~CPubDataSet();
  CPubDataSet(const CPubDataSet&) = delete;
  CPubDataSet& operator=(const CPubDataSet&) = delete;

  // Life cycle: counters and flags to 0 (start of a run); the reported-key
  // sets emptied and every module's texts released (write phase); every
  // item deleted and the registries emptied (end of a run).
  void Clear();
  void CleanUp();
  void CleanUpAll();

  // Counters.
  DWORD uGetCntCSN() { return ++muCntCSN; }
  DWORD uGetCntTR(DWORD kind) { return kind < muCntTR.size() ? ++muCntTR[kind] : 0; }
  // Raises the highest security class; safe for concurrent callers.
  void CalcMaxSecClass(DWORD secClass) {
    DWORD current = muMaxSecClass.load();
    while (current < secClass && !muMaxSecClass.compare_exchange_weak(current, secClass)) {
    }
  }
  DWORD uGetMaxSecClass() const { return muMaxSecClass.load(); }

  // Items of the run. The locked ones take the lock of the module pool
  // while one is published (CMod::gmpCPool).
  // The module of the head (locked); null when its file name does not carry
  // its DMC (36148) or the factory makes none. A registered module gets the
  // TOC entry added (36112 in debug runs, 36113 for another head).
  CMod* pCAddModule(const CFileHead* head, const CTocEntryFile* entry);
  // The graphic or medium of the file (locked), null when the file is
  // missing (36573; a graphic: Major 36200 once per file, naming it relative
  // to the job folder and the module file user that cites it first).
  const CGraph* pCAddGraphic(const std::wstring& folder, const std::wstring& file, const std::wstring& user = {});
  const CMedia* pCAddMedia(const std::wstring& folder, const std::wstring& file);
  // True when pCAddGraphic found no such file.
  bool oIsMissingGraphic(const std::wstring& file) const;
  // The modules whose entities name the graphic file (names compared without
  // case), their file names comma-separated.
  std::wstring sModulesUsing(const std::wstring& file) const;
  // The registered model of the key and inline flag, else a new one (locked);
  // text is the statement's display text, null when it has none.
  CTagModel* pAddApplModel(ITagModule* module, const CXmlNode& node, const std::wstring* text, const std::wstring& key,
                           bool isInline, bool modelFlag);
  // Bits of muApplAll1Flags: the kinds of models whose applicability is all "1".
  static constexpr DWORD kAll1OnlyEmpty = 1, kAll1OnlyOther = 2;
  void AddApplEmptyAll1OnlyEMPTY() { muApplAll1Flags |= kAll1OnlyEmpty; }
  void AddApplEmptyAll1OnlyOTHER() { muApplAll1Flags |= kAll1OnlyOther; }

  // Identifiers (all locked).
  void AddICN(const std::wstring& icn, const std::wstring& file);
  void AddICNSeqnum(const std::wstring& key, const std::wstring& icn);
  // The (key, ICN) pairs of one module at once: kept aside under a short
  // lock and merged into the registry when it is read.
  void AddICNSeqnums(std::vector<std::pair<std::wstring, std::wstring>> keysAndIcns);
  void AddIPPN(const std::wstring& ipp, CModIPC* module);
  void AddCSNIPP(const std::wstring& csn, const std::wstring& ipp, CModIPC* module);
  void AddCSNCSNRef(const CTagISN* item, const std::wstring& ipp, const std::wstring& csn, const std::wstring& isn);
  void AddCSNIdentNo(const CTagISN* item);
  void AddCSNNSN(const CTagISN* item);
  void AddTRAccpnl(const std::wstring& id, CModTechRep* module) { AddTR(eTRAccpnl, id, module); }
  void AddTREin(const std::wstring& id, CModTechRep* module) { AddTR(eTREin, id, module); }
  void AddTRCb(const std::wstring& id, CModTechRep* module) { AddTR(eTRCb, id, module); }
  void AddTRCon(const std::wstring& id, CModTechRep* module) { AddTR(eTRCon, id, module); }
  void AddTRConsupply(const std::wstring& id, CModTechRep* module) { AddTR(eTRConsupply, id, module); }
  void AddTROrganization(const std::wstring& id, CModTechRep* module) { AddTR(eTROrganization, id, module); }
  void AddTRPart(const std::wstring& id, CModTechRep* module) { AddTR(eTRPart, id, module); }
  void AddTRTool(const std::wstring& id, CModTechRep* module) { AddTR(eTRTool, id, module); }
  void AddTRZone(const std::wstring& id, CModTechRep* module) { AddTR(eTRZone, id, module); }
  void AddCaution(const std::wstring& id, const std::wstring& text, const CFileHead& head);
  // An item of an issue-4 common repository (control or indicator,
  // functional item, circuit breaker, zone, access point) under the name of
  // its reference element and its number: the name and the number a
  // reference to it prints. The first definition of a number is kept.
  void AddRepositoryItem(const std::wstring& reference, const std::wstring& number, const SRepositoryItem& item);
  // The item a reference of that element name and number means; null when
  // no module of the run defines it.
  const SRepositoryItem* pFindRepositoryItem(const std::wstring& reference, const std::wstring& number) const;
  void AddWarning(const std::wstring& id, const std::wstring& text, const CFileHead& head);
  // True only when the key is new.
  bool oInsertMissingDM(const std::wstring& key);
  // Cited modules whose files cannot be read, by module code, with the
  // titles the publication gives them: it holds each as its placeholder page.
  void AddUnreadableCited(const std::wstring& dmc, const std::wstring& techName, const std::wstring& infoName);
  // Whether the module is one of them; the titles too when asked for.
  bool oFindUnreadableCited(const std::wstring& dmc, std::wstring* techName = nullptr,
                            std::wstring* infoName = nullptr) const;
  bool oInsertMultiTocRef(const std::wstring& key) { return msMultiTocRefs.insert(key).second; }
  // Modules of the input whose type the print edition has no writer for
  // (a process, a business-rules module, ...), noted by module code with
  // the type's name as the first module added of their file finds them; the
  // first citation that gives titles gives them theirs. The print index and
  // the references show a placeholder page in their place.
  void AddNotPrinted(const std::wstring& dmc, const std::wstring& type, const std::wstring& techName = {},
                     const std::wstring& infoName = {});
  // Whether the module is one of them; its type and titles too when asked for.
  bool oFindNotPrinted(const std::wstring& dmc, std::wstring* type = nullptr, std::wstring* techName = nullptr,
                       std::wstring* infoName = nullptr) const;

  // Lookups. While a module pool is published they take its lock; the
  // graphics and media by file take a reader lock of their own instead.
  const CMod* pCFindModuleByDMC(const std::wstring& key) const;
  CMod* pCFindModuleByDMCNotConst(const std::wstring& key) const;
  const CMod* pCFindModuleByFile(const std::wstring& file) const;
  const CBrex* pCFindBrexByDMC(const std::wstring& key) const;
  const CGraph* pCFindGraphic(const std::wstring& file) const { return pCFindGraphicNotConst(file); }
  CGraph* pCFindGraphicNotConst(const std::wstring& file) const;
  const CGraph* pCFindGraphHS(const std::wstring& file) const;
  const CMedia* pCFindMedia(const std::wstring& file) const { return pCFindMediaNotConst(file); }
  CMedia* pCFindMediaNotConst(const std::wstring& file) const;
  const std::wstring& rsFindICNFile(const std::wstring& icn) const;
  const std::wstring& rsFindCaution(const std::wstring& id) const;
  const std::wstring& rsFindWarning(const std::wstring& id) const;
  const std::set<CModIPC*>* pvFindIPPN(const std::wstring& ipp) const;
  const CModIPC* pCFindCSNIPP(const std::wstring& csn, std::wstring& ipp) const {
    return pCFindCSNIPPNotConst(csn, ipp);
  }
  CModIPC* pCFindCSNIPPNotConst(const std::wstring& csn, std::wstring& ipp) const;
  const CTagISN* pCFindCSNCSNRefTagISN(const std::wstring& isn, const std::wstring& csn, const std::wstring& ipp) const;
  bool oHasCSNCSNRef(const std::wstring& isn, const std::wstring& csn, const std::wstring& ipp) const {
    return pCFindCSNCSNRefTagISN(isn, csn, ipp) != nullptr;
  }
  const CTagISN* pCFindCSNIdentNoTagISN(const std::wstring& mfc, const std::wstring& pnr) const;
  bool oHasCSNIdentNo(const std::wstring& mfc, const std::wstring& pnr) const {
    return pCFindCSNIdentNoTagISN(mfc, pnr) != nullptr;
  }
  const CTagISN* pCFindCSNNSNTagISN(const std::wstring& nsn) const;
  bool oHasCSNNSN(const std::wstring& nsn) const { return pCFindCSNNSNTagISN(nsn) != nullptr; }
  const CModTechRep* pCFindTRID(const std::wstring& id, eTagType type) const;
  const CTagModel* pCFindApplModel(const std::wstring& key, bool isInline) const {
    return pCFindApplModelNotConst(key, isInline);
  }
  CTagModel* pCFindApplModelNotConst(const std::wstring& key, bool isInline) const;
  // Fills an empty IPP when exactly one IPP is registered.
  void CheckIPP(std::wstring& ipp) const;
  DWORD uGetCntIPPN() const { return static_cast<DWORD>(mwIPPNs.size()); }
  // The smallest IPP; only when one is registered.
  const std::wstring& rsGetFirstIPPN() const { return mwIPPNs.begin()->first; }
  // Bits of muFlags: what the data set holds.
  static constexpr DWORD kHoldsTechRep = 1, kHoldsCGM = 2;
  bool oHasTR() const { return (muFlags & kHoldsTechRep) != 0; }
  bool oHasCGM() const { return (muFlags & kHoldsCGM) != 0; }
  bool oHasElectric() const;
  bool oHasCfgs() const { return !mvCfgs.empty(); }
  bool oHasSuppl() const { return !mvSuppls.empty(); }
  bool oHasNoCSNs() const { return mwIPPByCSN.empty(); }
  bool oIsApplClassic() const { return moApplClassic; }
  bool oHasApplModelAll1Both() const {
    return (muApplAll1Flags & (kAll1OnlyEmpty | kAll1OnlyOther)) == (kAll1OnlyEmpty | kAll1OnlyOther);
  }
  bool oHasApplModelAll1Other() const { return (muApplAll1Flags & kAll1OnlyOther) != 0; }

  // Accessors.
  const std::vector<CMod*>& rvGetMods() const { return mvMods; }
  std::vector<CMod*>& rvGetModsNotConst() { return mvMods; }
  const std::vector<CGraph*>& rvGetGraphs() const { return mvGraphs; }
  const std::vector<CMedia*>& rvGetMedias() const { return mvMedias; }
  std::map<std::wstring, SPdfContext>& rwGetPdfFilesNotConst() { return mwPdfFiles; }
  // With the pairs handed over by the checks so far (merged in first).
  const std::map<std::wstring, std::set<std::wstring>>& rwGetICNSeqnums() const;
  std::vector<std::string>& rvGetPdfIndexFilesNotConst() { return mvPdfIndexFiles; }
  // The PDF's outline as the print index made it: the index itself, then
  // one entry per line with its number and text, nested by the lines'
  // levels, each pointing at its page source.
  const std::vector<SOutlineEntry>& rvGetPdfOutline() const { return mvPdfOutline; }
  std::vector<std::unique_ptr<CBrex>>& rvGetBrexesNotConst() { return mvBrexes; }
  DWORD uGetBrexCnt() const { return static_cast<DWORD>(mvBrexes.size()); }
  const CBrex* pCGetBrexDef() const { return mpCBrexDef; }
  std::map<std::wstring, CTagModel*>& rwGetApplModelsNotConst() { return mwApplModels; }
  std::map<std::wstring, CTagModel*>& rwGetInlineApplModelsNotConst() { return mwInlineApplModels; }

  // Phase runners: each runs one per-item operation over a vector of the
  // set on a worker pool, with its messages and the run's stop check.
  // Parses every module; the modules whose file could not be read leave
  // the set (kept until the set's items are deleted) and their entries of
  // the table of contents lose them, so that they print as placeholders.
  // The documents loaded ahead are taken where ready.
  void ParseModules();
  // Starts loading the documents of the heads' modules ahead of ParseModules
  // on the cores but one of the run (on one core none is loaded ahead), the
  // largest first, as many as the window holds.
  void LoadModulesAhead(const std::vector<const CFileHead*>& heads);
  // The documents being loaded ahead (null: none).
  pressel_mod::CModuleDocumentsAhead* pGetModuleDocumentsAhead() const { return mpModuleDocumentsAhead.get(); }
  void ParseGraphics();
  void ParseMultimedia();
  void ParseSuppls();
  void CheckModulesIntern();
  void CheckModulesExtern();
  void CheckSuppls();
  void ConvertGraphics();
  void ConvertMultimedia();
  void ConvertToPNG(const std::wstring& folder);
  void ConvertToSVG(const std::wstring& folder);
  // Writes the modules.
  void WriteModules();
  void WriteSuppls();

  // The pool of the PDF file checks while it runs; null otherwise.
  static CThreadPoolBase* gmpCPool;

  // Supplements, configuration files and wiring data.
  // A supplement made from the head, appended to the supplements; one whose
  // construction fails is reported (39035) and left out.
  void AddSuppl(CFileHead* head);
  // Appends an applicability configuration file (the file list owns it).
  void AddCfg(CFileHead* head) { mvCfgs.push_back(head); }
  // Takes a file the file list hands on: a supplement (AddSuppl), an
  // applicability file (AddCfg) or a QOR file, which fills its slot of the
  // wiring data; a slot taken already keeps its file, with a warning naming
  // both.
  void AddInputFile(CFileHead& head);
  // AddInputFile of this data set, as CFileList::Analyse hands the files on.
  std::function<void(CFileHead& head)> fnAddInputFile() {
    return [this](CFileHead& head) { AddInputFile(head); };
  }
  const std::vector<std::unique_ptr<CSuppl>>& rvGetSuppls() const { return mvSuppls; }
  const std::vector<CFileHead*>& rvGetCfgs() const { return mvCfgs; }
  CElectric& rCGetElectric() { return *mpCElectric; }

  // --- PDF files of the publication and their check ---
  // Registers the file (full path, compared exactly) with the referrer,
  // under the lock of the running module or supplement pool; the same file
  // gets one record with every referrer.
  void AddFilePDF(const std::wstring& path, SRefAtt& attachment);
  void AddFilePDF(const std::wstring& path, CGraph& graphic);
  void AddFilePDF(const std::wstring& path, CTocEntryFile& entry);
  const std::map<std::wstring, SPdfContext>& rwGetPdfFiles() const { return mwPdfFiles; }
  // Checks every registered file with qpdf on a pool, writes the decrypted
  // copies into the work folder, marks the referrers of defective files and
  // empties the registry. Nothing without files.
  void CheckPDFs();
  static bool oCheckPdfFile(SPdfContext* record);
  // False only when the check caught an exception.
  static bool oCheckPdfFile(CMessage::CBlock& block, SPdfContext* record);
  // With ok false: TOC entries lose their exist flag, graphics and
  // attachments become defective. The referrers are forgotten.
  static void SetFilePdfDefectFlag(SPdfContext& record, bool ok);
  // The qpdf program: the registry value QpdfPath, else /usr/bin/qpdf.
  static std::wstring sGetQpdfPath();
  // --- end of the PDF block ---

  // --- Print index, numbering, result lists, configuration check ---
  // Builds the print index (IVZ.xml and PDFFileList.txt in the PDF folder
  // when createPdf) and numbers the parts and repository modules in its
  // order. The stop request ends it.
  void CreateNum(const std::wstring& pdfFolder, bool createPdf);
  // The substep and one message per ICN sequence key used by several ICNs;
  // empties the registry.
  void CheckICNSeqnum();
  // Result lists, appended to: module files (and their data-set files),
  // BREX files; graphics and media (a null list is not filled); supplements
  // and their found attachments (cleared first); used configuration files
  // (cleared first).
  void GetValidDMs(std::vector<std::wstring>& modules, std::vector<std::wstring>& dsFiles,
                   std::vector<std::wstring>& brexes) const;
  void GetValidImgs(std::vector<std::wstring>* images, std::vector<std::wstring>* pngs,
                    std::vector<std::wstring>* svgs, std::vector<std::wstring>* mp4s,
                    std::vector<std::wstring>* pdfs) const;
  void GetValidSuppls(std::vector<std::wstring>& suppls, std::vector<std::wstring>& attachments,
                      std::vector<std::wstring>& pdfAttachments) const;
  void GetUsedCfgs(std::vector<std::wstring>& files) const;
  // Checks every configuration file against its schema and the
  // publication's model; true when at least one was accepted (marked used).
  bool oCheckCfgs();
  // The META-INF lists of a package into the folder (which must exist):
  // MainTOC.xml, CompatibilityNotes.xml, then the module, parts, image,
  // supplement, table, applicability, person, supply, link and TOC lists.
  // A list that cannot be written is Error 39018 and skipped; a stop
  // request between lists ends the run.
  void WriteMetaInf(const std::wstring& folder, const CTOCFile& toc,
                    const std::map<std::wstring, CTocEntryTOC*>& tocMap);
  // SuspendList.txt (a partial suspension) or ResumeList.txt: the run's input files.
  void WriteCsvFileSuspend(const std::wstring& folder) const;
  // --- end of the print index block ---
  // --- PDF edition and FrameMaker output ---
  // Transforms the modules, lays out the print index and the page sources
  // into PDF/Pub_<language>.pdf of the work folder and enters its
  // fingerprint in the second hash map; on a failure writes Error 39035 and
  // an error PDF in its place and answers false.
  bool oCreatePDF(SPdfEditionState& pdfEdition, DWORD printDate, TFileHashPair& hashes);
  // Why the last oCreatePDF wrote the error PDF; empty after a success.
  const std::wstring& rsGetPdfFailure() const { return msPdfFailure; }
  // Writes the modules as FrameMaker XML, the book and the graphics into the
  // output folder; a failure ends the output with Error 39035. Only the
  // run's stop passes out.
  void WriteFM();
  // --- end of the PDF edition block ---

  // --- Supplements: the supplement list ---
  // Writes folder/SupplList.txt with the rows of every supplement.
  void WriteCsvFileSuppl(const std::wstring& folder) const;
  // --- end of the supplement block ---
  // Business rules (BREX modules) of the run.
  // Unless a BREX of the head's DMC is known: makes a CBrex for the head (not
  // owned; it must outlive the data set), parses it and keeps it by DM key
  // and by file name.
  void AddBrex(const CFileHead* head);
  // AddBrex of each head in their order, each after announce(head) wrote
  // the head's lines. With more than one core the BREX modules after the
  // first are parsed beside it, each on a thread of its own with its lines
  // held until its turn: the lines and their order stay those of AddBrex
  // in turn.
  void AddBrexes(const std::vector<const CFileHead*>& heads, const std::function<void(const CFileHead*)>& announce);
  // Starts loading the documents of the run's BREX files ahead of their
  // AddBrex, once the file list is analysed (on one core none is loaded
  // ahead).
  void LoadBrexesAhead();
  // Evaluates the cascade of every BREX that no other references, in list
  // order, then merges the rules of every BREX.
  void LinkBrexes();
  // The BREX of the DM key, trying the key's fallbacks; null when none.
  CBrex* pCFindBrexByDMCNotConst(const std::wstring& key);
  const CBrex* pCFindBrexByFile(const std::wstring& file) const;
  const std::vector<std::unique_ptr<CBrex>>& rvGetBrexes() const { return mvBrexes; }
  // The default BREX of the run (chosen when the BREX modules are linked).
  const CBrex* pCGetBrex() const { return mpCBrexDef; }
  void SetBrexDef(const CBrex* brex) { mpCBrexDef = brex; }
  // The two lookups above as the registry the run hands its business rules
  // and the modules' status records.
  IBrexRegistry& rGetBrexRegistry() { return mBrexRegistry; }

 private:
  CPubMainBase* const mpRun;
  // What the data set's graphics read of its run.
  SGraphRun GraphRun() const;
  // The print index: lines of the run's TOC into the vector, the page-source
  // list filled; with write the two files into the folder.
  void WriteIVZ(const std::wstring& folder, CIvzLines& entries, bool write);
  // The PDF's outline from the lines of the print index (the first
  // mainCount lines of the main TOC, the rest under the appendix heading).
  void MakePdfOutline(const CIvzLines& entries, std::size_t mainCount, eLanguage language);
  // Writes the lines of the entries first to end - 1; false when a write failed.
  bool WriteIVZEntries(std::size_t first, std::size_t end, const CIvzLines& entries,
                       std::FILE* file) const;
  // The lists of WriteMetaInf.
  static void WriteMetaInfCompatNotes(const std::wstring& folder);
  void WriteCsvFileMod(const std::wstring& folder, CMod::TFileIndexes& dmcIndex);
  static void WriteCsvFileCSN(const std::wstring& folder, const std::vector<CMod*>& modules);
  void WriteCsvFileICN(const std::wstring& folder, const std::vector<CMod*>& modules) const;
  static void WriteCsvFileTable(const std::wstring& folder, const std::vector<CMod*>& modules);
  static void WriteCsvFileApplic(const std::wstring& folder, const std::vector<CMod*>& modules);
  static void WriteCsvFileDMReqPers(const std::wstring& folder, const std::vector<CMod*>& modules);
  static void WriteCsvFileDMSuSuSpa(const std::wstring& folder, const std::vector<CMod*>& modules);
  static void WriteCsvFile2DMLink(const std::wstring& folder, const std::vector<CMod*>& modules,
                                  const CMod::TFileIndexes& dmcIndex);
  DWORD muApplModelIndex = 0;

  void AddTR(eTRKind kind, const std::wstring& id, CModTechRep* module);
  void AddRepositoryText(std::map<std::wstring, std::wstring>& registry, unsigned element, const std::wstring& id,
                         const std::wstring& text, const CFileHead& head);
  // Deletes the modules, graphics, media, models, supplements and business
  // rules; with later, on a thread of their own (nothing may refer to them).
  void DeleteItems(bool later = false);
  void DropUnreadableModules();

  DWORD muCntCSN = 0;
  std::array<DWORD, eTRCount> muCntTR{};
  std::atomic<DWORD> muMaxSecClass{1};
  std::vector<CMod*> mvMods;
  std::vector<CMod*> mvUnreadableMods;
  std::wstring msPdfFailure;
  // The registry by key, read by the parsing workers for every module
  // reference: a reader lock of its own, not the pool lock. Written under
  // the pool lock (which keeps the find-or-add of one module whole) and
  // this lock.
  mutable std::shared_mutex mModsByKeyLock;
  std::map<std::wstring, CMod*> mwModsByKey;
  std::map<std::wstring, CMod*> mwModsByFile;
  std::set<std::wstring> msMissingDMs;
  std::set<std::wstring> msMissingGraphics;
  std::map<std::wstring, std::pair<std::wstring, std::wstring>> mwUnreadableCited;
  struct SNotPrinted {
    std::wstring sType, sTechName, sInfoName;
  };
  std::map<std::wstring, SNotPrinted> mwNotPrinted;
  std::set<std::wstring> msMultiTocRefs;
  std::vector<CGraph*> mvGraphs;
  std::vector<CMedia*> mvMedias;
  // The files by ICN, added by the parse of every figure: a lock of its own,
  // not the pool lock.
  mutable std::mutex mICNFilesLock;
  std::map<std::wstring, std::wstring> mwICNFiles;
  // The registries by file, read on every worker of the check phases: a
  // reader lock of their own, not the pool lock. Written under the pool lock
  // (which keeps the find-or-add of one file whole) and this lock.
  mutable std::shared_mutex mFilesByNameLock;
  MapNoCaseGraph mwGraphsByFile;
  MapNoCaseMedia mwMediasByFile;
  std::map<std::wstring, SPdfContext> mwPdfFiles;
  // Written by the internal check of every module: a lock of its own, held
  // by the workers only to put a module's pairs aside; the registry is made
  // up from them when read (the sets do not depend on the order).
  void MergeICNSeqnums() const;
  mutable std::mutex mICNSeqnumsLock;
  mutable std::vector<std::vector<std::pair<std::wstring, std::wstring>>> mvICNSeqnumBatches;
  mutable std::map<std::wstring, std::set<std::wstring>> mwICNSeqnums;
  std::map<std::wstring, std::set<CModIPC*>> mwIPPNs;
  std::map<std::wstring, CModIPC*> mwIPCByCSNIPP;
  std::map<std::wstring, std::wstring> mwIPPByCSN;
  std::map<std::wstring, const CTagISN*> mwCSNRefs;
  std::map<std::wstring, const CTagISN*> mwIdentNos;
  std::map<std::wstring, const CTagISN*> mwNSNs;
  std::array<std::map<std::wstring, CModTechRep*>, eTRCount> mwTRIds;
  DWORD muFlags = 0;
  std::unique_ptr<CElectric, pressel_dataset::SElectricDelete> mpCElectric;
  std::vector<std::string> mvPdfIndexFiles;
  std::vector<SOutlineEntry> mvPdfOutline;
  std::vector<std::unique_ptr<CSuppl>> mvSuppls;
  std::vector<CFileHead*> mvCfgs;
  std::map<std::wstring, CTagModel*> mwApplModels;
  std::map<std::wstring, CTagModel*> mwInlineApplModels;
  bool moApplClassic = true;
  DWORD muApplAll1Flags = 0;
  std::vector<std::unique_ptr<CBrex>> mvBrexes;
  std::map<std::wstring, CBrex*> mwBrexByDMKey;
  std::map<std::wstring, CBrex*> mwBrexByFile;
  // The documents of the run's BREX files loaded ahead, from
  // LoadBrexesAhead or the first AddBrex until LinkBrexes.
  std::shared_ptr<pressel_brex::CDocumentsAhead> mpBrexDocumentsAhead;
  // Makes mpBrexDocumentsAhead for the run's BREX files when the run has
  // more than one core and none is made yet.
  void MakeBrexDocumentsAhead();
  // Keeps a BREX made by AddBrex, after its parse, by DM key and file name.
  void KeepBrex(std::unique_ptr<CBrex> brex);
  // The documents of the modules loaded ahead, from LoadModulesAhead until
  // ParseModules.
  std::shared_ptr<pressel_mod::CModuleDocumentsAhead> mpModuleDocumentsAhead;
  // Registration of a PDF file with one of its referrers.
  void AddFilePDF(const std::wstring& path, CTocEntryFile* entry, CGraph* graphic, SRefAtt* attachment);
  const CBrex* mpCBrexDef = nullptr;
  class CBrexRegistry final : public IBrexRegistry {
   public:
    explicit CBrexRegistry(CPubDataSet& set) : mSet(set) {}
    CBrex* pCFindBrexByDMCNotConst(const std::wstring& key) override;
    const CBrex* pCGetBrex() const override;

   private:
    CPubDataSet& mSet;
  };
  CBrexRegistry mBrexRegistry{*this};
  std::map<std::wstring, std::wstring> mwWarnings;
  std::map<std::wstring, std::wstring> mwCautions;
  std::map<std::pair<std::wstring, std::wstring>, SRepositoryItem> mwRepositoryItems;
};
