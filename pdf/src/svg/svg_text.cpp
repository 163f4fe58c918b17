// Text and tspan elements as PDF text objects in the style fonts.
#include <cmath>
#include <memory>
#include <unordered_map>

#include "folivo/document.h"
#include "folivo/styles.h"
#include "fonts/font_file.h"
#include "fundel/convert.h"
#include "styles/css_values.h"
#include "svg/svg_draw.h"

namespace folivo_svg_text {

constexpr double kHalfPi = 1.5707963267948966;

// The glyph widths of the text in thousandths, in the font of the id. The
// font that measures is made once per id and thread (its table of byte
// widths is read from the face), as the faces stay for the process.
double dGlyphWidths(CPDFObjFont::eFontID id, const std::string& text) {
  thread_local std::unordered_map<int, std::unique_ptr<const CPDFObjFont>> measuring;
  std::unique_ptr<const CPDFObjFont>& font = measuring[id];
  if (!font) font = std::make_unique<const CPDFObjFont>(0, id, 0);
  return font->uGetCharWidth(text);
}

// A run of the text in one font.
struct SFontRun {
  CPDFObjFont::eFontID eFont;
  std::string sText;
};

// The UTF-8 text in runs of the fonts that have its characters: the style's
// font first, then the fallback faces, a combining mark with its base where
// that font has it and so a character of no script that the style's font
// lacks. A character that no face has is shown as U+FFFD (or "?")
// and noted for the document's report.
std::vector<SFontRun> vFontRuns(CPDFMain* doc, CPDFObjFont::eFontID style, const std::string& text) {
  std::vector<SFontRun> runs;
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t code = fonts::cDecodeUtf8(text, pos);
    CPDFObjFont::eFontID font = CPDFObjFont::eGetFontFor(code, style);
    const bool follows = fonts::oIsCombining(code) || (font != style && fonts::oIsOfNoScript(code));
    if (!runs.empty() && follows && CPDFObjFont::eGetFontFor(code, runs.back().eFont) == runs.back().eFont)
      font = runs.back().eFont;
    if (font == CPDFObjFont::eFontNone) {
      if (doc) doc->NoteMissingChar(code);
      code = U'\uFFFD';
      font = CPDFObjFont::eGetFontFor(code, style);
      if (font == CPDFObjFont::eFontNone) {
        font = style;
        code = U'?';
      }
    }
    if (runs.empty() || runs.back().eFont != font) runs.push_back({font, std::string()});
    fonts::AppendUtf8(code, runs.back().sText);
  }
  return runs;
}

double dRunWidths(const std::vector<SFontRun>& runs) {
  double width = 0;
  for (const SFontRun& run : runs) width += dGlyphWidths(run.eFont, run.sText);
  return width;
}

}  // namespace folivo_svg_text

std::string sSvgToCp1252(const std::wstring& text) {
  // U+0080 to U+009F of the code page: 0 where it has no character.
  static const wchar_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  std::string out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out += static_cast<char>(c);
      continue;
    }
    char byte = '?';
    for (int i = 0; i < 32; ++i)
      if (kHigh[i] != 0 && kHigh[i] == c) byte = static_cast<char>(0x80 + i);
    out += byte;
  }
  return out;
}

std::uint64_t CPDFSvgDraw::uGetFontIndex() {
  CPDFMain* doc = pCGetDoc();
  if (!doc) return 0;
  doc->pCAddFont(mpFormat->meFont);
  const CPDFObjFont* font = doc->pCGetPDFFont(mpFormat->meFont);
  return font ? font->uGetIndex() : 0;
}

