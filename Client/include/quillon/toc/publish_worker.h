// The publishing worker: one publication instruction of a TOC, or of a set
// of marked files, turned into a filled target folder. The starter agrees
// the target folder with the user on the user-interface thread (and writes
// the viewer job file); the worker then lets the server prepare the
// publication, fetches what the server produced, copies the documents and
// graphics from the local cache and hands the result over.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fundel/threads.h"
#include "quillon/toc/pub_info.h"
#include "rpcmain/records_documents.h"
#include "rpcmain/records_toc.h"

class CLocalCache;
class QWidget;

// A publication instruction as the server stores it (id, kind, format, name,
// target project, text slots 1 to 9, flags, text slots 10 to 16).
using SPubInstruction = SPublication;
// The request of the server's publication preparation.
using SPublishRequest = STocCollectRequest;

namespace quillon {

// Instruction kinds and formats.
enum ePubKind : std::int32_t {
  kPubStructure = 1, kPubInfoObject = 2, kPubDDN = 3, kPubFmBook = 4, kPubTocExport = 5, kPubFoTrans = 6,
  kPubFmPublish = 7, kPubPM23 = 8, kPubViewer = 9, kPubPublishFM = 10, kPubPM41 = 11
};
enum ePubFormat : std::int32_t { kFormatSGML = 1, kFormatXML = 2, kFormatBOOK = 3 };

// Instruction flags.
inline constexpr std::uint32_t kPubFlagDocuments = 0x1, kPubFlagGraphics = 0x2, kPubFlagSubTocs = 0x4,
                               kPubFlagSameIcn = 0x8, kPubFlagDtdRef = 0x10, kPubFlagCd = 0x20;
// Run flags.
inline constexpr std::uint32_t kRunAlways = 0x1, kRunFromDialog = 0x2, kRunReviewForms = 0x4, kRunSvg = 0x8;
// A check run from the checks page.
inline constexpr std::uint32_t kRunCheckPage = 0x20;

// The payload of the report that asks for the program of a result.
struct SResultProgram {
  std::wstring msProgram;
  std::int32_t miKind = 0;
  std::int32_t miFormat = 0;
};

class CThreadPublishTOC : public IRunnable {
 public:
  CThreadPublishTOC() = default;
  CThreadPublishTOC(const CThreadPublishTOC&) = delete;
  CThreadPublishTOC& operator=(const CThreadPublishTOC&) = delete;
  virtual ~CThreadPublishTOC() = default;

  // The thread body; the worker deletes itself at its end. Returns 0.
  virtual int Run();
  DWORD uRun() override { return static_cast<DWORD>(Run()); }
  // The seven FrameMaker template texts (slots 10 to 16) of the instruction.
  void SetBookTexts(const SPubInstruction& instruction);
  // Instruction id 0 with run flags in 0x10..0xF0.
  bool oIsCheckRun() const;

