#include "quillon/tools/checks_pages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "fenestra/buttons.h"
#include "fenestra/messages.h"
#include "fenestra/threads.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/not_built.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/tool_texts.h"
#include "quillon/base/worker_reports.h"
#include "quillon/toc/publish_worker.h"
#include "quillon/toc/toc_ctrl.h"
#include "quillon/tools/page_keys.h"

namespace {

constexpr DWORD kHelpChecks = 156;
constexpr UINT kTemplateIntern = 550;
constexpr UINT kTemplateExtern = 549;
constexpr int kProgressWithLog = 1;
constexpr int kBitRole = Qt::UserRole;

}  // namespace

CPPChecksBase::CPPChecksBase(UINT templateId, std::int32_t kind, const std::vector<int>* ids, CWnd* parent)
    : CDialogEmbedded(templateId, kHelpChecks, parent), miKind(kind), mpIds(ids) {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(qsTemplateText(L"Mögliche Prüfungen:", L"Possible checks:"), this));
  top->addStretch();
  mpMarkAll = new QToolButton(this);
  mpUnmark = new QToolButton(this);
  top->addWidget(mpMarkAll);
  top->addWidget(mpUnmark);
  layout->addLayout(top);
  mpList = new QListWidget(this);
  layout->addWidget(mpList, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  mpStart = new QPushButton(qsTemplateText(L"Prüfen", L"Start"), this);
  // The list is still empty here; UpdateStart enables the button with the first tick.
  mpStart->setEnabled(false);
  bottom->addWidget(mpStart);
  layout->addLayout(bottom);
  const eLanguage language = eGetUserLanguage();
  oAddButtonITT(mpMarkAll, eButSelectAll, mpToolTip, language);
  oAddButtonITT(mpUnmark, eButDeselect, mpToolTip, language);
  connect(mpMarkAll, &QToolButton::clicked, this, [this] { MarkAll(); });
  connect(mpUnmark, &QToolButton::clicked, this, [this] { UnmarkAll(); });
  connect(mpStart, &QPushButton::clicked, this, [this] { OnStart(); });
  // The signal comes for ticks by the user and for changes made in code. The derived constructors
  // add their rows after this connection, so the button must already exist by then.
  connect(mpList, &QListWidget::itemChanged, this, [this] { UpdateStart(); });
  SetTemplateSize(280, 150);
}

void CPPChecksBase::AddRow(const SCheckRow& row) {
  // Passing the list as parent appends the item and makes the list its owner.
  auto* item = new QListWidgetItem(qsToolText(row.muTextId), mpList);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
  item->setCheckState(Qt::Unchecked);
  // The bit travels with the item, so iCheckedBits does not depend on the order of the rows.
  item->setData(kBitRole, static_cast<int>(row.muBit));
}

void CPPChecksBase::SetRowChecked(int row, bool checked) {
  // item() gives null for a row outside the list, and such a call has no effect.
  if (QListWidgetItem* item = mpList->item(row)) item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CPPChecksBase::MarkAll() {
  for (int row = 0; row < mpList->count(); ++row) SetRowChecked(row, true);
  UpdateStart();
}

void CPPChecksBase::UnmarkAll() {
  for (int row = 0; row < mpList->count(); ++row) SetRowChecked(row, false);
  UpdateStart();
}

// Combines the bits of the ticked rows: with 8 and 32 ticked the result is 40. The external row
// has bit 0 and would add nothing, so its page does not use this mask.
std::int32_t CPPChecksBase::iCheckedBits() const {
  std::int32_t bits = 0;
  for (int row = 0; row < mpList->count(); ++row)
    if (mpList->item(row)->checkState() == Qt::Checked) bits |= mpList->item(row)->data(kBitRole).toInt();
  return bits;
}

void CPPChecksBase::UpdateStart() {
  bool any = false;
  for (int row = 0; row < mpList->count() && !any; ++row) any = mpList->item(row)->checkState() == Qt::Checked;
  mpStart->setEnabled(any);
}

CPPChecksIntern::CPPChecksIntern(std::int32_t kind, const std::vector<int>* ids, const SCheckProject& project,
                                 CWnd* parent)
    : CPPChecksBase(kTemplateIntern, kind, ids, parent) {
  for (const SCheckRow& row : vInternalCheckRows(kind, project)) AddRow(row);
}

void CPPChecksIntern::OnStart() {
  auto* worker = new CThreadCheckDataIntern(iCheckedBits(), miKind, mpIds);
  SProgressOpen record;
  record.msTitle = sToolText(quillon_msg::kChecks);
  record.mbCancelAllowed = false;
  record.miKind = kProgressWithLog;
  record.mpOwner = window();
  // The progress has to be open before the thread starts, because the worker's first step is a
  // report to its bar.
  ReportToFrame(kReportOpenProgress, &record);
  StartWorkerThread(worker);
}

CPPChecksExtern::CPPChecksExtern(std::int32_t kind, const std::vector<int>* ids, CWnd* parent)
    : CPPChecksBase(kTemplateExtern, kind, ids, parent) {
  AddRow(GetExternalCheckRow());
  // With a single row there is nothing to mark in bulk, so the two buttons of the base page are
  // switched off and hidden.
  mpMarkAll->setEnabled(false);
  mpUnmark->setEnabled(false);
  mpMarkAll->hide();
  mpUnmark->hide();
}

void CPPChecksExtern::OnStart() {
  auto* worker = new quillon::CThreadPublishTOC;
  worker->miKind = quillon::kPubViewer;
  // Without a TOC control the worker keeps its default id and name.
  if (quillon::gpTocCtrl != nullptr) {
    worker->miTocId = quillon::gpTocCtrl->rEditor().iGetActiveToc();
    worker->msTocName = quillon::gpTocCtrl->rEditor().rsGetTocName();
  }
  // This flag tells the publish worker that the run was started from the check page.
  worker->muRunFlags = quillon::kRunCheckPage;
  worker->mpParentWnd = window();
  quillon::StartPublishWorker(worker);
}

void CPPChecksBase::keyPressEvent(QKeyEvent* event) {
  // The relay gets each key first; just the keys it does not take reach the dialog's own handling.
  if (!oRelayPageKey(*this, event)) CDialogEmbedded::keyPressEvent(event);
}
