// Help: one help file (.qch) per language, topics by context id (the
// keyword ids of the file), context popups from its "CntxtHelp.txt", the
// topic in a separate viewer process, F1 and Shift+F1 in dialogs.
#pragma once

#include <QPoint>

#include <map>
#include <string>
#include <string_view>

#include "win/types.h"

class CWnd;
class QWidget;
class QKeyEvent;

// What a context-help request names: the control and the mouse position.
struct HELPINFO {
  int iCtrlId = 0;
  QWidget* hItemHandle = nullptr;
  QPoint MousePos;
};

void SetHelpFilename(const char* file);
const char* pcGetHelpFilename();
void EnableShiftF1Help(bool enable);
bool oIsShiftF1Help();
// Closes every help window of the process.
void HtmlHelpCloseAll();

// The topic of a context id (-1: the file's default topic).
void ShowHelp(DWORD contextId);
void ShowHelp(DWORD contextId, const char* file);
// The context popup of the control named in the request.
void ShowHelp(DWORD helpId, const HELPINFO* info);
void ShowHelp(DWORD helpId, const HELPINFO* info, const char* file);
// The topic in the help viewer program, started with "-mapid", the id and
// the file (an argument vector, no shell).
void ShowHelpExtern(DWORD mapId);
void ShowHelpExtern(const char* file, DWORD mapId);
// The F1 filter of the dialogs: F1 shows the topic of the help id, Shift+F1
// switches to context-help mode (when enabled). True when the key was F1.
bool oRelayHelp(CWnd* window, const QKeyEvent* key, DWORD helpId);
bool oRelayHelp(CWnd* window, const QKeyEvent* key, DWORD helpId, const char* file);

// --- Cores ------------------------------------------------------------------

// The popup id of a control: 500 + id for OK (1) and Cancel (2), else
// help id * 65536 + control id; false for a static text (no popup).
bool oGetPopupId(DWORD helpId, int ctrlId, bool isStatic, DWORD& popupId);

// Reads the popup texts of "CntxtHelp.txt" (UTF-8): blocks that begin with a
// line ".topic <id>" (decimal or 0x hex) and run to the next such line; the
// text's lines keep their breaks, trailing blank lines are dropped. Lines
// before the first topic and topics with an unreadable id are skipped; a
// repeated id keeps its first text. False when no topic was read.
bool oReadContextHelp(std::string_view text, std::map<DWORD, std::wstring>& topics);

// The program that ShowHelpExtern starts (beside the application).
std::string sGetHelpViewerProgram();
