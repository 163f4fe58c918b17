// Content operators of the stream objects: the pending text state, text
// showing, colours and the number and string formats.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "folivo/objects.h"
#include "fundel/numbers.h"
#include "library/messages.h"

namespace folivo_stream {
// Builds PDF text operators as plain text in string buffers. Font, leading and relative moves are
// only recorded in mSTextState; STextState::Flush writes them ahead of the next show, shift or
// spacing operator, so changes made in between merge into one. Colours and absolute positions go
// into msStreamTxt at once, without a Flush. Real numbers pass through AppendFormat, and dFormat
// serves to test whether a value still counts after rounding to two decimals.
void AppendUnsigned(std::uint64_t value, std::string& out) {
  char buffer[24];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}
}  // namespace folivo_stream

CPDFObjBase::CPDFObjBase(CPDFObjBase* parent)
    : mpCParent(parent), mpCRender(parent ? parent->pCGetRender() : nullptr) {}

namespace folivo_stream {
// The text of value with two decimals, ending at end (kFixedTextRoom bytes
// before it at least): "%.2f" as pcFixedTextBefore writes it, zero (negative
// zero too) as "0.00". Null where AppendFixed must write it.
char* pcHundredths(double value, char* end) {
  if (value == 0.0) {
    std::memcpy(end - 4, "0.00", 4);
    return end - 4;
  }
  return pcFixedTextBefore(value, 2, end);
}
}  // namespace folivo_stream

void CPDFObjBaseStream::AppendFormat(double value, std::string& out) {
  // Written in place (a drawing writes a great many), else by AppendFixed.
  char buffer[kFixedTextRoom];
  char* const end = buffer + sizeof buffer;
  // The digits are written backwards from end, so the text runs from first to end and has no
  // terminating null; its length must come from the pointer difference.
  if (const char* first = folivo_stream::pcHundredths(value, end))
    out.append(first, static_cast<std::size_t>(end - first));
  else
    AppendFixed(out, value, 2);
}

// Works from right to left because the length of y's text is known only once it is written. Two
// zeros give "0.00 0.00". On null the bytes before end may already be partly overwritten, so the
// caller must discard them.
char* CPDFObjBaseStream::pcFormatPairBefore(double x, double y, char* end) {
  // y's text at the end, x's before it and a blank.
  char* first = folivo_stream::pcHundredths(y, end);
  if (first == nullptr) return nullptr;
  *--first = ' ';
  return folivo_stream::pcHundredths(x, first);
}

void CPDFObjBaseStream::AppendFormatPair(double x, double y, std::string& out) {
  char buffer[kFormatPairRoom];
  char* const end = buffer + sizeof buffer;
  if (const char* first = pcFormatPairBefore(x, y, end)) {
    out.append(first, static_cast<std::size_t>(end - first));
    return;
  }
  // Nothing has been appended yet when the pair fails, so both numbers can be written again one by
  // one without leaving half a pair in out.
  AppendFormat(x, out);
  out += ' ';
  AppendFormat(y, out);
}

std::string CPDFObjBaseStream::sFormat(double value) {
  std::string out;
  AppendFormat(value, out);
  return out;
}

double CPDFObjBaseStream::dFormat(double value) { return std::floor(value * 100.0 + 0.5) / 100.0; }

// Red is the lowest byte and blue the third, so 0x0000FF is pure red; higher bits are ignored. The
// operator rg sets the fill colour and RG the stroke colour.
void CPDFObjBaseStream::SetColor(DWORD colour, bool fill, std::string& out) {
  AppendFormat((colour & 0xFF) / 255.0, out);
  out += ' ';
  AppendFormat(((colour >> 8) & 0xFF) / 255.0, out);
  out += ' ';
  AppendFormat(((colour >> 16) & 0xFF) / 255.0, out);
  out += fill ? " rg\r\n" : " RG\r\n";
}

std::string CPDFObjBaseStream::sReplSpecChar(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    // An unescaped parenthesis or backslash could end or alter the literal string, so a(b) becomes
    // a\(b\).
    if (c == '\\' || c == '(' || c == ')') out += '\\';
    out += c;
  }
  return out;
}

