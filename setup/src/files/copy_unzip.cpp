// The extraction of a zip archive into a folder (CopyUnzip, UpdateUnzip)
// and its space estimate.
#include <sys/stat.h>
#include <zlib.h>

#include <ctime>
#include <fstream>
#include <limits>
#include <vector>

#include "commands/commands.h"
#include "commands/operations.h"
#include "description/description.h"
#include "entry/verbose_log.h"
#include "files/file_copy.h"
#include "files/file_info.h"
#include "files/file_maintenance.h"
#include "files/file_ops.h"
#include "fundel/paths.h"
#include "log/inst_log.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "packrat/unzipper.h"
#include "text/text.h"

namespace {

// The entry's DOS date and time as local time in seconds since 1970.
std::int64_t iDosTimeToUnix(DWORD dosDateTime) {
  std::tm parts{};
  // DOS years count from 1980 and tm_year from 1900, hence the 80. The value 0x586F53CA has year
  // 44, month 3, day 15 and time 10:30 with 10 two-second units: 15 March 2024, 10:30:20.
  parts.tm_year = static_cast<int>((dosDateTime >> 25) & 0x7f) + 80;
  parts.tm_mon = static_cast<int>((dosDateTime >> 21) & 0x0f) - 1;
  parts.tm_mday = static_cast<int>((dosDateTime >> 16) & 0x1f);
  parts.tm_hour = static_cast<int>((dosDateTime >> 11) & 0x1f);
  parts.tm_min = static_cast<int>((dosDateTime >> 5) & 0x3f);
  parts.tm_sec = static_cast<int>(dosDateTime & 0x1f) * 2;
  // Lets mktime decide from the date whether summer time applies; a fixed 0 or 1 could shift the
  // result by an hour.
  parts.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&parts));
}

// The file holds exactly the entry's bytes (same size and CRC-32).
bool oHoldsEntry(const std::string& file, const UZ_FileInfo& entry) {
  // The cheap size test comes first, so a file of another length is never read.
  if (setup::iGetFileSize(file) != static_cast<std::int64_t>(entry.uUncompressedSize)) return false;
  std::ifstream in(sSystemPath(file), std::ios::binary);
  std::vector<char> block(1 << 20);
  uLong crc = crc32(0L, Z_NULL, 0);
  // The last, short block makes read fail but still leaves its bytes in gcount; without the second
  // test they would be missing from the checksum.
  while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
    crc = crc32(crc, reinterpret_cast<const Bytef*>(block.data()), static_cast<uInt>(in.gcount()));
  // Reaching the end sets only the end and fail bits; the bad bit marks a real read error.
  return !in.bad() && crc == entry.uCrc;
}

void LogUnzipLine(const std::string& text) {
  if (oIsVerboseLogOpen())
    WriteVerboseLog("Time: " + std::to_string(static_cast<long long>(std::time(nullptr))) +
                    " | Command: CopyUnzip | " + text + "\n");
}

// The message of a target that a running program holds, by the archive.
bool ReportTargetInUse(const std::string& zip, const std::string& target) {
  // Only the end of the path is compared, without regard to case, so the archive's folder does not
  // matter.
  const char* name = zip.c_str();
  if (oEndsWithNoCase(name, "Java.zip") || oEndsWithNoCase(name, "Java64.zip")) return ReportError(msg::uJavaInUse, "");
  if (oEndsWithNoCase(name, "Tomcat.zip") || oEndsWithNoCase(name, "Tomcat64.zip"))
    return ReportError(msg::uTomcatInUse, "");
  return ReportError(msg::uZipTargetInUse, target);
}


// The entry's name with "/" separators; false for a name that is absolute
// or climbs out of the target folder (nothing of it is made then).
bool oReadEntryName(const UZ_FileInfo& entry, std::string& name) {
  name = entry.szName;
  // Done before the checks below, so that "..\x" is seen as "../x".
  for (char& c : name)
    if (c == '\\') c = '/';
  // The colon test refuses drive names such as "C:x". Callers rely on a true result meaning a name
  // that is not empty.
  if (name.empty() || name[0] == '/' || (name.size() > 1 && name[1] == ':')) return false;
  std::vector<std::string> levels;
  StrSplit(levels, name.c_str(), '/');
  // Whole levels are compared: "a/../b" is refused although it would stay inside the folder, while
  // "a..b" passes.
  for (const std::string& level : levels)
    if (level == "..") return false;
  return true;
}
}  // namespace

