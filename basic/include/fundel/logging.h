// Text logs and XML logs.
//
// A CLogging writes one line per call: [time stamp "%Y-%m-%d %H:%M:%S" and
// a blank] [level tag] [<thread id> ] text, CR LF; optionally mirrored to the
// console. With a size cap, the write that finds the file at or above the
// cap first cuts it to its newest whole lines holding at least half the cap
// (counted in bytes). All file writes of all loggers of the process run under
// one lock. A logger is configured by one thread before it is shared.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "fundel/encodings.h"
#include "win/types.h"

class CLoggingBase {
 public:
  virtual void WriteLine(const std::wstring& text) = 0;
  virtual void WriteLine(const std::string& text) = 0;
  virtual void WriteLine(const wchar_t* text) = 0;
  virtual void WriteLine(const char* text) = 0;
  virtual void WriteLineHTTP(const std::string&) {}
  virtual void WriteLineHTTP(const std::wstring&) {}
  virtual void WriteLineDEBUG(const std::string&) {}
  virtual void WriteLineDEBUG(const std::wstring&) {}
  virtual void WriteLineCONF(const std::string&) {}
  virtual void WriteLineCONF(const std::wstring&) {}
  virtual void WriteLineINFO(const std::string&) {}
  virtual void WriteLineINFO(const std::wstring&) {}
  virtual void WriteLineWARN(const std::string&) {}
  virtual void WriteLineWARN(const std::wstring&) {}
  virtual void WriteLineERROR(const std::string&) {}
  virtual void WriteLineERROR(const std::wstring&) {}
  virtual void WriteLineGOOD(const std::string&) {}
  virtual void WriteLineGOOD(const std::wstring&) {}

 protected:
  ~CLoggingBase() = default;
};

class CLogging : public CLoggingBase {
 public:
  static constexpr std::uint64_t gmKeepOpen = 0x1, gmConsole = 0x2, gmDate = 0x4, gmThread = 0x8,
                                 gmColour = 0x10, gmConsoleOnly = 0x20, gmBuffered = 0x40;

  CLogging() = default;
  // Init (path, true): binary mode.
  explicit CLogging(const std::string& path);
  // The copy starts closed and opens the file itself on its next line.
  CLogging(const CLogging& other);
  CLogging& operator=(const CLogging& other);
  virtual ~CLogging();

  // Stores path and mode; the running size becomes the file's size, or 0
  // with the folders created (a failure there is ignored).
  void Init(const std::string& path, bool bBinary);
  void SetKeepOpen() { muOptions |= gmKeepOpen; }
  // Narrow lines wait in the file's buffer until FlushFile, a full buffer or
  // the close (otherwise each is flushed).
  void UseBuffer() { muOptions |= gmBuffered; }
  void SetMaxSize(std::uint64_t bytes) { muMaxSize = bytes; }
  void UseColour(bool b) { SetOption(gmColour, b); }
  void UseConsole() { muOptions |= gmConsole; }
  void UseConsoleOnly() { muOptions |= gmConsoleOnly | gmConsole; }
  void UseDate(bool b) { SetOption(gmDate, b); }
  void UseThreadInfo(bool b) { SetOption(gmThread, b); }
  bool oHasError() const { return mbError; }
  bool oUseConsoleOnly() const { return (muOptions & (gmConsole | gmConsoleOnly)) != 0; }
  const std::string& rsGetFilePath() const { return msFilePath; }
  // Empties the path: the logger writes nothing afterwards.
  void CleanUp();
  static std::string sGetTimestamp();

