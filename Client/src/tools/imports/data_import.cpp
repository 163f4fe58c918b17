// The data imports by a dispatch note, an Info Object or a publication
// module, and the TOC import from an Info Object or publication module.
#include "quillon/base/message_ids.h"
#include "quillon/tools/data_import.h"

#include <algorithm>

#include "fenestra/messages.h"
#include "fundel/exception.h"
#include "fundel/file_head_analyzer.h"
#include "fundel/files.h"
#include "fundel/messages.h"
#include "fundel/strings.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/worker_reports.h"
#include "quillon/tools/ddn_input.h"
#include "quillon/tools/dtd_transfer.h"
#include "tools/imports/import_messages.h"

namespace {

constexpr DWORD kFolderIconDocuments = 1048, kFolderIconGraphics = 1049;

using namespace import_msg;

// The document element's name of the file; false (after the error box) when
// the file cannot be read.
bool oReadHead(const std::wstring& path, std::wstring& root, bool& schema) {
  try {
    CFileHeadAnalyzer head(path);
    head.Go(root, &schema, nullptr);
    return true;
  } catch (const CVXExceptionW& error) {
    // The error box is shown here, so a caller that gets false just returns.
    oErrorMsg(error);
    return false;
  }
}

// The structure is local and passed by address, so the receiver must be done with it when the
// report returns. The commands below close the window again with kReportCloseProgressWait.
void OpenLogWindow(const std::wstring& title, bool cancel) {
  SProgressOpen open;
  open.msTitle = title;
  open.mbCancelAllowed = cancel;
  open.miKind = 1;
  ReportToFrame(kReportOpenProgress, &open);
}

// The extension must be given in lower case, since only the name is lowered. The length test comes
// first because the subtraction of the unsigned sizes would wrap for a name shorter than the
// extension.
bool oEndsWithNoCase(const std::wstring& name, const wchar_t* ext) {
  const std::wstring lower = sToLower(name), tail = ext;
  return lower.size() >= tail.size() && lower.compare(lower.size() - tail.size(), tail.size(), tail) == 0;
}

// Drops the names that would leave their folder; the dropped ones go to refused.
void DropUnsafeNames(std::vector<std::wstring>& names, std::vector<std::wstring>& refused) {
  auto unsafe = [](const std::wstring& name) { return !oIsPlainFileName(name); };
  // Copying must come before the removal: remove_if leaves unspecified contents behind the kept
  // names. The refused names are appended, so several lists can share one collection.
  std::copy_if(names.begin(), names.end(), std::back_inserter(refused), unsafe);
  names.erase(std::remove_if(names.begin(), names.end(), unsafe), names.end());
}

// Counts both lists and names a folder only for a list that has entries. The folders are those of
// the main lists, as the import folders are chosen after this question.
std::wstring sConfirmation(const SDdnLists& lists, IImportChoices& choices) {
  const std::wstring indent(7, L' '), folderIndent = L"\t" + std::wstring(5, L' ');
  std::wstring text = indent + sText(quillon_msg::kDocuments50511, std::to_wstring(lists.mvDocuments.size()));
  if (!lists.mvDocuments.empty()) text += folderIndent + sText(quillon_msg::kFolder50569, choices.sDocumentListFolder());
  text += L"\n" + indent + sText(quillon_msg::kGraphics, std::to_wstring(lists.mvGraphics.size()));
  if (!lists.mvGraphics.empty()) text += folderIndent + sText(quillon_msg::kFolder50569, choices.sGraphicListFolder());
  return text;
}

// The dispatch note read by its dialog; false when the command ends.
bool oReadDdnLists(const std::wstring& path, bool schema, const std::wstring& deliveryFolder, IImportChoices& choices,
                   SDdnLists& lists) {
  // The file extension outranks the schema flag: a note ending in .sgm or .sgml is of the kind
  // S1000D whatever the flag says. Only a note that is not SGML and uses a schema goes to the
  // dialog unconverted.
  const bool sgml = oEndsWithNoCase(path, L".sgm") || oEndsWithNoCase(path, L".sgml");
  const std::wstring kind = sgml ? L"S1000D" : schema ? L"S1000D-Schema" : L"S1000D-XML";
  // Declared outside the try block so that it lives until the function returns and thus outlasts
  // the dialog that reads the converted note.
  CTempFileGuard copy;
  try {
    // Has to run before the conversion, which works with the local DTD folder of this kind.
    if (!oUpdateLocalDtd(kind, false)) return false;
    const std::wstring text = (!sgml && schema) ? path : sConvertDdn(path, sgml, sLocalDtdFolder(kind), copy);
    if (!choices.oReadDdn(!sgml && schema, text, deliveryFolder, lists)) return false;
  } catch (const CVXExceptionW& error) {
    ReportToFrame(kReportErrorLine, error.sGetMsg(static_cast<DWORD>(rSession().miLanguage)));
  }
  return true;
}

// The common course of both imports by codes. tocKind selects the dialog that reads the codes and
// also the kind of the later TOC import, so it must fit the root name. Each cancelled step returns
// before the log window opens and before anything is imported.
void ImportByCodes(DWORD titleId, const wchar_t* root, DWORD wrongKindId, int tocKind, IImportChoices& choices) {
  std::wstring path, name;
  bool schema = false;
  if (!choices.oChooseFile(titleId, quillon_msg::kXMLFilesXmlXml, path) || !oReadHead(path, name, schema)) return;
  // The comparison is exact: a root element "IO" is refused where "io" is expected.
  if (name != root) {
    oErrorMsg(MsgId{wrongKindId});
    return;
  }
  std::vector<std::wstring> codes;
  if (!(tocKind == kTocFromIo ? choices.oReadInfoObject(path, codes) : choices.oReadPubModule(path, codes))) return;
  if (codes.empty()) {
    oErrorMsg(quillon_msg::kImportFileContainsNoData);
    return;
  }
  if (!choices.oConfirm(L"\t" + sText(quillon_msg::kDocuments50511, std::to_wstring(codes.size())))) return;
  std::wstring folder;
  if (!choices.oChooseFolder(quillon_msg::kSelectDirectoryImportDocuments, sSelectPath(path.c_str()), kFolderIconDocuments, folder)) return;
  OpenLogWindow(L"", true);
  std::vector<std::wstring> found;
  for (const std::wstring& code : codes) {
    // A code is used only if it leads to exactly one file. If three codes have one, no and two
    // matches, the first is imported and the other two give a warning each. A code that cannot be
    // searched is reported like one without a file.
    const std::vector<std::wstring> matches = oIsSearchableCode(code) ? vFindByCode(folder, code) : std::vector<std::wstring>{};
    if (matches.size() == 1) found.push_back(matches.front());
    else ReportToFrame(kReportWarningLine, sText(matches.empty() ? quillon_msg::kNoFileFoundDMC : quillon_msg::kMoreThanOneFileFound, code));
  }
  if (!found.empty()) choices.ImportFileList(true, folder, found, L"");
  // The TOC import runs even when no file was found, and after the files where some were.
  choices.ImportTocFile(path, tocKind);
  ReportToFrame(kReportCloseProgressWait, nullptr);
}

}  // namespace

