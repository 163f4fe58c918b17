// Export of documents and graphics into folders of the local file system:
// the request (SDocExport) that collects the files from the server and asks
// the target folders, the worker (CThreadExportDocs) that copies them out of
// the local cache, and the naming rules both share.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fundel/threads.h"
#include "quillon/cache/file_set.h"
#include "quillon/server/call_context.h"
#include "rpcmain/records_documents.h"

class CDocumAction;
class CLocalCache;

// --- Naming -----------------------------------------------------------------

// The export name prefix + base + suffix + "." + extension of a server file
// name (no extension: no dot). Empty when the result is not one path
// component (a separator, a "." or ".." step), so it never leaves its folder.
std::wstring sExportName(const std::wstring& fileName, const std::wstring& prefix, const std::wstring& suffix);

// The flat master/slave pair list (master, slave, master, ...) of the rules
// of the references, in ordinal order of "master|slave", each pair once.
// A rule is "s?ext|ext..." for a master, any other first character a slave.
std::vector<std::wstring> vMasterSlavePairs(const SFileRefList* refs);

// The keys {file id, extension} of the files related to the references by
// the pairs that stand opposite each file's own extension.
std::vector<SClientIdName> vRelatedKeys(const SFileRefList* refs, const std::vector<std::wstring>& pairs);

// The overwrite state of one run: bit 1 the answer holds for all, bit 2
// overwrite, bit 4 skip.
class CExportOverwrite {
 public:
  enum eDecision { eWrite, eSkip, eStop };
  // Whether the question must be asked for the next existing file.
  bool oMustAsk() const { return (miState & kForAll) == 0; }
  // Takes the answer (IDYES, IDNO, 10 Yes for all, 12 No for all, else Cancel).
  eDecision eAnswer(std::int32_t answer);
  // The decision for an existing file once the answer is known.
  eDecision eCurrent() const { return (miState & kSkip) != 0 ? eSkip : eWrite; }

 private:
  static constexpr std::int32_t kForAll = 1, kOverwrite = 2, kSkip = 4;
  std::int32_t miState = 0;
};

// The file ids of the references, in list order (a null list: none).
std::vector<DWORD> vFileRefIds(const SFileRefList* refs);

// --- The references of marked rows --------------------------------------------

// The export references of the marked rows of a list (in row order): false
// when there are none, when two rows are language variants of one file (error 50168 with
// the second one's name) or when the server call fails. The sets, when
// given, receive the file ids of the document and graphic references.
bool oCollectExportRefs(const std::vector<CDocumAction>& rows, bool documents, std::int32_t mode, SFileRefList*& docRefs,
                        SFileRefList*& graphicRefs, SIdIntListList*& idNames,
                        std::set<std::int32_t>* docIDs = nullptr, std::set<std::int32_t>* graphicIDs = nullptr);

// --- The request --------------------------------------------------------------

struct SDocExport {
  static constexpr std::int32_t kPurposeFolders = 11, kPurposeDrag = 3;
  // Name option bits.
  static constexpr std::int32_t kDocPrefix = 1, kDocSuffix = 2, kGraphicPrefix = 4, kGraphicSuffix = 8;
  // Sub-folder bits of the flags.
  static constexpr std::int32_t kDocSubFolders = 1, kGraphicSubFolders = 2;

  explicit SDocExport(std::int32_t purpose) : miPurpose(purpose) {}
  SDocExport(const SDocExport&) = delete;
  SDocExport& operator=(const SDocExport&) = delete;
  ~SDocExport();

  // Fills the request from the marked rows; false when nothing is to be
  // exported or the user cancelled question 50169.
  bool oCollect(const std::vector<CDocumAction>& rows, bool documents);
  // Every file of a TOC; prefixes and suffixes are asked for every document
  // the server returns for it. False when the server call fails.
  bool oAddToc(std::int32_t tocId);
  // The document and graphic pairs from the two reference lists.
  void FillFileNames();
  // Asks the folder and options of each kind present; false on Cancel.
  bool oAskFolders();
  // Builds the worker and runs it (a drag in this thread). With paths the
  // written files' paths are handed back once they exist; a failed one is
  // left out. False when nothing was started.
  bool Start(bool pathsReturned, std::vector<std::wstring>* paths = nullptr);

  std::int32_t miPurpose;
  bool moUseCheckedOut = false;
  std::int32_t miFlags = 0;
  std::int32_t miNameOptions = 0;
  SFileRefList* mpDocRefs = nullptr;
  SFileRefList* mpGraphicRefs = nullptr;
  SIdIntListList* mpIdLists = nullptr;
  std::vector<std::wstring> mvDocPairs;
  std::vector<std::wstring> mvGraphicPairs;
  std::set<std::int32_t> msetDocIDs;
  std::set<std::int32_t> msetGraphicIDs;
  std::wstring msDocFolder;
  std::wstring msGraphicFolder;
  // The cache the worker copies from (the open project's by default).
  CLocalCache* mpCache = nullptr;

  // The folder dialog of one kind: false on Cancel. The dialogs put
  // CDlgFileExport's in place when the library loads (without one every kind
  // is cancelled); tests replace it. The folder, the name bits and the sort
  // flag are out.
  using FAskKind = bool (*)(bool documents, std::wstring& folder, bool documentsToo, bool sortStart,
                            std::vector<std::wstring>& pairs, std::int32_t& nameOptions, bool& sort);
  static FAskKind gmpAskKind;
  // The last folders and flags of the session.
  static std::wstring gmsLastDocFolder, gmsLastGraphicFolder;
  static std::int32_t gmiLastFlags;

 private:
  bool oAskKind(bool documents, std::wstring& folder, std::vector<std::wstring>& pairs);
  bool oAddRelated(class CThreadExportDocs& worker, std::int32_t nameBits);
};

// --- The worker -----------------------------------------------------------------

class CThreadExportDocs : public IRunnable {
 public:
  CThreadExportDocs(const SFileRefList* docs, const SFileRefList* graphics, const SIdIntListList* idLists)
      : mFileSet(docs, graphics, idLists) {}
  virtual ~CThreadExportDocs() = default;
  // Fetches the set into the cache, writes the graphics then the documents,
  // then deletes the object; returns 0.
  DWORD uRun() override;

  std::wstring msDocFolder;
  std::wstring msGraphicFolder;
  bool moUseCheckedOut = false;
  bool moPathsReturned = false;
  std::int32_t miFlags = 0;
  SFileSet mFileSet;
  std::map<std::int32_t, std::wstring> mmapDocNames;
  std::map<std::int32_t, std::wstring> mmapGraphicNames;
  CLocalCache* mpCache = nullptr;
  // The written targets (documents, graphics) when paths are returned.
  std::vector<std::wstring> mvWrittenDocs, mvWrittenGraphics;
  std::vector<std::wstring>* mpPaths = nullptr;

 private:
  bool oWriteFiles(const std::wstring& folder, FileItems& items, bool documents);
  // One item; false ends the kind.
  bool oWriteOne(const std::wstring& folder, const SFileItem& item, bool documents);
  CExportOverwrite mOverwrite;
  std::set<std::wstring> msetFolders;
};

// The drag of marked rows into a private folder: every marked file is
// written there, overwriting without a question, and the paths of the files
// that now exist are handed back (documents, then graphics). False when
// nothing was exported.
bool oExportToFolder(const std::vector<CDocumAction>& rows, bool documents, const std::wstring& folder,
                     std::vector<std::wstring>& paths);
