// The library's RTF subset: writer and reader.
#include <QBuffer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <cctype>
#include <cstdint>
#include <map>
#include <vector>

#include "fenestra/richlog.h"

namespace fenestra_rtf {

// --- Writing --------------------------------------------------------------------

void AppendEscaped(std::string& out, const QString& text) {
  for (QChar c : text) {
    char16_t unit = c.unicode();
    if (unit == '\\' || unit == '{' || unit == '}') {
      out += '\\';
      out += static_cast<char>(unit);
    } else if (unit == '\t') {
      out += "\\tab ";
    } else if (unit == 0x2028 || unit == '\n') {
      out += "\\line ";
    } else if (unit >= 0x20 && unit < 0x7F) {
      out += static_cast<char>(unit);
    } else if (unit >= 0x80) {
      out += "\\u" + std::to_string(static_cast<int>(static_cast<std::int16_t>(unit))) + "?";
    }
  }
}

QString qsFamilyOf(const QTextCharFormat& format, const QTextDocument& document) {
  QStringList families = format.fontFamilies().toStringList();
  if (!families.isEmpty() && !families.first().isEmpty()) return families.first();
  return document.defaultFont().family();
}

std::string sHex(const QByteArray& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(static_cast<std::size_t>(bytes.size()) * 2 + bytes.size() / 64 + 1);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    out += digits[b >> 4];
    out += digits[b & 15];
    // Breaks the line after 64 bytes, that is 128 digits. The reader ignores the breaks because
    // they are not hex digits.
    if (i % 64 == 63) out += '\n';
  }
  return out;
}

QImage ImageOf(const QTextDocument& document, const QTextImageFormat& format) {
  QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
  if (resource.canConvert<QImage>()) return resource.value<QImage>();
  return {};
}

// --- Reading --------------------------------------------------------------------

enum class eDest { Text, FontTable, ColorTable, Pict, Skip };

// What an RTF group inherits: oParse saves a copy at '{' and restores it at '}', so formats and
// the destination end with their group.
struct SState {
  int iFont = 0;
  int iHalfPoints = 0;  // 0: the document's size
  int iColor = 0;
  bool oBold = false;
  bool oItalic = false;
  int iUnicodeSkip = 1;
  eDest eDestination = eDest::Text;
};

struct SRun {
  enum eKind { eText, eBreak, eImage } eType = eText;
  QString sText;
  SState sFormat;
  QImage image;
};

// -1 marks a component that was not given. An entry with none at all stands for the default
// colour, as in the empty first entry that sDocumentToRtf writes.
struct SColor {
  int r = -1, g = -1, b = -1;
};

// Reads RTF in one pass into a flat list of runs plus the font and colour tables. Runs keep just
// the table numbers; FormatOf looks them up after parsing.
class CReader {
 public:
  explicit CReader(const std::string& rtf) : mText(rtf) {}

