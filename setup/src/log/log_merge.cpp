// Placing the temporary install log, sub-installation logs, and moving merge
// blocks into the logs of the folders they name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "description/description.h"
#include "files/file_ops.h"
#include "fundel/files.h"
#include "log/inst_log.h"
#include "log/log_slots.h"
#include "messages/message_ids.h"
#include "messages/messages.h"

namespace {
// Matched as a prefix, because the quoted folder follows it on the line. The two strings below are
// compared with whole lines, which works since oReadLogLine has removed the line end.
constexpr std::string_view gsMergeStart = "<Cmd>MergeStart";
constexpr std::string_view gsMergeStop = "<Cmd>MergeStop</Cmd>";
constexpr std::string_view gsClosingLine = "</InstLog>";

// The result of fclose is dropped here, so a writer must flush, check and sync its stream before
// the pointer closes it, or a late write error goes unnoticed.
struct SFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, SFileCloser>;

bool oStartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

void WriteLine(std::FILE* file, std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), file);
  std::fwrite("\r\n", 1, 2, file);
}

std::string sLogFileOf(const std::string& folder) { return folder + "/" + gpcInstLogName; }

}  // namespace

bool oCopyLogFile(const std::string& from, const std::string& to) {
  FilePtr in(std::fopen(from.c_str(), "rb"));
  if (!in) return false;
  const int fd = iCreateOwnerFile(to);
  FilePtr out(fd < 0 ? nullptr : fdopen(fd, "wb"));
  if (!out) {
    // A failed fdopen has not taken over the descriptor. Once it succeeds, the stream owns it and
    // closes it.
    if (fd >= 0) close(fd);
    return false;
  }
  char buffer[1 << 16];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0)
    if (std::fwrite(buffer, 1, got, out.get()) != got) return false;
  return std::fflush(out.get()) == 0 && fdatasync(fileno(out.get())) == 0;
}

// A last line without a line end is still returned, and a blank line gives true with an empty
// text. On false the line is empty, which oMergeLogBlock relies on to tell the end of the file
// from a closing line.
bool oReadLogLine(std::FILE* file, std::string& line) {
  line.clear();
  int c;
  while ((c = std::getc(file)) != EOF) {
    if (c == '\n') break;
    line += static_cast<char>(c);
  }
  if (c == EOF && line.empty()) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// In a""b" the pair at 1 and 2 is skipped and the offset is 4. On false the offset is left
// untouched.
bool oFindClosingQuote(std::string_view text, std::size_t& offset) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '"') continue;
    if (at + 1 < text.size() && text[at + 1] == '"') {
      ++at;
      continue;
    }
    offset = at;
    return true;
  }
  return false;
}