  // Throw 39018 (CVXExceptionA narrow, CVXExceptionW wide) when the file
  // cannot be opened or written; the error flag is set then.
  void WriteLine(const std::wstring& text) override;  // Latin-1 in the file, "?" beyond
  void WriteLine(const std::string& text) override;
  void WriteLine(const wchar_t* text) override;
  void WriteLine(const char* text) override;
  void WriteLineHTTP(const std::string& t) override { WriteLineHTTP(Widen(t)); }
  void WriteLineHTTP(const std::wstring& t) override { WriteLine_LogType(L"[HTTP ] ", t, 8); }
  void WriteLineDEBUG(const std::string& t) override { WriteLineDEBUG(Widen(t)); }
  void WriteLineDEBUG(const std::wstring& t) override { WriteLine_LogType(L"[DEBUG] ", t, 8); }
  void WriteLineCONF(const std::string& t) override { WriteLineCONF(Widen(t)); }
  void WriteLineCONF(const std::wstring& t) override { WriteLine_LogType(L"[CONF ] ", t, 9); }
  void WriteLineINFO(const std::string& t) override { WriteLineINFO(Widen(t)); }
  void WriteLineINFO(const std::wstring& t) override { WriteLine_LogType(L"[INFO ] ", t, 15); }
  void WriteLineWARN(const std::string& t) override { WriteLineWARN(Widen(t)); }
  void WriteLineWARN(const std::wstring& t) override { WriteLine_LogType(L"[WARN ] ", t, 14); }
  void WriteLineERROR(const std::string& t) override { WriteLineERROR(Widen(t)); }
  void WriteLineERROR(const std::wstring& t) override { WriteLine_LogType(L"[ERROR] ", t, 12); }
  void WriteLineGOOD(const std::string& t) override { WriteLineGOOD(Widen(t)); }
  void WriteLineGOOD(const std::wstring& t) override { WriteLine_LogType(L"[GOOD ] ", t, 10); }
  // The text's UTF-16LE units and a UTF-16 CR LF, unchanged.
  virtual void WriteLineUnicode(const std::wstring& text);
  virtual void WriteLineUnicode(const wchar_t* text);

  // "0x%04X" up to 0xFFFF, "0x%08X" above.
  static std::wstring sThreadPart(DWORD threadId);

 protected:
  void OpenFile(bool bWide);
  void CloseFile();
  void FlushFile();
  void LogDate();
  void WriteLine_LogType(const wchar_t* tag, const std::wstring& text, DWORD attribute);
  std::int64_t iGetRunningSize() const { return miRunningSize; }
  void ResetRunningSize() { miRunningSize = 0; }
  // Closes the file also when it is kept open.
  void ForceClose();

 private:
  static std::wstring Widen(const std::string& t);
  void SetOption(std::uint64_t bit, bool on) { muOptions = on ? (muOptions | bit) : (muOptions & ~bit); }
  void CopyState(const CLogging& other);
  void CapFile(bool bWide);
  void WriteBytes(const std::string& bytes, bool bWide, bool bFlush);
  [[noreturn]] void Fail(bool bWide);
  void WriteLineBytes(const std::string& fileBytes, const std::string& consoleText, bool bWide, bool bFlush);

  std::string msFilePath;
  std::FILE* mpFile = nullptr;
  std::uint64_t muOptions = 0;
  std::int64_t miRunningSize = -1;
  std::uint64_t muMaxSize = 0;
  bool mbError = false;
  bool mbBinary = false;
};

class CLoggingXML : public CLogging {
 public:
  CLoggingXML() = default;
  explicit CLoggingXML(const std::string& path) : CLogging(path) {}
  CLoggingXML(const CLoggingXML& other) = default;
  CLoggingXML& operator=(const CLoggingXML& other) = default;
  ~CLoggingXML() override;

  // Deletes the log, then writes the declaration (with encoding='iso-8859-1'
  // for eEncodingLatin1 only), the stylesheet link, the root start tag and
  // the script element that loads the stylesheet in a browser.
  void WriteHead(eEncoding encoding, const std::string& root, const std::string& stylesheet);
  // Writes the root's end tag once (whether or not the file is kept open)
  // and closes the file; swallows every failure.
  void Finish();

 private:
  std::string msRoot;
};
