// The collection of diagnostic data: the client's crash reports and the
// server's diagnostic texts as indented XML files in one zip archive in the
// user's download folder, whose folder is then shown in the file manager.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace packrat {}
class CZipper;

// The text indented as the archive keeps it, with the XML declaration in front.
std::string sIndentDiagnosticXml(const std::string& xml);
// The time stamp of "<TimeCreated SystemTime='" up to the next "." with ":"
// as "-", kept only when it holds nothing but [A-Za-z0-9_-]; else the
// position (from 1) in decimal.
std::string sDiagnosticEntryName(const std::string& xml, std::size_t position);

// Writes one entry (name + ".xml") into the archive folder through a file in
// the working folder, which is deleted again; a name already used in the
// folder gets "_" and the position appended. False when writing or adding failed.
bool AddDiagnosticEntry(CZipper& zip, const std::filesystem::path& workFolder, const std::string& xml,
                        const std::string& archiveFolder, std::size_t position, std::set<std::string>& usedNames);

// Where the collection reads and puts things; the defaults are the server
// call, the client's crash reports, the download folder, the clock and the
// file manager.
struct SDiagnosticSources {
  std::function<bool(std::vector<std::string>&)> fnServerTexts;
  std::function<std::vector<std::string>()> fnClientCrashes;
  std::filesystem::path downloadFolder;
  std::function<std::time_t()> fnNow;
  std::function<void(const std::filesystem::path& archive)> fnShowArchive;
};
SDiagnosticSources DefaultDiagnosticSources();

enum class eDiagnosticResult { Collected, NothingFound, Failed };
// The collection with its boxes (50945 nothing found, 50946 collected, the
// "Oops!" box on failure); archive receives the archive's path.
eDiagnosticResult CollectDiagnosticData(const SDiagnosticSources& sources, std::filesystem::path& archive);
// The same with the default sources (the server administration's button).
void CollectDiagnosticData();
