// The wizard's page flow without widgets: the current page, the page
// rectangle, the successor of a page read from the Dialogs description, the
// move to it, and the frame's handling of its four messages over the
// operations a frame window offers (`IWizardHost`).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "messages/messages.h"
#include "wizard/page_record.h"

// --- Page state (user-interface thread) --------------------------------------

void SetCurrentPage(const SPageRef& page);
const SPageRef& rGetCurrentPage();
// The name of the current page ("" before the first page).
const char* pcGetCurrentPage();

// The window rectangle of the page left last; all zero at start.
struct SPageRect {
  int iLeft = 0, iTop = 0, iRight = 0, iBottom = 0;
  bool operator==(const SPageRect&) const = default;
};
void SetPageRect(const SPageRect& rect);
void GetPageRect(SPageRect& rect);

// Set once the start page's pre-read reached 100; a start page shown again
// is ready at once.
void SetStartPageReady(bool ready);
bool oIsStartPageReady();

// The pages left with Next, oldest first, and whether the next page to open
// disables its Back button (the first page of a run never offers Back).
extern std::vector<SPageRef> gvPageHistory;
extern bool goDisablePrev;
// Leaving the current page with a button: Next adds the page to the history;
// the page's rectangle is kept for its successor; Prev returns to the last
// page of the history, any other button (and Prev without history) moves on
// through the Dialogs description.
void LeavePageFlow(const std::string& button, const SPageRect& rect);

// Back to the state before the first page (a new run of the tests).
void ResetPageState();

// --- Page flow -----------------------------------------------------------------

// The successor of a page for a button from Setup/Dialogs; false (nothing
// reported) when a test of the entry fails, false after 40028 when the entry
// names no successor. The record is cleared first.
bool oFindNextPage(const std::string& page, const std::string& button, SPageRef& next);
// Moves from the current page to its successor for the button (else for
// "Cancel"), rebuilding the command list first; in silent mode a page other
// than a run page is then pressed on by a queued Next.
bool oGoToNextPage(const std::string& button);
// Makes "Start" the current page and moves on with "First".
bool oShowFirstPage();

// --- The frame's pages -----------------------------------------------------------

// What the frame does for a page name: its page class, the part it plays
// and the page's own arguments.
enum class ePageRole { Other, Start, Run, Errors };
struct SPageKind {
  const char* pcName;
  const char* pcClass;  // null: no page
  ePageRole eRole;
  const char* pcArg;    // the Next-button text key, a variable or the run kind
  const char* pcArg2;
  bool oStoresCancelCode;
};
// The row of a page name, letter case ignored; null for names without a page
// ("ExitSetup" has its row with a null class).
const SPageKind* pFindPageKind(const std::string& name);

// What the page flow needs of the frame window.
class IWizardHost {
 public:
  virtual ~IWizardHost() = default;
  // Builds the page of the row, gives it the record's icon and shows it;
  // false when the page cannot be built.
  virtual bool oBuildPage(const SPageKind& kind, const SPageRef& record) = 0;
  // Ends the wizard once the message loop runs.
  virtual void CloseWizard() = 0;
  // Presses the current page's Next button once the message loop runs (when
  // the button has a text).
  virtual void PostNextPress() = 0;
  virtual void ShowErrorBox(const std::string& text) = 0;
  // The run page.
  virtual void SetRunStatus(const std::string& text) = 0;
  virtual void SetRunProgress(int position) = 0;
  virtual void LeaveRunPage(const std::string& button) = 0;
  virtual void DestroyRunPage() = 0;
  virtual void DisableRunCancel() = 0;
  // The start page.
  virtual void SetStartProgress(int position) = 0;
  virtual void MakeStartPageReady() = 0;
  // The errors page: a new first row.
  virtual void InsertErrorRow(const std::string& text) = 0;
};
// The host of the process; null while no frame exists.
void SetWizardHost(IWizardHost* host);
IWizardHost* pGetWizardHost();

// The frame's handling of its messages 1124, 1224, 1225 and 1226.
class CPageFlow {
 public:
  explicit CPageFlow(IWizardHost& host) : mrHost(host) {}
  void OnFrameMessage(UINT message, DWORD id, const std::string& text);
  void OnShowPage(const SPageRef& record);
  void OnStatusText(const std::string& text);
  void OnSetupError(DWORD id, const std::string& text);
  void OnProgress(int position);
  ePageRole eGetRole() const { return meRole; }
  bool oHasPage() const { return moHasPage; }

 private:
  IWizardHost& mrHost;
  ePageRole meRole = ePageRole::Other;
  bool moHasPage = false;
  std::optional<int> miLastRunPosition;
  std::optional<int> miLastStartPosition;
};
