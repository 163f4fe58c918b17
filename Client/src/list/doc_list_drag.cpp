// Dragging marked rows out of a document list. The drag runs on the
// user-interface thread; the files are exported into the drag's private
// folder only when a target asks for them after the drop.
#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "fenestra/list_view.h"
#include "fundel/paths.h"
#include "quillon/cache/cache_entry.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/doc_list_dnd.h"
#include "quillon/list/commands/doc_list_cmd.h"

namespace {

constexpr unsigned kNoDrag = 0xFFFFFFFFu;

std::filesystem::path& rDragFolder() {
  static std::filesystem::path folder;
  return folder;
}

std::filesystem::path RuntimeFolder() {
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run == '/') return run;
  return std::filesystem::temp_directory_path();
}

// Sees the release of the mouse button that drops (the drag loop's own
// filter comes after it) and marks the data's export as pending.
class CDropWatch : public QObject {
 public:
  explicit CDropWatch(CDocListMimeData* data) : mpData(data) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease && mpData) mpData->SetDropPending();
    return false;
  }

 private:
  QPointer<CDocListMimeData> mpData;
};

}  // namespace

std::wstring sNewDragFolder() {
  RemoveDragFolder();
  std::string pattern = (RuntimeFolder() / "QuillonDragDrop-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};  // mode 0700
  rDragFolder() = pattern;
  static const bool registered = [] { return std::atexit(RemoveDragFolder) == 0; }();
  (void)registered;
  return rDragFolder().wstring();
}

void RemoveDragFolder() {
  std::error_code ignored;
  if (!rDragFolder().empty()) std::filesystem::remove_all(rDragFolder(), ignored);
  rDragFolder().clear();
}

CDocListMimeData::CDocListMimeData(const std::wstring& rowText, const std::wstring& folder, FnExport exporter)
    : msRowText(rowText), msFolder(folder), mfnExport(std::move(exporter)) {}

QStringList CDocListMimeData::formats() const {
  return {QString::fromLatin1(kDocListMime), QStringLiteral("text/plain"), QStringLiteral("text/uri-list")};
}

bool CDocListMimeData::hasFormat(const QString& mimeType) const { return formats().contains(mimeType); }

QVariant CDocListMimeData::retrieveData(const QString& mimeType, QMetaType type) const {
  if (mimeType == QLatin1String(kDocListMime)) return QByteArray(1, '\0');
  if (mimeType == QLatin1String("text/plain")) return QString::fromStdWString(msRowText);
  if (mimeType != QLatin1String("text/uri-list")) return QMimeData::retrieveData(mimeType, type);
  if (mbRenderPending) {
    mbRenderPending = false;
    std::vector<std::wstring> exported;
    // Without a private folder (it could not be made) nothing is exported.
    if (mfnExport && !msFolder.empty()) {
      const bool cursor = qApp != nullptr;
      if (cursor) QApplication::setOverrideCursor(Qt::WaitCursor);
      mfnExport(msFolder, exported);
      if (cursor) QApplication::restoreOverrideCursor();
    }
    ++miExports;
    mvPaths.clear();
    // Names come from the server: only plain names directly in the folder.
    for (const std::wstring& path : exported) {
      const std::filesystem::path file(path);
      if (file.parent_path() == std::filesystem::path(msFolder) && oIsCacheFileName(file.filename().wstring()))
        mvPaths.push_back(path);
    }
  }
  QVariantList urls;
  for (const std::wstring& path : mvPaths) urls.push_back(QUrl::fromLocalFile(QString::fromStdWString(path)));
  return urls;
}

// --- Starting the drag ----------------------------------------------------------

std::wstring CFilterListCtrlEx::sGetRowText() const {
  if (!mpOwner) return {};
  const SDocListColumns& columns = mpOwner->rGetColumns();
  std::wstring text = msDragHeader;
  bool any = false;
  for (int row = 0; row < GetItemCount(); ++row) {
    if (!oIsSelected(row)) continue;
    const auto* record = reinterpret_cast<const CDocum*>(static_cast<std::uintptr_t>(GetItemData(row)));
    if (!record) continue;
    text += std::to_wstring(record->miOriginalID) + L"|" + GetItemText(row, 0) + L"|" +
            (columns.miLang >= 0 ? GetItemText(row, columns.miLang) : std::wstring()) + L"|";
    any = true;
  }
  if (!any) return {};
  text.pop_back();
  return text;
}

std::unique_ptr<CDocListMimeData> CFilterListCtrlEx::pCreateDragData() {
  if (!mbDrag || !mpOwner) return nullptr;
  // Versions are dragged one at a time.
  if (mpOwner->eGetKind() == eDocListVersions && uGetSelectedCount() >= 2) return nullptr;
  const std::wstring text = sGetRowText();
  if (text.empty()) return nullptr;
  CDocumListCtrl* owner = mpOwner;
  return std::make_unique<CDocListMimeData>(text, sNewDragFolder(),
                                            [owner](const std::wstring& folder, std::vector<std::wstring>& paths) {
                                              CDocumListCmd(owner).ExportToFolder(folder, paths);
                                            });
}

unsigned CFilterListCtrlEx::uRun() {
  std::unique_ptr<CDocListMimeData> data = pCreateDragData();
  if (!data || !mpOwner) return kNoDrag;
  CDocListMimeData* shared = data.get();
  auto* drag = new QDrag(mpOwner->pGetView());
  drag->setMimeData(data.release());
  CDropWatch watch(shared);
  // Installed once the drag loop runs, so that it sees the release first.
  QTimer::singleShot(0, &watch, [&watch] { qApp->installEventFilter(&watch); });
  drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
  qApp->removeEventFilter(&watch);
  // Qt deletes the drag itself: a target may still ask for the files after
  // the drop.
  return 0;
}

CDocumListView::CDocumListView(CFilterListCtrlEx& list, QWidget* parent) : CSortListView(list, parent), mrList(list) {
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragDrop);
}

void CDocumListView::startDrag(Qt::DropActions) { mrList.uRun(); }
