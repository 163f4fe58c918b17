// The slots of the install log and the one writer of its records.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

#include "commands/commands.h"
#include "log/inst_log.h"
#include "log/log_slots.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "text/text.h"
#include "win/utf8.h"

namespace {

struct SLogSlots {
  SInstLogFile install, suspended, outer, commit, rollback;
};

SLogSlots& rSlots() {
  static SLogSlots slots;
  return slots;
}

SInstLogFile& rSlot(eLogSlot slot) {
  switch (slot) {
    case eLogSlot::Commit: return rSlots().commit;
    case eLogSlot::Rollback: return rSlots().rollback;
    default: return rSlots().install;
  }
}

std::string sTempFolder() {
  const char* folder = std::getenv("TMPDIR");
  std::string path = folder && *folder ? folder : "/tmp";
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The run's own folder for its temporary logs, made (mode 0700) below
// $TMPDIR at its first use: installers on other roots with the same
// temporary folder never meet the logs of this one. Gone again when the
// logs go and at the process's end; where none can be made, $TMPDIR itself
// (whose full disk then fails the log's creation with its reason).
std::string& rsRunFolder() {
  static std::string folder;
  return folder;
}

void RemoveRunFolder() {
  if (rsRunFolder().empty()) return;
  rmdir(rsRunFolder().c_str());
  rsRunFolder().clear();
}

std::string sRunTempFolder() {
  if (!rsRunFolder().empty()) return rsRunFolder();
  std::string pattern = sTempFolder() + "/zeran-setup-logs.XXXXXX";
  if (!mkdtemp(pattern.data())) return sTempFolder();
  static const int removal = std::atexit(RemoveRunFolder);
  (void)removal;
  rsRunFolder() = pattern;
  return pattern;
}

// The first write, sync or creation of a log that failed: the call's own
// error number and the log's path. A run stops at it and undoes what it did.
struct SJournalFault {
  int iErrno = 0;
  std::string sPath;
  bool oReported = false;
};

SJournalFault& rJournalFault() {
  static SJournalFault fault;
  return fault;
}

void NoteJournalFault(int error, const std::string& path) {
  SJournalFault& fault = rJournalFault();
  if (fault.iErrno != 0) return;
  fault.iErrno = error != 0 ? error : EIO;
  fault.sPath = path;
}

// Writes the lines at once; the error number of a failure (0: written).
int iWriteOut(const SInstLogFile& log, std::string_view lines) {
  std::size_t done = 0;
  while (done < lines.size()) {
    const ssize_t wrote = write(log.iFd, lines.data() + done, lines.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return errno;
    if (wrote == 0) return EIO;
    done += static_cast<std::size_t>(wrote);
  }
  return 0;
}

// Writes a record and syncs it, so that it is on the disk before the change
// it undoes. A record that cannot be written whole is cut off again (the log
// keeps its last complete line) and the failure noted.
bool oWriteRecord(const SInstLogFile& log, std::string_view lines) {
  const off_t before = lseek(log.iFd, 0, SEEK_END);
  int error = iWriteOut(log, lines);
  if (error == 0 && fdatasync(log.iFd) != 0) error = errno;
  if (error == 0) return true;
  if (before >= 0 && ftruncate(log.iFd, before) == 0) lseek(log.iFd, before, SEEK_SET);
  NoteJournalFault(error, log.sPath);
  return false;
}

void CloseFile(SInstLogFile& log, bool withClosingLine) {
  if (log.iFd < 0) return;
  if (withClosingLine) oWriteRecord(log, "</InstLog>\r\n");
  close(log.iFd);
  log = SInstLogFile{};
}

// Creates the slot's file anew: an old file (or a link in its place) is
// removed first and the new one made exclusively, readable by its owner only.
bool oOpenSlotFile(SInstLogFile& log, const char* path) {
  CloseFile(log, true);
  const int fd = iCreateLogFile(path);
  if (fd < 0) return oFailJournal(errno, path);
  log = SInstLogFile{fd, path};
  return true;
}

void AppendUtf8CharRef(std::string& out, std::uint32_t code) {
  char buffer[16];
  int length = std::snprintf(buffer, sizeof buffer, "&#x%X;", code);
  out.append(buffer, static_cast<std::size_t>(length));
}

// A code point through the system's codec (as UTF-16 units).
void AppendUtf8(std::string& out, std::uint32_t code) {
  std::wstring units;
  if (code >= 0x10000 && code <= 0x10FFFF) {
    units += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
    units += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
  } else {
    units += static_cast<wchar_t>(code);
  }
  out += sUtf16ToUtf8(units);
}

// The length of the UTF-8 sequence at the position and its code point; 0
// when the bytes there are no valid sequence. The writer decodes by itself
// because a byte that is no sequence keeps its value here, where the
// system's codec would make it U+FFFD.
std::size_t uUtf8Sequence(std::string_view text, std::size_t at, std::uint32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
  if (lead >= 0xF5) length = 0;
  if (length == 0 || at + length > text.size()) return 0;
  code = lead & (0xFF >> (length + 1));
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  static const std::uint32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < lowest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}
}  // namespace

int iCreateOwnerFile(const std::string& path) {
  unlink(path.c_str());
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

int iCreateLogFile(const std::string& path) {
  const int fd = iCreateOwnerFile(path);
  if (fd < 0) return -1;
  const std::string header = std::string(gpcInstLogDeclaration) + "\r\n<InstLog>\r\n";
  int error = iWriteOut(SInstLogFile{fd, path}, header);
  if (error == 0 && fdatasync(fd) != 0) error = errno;
  if (error == 0) return fd;
  close(fd);
  unlink(path.c_str());
  errno = error;
  return -1;
}

namespace {
// The three paths, in the run's folder below $TMPDIR until a run places them
// in a folder of its own (an update's journal).
struct STempLogPaths {
  std::string sTemp, sCommit, sRollback;
  void PlaceIn(const std::string& folder) {
    sTemp = folder + "/VXLogFileTmp.$$$";
    sCommit = folder + "/VXLogFileUnUpdaPos.$$$";
    sRollback = folder + "/VXLogFileUnUpdaNeg.$$$";
  }
};

STempLogPaths& rTempLogPaths() {
  static STempLogPaths paths = [] {
    STempLogPaths made;
    made.PlaceIn(sRunTempFolder());
    return made;
  }();
  return paths;
}

// A positive number from the environment; 0 when unset or no number.
long iEnvNumber(const char* name) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 10) : 0;
}
}  // namespace

const char* pcGetTempLogPath() { return rTempLogPaths().sTemp.c_str(); }
const char* pcGetCommitLogPath() { return rTempLogPaths().sCommit.c_str(); }
const char* pcGetRollbackLogPath() { return rTempLogPaths().sRollback.c_str(); }

void PlaceTempLogsIn(const std::string& folder) { rTempLogPaths().PlaceIn(folder.empty() ? sRunTempFolder() : folder); }

void RemoveTempLogs() {
  for (const char* path : {pcGetTempLogPath(), pcGetCommitLogPath(), pcGetRollbackLogPath()}) unlink(path);
  const std::string temp = pcGetTempLogPath();
  if (!rsRunFolder().empty() && temp.compare(0, rsRunFolder().size() + 1, rsRunFolder() + "/") == 0) {
    RemoveRunFolder();
    rTempLogPaths().PlaceIn(sRunTempFolder());  // a next run makes its folder anew
  }
}

bool oOpenTempInstLog() { return oOpenSlotFile(rSlots().install, pcGetTempLogPath()); }
bool oOpenCommitLog() { return oOpenSlotFile(rSlots().commit, pcGetCommitLogPath()); }
bool oOpenRollbackLog() { return oOpenSlotFile(rSlots().rollback, pcGetRollbackLogPath()); }

bool oJournalFailed() { return rJournalFault().iErrno != 0; }

bool oFailJournal(int error, const std::string& path) {
  NoteJournalFault(error, path);
  return oReportJournalFault();
}

bool oReportJournalFault() {
  SJournalFault& fault = rJournalFault();
  if (fault.iErrno == 0 || fault.oReported) return false;
  fault.oReported = true;
  errno = fault.iErrno;
  std::string reason;
  return ReportError(msg::uJournalNotWritten, fault.sPath, sGetLastErrorText(reason));
}

bool oIsLogOpen(eLogSlot slot) { return rSlot(slot).iFd >= 0; }
bool oAreUpdateLogsOpen() { return oIsLogOpen(eLogSlot::Commit) && oIsLogOpen(eLogSlot::Rollback); }

void CloseInstLogs() {
  for (eLogSlot slot : {eLogSlot::Install, eLogSlot::Commit, eLogSlot::Rollback}) CloseFile(rSlot(slot), true);
}

bool oFlushInstLogs() {
  SLogSlots& slots = rSlots();
  for (const SInstLogFile* log : {&slots.install, &slots.suspended, &slots.outer, &slots.commit, &slots.rollback})
    if (log->iFd >= 0 && fdatasync(log->iFd) != 0) NoteJournalFault(errno, log->sPath);
  return !oJournalFailed();
}

bool oSyncInstLogs() {
  const bool synced = oFlushInstLogs();
  // The test hook of the journal: the process is killed at the step asked for.
  static const long killAt = iEnvNumber("ZERAN_SETUP_KILL_AT_STEP");
  static long step = 0;
  if (killAt > 0 && ++step == killAt) raise(SIGKILL);
  return synced;
}

SInstLogFile* pSetInstLogActive(bool active) {
  SLogSlots& slots = rSlots();
  SInstLogFile& from = active ? slots.suspended : slots.install;
  SInstLogFile& to = active ? slots.install : slots.suspended;
  if (from.iFd < 0 || to.iFd >= 0) return nullptr;
  to = from;
  from = SInstLogFile{};
  return &to;
}

SInstLogFile* EndNestedInstLog() {
  SLogSlots& slots = rSlots();
  CloseFile(slots.install, true);
  if (slots.outer.iFd < 0) return nullptr;
  slots.install = slots.outer;
  slots.outer = SInstLogFile{};
  return &slots.install;
}

// Used by the sub-installation start: the open log goes to the outer slot.
void ParkOuterInstLog() {
  SLogSlots& slots = rSlots();
  if (slots.install.iFd < 0) return;
  CloseFile(slots.outer, true);  // a second start replaces the first parked log
  slots.outer = slots.install;
  slots.install = SInstLogFile{};
}

void SetOpenInstLog(int fd, const std::string& path) {
  CloseFile(rSlots().install, true);
  rSlots().install = SInstLogFile{fd, path};
}

void DropOpenInstLog() { CloseFile(rSlots().install, false); }

std::string sGetOpenInstLogPath() { return rSlots().install.sPath; }

void ResetInstLogSlots() {
  SLogSlots& slots = rSlots();
  for (SInstLogFile* log : {&slots.install, &slots.suspended, &slots.outer, &slots.commit, &slots.rollback})
    CloseFile(*log, false);
  rJournalFault() = SJournalFault{};
}

namespace {
// Per byte: 0 plain, 1 plain unless markup is escaped, 2 never plain.
constexpr std::array<unsigned char, 256> gaByteKinds = [] {
  std::array<unsigned char, 256> table{};
  for (unsigned c : {'&', '<', '>', '\'', '"'}) table[c] = 1;
  for (unsigned c = 0x80; c < 256; ++c) table[c] = 2;
  return table;
}();

// Appends the text with every character above U+007F as a character
// reference and, with markup, the five XML characters as entities. Runs of
// plain characters are appended whole.
void AppendLogText(std::string& out, std::string_view text, bool markup) {
  const unsigned char limit = markup ? 1 : 2;
  std::size_t plain = 0;
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (gaByteKinds[static_cast<unsigned char>(c)] < limit) {
      ++at;
      continue;
    }
    const char* entity = nullptr;
    if (markup) {
      switch (c) {
        case '&': entity = "&amp;"; break;
        case '<': entity = "&lt;"; break;
        case '>': entity = "&gt;"; break;
        case '\'': entity = "&apos;"; break;
        case '"': entity = "&quot;"; break;
        default: break;
      }
    }
    out.append(text.substr(plain, at - plain));
    if (entity) {
      out += entity;
      ++at;
    } else {
      std::uint32_t code = 0;
      const std::size_t length = uUtf8Sequence(text, at, code);
      AppendUtf8CharRef(out, length ? code : static_cast<unsigned char>(c));
      at += length ? length : 1;
    }
    plain = at;
  }
  out.append(text.substr(plain));
}
}  // namespace

