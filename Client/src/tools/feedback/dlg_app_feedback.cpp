/*
 * Lets the user rate the program with one to five stars, add a comment and send both. The
 * constructor lays out the widgets with placeholder texts, OnInitDialog completes them, and a
 * click on a star goes through SetRating, which keeps miRating and the star pictures in step. OnOK
 * insists on a rating, asks for confirmation and hands the data to oSendFeedback. If sending
 * fails, it offers a prefilled mail from sFeedbackMailLink instead.
 */
#include "quillon/tools/dlg_app_feedback.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <cmath>
#include <QUrl>

#include "fenestra/messages.h"
#include "fenestra/msgbox.h"
#include "fenestra/wnd.h"
#include "fundel/convert.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "quillon/base/message_ids.h"
#include "quillon/tools/feedback_request.h"

namespace {

constexpr UINT kInformation = 0x40;

// Every language other than German gets the English texts.
bool oEnglish() { return eGetUserLanguage() != eLangGerman; }
QString sPick(const wchar_t* english, const wchar_t* german) {
  return QString::fromWCharArray(oEnglish() ? english : german);
}
// An empty parameter is passed on as a null pointer, so it counts the same as no parameter.
std::wstring sMessage(DWORD id, const std::wstring& parameter = {}) {
  return sGetErrorTextW(eGetUserLanguage(), MsgId{id}, parameter.empty() ? nullptr : parameter.c_str());
}

// The star icons (1033 chosen, 1034 not), painted: the icon theme of the
// machine may have no star.
QIcon StarIcon(bool chosen) {
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QPolygonF star;
  // Ten corners, 36 degrees apart, alternate between the outer radius 15 and the inner radius 6.5.
  // Since y grows downwards, the start angle of -90 degrees points up: corner 0 lies at (16, 1.5)
  // and corner 1 at about (19.8, 11.2).
  for (int corner = 0; corner < 10; ++corner) {
    const double radius = corner % 2 == 0 ? 15.0 : 6.5;
    const double angle = -M_PI / 2 + corner * M_PI / 5;
    star << QPointF(16 + radius * std::cos(angle), 16.5 + radius * std::sin(angle));
  }
  painter.setPen(QPen(chosen ? QColor(190, 140, 0) : QColor(150, 150, 150), 1.6));
  painter.setBrush(chosen ? QColor(255, 200, 30) : QColor(0, 0, 0, 0));
  painter.drawPolygon(star);
  return QIcon(picture);
}

}  // namespace

