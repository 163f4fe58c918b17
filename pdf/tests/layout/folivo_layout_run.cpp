// The layout runs of the tests.
#include "layout/folivo_layout_run.h"

#include <zlib.h>

#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include "fonts/font_file.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/language.h"
#include "fundel/message_writer.h"

namespace {
// Keeps the cause of a source that the run reports as failed (the error
// after the run's "not laid out" message 38324).
class CFailureRecorder : public IMessageWriter {
 public:
  // Major messages are all kept, id and text at the same index of the two lists. Of the errors
  // only the first is kept, since a later one may merely follow from it. The text is built through
  // an exception of the same id, so a logged error reads like a thrown one.
  DWORD Write(eMessageType type, MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3,
              const wchar_t* p4) override {
    if (type == MSG_MAJOR) {
      mvMajors.push_back(id);
      mvMajorTexts.push_back(CVXExceptionA(id, sToString(p1), sToString(p2), sToString(p3), sToString(p4))
                                 .sGetMsg(static_cast<DWORD>(eLangEnglish)));
    }
    if (type == MSG_ERROR && id != 38324 && muId == 0) {
      muId = id;
      msText = CVXExceptionA(id, sToString(p1), sToString(p2), sToString(p3), sToString(p4))
                   .sGetMsg(static_cast<DWORD>(eLangEnglish));
    }
    return 0;
  }
  // Zero means that no error was recorded; FolivoLayout tests this after the run.
  DWORD muId = 0;
  std::string msText;
  std::vector<DWORD> mvMajors;
  std::vector<std::string> mvMajorTexts;
};

using TGlyphTexts = std::map<unsigned, std::string>;  // glyph: UTF-8

// The inflated size is not known beforehand, so the buffer is eight times the input plus 4096:
// 1000 bytes get 12096. Input that zlib rejects, or whose output does not fit, comes back
// unchanged.
std::string sInflate(const std::string& bytes) {
  std::string out(bytes.size() * 8 + 4096, '\0');
  uLongf size = static_cast<uLongf>(out.size());
  if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                 static_cast<uLong>(bytes.size())) != Z_OK)
    return bytes;
  out.resize(size);
  return out;
}

// The dictionary and stream bytes of object num (empty when it has none).
std::string sObject(const std::string& file, const std::string& num, std::string* stream = nullptr) {
  // The leading line break keeps object 7 from being found inside "17 0 obj".
  const std::string head = "\n" + num + " 0 obj\r\n";
  const std::size_t at = file.find(head);
  if (at == std::string::npos) return std::string();
  const std::size_t start = at + head.size();
  const std::size_t end = file.find("endobj", start);
  const std::string body = file.substr(start, end - start);
  const std::size_t data = body.find(">>\r\nstream\r\n");
  if (stream && data != std::string::npos) {
    // 12 is the length of the marker ">>\r\nstream\r\n". The end is searched from the back, and
    // the line break before "endstream" is not part of the data.
    const std::size_t from = data + 12;
    const std::size_t to = body.rfind("\r\nendstream");
    std::string bytes = body.substr(from, to - from);
    *stream = body.find("/FlateDecode") < data ? sInflate(bytes) : bytes;
  }
  // The two characters added keep the closing ">>" of the dictionary.
  return data != std::string::npos ? body.substr(0, data + 2) : body;
}

