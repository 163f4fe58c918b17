// Console listeners: coloured lines, major errors only, the stdout protocol.
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "fundel/console.h"
#include "fundel/date_formats.h"
#include "fundel/dates.h"
#include "pressel/listeners.h"
#include "win/utf8.h"

namespace {
// Writes by length and without a format string, so a percent sign or a null character in a message
// goes out as it is.
void PutConsole(const std::string& utf8) { std::fwrite(utf8.data(), 1, utf8.size(), stdout); }
void PutConsole(const std::wstring& text) { PutConsole(sUtf16ToUtf8(text)); }
std::string sConsoleNow() { return sGetDateLocA(dGetNowUTC(), 4); }

// For the tests that kill a run at a step: with ZERAN_RUN_STOP_AT_LINE set,
// the program stops itself (SIGSTOP) once the first step line holding that
// text is out, so that whatever the machine's load nothing after the line
// has run when the test finds it stopped.
void StopAtLine(const std::wstring& text) {
  // Read once, at the first step line; a later change of the environment has no effect.
  static const char* const wanted = std::getenv("ZERAN_RUN_STOP_AT_LINE");
  static bool stopped = false;
  // An empty value counts as unset. The wanted text is compared as UTF-8 bytes, and after one stop
  // the resumed program isn't stopped again.
  if (wanted == nullptr || *wanted == '\0' || stopped || sUtf16ToUtf8(text).find(wanted) == std::string::npos) return;
  stopped = true;
  std::raise(SIGSTOP);
}
}  // namespace

// A derived class that registers by itself passes false; otherwise the object would be in the
// hub's list twice and get each message twice.
CMessageListenerConsole::CMessageListenerConsole(bool start) {
  if (start) CMessageListenerConsole::StartListener();
}

CMessageListenerConsole::~CMessageListenerConsole() { CMessageListenerConsole::FinishListener(); }

void CMessageListenerConsole::StartListener() {
  moColour = oConsoleShowsColour();
  SetConsoleCodepageLatin1();
  ChangeConsoleColor(15);
  // Added last, once colour and codepage are set. The hub doesn't check for duplicates and
  // RemoveListener takes out one entry, so each start needs its own finish.
  rCGetMsgInst().AddListener(this);
  moRegistered = true;
}

void CMessageListenerConsole::FinishListener() {
  ChangeConsoleColor(15);
  rCGetMsgInst().RemoveListener(this);
  moRegistered = false;
}

// Remembers the attribute even when no colour is shown, and returns early when it is unchanged,
// which saves a flush per line.
void CMessageListenerConsole::ChangeConsoleColor(DWORD attribute) {
  if (attribute == muLastAttribute) return;
  muLastAttribute = attribute;
  if (!moColour) return;
  // Text still in the buffer belongs to the old colour, so it must be out before the switch.
  std::fflush(stdout);
  SetConsoleColor(attribute);
}

void CMessageListenerConsole::printEmptyLine(std::uint64_t blanks) {
  PutConsole(std::string(blanks, ' ') + "\n");
}

// Pads to 100 characters: 10 fill, a space, the text, a space and the remaining fill. A text of 8
// gets 80 at the end (10+1+8+1+80). From 88 characters on, one fill character is left and the bar
// grows; the test also keeps the unsigned subtraction from wrapping.
std::wstring CMessageListenerConsole::sBar(wchar_t fill, const std::wstring& text) {
  std::size_t count = text.size() >= 88 ? 1 : 88 - text.size();
  return std::wstring(10, fill) + L" " + text + L" " + std::wstring(count, fill);
}

