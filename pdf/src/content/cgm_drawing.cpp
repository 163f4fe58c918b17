// CGM graphics in content: converted to SVG by the CGM library, drawn as SVG.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "folivo/document.h"
#include "folivo/message_ids.h"
#include "folivo/objects.h"
#include "fundel/messages.h"
#include "fundel/paths.h"
#include "fundel/special_chars.h"
#include "layout/operators.h"
#include "metafold/file.h"
#include "win/module.h"

namespace folivo_cgm_drawing {

// The file name as XML text: a name with markup characters must not add
// markup, characters from 128 up are character references.
std::string sEscapedName(const std::string& path) {
  std::string name;
  SplitPath(path, nullptr, &name);
  return sReplaceCharForXML(name, true, true);
}

// The red-framed graphic drawn for a CGM that cannot be read, in the box's
// own proportions (tenths of a point): the message in the language, then
// the file's name in full, each line narrowed to fit inside the frame.
std::string sPlaceholderSvg(const std::string& path, double width, double height, eLanguage language) {
  const long w = std::max(1L, std::lround(width * 10)), h = std::max(1L, std::lround(height * 10));
  const long stroke = std::max(1L, std::min(w, h) / 80), margin = std::max(stroke * 3, w / 25);
  const std::string message = sReplaceCharForXML(
      sGetErrorTextA(GetModuleHandleA(gpcDllNameFolivo), language, folivo_msg::kCGMGraphicCannotRead), true, true);
  std::string name;
  SplitPath(path, nullptr, &name);
  // Average advances: 0.55 em for the proportional message, 0.6 em for Courier.
  auto size = [&](std::size_t characters, double advance) {
    const double fit = static_cast<double>(w - 2 * margin) / (advance * static_cast<double>(std::max<std::size_t>(characters, 1)));
    return std::max(1L, std::lround(std::min(fit, static_cast<double>(h) / 8)));
  };
  const long first = size(message.size(), 0.55), second = size(name.size(), 0.6);
  const std::string box = std::to_string(w) + " " + std::to_string(h);
  return "<?xml version='1.0' encoding='UTF-8'?>\r\n"
         "<svg xmlns='http://www.w3.org/2000/svg' version='1.1' baseProfile='full'\r\n"
         "\tstyle='background-color: rgb(255, 255, 255);' viewBox='0 0 " + box + "'>\r\n"
         "\t<rect x='0' y='0' width='" + std::to_string(w) + "' height='" + std::to_string(h) +
         "' fill='none' stroke='red' stroke-width='" + std::to_string(stroke) + "'/>\r\n"
         "\t<text x='" + std::to_string(margin) + "' y='" + std::to_string(margin + first) +
         "' style='font-size:" + std::to_string(first) + "px; font-family:Arial'>" + message + "</text>\r\n"
         "\t<text x='" + std::to_string(margin) + "' y='" + std::to_string(margin + first * 2 + second) +
         "' style='font-size:" + std::to_string(second) + "px; font-family:Courier New'>" + sEscapedName(path) +
         "</text>\r\n</svg>";
}

}  // namespace folivo_cgm_drawing

void CPDFObjBaseStream::DrawImageCGM(double x, double y, double width, double height, const std::string& file,
                                     DWORD) {
  std::string svg;
  try {
    CFileCGM cgm(file);
    cgm.Parse(CStructCGM::eOutSaveSvg, nullptr);
    cgm.SaveFile(CStructCGM::eOutSaveSvg, &svg);
  } catch (const std::exception&) {
    // Missing, not a CGM or not convertible: the placeholder, nothing reported.
    const CPDFRender* render = pCGetRender();
    svg = folivo_cgm_drawing::sPlaceholderSvg(file, width, height,
                                              render ? render->rCGetPDFMain().eGetLanguage() : eLangEnglish);
  }
  DrawImageSVG(x, y, width, height, svg, 0);
}