  // Succeeds only if the text starts with "{\rtf" after optional white space and that outer group
  // is closed. On failure the runs gathered so far are not meant for use.
  bool oParse() {
    std::size_t start = mText.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || mText.compare(start, 5, "{\\rtf") != 0) return false;
    mPos = start;
    while (mPos < mText.size()) {
      char c = mText[mPos];
      if (c == '{') {
        // Limits the nesting, so that input full of opening braces cannot make the stack grow
        // without end.
        if (mvStack.size() >= 1000) return false;
        mvStack.push_back(mState);
        mbStarDest = false;
        // Substitute characters still to be skipped do not carry over a group's border.
        miSkip = 0;
        ++mPos;
      } else if (c == '}') {
        if (mvStack.empty()) return false;
        // Must run before the state is restored, because it looks at the destination of the group
        // that is closing.
        EndGroup();
        mState = mvStack.back();
        mvStack.pop_back();
        miSkip = 0;
        ++mPos;
        if (mvStack.empty()) return true;  // what follows the document is ignored
      } else if (c == '\\') {
        ++mPos;
        ControlSequence();
      } else if (c == '\r' || c == '\n') {
        // Bare line breaks in RTF merely lay out the source; a paragraph needs a control word.
        ++mPos;
      } else {
        Byte(static_cast<unsigned char>(c));
        ++mPos;
      }
    }
    return false;  // the outer group never closed
  }

  std::vector<SRun>& rRuns() { return mvRuns; }
  const std::map<int, QString>& rFonts() const { return mFonts; }
  const std::vector<SColor>& rColors() const { return mvColors; }

 private:
  void EndGroup() {
    // Groups nested inside a picture inherit its destination. The picture is finished only when
    // the enclosing state is not a picture too, so the bytes gathered before an inner group are
    // kept.
    if (mState.eDestination == eDest::Pict && (mvStack.empty() || mvStack.back().eDestination != eDest::Pict)) {
      if (mbPng) {
        QImage image;
        // PNG data that cannot be decoded is left out, and reading goes on.
        if (image.loadFromData(mPict, "PNG")) {
          SRun run;
          run.eType = SRun::eImage;
          run.image = image;
          run.sFormat = mState;
          mvRuns.push_back(run);
        }
      }
      mPict.clear();
      mbPng = false;
      miNibble = -1;
    }
    // Stores a last font name that had no closing semicolon.
    if (mState.eDestination == eDest::FontTable && !msFontName.isEmpty()) {
      mFonts[miFontEntry] = msFontName.trimmed();
      msFontName.clear();
    }
  }

  void ControlSequence() {
    if (mPos >= mText.size()) return;
    char c = mText[mPos];
    // A backslash before a non-letter is a one-character symbol; before a letter it starts a
    // control word with an optional number.
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++mPos;
      switch (c) {
        case '\\': case '{': case '}': Byte(static_cast<unsigned char>(c)); break;
        case '~': Byte(0xA0); break;
        case '*': mbStarDest = true; break;
        case '\'': {
          int value = 0, digits = 0;
          while (digits < 2 && mPos < mText.size() && std::isxdigit(static_cast<unsigned char>(mText[mPos]))) {
            // "\'e9" gives 14 * 16 + 9 = 233. With fewer than two hex digits no character is
            // produced.
            value = value * 16 + iHexValue(mText[mPos]);
            ++mPos;
            ++digits;
          }
          if (digits == 2) Byte(static_cast<unsigned char>(value));
          break;
        }
        case '\r': case '\n': Word("par", false, 0); break;
        default: break;
      }
      return;
    }
    std::size_t begin = mPos;
    while (mPos < mText.size() && mPos - begin < 32 && std::isalpha(static_cast<unsigned char>(mText[mPos]))) ++mPos;
    std::string word = mText.substr(begin, mPos - begin);
    bool hasValue = false, negative = false;
    long long value = 0;
    if (mPos < mText.size() && mText[mPos] == '-') {
      negative = true;
      ++mPos;
    }
    int digits = 0;
    while (mPos < mText.size() && std::isdigit(static_cast<unsigned char>(mText[mPos]))) {
      // Digits after the tenth are read but not added up, so the 64-bit value cannot overflow. The
      // clamp below then fits it to int: 99999999999 ends as 2147483647.
      if (digits < 10) value = value * 10 + (mText[mPos] - '0');
      ++digits;
      ++mPos;
      hasValue = true;
    }
    // One blank belongs to the control word as its end mark; a second one would be text.
    if (mPos < mText.size() && mText[mPos] == ' ') ++mPos;
    if (negative) value = -value;
    if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;
    if (value < -0x7FFFFFFF) value = -0x7FFFFFFF;
    Word(word, hasValue, static_cast<int>(value));
  }

  static int iHexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  void Word(const std::string& word, bool hasValue, int value) {
    // The star mark holds for the next word only, so it is taken and cleared here.
    bool star = mbStarDest;
    mbStarDest = false;
    if (word == "fonttbl") { mState.eDestination = eDest::FontTable; return; }
    if (word == "colortbl") { mState.eDestination = eDest::ColorTable; return; }
    if (word == "pict") { mState.eDestination = eDest::Pict; mPict.clear(); mbPng = false; miNibble = -1; return; }
    // A starred word not handled above introduces something optional, so the rest of its group is
    // skipped. The skipping ends when '}' restores the outer state.
    if (word == "stylesheet" || word == "info" || word == "header" || word == "footer" || word == "object" ||
        word == "listtable" || word == "listoverridetable" || word == "generator" || star) {
      mState.eDestination = eDest::Skip;
      return;
    }
    if (mState.eDestination == eDest::Skip) return;
    if (mState.eDestination == eDest::Pict) {
      if (word == "pngblip") mbPng = true;
      return;
    }
    if (mState.eDestination == eDest::ColorTable) {
      if (word == "red") mColor.r = value & 255;
      else if (word == "green") mColor.g = value & 255;
      else if (word == "blue") mColor.b = value & 255;
      return;
    }
    if (mState.eDestination == eDest::FontTable) {
      if (word == "f") {
        // A new font number can follow a name that lacked its semicolon; that name is stored under
        // the old number first.
        if (!msFontName.isEmpty()) mFonts[miFontEntry] = msFontName.trimmed();
        msFontName.clear();
        miFontEntry = value;
      }
      return;
    }
    // "\b" alone or with a number other than 0 turns bold on and "\b0" turns it off; italic works
    // likewise. A font size outside 1 to 3276 half-points falls back to the document's size.
    if (word == "f") mState.iFont = value;
    else if (word == "fs") mState.iHalfPoints = value > 0 && value <= 3276 ? value : 0;
    else if (word == "cf") mState.iColor = value;
    else if (word == "b") mState.oBold = !hasValue || value != 0;
    else if (word == "i") mState.oItalic = !hasValue || value != 0;
    else if (word == "plain") {
      mState.iFont = 0;
      mState.iHalfPoints = 0;
      mState.iColor = 0;
      mState.oBold = mState.oItalic = false;
    } else if (word == "par" || word == "line") {
      // Both words become a new paragraph, so a line break within a paragraph comes back as a
      // paragraph break after saving and loading.
      SRun run;
      run.eType = SRun::eBreak;
      mvRuns.push_back(run);
    } else if (word == "tab") {
      Char(u'\t');
    } else if (word == "u") {
      // Undoes the signed form: -10179 + 65536 = 55357, which is 0xD83D. The unit is added first,
      // and the substitutes are then counted off in Byte.
      Char(static_cast<char16_t>(value < 0 ? value + 65536 : value));
      miSkip = mState.iUnicodeSkip;
    } else if (word == "uc") {
      mState.iUnicodeSkip = value < 0 ? 0 : (value > 10 ? 10 : value);
    }
  }

  void Byte(unsigned char byte) {
    if (miSkip > 0) {
      --miSkip;
      return;
    }
    switch (mState.eDestination) {
      case eDest::Text: Char(static_cast<char16_t>(byte)); break;
      case eDest::FontTable:
        if (byte == ';') {
          mFonts[miFontEntry] = msFontName.trimmed();
          msFontName.clear();
        } else {
          msFontName += QChar(static_cast<char16_t>(byte));
        }
        break;
      case eDest::ColorTable:
        if (byte == ';') {
          // A semicolon closes an entry even if no component was given, so positions in the table
          // match the \cf numbers.
          mvColors.push_back(mColor);
          mColor = SColor();
        }
        break;
      case eDest::Pict: {
        int nibble = iHexValue(static_cast<char>(byte));
        if (nibble < 0) break;
        // Two digits make one byte: '8' is held back as the first half until '9' completes 0x89.
        if (miNibble < 0) {
          miNibble = nibble;
        } else {
          mPict.append(static_cast<char>(miNibble * 16 + nibble));
          miNibble = -1;
        }
        break;
      }
      case eDest::Skip: break;
    }
  }

  void Char(char16_t unit) {
    if (mState.eDestination != eDest::Text) return;
    // Text joins the last run while the look is unchanged. After a break or a picture a new run
    // must start, since those hold no text.
    if (mvRuns.empty() || mvRuns.back().eType != SRun::eText || !oSameFormat(mvRuns.back().sFormat, mState)) {
      SRun run;
      run.sFormat = mState;
      mvRuns.push_back(run);
    }
    mvRuns.back().sText.append(QChar(unit));
  }

  static bool oSameFormat(const SState& a, const SState& b) {
    return a.iFont == b.iFont && a.iHalfPoints == b.iHalfPoints && a.iColor == b.iColor && a.oBold == b.oBold &&
           a.oItalic == b.oItalic;
  }

  // A reference, not a copy: the RTF string must outlive the reader.
  const std::string& mText;
  std::size_t mPos = 0;
  SState mState;
  std::vector<SState> mvStack;
  bool mbStarDest = false;
  int miSkip = 0;
  std::vector<SRun> mvRuns;
  std::map<int, QString> mFonts;
  int miFontEntry = 0;
  QString msFontName;
  std::vector<SColor> mvColors;
  SColor mColor;
  QByteArray mPict;
  bool mbPng = false;
  // First half of a picture byte, or -1 when none is waiting.
  int miNibble = -1;
};

