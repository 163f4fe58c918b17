// CGM graphics in content: converted to SVG by the CGM library, drawn as SVG.
#include <exception>
#include <string>

#include "folivo/objects.h"
#include "fundel/messages.h"
#include "fundel/paths.h"
#include "fundel/special_chars.h"
#include "metafold/file.h"

namespace folivo_cgm_drawing {

// The file name as XML text: a name with markup characters must not add markup.
std::string sEscapedName(const std::string& path) {
  std::string name;
  SplitPath(path, nullptr, &name);
  return sReplaceCharForXML(name, true, false);
}

// The placeholder's words in the language of the run, in ASCII, which the
// drawing of SVG text takes as it is.
std::string sUnreadableText() {
  return eGetBasicLanguage() == eLangGerman ? "Diese CGM-Grafik kann nicht gelesen werden."
                                            : "This CGM graphic cannot be read.";
}

// The red-framed graphic drawn for a CGM that cannot be converted.
std::string sPlaceholderSvg(const std::string& path) {
  return "<?xml version='1.0' encoding='UTF-8'?>\r\n"
         "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\r\n"
         "\r\n"
         "<svg xmlns='http://www.w3.org/2000/svg'\r\n"
         "\txmlns:xlink='http://www.w3.org/1999/xlink'\r\n"
         "\txmlns:ev='http://www.w3.org/2001/xml-events'\r\n"
         "\tversion='1.1' baseProfile='full'\r\n"
         "\tstyle='background-color: rgb(255, 255, 255);'\r\n"
         "\tviewBox='0 0 800 800'>\r\n"
         "\r\n"
         "\t<rect x='0' y='0' width='800' height='800' fill='none' stroke='red' stroke-width='10'/>\r\n"
         "\t<text x='30' y='100' style='font-size:40px; font-family:Arial'>" + sUnreadableText() + "</text>\r\n"
         "\t<text x='770' y='720' style='font-size:40px; font-family:Courier New; text-anchor:end'>" +
         sEscapedName(path) + "</text>\r\n\r\n</svg>";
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
    svg = folivo_cgm_drawing::sPlaceholderSvg(file);
  }
  DrawImageSVG(x, y, width, height, svg, 0);
}
