#include "quillon/tools/dlg_about.h"

#include "quillon/base/session_snapshot.h"
#include "quillon/tools/build_version.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "fenestra/buttons.h"
#include "fenestra/msgbox.h"
#include "fundel/versions.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/tool_texts.h"
#include "quillon/tools/client_resources.h"

#ifndef QUILLON_ABOUT_TEAM
#define QUILLON_ABOUT_TEAM "The ZERAN development team"
#endif
#ifndef QUILLON_ABOUT_FORMER
#define QUILLON_ABOUT_FORMER "Everyone who worked on earlier releases"
#endif
#ifndef QUILLON_ABOUT_MAKER
#define QUILLON_ABOUT_MAKER "Veltrona\n(c) Veltrona\nAll rights reserved."
#endif
#ifndef QUILLON_SUPPORT_MAIL
#define QUILLON_SUPPORT_MAIL "support@zeran.invalid"
#endif
#ifndef QUILLON_WEB_SITE
#define QUILLON_WEB_SITE "https://www.zeran.invalid"
#endif

namespace {

constexpr UINT kTemplateAbout = 100;

QFont BoldTahoma(int pixels) {
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(pixels);
  font.setWeight(QFont::Bold);
  return font;
}

QLabel* pLink(const QString& target, const QString& text, QWidget* parent) {
  auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), text.toHtmlEscaped()), parent);
  link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  QObject::connect(link, &QLabel::linkActivated, link, [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
  return link;
}

}  // namespace

std::wstring sAboutCredits() {
  return sToolText(quillon_msg::kTeamActual) + L"\n" + QStringLiteral(QUILLON_ABOUT_TEAM).toStdWString() + L"\n\n" +
         sToolText(quillon_msg::kFurthermoreInvolved) + L"\n" + QStringLiteral(QUILLON_ABOUT_FORMER).toStdWString();
}

std::wstring sAboutVersion() { return sGetBuildVersion(); }

const QFont& CDlgAbout::rGetFont14() {
  static const QFont font = BoldTahoma(14);
  return font;
}

const QFont& CDlgAbout::rGetFont9() {
  static const QFont font = BoldTahoma(9);
  return font;
}

CDlgAbout::CDlgAbout() : CDialogVX(kTemplateAbout, 0, 0xFFFFFFFFu, nullptr) {
  setWindowTitle(qsTemplateText(L"\u00dcber Veltrona\u00ae ZERAN", L"About Veltrona\u00ae ZERAN"));
  auto* layout = new QHBoxLayout(this);
  mpIcon = new QLabel(this);
  mpIcon->setPixmap(hGetClientIcon(kIdiApplication).pixmap(32, 32));
  mpIcon->setAlignment(Qt::AlignTop);
  SetDlgCtrlID(mpIcon, 1000);
  layout->addWidget(mpIcon, 0, Qt::AlignTop);
  auto* text = new QVBoxLayout;
  auto* title = new QHBoxLayout;
  auto* maker = new QLabel(QStringLiteral("V e l t r o n a"), this);
  auto* mark = new QLabel(QString::fromWCharArray(L"\u00ae"), this);
  auto* product = new QLabel(QStringLiteral("Z E R A N"), this);
  SetDlgCtrlID(maker, 1003);
  SetDlgCtrlID(mark, 1008);
  SetDlgCtrlID(product, 1009);
  mark->setAlignment(Qt::AlignTop);
  title->addWidget(maker);
  title->addWidget(mark);
  title->addSpacing(8);
  title->addWidget(product);
  title->addStretch(1);
  text->addLayout(title);
  auto* version = new QHBoxLayout;
  version->addWidget(new QLabel(QStringLiteral("Version:"), this));
  mpVersion = new QLabel(this);
  SetDlgCtrlID(mpVersion, 1459);
  version->addWidget(mpVersion, 1);
  text->addLayout(version);
  text->addWidget(new QLabel(QStringLiteral(QUILLON_ABOUT_MAKER), this));
  mpMail = pLink(QStringLiteral("mailto:" QUILLON_SUPPORT_MAIL), QStringLiteral(QUILLON_SUPPORT_MAIL), this);
  mpWeb = pLink(QStringLiteral(QUILLON_WEB_SITE), QStringLiteral(QUILLON_WEB_SITE), this);
  SetDlgCtrlID(mpMail, 1001);
  SetDlgCtrlID(mpWeb, 1002);
  text->addWidget(mpMail);
  text->addWidget(mpWeb);
  auto* close = new QPushButton(qsTemplateText(L"Schlie\u00dfen", L"Close"), this);
  close->setDefault(true);
  SetDlgCtrlID(close, IDOK);
  connect(close, &QPushButton::clicked, this, [this] { OnOK(); });
  text->addWidget(close, 0, Qt::AlignRight);
  layout->addLayout(text, 1);
}

BOOL CDlgAbout::OnInitDialog() {
  CDialogVX::OnInitDialog();
  for (int id : {1003, 1009}) GetDlgItem(id)->setFont(rGetFont14());
  GetDlgItem(1008)->setFont(rGetFont9());
  mpIcon->setCursor(Qt::PointingHandCursor);
  mpVersion->setText(QString::fromStdWString(sAboutVersion()));
  return TRUE;
}

bool CDlgAbout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mpIcon && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    ShowCredits();
    return true;
  }
  return CDialogVX::eventFilter(watched, event);
}

void CDlgAbout::ShowCredits() {
  CDlgOK(static_cast<eLanguage>(rSession().miLanguage), quillon_msg::kVeltronaZeranDesignedDeveloped, sAboutCredits(), kIdiDialog).DoModal();
}
