// Files dropped on the documents or graphics list: the acceptance rule,
// the list's checks of rights and label view, and the worker that checks
// the paths and starts the bulk import.
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QThreadPool>

#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "fundel/files.h"
#include "quillon/base/frame_services.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/ui_thread.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/doc_list_dnd.h"
#include "quillon/list/list_panes.h"
#include "quillon/operations/bulk_import.h"
#include "quillon/toc/toc_ctrl.h"

namespace {

// The highest rights level that may add files.
constexpr std::uint32_t kImportLevel = 4;

// While this is empty, ImportDroppedFiles calls the real bulk import; gfnStarter works the same
// way, with the thread pool as its default.
CThreadDocListDnD::FnImport gfnImport;
std::function<void(std::unique_ptr<CThreadDocListDnD>)> gfnStarter;

void ImportDroppedFiles(bool documents, const std::wstring& folder, const std::vector<std::wstring>& names) {
  if (gfnImport) gfnImport(documents, folder, names);
  else StartImportFileList(documents, folder, names, false);  // dropped files ask
}

}  // namespace

// --- The drop target ------------------------------------------------------------

bool CDocumDropTarget::oRegister(CDocumListCtrl* list) {
  // A nested call made while the viewport is still being set up returns false, as does a call on a
  // target that is already registered.
  static bool registering = false;
  if (mbRegistered || registering || !list || !list->pGetView()) return false;
  registering = true;
  mpOwner = list;
  QWidget* viewport = list->pGetView()->viewport();
  viewport->setAcceptDrops(true);
  // mpOwner must be set before this line, because the Drop branch of eventFilter uses it without a
  // null test.
  viewport->installEventFilter(this);
  mbRegistered = true;
  registering = false;
  // Lists of other kinds get the filter as well, but eDragEffect then answers each of their drags
  // with IgnoreAction.
  mbAcceptsFiles = list->eGetKind() == eDocListDocuments || list->eGetKind() == eDocListGraphics;
  return true;
}

// The flag is cleared even if the view is already gone, so that oRegister can attach the target
// again later.
void CDocumDropTarget::Revoke() {
  if (mbRegistered && mpOwner && mpOwner->pGetView()) mpOwner->pGetView()->viewport()->removeEventFilter(this);
  mbRegistered = false;
}

// Hovering and dropping share this one rule, so the cursor never promises a drop that this test
// would then refuse.
Qt::DropAction CDocumDropTarget::eDragEffect(const QMimeData* data) const {
  // Rows of any document list are never dropped onto a list.
  if (!mbAcceptsFiles || !data || data->hasFormat(QString::fromLatin1(kDocListMime))) return Qt::IgnoreAction;
  if (!data->hasFormat(QStringLiteral("text/uri-list")) || rActiveLabel().miId != 0) return Qt::IgnoreAction;
  return Qt::CopyAction;
}

bool CDocumDropTarget::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
      auto* drag = static_cast<QDragMoveEvent*>(event);
      const Qt::DropAction effect = eDragEffect(drag->mimeData());
      if (effect == Qt::IgnoreAction) {
        drag->ignore();
      } else {
        drag->setDropAction(effect);
        drag->accept();
      }
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (eDragEffect(drop->mimeData()) != Qt::IgnoreAction && mpOwner->oDropFiles(drop->mimeData())) {
        // Reporting a copy matters to the source: one that offered a move could otherwise delete
        // its files after the drop.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
      } else {
        drop->ignore();
      }
      return true;
    }
    default: return QObject::eventFilter(watched, event);
  }
}

// --- The list's handling of a drop -----------------------------------------------

bool CDocumListCtrl::oDropFiles(const QMimeData* data) {
  // Comes before any other step, so that a failed or declined save ends the drop with focus and
  // active list unchanged.
  if (mbDocuments && quillon::gpTocCtrl && !quillon::gpTocCtrl->oSaveModified(true)) return false;
  const QByteArray uriList = data ? data->data(QStringLiteral("text/uri-list")) : QByteArray();
  const std::int32_t level = mbDocuments ? rUserRights().miDocuments : rUserRights().miGraphics;
  // The cast turns a negative level into a huge number: -1 becomes 4294967295 and is refused,
  // while 0 to 4 pass.
  if (static_cast<std::uint32_t>(level) > kImportLevel || rActiveLabel().miId != 0) return false;
  std::vector<std::wstring> paths;
  if (!oLocalPathsFromUriList(uriList.toStdString(), paths)) return false;
  if (QWidget* frame = rFrameServices().pMainWindow()) frame->activateWindow();
  if (mpView) mpView->setFocus();
  rGetListPanes().SetActiveList(this);
  // The constructor reads the kind and the documents flag here on the calling thread, so the
  // worker keeps no reference to the list.
  CThreadDocListDnD::Start(std::make_unique<CThreadDocListDnD>(std::move(paths), *this));
  // True means only that the worker was handed over; bad paths are reported later by uRun.
  return true;
}

// --- The drop worker -----------------------------------------------------------

CThreadDocListDnD::CThreadDocListDnD(std::vector<std::wstring> paths, const CDocumListCtrl& target)
    : mvPaths(std::move(paths)), miKind(target.eGetKind()), mbDocuments(target.oIsDocuments()) {}

void CThreadDocListDnD::SetImportFunction(FnImport import) { gfnImport = std::move(import); }
void CThreadDocListDnD::SetStarter(std::function<void(std::unique_ptr<CThreadDocListDnD>)> starter) {
  gfnStarter = std::move(starter);
}
void CThreadDocListDnD::Start(std::unique_ptr<CThreadDocListDnD> worker) {
  if (gfnStarter) {
    gfnStarter(std::move(worker));
    return;
  }
  // The snapshot is taken now, on the calling thread, and put in force inside the pool thread
  // before uRun. The shared pointer keeps the lambda copyable, which a captured unique pointer
  // would prevent.
  QThreadPool::globalInstance()->start(
      [owned = std::shared_ptr<CThreadDocListDnD>(std::move(worker)), snapshot = TakeSessionSnapshot(),
       running = std::make_shared<const CRunningWorker>()] {
        const CSessionScope scope(snapshot);
        owned->uRun();
      });
}

// Returns 1 if nothing was imported and 0 once the import was requested. Messages and the import
// itself are passed to the user-interface thread, since this runs on a pool thread.
unsigned CThreadDocListDnD::uRun() {
  if (miKind == eDocListDocuments && iDocLanguage() == 0) {
    RunOnUserInterfaceThread([] { oErrorMsg(quillon_msg::kDocumentsCannotLanguageNeutralSelect); });
    return 1;
  }
  SDroppedFiles files;
  if (!oCheckDroppedPaths(mvPaths, [](const std::wstring& path) { return oDirExist(path); }, files)) {
    // A message number of 0 makes the refusal silent. The lambda borrows the local files, so it
    // has to finish before this method returns.
    if (files.muMessage != 0)
      RunOnUserInterfaceThread([&files] { oErrorMsg(MsgId{files.muMessage}, files.msParam); });
    return 1;
  }
  RunOnUserInterfaceThread([this, &files] { ImportDroppedFiles(mbDocuments, files.msFolder, files.mvNames); });
  return 0;
}
