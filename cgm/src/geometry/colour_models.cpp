// The CGM colour models to RGB and the SVG colour texts.
#include <cmath>
#include <string>

#include "encoding/codecs.h"
#include "layouts/layouts.h"
#include "metafold/catalogue.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"

namespace metafold_colours {

// Half up, clamped to 0 to 255; not a number gives 0.
DWORD uRoundComponent(double value) {
  // NaN fails both comparisons below and would reach the integer cast, whose result is then
  // undefined.
  if (std::isnan(value)) return 0;
  const double rounded = std::floor(value + 0.5);
  if (rounded <= 0.0) return 0;
  if (rounded >= 255.0) return 255;
  return static_cast<DWORD>(rounded);
}

// The sRGB transfer curve. Negative components of colours outside the gamut take the linear
// branch, where pow would give NaN, and are clamped to 0 later.
double dGamma(double c) { return c > 0.0031308 ? 1.055 * std::pow(c, 1.0 / 2.4) - 0.055 : 12.92 * c; }

DWORD uTableEntry(const std::map<int, DWORD>& table, long long index) {
  if (table.empty()) return 0;
  // Wraps any index into 0 to n - 1, negative ones too: with 4 entries, -1 gives (-1 + 4) % 4 = 3.
  // A gap in the keys still yields 0.
  const long long n = static_cast<long long>(table.size());
  const auto it = table.find(static_cast<int>(((index % n) + n) % n));
  return it == table.end() ? 0 : it->second;
}

}  // namespace metafold_colours

// Expects XYZ with white at Y = 1. Red lands in the lowest byte and blue in the third, the order
// iGetColor uses as well.
DWORD CStructColor::iGetRgbFromXyz(double x, double y, double z) {
  using metafold_colours::dGamma;
  using metafold_colours::uRoundComponent;
  const double r = 3.2406 * x - 1.5372 * y - 0.4986 * z;
  const double g = -0.9689 * x + 1.8758 * y + 0.0415 * z;
  const double b = 0.0557 * x - 0.2040 * y + 1.0570 * z;
  return uRoundComponent(dGamma(r) * 255.0) + 256 * uRoundComponent(dGamma(g) * 255.0) +
         65536 * uRoundComponent(dGamma(b) * 255.0);
}

DWORD CStructColor::iGetRgbFromLab(double l, double a, double b) {
  // For l = 100 and a = b = 0 all three terms are 1, so the result is the reference white itself.
  const double fy = (l + 16.0) / 116.0;
  const double fx = a / 500.0 + fy;
  const double fz = fy - b / 200.0;
  const double fx3 = fx * fx * fx, fz3 = fz * fz * fz;
  const double xr = fx3 > gmdXyzEpsilon ? fx3 : (fx - 16.0 / 116.0) / 7.787;
  const double zr = fz3 > gmdXyzEpsilon ? fz3 : (fz - 16.0 / 116.0) / 7.787;
  const double yr = l > 8.0 ? fy * fy * fy : l / gmdXyzKappa;
  return iGetRgbFromXyz(xr * gmdWhiteReferenceX / 100.0, yr * gmdWhiteReferenceY / 100.0,
                        zr * gmdWhiteReferenceZ / 100.0);
}

DWORD CStructColor::iGetRgbFromLuv(double l, double u, double v) {
  const double den = dGetDenominator(gmdWhiteReferenceX, gmdWhiteReferenceY, gmdWhiteReferenceZ);
  const double u0 = 380.188 / den, v0 = 900.0 / den;
  const double f = (l + 16.0) / 116.0;
  const double y = l > 8.0 ? f * f * f : l / gmdXyzKappa;
  // With l and u both 0 this is 0 / 0; the NaN runs through to uRoundComponent, which turns it
  // into black.
  const double a = (52.0 * l / (u + 13.0 * l * u0) - 1.0) / 3.0;
  const double b = -5.0 * y;
  const double d = y * (39.0 * l / (v + 13.0 * l * v0) - 5.0);
  const double x = (d - b) / (a + 1.0 / 3.0);
  const double z = x * a + b;
  return iGetRgbFromXyz(x, y, z);
}

std::string CStructColor::sGetRGBHexColor(const SGlobalParams& state, DWORD color) {
  // Tested first, since the value means transparent for direct and indexed colours alike.
  if (color == 0x80000000u) return "transparent";
  if (state.oDirectColor) {
    if (state.uColorExtentMin != 0 || state.uColorExtentMax != 0xFFFFFF) {
      DWORD mapped = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        const DWORD v = (color >> shift) & 0xFF;
        const DWORD lo = (state.uColorExtentMin >> shift) & 0xFF;
        const DWORD hi = (state.uColorExtentMax >> shift) & 0xFF;
        DWORD c = 0;
        if (v > hi) {
          c = 255;
        } else if (v >= lo && hi > lo) {
          // Stretches the extent to 0 to 255, cutting off decimals: with lo 50 and hi 200, 125
          // gives 75 * 255 / 150 = 127. Values below lo stay 0.
          c = static_cast<DWORD>((static_cast<double>(v) - lo) * 255.0 / (hi - lo));
        } else if (v >= lo) {
          c = 255;
        }
        mapped |= c << shift;
      }
      color = mapped;
    }
    return sGetColorFromDword(color);
  }
  const long long index = static_cast<int>(color);
  if (state.oDefaultColorTable) {
    if (index == 0) return "#FFF";
    if (index == 1) return "#000";
    return sGetColorFromDword(metafold_colours::uTableEntry(state.mpColorTable, index));
  }
  const auto found = state.mpColorTable.find(static_cast<int>(index));
  if (found != state.mpColorTable.end()) return sGetColorFromDword(found->second);
  AddCgmMessage(state, metafold_msg::kUndefinedColourIndexUsed);
  // An index above the highest defined one falls back to the default table, wrapped to its size. A
  // gap or a negative index gets white for 0 and black otherwise.
  const bool above = state.mpColorTable.empty() || index > state.mpColorTable.rbegin()->first;
  if (above) return sGetColorFromDword(metafold_colours::uTableEntry(gmpDefaultColorTable, index));
  return index == 0 ? "#FFF" : "#000";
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
