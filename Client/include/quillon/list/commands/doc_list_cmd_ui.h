// What the document-list commands show and start: questions and refusals by
// message id, their own dialogs, the progress window and the worker start.
// The application uses the message boxes, dialogs and threads; a program
// that scripts the user (the tests) installs its own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "quillon/operations/open_with.h"
#include "win/types.h"

class CThreadDocListAction;
class QWidget;

// The request to open the progress window of an operation. Kind: 0 the
// progress dialog, 1 the one with a log, 3 the TOC publishing page.
struct SProgressRequest {
  DWORD muTitleId = 0;
  bool mbCancelAllowed = true;
  std::int32_t miKind = 1;
  QWidget* mpOwner = nullptr;  // null: the main frame
};

// Its "Open With" chooser is the one in use while it is installed.
class IDocListCmdUI : public IOpenWithChooser {
 public:
  virtual ~IDocListCmdUI() = default;
  // A Yes/No question; IDYES or IDNO.
  virtual int iAsk(DWORD id, const std::wstring& p1 = {}) = 0;
  // Error, warning and information boxes.
  virtual void Error(DWORD id, const std::wstring& p1 = {}, const std::wstring& p2 = {}) = 0;
  virtual void Warning(DWORD id, const std::wstring& p1 = {}) = 0;
  // The OK/Cancel box with the option not to show it again (caption, text,
  // icon); true for OK, dontAskAgain true when the user ticked the option.
  virtual bool oAskOKCancelOnce(DWORD captionId, DWORD textId, DWORD iconId, bool& dontAskAgain) = 0;
  // The delete-or-deactivate dialog: -1 cancelled, 1 delete, 0 deactivate.
  virtual int iChooseDeleteMode(bool documents) = 0;
  // The status-change dialog; false when cancelled or no status was chosen.
  virtual bool oChooseStatus(std::int32_t current, DWORD& status) = 0;
  // The input dialog of a text property: OK true, the text possibly empty.
  using FnTextTest = std::function<bool(const std::wstring& text)>;
  virtual bool oInputText(DWORD titleId, DWORD promptId, DWORD helpId, const FnTextTest& test,
                          std::wstring& text) = 0;
  // The missing referenced modules of the documents.
  virtual void ShowMissingReferences(const std::vector<int>& fileIds) = 0;
  virtual void CopyToClipboard(const std::wstring& text) = 0;
  virtual void OpenProgress(const SProgressRequest& request) = 0;
  // Runs the worker on its own thread; from then on it owns itself.
  virtual void StartWorker(CThreadDocListAction* worker) = 0;
};

// The one in use; the application's own when none was installed.
IDocListCmdUI& rDocListCmdUI();
// Installs a replacement, its chooser with it (null: the application's own again).
void SetDocListCmdUI(IDocListCmdUI* ui);