CDlgAppFeedback::CDlgAppFeedback(CWnd* parent) : CDialogVX(605, 154, 353, parent) {
  setWindowTitle(sPick(L"Send Feedback", L"Feedback senden"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(sPick(L"Please rate Veltrona\u00ae ZERAN: (*)", L"Bewerten Sie Veltrona\u00ae ZERAN: (*)")),
                    0, 0, 1, 3);
  auto* stars = new QHBoxLayout;
  const QRect starSize = MapDialogRect(0, 0, 16, 16);
  for (int place = 1; place <= 5; ++place) {
    auto* star = new CMFCButtonEx(this);
    star->setObjectName(QString("star%1").arg(place));
    star->setFixedSize(starSize.size());
    star->setFlat(true);
    // The place is captured by value, so each star keeps its own number after the loop has moved
    // on.
    connect(star, &QPushButton::clicked, this, [this, place] { SetRating(place); });
    stars->addWidget(star);
    // The star for place n must sit at index n - 1; SetRating and oStarChosen both count on this
    // order.
    mvStars.push_back(star);
  }
  stars->addStretch();
  layout->addLayout(stars, 1, 0, 1, 3);
  layout->addWidget(new QLabel(sPick(L"Comment (optional):", L"Kommentar (optional):")), 2, 0, 1, 3);
  mpComment = new QPlainTextEdit(this);
  mpComment->setTabChangesFocus(true);
  layout->addWidget(mpComment, 3, 0, 1, 3);
  layout->setRowStretch(3, 1);
  // The "(I) " here and the "[icon]" of the send button are placeholders which OnInitDialog
  // replaces by symbols. A changed text must keep them exactly, in both languages, or the
  // replacement finds nothing.
  mpHint = new QLabel(sPick(L"(I) Only the information visible here is transmitted.",
                            L"(I) Es werden nur die hier sichtbaren Angaben \u00fcbermittelt."));
  mpHint->setEnabled(false);
  mpHint->setWordWrap(true);
  layout->addWidget(mpHint, 4, 0, 1, 2);
  mpVersion = new QLabel(QStringLiteral("Version: "));
  mpVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(mpVersion, 4, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  mpSend = new QPushButton(sPick(L"[icon] Send", L"[icon] Senden"), this);
  mpSend->setDefault(true);
  mpClose = new QPushButton(sPick(L"Close", L"Schlie\u00dfen"), this);
  connect(mpSend, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(mpClose, &QPushButton::clicked, this, [this] { OnCancel(); });
  buttons->addWidget(mpSend);
  buttons->addWidget(mpClose);
  layout->addLayout(buttons, 5, 0, 1, 3);
  resize(MapDialogRect(0, 0, 280, 170).size());
}

BOOL CDlgAppFeedback::OnInitDialog() {
  CDialogVX::OnInitDialog();
  // The size reached by now becomes the lower limit, so the user can enlarge the dialog but not
  // shrink it below its layout.
  setMinimumSize(size());
  for (CMFCButtonEx* star : mvStars) oAddButtonITT(star, eButVoting2, quillon_msg::kRating, &mToolTip, eGetUserLanguage());
  // Gives each star its first "chosen" property and picture, so the display agrees with miRating
  // before any click.
  SetRating(miRating);
  mpHint->setText(mpHint->text().replace(QStringLiteral("(I) "), QString::fromWCharArray(L"\u2139 ")));
  std::wstring version;
  sGetAppVersion(version);
  mpVersion->setText(mpVersion->text() + QString::fromStdWString(version));
  mpSend->setText(mpSend->text().replace(QStringLiteral("[icon]"), QString::fromWCharArray(L"\u2714")));
  return TRUE;
}

// The single place where the rating changes. A rating of 3 fills the stars 1 to 3 and leaves 4 and
// 5 grey; clicking a lower star later takes the higher ones back.
void CDlgAppFeedback::SetRating(int rating) {
  miRating = rating;
  const QIcon chosen = StarIcon(true);
  const QIcon unchosen = StarIcon(false);
  for (int place = 1; place <= static_cast<int>(mvStars.size()); ++place) {
    CMFCButtonEx* star = mvStars[static_cast<std::size_t>(place - 1)];
    star->setIcon(place <= rating ? chosen : unchosen);
    // An icon cannot be asked which picture it shows, so the state is also kept as a property for
    // oStarChosen to read.
    star->setProperty("chosen", place <= rating);
    star->repaint();
  }
}

// A place outside the row gives false. So does a star before the first SetRating, because a
// property that was never set reads as false.
bool CDlgAppFeedback::oStarChosen(int place) const {
  return place >= 1 && place <= static_cast<int>(mvStars.size()) &&
         mvStars[static_cast<std::size_t>(place - 1)]->property("chosen").toBool();
}

// The edit field separates lines by a bare line feed; "a\nb" becomes "a\r\nb" here. The mail link
// encodes these pairs as line breaks, while sFeedbackCommentB64 drops the carriage returns again.
std::wstring CDlgAppFeedback::sComment() const {
  std::wstring comment;
  for (wchar_t c : mpComment->toPlainText().toStdWString()) {
    if (c == L'\n') comment += L'\r';
    comment += c;
  }
  return comment;
}

// The dialog closes only after a successful transmission or after the mail link was handed over.
// With no rating, a No to the question or a declined mail it stays open and keeps the input.
void CDlgAppFeedback::OnOK() {
  const std::wstring title = sMessage(quillon_msg::kSendFeedback);
  if (miRating == 0) {
    iErrorMsgBox(title.c_str(), sMessage(fundel_msg::kFillAllRequiredFields).c_str(), kInformation);
    return;
  }
  CDlgYesNo question(eGetUserLanguage(), 0, sMessage(quillon_msg::kWantSubmitFeedbackNow), 1056);
  if (question.DoModal() == IDNO) return;
  std::wstring version;
  sGetAppVersion(version);
  const std::wstring comment = sComment();
  DWORD status = 0;
  // Override cursors are stacked, so this call needs its restoreOverrideCursor on every way on; no
  // return may be put between the two.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool sent = oSendFeedback(sToString(version), miRating, comment, status);
  QApplication::restoreOverrideCursor();
  if (sent) {
    iErrorMsgBox(title.c_str(), sMessage(quillon_msg::kVielenDankFRIhre).c_str(), kInformation);
    done(IDOK);
    return;
  }
  std::wstring number = std::to_wstring(status);
  // The status goes into the message as text: 500 shows as "500", 403 as "403 / Firewall".
  if (status == 403) number += L" / Firewall";
  if (iErrorMsgBox(title.c_str(), sMessage(quillon_msg::kOopsFeedbackCouldNotSent, number).c_str(), MB_ICONQUESTION | MB_YESNO) != IDYES) return;
  // The link is already percent-encoded. Reading it as encoded keeps sequences such as %0D%0A from
  // being encoded a second time.
  QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(
      sFeedbackMailLink(version, miRating, comment, oEnglish())), QUrl::TolerantMode));
  done(IDOK);
}