namespace {
std::string sLogText(std::string_view text, bool markup) {
  std::string out;
  out.reserve(text.size() + 8);
  AppendLogText(out, text, markup);
  return out;
}
}  // namespace

std::string sLogValue(std::string_view text) { return sLogText(text, true); }
std::string sLogCharRefs(std::string_view text) { return sLogText(text, false); }

std::string sLogMarkup(std::string_view text) {
  return sLogCharRefs(sReplaceAllCopy(sReplaceAllCopy(std::string(text), "&", "&amp;"), "<", "&lt;"));
}

std::string sDecodeLogValue(std::string_view text) {
  static const std::pair<std::string_view, char> named[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"apos", '\''}, {"quot", '"'}};
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const std::size_t end = text[at] == '&' ? text.find(';', at) : std::string_view::npos;
    if (end == std::string_view::npos) {
      out += text[at];
      continue;
    }
    const std::string_view entity = text.substr(at + 1, end - at - 1);
    const std::size_t before = out.size();
    for (const auto& [name, character] : named)
      if (entity == name) out += character;
    if (out.size() == before && entity.size() > 1 && entity[0] == '#') {
      const bool hex = entity[1] == 'x' || entity[1] == 'X';
      const std::string digits(entity.substr(hex ? 2 : 1));
      AppendUtf8(out, static_cast<std::uint32_t>(std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10)));
    }
    if (out.size() == before) out.append(text.substr(at, end - at + 1));
    at = end;
  }
  return out;
}