bool oCopyUnzip(const std::string& targetFolderSpec, const std::string& zip, bool progress, bool update) {
  if (!oIsFile(zip)) return ReportError(msg::uFileMissing, zip);
  CUnzipper archive;
  if (!archive.OpenZip(sSystemPath(zip).c_str())) return ReportError(msg::uZipNotOpened, zip);
  const std::string targetFolder = sNormalizeFilePath(targetFolderSpec);
  if (oIsVerboseLogOpen()) WriteVerboseLog("\n");
  SRunState& run = rGetRunState();
  SCopyProgress record{run.iStepBytesDone, run.iStepSize};
  UZ_FileInfo entry{};
  for (bool more = archive.GotoFirstFile(); more; more = archive.GotoNextFile()) {
    if (!archive.GetFileInfo(entry)) return ReportError(msg::uZipNotExtracted, archive.sGetCurrentFileName());
    std::string name;
    if (!oReadEntryName(entry, name)) return ReportError(msg::uZipNotExtracted, std::string(entry.szName));
    // A trailing slash marks a folder entry: the folder is made and nothing is extracted or
    // counted as progress.
    if (!name.empty() && name.back() == '/') {
      name.pop_back();
      if (oCreateFolders(targetFolder + "/" + name)) continue;
      LogUnzipLine("ERROR: Could not create destination Path \"" + targetFolder + "/" + name + "\"");
      return false;
    }
    std::string entryFolder;
    SplitPath(name, &entryFolder);
    // The parent folder is made for each file, since an archive may hold "a/b.txt" without an
    // entry for "a/".
    if (!oCreateFolders(entryFolder.empty() ? targetFolder : targetFolder + "/" + entryFolder)) return false;
    const std::string target = targetFolder + "/" + name;
    if (!oCheckTargetPath(target, true)) return false;
    bool replaced = false;
    bool exists = oIsFile(target);
    if (exists) {
      // An update skips a file only if time, size and checksum all agree. The time is compared
      // first, so the file is read only when it matches.
      if (update && setup::iGetFileTime(target, 0) == iDosTimeToUnix(entry.uDosDateTime) && oHoldsEntry(target, entry))
        continue;
      // In an update an existing file is not passed to oRecordNewFile; one that was not there
      // before still is.
      replaced = update;
      // Tested before the target's protection, backup or content is touched, so a held file stops
      // the extraction with that target unchanged.
      if (oIsInUse(target)) return ReportTargetInUse(zip, target);
      oUnprotectFile(target);
      // A successful backup clears exists, so oRecordNewFile is then told that no earlier file is
      // there.
      if (oAreUpdateLogsOpen()) exists = !BackupForUpdate(target);
    }
    // Recorded before it is written; a file there before is kept aside.
    if (!replaced && !oRecordNewFile(target, exists)) return false;
    // Extracts the entry the archive currently stands on, so the loop must not move on before this
    // call.
    if (!archive.UnzipFile(sSystemPath(targetFolder).c_str(), false, nullptr))
      return ReportError(msg::uZipNotExtracted, std::string(entry.szName));
    const std::int64_t onDisk = setup::iGetFileSize(target);
    const bool mismatch = onDisk != static_cast<std::int64_t>(entry.uUncompressedSize);
    LogUnzipLine("File Copied: \"" + target + "\" (Bytes: Zip=" + std::to_string(entry.uUncompressedSize) +
                 ", Disk=" + std::to_string(onDisk) + ")" + (mismatch ? " ---> ERROR: FILESIZE MISMATCH" : ""));
    oUnprotectFile(target);
    if (!progress) continue;
    record.iDone += entry.uUncompressedSize;
    run.iStepBytesDone = record.iDone;
    if (!CopyProgress(record, 0)) return false;
  }
  return true;
}

std::int64_t iNeededForZip(const std::string& zip, const std::string& targetFolder, bool net) {
  if (!oIsFile(zip)) {
    ReportError(msg::uFileMissing, zip);
    // Callers get 0 both for an archive that cannot be read and for one that needs no space; only
    // the report tells them apart.
    return 0;
  }
  CUnzipper archive;
  if (!archive.OpenZip(sSystemPath(zip).c_str())) {
    ReportError(msg::uZipNotOpened, zip);
    return 0;
  }
  std::int64_t needed = 0;
  UZ_FileInfo entry{};
  for (bool more = archive.GotoFirstFile(); more; more = archive.GotoNextFile()) {
    if (!archive.GetFileInfo(entry) || entry.oFolder) continue;
    std::string name;
    // name.back() needs a name that is not empty, which the successful oReadEntryName before it
    // ensures.
    if (!oReadEntryName(entry, name) || name.back() == '/') continue;
    std::int64_t bytes = entry.uUncompressedSize;
    const std::string target = sNormalizeFilePath(targetFolder) + "/" + name;
    if (net && oIsFile(target)) bytes -= setup::iGetFileSize(target);
    // Entries smaller than the file they replace add nothing, so the sum never falls below zero
    // and only the upper limit is applied at the end.
    if (bytes > 0) needed += bytes;
  }
  return std::min<std::int64_t>(needed, std::numeric_limits<std::int32_t>::max());
}
