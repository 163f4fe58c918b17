// The start page: greeting, version lines, the setup language, the read-me
// folder and the progress of the preparation.
#include <QDesktopServices>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

#include "description/description.h"
#include "description/language.h"
#include "entry/command_line.h"
#include "fundel/strings.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "pages/wizard_pages.h"
#include "run/run.h"
#include "text/system.h"
#include "vars/vars.h"

namespace {
// Page text keys in the order of the labels in mapInfo. SetTexts pairs the two by index and counts
// to seven, so a key added or removed here needs the same change in both places.
constexpr const char* gpcInfoKeys[] = {"Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9"};

struct SLanguageRow {
  const char* pcCode;
  const char* pcName;  // Latin-1
  unsigned uFlag;
};
// A code in the variable Languages is offered only if it has a row here; the number is the id
// passed to gGetSetupIcon. The name "Français" is written as two literals because the hex escape
// would otherwise swallow the "a" after it.
constexpr SLanguageRow gaLanguageRows[] = {{"de", "Deutsch", 130},
                                           {"en", "English", 131},
                                           {"fr", "Fran\xE7" "ais", 132},
                                           {"it", "Italiano", 133},
                                           {"es", "Espa\xF1" "ol", 134}};

QLabel* pLine(QWidget& body, QVBoxLayout& layout) {
  auto* label = new QLabel(&body);
  label->setAttribute(Qt::WA_TranslucentBackground);
  label->setWordWrap(true);
  layout.addWidget(label);
  return label;
}

// The states whose run needs the preparation (the weights and sizes).
bool oNeedsPreparation(eInstState state) {
  return state == eInstState::Install || state == eInstState::Update || state == eInstState::Patch ||
         state == eInstState::LogMissing;
}
}  // namespace

