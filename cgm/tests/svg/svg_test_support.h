// Helpers of the SVG tests: a state with a fixed output mapping and the
// rendering of SVG texts through rsvg-convert for pixel probes.
#pragma once

#include <cstdlib>
#include <string>

#include "../cgm_test_support.h"
#include "pictavo/image_api.h"
#include "temp_dir.h"

// VDC 0..100 by 0..100 onto a 100 x 100 canvas, scale 1, y turned over;
// widths and sizes in absolute mode.
struct CSvgState : CTestState {
  CSvgState() {
    S.aSVdcExtent[0] = SPoint(0, 0);
    S.aSVdcExtent[1] = SPoint(100, 100);
    S.dScale = 1;
    S.uCanvasWidth = 100;
    S.uCanvasHeight = 100;
    S.iLineWidthMode = 0;
    S.iEdgeWidthMode = 0;
    S.iMarkerSizeMode = 0;
    S.dLineWidth = 2;
    S.dEdgeWidth = 2;
  }
  // True when the message set holds the text of the id with the parameters.
  bool oHas(MsgId id, const char* p1 = nullptr, const char* p2 = nullptr, const char* p3 = nullptr) const {
    return Messages.count(sCgmMsg(id, p1, p2, p3)) != 0;
  }
};

// The SVG texts in a 100 x 100 document of their own (with the stored
// pattern definitions), rendered on white; probes read colours in SVG
// coordinates (y down).
class CSvgRender {
 public:
  CSvgRender(const SGlobalParams& state, const std::string& body) {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><defs>";
    for (const auto& entry : state.mpSvgPatterns) svg += entry.second;
    svg += "</defs>" + body + "</svg>";
    const std::string in = mDir.sWrite("in.svg", svg);
    const std::string out = mDir.sPath("out.png");
    const std::string command = "rsvg-convert -b white -o '" + out + "' '" + in + "' 2>/dev/null";
    moRendered = std::system(command.c_str()) == 0;
    if (moRendered) mpImage = new CxImageAPI(out.c_str(), 0);
  }
  ~CSvgRender() { delete mpImage; }
  CSvgRender(const CSvgRender&) = delete;
  CSvgRender& operator=(const CSvgRender&) = delete;
  bool oValid() const { return moRendered && mpImage && mpImage->IsValid(); }
  // True when the pixel at (x, y) is within tolerance of the colour 0xRRGGBB.
  bool oIs(int x, int y, DWORD rgb, int tolerance = 40) const {
    if (!oValid()) return false;
    const RGBQUAD c = mpImage->GetPixelColor(x, static_cast<LONG>(mpImage->GetHeight()) - 1 - y);
    const int r = static_cast<int>(rgb >> 16 & 0xFF), g = static_cast<int>(rgb >> 8 & 0xFF),
              b = static_cast<int>(rgb & 0xFF);
    return std::abs(c.rgbRed - r) <= tolerance && std::abs(c.rgbGreen - g) <= tolerance &&
           std::abs(c.rgbBlue - b) <= tolerance;
  }

 private:
  CTempDir mDir;
  bool moRendered = false;
  CxImageAPI* mpImage = nullptr;
};
