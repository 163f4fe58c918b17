// Help over Qt Help: the file's topics in our browser window, popups at the
// cursor, the viewer process.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QWhatsThis>

#include <memory>

#include "fenestra/help.h"
#include "fenestra/message_ids.h"
#include "fenestra/messages.h"
#include "fenestra/wnd.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/processes.h"
#include "help_viewer.h"
#include "startup/qt_text.h"
#include "win/utf8.h"

namespace {
// The default file for the overloads that take no file name.
std::string gsHelpFile;
bool goShiftF1Help = true;

// One help engine over a private collection, opened for one help file.
class CHelpStore {
 public:
  // Keeps the engine while the same file is asked for, otherwise builds a new one. msFile is set
  // only at the very end, so a file that failed to open is not taken for the open one at the next
  // call.
  bool oOpen(const std::string& file) {
    if (mpEngine && msFile == file) return true;
    if (!mDir.isValid() || !QCoreApplication::instance()) return false;
    // The engine belongs to the application and goes with it.
    delete mpEngine.data();
    mpEngine = new QHelpEngineCore(mDir.filePath(QStringLiteral("help.qhc")), QCoreApplication::instance());
    // Registering a help file writes to the collection, which a read-only engine refuses.
    mpEngine->setReadOnly(false);
    msFile.clear();
    if (!mpEngine->setupData()) return false;
    QString qch = QString::fromStdString(file);
    msNamespace = QHelpEngineCore::namespaceName(qch);
    if (msNamespace.isEmpty()) return false;
    // The collection file in mDir outlives the engine, so a help file opened earlier is still
    // registered. Registering its namespace a second time would fail.
    if (!mpEngine->registeredDocumentations().contains(msNamespace) && !mpEngine->registerDocumentation(qch))
      return false;
    msFile = file;
    return true;
  }
  // The help file lists its context ids as decimal identifiers, so 42 is looked up as "42". If
  // several pages carry the id, the first one is taken; an unknown id gives an empty URL.
  QUrl TopicOf(DWORD contextId) const {
    const QList<QHelpLink> links = mpEngine->documentsForIdentifier(QString::number(contextId));
    return links.isEmpty() ? QUrl() : links.first().url;
  }
  // Prefers a page named index.html in whatever folder, then the first HTML page. The URL is empty
  // if the file has no HTML page.
  QUrl DefaultTopic() const {
    const QList<QUrl> pages = mpEngine->files(msNamespace, QString(), QStringLiteral("html"));
    for (const QUrl& page : pages)
      if (page.fileName() == QLatin1String("index.html")) return page;
    return pages.isEmpty() ? QUrl() : pages.first();
  }
  QByteArray Data(const QUrl& url) const { return mpEngine->fileData(url); }
  // Parses the texts anew at each call. If several CntxtHelp.txt files define the same id, the one
  // read first wins.
  std::map<DWORD, std::wstring> Popups() const {
    std::map<DWORD, std::wstring> topics;
    const QList<QUrl> texts = mpEngine->files(msNamespace, QString(), QStringLiteral("txt"));
    for (const QUrl& url : texts) {
      if (url.fileName() != QLatin1String("CntxtHelp.txt")) continue;
      QByteArray data = Data(url);
      // The view points into data, which lives to the end of this pass; the topics hold converted
      // copies.
      oReadContextHelp(std::string_view(data.constData(), static_cast<std::size_t>(data.size())), topics);
    }
    return topics;
  }

 private:
  QTemporaryDir mDir;
  // The application deletes the engine as its child, while the store is static and lives longer.
  // QPointer then turns null, and oOpen does not use a dead engine.
  QPointer<QHelpEngineCore> mpEngine;
  std::string msFile;
  QString msNamespace;
};

// Built at the first call, so the temporary folder is not created before help is needed.
CHelpStore& Store() {
  static CHelpStore store;
  return store;
}

// The viewer deletes itself when closed. QPointer turns null then, and the next topic gets a new
// window.
QPointer<CHelpViewer>& ViewerWindow() {
  static QPointer<CHelpViewer> viewer;
  return viewer;
}

std::wstring sHelpTitle() { return sGetErrorTextW(eGetBasicLanguage(), fenestra_msg::kHelp) + L"..."; }

// Reports a missing file to the user itself, so callers just return on false. A null name is
// handled as an empty path.
bool oCheckHelpFile(const char* file) {
  std::string path = file ? file : "";
  if (oFileExist(path)) return true;
  std::wstring text = sGetErrorTextW(eGetBasicLanguage(), fundel_msg::kFileNotFound, sFromQ(QString::fromStdString(path)));
  MessageBoxExW(text.c_str(), sHelpTitle().c_str(), MB_ICONERROR, uGetMsgBoxLangID(eGetBasicLanguage()));
  return false;
}

void ShowTopicUrl(const QUrl& url) {
  if (!oHaveWidgetAppForHelp()) return;
  QPointer<CHelpViewer>& viewer = ViewerWindow();
  // The window asks Store() at each load and holds no engine pointer, so it keeps working after
  // oOpen has replaced the engine.
  if (!viewer) viewer = new CHelpViewer([](const QUrl& u) { return Store().Data(u); });
  viewer->ShowTopic(url);
}
}  // namespace

