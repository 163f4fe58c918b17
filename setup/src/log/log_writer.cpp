// The slots of the install log and the one writer of its records.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "setup/commands.h"
#include "log/log_slots.h"
#include "setup/inst_log.h"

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

void CloseFile(SInstLogFile& log, bool withClosingLine) {
  if (!log.pFile) return;
  if (withClosingLine) std::fputs("</InstLog>\r\n", log.pFile);
  std::fclose(log.pFile);
  log = SInstLogFile{};
}

// Creates the slot's file anew: an old file (or a link in its place) is
// removed first and the new one made exclusively, readable by its owner only.
void OpenSlotFile(SInstLogFile& log, const char* path) {
  CloseFile(log, true);
  if (std::FILE* file = pCreateLogFile(path)) log = SInstLogFile{file, path};
}

void AppendUtf8CharRef(std::string& out, std::uint32_t code) {
  char buffer[16];
  int length = std::snprintf(buffer, sizeof buffer, "&#x%X;", code);
  out.append(buffer, static_cast<std::size_t>(length));
}

void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The length of the UTF-8 sequence at the position and its code point; 0
// when the bytes there are no valid sequence.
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

std::FILE* pCreateOwnerFile(const std::string& path) {
  unlink(path.c_str());
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "wb");
  if (!file) close(fd);
  return file;
}

std::FILE* pCreateLogFile(const std::string& path) {
  std::FILE* file = pCreateOwnerFile(path);
  if (file) std::fprintf(file, "%s\r\n<InstLog>\r\n", gpcInstLogDeclaration);
  return file;
}

const char* pcGetTempLogPath() {
  static const std::string path = sTempFolder() + "/VXLogFileTmp.$$$";
  return path.c_str();
}
const char* pcGetCommitLogPath() {
  static const std::string path = sTempFolder() + "/VXLogFileUnUpdaPos.$$$";
  return path.c_str();
}
const char* pcGetRollbackLogPath() {
  static const std::string path = sTempFolder() + "/VXLogFileUnUpdaNeg.$$$";
  return path.c_str();
}

void RemoveTempLogs() {
  for (const char* path : {pcGetTempLogPath(), pcGetCommitLogPath(), pcGetRollbackLogPath()}) unlink(path);
}

void OpenTempInstLog() { OpenSlotFile(rSlots().install, pcGetTempLogPath()); }
void OpenCommitLog() { OpenSlotFile(rSlots().commit, pcGetCommitLogPath()); }
void OpenRollbackLog() { OpenSlotFile(rSlots().rollback, pcGetRollbackLogPath()); }

bool oIsLogOpen(eLogSlot slot) { return rSlot(slot).pFile != nullptr; }
bool oAreUpdateLogsOpen() { return oIsLogOpen(eLogSlot::Commit) && oIsLogOpen(eLogSlot::Rollback); }

void CloseInstLogs() {
  for (eLogSlot slot : {eLogSlot::Install, eLogSlot::Commit, eLogSlot::Rollback}) CloseFile(rSlot(slot), true);
}

SInstLogFile* pSetInstLogActive(bool active) {
  SLogSlots& slots = rSlots();
  SInstLogFile& from = active ? slots.suspended : slots.install;
  SInstLogFile& to = active ? slots.install : slots.suspended;
  if (!from.pFile || to.pFile) return nullptr;
  to = from;
  from = SInstLogFile{};
  return &to;
}

SInstLogFile* EndNestedInstLog() {
  SLogSlots& slots = rSlots();
  CloseFile(slots.install, true);
  if (!slots.outer.pFile) return nullptr;
  slots.install = slots.outer;
  slots.outer = SInstLogFile{};
  return &slots.install;
}

// Used by the sub-installation start: the open log goes to the outer slot.
void ParkOuterInstLog() {
  SLogSlots& slots = rSlots();
  if (!slots.install.pFile) return;
  CloseFile(slots.outer, true);  // a second start replaces the first parked log
  slots.outer = slots.install;
  slots.install = SInstLogFile{};
}

void SetOpenInstLog(std::FILE* file, const std::string& path) {
  CloseFile(rSlots().install, true);
  rSlots().install = SInstLogFile{file, path};
}

void DropOpenInstLog() {
  if (rSlots().install.pFile) std::fclose(rSlots().install.pFile);
  rSlots().install = SInstLogFile{};
}

std::string sGetOpenInstLogPath() { return rSlots().install.sPath; }

void ResetInstLogSlots() {
  SLogSlots& slots = rSlots();
  for (SInstLogFile* log : {&slots.install, &slots.suspended, &slots.outer, &slots.commit, &slots.rollback})
    CloseFile(*log, false);
}

