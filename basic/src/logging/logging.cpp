// CLogging: the line writer, its size cap and the console mirror.
#include "fundel/logging.h"

#include <ctime>

#include "files/file_system.h"
#include "fundel/console.h"
#include "fundel/convert.h"
#include "fundel/files.h"
#include "fundel/locks.h"
#include "fundel/message_ids.h"
#include "fundel/threads.h"
#include "files/sys_text.h"

namespace {
CCritSectObj& LoggerLock() {
  static CCritSectObj* lock = new CCritSectObj;
  return *lock;
}

void ToConsole(const std::string& utf8) { std::fwrite(utf8.data(), 1, utf8.size(), stdout); }

// Start of the newest whole lines that hold at least `half` bytes; lines end
// with LF (CR LF) or, in a UTF-16 log, with the units CR LF.
std::size_t uKeepFrom(const std::string& data, std::uint64_t half) {
  std::size_t size = data.size();
  for (std::size_t i = size; i > 0; --i) {
    std::size_t cut = i - 1;  // candidate start of a line
    bool start = cut == 0 || (data[cut - 1] == '\n' && data[cut] != '\0') ||
                 (cut >= 2 && data[cut - 2] == '\n' && data[cut - 1] == '\0');
    if (start && size - cut >= half) return cut;
  }
  return 0;
}
}  // namespace

CLogging::CLogging(const std::string& path) { Init(path, true); }

CLogging::CLogging(const CLogging& other) : CLoggingBase(other) { CopyState(other); }

CLogging& CLogging::operator=(const CLogging& other) {
  if (this != &other) {
    CloseFile();
    CopyState(other);
  }
  return *this;
}

CLogging::~CLogging() {
  if (mpFile) std::fclose(mpFile);
}

void CLogging::CopyState(const CLogging& other) {
  msFilePath = other.msFilePath;
  mpFile = nullptr;
  muOptions = other.muOptions;
  miRunningSize = other.miRunningSize;
  muMaxSize = other.muMaxSize;
  mbError = other.mbError;
  mbBinary = other.mbBinary;
}

void CLogging::Init(const std::string& path, bool bBinary) {
  msFilePath = path;
  mbBinary = bBinary;
  std::int64_t size = iGetFileSize(path);
  miRunningSize = size < 0 ? 0 : size;
  if (size < 0) oCreatePathForFile(path);
}

void CLogging::CleanUp() { std::string().swap(msFilePath); }

std::string CLogging::sGetTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local {};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::wstring CLogging::Widen(const std::string& t) { return sToWString(t); }

std::wstring CLogging::sThreadPart(DWORD threadId) {
  wchar_t text[24];
  std::swprintf(text, 24, threadId <= 0xFFFF ? L"<0x%04X> " : L"<0x%08X> ", threadId);
  return text;
}

void CLogging::Fail(bool bWide) {
  mbError = true;
  if (bWide) fundel::Throw(fundel_msg::kFileCannotSaved, sToWString(msFilePath));
  fundel::Throw(fundel_msg::kFileCannotSaved, msFilePath);
}

void CLogging::CapFile(bool bWide) {
  ForceClose();
  std::string sys = fundel::sSys(msFilePath), data;
  fundel::oReadAll(sys, data);
  std::size_t from = uKeepFrom(data, muMaxSize / 2);
  if (fundel::iReplaceFile(sys, std::string_view(data).substr(from)) != 0) Fail(bWide);
  miRunningSize = static_cast<std::int64_t>(data.size() - from);
}

void CLogging::OpenFile(bool bWide) {
  if (muOptions & gmConsoleOnly) return;
  if (muMaxSize != 0 && miRunningSize >= 0 && static_cast<std::uint64_t>(miRunningSize) >= muMaxSize) CapFile(bWide);
  if (mpFile) return;
  std::string sys = fundel::sSys(msFilePath);
  mpFile = std::fopen(sys.c_str(), mbBinary ? "ab" : "a");
  if (!mpFile) Fail(bWide);
  if (muOptions & gmBuffered) std::setvbuf(mpFile, nullptr, _IOFBF, 64 * 1024);
}

void CLogging::CloseFile() {
  if (!mpFile || (muOptions & gmKeepOpen)) return;
  std::FILE* f = mpFile;
  mpFile = nullptr;
  if (std::fclose(f) != 0) mbError = true;
}

void CLogging::ForceClose() {
  if (!mpFile) return;
  std::FILE* f = mpFile;
  mpFile = nullptr;
  if (std::fclose(f) != 0) mbError = true;
}

void CLogging::FlushFile() {
  if (mpFile) std::fflush(mpFile);
}

void CLogging::WriteBytes(const std::string& bytes, bool bWide, bool bFlush) {
  if (!mpFile) return;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), mpFile) == bytes.size();
  if (ok && bFlush) ok = std::fflush(mpFile) == 0;
  if (!ok) {
    std::fclose(mpFile);
    mpFile = nullptr;
    Fail(bWide);
  }
}

void CLogging::LogDate() {
  if (!(muOptions & gmDate)) return;
  std::string stamp = sGetTimestamp();
  if (!(muOptions & gmConsoleOnly)) WriteBytes(stamp + " ", false, false);
  if (muOptions & gmConsole) ToConsole("[" + stamp + "] ");
  miRunningSize += static_cast<std::int64_t>(stamp.size() + 1);
}

void CLogging::WriteLineBytes(const std::string& fileBytes, const std::string& consoleText, bool bWide, bool bFlush) {
  CCritSect lock(&LoggerLock());
  OpenFile(bWide);
  LogDate();
  if (!(muOptions & gmConsoleOnly)) WriteBytes(fileBytes, bWide, bFlush);
  if (muOptions & gmConsole) ToConsole(consoleText + "\n");
  miRunningSize += static_cast<std::int64_t>(fileBytes.size());
  CloseFile();
}

void CLogging::WriteLine(const std::string& text) {
  if (msFilePath.empty()) return;
  WriteLineBytes(text + "\r\n", muOptions & gmConsole ? sLatin1ToUtf8(text) : std::string(), false,
                 !(muOptions & gmBuffered));
}

void CLogging::WriteLine(const std::wstring& text) {
  if (msFilePath.empty()) return;
  WriteLineBytes(sToString(text) + "\r\n", sUtf16ToUtf8(text), true, false);
}

void CLogging::WriteLine(const wchar_t* text) { WriteLine(std::wstring(text ? text : L"")); }
void CLogging::WriteLine(const char* text) { WriteLine(std::string(text ? text : "")); }

void CLogging::WriteLineUnicode(const std::wstring& text) {
  if (msFilePath.empty()) return;
  std::string bytes;
  oEncodeText(text + L"\r\n", eEncodingUTF16LE, false, bytes);
  WriteLineBytes(bytes, sUtf16ToUtf8(text), true, false);
}

void CLogging::WriteLineUnicode(const wchar_t* text) { WriteLineUnicode(std::wstring(text ? text : L"")); }

void CLogging::WriteLine_LogType(const wchar_t* tag, const std::wstring& text, DWORD attribute) {
  bool colour = (muOptions & gmConsole) && !msFilePath.empty();
  if (colour) SetConsoleColor(attribute);
  std::wstring line = tag;
  if (muOptions & gmThread) line += sThreadPart(uGetCurrentThreadId());
  line += text;
  try {
    WriteLine(line);
  } catch (...) {
    if (colour) SetConsoleColorNormal();
    throw;
  }
  if (colour) SetConsoleColorNormal();
}
