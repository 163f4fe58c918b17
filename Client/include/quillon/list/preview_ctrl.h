// The preview pane: the GIF preview of the graphic marked in a list, fetched
// through the local cache, fitted into the pane and centred; a background
// picture when none is shown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QWidget>

#include "win/types.h"

class CxImageAPI;

class CPreviewCtrl : public QWidget {
  Q_OBJECT

 public:
  explicit CPreviewCtrl(QWidget* parent = nullptr);
  ~CPreviewCtrl() override;

  bool oCreate(QWidget* parent);
  // The background picture (a bitmap resource of the client, 150 the
  // default) shown while no graphic is.
  void SetBitmapID(int bitmapId) {
    miBitmapId = bitmapId;
    update();
  }
  int iGetBitmapID() const { return miBitmapId; }
  bool ShowFile(std::int32_t docId, const std::wstring& name);
  void Clear();
  // Fetches and decodes the shown graphic's preview when the pane is shown.
  bool oLoadImage();

  bool oHasImage() const { return mpImage != nullptr; }
  // Where the preview fetch goes; tests put their own in place.
  using FetchPreview = bool (*)(const std::wstring& name, DWORD docId, std::wstring& localPath);
  static void SetFetchPreview(FetchPreview fetch);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<CxImageAPI> mpImage;
  bool mbCleared = false;
  int miBitmapId = 150;
  std::int32_t miShownDocId = -1;
  std::wstring msFileName;
};
