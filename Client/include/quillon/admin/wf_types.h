// The workflow values the server speaks: activity states and steps, and how
// the workflow dialogs show them.
#pragma once

#include <string>
#include <vector>

#include "fundel/messages.h"

// The state of an activity instance.
enum eWfActState : int {
  eWfActGroupActive = 2,
  eWfActActive = 4,
  eWfActSuspended = 6,
  eWfActWaiting = 9,
};

// The steps that move a workflow entry on (the history shows 1, 7, 8, 10).
enum eWfStep : int {
  eWfStepStart = 1,
  eWfStepReturn = 2,
  eWfStepAccept = 3,
  eWfStepResume = 4,
  eWfStepSuspend = 6,
  eWfStepAbort = 7,
  eWfStepFinish = 8,
  eWfStepCancel = 10,
};

// The eleven state texts by value (empty but 2, 4, 6, 9).
std::vector<std::wstring> vWfStateNames(eLanguage language);
// The state's text; empty outside 0 to 10.
std::wstring sWfStateName(const std::vector<std::wstring>& names, int state);

// A history step as shown: text, sort number, index in the history's images
// (0 neutral, 1 START, 2 READY, 3 ABORT, 4 STOP).
struct SWfStepShown {
  const wchar_t* pcText;
  int iSortNumber;
  int iImage;
};
SWfStepShown WfStepShown(int step);

// An object kind of the history as shown: text id (0 none), kind number and
// index in the history's images (-1 none).
struct SWfKindShown {
  DWORD uTextId;
  int iKindNumber;
  int iImage;
};
SWfKindShown WfKindShown(int kind);
