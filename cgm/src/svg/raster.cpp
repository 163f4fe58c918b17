// The SVG of cell arrays; tiles are a step not built yet.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fundel/base64.h"
#include "metafold/layouts.h"
#include "metafold/messages.h"
#include "metafold/primitives.h"
#include "metafold/state.h"
#include "pictavo/image_api.h"
#include "svg/svg_text.h"

namespace metafold_svg_raster {

constexpr double kPi = 3.14159265358979323846;
constexpr DWORD kPngType = 4;
constexpr std::uint64_t kMaxRectCells = 512;

// The RGB value (red in the low byte) of a cell of a large cell array.
DWORD uCellColor(SGlobalParams& state, int cell) {
  if (state.oDirectColor) return static_cast<DWORD>(cell) & 0xFFFFFF;
  if (state.oDefaultColorTable && (cell == 0 || cell == 1)) return cell == 0 ? 0xFFFFFF : 0;
  if (cell > 255) AddCgmMessage(state, 38924);
  const auto found = state.mpColorTable.find(cell);
  if (found != state.mpColorTable.end()) return found->second & 0xFFFFFF;
  state.mpColorTable[cell] = 0;
  return 0;
}

}  // namespace metafold_svg_raster

std::string CStructBaseTile::sConvertSVG() {
  rState().AddMessage("SVG of tiles: not built yet");
  return {};
}

std::string CStrctCellArr::sConvertSVG() {
  using metafold_svg::sComp;
  using namespace metafold_svg_raster;
  SGlobalParams& state = rState();
  if (!oCellsInitialized()) InitCellVector();
  const SPoint& p = maSPoints[0];
  const SPoint& q = maSPoints[1];
  const SPoint& r = maSPoints[2];
  const std::string px = sComp(state.dGetSvgX(p.x)), py = sComp(state.dGetSvgY(p.y));
  const bool flip = (r - q).y < 0;
  const double row = (r - p).dNorm();
  const std::uint64_t cells = static_cast<std::uint64_t>(muNx) * muNy;
  const std::uint64_t stride = static_cast<std::uint64_t>(muNx) + static_cast<std::uint64_t>(std::max(miPadCells, 0));
  // Skew angles repeat every 180 degrees: a in (-90, 90].
  double a = 90 - (r - q).dGetWinkel() * 0.5 / kPi * 360;
  while (a > 90) a -= 180;
  while (a <= -90) a += 180;
  const double k = std::cos(2 * a * kPi / 180);
  auto cell = [&](std::uint64_t i, std::uint64_t j) -> int {
    const std::uint64_t at = i * stride + j;
    return at < mviCells.size() ? mviCells[static_cast<std::size_t>(at)] : 0;
  };
  if (cells > kMaxRectCells || std::fabs(k) < 1e-6) {
    CxImageAPI image(muNx, muNy, 24, kPngType);
    for (std::uint64_t i = 0; i < muNy; ++i)
      for (std::uint64_t j = 0; j < muNx; ++j)
        image.SetPixel(static_cast<LONG>(j), static_cast<LONG>(muNy - 1 - i),
                       static_cast<COLORREF>(uCellColor(state, cell(i, j))));
    unsigned char* png = nullptr;
    LONG size = 0;
    if (!image.IsValid() || !image.Encode(png, size, kPngType) || !png) {
      std::free(png);
      ThrowCgm(38939, "CELLARRAY");
    }
    const std::string data = sEncodeBase64(reinterpret_cast<const char*>(png), static_cast<std::size_t>(size));
    std::free(png);
    const std::string position =
        flip ? " transform=\"translate(" + px + " " + py + ") scale(1 -1)\"" : " x=\"" + px + "\" y=\"" + py + "\"";
    const double width = row * state.dScale;
    const double height = muNx == 0 ? 0 : static_cast<double>(muNy) / muNx * width;
    return "<image" + position + " width=\"" + sComp(width) + "\" height=\"" + sComp(height) +
           "\" href=\"data:image/png;base64," + data + "\"/>\r\n";
  }
  const double cw = std::fabs(p.x - r.x) / k / muNx, ch = std::fabs(r.y - q.y) * k / muNy;
  std::string text = "<g transform=\"translate(" + px + ", " + py + ") skewX(" + sComp(a == 0 ? 0.0 : -a) + ")\">\r\n";
  for (std::uint64_t i = 0; i < muNy; ++i)
    for (std::uint64_t j = 0; j < muNx; ++j) {
      const int c = cell(i, j);
      if (c > 255) AddCgmMessage(state, 38924);
      if (c == state.iTranspCellColor) continue;
      const DWORD colour = static_cast<DWORD>(c);
      text += "<rect x=\"" + sComp(static_cast<double>(j) * cw * state.dScale) + "\" y=\"" +
              sComp(static_cast<double>(i) * ch * state.dScale) + "\" width=\"" + sComp(cw * state.dScale) +
              "\" height=\"" + sComp(ch * state.dScale) + "\" style=\"fill:" + state.sGetSvgFill(&colour) + "\"/>\r\n";
    }
  return text + "</g>\r\n";
}