std::string CPDFObjBaseStream::sReplSpecChar(char c) {
  if (c == '\\' || c == '(' || c == ')') return std::string{'\\', c};
  return std::string(1, c);
}

std::string CPDFObjBaseStream::sPdfStringEncoding(const std::wstring& text) {
  bool wide = false;
  // One character from 256 up switches the whole string to hexadecimal, since a string has a
  // single encoding. The cast keeps a signed wchar_t from comparing as negative.
  for (wchar_t c : text) wide = wide || static_cast<std::uint32_t>(c) >= 256;
  std::string out;
  if (wide) {
    // FEFF is the byte order mark that tells a reader the string is big-endian UTF-16. The text
    // "A€" becomes <FEFF004120AC>.
    out = "<FEFF";
    char buffer[8];
    for (wchar_t c : text) {
      std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(c) & 0xFFFFu);
      out += buffer;
    }
    out += '>';
    return out;
  }
  out = "(";
  for (wchar_t c : text) {
    char b = static_cast<char>(static_cast<unsigned>(c) & 0xFF);
    if (b == '\\' || b == '(' || b == ')') out += '\\';
    out += b;
  }
  out += ')';
  return out;
}

void STextState::Flush(std::string& out) {
  // Compared with what was last written, not with the last call: switching to another font and
  // back before any text is shown writes nothing. A null font is written as index 0.
  if ((uFlags & kFontPending) && (pCFont != pCFontWritten || dFontSize != dFontSizeWritten)) {
    out += "/F";
    folivo_stream::AppendUnsigned(pCFont ? pCFont->uGetIndex() : 0, out);
    out += ' ';
    CPDFObjBaseStream::AppendFormat(dFontSize, out);
    out += " Tf\r\n";
    pCFontWritten = pCFont;
    dFontSizeWritten = dFontSize;
  }
  // Bold is imitated by an outline of a thirtieth of the size: 12 points give 0.4. A size of 0.1
  // rounds to 0 and counts as not bold. This does not depend on the pending flags, so a change of
  // oSyntheticBold alone takes effect at the next Flush.
  const double stroke = oSyntheticBold ? CPDFObjBaseStream::dFormat(dFontSize / 30.0) : 0.0;
  if (stroke == 0.0) {
    EndBold(out);
  } else if (stroke != dBoldStrokeWritten) {
    // Mode 2 fills and strokes the glyphs, so the stroke colour must match the text colour. Both
    // are written only on entering bold; a later change of size needs just the new line width.
    if (dBoldStrokeWritten == 0.0) out += "2 Tr ";
    CPDFObjBaseStream::AppendFormat(stroke, out);
    out += " w\r\n";
    if (dBoldStrokeWritten == 0.0) CPDFObjBaseStream::SetColor(uColor, false, out);
    dBoldStrokeWritten = stroke;
  }
  if ((uFlags & kLeadingPending) && dLeading != dLeadingWritten) {
    CPDFObjBaseStream::AppendFormat(dLeading, out);
    out += " TL\r\n";
    dLeadingWritten = dLeading;
  }
  if (CPDFObjBaseStream::dFormat(dMoveX) != 0.0 || CPDFObjBaseStream::dFormat(dMoveY) != 0.0) {
    CPDFObjBaseStream::AppendFormat(dMoveX, out);
    out += ' ';
    CPDFObjBaseStream::AppendFormat(dMoveY, out);
    out += " Td\r\n";
  }
  // Cleared even if no Td was written: a move that rounds to zero on both axes is dropped here,
  // not carried into the next Flush.
  dMoveX = 0.0;
  dMoveY = 0.0;
  uFlags &= ~(kFontPending | kLeadingPending);
}

void STextState::EndBold(std::string& out) {
  // A stroke of 0 means that bold is not in effect in the stream, so repeated calls write nothing.
  // Otherwise fill mode, line width 1 and a black stroke are put back.
  if (dBoldStrokeWritten == 0.0) return;
  out += "0 Tr 1 w\r\n";
  CPDFObjBaseStream::SetColor(0, false, out);
  dBoldStrokeWritten = 0.0;
}