bool oWriteLogLine(eLogSlot slot, std::string_view line) {
  SInstLogFile& log = rSlot(slot);
  if (log.iFd < 0) return true;
  std::string text;
  text.reserve(line.size() + 2);
  text += line;
  text += "\r\n";
  return oWriteRecord(log, text);
}

std::string sGetBitAttr() {
  switch (rGetRunState().iCurrentRegView) {
    case 1: return " bit='32'";
    case 2: return " bit='64'";
    default: return {};
  }
}

bool oWriteCmdRecord(eLogSlot slot, std::string_view attributes, std::string_view name,
                     std::initializer_list<SLogArg> arguments) {
  SInstLogFile& log = rSlot(slot);
  if (log.iFd < 0) return true;
  std::string line;
  line.reserve(64);
  line += "<Cmd";
  line += attributes;
  line += '>';
  line += name;
  for (const SLogArg& argument : arguments) {
    line += ' ';
    if (argument.eHow == SLogArg::Raw) {
      line += argument.sText;
    } else if (argument.eHow == SLogArg::Bare) {
      AppendLogText(line, argument.sText, true);
    } else {
      // A quote inside is doubled, as the command reader takes it back.
      line += '"';
      AppendLogText(line, sReplaceAllCopy(std::string(argument.sText), "\"", "\"\""), true);
      line += '"';
    }
  }
  line += "</Cmd>\r\n";
  return oWriteRecord(log, line);
}