// Widgets need a QApplication; a QCoreApplication or QGuiApplication alone is not enough. The test
// by class name covers derived applications too.
bool oHaveWidgetAppForHelp() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && app->inherits("QApplication");
}

CHelpViewer* pGetHelpViewer() { return ViewerWindow().data(); }

void SetHelpFilename(const char* file) { gsHelpFile = file ? file : ""; }
const char* pcGetHelpFilename() { return gsHelpFile.c_str(); }
void EnableShiftF1Help(bool enable) { goShiftF1Help = enable; }
bool oIsShiftF1Help() { return goShiftF1Help; }

void HtmlHelpCloseAll() {
  if (CHelpViewer* viewer = ViewerWindow().data()) viewer->close();
  if (oHaveWidgetAppForHelp()) QWhatsThis::hideText();
}

void ShowHelp(DWORD contextId) { ShowHelp(contextId, pcGetHelpFilename()); }

// The id 0xFFFFFFFF asks for the default page directly. Another id without a topic brings a
// warning first, and then the default page is shown all the same.
void ShowHelp(DWORD contextId, const char* file) {
  if (!oCheckHelpFile(file)) return;
  CHelpStore& store = Store();
  if (!store.oOpen(file)) return;
  QUrl topic = contextId == 0xFFFFFFFFu ? store.DefaultTopic() : store.TopicOf(contextId);
  if (topic.isEmpty()) {
    std::wstring text = sGetErrorTextW(eGetBasicLanguage(), fenestra_msg::kHelpFileDoesNotContain, sFromQ(QString::fromUtf8(file)),
                                       sFromQ(QString::number(contextId)));
    MessageBoxExW(text.c_str(), sHelpTitle().c_str(), MB_ICONWARNING, uGetMsgBoxLangID(eGetBasicLanguage()));
    topic = store.DefaultTopic();
  }
  if (!topic.isEmpty()) ShowTopicUrl(topic);
}

void ShowHelp(DWORD helpId, const HELPINFO* info) { ShowHelp(helpId, info, pcGetHelpFilename()); }

// Unlike a missing topic above, a missing popup text ends the call silently. Only the file check
// shows a message.
void ShowHelp(DWORD helpId, const HELPINFO* info, const char* file) {
  if (!info || !oCheckHelpFile(file)) return;
  DWORD popupId = 0;
  // A QLabel counts as static text and gets no popup, unless its control id is 1 or 2.
  if (!oGetPopupId(helpId, info->iCtrlId, qobject_cast<QLabel*>(info->hItemHandle) != nullptr, popupId)) return;
  CHelpStore& store = Store();
  if (!store.oOpen(file) || !oHaveWidgetAppForHelp()) return;
  std::map<DWORD, std::wstring> popups = store.Popups();
  auto it = popups.find(popupId);
  if (it == popups.end()) return;
  // Recorded before the popup is shown, so oGetLastPopup returns the id and text of this call.
  SetLastPopup(popupId, it->second);
  QWhatsThis::showText(info->MousePos, qsFromW(it->second), info->hItemHandle);
}

// Looks for the viewer beside the running program, or in the working directory if there is no
// application object.
std::string sGetHelpViewerProgram() {
  QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
  return QDir(dir).filePath(QStringLiteral("FenestraHelpViewer")).toStdString();
}

void ShowHelpExtern(DWORD mapId) { ShowHelpExtern(pcGetHelpFilename(), mapId); }

void ShowHelpExtern(const char* file, DWORD mapId) {
  if (!oCheckHelpFile(file)) return;
  // Detached, reaped and with its standard streams on /dev/null.
  oStartProcessDetached(sUtf8ToUtf16(sGetHelpViewerProgram()),
                        {L"-mapid", std::to_wstring(mapId), sUtf8ToUtf16(file)});
}

bool oRelayHelp(CWnd* window, const QKeyEvent* key, DWORD helpId) {
  return oRelayHelp(window, key, helpId, pcGetHelpFilename());
}

// The result says whether the key was F1, not whether help appeared: Shift+F1 with the mode
// switched off, or without a window, still returns true and so counts as handled.
bool oRelayHelp(CWnd* window, const QKeyEvent* key, DWORD helpId, const char* file) {
  if (!key || key->type() != QEvent::KeyPress || key->key() != Qt::Key_F1) return false;
  if (!(key->modifiers() & Qt::ShiftModifier)) {
    ShowHelp(helpId, file);
  } else if (goShiftF1Help && window) {
    QWhatsThis::enterWhatsThisMode();
  }
  return true;
}