QTextCharFormat FormatOf(const SState& state, const CReader& reader) {
  QTextCharFormat format;
  auto font = reader.rFonts().find(state.iFont);
  // An unknown font number sets no family, which leaves the document's default font in effect.
  if (font != reader.rFonts().end() && !font->second.isEmpty()) format.setFontFamilies({font->second});
  if (state.iHalfPoints > 0) format.setFontPointSize(state.iHalfPoints / 2.0);
  const std::vector<SColor>& colors = reader.rColors();
  // Colour 0 and numbers beyond the table set no colour.
  if (state.iColor > 0 && static_cast<std::size_t>(state.iColor) < colors.size()) {
    const SColor& c = colors[static_cast<std::size_t>(state.iColor)];
    if (c.r >= 0 || c.g >= 0 || c.b >= 0) format.setForeground(QColor(std::max(c.r, 0), std::max(c.g, 0), std::max(c.b, 0)));
  }
  format.setFontWeight(state.oBold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(state.oItalic);
  return format;
}

}  // namespace fenestra_rtf

std::string sDocumentToRtf(const QTextDocument& document) {
  using namespace fenestra_rtf;
  std::vector<QString> fonts;
  std::vector<QColor> colors;
  auto fontIndex = [&fonts](const QString& family) {
    for (std::size_t i = 0; i < fonts.size(); ++i)
      if (fonts[i] == family) return static_cast<int>(i);
    fonts.push_back(family);
    return static_cast<int>(fonts.size() - 1);
  };
  auto colorIndex = [&colors](const QColor& color) {
    for (std::size_t i = 0; i < colors.size(); ++i)
      if (colors[i] == color) return static_cast<int>(i + 1);
    colors.push_back(color);
    return static_cast<int>(colors.size());
  };
  // Registers the default font first, so it gets number 0 and agrees with \deff0 in the header.
  fontIndex(document.defaultFont().family());
  // A font sized in pixels reports -1 points, so a fixed 8 points steps in.
  double defaultSize = document.defaultFont().pointSizeF() > 0 ? document.defaultFont().pointSizeF() : 8.0;
  // The body is built before the header, since the font and colour tables are known only after the
  // whole document has been walked.
  std::string body;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    // Breaks go between blocks, so three blocks give two \par and no empty paragraph is added at
    // the end.
    if (block != document.begin()) body += "\\par\n";
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      QTextCharFormat format = fragment.charFormat();
      if (format.isImageFormat()) {
        QImage image = ImageOf(document, format.toImageFormat());
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (image.isNull() || !image.save(&buffer, "PNG")) continue;
        body += "{\\pict\\pngblip\\picw" + std::to_string(image.width()) + "\\pich" + std::to_string(image.height()) +
                "\n" + sHex(png) + "}";
        continue;
      }
      double size = format.fontPointSize() > 0 ? format.fontPointSize() : defaultSize;
      // Starting each fragment with \plain keeps the previous one's bold, italic or colour from
      // leaking in. Sizes are rounded to half-points: 8 gives 16, and 8.25 gives 17.
      body += "\\plain\\f" + std::to_string(fontIndex(qsFamilyOf(format, document))) + "\\fs" +
              std::to_string(static_cast<int>(size * 2 + 0.5));
      if (format.hasProperty(QTextFormat::ForegroundBrush))
        body += "\\cf" + std::to_string(colorIndex(format.foreground().color()));
      if (format.fontWeight() >= QFont::Bold) body += "\\b";
      if (format.fontItalic()) body += "\\i";
      // Ends the last control word; without the blank, a fragment starting with a digit or letter
      // would be read as part of it.
      body += ' ';
      AppendEscaped(body, fragment.text());
    }
  }
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    out += "{\\f" + std::to_string(i) + "\\fnil ";
    AppendEscaped(out, fonts[i]);
    out += ";}";
  }
  out += "}\n{\\colortbl ;";
  for (const QColor& c : colors)
    out += "\\red" + std::to_string(c.red()) + "\\green" + std::to_string(c.green()) + "\\blue" + std::to_string(c.blue()) + ";";
  out += "}\n\\pard " + body + "\n}\n";
  return out;
}

bool oRtfToDocument(const std::string& rtf, QTextDocument& document) {
  using namespace fenestra_rtf;
  CReader reader(rtf);
  // Parsing finishes before the document is cleared, so unreadable input leaves the old contents
  // in place.
  if (!reader.oParse()) return false;
  document.clear();
  QTextCursor cursor(&document);
  int image = 0;
  for (SRun& run : reader.rRuns()) {
    switch (run.eType) {
      case SRun::eText: cursor.insertText(run.sText, FormatOf(run.sFormat, reader)); break;
      case SRun::eBreak: cursor.insertBlock(); break;
      case SRun::eImage: {
        // Numbers the pictures of this load, giving each its own resource name.
        QString name = QStringLiteral("zeran-rtf-image:%1").arg(++image);
        document.addResource(QTextDocument::ImageResource, QUrl(name), run.image);
        QTextImageFormat format;
        format.setName(name);
        format.setWidth(run.image.width());
        format.setHeight(run.image.height());
        cursor.insertImage(format);
        break;
      }
    }
  }
  return true;
}
