// Numbered objects and content streams as the bytes of one indirect object.
#include <utility>

#include "folivo/document.h"
#include "folivo/objects.h"
#include "fonts/font_programs.h"
#include "library/messages.h"
#include "objects/flate.h"

// Turns numbered objects and content streams into the bytes of one indirect object each, and notes
// the byte position where it starts, which the cross-reference table reads at the end. Operators
// gather in three strings, joined as graphics, images, text. A content stream is packed first,
// ahead or when it is written, since its head states the packed length. Packing empties the
// strings, so it happens once.
std::string CPDFObj::sGetStream(std::uint64_t position) {
  SaveBytePos(position);
  std::string out = sGetObjNum();
  out += " 0 obj\r\n";
  out += msStreamGrf;
  out += msStreamImg;
  out += msStreamTxt;
  out += "endobj\r\n";
  return out;
}

void CPDFObj::Print(CPDFMain&, std::FILE* file, std::uint64_t& position) {
  const std::string text = sGetStream(position);
  // Counted without a file too, so that positions do not depend on whether bytes are written.
  position += text.size();
  if (file) std::fwrite(text.data(), 1, text.size(), file);
}

void CPDFObjContent::StartText(double fontSize, const CPDFObjFont* font, double leading) {
  msStreamTxt += "BT\r\n";
  moTextOpen = true;
  SetFont(fontSize, font);
  AddLineHeight(leading);
}

void CPDFObjContent::EndText() {
  EndSyntheticBold();
  msStreamTxt += "ET\r\n";
  moTextOpen = false;
}

void CPDFObjContent::AddTextAbs(const std::string& text, double x, double y) {
  SetTextPosAbs(x, y);
  AddText(text, true);
}

// The re operator takes x, y, width, height, so width goes before height here: y 40, height 752,
// width 595 clip to 0 40 595 752. It lies in the graphics string, so it is in force before images
// and text are drawn.
void CPDFObjContent::SetClippingY(double y, double height, double width) {
  msStreamGrf += "0 ";
  AppendFormat(y, msStreamGrf);
  msStreamGrf += ' ';
  AppendFormat(width, msStreamGrf);
  msStreamGrf += ' ';
  AppendFormat(height, msStreamGrf);
  msStreamGrf += " re W n\r\n";
}

CPDFObjContent::SPackedBody CPDFObjContent::SPackBody(bool compress) {
  if (moTextOpen) EndText();
  // Q is not allowed inside a text object, so it follows the ET that EndText wrote.
  if (oIsPage() && static_cast<const CPDFObjPage*>(this)->oIsGraphicStatePerPage()) msStreamTxt += "Q\r\n";
  SPackedBody body;
  const std::size_t length = msStreamGrf.size() + msStreamImg.size() + msStreamTxt.size();
  if (compress && length > 0) {
    // Joined only when more than one string holds operators.
    std::string joined;
    const std::string* data = &msStreamTxt;
    if (msStreamTxt.size() != length) {
      joined.reserve(length);
      joined += msStreamGrf;
      joined += msStreamImg;
      joined += msStreamTxt;
      data = &joined;
    }
    // Compressed only when that does not make it longer.
    body.oCompressed = oFolivoDeflate(data->data(), length, length, body.sBytes, kFolivoContentFlateLevel);
  }
  if (!body.oCompressed) {
    // A failed compression may have left bytes behind. Empty content comes here too and gives a
    // body of length 0.
    body.sBytes.clear();
    body.sBytes.reserve(length);
    body.sBytes += msStreamGrf;
    body.sBytes += msStreamImg;
    body.sBytes += msStreamTxt;
  }
  ReleaseStreams();
  moPrinted = true;
  return body;
}

std::string CPDFObjContent::sGetStreamHead(std::uint64_t position, const SPackedBody& body) {
  SaveBytePos(position);
  std::string out = sGetObjNum();
  out += " 0 obj\r\n<< /Length ";
  out += std::to_string(body.sBytes.size());
  if (body.oCompressed) out += " /Filter/FlateDecode";
  out += " >>\r\nstream\r\n";
  return out;
}

CPDFObjContent::SPackedBody CPDFObjContent::STakePackedBody(bool compress) {
  if (!moPackedAhead) return SPackBody(compress);
  // The body made ahead is handed out once; whether to compress was settled when it was packed.
  moPackedAhead = false;
  return std::exchange(mSPackedAhead, SPackedBody());
}

std::string CPDFObjContent::sGetStream(std::uint64_t position, bool compress) {
  const SPackedBody body = STakePackedBody(compress);
  std::string out = sGetStreamHead(position, body);
  out += body.sBytes;
  out += kStreamTail;
  return out;
}

// The program's bytes are written as they are under FlateDecode, so they must be stored deflated.
// An unknown resource gives a stream of length 0.
void CPDFObjResourceStream::Print(CPDFMain&, std::FILE* file, std::uint64_t& position) {
  SaveBytePos(position);
  const SFolivoProgram* program = pSFolivoFindProgram(muResource);
  const std::size_t size = program ? program->uSize : 0;
  std::string head = sGetObjNum();
  head += " 0 obj\r\n<<\r\n/Filter/FlateDecode\r\n/Length ";
  head += std::to_string(size);
  head += "\r\n";
  if (muLength1 != 0) head += "/Length1 " + std::to_string(muLength1) + "\r\n";
  head += ">>\r\nstream\r\n";
  static const char kTail[] = "\r\nendstream\r\nendobj\r\n";
  if (file) {
    std::fwrite(head.data(), 1, head.size(), file);
    if (size) std::fwrite(program->pData, 1, size, file);
    std::fwrite(kTail, 1, sizeof kTail - 1, file);
  }
  position += head.size() + size + (sizeof kTail - 1);
}
