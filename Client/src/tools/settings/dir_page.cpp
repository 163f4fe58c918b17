// The widgets of the directories page and the client's actions behind its buttons.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "fenestra/buttons.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/tools/page_keys.h"
#include "fenestra/edits.h"
#include "fenestra/messages.h"
#include "fenestra/shell_dialogs.h"
#include "fundel/files.h"
#include "quillon/cache/local_cache.h"
#include "quillon/base/globals.h"
#include "quillon/base/not_built.h"
#include "quillon/toc/viewer_runs.h"
#include "quillon/tools/options_dir.h"
#include "quillon/operations/tool_functions.h"
#include "quillon/base/tool_texts.h"

namespace {

constexpr UINT kTemplateDirs = 551;
constexpr DWORD kHelpDirs = 10;
constexpr DWORD kHelpFolderChooser = 76;
constexpr DWORD kIconBrowse = 58;
constexpr int kSizeDigits = 9;

struct SPathField {
  int miEdit;
  int miButton;
  const wchar_t* pwGerman;
  const wchar_t* pwEnglish;
  DWORD muChooserTitle;
  DWORD muChooserIcon;
};
const SPathField kFields[CPPOptionsDir::kPathCount] = {
    {1183, 1123, L"Dokumente:", L"Documents:", 50523, 1048},
    {1184, 1124, L"Grafiken:", L"Graphics:", 50528, 1049},
    {1144, 1121, L"Cache:", L"Cache:", 50529, 0},
    {1145, 1122, L"Export:", L"Export:", 50526, 0},
    {1336, 1128, L"Publikationen:", L"Publications:", 50531, 0},
};

FnClearProjectCache gpfnClearProjectCache = nullptr;

class CClientDirPageActions : public IDirPageActions {
 public:
  std::uint64_t uCacheSizeMb() override { return gLocalCache.uGetSizeMB(); }
  void ClearCache() override {
    if (gpfnClearProjectCache != nullptr) gpfnClearProjectCache();
  }
  void DeleteViewerPublications() override { DeleteAllViewerPublications(); }
  bool oViewerInstalled() override { return oIsViewerInstalled(); }
};

}  // namespace

IDirPageActions& rGetClientDirPageActions() {
  static CClientDirPageActions actions;
  return actions;
}

void SetClientCacheClearing(FnClearProjectCache clear) { gpfnClearProjectCache = clear; }

CPPOptionsDir::CPPOptionsDir(std::uint32_t sizeCacheMb, IDirPageActions& actions, CWnd* parent)
    : CDialogEmbedded(kTemplateDirs, kHelpDirs, parent), mrActions(actions), muSizeCacheMb(sizeCacheMb) {
  auto* layout = new QVBoxLayout(this);
  QGridLayout* grids[2] = {};
  const wchar_t* groups[2][2] = {{L"Importverzeichnisse", L"Import directories"},
                                 {L"Arbeitsverzeichnisse", L"Working directories"}};
  for (int g = 0; g < 2; ++g) {
    auto* box = new QGroupBox(qsTemplateText(groups[g][0], groups[g][1]), this);
    grids[g] = new QGridLayout(box);
    layout->addWidget(box);
  }
  for (int path = 0; path < kPathCount; ++path) {
    QGridLayout* grid = grids[path < kCache ? 0 : 1];
    const int row = path < kCache ? path : path - kCache;
    grid->addWidget(new QLabel(qsTemplateText(kFields[path].pwGerman, kFields[path].pwEnglish), this), row, 0);
    mpPaths[path] = new CEditDrop(this);
    mpBrowse[path] = new QToolButton(this);
    SetDlgCtrlID(mpPaths[path], kFields[path].miEdit);
    SetDlgCtrlID(mpBrowse[path], kFields[path].miButton);
    grid->addWidget(mpPaths[path], row, 1);
    grid->addWidget(mpBrowse[path], row, 2);
    grid->setColumnStretch(1, 1);
    connect(mpBrowse[path], &QToolButton::clicked, this, [this, path] { ChooseFolder(static_cast<ePath>(path)); });
  }
  QGridLayout* work = grids[1];
  work->addWidget(new QLabel(qsTemplateText(L"Cachegröße:", L"Cache size:"), this), 3, 0);
  auto* sizeRow = new QHBoxLayout;
  mpSize = new QLineEdit(this);
  SetDlgCtrlID(mpSize, 1059);
  mpSize->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), mpSize));
  mpSize->setMaximumWidth(90);
  sizeRow->addWidget(mpSize);
  sizeRow->addWidget(new QLabel(qsTemplateText(L"MByte pro Projekt", L"MByte per project"), this));
  sizeRow->addStretch();
  mpClearCache = new QPushButton(qsTemplateText(L"Cache löschen", L"Clear cache"), this);
  SetDlgCtrlID(mpClearCache, 1030);
  sizeRow->addWidget(mpClearCache);
  work->addLayout(sizeRow, 3, 1, 1, 2);
  auto* viewer = new QHBoxLayout;
  mpViewerLabel = new QLabel(qsTemplateText(L"Lokales Leafscope:", L"Leafscope local:"), this);
  mpClearPublications = new QPushButton(qsTemplateText(L"Publikationen löschen", L"Clear publications"), this);
  SetDlgCtrlID(mpViewerLabel, 1828);
  SetDlgCtrlID(mpClearPublications, 1825);
  mpViewerLabel->setEnabled(false);
  mpClearPublications->setEnabled(false);
  viewer->addWidget(mpViewerLabel);
  viewer->addWidget(mpClearPublications);
  viewer->addStretch();
  layout->addLayout(viewer);
  layout->addStretch();
  connect(mpClearCache, &QPushButton::clicked, this, [this] {
    mrActions.ClearCache();
    mpClearCache->setEnabled(mrActions.uCacheSizeMb() != 0);
  });
  connect(mpClearPublications, &QPushButton::clicked, this, [this] {
    if (iErrorAsk(quillon_msg::kReallyWantDeleteAllPublications) == IDYES) mrActions.DeleteViewerPublications();
  });
  SetTemplateSize(324, 200);
}