CPDFObjBaseStream::CPDFObjBaseStream(CPDFObjBaseStream&& other) noexcept
    : CPDFObjBase(other),
      msStreamTxt(std::move(other.msStreamTxt)),
      msStreamGrf(std::move(other.msStreamGrf)),
      msStreamImg(std::move(other.msStreamImg)),
      muTextColor(other.muTextColor),
      mdTextOffsetX(other.mdTextOffsetX),
      mdUsedHeight(other.mdUsedHeight),
      mpCFont(other.mpCFont),
      mdFontHeight(other.mdFontHeight),
      mdLineHeight(other.mdLineHeight),
      muPageBreakMode(other.muPageBreakMode),
      mdLastLineHeight(other.mdLastLineHeight),
      mdWordSpacing(other.mdWordSpacing),
      mSTextState(other.mSTextState) {
  // A moved-from string has unspecified contents; this makes the source's streams definitely
  // empty. Its other members, the text state included, are copied and keep their values.
  other.ReleaseStreams();
}

CPDFObjBaseStream& CPDFObjBaseStream::operator=(CPDFObjBaseStream&& other) noexcept {
  // Without this test, ReleaseStreams below would empty the object's own streams on
  // self-assignment.
  if (this == &other) return *this;
  CPDFObjBase::operator=(other);
  msStreamTxt = std::move(other.msStreamTxt);
  msStreamGrf = std::move(other.msStreamGrf);
  msStreamImg = std::move(other.msStreamImg);
  muTextColor = other.muTextColor;
  mdTextOffsetX = other.mdTextOffsetX;
  mdUsedHeight = other.mdUsedHeight;
  mpCFont = other.mpCFont;
  mdFontHeight = other.mdFontHeight;
  mdLineHeight = other.mdLineHeight;
  muPageBreakMode = other.muPageBreakMode;
  mdLastLineHeight = other.mdLastLineHeight;
  mdWordSpacing = other.mdWordSpacing;
  mSTextState = other.mSTextState;
  other.ReleaseStreams();
  return *this;
}

void CPDFObjBaseStream::EndSyntheticBold() { mSTextState.EndBold(msStreamTxt); }

void CPDFObjBaseStream::ReleaseStreams() {
  // Swapping with a temporary gives the buffer's memory back, which clear() need not do.
  std::string().swap(msStreamTxt);
  std::string().swap(msStreamGrf);
  std::string().swap(msStreamImg);
}

void CPDFObjBaseStream::SetFont(double size, const CPDFObjFont* font) {
  mSTextState.pCFont = font;
  mSTextState.dFontSize = size;
  mSTextState.uFlags |= STextState::kFontPending;
  mdFontHeight = size;
  mpCFont = font;
}

void CPDFObjBaseStream::AddLineHeight(double height) {
  mSTextState.dLeading = height;
  mSTextState.uFlags |= STextState::kLeadingPending;
  mdLineHeight = height;
}

// Moves add up until the next Flush. Bit 0 of type decides whether the used height follows; y
// grows upward, so a dy of -12 adds 12 to it.
void CPDFObjBaseStream::AddTextMove(double dx, double dy, eTextMoveType type) {
  mSTextState.dMoveX += dx;
  mSTextState.dMoveY += dy;
  mdTextOffsetX += dx;
  if (type & 1) mdUsedHeight -= dy;
}

void CPDFObjBaseStream::AppendShow(const char* open, const std::string& text, const char* close) {
  mSTextState.Flush(msStreamTxt);
  msStreamTxt += open;
  for (char c : text) {
    if (c == '\\' || c == '(' || c == ')') msStreamTxt += '\\';
    msStreamTxt += c;
  }
  msStreamTxt += close;
}

// The parameter op begins with the closing parenthesis, which puts the operator itself at op[1]. A
// Unicode font writes its own show operators, so the line advance contained in ' is written
// separately as T*, after Flush has put a pending leading in force and even if text is empty.
void CPDFObjBaseStream::AppendShowText(const std::string& text, const char* op, eTextDirection direction) {
  const CPDFObjFont* font = mSTextState.pCFont;
  if (!font || !font->oIsUnicode()) {
    AppendShow("(", text, op);
    return;
  }
  mSTextState.Flush(msStreamTxt);
  if (op[1] == '\'') msStreamTxt += "T*\r\n";
  if (!text.empty()) font->AppendShownText(text, mdWordSpacing, mSTextState.dFontSize, direction, msStreamTxt);
}

