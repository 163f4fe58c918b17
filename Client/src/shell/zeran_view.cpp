/*
 * Implements the main frame's central widget, which passes commands on to their handlers and
 * paints the header band. The constructor registers the view in several global pointers and sets
 * up the local cache; the destructor undoes the registration after closing the connection.
 * StartView runs once the frame is visible and ends by starting the logon.
 */
#include "quillon/base/commands.h"
#include "quillon/shell/zeran_view.h"

#include "quillon/base/session_snapshot.h"

#include <QLinearGradient>
#include <QPainter>

#include "fenestra/messages.h"
#include "fundel/processes.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/not_built.h"
#include "quillon/cache/local_cache.h"
#include "quillon/server/binding.h"
#include "quillon/server/session_calls.h"
#include "quillon/shell/command_handlers.h"
#include "quillon/shell/command_table.h"
#include "quillon/shell/frame_services.h"
#include "quillon/shell/list_cache_link.h"
#include "quillon/shell/logon.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/view_operations.h"
#include "quillon/tools/link_server.h"
#include "quillon/tools/plugin_update.h"

using C = eCommand;

// Does not own the view; valid from the constructor to the end of the destructor and null
// otherwise.
CZeranView* gpMainView = nullptr;

// The path settings are read here and written back by the destructor, so changes made in between
// last beyond this run.
CZeranView::CZeranView(QWidget* parent) : QWidget(parent), mSettings(ReadPathSettings()) {
  gLocalCache.SetRootPath(rsCacheRoot());
  gLocalCache.SetSizeLimit(uGetCacheSizeLimit());
  AttachListsToLocalCache();
  gpMainView = this;
  SetMainView(this);
  SetShellView(this);
  setFocusPolicy(Qt::StrongFocus);
  connect(&mTimer, &QTimer::timeout, this, [this] { OnTimer(2); });
  mfnServerMessages = ShowServerMessageDialog;
  mfnReleaseCheckouts = [](int projectId) { gLocalCache.ReleaseVanishedCheckouts(projectId); };
  setMinimumSize(200, 120);
  ResetAllCommandFlags();
}

CZeranView::~CZeranView() {
  // The connection and the link server are stopped while the view is still registered, so code
  // reached from these calls still finds it. The pointers are cleared last.
  RpcDisconnect();
  StopZeranLink();
  WritePathSettings(mSettings);
  SetShellView(nullptr);
  SetMainView(nullptr);
  gpMainView = nullptr;
}

void CZeranView::ResetAllCommandFlags() {
  mCommandFlags.fill(0);
  miContextColumn = 0;
  moContextFilterable = false;
}

void CZeranView::CyclePaneFocus(int step) {
  if (gpMainFrame) gpMainFrame->CyclePaneFocus(step);
}

// Commands of other owners are ignored without a message. The language commands form a block of
// ids and are tested as a range before the switch; the rest go to the handler table. An id that
// finds no handler there brings a notice with its number, such as "command 1234".
void CZeranView::OnCommand(std::uint32_t id, eCommandPlace place) {
  if (eGetCommandOwner(id) != eCommandOwner::kView) return;
  if (kDocLanguageBlock.oHolds(id)) {
    OnDocLanguage(id);
    return;
  }
  switch (static_cast<eCommand>(id)) {
    case C::kNewLogin: StartLogon(); return;
    case C::kDocumentLanguage: OnDocLanguageDialog(); return;
    default: break;
  }
  if (oRunCommandHandler(id, rGetViewOperations(), place, this)) return;
  const std::string name = "command " + std::to_string(id);
  WarnNotBuiltYet(name.c_str());
}

void CZeranView::SetLoggedOn(bool loggedOn) {
  mbLoggedOn = loggedOn;
  update();
}

void CZeranView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(245, 247, 250));
  // Header band of our own artwork: a blue gradient with the product word.
  const QRect header(0, 0, width(), 72);
  QLinearGradient gradient(header.topLeft(), header.topRight());
  gradient.setColorAt(0, QColor(0, 58, 115));
  // The right end of the band is blue when logged on and grey otherwise; SetLoggedOn asks for the
  // repaint that shows the change.
  gradient.setColorAt(1, mbLoggedOn ? QColor(40, 120, 190) : QColor(110, 120, 135));
  painter.fillRect(header, gradient);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setPixelSize(30);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(header.adjusted(20, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("ZERAN"));
  font.setPixelSize(14);
  font.setBold(false);
  painter.setFont(font);
  painter.drawText(header.adjusted(0, 0, -20, 0), Qt::AlignVCenter | Qt::AlignRight,
                   QString::fromStdWString(gsServerHost));
}

void StartView() {
  if (gpMainFrame) gpMainFrame->setWindowTitle(QString::fromStdWString(sProductTitle()));
  // The count includes this process, so 2 is the first value that means another client. The start
  // goes on after the message.
  if (uExistOwnProcess("quillon") > 1) oErrorInfo(quillon_msg::kAnotherInstanceSoftwareAlreadyRunning);  // another client of this user
  int kind = 0;
  // When the call fails, giDatabaseKind keeps its earlier value and the start continues.
  if (oRpcGetDatabaseKind(rSession(), kind)) giDatabaseKind = kind;
  UpdateFrameMakerPlugin();
  StartLogon();
}
