// The diagnostic data collector.
#include "quillon/admin/diagnostic_collector.h"

#include <stdlib.h>

#include <cctype>
#include <fstream>
#include <system_error>

#include "dlg_server_admin_widgets.h"
#include "fenestra/messages.h"
#include "fundel/find_replace.h"
#include "fundel/paths.h"
#include "fundel/shell.h"
#include "fundel/strings.h"
#include "junctor/crash_info.h"
#include "packrat/zipper.h"
#include "quillon/base/message_ids.h"
#include "quillon/server/server_calls.h"
#include "rpcmain/free.h"
#include "win/utf8.h"

namespace {

// The text ends with the opening quote, so the time value starts right behind a match.
constexpr const char* kTimeCreated = "<TimeCreated SystemTime='";

// The cast is needed because std::isalnum is undefined for negative values, which a plain char can
// hold for non-ASCII bytes.
bool oIsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }

// A working folder of its own below the temporary folder; removed with the object.
class CWorkFolder {
 public:
  CWorkFolder() {
    std::string pattern = sGetTempPathA() + "/ZERAN_DiagnosticData_XXXXXX";
    // mkdtemp replaces the six X in place and creates the folder. If it fails, mPath stays empty,
    // and the collector tests rPath() for that before it writes anything.
    if (mkdtemp(pattern.data())) mPath = pattern;
  }
  ~CWorkFolder() {
    // The overload with an error code keeps the destructor from throwing when a file cannot be
    // removed.
    std::error_code ignored;
    if (!mPath.empty()) std::filesystem::remove_all(mPath, ignored);
  }
  // A copy would make two objects remove the same folder.
  CWorkFolder(const CWorkFolder&) = delete;
  CWorkFolder& operator=(const CWorkFolder&) = delete;
  const std::filesystem::path& rPath() const { return mPath; }

 private:
  std::filesystem::path mPath;
};

// Appends the server's texts as UTF-8 and skips null lines. False means that the call failed; a
// successful call without a list gives true and leaves texts unchanged, which the collector treats
// as nothing to report.
bool oServerTexts(std::vector<std::string>& texts) {
  SStringList* lines = nullptr;
  if (!oRpcGetServerDiagnostics(lines)) return false;
  for (std::int32_t i = 0; lines && i < lines->miCount; ++i)
    if (const wchar_t* line = lines->pItems()[i]) texts.push_back(sUtf16ToUtf8(line));
  FreeRpcStringList(lines);
  return true;
}

}  // namespace

// Breaks the line before tags that open and leaves closing tags behind their content, so <A>1</A>
// stays on one line. The replacements then move System and EventData one tab to the left and put
// the closing tags of the containers on lines of their own.
std::string sIndentDiagnosticXml(const std::string& xml) {
  std::string text;
  text.reserve(xml.size() + xml.size() / 8);
  for (std::size_t i = 0; i < xml.size(); ++i) {
    if (xml[i] == '<' && (i + 1 == xml.size() || xml[i + 1] != '/')) text += "\r\n\t\t";
    text += xml[i];
  }
  FindRepl(text, "\t\t<System>", "\t<System>");
  FindRepl(text, "\t\t<EventData>", "\t<EventData>");
  FindRepl(text, "></System>", ">\r\n\t</System>");
  FindRepl(text, "></EventData>", ">\r\n\t</EventData>");
  // The > at the end of the pattern keeps </EventData> from matching here.
  FindRepl(text, "></Event>", ">\r\n</Event>");
  TrimBlanks(text, true);
  return "<?xml version='1.0'?>\r\n" + text;
}

// Builds a file name from the event time, up to the fraction of a second. SystemTime='10:20:30.5'
// gives 10-20-30. Without a usable time the position becomes the name.
std::string sDiagnosticEntryName(const std::string& xml, std::size_t position) {
  std::string name;
  if (const std::size_t start = xml.find(kTimeCreated); start != std::string::npos) {
    const std::size_t from = start + std::char_traits<char>::length(kTimeCreated);
    const std::size_t dot = xml.find('.', from);
    // If the next dot lies beyond the closing quote, that quote gets into the name and the check
    // below falls back to the position.
    name = xml.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
    FindRepl(name, ':', '-');
  }
  for (char c : name)
    if (!oIsNameChar(c)) return std::to_string(position);
  return name.empty() ? std::to_string(position) : name;
}

