// The installer's message catalogue (ids 40000-40167; German and English for
// every id, French, Italian and Spanish for a part), texts with "%1" to "%3"
// filled in, and error reporting to the verbose log and the wizard frame.
//
// Reports may come from any thread: the nesting counter and the error queue
// are guarded by one lock, never held while the frame handles a report.
#pragma once

#include <string>

#include "fundel/message_id.h"
#include "win/types.h"

constexpr DWORD guSetupMsgFirst = 40000;
constexpr DWORD guSetupMsgCount = 168;  // 40000-40167
constexpr DWORD guSetupMsgEndMarker = 40059;  // "No error": the end marker

// The frame messages.
constexpr UINT guWmShowPage = 1124;
constexpr UINT guWmStatusText = 1224;
constexpr UINT guWmErrorReport = 1225;
constexpr UINT guWmProgress = 1226;

// The wizard frame as the reporting code sees it. SendFrameMessage is
// synchronous: it returns when the frame has handled the message (1225: the
// id and its parameter text, or 40059 with "OK", "NOK" or "NoEsc").
class ISetupFrame {
 public:
  virtual ~ISetupFrame() = default;
  virtual void SendFrameMessage(UINT message, DWORD id, const std::string& text) = 0;
};
// The frame of the process; null while none exists.
void SetSetupFrame(ISetupFrame* frame);
ISetupFrame* pGetSetupFrame();

// "de" 1031, "fr" 1036, "it" 1040, "es" 1034, anything else 1033.
LANGID uGetLanguageId(const char* language);
// The calling thread's user-interface language from a language code.
void SetThreadLanguage(const char* language);

// The text of a message in a language (null: English), English when that
// language has none, else "Error No. <id> is unknown. (<params>)"; params
// (null: empty) are up to three values separated by tabs for "%1" to "%3".
void GetMsgText(MsgId id, const char* params, const char* language, std::string& out);
// The same; a null language is the setup variable Language.
std::string sGetMsgText(MsgId id, const std::string& params, const char* language = nullptr);
std::string& sGetMsgText(std::string& out, MsgId id, const std::string& params, const char* language = nullptr);
// The same in UTF-8, where a text leaves the installer (the verbose log,
// standard error, boxes and the errors page); the parameters are the
// installer's UTF-8 texts.
std::string sGetMsgTextUtf8(MsgId id, const std::string& params, const char* language = nullptr);
// The language of the buttons of the installer's boxes: that of the setup
// variable Language, the user's before there is a store.
LANGID uGetSetupBoxLanguage();
// p1, then a tab and each further parameter that is not null.
std::string sJoinErrorParams(const char* p1, const char* p2, const char* p3);

// Writes "Error Message: \"<text>\"" to the verbose log (and in a silent
// run the text to standard error), then queues the report or sends it to
// the frame (message 1225) unless another report is being delivered. Texts
// leave in UTF-8. Always false.
bool ReportError(MsgId id, const char* p1 = nullptr, const char* p2 = nullptr, const char* p3 = nullptr);
bool ReportError(MsgId id, const std::string& s1);
bool ReportError(MsgId id, const std::string& s1, const std::string& s2);
bool ReportError(MsgId id, const std::string& s1, const std::string& s2, const std::string& s3);

// Queueing of reports instead of sending them.
void SetErrorQueueing(bool queueing);
// Sends every queued report in order, empties the queue, then 40059 "NOK".
void FlushErrorQueue();
DWORD uGetFirstQueuedError();
bool oHasQueuedErrors();

// A run that does something other than its user may expect: a removal of
// what an interrupted run left, an interrupted update undone or finished, or
// a silent run on the installed version, which removes it. The text (UTF-8, in the setup language) names the
// product and its folder.
enum class eRunNotice { InterruptedUndone, UpdateRolledBack, UpdateFinished, RemovalFinished, InstalledRemoved };
std::string sRunNoticeText(eRunNotice notice, const std::string& product, const std::string& folder);
// A silent run reports the notice as 40092 (verbose log, standard error and
// the exit code); the wizard writes it to the verbose log and shows it.
void TellRunNotice(const std::string& text);

// The system's text of errno (blanks and tabs trimmed), or "Unknown Error
// Message", followed by " (ErrorID #<number>)".
std::string& sGetLastErrorText(std::string& out);