BOOL CPPOptionsDir::OnInitDialog() {
  CDialogEmbedded::OnInitDialog();
  const eLanguage language = eGetUserLanguage();
  for (int path = 0; path < kPathCount; ++path) {
    oAddButtonITT(mpBrowse[path], kIconBrowse, quillon_msg::kSelectDirectory, mpToolTip, language);
    if (mpBrowse[path]->icon().isNull()) mpBrowse[path]->setText(QStringLiteral("..."));
    mpPaths[path]->Init(CEditDrop::eFolders);
  }
  mpClearCache->setToolTip(qsToolText(quillon_msg::kCtrl0));
  mpClearCache->setEnabled(!rOpenProject().msName.empty() && mrActions.uCacheSizeMb() != 0);
  const std::wstring* values[kPathCount] = {&gsImportDocFolder, &gsImportImgFolder, &rsCacheRoot(), &gsExportFolder,
                                            &gsPublishFolder};
  for (int path = 0; path < kPathCount; ++path) mpPaths[path]->setText(QString::fromStdWString(*values[path]));
  msCacheAtStart = rsCacheRoot();
  mpSize->setText(QString::number(muSizeCacheMb));
  mpSize->setMaxLength(kSizeDigits);
  const bool viewer = mrActions.oViewerInstalled();
  mpViewerLabel->setEnabled(viewer);
  mpClearPublications->setEnabled(viewer);
  return TRUE;
}

void CPPOptionsDir::ChooseFolder(ePath path) {
  const SPathField& field = kFields[path];
  CDlgFolder chooser(sToolText(field.muChooserTitle), eGetUserLanguage(),
                     sSelectPath(mpPaths[path]->text().toStdWString().c_str()),
                     field.muChooserIcon ? hGetIconRes(field.muChooserIcon) : QIcon(), true, nullptr, false);
  chooser.SetHelpTopic(kHelpFolderChooser);
  if (chooser.DoModal() == IDOK) mpPaths[path]->setText(QString::fromStdWString(chooser.sGetPathName()));
  mpBrowse[path]->setDown(false);
}

SDirValues CPPOptionsDir::Values() const {
  auto text = [this](ePath path) { return mpPaths[path]->text().toStdWString(); };
  return {text(kImportDoc), text(kImportImg), text(kCache), text(kExport), text(kPublish), mpSize->text().toStdWString()};
}

bool CPPOptionsDir::oValidate(bool& cacheMoved) {
  SDirValues values = Values();
  mVerdict = ValidateDirs(values, msCacheAtStart, mfnFileSystemType);
  const std::wstring* trimmed[kPathCount] = {&values.msImportDoc, &values.msImportImg, &values.msCache,
                                             &values.msExport, &values.msPublish};
  for (int path = 0; path < kPathCount; ++path) mpPaths[path]->setText(QString::fromStdWString(*trimmed[path]));
  if (mVerdict.muMessage) {
    if (mVerdict.msParam2.empty()) oErrorMsg(MsgId{mVerdict.muMessage}, mVerdict.msParam1);
    else oErrorMsg(MsgId{mVerdict.muMessage}, mVerdict.msParam1, mVerdict.msParam2);
    return false;
  }
  cacheMoved = mVerdict.mbCacheMoved;
  return true;
}

void CPPOptionsDir::StoreDirs() const {
  const SDirValues values = Values();
  gsImportDocFolder = values.msImportDoc;
  gsImportImgFolder = values.msImportImg;
  gsCacheRoot = values.msCache;
  gsExportFolder = values.msExport;
  gsPublishFolder = values.msPublish;
}

void CPPOptionsDir::keyPressEvent(QKeyEvent* event) {
  if (!oRelayPageKey(*this, event)) CDialogEmbedded::keyPressEvent(event);
}
