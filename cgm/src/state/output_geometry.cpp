// Mapping of VDC values to the output canvas, widths and sizes.
#include <algorithm>
#include <cmath>

#include "layouts/layouts.h"
#include "metafold/state.h"

// Converts VDC positions and sizes to canvas units. Positions are measured from the first extent
// corner and multiplied by dScale; widths and marker sizes depend on their specification mode,
// often as a fraction of the longer extent side. Extent, scale and canvas height must therefore be
// final before results are used.
double SGlobalParams::dGetMaxExtent() const {
  return std::max(std::fabs(aSVdcExtent[1].x - aSVdcExtent[0].x), std::fabs(aSVdcExtent[1].y - aSVdcExtent[0].y));
}

double SGlobalParams::dGetSvgX(double x) const { return (x - aSVdcExtent[0].x) * dScale; }

double SGlobalParams::dGetSvgY(double y) const {
  // Measured from the first corner. With that corner at 0, a scale of 2 and a canvas height of
  // 200, y 25 has offset 50 and, when not mirrored, lands at 150, since SVG counts y downward.
  const double offset = (y - aSVdcExtent[0].y) * dScale;
  return oMirrorY ? -offset - uCanvasHeight : uCanvasHeight - offset;
}

namespace {

// A line or edge width in VDC units by its specification mode.
double dWidthByMode(const SGlobalParams& state, int mode, double width) {
  // A thousandth of the longer side; an extent of 32767 gives 32.767, the same as the integer
  // fallback of mode 0.
  const double unit = state.dGetMaxExtent() / 1000;
  switch (mode) {
    case 0: return width != 0 ? width : (state.SVdc.oVdcReal ? 0.05 : 32.767);
    case 1: return width != 0 ? unit * width : unit;
    case 2:
    case 3: return width != 0 ? width / 3 : unit / 3;
    default: return 1;
  }
}

}  // namespace

double SGlobalParams::dGetSvgLineWidth() const {
  // Only here does a zero width stay zero; otherwise it selects the fallback of its mode.
  if (oIsoDraw && oBinary && dLineWidth == 0) return 0;
  return dWidthByMode(*this, iLineWidthMode, dLineWidth) * dScale;
}

double SGlobalParams::dGetSvgEdgeWidth() const {
  // Hidden edges still get a width for interior styles 0 and 4, and dScale is not applied to it.
  if (!oEdgeVisible) return iInteriorStyle == 0 || iInteriorStyle == 4 ? 0.5 : 0;
  return dWidthByMode(*this, iEdgeWidthMode, dEdgeWidth) * dScale;
}

double SGlobalParams::dGetSvgMarkerSize() const {
  // Markers use a hundredth of the extent: 32767 with size 1 in mode 1 gives 327.67 before
  // scaling.
  const double unit = dGetMaxExtent() / 100;
  const double s = dMarkerSize;
  double size = 1;
  switch (iMarkerSizeMode) {
    case 1: size = s != 0 ? unit * s : unit; break;
    case 0:
    case 2:
    case 3: size = s != 0 ? s : unit; break;
    default: break;
  }
  return size * dScale;
}

std::string SGlobalParams::sGetBackgroundColor() const { return CStructColor::sGetColorFromDword(uBackgroundColor); }
