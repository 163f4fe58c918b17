// The trace file: one appended line per call, in the user's private folder.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/file_system.h"
#include "fundel/file_edit.h"
#include "fundel/locks.h"
#include "files/sys_text.h"
#include "files/user_folder.h"

namespace {
CCritSectObj& TraceLock() {
  static CCritSectObj* lock = new CCritSectObj;
  return *lock;
}

// Opens the trace file for appending, never through a link; sets bCreated.
int iOpenTrace(const char* fileName, bool& bCreated) {
  bCreated = false;
  std::string name = fileName ? sLatin1ToUtf8(fileName) : std::string();
  std::string folder = fundel::sUserPrivateFolder();
  if (folder.empty() || !fundel::oIsSingleComponent(name)) return -1;
  std::string path = folder + "/" + name;
  const int flags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC;
  int fd = open(path.c_str(), flags | O_CREAT | O_EXCL, 0600);
  if (fd >= 0) {
    bCreated = true;
    return fd;
  }
  return errno == EEXIST ? open(path.c_str(), flags) : -1;
}

void AppendUtf16(std::string& out, std::wstring_view text) {
  for (wchar_t c : text) {
    auto u = static_cast<std::uint32_t>(c);
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>((u >> 8) & 0xFF);
  }
}
}  // namespace

std::string sGetTraceFolder() { return fundel::sFromSys<std::string>(fundel::sUserPrivateFolder()); }

void TestLogFile(const char* fileName, const char* source, DWORD line, const char* text) {
  CCritSect lock(&TraceLock());
  bool created = false;
  int fd = iOpenTrace(fileName, created);
  if (fd < 0) return;
  std::string out = std::string(source ? source : "") + "(" + std::to_string(static_cast<int>(line)) + ")";
  if (text) out += std::string("\t") + text;
  out += "\r\n";
  fundel::iWriteAll(fd, out);
  close(fd);
}

void TestLogFile(const char* fileName, const char* source, DWORD line, const wchar_t* text) {
  CCritSect lock(&TraceLock());
  bool created = false;
  int fd = iOpenTrace(fileName, created);
  if (fd < 0) return;
  std::string out = created ? "\xFF\xFE" : "";
  std::string src = source ? source : "";
  std::wstring body(src.begin(), src.end());
  for (std::size_t i = 0; i < src.size(); ++i) body[i] = static_cast<unsigned char>(src[i]);
  std::string number = std::to_string(line);
  body += L"(" + std::wstring(number.begin(), number.end()) + L")\t";
  if (text) body += text;
  body += L"\n";
  AppendUtf16(out, body);
  fundel::iWriteAll(fd, out);
  close(fd);
}