bool oPlaceInstLog(const std::string& finalPath) {
  const std::string temp = pcGetTempLogPath();
  const std::string onDisk = sSystemPath(finalPath);
  struct stat info {};
  if (lstat(temp.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
    // Closed without a closing line, because the copy is reopened below and goes on receiving
    // records.
    DropOpenInstLog();
    if (!oCopyLogFile(temp, onDisk)) {
      // Saved first, since unlink may change errno.
      const int error = errno;
      unlink(onDisk.c_str());
      return oFailJournal(error, onDisk);
    }
    // The temporary log goes only after its copy is complete and synced.
    unlink(temp.c_str());
    // The run goes on only with its log open: what it changes is recorded.
    const int fd = open(onDisk.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return oFailJournal(errno, onDisk);
    SetOpenInstLog(fd, onDisk);
    // The placed log lists itself, so that a removal deletes it too.
    return LogFileEntry(finalPath) || oReportJournalFault();
  }
  // With no temporary file but a log open, a new log starts at the final path, and SetOpenInstLog
  // ends the previous one with its closing line. With neither, nothing is done.
  if (oIsLogOpen(eLogSlot::Install)) {
    const int fd = iCreateLogFile(onDisk);
    if (fd < 0) {
      const int error = errno;
      DropOpenInstLog();
      return oFailJournal(error, onDisk);
    }
    SetOpenInstLog(fd, onDisk);
  }
  return true;
}

bool oOpenSubInstLog(const std::string& folder) {
  const std::string logPath = sLogFileOf(folder);
  // From here until SetOpenInstLog the install slot is empty: a record sent to it is not written
  // and still counts as success.
  ParkOuterInstLog();
  if (!oCreateFolders(folder)) {
    EndNestedInstLog();  // the outer log goes on receiving the entries
    return false;
  }
  const int fd = iCreateLogFile(sSystemPath(logPath));
  if (fd < 0) {
    EndNestedInstLog();
    return ReportError(msg::uFileInvalid, logPath);
  }
  SetOpenInstLog(fd, sSystemPath(logPath));
  // The log runs backwards, so the folder is entered first and is handled after the file inside
  // it.
  return (LogPathEntry(folder) && LogFileEntry(logPath)) || oReportJournalFault();
}

// Merged lines overwrite the target from its closing line on, then a new closing line is added.
// The source is read from its current position and left just after the line that ended the block,
// so the caller continues there.
bool oMergeLogBlock(const std::string& targetPath, std::FILE* source) {
  FilePtr target(std::fopen(sSystemPath(targetPath).c_str(), "r+b"));
  if (!target) return ReportError(msg::uFileMissing, targetPath);
  std::string line;
  long position = std::ftell(target.get());
  while (oReadLogLine(target.get(), line) && line != gsClosingLine) position = std::ftell(target.get());
  // A last line without its line end gets one before the merged lines.
  std::fseek(target.get(), position, SEEK_SET);
  // Reached when the target has no closing line. Position 0 means an empty file, which has no line
  // to end.
  if (line != gsClosingLine && position > 0) {
    std::fseek(target.get(), position - 1, SEEK_SET);
    const bool lineEnded = std::getc(target.get()) == '\n';
    std::fseek(target.get(), position, SEEK_SET);
    if (!lineEnded) std::fwrite("\r\n", 1, 2, target.get());
  }
  while (oReadLogLine(source, line)) {
    if (line == gsClosingLine || line == gsMergeStop) break;
    // A nested block goes to its own target. The call reads the shared source past that block's
    // end, and this loop resumes with the lines behind it.
    if (oStartsWith(line, gsMergeStart)) {
      if (!oMergeStartLine(line, source)) return false;
      continue;
    }
    WriteLine(target.get(), line);
  }
  WriteLine(target.get(), gsClosingLine);
  // Whatever the target held behind the new closing line is cut off. With the old closing line at
  // offset 100 and an empty block, the 12 bytes written end at 112 and the file is cut there. The
  // flush must come first, as ftell also counts buffered bytes.
  const long end = std::ftell(target.get());
  if (std::fflush(target.get()) != 0 || std::ferror(target.get()) || ftruncate(fileno(target.get()), end) != 0 ||
      fdatasync(fileno(target.get())) != 0)
    return oFailJournal(errno, targetPath);
  return true;
}

bool oMergeStartLine(const std::string& line, std::FILE* source) {
  std::size_t at = gsMergeStart.size();
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\n' || line[at] == '\r')) ++at;
  std::size_t close = 0;
  if (at >= line.size() || line[at] != '"' || !oFindClosingQuote(std::string_view(line).substr(at + 1), close))
    return ReportError(msg::uParamInvalid, line);
  // From MergeStart "/opt/a&amp;b" the offset is 12 and the folder /opt/a&b, so the block goes to
  // /opt/a&b/InstLog.xml.
  const std::string folder = sDecodeLogValue(std::string_view(line).substr(at + 1, close));
  return oMergeLogBlock(sLogFileOf(folder), source);
}

// Sends each merge block to its folder's log and keeps the other lines in memory. The file is
// rewritten only if a block was taken out or the closing line was not last.
bool oFinishInstLog(const std::string& logPath) {
  const std::string onDisk = sSystemPath(logPath);
  std::vector<std::string> kept;
  bool mergedBlock = false;
  {
    // Closed at the end of this scope, before the file is truncated and rewritten below.
    FilePtr log(std::fopen(onDisk.c_str(), "rb"));
    if (!log) return ReportError(msg::uFileMissing, logPath);
    std::string line;
    while (oReadLogLine(log.get(), line)) {
      if (!oStartsWith(line, gsMergeStart)) {
        kept.push_back(line);
      } else if (!oMergeStartLine(line, log.get())) {
        return false;
      } else {
        mergedBlock = true;
      }
    }
  }
  // Taken before the closing line is added, so that a log lacking one is rewritten even without a
  // merge block.
  const bool ended = !kept.empty() && kept.back() == gsClosingLine;
  // A block that ran to the end took the closing line with it.
  if (kept.empty() || kept.back() != gsClosingLine) kept.emplace_back(gsClosingLine);
  if (!mergedBlock && ended) return true;  // the log stands as it is
  int fd = open(onDisk.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
  FilePtr out(fd < 0 ? nullptr : fdopen(fd, "wb"));
  if (!out) {
    if (fd >= 0) close(fd);
    return ReportError(msg::uWriteFailed, logPath);
  }
  for (const std::string& line : kept) WriteLine(out.get(), line);
  if (std::fflush(out.get()) != 0 || std::ferror(out.get()) || fdatasync(fd) != 0) return oFailJournal(errno, logPath);
  return true;
}

bool oAppendTempLog(const std::string& installedLogPath) {
  const std::string temp = pcGetTempLogPath();
  FilePtr log(std::fopen(temp.c_str(), "rb"));
  if (!log) return ReportError(msg::uFileMissing, temp);
  std::string line;
  // Skips the declaration and the opening element that iCreateLogFile wrote, as the target has its
  // own.
  for (int header = 0; header < 2; ++header) oReadLogLine(log.get(), line);
  const bool merged = oMergeLogBlock(installedLogPath, log.get());
  log.reset();
  // After a failed merge the temporary log stays, since it still holds the entries.
  if (merged) unlink(temp.c_str());
  return merged;
}