// Allows only ASCII letters, digits, hyphen and underscore. The empty code needs its own test:
// all_of is true for an empty range, and an empty text would be found in every file name.
bool oIsSearchableCode(const std::wstring& code) {
  return !code.empty() && std::all_of(code.begin(), code.end(), [](wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'-' || c == L'_';
  });
}

// Looks for the code anywhere in the name, ignoring case. "A-01" therefore matches both
// "DMC-A-01.xml" and "DMC-A-011.xml", and the caller has to deal with several results.
std::vector<std::wstring> vFindByCode(const std::wstring& folder, const std::wstring& code) {
  std::vector<std::wstring> names, matches;
  FileFind(folder + L"/*", names, false);
  const std::wstring lowerCode = sToLower(code);
  for (const std::wstring& name : names)
    if (sToLower(name).find(lowerCode) != std::wstring::npos) matches.push_back(name);
  return matches;
}

// Accepts a name only if it cannot lead to another folder: "fig.1.cgm" passes, while "sub/a.cgm",
// "../a.cgm" and "C:a.cgm" are refused. Two dots in a row are refused anywhere, so "a..b.xml"
// fails too.
bool oIsPlainFileName(const std::wstring& name) {
  return !name.empty() && name != L"." && name.find_first_of(L"/\\") == std::wstring::npos &&
         name.find(L"..") == std::wstring::npos && name.find(L'\0') == std::wstring::npos &&
         !(name.size() >= 2 && name[1] == L':');
}

