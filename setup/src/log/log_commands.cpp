// The commands that write entries on request, the move-aside of updates, the
// repair of a cut-off log and the permission test before a log is run.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "commands/command_ids.h"
#include "commands/commands.h"
#include "commands/sections.h"
#include "description/description.h"
#include "log/inst_log.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "vars/vars.h"

namespace {
std::string sBars(std::string text) {
  for (std::size_t at = text.find("||"); at != std::string::npos; at = text.find("||", at + 1)) text.erase(at, 1);
  return text;
}

bool oIsFolderPath(const std::string& systemPath) {
  struct stat info {};
  return lstat(systemPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
}  // namespace

bool oLogAddCommand(const std::vector<std::string>& arguments, const std::string* condition) {
  const std::size_t first = 0;  // the command name; a condition comes apart
  if (arguments.size() <= first) return ReportError(msg::uCommandMissing, "");
  const std::string name = sBars(arguments[first]);
  if (iFindInstCmd(name) < 0) return ReportError(msg::uCommandMissing, name);
  if (!oIsLogOpen(eLogSlot::Install)) return true;
  if (!condition) {
    std::string text = name + " ";
    for (std::size_t i = first + 1; i < arguments.size(); ++i) text += "\"" + arguments[i] + "\" ";
    std::unique_ptr<CInstCmdBase> command = pCreateInstCmd(text);
    if (!command || !command->oParse(nullptr, true)) return false;
  }
  std::string line = "<Cmd" + sGetBitAttr();
  if (condition) line += " " + sLogMarkup(*condition);
  line += ">" + name;
  for (std::size_t i = first + 1; i < arguments.size(); ++i) line += " \"" + sLogValue(sBars(arguments[i])) + "\"";
  line += "</Cmd>";
  return oWriteLogLine(eLogSlot::Install, line) || oReportJournalFault();
}

bool oLogAddInclude(const std::string& folder, const std::string& attributes) {
  return oWriteLogLine(eLogSlot::Install, "<Include " + sLogMarkup(attributes) + ">" +
                                              sLogValue(folder + "/" + gpcInstLogName) + "</Include>") ||
         oReportJournalFault();
}

bool oLogAddTest(const std::string& attributes) {
  return oWriteLogLine(eLogSlot::Install, "<Test " + sLogMarkup(attributes) + "/>") || oReportJournalFault();
}

namespace {
// Clears the aside name of the path and writes the way back to the disk
// before anything moves: the rollback renames the aside copy over the path
// (the rename of a copy that was never made does nothing), the commit
// deletes it. False after the report.
bool oWriteWayBack(const std::string& path, const std::string& aside, bool folder) {
  const std::string systemAside = sSystemPath(aside);
  if (oIsFolderPath(systemAside)) {
    std::error_code ignored;
    std::filesystem::remove_all(systemAside, ignored);
  } else {
    unlink(systemAside.c_str());
  }
  // An old copy that is still there would be taken back for the file.
  struct stat info {};
  if (lstat(sSystemPath(path).c_str(), &info) != 0 || lstat(systemAside.c_str(), &info) == 0)
    return ReportError(msg::uMoveFailed, path, aside);
  if (!oWriteCmdRecord(eLogSlot::Rollback, "", "RenameFile", {{aside}, {path}}) ||
      !oWriteCmdRecord(eLogSlot::Commit, "", folder ? "PathForce" : "File", {{aside}}) || !oFlushInstLogs())
    return oReportJournalFault();
  return true;
}
}  // namespace

bool BackupForUpdate(const std::string& path) {
  const std::string aside = path + ".tmprs";
  const bool folder = oIsFolderPath(sSystemPath(path));
  if (!oWriteWayBack(path, aside, folder)) return false;
  if (rename(sSystemPath(path).c_str(), sSystemPath(aside).c_str()) != 0)
    return ReportError(msg::uMoveFailed, path, aside);
  // What the update puts at the path goes before the way back is taken;
  // nothing is there until this returns.
  return oWriteCmdRecord(eLogSlot::Rollback, "", folder ? "PathForce" : "File", {{path}}) || oReportJournalFault();
}

bool oKeepCopyForUpdate(const std::string& path) {
  const std::string aside = path + ".tmprs";
  if (!oWriteWayBack(path, aside, false)) return false;
  // A second name for the installed bytes: the path itself stays as it is
  // until the new file is renamed over it.
  const std::string systemPath = sSystemPath(path), systemAside = sSystemPath(aside);
  std::error_code error;
  if (link(systemPath.c_str(), systemAside.c_str()) != 0 &&
      !std::filesystem::copy_file(systemPath, systemAside, error))
    return ReportError(msg::uMoveFailed, path, aside);
  return true;
}

bool RepairInstLogEnd(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return false;
  }
  // The last non-blank line decides; a log written with other line ends or
  // without the last one counts as ending properly as well.
  const off_t size = info.st_size;
  const off_t tailSize = size < 4096 ? size : 4096;
  std::string tail(static_cast<std::size_t>(tailSize), '\0');
  if (pread(fd, tail.data(), tail.size(), size - tailSize) != tailSize) {
    close(fd);
    return false;
  }
  std::size_t end = tail.find_last_not_of(" \t\r\n");
  std::string ending = end == std::string::npos ? std::string() : tail.substr(0, end + 1);
  const auto endsWith = [&ending](std::string_view suffix) {
    return ending.size() >= suffix.size() && ending.compare(ending.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  const bool cutOff = !endsWith("</InstLog>") && !endsWith("<InstLog/>");
  if (cutOff) {
    std::string repair;
    // A complete last line stands: the declaration, the opening element, a
    // closed entry, SetupParams, Include or Test. Anything else broke off.
    const bool lineComplete = endsWith("</Cmd>") || endsWith("<InstLog>") || endsWith("/>") || endsWith("</Include>") ||
                              endsWith("?>") || ending.empty();
    const bool newLine = size == 0 || tail.back() == '\n';
    if (!lineComplete)
      repair += "</Cmd>\r\n";
    else if (!newLine)
      repair += "\r\n";
    repair += "</InstLog>\r\n";
    if (pwrite(fd, repair.data(), repair.size(), size) < 0) {
      // nothing more to do: the load reports the log
    }
    fdatasync(fd);
  }
  close(fd);
  return cutOff;
}

bool oCheckLogFileSafe(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return true;  // a missing log is the caller's case
  if (S_ISREG(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0) return true;
  return ReportError(msg::uXmlParseError, path, "0", "unsafe file permissions");
}