void CPDFSvgDraw::DrawText(const CXmlNode* node, double offset, bool withOffset) {
  using namespace folivo_svg_text;
  CXmlNode run = node ? *node : mpNode;
  if (!node) {
    const CXmlNode first = mpNode.firstChild();
    if (first && first.eType() == eXmlElement) {
      DrawTspans();
      return;
    }
  }
  // The font of a system face takes UTF-8 and shows glyph numbers.
  CPDFMain* doc = pCGetDoc();
  if (doc) doc->pCAddFont(mpFormat->meFont);
  const CPDFObjFont* pdfFont = doc ? doc->pCGetPDFFont(mpFormat->meFont) : nullptr;
  const bool glyphs = pdfFont && pdfFont->oIsUtf8();
  const std::string text = glyphs ? sEncodeUTF8(run.sText()) : sSvgToCp1252(run.sText());
  if (text.empty()) return;
  const std::vector<SFontRun> runs =
      glyphs ? vFontRuns(doc, mpFormat->meFont, text) : std::vector<SFontRun>{{mpFormat->meFont, text}};
  std::vector<SFontRun> chars;  // the characters with their fonts, for vertical text
  for (const SFontRun& each : runs)
    for (std::size_t pos = 0; pos < each.sText.size();) {
      const std::size_t start = pos;
      if (glyphs)
        fonts::cDecodeUtf8(each.sText, pos);
      else
        ++pos;
      chars.push_back({each.eFont, each.sText.substr(start, pos - start)});
    }
  const SPoint scale = SGetScale();
  const SPoint shift = SGetTranslate();
  const SSkew skew = SGetSkew();
  const bool vertical = sAttrib("rotate") == "-90";
  const double r = dGetRotation();
  const double length = dGetLengthAttrib(run, "textLength");
  const double x = dGetLengthAttrib(mpNode, "x"), y = dGetLengthAttrib(mpNode, "y");
  SetFill();
  SetLineJoin();
  SetLineCap();
  // The document's number of each font the runs use.
  auto fontIndex = [&](CPDFObjFont::eFontID id) -> std::uint64_t {
    if (id == mpFormat->meFont || !doc) return uGetFontIndex();
    doc->pCAddFont(id);
    const CPDFObjFont* each = doc->pCGetPDFFont(id);
    return each ? each->uGetIndex() : uGetFontIndex();
  };
  const std::uint64_t font = fontIndex(runs.front().eFont);
  const double w = mpFormat->mdFontSize * mdSy;
  const double natural = w * dRunWidths(runs) / 1000;
  const double factor = length != 0 && natural != 0 ? length * mdSx / natural : 1;
  const double s = mpFormat->mdLetterSpacing;
  std::string spacing;
  if (s != 0 || length != 0 || s != mpState->mdLetterSpacing || vertical) {
    AppendSvgNumber(s * mdSx, spacing);
    spacing += " Tc ";
    mpState->mdLetterSpacing = s;
  }
  double g = (x * scale.x + shift.x) * mdSx + mdX + (withOffset ? offset : 0);
  double h = mdY + mdH - (y * scale.y + shift.y) * mdSy;
  const DWORD anchor = withOffset ? 0 : mpFormat->muTextAlign;
  const DWORD baseline = mpFormat->muVerticalAlign;
  if (!vertical) {
    if (anchor == 2) g -= natural / 2;
    if (anchor == 1) g -= natural;
    if (baseline == 1) h -= 0.375 * w;
    if (baseline == 0) h -= 0.75 * w;
  } else {
    const double v = (static_cast<double>(chars.size()) - 0.5) * s * mdSx + natural;
    if (anchor == 2) h += v / 2;
    if (anchor == 1) h += v;
    if (baseline == 1) g -= 0.375 * w;
    if (baseline == 0) g -= 0.75 * w;
  }
  SPoint a(factor * scale.x, 0), c(0, scale.y);
  const double kx = skew.dX / 180 * 3.141592653589793, ky = skew.dY / 180 * 3.141592653589793;
  if (kx != 0) c = c.SRotateAngle(kx) / std::cos(kx);
  if (ky != 0) a = a.SRotateAngle(-ky) / std::cos(-ky);
  const double rho = vertical ? r - kHalfPi : r;
  if (rho != 0) {
    a = a.SRotateAngle(-rho);
    c = c.SRotateAngle(-rho);
  }
  // Each piece as a literal string for the operator that follows it, or
  // as a glyph array with its own operator.
  // A piece of another font than the one before it sets its font first.
  CPDFObjFont::eFontID current = runs.front().eFont;
  auto shown = [&](const SFontRun& piece, const char* op) {
    if (!glyphs) return "(" + CPDFObjBaseStream::sReplSpecChar(piece.sText) + ")" + op;
    std::string change;
    if (piece.eFont != current) {
      change = "/F" + std::to_string(fontIndex(piece.eFont)) + ' ';
      AppendSvgNumber(w, change);
      change += " Tf ";
      current = piece.eFont;
    }
    const CPDFObjFont* shownFont = doc->pCGetPDFFont(piece.eFont);
    if (!shownFont || !shownFont->oIsUtf8()) shownFont = pdfFont;
    std::string array = shownFont->sShowText(piece.sText, 0, w);
    array.resize(array.size() - 2);  // the line end
    return change + std::string(op[0] == '\'' ? "T* " : "") + array + " ";
  };
  std::string show;
  if (!vertical) {
    for (const SFontRun& each : runs) show += shown(each, " Tj ");
  } else {
    for (std::size_t i = 0; i < chars.size(); ++i) {
      show += shown(chars[i], i + 1 < chars.size() ? "'" : " Tj ");
      if (i + 1 < chars.size()) {
        show += glyphs ? "0 -" : " 0 -";
        AppendSvgNumber(w, show);
        show += " Td ";
      }
    }
  }
  std::string& out = *mpsOut;
  out += "BT " + sFormatCompact(a.x) + ' ' + sFormatCompact(a.y) + ' ' + sFormatCompact(c.x) + ' ' +
         sFormatCompact(c.y) + ' ';
  AppendSvgNumber(g + mdTx, out);
  out += ' ';
  AppendSvgNumber(h - mdTy, out);
  out += " Tm /F" + std::to_string(font) + ' ';
  AppendSvgNumber(w, out);
  out += " Tf " + spacing + show + "ET\r\n";
}