  std::int32_t miPubId = 0;
  std::int32_t miKind = -1;
  std::int32_t miFormat = -1;
  std::int32_t miTocId = 0;
  std::wstring msTocName;
  std::wstring msTargetFolder;
  std::uint32_t muPubFlags = 0;
  std::uint32_t muRunFlags = 0;
  std::uint32_t muFolderOptions = 0;
  std::vector<std::int32_t> mvFileIds;
  QWidget* mpParentWnd = nullptr;
  std::vector<std::wstring> mvsDocEndings;
  std::vector<std::wstring> mvsGraphicEndings;
  std::unique_ptr<std::array<std::wstring, 7>> mpBookTexts;
};

// What the start asks of the user; the client's own shows the dialogs.
class IPublishStart {
 public:
  virtual ~IPublishStart() = default;
  // The viewer folder dialog: folder and options (false: cancelled).
  virtual bool oChooseViewerFolder(const std::wstring& defaultFolder, std::uint32_t& pubFlags, std::wstring& folder,
                                   SPubInfoOptions& options) = 0;
  // The publication folder dialog: folder, prefix/suffix options, endings.
  virtual bool oChooseFolder(CThreadPublishTOC& worker, const std::wstring& defaultFolder, std::wstring& folder) = 0;
  // The plain folder choice of a structure export or a FrameMaker book.
  virtual bool oChooseExportFolder(const std::wstring& defaultFolder, std::wstring& folder) = 0;
  // 50004 (suppressible); IDOK or IDCANCEL.
  virtual int iAskFolderNotEmpty() = 0;
  // 50003 with the folder (suppressible); IDOK or IDCANCEL.
  virtual int iAskClearFolder(const std::wstring& folder) = 0;
  // Opens the progress window and starts the worker on its own thread.
  virtual void Launch(CThreadPublishTOC* worker, const std::wstring& caption);
};
IPublishStart& rClientPublishStart();

// Takes ownership: afterwards the worker runs on its own thread or is deleted.
void StartPublishWorker(CThreadPublishTOC* worker);
void StartPublishWorker(CThreadPublishTOC* worker, IPublishStart& start);
// Asks 50003 unless suppressed and deletes the files directly in the folder;
// false when the user cancels or a file cannot be deleted (39018 names it).
bool oClearTargetFolder(const std::wstring& folder);
bool oClearTargetFolder(const std::wstring& folder, IPublishStart& start);
// The handler of report 14: the remembered program of the kind and format,
// "<none>" as nothing, else the user's choice in the open-with dialog.
void AskResultProgram(SResultProgram& payload);

// Opens a result: hands the file to the document opener. Replaceable for tests.
using FnOpenResult = void (*)(const std::wstring& file, const std::wstring& folder, const std::wstring& program);
FnOpenResult SetPublishResultOpener(FnOpenResult opener);
// Hands a viewer TOC publication to the in-process run. Replaceable for tests.
using FnViewerRun = void (*)(const std::wstring& jobFolder, QWidget* owner, int kind);
FnViewerRun SetPublishViewerRun(FnViewerRun run);

// The copy step: documents, then graphics, each cached copy (the working
// copy of a checked-out file when workingCopies) to its place below the
// folder; false after a refused name, a failed copy (39018) or a cancel
// (37011). Writes the cache index.
bool oCopyPublicationFiles(CLocalCache& cache, const SFileRefList* documents, const SFileRefList* graphics,
                           const std::wstring& folder, bool workingCopies);

// --- the worker's rules, without windows ---------------------------------

// base + "/" + the first 64 UTF-16 units of the TOC name (invalid file
// characters replaced), or "__FileList__" for an empty name.
std::wstring sDefaultPublishFolder(const std::wstring& base, const std::wstring& tocName);
// The local path of a name the server gave, below the folder: "\" steps
// become "/"; refused (nullopt) when the name is empty, absolute, keeps a
// ".." step, or leads out of the folder through a symbolic link.
std::optional<std::wstring> oPathBelow(const std::wstring& folder, const std::wstring& relative);
// The same for many names below one folder: the folder is resolved once and
// each folder of a target once; with create, missing folders are made.
class CPathsBelow {
 public:
  explicit CPathsBelow(const std::wstring& folder);
  std::optional<std::wstring> oPath(const std::wstring& relative, bool create);

 private:
  std::filesystem::path mFolder, mBase;
  bool mbValid = false;
  std::set<std::filesystem::path> msetVerified;
};
// A reference's path with every "..\" (and "../") removed.
std::wstring sWithoutUpSteps(const std::wstring& path);
// Kind 1, and kinds 2, 8, 11 in XML with a flag of 0xF00: server versions only.
bool oServerVersionsOnly(std::int32_t kind, std::int32_t format, std::uint32_t pubFlags);
// 2 x (documents + graphics) + transfer strings / 2.
DWORD uPublishSteps(std::size_t documents, std::size_t graphics, std::size_t transferStrings);

}  // namespace quillon