void CPDFObjBaseStream::AddTextRun(const std::string& text, eTextDirection direction) {
  AppendShowText(text, ") Tj\r\n", direction);
}

void CPDFObjBaseStream::AddTextShift(double points) {
  // An adjustment of a text array is in thousandths of the font size.
  const double amount = mSTextState.dFontSize > 0 ? -points * 1000 / mSTextState.dFontSize : 0;
  if (dFormat(amount) == 0) return;
  mSTextState.Flush(msStreamTxt);
  msStreamTxt += '[';
  AppendFormat(amount, msStreamTxt);
  msStreamTxt += "] TJ\r\n";
}

void CPDFObjBaseStream::AddText(const std::string& text, bool) { AppendShowText(text, ") Tj\r\n"); }

void CPDFObjBaseStream::AddTextNewLine(const std::string& text) { AppendShowText(text, ")'\r\n"); }

void CPDFObjBaseStream::AddHexText(const std::string& hex, bool) {
  const CPDFObjFont* font = mSTextState.pCFont;
  if (font && font->oIsUnicode()) {
    // Byte codes of the font's encoding.
    std::string bytes;
    // Two digits make one byte, so 4142 becomes "AB", which AppendShowText then treats like any
    // other text. A pair such as "zz" makes std::stoi throw.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
      bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    AppendShowText(bytes, ") Tj\r\n");
    return;
  }
  mSTextState.Flush(msStreamTxt);
  msStreamTxt += '<';
  msStreamTxt += hex;
  msStreamTxt += "> Tj\r\n";
}

void CPDFObjBaseStream::AddTextSpace(DWORD amount) {
  mSTextState.Flush(msStreamTxt);
  // The amount is in thousandths of the font size and the minus makes it a gap to the right: 500
  // at size 12 is 6 points.
  msStreamTxt += "[-";
  folivo_stream::AppendUnsigned(amount, msStreamTxt);
  msStreamTxt += "] TJ\r\n";
}

void CPDFObjBaseStream::AppendValueOp(double value, const char* op) {
  mSTextState.Flush(msStreamTxt);
  AppendFormat(value, msStreamTxt);
  msStreamTxt += op;
}

void CPDFObjBaseStream::AddCharSpacing(double value) { AppendValueOp(value, " Tc "); }

void CPDFObjBaseStream::AddWordSpacing(double value) {
  // Kept as well as written, because AppendShowText passes it to a Unicode font for each run.
  mdWordSpacing = value;
  AppendValueOp(value, " Tw ");
}

void CPDFObjBaseStream::SetTextRise(double value) { AppendValueOp(value, " Ts\r\n"); }

void CPDFObjBaseStream::SetTextColor(DWORD colour) {
  muTextColor = colour;
  mSTextState.uColor = colour;
  SetColor(colour, true, msStreamTxt);
  // While bold is in effect the outline must change with the fill. Otherwise uColor waits until
  // Flush enters bold.
  if (mSTextState.dBoldStrokeWritten != 0.0) SetColor(colour, false, msStreamTxt);
}

void CPDFObjBaseStream::SetTextPosAbs(double x, double y) {
  msStreamTxt += "1 0 0 1 ";
  AppendFormat(x, msStreamTxt);
  msStreamTxt += ' ';
  AppendFormat(y, msStreamTxt);
  msStreamTxt += " Tm\r\n";
  // Makes StartNewLine measure its next adjustment from 0 instead of from the line before the
  // jump.
  mdLastLineHeight = 0.0;
}

void CPDFObjBaseStream::StartNewLine(double height, double lineHeight) {
  mdUsedHeight += height;
  if (lineHeight != 0.0 && lineHeight != mdLastLineHeight) {
    // Shifts the baseline by a fifth of the change in line height: from 10 to 15 it moves up by 1.
    // An equal height or a height of 0 moves nothing and leaves the remembered one as it is.
    AddTextMove(0.0, (lineHeight - mdLastLineHeight) * 0.2, eTextMoveOnly);
    mdLastLineHeight = lineHeight;
  }
}

void CPDFObjBaseStream::AddTextRel(const std::string& text, double dx, double dy) {
  AddTextMove(dx, dy, eTextMoveUsedHeight);
  AddText(text, true);
}