// With `prepared` true, InitPage starts no preparation and the page is ready at once. The widgets
// are only created here; their texts and visibility come from InitPage.
CDlgStart::CDlgStart(bool prepared) : CDlgBase(""), moPrepared(prepared) {
  auto* layout = new QVBoxLayout(&rBody());
  layout->setContentsMargins(0, 0, 0, 0);
  mpProductIcon = new QLabel(&rBody());
  mpProductIcon->setFixedSize(24, 24);
  mpProductIcon->hide();
  layout->addWidget(mpProductIcon);
  mpVersion = pLine(rBody(), *layout);
  mpVersion2 = pLine(rBody(), *layout);
  // The loop variable is a reference to the pointer, so each new label is stored in mapInfo
  // itself.
  for (QLabel*& line : mapInfo) line = pLine(rBody(), *layout);
  mpLink = pLine(rBody(), *layout);
  mpLink->setTextFormat(Qt::RichText);
  connect(mpLink, &QLabel::linkActivated, this, [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
  mpNotice = new QPlainTextEdit(&rBody());
  mpNotice->setReadOnly(true);
  mpNotice->setStyleSheet("background: white");
  layout->addWidget(mpNotice, 1);
  mpLanguages = new QTreeWidget(&rBody());
  mpLanguages->setColumnCount(1);
  mpLanguages->header()->hide();
  mpLanguages->setRootIsDecorated(false);
  mpLanguages->setSelectionBehavior(QAbstractItemView::SelectRows);
  mpLanguages->setMaximumHeight(90);
  layout->addWidget(mpLanguages);
  mpReadMe = new QPushButton(&rBody());
  mpReadMe->hide();
  layout->addWidget(mpReadMe, 0, Qt::AlignLeft);
  mpProgress = new QProgressBar(&rBody());
  mpProgress->setRange(0, 100);
  mpProgress->setTextVisible(false);
  mpProgress->setFixedHeight(12);
  layout->addWidget(mpProgress);
  layout->addStretch(0);
  connect(mpReadMe, &QPushButton::clicked, this, [this] { OpenReadMe(); });
  // Connected before the list is filled, which is why FillLanguages has to block the tree's
  // signals.
  connect(mpLanguages, &QTreeWidget::itemSelectionChanged, this, [this] { OnLanguageChanged(); });
}

void CDlgStart::InitPage() {
  rBack().hide();
  rBack().setEnabled(false);
  const QPixmap icon = QIcon("res/Appl.ico").pixmap(24, 24);
  if (!icon.isNull()) {
    mpProductIcon->setPixmap(icon);
    mpProductIcon->show();
  }
  rText1().setFont(gCFontTitle2());
  // The texts must be set before the notice and the link are tested below, since both are hidden
  // when their text is empty.
  SetTexts();
  FillLanguages();
  mpNotice->setVisible(!mpNotice->toPlainText().isEmpty());
  mpLink->setVisible(!mpLink->text().isEmpty());
  // A blocked setup leaves here, so neither the preparation nor the read-me button is reached.
  if (oIsSetupBlocked()) {
    // The engine said why; the user can only cancel.
    mpProgress->hide();
    rNext().hide();
    rNext().setEnabled(false);
    // Nobody is there to cancel a silent run: it ends by the Cancel path.
    if (oIsSilent()) QMetaObject::invokeMethod(this, [this] { OnCancel(); }, Qt::QueuedConnection);
    return;
  }
  // There are two ways to become ready. Either the thread is started and MakeReady finishes the
  // job later, or the page is ready now. In the first case ShowReadMeButton below returns without
  // effect, because moReady is not set yet.
  if (oNeedsPreparation(eGetInstState()) && !moPrepared) {
    rNext().setEnabled(false);
    StartPreReadThread();
  } else {
    mpProgress->hide();
    rNext().setEnabled(true);
    moReady = true;
  }
  ShowReadMeButton();
}

// Runs at page start and again after each language change, so each branch must set the visibility
// of the second version line anew; it is shown first and hidden only when there is nothing to put
// in it.
void CDlgStart::SetTexts() {
  SetBaseTexts();
  const SProductData& product = gProductData;
  const std::string text2 = pcGetPageText("Text2");
  // The text is split around its mark: "Version %1 for servers" gives "Version " and " for
  // servers", and the 2 skips the mark itself. Without a mark the whole text is `before` and
  // `after` is empty.
  const std::size_t mark = text2.find("%1");
  const std::string before = mark == std::string::npos ? text2 : text2.substr(0, mark);
  const std::string after = mark == std::string::npos ? "" : text2.substr(mark + 2);
  mpVersion2->show();
  // A patch number wins over the main version, and the main version over the plain set-up version.
  if (!product.sPatchNo.empty()) {
    mpVersion2->setText(sQt(("Patch " + product.sPatchNo).c_str()));
    SetVersionLine(product.sSetupVersion);
  } else if (!product.sMainVersion.empty()) {
    // The product's own prefix replaces only the part before the mark; the part after it is kept.
    // Without a mark in Text2 the second line is left blank.
    const std::string prefix = product.sMainVersionPrefix.empty() ? before : product.sMainVersionPrefix;
    mpVersion2->setText(mark == std::string::npos ? QString() : sQt((prefix + product.sMainVersion + after).c_str()));
    SetVersionLine(product.sSetupVersion);
  } else {
    if (mark != std::string::npos) SetVersionLine(product.sSetupVersion);
    mpVersion2->hide();
  }
  for (int line = 0; line < 7; ++line) mapInfo[line]->setText(sQt(pcGetPageText(gpcInfoKeys[line])));
  mpNotice->setPlainText(sQt(pcGetPageText("Licence")));
  // The address is used both as the link target and as the visible text of a rich-text label.
  // Escaping keeps an ampersand or a quote in it from being read as markup.
  const QString link = sQt(pcGetPageText("WebLink")).toHtmlEscaped();
  mpLink->setText(link.isEmpty() ? QString() : "<a href=\"" + link + "\">" + link + "</a>");
  mpReadMe->setText(sQt(pcGetText("DlgMainReadMeTooltip")));
}

void CDlgStart::SetVersionLine(const std::string& version) {
  std::string line = sGetMsgText(msg::uVersionWord, "") + " " + version;
  const std::string& snapshot = gProductData.sSnapshot;
  if (!snapshot.empty()) line += "  |  SNAPSHOT " + snapshot;
  mpVersion->setText(sQt(line.c_str()));
}

// The count is that of the codes in mvsLanguages, so FillLanguages splits them before asking. A
// list 300 wide gives a column of 276 for three languages and 296 for two.
int CDlgStart::iLanguageColumnWidth(int listWidth) const {
  return listWidth - (mvsLanguages.size() >= 3 ? 24 : 4);
}

void CDlgStart::FillLanguages() {
  mvsLanguages.clear();
  if (const std::string codes = sGetSetupVar("Languages"); !codes.empty()) SplitString(mvsLanguages, codes, ',');
  // With no code or a single one there is nothing to choose, so the list is hidden and the
  // Language variable stays untouched.
  if (mvsLanguages.size() < 2) {
    mpLanguages->hide();
    return;
  }
  mpLanguages->setColumnWidth(0, iLanguageColumnWidth(mpLanguages->width()));
  const std::string current = sGetSetupVar("Language");
  // Selecting the current language below would otherwise fire OnLanguageChanged, which writes the
  // variable and sets all texts again.
  const QSignalBlocker quiet(mpLanguages);
  for (std::size_t index = 0; index < mvsLanguages.size(); ++index) {
    for (const SLanguageRow& row : gaLanguageRows) {
      if (mvsLanguages[index] != row.pcCode) continue;
      auto* item = new QTreeWidgetItem(mpLanguages, {sQt(row.pcName)});
      item->setIcon(0, gGetSetupIcon(row.uFlag));
      // The item carries its index in mvsLanguages because codes without a row are skipped. With
      // "xx,de" the German entry is the first line of the list but holds 1.
      item->setData(0, Qt::UserRole, static_cast<int>(index));
      if (mvsLanguages[index] == current) {
        item->setSelected(true);
        mpLanguages->setCurrentItem(item);
      }
    }
  }
}

void CDlgStart::OnLanguageChanged() {
  const QList<QTreeWidgetItem*> selected = mpLanguages->selectedItems();
  // The selection can also become empty; the language chosen last then stays in force.
  if (selected.isEmpty()) return;
  const int index = selected.front()->data(0, Qt::UserRole).toInt();
  // The variable is written first, so that the texts are fetched again under the new language.
  pGetSetupVars()->SetVar("Language", mvsLanguages[static_cast<std::size_t>(index)], false, false);
  SetTexts();
}

void CDlgStart::SetProgress(int position) { mpProgress->setValue(position); }

void CDlgStart::MakeReady() {
  mpProgress->hide();
  // Must be set before the next call, which does nothing while the page is not ready.
  moReady = true;
  ShowReadMeButton();
  // Without a window the preparation's end is where the run goes on.
  if (oIsSilent())
    if (IWizardHost* host = pGetWizardHost()) host->PostNextPress();
}

void CDlgStart::ShowReadMeButton() {
  if (!moReady) return;
  const std::string candidate = sGetModuleDir() + "/_ReadMe_";
  std::error_code error;
  // The overload with an error code returns false for a missing or unreadable folder instead of
  // throwing. The path is stored only on success, and OpenReadMe relies on that.
  if (std::filesystem::is_directory(candidate, error)) msReadMeDir = candidate;
  if (msReadMeDir.empty()) return;
  mpReadMe->setIcon(gGetSetupIcon(171));
  mpReadMe->setText(sQt(pcGetText("DlgMainReadMeTooltip")));
  mpReadMe->show();
}

// Reached from the button and from F1. The key works while the button is still hidden, so an empty
// path has to be handled here.
void CDlgStart::OpenReadMe() const {
  if (!msReadMeDir.empty()) QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(msReadMeDir)));
}

void CDlgStart::keyPressEvent(QKeyEvent* event) {
  // F1 ends here; every other key goes on to the base page.
  if (event->key() == Qt::Key_F1) return OpenReadMe();
  CDlgBase::keyPressEvent(event);
}
