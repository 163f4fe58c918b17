// The clipboard calls over the toolkit's clipboard. Text formats map to the
// toolkit's text; other formats travel as application-specific MIME data.
#include "clipboard_provider.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <mutex>
#include <string>

#include "clipboard/clipboard.h"
#include "ui_thread.h"

namespace {

// The format number becomes part of the MIME name, so format 50000 travels as
// application/x-zeran-clipboard-50000 and formats never share an entry.
QString FormatMime(UINT format) { return QStringLiteral("application/x-zeran-clipboard-%1").arg(format); }

// Joins byte pairs with the low byte first and stops at the first zero unit, so the bytes 41 00 00
// 00 give "A". A single byte left over at the end is ignored.
QString Utf16LeToQString(const std::string& bytes) {
  std::u16string units;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8));
    if (unit == 0) break;
    units.push_back(unit);
  }
  return QString::fromStdU16String(units);
}

std::string QStringToUtf16Le(const QString& text) {
  std::string bytes;
  for (QChar c : text) {
    bytes.push_back(static_cast<char>(c.unicode() & 0xFF));
    bytes.push_back(static_cast<char>(c.unicode() >> 8));
  }
  // The text ends in a zero unit of two bytes, so even an empty text yields two bytes.
  bytes.append(2, '\0');
  return bytes;
}

// Writes collect in mPending between oOpen and Close and reach the toolkit's clipboard together at
// Close. Reads go straight to that clipboard, so data set in the current session is not seen
// before Close. mMutex guards the three fields below.
class CQtClipboardProvider : public IClipboardProvider {
 public:
  bool oOpen() override {
    std::lock_guard lock(mMutex);
    if (mbOpen || !oHaveGuiApp()) return false;
    mbOpen = true;
    mbChanged = false;
    mPending.clear();
    return true;
  }
  void Close() override {
    std::map<UINT, std::string> pending;
    bool changed = false;
    {
      // The pending data is swapped out under the lock and the lock is released before the
      // blocking call to the application's thread. Holding it there could deadlock with a
      // clipboard call waiting on that thread.
      std::lock_guard lock(mMutex);
      if (!mbOpen) return;
      mbOpen = false;
      changed = mbChanged;
      pending.swap(mPending);
    }
    // A session that only read leaves the clipboard as it was.
    if (!changed) return;
    RunOnUiThread([&pending] {
      if (!oHaveGuiApp()) return;
      auto* data = new QMimeData;
      // The map runs in ascending format order, so CF_TEXT (1) comes before CF_UNICODETEXT (13)
      // and the Unicode text replaces the Latin-1 one when both were set.
      for (const auto& [format, bytes] : pending) {
        if (format == CF_UNICODETEXT)
          data->setText(Utf16LeToQString(bytes));
        else if (format == CF_TEXT)
          data->setText(QString::fromLatin1(bytes.c_str()));
        else
          data->setData(FormatMime(format), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
      }
      // The clipboard takes ownership of the data object.
      QGuiApplication::clipboard()->setMimeData(data);
    });
  }
  bool oEmpty() override {
    std::lock_guard lock(mMutex);
    if (!mbOpen) return false;
    mPending.clear();
    // Counts as a change by itself: Close then puts an empty data object on the clipboard even if
    // nothing was set afterwards.
    mbChanged = true;
    return true;
  }
  bool oSetData(UINT format, const std::string& bytes) override {
    std::lock_guard lock(mMutex);
    if (!mbOpen) return false;
    mPending[format] = bytes;
    mbChanged = true;
    return true;
  }
  bool oGetData(UINT format, std::string& bytes) override {
    {
      std::lock_guard lock(mMutex);
      if (!mbOpen) return false;
    }
    return oReadFormat(format, bytes);
  }
  bool oHasFormat(UINT format) override {
    std::string bytes;
    return oReadFormat(format, bytes);
  }

 private:
  static bool oReadFormat(UINT format, std::string& bytes) {
    bool found = false;
    RunOnUiThread([&] {
      if (!oHaveGuiApp()) return;
      const QMimeData* data = QGuiApplication::clipboard()->mimeData();
      if (!data) return;
      if (format == CF_UNICODETEXT && data->hasText()) {
        bytes = QStringToUtf16Le(data->text());
        found = true;
      } else if (format == CF_TEXT && data->hasText()) {
        bytes = data->text().toLatin1().toStdString();
        // The terminating zero is part of the data, so "AB" gives three bytes.
        bytes.push_back('\0');
        found = true;
      } else if (data->hasFormat(FormatMime(format))) {
        QByteArray raw = data->data(FormatMime(format));
        bytes.assign(raw.constData(), static_cast<std::size_t>(raw.size()));
        found = true;
      }
    });
    return found;
  }

  std::mutex mMutex;
  bool mbOpen = false;
  bool mbChanged = false;
  std::map<UINT, std::string> mPending;
};

}  // namespace

void InstallQtClipboardProvider() {
  // Static storage keeps the registered pointer valid after this function returns.
  static CQtClipboardProvider provider;
  if (oHaveGuiApp() && !pGetClipboardProvider()) SetClipboardProvider(&provider);
}