void CMessageListenerConsole::Listen(const SMsgEvent* event) {
  const std::wstring& text = event->sText;
  const std::string rule51(51, '=');
  switch (event->eType) {
    case MSG_INFO: ChangeConsoleColor(15); PutConsole(text + L"\n"); break;
    case MSG_DEBUG:
    case MSG_DETAIL: ChangeConsoleColor(8); PutConsole(text + L"\n"); break;
    case MSG_INIT: ChangeConsoleColor(9); PutConsole(text + L"\n"); break;
    case MSG_CORRECTION: ChangeConsoleColor(10); PutConsole(text + L"\n"); break;
    case MSG_WARN:
    case MSG_WARN_NOCOUNT: ChangeConsoleColor(14); PutConsole(text + L"\n"); break;
    case MSG_ERROR: ChangeConsoleColor(12); PutConsole(text + L"\n"); break;
    case MSG_MAJOR:
    case MSG_CRITICAL: {
      bool major = event->eType == MSG_MAJOR;
      // Three cases go without a frame: id 36649 as major, 36650 as critical, and 39054 as either.
      // A major message with id 36650 is still framed.
      bool framed = event->uId != (major ? 36649u : 36650u) && event->uId != 39054u;
      ChangeConsoleColor(12);
      if (framed)
        PutConsole(major ? "\n====================  M A J O R ===================\n"
                         : "\n================= C R I T I C A L =================\n");
      PutConsole(text + L"\n");
      if (framed) PutConsole(rule51 + "\n\n");
      break;
    }
    case MSG_STEP:
      PutConsole("\n");
      ChangeConsoleColor(CONSOLE_COLOREX_STEP);
      PutConsole(sBar(L'#', text));
      // Back to 15 before the line ends, so that lines which set no colour don't inherit the
      // step's.
      ChangeConsoleColor(15);
      PutConsole("\n");
      break;
    case MSG_SUBSTEP:
      ChangeConsoleColor(CONSOLE_COLOREX_SUBSTEP);
      PutConsole(sBar(L'-', text));
      ChangeConsoleColor(15);
      PutConsole("\n");
      break;
    case MSG_FILE:
      ChangeConsoleColor(CONSOLE_COLOREX_FILE);
      PutConsole(text);
      ChangeConsoleColor(15);
      PutConsole("\n");
      break;
    case MSG_SUMMARY:
      PutConsole("\n");
      ChangeConsoleColor(9);
      PutConsole(std::string(49, '=') + "\n  ");
      PutConsole(text + L"\n");
      PutConsole(std::string(49, '=') + "\n");
      break;
    case MSG_START:
      ChangeConsoleColor(CONSOLE_COLOREX_STEP);
      PutConsole(std::string(39, '=') + "\n");
      // The title is fixed; the text of the event isn't shown here.
      PutConsole(L"  V e l t r o n a \u00AE   Q u i r e v o  \n");
      PutConsole(std::string(39, '='));
      ChangeConsoleColor(15);
      PutConsole("\n>>> TIME START " + sConsoleNow() + " <<<\n");
      break;
    // Start and end of a block give the same line; a block's title isn't printed.
    case MSG_BLOCK:
    case MSG_BLOCK_END:
      ChangeConsoleColor(8);
      PutConsole("- - - - - - - - - - - - - - - - - - - - - - - - -\n");
      break;
    case MSG_FINISHED:
      ChangeConsoleColor(15);
      // The extra blanks put the end time under the column of the start time.
      PutConsole(">>> TIME END   " + sConsoleNow() + " <<<\n");
      break;
    default:
      break;
  }
  // Standard output that is no terminal is buffered: it goes out at each
  // step and after each error that stops or ends something.
  switch (event->eType) {
    case MSG_STEP:
    case MSG_SUBSTEP:
    case MSG_MAJOR:
    case MSG_CRITICAL:
    case MSG_SUMMARY:
    case MSG_FINISHED: std::fflush(stdout); break;
    default: break;
  }
  // Must stay behind the flush above: a stopped process can't empty its buffer, and the line
  // waited for would not be visible.
  if (event->eType == MSG_STEP || event->eType == MSG_SUBSTEP) StopAtLine(text);
}

// Takes over start, finish and colour handling from the base class and replaces only the output:
// no frame, and every other type is dropped.
void CMessageListenerConsoleMajor::Listen(const SMsgEvent* event) {
  if (event->eType != MSG_MAJOR && event->eType != MSG_CRITICAL) return;
  ChangeConsoleColor(12);
  PutConsole(event->sText + L"\n");
}

// The base is told not to start, so this listener is registered once and leaves console colour and
// codepage alone at its start.
CMessageListenerStdOutSteps::CMessageListenerStdOutSteps() : CMessageListenerConsole(false) {
  CMessageListenerStdOutSteps::StartListener();
}

// Leaves the hub while the object is still whole. The base destructor then runs its own
// FinishListener, whose second removal finds no entry.
CMessageListenerStdOutSteps::~CMessageListenerStdOutSteps() { CMessageListenerStdOutSteps::FinishListener(); }

void CMessageListenerStdOutSteps::StartListener() {
  rCGetMsgInst().AddListener(this);
  moRegistered = true;
}

void CMessageListenerStdOutSteps::FinishListener() {
  rCGetMsgInst().RemoveListener(this);
  moRegistered = false;
}

// Types without a prefix, such as warnings, corrections and debug lines, print nothing.
void CMessageListenerStdOutSteps::Listen(const SMsgEvent* event) {
  const char* prefix = nullptr;
  switch (event->eType) {
    case MSG_INFO:
    case MSG_INIT: prefix = "STATUS: "; break;
    case MSG_ERROR: prefix = "ERROR: "; break;
    case MSG_MAJOR: prefix = "MAJOR: "; break;
    case MSG_CRITICAL: prefix = "CRIT: "; break;
    case MSG_STEP: prefix = "STEP: "; break;
    case MSG_SUBSTEP: prefix = "SUBSTEP: "; break;
    case MSG_FILE: prefix = "FILE: "; break;
    default: break;
  }
  if (prefix != nullptr) {
    PutConsole(prefix + sUtf16ToUtf8(event->sText) + "\n");
    // Flushed line by line, so that a program reading the output through a pipe sees each one at
    // once.
    std::fflush(stdout);
  }
  if (event->eType == MSG_STEP) {
    DWORD percent = 0;
    if (muMaxSteps > 0) {
      ++muStep;
      // Step 3 of 8 gives 300 / 8 = 37, rounded down. Widened to 64 bits first, since the product
      // could overflow a DWORD. Without a maximum the steps aren't counted and 0 is reported.
      percent = static_cast<DWORD>(static_cast<std::uint64_t>(muStep) * 100 / muMaxSteps);
    }
    std::printf("PROG: %u%%\n", static_cast<unsigned>(percent));
    std::fflush(stdout);
  } else if (event->eType == MSG_FINISHED) {
    // The end is reported as 100 whatever number of steps was counted.
    std::printf("PROG: %d%%\n", 100);
    std::fflush(stdout);
  }
}