// The ToUnicode maps of the fonts by resource name ("F0"), and the objects
// of the fonts' programs and maps.
std::map<std::string, TGlyphTexts> mFontTexts(const std::string& file, std::set<std::string>& fontObjects) {
  // Follows the references in the written file: from the first font resource list to each font,
  // its ToUnicode map, and through descendant font and descriptor to the font program. The numbers
  // of map and program go into fontObjects so that the caller can leave their streams out.
  std::map<std::string, TGlyphTexts> fonts;
  const std::size_t resources = file.find("/Font <<");
  if (resources == std::string::npos) return fonts;
  const std::string list = file.substr(resources, file.find(">>", resources) - resources);
  const std::regex entry(R"(/(F\d+) (\d+) 0 R)");
  const std::regex toUnicode(R"(/ToUnicode (\d+) 0 R)");
  const std::regex descendant(R"(/DescendantFonts\[(\d+) 0 R\])");
  const std::regex descriptor(R"(/FontDescriptor (\d+) 0 R)");
  const std::regex program(R"(/FontFile2 (\d+) 0 R)");
  const std::regex pair(R"(<([0-9A-F]{4})> <([0-9A-F]+)>)");
  for (auto it = std::sregex_iterator(list.begin(), list.end(), entry); it != std::sregex_iterator(); ++it) {
    const std::string font = sObject(file, (*it)[2]);
    std::smatch m;
    // A font without a ToUnicode map gets no entry, and sShownAsText then leaves its text as
    // written.
    if (!std::regex_search(font, m, toUnicode)) continue;
    // Copied now because the searches below overwrite m.
    const std::string mapNum = m[1];
    fontObjects.insert(mapNum);
    if (std::regex_search(font, m, descendant)) {
      const std::string cid = sObject(file, m[1]);
      if (std::regex_search(cid, m, descriptor)) {
        const std::string desc = sObject(file, m[1]);
        if (std::regex_search(desc, m, program)) fontObjects.insert(m[1]);
      }
    }
    std::string cmap;
    sObject(file, mapNum, &cmap);
    TGlyphTexts& texts = fonts[(*it)[1]];
    for (auto p = std::sregex_iterator(cmap.begin(), cmap.end(), pair); p != std::sregex_iterator(); ++p) {
      const std::string hex = (*p)[2];
      std::string utf8;
      // The value is UTF-16 in groups of four hex digits, and one glyph may stand for several
      // characters: "00660069" becomes "fi".
      for (std::size_t i = 0; i + 4 <= hex.size(); i += 4) {
        unsigned unit = static_cast<unsigned>(std::stoul(hex.substr(i, 4), nullptr, 16));
        if (unit >= 0xD800 && unit < 0xDC00 && i + 8 <= hex.size()) {
          const unsigned low = static_cast<unsigned>(std::stoul(hex.substr(i + 4, 4), nullptr, 16));
          // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra
          // step of four passes over the low half.
          unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
          i += 4;
        }
        fonts::AppendUtf8(unit, utf8);
      }
      texts[static_cast<unsigned>(std::stoul((*p)[1], nullptr, 16))] = utf8;
    }
  }
  return fonts;
}

// The text as a literal string: Latin-1 where every character allows it
// (the bytes the standard fonts took), else UTF-8; parentheses and
// backslashes escaped.
std::string sLiteral(const std::string& utf8) {
  std::string latin;
  bool narrow = true;
  for (std::size_t i = 0; i < utf8.size() && narrow;) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      latin += static_cast<char>(c);
      ++i;
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
      // Lead bytes C2 and C3 cover U+0080 to U+00FF. For C3 A9 this gives 0xC0 | 0x29 = 0xE9.
      latin += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
      i += 2;
    } else {
      // One character beyond Latin-1 switches the whole string to UTF-8; the two encodings are
      // never mixed in one literal.
      narrow = false;
    }
  }
  std::string out = "(";
  for (char c : narrow ? latin : utf8) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out + ")";
}

// The content stream with each glyph array of a composite font shown as
// the literal text it stands for: "(text) Tj", and "(text)'" after T*.
std::string sShownAsText(const std::string& stream, const std::map<std::string, TGlyphTexts>& fonts) {
  // Works line by line and remembers the font last set, since a Tf holds for the lines after it.
  // Lines that show no glyph array of a mapped font are copied unchanged, with their line ends.
  if (fonts.empty()) return stream;
  std::string out;
  const TGlyphTexts* current = nullptr;
  std::size_t at = 0;
  while (at < stream.size()) {
    std::size_t line = stream.find("\r\n", at);
    if (line == std::string::npos) line = stream.size();
    std::string text = stream.substr(at, line - at);
    std::smatch m;
    static const std::regex font(R"(/(F\d+) [0-9.]+ Tf)");
    if (std::regex_search(text, m, font)) {
      auto found = fonts.find(m[1]);
      // A font without a map clears the current one, so its arrays are not read with another
      // font's glyphs.
      current = found != fonts.end() ? &found->second : nullptr;
    }
    bool newLine = false;
    std::string before;  // what stands before T* on its line
    // T* followed by an array on the next line is taken as one step, because the ' operator both
    // moves to the next line and shows text. "0 Tc T*" and the array become "0 Tc (text)'".
    if (text.ends_with("T*") && stream.compare(line, 3, "\r\n[") == 0) {
      newLine = true;
      before = text.substr(0, text.size() - 2);
      at = line + 2;
      line = stream.find("\r\n", at);
      if (line == std::string::npos) line = stream.size();
      text = stream.substr(at, line - at);
    }
    if (current && text.size() > 4 && text.front() == '[' && text.ends_with("] TJ")) {
      std::string shown;
      for (std::size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
        const std::size_t close = text.find('>', open);
        // Each glyph is four hex digits. The spacing numbers between the strings are skipped, and
        // a glyph missing from the map adds nothing.
        for (std::size_t i = open + 1; i + 4 <= close; i += 4) {
          auto glyph = current->find(static_cast<unsigned>(std::stoul(text.substr(i, 4), nullptr, 16)));
          if (glyph != current->end()) shown += glyph->second;
        }
        open = close;
      }
      text = before + sLiteral(shown) + (newLine ? "'" : " Tj");
    } else if (newLine) {
      // The two lines were joined above but the array is not translated, so T* and its line break
      // are put back.
      text = before + "T*\r\n" + text;
    }
    out += text;
    // A last line without a line break does not gain one.
    if (line < stream.size()) out += "\r\n";
    at = line + 2;
  }
  return out;
}
}  // namespace