namespace {
// Appends the text with every character above U+007F as a character
// reference and, with markup, the five XML characters as entities.
void AppendLogText(std::string& out, std::string_view text, bool markup) {
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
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
    if (entity) {
      out += entity;
    } else if (static_cast<unsigned char>(c) < 0x80) {
      out += c;
    } else {
      std::uint32_t code = 0;
      if (std::size_t length = uUtf8Sequence(text, at, code)) {
        AppendUtf8CharRef(out, code);
        at += length;
        continue;
      }
      AppendUtf8CharRef(out, static_cast<unsigned char>(c));
    }
    ++at;
  }
}
}  // namespace

std::string sLogValue(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  AppendLogText(out, text, true);
  return out;
}

std::string sLogCharRefs(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  AppendLogText(out, text, false);
  return out;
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
  std::FILE* file = rSlot(slot).pFile;
  if (!file) return false;
  std::fwrite(line.data(), 1, line.size(), file);
  std::fwrite("\r\n", 1, 2, file);
  return true;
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
  if (!rSlot(slot).pFile) return false;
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
      line += '"';
      AppendLogText(line, argument.sText, true);
      line += '"';
    }
  }
  line += "</Cmd>";
  return oWriteLogLine(slot, line);
}

void LogFileEntry(const std::string& path) { oWriteCmdRecord(eLogSlot::Install, "", "File", {{path}}); }
void LogPathEntry(const std::string& folder) { oWriteCmdRecord(eLogSlot::Install, "", "Path", {{folder}}); }
void LogUnprotectFile(const std::string& path) { oWriteCmdRecord(eLogSlot::Install, "", "UnprotectFile", {{path}}); }
void LogPendingRename() {
  oWriteCmdRecord(eLogSlot::Install, "", "RegValue",
                  {{"HKEY_LOCAL_MACHINE", SLogArg::Raw},
                   {"\"SYSTEM\\CurrentControlSet\\Control\\Session Manager\"", SLogArg::Raw},
                   {"PendingFileRenameOperations", SLogArg::Raw}});
}
void LogRegKey(const std::string& bitAttr, const std::string& root, const std::string& key) {
  oWriteCmdRecord(eLogSlot::Install, bitAttr, "RegKey", {{root, SLogArg::Raw}, {key}});
}
void LogRegValue(const std::string& bitAttr, const std::string& root, const std::string& key,
                 const std::string& value) {
  oWriteCmdRecord(eLogSlot::Install, bitAttr, "RegValue", {{root, SLogArg::Raw}, {key}, {value}});
}
void LogSharedDll(const std::string& path) { oWriteCmdRecord(eLogSlot::Install, "", "SharedDLL", {{path}}); }
void LogUnRegisterDll(const std::string& bitAttr, const std::string& path) {
  oWriteCmdRecord(eLogSlot::Install, bitAttr, "UnRegisterDLL", {{path}});
}
void LogService(const std::string& name) { oWriteCmdRecord(eLogSlot::Install, "", "Service", {{name}}); }
void LogStopService(const std::string& name) { oWriteCmdRecord(eLogSlot::Install, "", "StopService", {{name}}); }
void LogFileDelLine(const std::string& file, const std::string& line) {
  oWriteCmdRecord(eLogSlot::Install, "", "FileDelLine", {{file}, {line}, {"2", SLogArg::Raw}});
}
void LogDelCiCatalog(const std::string& catalog) {
  oWriteCmdRecord(eLogSlot::Install, "", "DelCiCatalog", {{catalog}});
}
// The share name stands bare and unescaped, as the share command reads it.
void LogDelNetShare(const std::string& share) {
  oWriteCmdRecord(eLogSlot::Install, "", "DelNetShare", {{share, SLogArg::Raw}});
}
void LogWinCertStoreRemove(const std::string& subject) {
  oWriteCmdRecord(eLogSlot::Install, "", "WinCertStoreRemove", {{subject}});
}
void LogMoveDirBack(const std::string& newFolder, const std::string& oldFolder) {
  oWriteCmdRecord(eLogSlot::Rollback, "", "MoveDir", {{newFolder}, {oldFolder}});
}
void LogOldRegValue(const std::string& bitAttr, const std::string& root, const std::string& key,
                    const std::string& nameText, const std::string& valueText) {
  if (!oIsLogOpen(eLogSlot::Rollback)) return;
  oWriteLogLine(eLogSlot::Rollback, "<Cmd" + bitAttr + ">AddReg");
  oWriteLogLine(eLogSlot::Rollback, "[" + sLogValue(root) + "\\" + sLogValue(key) + "]");
  oWriteLogLine(eLogSlot::Rollback, sLogValue(nameText) + "=" + sLogValue(valueText));
  oWriteLogLine(eLogSlot::Rollback, "</Cmd>");
}