// Writes one report to the work folder, packs it and removes it again. usedNames holds the names
// given so far in one archive folder: if positions 1 and 2 both yield 10-20-30, the second becomes
// 10-20-30_2. False tells the caller to give up the whole archive.
bool AddDiagnosticEntry(CZipper& zip, const std::filesystem::path& workFolder, const std::string& xml,
                        const std::string& archiveFolder, std::size_t position, std::set<std::string>& usedNames) {
  std::string name = sDiagnosticEntryName(xml, position);
  if (!usedNames.insert(name).second) {
    name += "_" + std::to_string(position);
    if (!usedNames.insert(name).second) return false;
  }
  const std::filesystem::path file = workFolder / (name + ".xml");
  {
    // The block closes the stream before the zipper opens the file by its name. The flush brings
    // write errors to light while they can still be reported.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const std::string text = sIndentDiagnosticXml(xml);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out.flush()) return false;
  }
  const bool added = zip.AddFileToZip(file.string(), archiveFolder.c_str(), nullptr);
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  return added;
}

SDiagnosticSources DefaultDiagnosticSources() {
  SDiagnosticSources sources;
  sources.fnServerTexts = &oServerTexts;
  sources.fnClientCrashes = [] { return vsCollectAppCrashInfos(std::string("quillon"), 25); };
  sources.downloadFolder = sGetDownloadPathA();
  sources.fnNow = [] { return std::time(nullptr); };
  sources.fnShowArchive = [](const std::filesystem::path& archive) {
    oOpenFolderInFileManager(archive.parent_path().string());
  };
  return sources;
}

// Gathers both kinds of report first and touches the disk only if there is at least one. The
// archive path is set late, so NothingFound leaves the caller's value as it was.
eDiagnosticResult CollectDiagnosticData(const SDiagnosticSources& sources, std::filesystem::path& archive) {
  SAdminWaitCursor wait;
  auto failed = [] {
    MessageBoxExW(L"Oops! Could not collect enough information :-/", L"Diagnostic Data", MB_OK, 0);
    return eDiagnosticResult::Failed;
  };
  std::vector<std::string> serverTexts;
  if (!sources.fnServerTexts(serverTexts)) return failed();
  const std::vector<std::string> clientCrashes = sources.fnClientCrashes();
  if (serverTexts.empty() && clientCrashes.empty()) {
    oErrorInfo(quillon_msg::kZeranSystemSeemsWorkStable);
    return eDiagnosticResult::NothingFound;
  }
  // Declared before the zipper, so the work folder outlives it and is removed on each return from
  // here on.
  CWorkFolder work;
  std::error_code error;
  // An existing folder is no error here.
  std::filesystem::create_directories(sources.downloadFolder, error);
  if (work.rPath().empty() || error) return failed();
  archive = sources.downloadFolder / ("ZERAN-DiagnosticData_" + std::to_string(sources.fnNow()) + ".zip");
  {
    CZipper zip;
    if (!zip.OpenZip(archive.string(), std::string(), false)) return failed();
    // The cast gives both pairs the same type, which the braced list needs.
    for (const auto& [texts, folder] : {std::pair{&clientCrashes, "crash_reports_client"},
                                        std::pair{static_cast<const std::vector<std::string>*>(&serverTexts), "crash_reports_server"}}) {
      // A new set for each archive folder, because the same name may occur once in both. Positions
      // count from 1.
      std::set<std::string> used;
      for (std::size_t i = 0; i < texts->size(); ++i)
        if (!AddDiagnosticEntry(zip, work.rPath(), (*texts)[i], folder, i + 1, used)) return failed();
    }
    // The archive counts as collected only after a successful close, so the message and the file
    // manager come after this.
    if (!zip.CloseZip()) return failed();
  }
  oErrorWarn(quillon_msg::kSelfDiagnosisVeltronaZeranFound);
  sources.fnShowArchive(archive);
  return eDiagnosticResult::Collected;
}

void CollectDiagnosticData() {
  std::filesystem::path archive;
  CollectDiagnosticData(DefaultDiagnosticSources(), archive);
}