bool LogFileEntry(const std::string& path, const std::string& digest) {
  if (digest.empty()) return oWriteCmdRecord(eLogSlot::Install, "", "File", {{path}});
  return oWriteCmdRecord(eLogSlot::Install, "", "File", {{path}, {digest}});
}
bool LogPathEntry(const std::string& folder) { return oWriteCmdRecord(eLogSlot::Install, "", "Path", {{folder}}); }
bool LogUnprotectFile(const std::string& path) { return oWriteCmdRecord(eLogSlot::Install, "", "UnprotectFile", {{path}}); }
bool LogPendingRename() {
  return oWriteCmdRecord(eLogSlot::Install, "", "RegValue",
                  {{"HKEY_LOCAL_MACHINE", SLogArg::Raw},
                   {"\"SYSTEM\\CurrentControlSet\\Control\\Session Manager\"", SLogArg::Raw},
                   {"PendingFileRenameOperations", SLogArg::Raw}});
}
bool LogRegKey(const std::string& bitAttr, const std::string& root, const std::string& key) {
  return oWriteCmdRecord(eLogSlot::Install, bitAttr, "RegKey", {{root, SLogArg::Raw}, {key}});
}
bool LogRegValue(const std::string& bitAttr, const std::string& root, const std::string& key,
                 const std::string& value) {
  return oWriteCmdRecord(eLogSlot::Install, bitAttr, "RegValue", {{root, SLogArg::Raw}, {key}, {value}});
}
bool LogSharedDll(const std::string& path) { return oWriteCmdRecord(eLogSlot::Install, "", "SharedDLL", {{path}}); }
bool LogUnRegisterDll(const std::string& bitAttr, const std::string& path) {
  return oWriteCmdRecord(eLogSlot::Install, bitAttr, "UnRegisterDLL", {{path}});
}
bool LogService(const std::string& name) { return oWriteCmdRecord(eLogSlot::Install, "", "Service", {{name}}); }
bool LogStopService(const std::string& name) { return oWriteCmdRecord(eLogSlot::Install, "", "StopService", {{name}}); }
bool LogFileDelLine(const std::string& file, const std::string& line) {
  return oWriteCmdRecord(eLogSlot::Install, "", "FileDelLine", {{file}, {line}, {"2", SLogArg::Raw}});
}
bool LogDelCiCatalog(const std::string& catalog) {
  return oWriteCmdRecord(eLogSlot::Install, "", "DelCiCatalog", {{catalog}});
}
// The share name stands bare (escaped: a name with "&" must not break the log).
bool LogDelNetShare(const std::string& share) {
  return oWriteCmdRecord(eLogSlot::Install, "", "DelNetShare", {{share, SLogArg::Bare}});
}
bool LogWinCertStoreRemove(const std::string& subject) {
  return oWriteCmdRecord(eLogSlot::Install, "", "WinCertStoreRemove", {{subject}});
}
bool LogMoveDirBack(const std::string& newFolder, const std::string& oldFolder) {
  return oWriteCmdRecord(eLogSlot::Rollback, "", "MoveDir", {{newFolder}, {oldFolder}});
}
bool LogOldRegValue(const std::string& bitAttr, const std::string& root, const std::string& key,
                    const std::string& nameText, const std::string& valueText) {
  // The four lines in one write: a killed run never leaves half a block.
  return oWriteLogLine(eLogSlot::Rollback, "<Cmd" + bitAttr + ">AddReg\r\n[" + sLogValue(root) + "\\" + sLogValue(key) +
                                        "]\r\n" + sLogValue(nameText) + "=" + sLogValue(valueText) + "\r\n</Cmd>");
}
