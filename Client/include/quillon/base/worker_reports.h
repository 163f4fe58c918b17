// The one way workers, server callbacks and the cache hand something to show
// or ask to the main frame. A report is a code and a payload that stays owned
// by the sender; the frame handles it on the user-interface thread and some
// codes write an answer into the payload before ReportToFrame returns.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "win/types.h"

class QWidget;

enum eWorkerReportCode : DWORD {
  kReportOpenProgress = 0,
  kReportRestartBar = 1,
  kReportCloseProgress = 2,
  kReportNextStep = 3,
  kReportNextSubStep = 4,
  kReportStepHalfway = 5,
  kReportStepCount = 6,
  kReportSubStepCount = 7,
  kReportServerProgress = 8,
  kReportCancelQuery = 9,
  kReportMainText = 10,
  kReportDetailText = 11,
  kReportMetadataValues = 12,
  kReportGraphicsFolder = 13,
  kReportOpenWithChoice = 14,
  kReportCheckInAfterEdit = 15,
  kReportListUpdates = 16,
  kReportListRow = 17,
  kReportCloseProgress2 = 18,
  kReportOfferViewer = 19,
  kReportInfoLine = 20,
  kReportWarningLine = 21,
  kReportErrorLine = 22,
  kReportIndentedWarning = 23,
  kReportIndentedError = 24,
  kReportOpenPreview = 25,
  kReportCloseClient = 26,
  kReportCloseProgressWait = 27,
  kReportEndReview = 28,
  kReportQuestion = 29,
  kReportLinkRequest = 30,
};

struct SWorkerReport {
  DWORD muCode = 0;
  void* mpPayload = nullptr;
};

// Payload of code 0. Kind: 0 plain window, 1 with a log, 3 publishing preview.
struct SProgressOpen {
  std::wstring msTitle;
  bool mbCancelAllowed = false;
  std::int32_t miKind = 0;
  QWidget* mpOwner = nullptr;  // null: the main frame
};

// Payload of code 8: the server's progress in per mille; cancelled is out.
struct SProgressQuery {
  std::int32_t miValue = 0;
  bool mbCancelled = false;
};

// Payload of code 29. Own boxes: value is the title id, text the question,
// number the icon id. Standard boxes: value is the message id, text and the
// three parameters are %1 to %4, number 64 the information style.
struct SWorkerQuestion {
  std::int32_t miKind = 0;
  std::int32_t miValue = 0;
  std::wstring msText;
  std::wstring msParam2;
  std::wstring msParam3;
  std::wstring msParam4;
  std::int32_t miNumber = 0;
  bool mbOwnBox = false;
  std::int32_t miAnswer = 0;
};

// The frame side: handles one report on the user-interface thread.
class IWorkerReportHandler {
 public:
  virtual ~IWorkerReportHandler() = default;
  virtual void OnWorkerReport(SWorkerReport& report) = 0;
};

// The main frame registers itself while its window exists; null for none.
void SetWorkerReportHandler(IWorkerReportHandler* handler);
IWorkerReportHandler* pGetWorkerReportHandler();

// True for the codes whose payload is a wide text (3, 4, 10, 11, 20 to 24).
bool oIsTextReport(DWORD code);

// Hands the report to the frame and returns after it was handled. On the
// user-interface thread (or without an application object) the handler runs
// directly; from another thread the call blocks until the user-interface
// thread has handled it. Codes 12 and 13 from a worker are posted and waited
// for on ghDialogDoneEvent, one at a time. Without a frame a text report is
// shown as message 39035 ("%1") in an error box, a question (29) is asked
// with the standard boxes, and any other report is dropped.
// A text payload is a const wchar_t*.
void ReportToFrame(DWORD code, void* payload);
void ReportToFrame(DWORD code, const std::wstring& text);

// The answer of a question report (code 29).
// Shows the question and stores its answer: own boxes through ownBox (a kind
// without a box answers 2), standard boxes through the message functions (a
// kind above 15 is the style of a box of the text).
void AnswerQuestion(SWorkerQuestion& question, const std::function<int(const SWorkerQuestion&)>& ownBox);
// The own box while no main frame exists: a standard box of the text with the
// kind as its style.
int iOwnBoxWithoutFrame(const SWorkerQuestion& question);
