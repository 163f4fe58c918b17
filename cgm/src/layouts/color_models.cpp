// Colour models to RGB and the name of the state's colour model.
#include <cmath>
#include <string>

#include "metafold/layouts.h"
#include "metafold/state.h"

namespace {

// Converts CIE colours to 8-bit sRGB: Lab and Luv are first brought to XYZ relative to a white of
// Y = 1, then share one matrix and one component encoding.
constexpr double kLabEpsilon = 0.008856;
constexpr double kLabKappa = 903.3;

DWORD uSrgbComponent(double c) {
  c = c > 0.0031308 ? 1.055 * std::pow(c, 1.0 / 2.4) - 0.055 : 12.92 * c;
  // Converting a NaN to an integer is undefined. Luv black (0, 0, 0) gets here, as its 0 / 0 makes
  // x NaN, and comes out as 0.
  if (std::isnan(c)) return 0;
  const double scaled = c * 255.0;
  double rounded = std::floor(scaled);
  if (scaled - rounded >= 0.5) rounded += 1.0;
  if (!(rounded > 0.0)) return 0;
  return rounded > 255.0 ? 255 : static_cast<DWORD>(rounded);
}

}  // namespace

DWORD CStructColor::iGetRgbFromXyz(double x, double y, double z) {
  const double r = 3.2406 * x - 1.5372 * y - 0.4986 * z;
  const double g = -0.9689 * x + 1.8758 * y + 0.0415 * z;
  const double b = 0.0557 * x - 0.2040 * y + 1.0570 * z;
  // Each component is at most 255, so the sums never carry into the next byte.
  return uSrgbComponent(r) + 256 * uSrgbComponent(g) + 65536 * uSrgbComponent(b);
}

DWORD CStructColor::iGetRgbFromLab(double l, double a, double b) {
  const double fy = (l + 16) / 116, fx = a / 500 + fy, fz = fy - b / 200;
  const double fx3 = fx * fx * fx, fz3 = fz * fz * fz;
  const double xr = fx3 > kLabEpsilon ? fx3 : (fx - 16.0 / 116) / 7.787;
  const double zr = fz3 > kLabEpsilon ? fz3 : (fz - 16.0 / 116) / 7.787;
  // The branches meet at l = 8: (24 / 116) cubed and 8 / 903.3 are both about 0.008856.
  const double yr = l > 8 ? fy * fy * fy : l / kLabKappa;
  return iGetRgbFromXyz(xr * 95.047 / 100, yr, zr * 108.883 / 100);
}

DWORD CStructColor::iGetRgbFromLuv(double l, double u, double v) {
  const double den = dGetDenominator(95.047, 100, 108.883);
  // The white point's u' and v': 4 * 95.047 and 9 * 100 over the denominator.
  const double u0 = 380.188 / den, v0 = 900 / den;
  const double f = (l + 16) / 116;
  const double y = l > 8 ? f * f * f : l / kLabKappa;
  const double a = (52 * l / (u + 13 * l * u0) - 1) / 3, b = -5 * y, d = y * (39 * l / (v + 13 * l * v0) - 5);
  const double x = (d - b) / (a + 1.0 / 3);
  const double z = x * a + b;
  return iGetRgbFromXyz(x, y, z);
}

std::string CStructColor::sGetColorModel() const {
  switch (rState().iColorModel) {
    case 1: return "RGB";
    case 2: return "CIELAB";
    case 3: return "CIELUV";
    case 4: return "CMYK";
    case 5: return "RGB-related";
    default: return "[unknown model]";
  }
}
