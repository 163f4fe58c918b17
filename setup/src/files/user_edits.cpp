// Files the user changed since they were installed. A logged copy records the
// digest of the bytes it installs with the file's entry in the install log;
// an update that would replace a file whose bytes no longer have that digest
// keeps the user's file and writes the new one beside it ("<name>.new").
#include "files/user_edits.h"

#include <sys/stat.h>

#include <map>
#include <mutex>

#include "description/description.h"
#include "entry/verbose_log.h"
#include "fundel/files.h"
#include "log/inst_log.h"
#include "text/file_content.h"
#include "win/utf8.h"

namespace {
struct SUserEdits {
  std::mutex mutex;
  std::map<std::string, std::string> mDigests;  // installer path -> digest of the installed bytes
  std::vector<std::string> vKept;
};

SUserEdits& rEdits() {
  static SUserEdits edits;
  return edits;
}

// One quoted argument at the offset (its quotes undoubled); false when none.
bool oTakeQuoted(std::string_view text, std::size_t& at, std::string& argument) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  std::size_t close = 0;
  if (at >= text.size() || text[at] != '"' || !oFindClosingQuote(text.substr(at + 1), close)) return false;
  argument.clear();
  for (std::size_t i = at + 1; i < at + 1 + close; ++i) {
    argument += text[i];
    if (text[i] == '"') ++i;  // a doubled quote stands for one
  }
  at += close + 2;
  return true;
}
}  // namespace

std::string sFileDigest(const std::string& path) {
  // A regular file only: a pipe read here would lose its bytes to the copy.
  struct stat info {};
  const std::string systemPath = sSystemPath(path);
  if (stat(systemPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  return sMd5Hex(sReadFile(wsSystemPath(path).c_str()));
}

void LoadInstalledDigests(const CXmlNode& logRoot) {
  std::lock_guard lock(rEdits().mutex);
  rEdits().mDigests.clear();
  rEdits().vKept.clear();
  for (CXmlNode entry = logRoot ? logRoot.firstChild() : CXmlNode(); entry; entry = entry.nextSibling()) {
    if (entry.eType() != eXmlElement || entry.sBaseName() != L"Cmd") continue;
    const std::string text = sNodeTextUtf8(entry);
    if (text.compare(0, 5, "File ") != 0) continue;
    std::size_t at = 5;
    std::string path, digest;
    if (oTakeQuoted(text, at, path) && oTakeQuoted(text, at, digest)) rEdits().mDigests[path] = digest;
  }
}

bool oIsChangedByUser(const std::string& path) {
  std::string digest;
  {
    std::lock_guard lock(rEdits().mutex);
    const auto found = rEdits().mDigests.find(path);
    if (found == rEdits().mDigests.end() || found->second.empty()) return false;
    digest = found->second;
  }
  const std::string now = sFileDigest(path);
  return !now.empty() && now != digest;
}

bool oKeepIfChangedByUser(const std::string& path, const std::string& digest) {
  if (digest.empty()) return false;
  const std::string now = sFileDigest(path);
  if (now.empty() || now == digest) return false;
  RecordKeptFile(path);
  WriteVerboseLog("Kept the file the user changed: " + path + "\r\n");
  return true;
}

void RecordKeptFile(const std::string& path) {
  std::lock_guard lock(rEdits().mutex);
  rEdits().vKept.push_back(path);
}

std::vector<std::string> vGetKeptFiles() {
  std::lock_guard lock(rEdits().mutex);
  return rEdits().vKept;
}
