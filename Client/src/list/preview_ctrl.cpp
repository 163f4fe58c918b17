// The preview pane: fetching, decoding and painting the graphic's preview.
#include "quillon/base/message_ids.h"
#include "quillon/list/preview_ctrl.h"

#include <QDockWidget>
#include <QPainter>
#include <QPixmap>

#include "fenestra/messages.h"
#include "pictavo/image_api.h"
#include "quillon/base/globals.h"
#include "quillon/cache/local_cache.h"
#include "quillon/list/doc_list_columns.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/list/preview_scaling.h"
#include "quillon/tools/client_resources.h"

namespace {

constexpr DWORD kGifType = 2;

bool oFetchFromCache(const std::wstring& name, DWORD docId, std::wstring& localPath) {
  std::wstring localName;
  if (!gLocalCache.oFetchPreview(name, docId, localPath, localName)) return false;
  gLocalCache.oSave();
  return true;
}
CPreviewCtrl::FetchPreview gFetch = &oFetchFromCache;

// The image library draws blocks of BGRA pixels; they go onto the painter.
class CPainterTarget : public CDrawTarget {
 public:
  explicit CPainterTarget(QPainter& painter) : mPainter(painter) {}
  bool oPutBlock(LONG x, LONG y, LONG cx, LONG cy, const BYTE* block) override {
    const QImage image(block, static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(cx) * 4,
                       QImage::Format_ARGB32);
    mPainter.drawImage(QPoint(static_cast<int>(x), static_cast<int>(y)), image);
    return true;
  }

 private:
  QPainter& mPainter;
};

}  // namespace

void CPreviewCtrl::SetFetchPreview(FetchPreview fetch) { gFetch = fetch ? fetch : &oFetchFromCache; }

CPreviewCtrl::CPreviewCtrl(QWidget* parent) : QWidget(parent) { setAutoFillBackground(false); }
CPreviewCtrl::~CPreviewCtrl() = default;

bool CPreviewCtrl::oCreate(QWidget* parent) {
  setParent(parent);
  show();
  return true;
}

bool CPreviewCtrl::ShowFile(std::int32_t docId, const std::wstring& name) {
  if (docId == miShownDocId && !mbCleared) return true;
  miShownDocId = docId;
  mbCleared = false;
  msFileName = name;
  rGetListPanes().SetCaption(pCFindDockablePane(this), gsSymbolPreview + sListMessage(quillon_msg::kGraphicPreview) + L" " + name);
  return oLoadImage();
}

void CPreviewCtrl::Clear() {
  mpImage.reset();
  mbCleared = true;
  rGetListPanes().SetCaption(pCFindDockablePane(this), gsSymbolPreview + sListMessage(quillon_msg::kGraphicPreview));
  update();
}

bool CPreviewCtrl::oLoadImage() {
  if (mbCleared || miShownDocId < 0 || !oIsListPaneShown(pCFindDockablePane(this))) return true;
  mpImage.reset();
  update();
  std::wstring localPath;
  if (!gFetch(msFileName, static_cast<DWORD>(miShownDocId), localPath)) return false;
  auto image = std::make_unique<CxImageAPI>(localPath.c_str(), kGifType);
  if (!image->IsValid()) {
    oErrorMsg(quillon_msg::kPreviewGraphicCannotDisplayed);
    return false;
  }
  mpImage = std::move(image);
  return true;
}

void CPreviewCtrl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int width = this->width();
  const int height = this->height();
  if (mpImage) {
    const SPreviewPlacement placement = PlacePreview(static_cast<int>(mpImage->GetWidth()),
                                                     static_cast<int>(mpImage->GetHeight()), width, height);
    if (!placement.mbDraw) return;
    if (mpImage->IsTransparent()) {
      QBrush hatch(QColor(224, 224, 224), Qt::DiagCrossPattern);
      const QPoint origin = mapTo(window(), QPoint(0, 0));
      painter.setBrushOrigin(-(origin.x() % 8), -(origin.y() % 8));
      painter.fillRect(rect(), palette().color(QPalette::Window));
      painter.fillRect(rect(), hatch);
    } else {
      painter.fillRect(rect(), palette().color(QPalette::Window));
    }
    CPainterTarget target(painter);
    mpImage->Draw(&target, placement.miX, placement.miY, placement.miWidth, placement.miHeight);
    return;
  }
  painter.fillRect(rect(), palette().color(QPalette::Window));
  const QPixmap background(qsBitmapResource(miBitmapId));
  if (!background.isNull())
    painter.drawPixmap((width - background.width()) / 2, (height - background.height()) / 2, background);
}