// Writes the sources into the directory, lays them out and reads the PDF back. A prepared document
// keeps its other settings, but its size parameters and image path are set here, and its page size
// when both measures are nonzero. sFile and vStreams are filled only when the run neither throws
// nor records an error.
SFolivoLayoutRun FolivoLayout(const CTempDir& dir, const std::string& html, const std::string& css,
                              const std::string& name, DWORD pageWidth, DWORD pageHeight, CPDFMain* prepared) {
  SFolivoLayoutRun run;
  std::unique_ptr<CPDFMain> own;
  CPDFMain* doc = prepared;
  if (!doc) {
    own = std::make_unique<CPDFMain>();
    doc = own.get();
  }
  if (pageWidth && pageHeight) doc->SetPageSize(pageWidth, pageHeight);
  doc->SetStandardSizeParams();
  doc->SetImagePath(dir.sPath(""));
  std::vector<std::string> styles;
  if (!css.empty()) {
    dir.sWrite(name + ".css", css);
    doc->SetStylePath(dir.sPath(""));
    styles.push_back(name + ".css");
  }
  const std::string source = dir.sWrite(name + ".xml", html);
  run.sPath = dir.sPath(name + ".pdf");
  EXPECT_TRUE(doc->oPrintOpen(run.sPath));
  CFailureRecorder failure;
  try {
    doc->GoFiles(styles, {source}, &failure);
    // The document must be closed before the file is read back below.
    doc->PrintClose();
  } catch (const CVXExceptionA& e) {
    run.uErrorId = e.uGetErrID();
    run.sError = e.sGetMsg(static_cast<DWORD>(eLangEnglish));
    // A thrown error returns before the major messages are copied; a recorded one returns after.
    return run;
  }
  run.vMajors = failure.mvMajors;
  run.vMajorTexts = failure.mvMajorTexts;
  if (failure.muId != 0) {
    run.uErrorId = failure.muId;
    run.sError = failure.msText;
    return run;
  }
  run.sFile = sFolivoReadBytes(run.sPath);
  // Streams of the pages and masters, their glyph arrays shown as text;
  // the fonts' programs and maps are left out.
  std::set<std::string> fontObjects;
  const std::map<std::string, TGlyphTexts> fonts = mFontTexts(run.sFile, fontObjects);
  std::set<std::size_t> fontStreams;
  for (const std::string& num : fontObjects) {
    // Font streams are remembered by the offset of their "stream" keyword, the same offset the
    // loop below stops at, so both searches must use the same marker.
    const std::size_t object = run.sFile.find("\n" + num + " 0 obj\r\n");
    if (object != std::string::npos) fontStreams.insert(run.sFile.find("stream\r\n", object));
  }
  std::size_t at = 0;
  while ((at = run.sFile.find("stream\r\n", at)) != std::string::npos) {
    // The same letters end the word "endstream", which opens no stream; the 8 characters of the
    // marker are skipped.
    if (at >= 3 && run.sFile.compare(at - 3, 3, "end") == 0) {
      at += 8;
      continue;
    }
    const std::size_t start = at + 8;
    const std::size_t end = run.sFile.find("endstream", start);
    if (end == std::string::npos) break;
    // The bytes are taken as they stand in the file, without inflating, and include the line break
    // before "endstream", which sObject cuts off.
    if (!fontStreams.count(at)) run.vStreams.push_back(sShownAsText(run.sFile.substr(start, end - start), fonts));
    at = end + 9;
  }
  return run;
}

// The body goes in as markup and is not escaped.
std::string sFolivoHtml(const std::string& body) { return "<html><body>" + body + "</body></html>"; }

std::vector<std::string> vFolivoLinesWith(const std::string& text, const std::string& needle) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // The text is split at line feeds, so the carriage return of a PDF line is removed here and
    // tests can compare whole lines.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find(needle) != std::string::npos) out.push_back(line);
  }
  return out;
}
