// The client's own frame for link targets: the main window, the session's
// project and the boxes; the lists' members are steps of the document list.
#include <QApplication>
#include <QDockWidget>
#include <QMetaObject>
#include <QThread>
#include <chrono>
#include <thread>

#include "fenestra/messages.h"
#include "fenestra/wnd.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/list/folder_ctrl.h"
#include "quillon/list/frame_lists.h"
#include "quillon/list/splitter_list_ctrl.h"
#include "quillon/server/project_flags.h"
#include "quillon/base/globals.h"
#include "quillon/base/frame_services.h"
#include "quillon/base/ui_thread.h"
#include "quillon/base/main_view.h"
#include "quillon/tools/link_resolution.h"

namespace {

// Serves as the frame whenever no other one is set. The documents flag picks between the document
// list and the graphics list throughout, and a missing window, list or view is met with an early
// return or a plain result instead of an error.
class CClientLinkFrame : public IZeranLinkFrame {
 public:
  // Meant for a worker thread: on the user-interface thread it returns at once, since waiting
  // there would block the events that activate the window. Otherwise it asks every 50 ms whether
  // the window is active and gives up silently after the timeout.
  void BringToForeground(int timeoutMs) override {
    QWidget* frame = rFrameServices().pMainWindow();
    if (!frame || !QCoreApplication::instance() ||
        QThread::currentThread() == QCoreApplication::instance()->thread())
      return;  // the wait needs the user-interface thread's events
    bool active = false;
    RunOnUserInterfaceThread([&] {
      if (QWidget* window = rFrameServices().pMainWindow()) {
        window->raise();
        window->activateWindow();
      }
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
      RunOnUserInterfaceThread([&] {
        // The window is fetched anew in each round, on its own thread, because it may have gone
        // since the last one.
        QWidget* window = rFrameServices().pMainWindow();
        active = window && window->isActiveWindow();
      });
      if (active) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  int iCurrentProjectId() override { return rSession().miProjectId; }
  bool oConfirmProjectChange() override { return iErrorInfoOKCancel(quillon_msg::kActionProjectChangeRequired) == IDOK; }
  // Returns -1 when the list does not exist.
  int iListFolderId(bool documents) override {
    CDocumListCtrl* list = rGetListPanes().pMainList(documents);
    return list ? list->iGetFolderID() : -1;
  }
  void ToggleFolderPane(bool documents) override {
    rFrameServices().TogglePane(documents ? IFrameServices::kPaneDocuments : IFrameServices::kPaneGraphics);
  }
  // Name and id are set first, so that the flags are refreshed and the view opened with the new
  // project in place. They are not put back if the view is missing or fails to open the project.
  bool oOpenProject(const std::wstring& name, int projectId) override {
    gProject.msName = name;
    gSession.miProjectId = projectId;
    oRefreshProjectFlags();
    IMainView* view = pMainView();
    return view && view->OpenProject();
  }
  void CloseProject() override {
    if (IMainView* view = pMainView()) view->CloseProject();
  }
  void DeselectAll(bool documents) override {
    if (CDocumListCtrl* list = rGetListPanes().pMainList(documents)) list->DeselectAll();
  }
  bool oSelectFolder(bool documents, int folderId) override {
    return rGetListPanes().oSelectFolderID(documents, folderId);
  }
  void MarkRows(bool documents, const std::map<int, std::pair<std::wstring, int>>& rows, bool idColumn) override {
    CDocumListCtrl* list = rGetListPanes().pMainList(documents);
    if (!list) return;
    // The rows are copied into the list's own type; the names vector is only there for the call,
    // and its content is dropped.
    CDocumListCtrl::FilesToMark files(rows.begin(), rows.end());
    std::vector<std::wstring> names;
    list->MarkRows(files, idColumn, names);
  }
  // A hidden pane is left alone. When the pane's widget is itself hidden, the focus goes to the
  // next widget in the focus chain, if that one is visible.
  void FocusPane(bool documents) override {
    QDockWidget* pane =
        rFrameServices().pGetPane(documents ? IFrameServices::kPaneDocuments : IFrameServices::kPaneGraphics);
    if (!pane || !pane->isVisible() || !pane->widget()) return;
    QWidget* child = pane->widget();
    if (child->isVisible()) child->setFocus();
    else if (QWidget* next = child->nextInFocusChain(); next && next->isVisible()) next->setFocus();
  }
};

CClientLinkFrame gClientFrame;
// Null stands for gClientFrame. The pointer is atomic so that one thread can set it while another
// reads it.
std::atomic<IZeranLinkFrame*> gpFrame{nullptr};

}  // namespace

// The frame is not owned: it must live for as long as it is set. Passing null brings back the
// client's own frame.
void SetZeranLinkFrame(IZeranLinkFrame* frame) { gpFrame = frame; }

IZeranLinkFrame& rGetZeranLinkFrame() {
  // Loaded once, so that the test and the dereference see the same pointer even if it is changed
  // in between.
  IZeranLinkFrame* frame = gpFrame.load();
  return frame ? *frame : gClientFrame;
}
