// The listeners of the message hub: the XML run log (Log.xml), the console,
// the standard-output protocol, the progress record or window, and the
// client's rich-text window; and the progress record they report to.
#pragma once

#include <string>

#include "fundel/logging.h"
#include "pressel/messages.h"
#include "tabulo/db_core_aw.h"
#include "win/types.h"

// Window message of the progress and rich-text listeners and of the run's end.
constexpr UINT WM_PUB_MESSAGE = 0x0400 + 250;  // 1274

// The record a window receives with WM_PUB_MESSAGE (lParam); valid only
// during the call. uValue is the percentage for code 14, otherwise the
// address of a NUL-terminated wide text (or 0).
struct SPubWindowRecord {
  DWORD uCode;
  std::uint64_t uValue;
};

// Sends WM_PUB_MESSAGE with the record {code, value} to the window; nothing
// for a null or unknown window.
void SendPubWindowMessage(HWND window, DWORD code, std::uint64_t value);

// The XML run log. Registers with the hub when started.
class CMessageListenerXML : public CMessageListener, public CLoggingXML {
 public:
  // Starts the log at the path (StartListener, which may throw); the style
  // sheet path goes into its head. The destructor finishes it.
  CMessageListenerXML(const std::string& logPath, const std::string& stylePath);
  ~CMessageListenerXML() override;

  // Starts a new log (the head) and registers with the hub. Throws the
  // logger's 39018 when the file cannot be written.
  void StartListener(const std::string& logPath);
  // Closes open elements and the log and unregisters; idempotent.
  void FinishListener();
  // When the log was started (a date value).
  double dGetDateStart() const { return mdDateStart; }

  // Writes the event as its element, opening and closing step, substep and
  // file elements as it goes; EndBlock closes an open file element.
  void Listen(const SMsgEvent* event) override;
  void EndBlock() override { CloseFileTag(); }

 private:
  void CloseFileTag();
  void CloseStepTag();
  void CloseSubStepTag();
  std::string sDateAttr() const;

  bool moStepOpen = false;
  bool moSubStepOpen = false;
  bool moFileOpen = false;
  bool moSummaryOpen = false;
  bool moStarted = false;
  std::string msStylePath;
  double mdDateStart = 0;
};

// Coloured console output.
class CMessageListenerConsole : public CMessageListener {
 public:
  static constexpr DWORD CONSOLE_COLOREX_FILE = 11;
  static constexpr DWORD CONSOLE_COLOREX_STEP = 159;
  static constexpr DWORD CONSOLE_COLOREX_SUBSTEP = 143;

  // Registers with the hub at once unless start is false; the destructor
  // unregisters.
  CMessageListenerConsole() : CMessageListenerConsole(true) {}
  explicit CMessageListenerConsole(bool start);
  ~CMessageListenerConsole() override;

  // Sets the console up (Latin-1, colours when it is a terminal) and
  // registers; FinishListener resets the colour and unregisters.
  virtual void StartListener();
  virtual void FinishListener();
  // Prints the event's line in the colour of its kind.
  void Listen(const SMsgEvent* event) override;

  // A step (fill '#') or substep (fill '-') bar: 100 characters for a title
  // below 88 characters, else the title with one fill character.
  static std::wstring sBar(wchar_t fill, const std::wstring& text);

 protected:
  // Switches to the console attribute (nothing when it is the current one
  // or the output shows no colour).
  void ChangeConsoleColor(DWORD attribute);
  // Prints that many spaces and a line break.
  static void printEmptyLine(std::uint64_t blanks);
  bool moRegistered = false;

 private:
  DWORD muLastAttribute = 0xFFFFFFFFu;
  bool moColour = true;  // standard output is a terminal: colours are shown
};

// Only major and critical errors on the console.
class CMessageListenerConsoleMajor : public CMessageListenerConsole {
 public:
  CMessageListenerConsoleMajor() = default;
  // Prints the event when it is a major or critical error.
  void Listen(const SMsgEvent* event) override;
};

// Line protocol on standard output for a calling process.
class CMessageListenerStdOutSteps : public CMessageListenerConsole {
 public:
  // Registers with the hub (no console set-up); the destructor unregisters.
  CMessageListenerStdOutSteps();
  ~CMessageListenerStdOutSteps() override;
  void StartListener() override;
  void FinishListener() override;
  // Prints the event as a protocol line ("STEP:", "PROG:", ...), if its kind has one.
  void Listen(const SMsgEvent* event) override;
  void ReduceMaxSteps(DWORD steps) override { muMaxSteps -= steps; }
  void SetMaxSteps(DWORD steps) override { muMaxSteps = steps; }

 private:
  DWORD muStep = 0;
  DWORD muMaxSteps = 0;
};

// A progress record that is also the database connection it writes through.
class CDBProgress : public CDBCoreA {
 public:
  // Records the percentage and the step's text.
  virtual void SetProgress(DWORD percent, const std::wstring& text) = 0;
  // True default: a record without an end mark of its own has nothing to do.
  virtual void SetFinished() {}
  // Leaves the text unchanged when the record has no callback (true default).
  virtual void GetCallback(std::wstring&) {}
};

// Progress of the steps to a progress record (with its HTTP callback) or a
// window. The creator registers it; the destructor unregisters it.
class CMessageListenerProgress : public CMessageListener {
 public:
  CMessageListenerProgress() = default;
  // The number of steps and the targets (either may be null); the record is
  // not owned.
  CMessageListenerProgress(DWORD maxSteps, CDBProgress* record, HWND window);
  ~CMessageListenerProgress() override;

  void SetDB(CDBProgress* record) { mpRecord = record; }
  CDBProgress* pGetDB() const { return mpRecord; }
  // A silent listener counts steps but reports nothing.
  void SetSilent(bool silent) { moSilent = silent; }
  void SetStartStep(DWORD step) { muStep = step; }
  // Sets steps and targets as the constructor does.
  void SetValues(DWORD maxSteps, CDBProgress* record, HWND window);

  // A step: counts it and reports its percentage (at most 98) to the record
  // and its callback, else to the window (code 14); pool progress goes to the
  // window (code 17), the run's end to the record.
  void Listen(const SMsgEvent* event) override;
  void ReduceMaxSteps(DWORD steps) override { muMaxSteps -= steps; }
  void SetMaxSteps(DWORD steps) override { muMaxSteps = steps; }

 private:
  DWORD muStep = 0;
  DWORD muMaxSteps = 0;
  CDBProgress* mpRecord = nullptr;
  HWND mhWnd = nullptr;
  bool moSilent = false;
  std::wstring msCallback;
  bool moCallbackFetched = false;
};

// Lines for the client's rich-text log window. Registers itself.
class CMessageListenerRich : public CMessageListener {
 public:
  // Registers with the hub; the destructor closes the open step and unregisters.
  explicit CMessageListenerRich(HWND window);
  ~CMessageListenerRich() override;
  void SetHWnd(HWND window) { mhWnd = window; }
  // Sends the event's line, indented by its level, to the window.
  void Listen(const SMsgEvent* event) override;

 private:
  void Send(DWORD code, const std::wstring& line);
  void CloseFileTag();
  void CloseStepTag();
  void CloseSubStepTag();

  bool moStepOpen = false;
  bool moSubStepOpen = false;
  bool moFileOpen = false;
  bool moSummarySeen = false;
  HWND mhWnd = nullptr;
  DWORD muLevel = 0;
};
