// The checks dialog (template 501): the tab host of the check pages.
#include "quillon/toc/dlg_checks.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "fenestra/buttons.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/tools/check_rows.h"
#include "quillon/tools/checks_pages.h"
#include "quillon/base/tool_texts.h"
#include "toc/toc_text.h"

namespace quillon {

namespace {

// Bit 16 of the project flags.
constexpr std::uint32_t kS1000DFeatures = 0x10000;

DWORD uKindIcon(std::int32_t kind) {
  switch (kind) {
    case kCheckDocuments: return 1048;
    case kCheckGraphics: return 1049;
    case kCheckToc: return 1050;
    default: return 1046;
  }
}

}  // namespace

// Both conditions must hold: flags 0x10001 give the page for kCheckToc, but not for
// kCheckDocuments.
bool oChecksHaveExternalPage(std::int32_t kind, std::uint32_t projectFlags) {
  return kind == kCheckToc && (projectFlags & kS1000DFeatures) != 0;
}

// The id list is handed to the pages as the pointer received; the dialog itself neither copies nor
// frees it.
CDlgChecks::CDlgChecks(std::int32_t kind, const std::vector<int>* ids, CWnd* parent)
    : CDialogVX(501, 156, 353, parent), miCheckKind(kind) {
  SetTemplateSize(300, 220);
  setWindowTitle(qsTemplateText(L"Prüfungen", L"Checks"));
  mpTabs = new QTabWidget(this);
  SetDlgCtrlID(mpTabs, 1370);
  // Positions are in dialog units of the 300 by 220 template: the tabs span 7 to 293 across and
  // end at 193, which leaves room for the icon and the button below.
  mpTabs->setGeometry(MapDialogRect(7, 7, 286, 186));
  mpPageIntern = new CPPChecksIntern(kind, ids, ReadCheckProject(), this);
  mpTabs->addTab(mpPageIntern, qsToolText(quillon_msg::kInternal));
  // mpPageExtern is assigned in this branch alone, so code that uses it must allow for a dialog
  // with just the internal page.
  if (oChecksHaveExternalPage(kind, static_cast<std::uint32_t>(rOpenProject().miFlags))) {
    mpPageExtern = new CPPChecksExtern(kind, ids, this);
    mpTabs->addTab(mpPageExtern, qsToolText(quillon_msg::kExternal));
  }
  auto* icon = new QLabel(this);
  SetDlgCtrlID(icon, 1575);
  icon->setPixmap(hGetIconRes(uKindIcon(miCheckKind)).pixmap(32, 32));
  icon->setGeometry(MapDialogRect(7, 198, 20, 20));
  auto* close = new QPushButton(qsTemplateText(L"Schließen", L"Close"), this);
  // The button carries IDCANCEL and its click runs OnCancel, the dialog's usual way of closing.
  SetDlgCtrlID(close, IDCANCEL);
  close->setGeometry(MapDialogRect(243, 200, 50, 14));
  connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
}

}  // namespace quillon