void ImportWithDdn(IImportChoices& choices) {
  std::wstring path, root;
  bool schema = false;
  if (!choices.oChooseFile(quillon_msg::kDataImportDDN, quillon_msg::kAllFiles, path) || !oReadHead(path, root, schema)) return;
  // Just these two spellings count; a mixed one such as "Ddn" is refused.
  if (root != L"ddn" && root != L"DDN") {
    oErrorMsg(quillon_msg::kSelectedFileNotDataDispatch);
    return;
  }
  const std::wstring deliveryFolder = sSelectPath(path.c_str());
  SDdnLists lists;
  if (!oReadDdnLists(path, schema, deliveryFolder, choices, lists)) return;
  std::vector<std::wstring> refused;
  // The names come from the note, so they are checked before the confirmation; its counts then
  // match what is handed to the import.
  DropUnsafeNames(lists.mvDocuments, refused);
  DropUnsafeNames(lists.mvGraphics, refused);
  if (!choices.oConfirm(sConfirmation(lists, choices))) return;
  // The folders build on each other: documents start from the delivery folder, graphics from the
  // documents' folder. A folder is asked for only if its list has entries, so a note without
  // graphics passes the documents' folder on as graphics folder.
  std::wstring documentsFolder = deliveryFolder;
  if (!lists.mvDocuments.empty() &&
      !choices.oChooseFolder(quillon_msg::kSelectDirectoryImportDocuments, sSelectPath(deliveryFolder.c_str()), kFolderIconDocuments, documentsFolder))
    return;
  std::wstring graphicsFolder = documentsFolder;
  if (!lists.mvGraphics.empty() &&
      !choices.oChooseFolder(quillon_msg::kSelectDirectoryImportGraphics, sSelectPath(documentsFolder.c_str()), kFolderIconGraphics, graphicsFolder))
    return;
  OpenLogWindow(L"", true);
  // The refused names have waited until now because their warnings belong in the log window just
  // opened.
  for (const std::wstring& name : refused) ReportToFrame(kReportWarningLine, sText(quillon_msg::kFileNameDispatchNoteLeaves, name));
  if (!lists.mvGraphics.empty()) choices.ImportFileList(false, graphicsFolder, lists.mvGraphics, L"");
  // Documents follow the graphics and are given the graphics' folder as second folder.
  if (!lists.mvDocuments.empty()) choices.ImportFileList(true, documentsFolder, lists.mvDocuments, graphicsFolder);
  ReportToFrame(kReportCloseProgressWait, nullptr);
}

// The root name and the TOC kind belong together; a wrong pair would open the dialog for the other
// file type.
void ImportWithInfoObject(IImportChoices& choices) { ImportByCodes(quillon_msg::kDataImportInfoObject, L"io", quillon_msg::kSelectedXmlFileNotInfo, kTocFromIo, choices); }

void ImportWithPubModule(IImportChoices& choices) { ImportByCodes(quillon_msg::kDataImportPublicationModules, L"pm", quillon_msg::kSelectedXmlFileNotPublication, kTocFromPm, choices); }

// Imports only the TOC, no files. Here the root element decides between the two kinds, whereas
// ImportByCodes expects the one its command stands for. The codes are not used further; the
// dialog's OK is what lets ImportToc run with the path.
void ImportTocWithIoPm(IImportChoices& choices) {
  std::wstring path, root;
  bool schema = false;
  if (!choices.oChooseFile(quillon_msg::kOpenInfoObjectPublicationModule, quillon_msg::kXMLFilesXmlXml, path) || !oReadHead(path, root, schema)) return;
  std::vector<std::wstring> codes;
  if (root == L"io") {
    if (choices.oReadInfoObject(path, codes)) choices.ImportToc(kTocFromIo, path);
  } else if (root == L"pm") {
    if (choices.oReadPubModule(path, codes)) choices.ImportToc(kTocFromPm, path);
  } else {
    oErrorMsg(quillon_msg::kSelectedXmlFileNeitherInfo);
  }
}