void CPDFSvgDraw::DrawTspans() {
  const double sx = SGetScale().x;
  const DWORD anchor = mpFormat->muTextAlign;
  std::vector<std::pair<CXmlNode, double>> spans;
  double sum = 0;
  for (CXmlNode child = mpNode.firstChild(); child; child = child.nextSibling()) {
    if (child.eType() != eXmlElement || child.sBaseNameUtf8() != "tspan") continue;
    mpCSS->EvalStyle(child, nullptr, mpFormat, mpRender, "tspan", true);
    const bool glyphs = CPDFObjFont::pCGetFaceOf(mpFormat->meFont) && mpFormat->meFont < CPDFObjFont::eSymbol;
    const std::string text = glyphs ? sEncodeUTF8(child.sText()) : sSvgToCp1252(child.sText());
    std::size_t count = 0;
    for (unsigned char c : text) count += glyphs && (c & 0xC0) == 0x80 ? 0 : 1;
    const double glyphWidths = glyphs ? folivo_svg_text::dRunWidths(folivo_svg_text::vFontRuns(nullptr, mpFormat->meFont, text))
                                      : folivo_svg_text::dGlyphWidths(mpFormat->meFont, text);
    const double width =
        (static_cast<double>(count) * mpFormat->mdLetterSpacing + mdSy * mpFormat->mdFontSize * glyphWidths / 1000) * sx;
    spans.emplace_back(child, width);
    sum += width;
  }
  double offset = anchor == 2 ? -sum / 2 : (anchor == 1 ? -sum : 0);
  for (const auto& span : spans) {
    mpCSS->EvalStyle(span.first, nullptr, mpFormat, mpRender, "tspan", true);
    DrawText(&span.first, offset, true);
    offset += span.second;
  }
}
