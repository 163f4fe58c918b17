// The colour layout and colour conversions.
#include <cmath>
#include <string>

#include "encoding/codecs.h"
#include "fundel/convert.h"
#include "layouts/layouts.h"
#include "metafold/state.h"

// Reads and builds colour elements and turns colour values into RGB and SVG text. Each constructor
// copies the state's direct-colour flag into the element, and the value constructors encode into a
// local buffer that SetHeaderAndWrite takes over as the parameters. In a direct colour red is the
// low byte, the order that the CMYK conversion produces and the text conversion expects.
CStructColor::CStructColor(const SInfo& info)
    : CStructCGM(info), muColor(0), moDirect(info.pSGlobalParams->oDirectColor) {
  const SGlobalParams& state = rState();
  muColor = static_cast<DWORD>(state.iReadColor(pcGetParam(0, state.uGetColorSize())));
}

CStructColor::CStructColor(eCGMElem type, int color, SGlobalParams& state)
    : CStructCGM(type, state), muColor(static_cast<DWORD>(color)), moDirect(state.oDirectColor) {
  const DWORD size = state.uGetColorSize();
  char bytes[12];
  state.WriteColor(bytes, color);
  SetHeaderAndWrite(bytes, size, 0);
}

CStructColor::CStructColor(eCGMElem type, int red, int green, int blue, SGlobalParams& state)
    : CStructCGM(type, state),
      muColor((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16)),
      moDirect(state.oDirectColor) {
  const DWORD size = uGetSizeOfBits(state.uColorPrec);
  char bytes[12];
  // The components are written unmasked at the full colour precision; only muColor is cut to 8
  // bits each.
  WriteIntOfPrec(bytes, red, state.uColorPrec);
  WriteIntOfPrec(bytes + size, green, state.uColorPrec);
  WriteIntOfPrec(bytes + 2 * size, blue, state.uColorPrec);
  SetHeaderAndWrite(bytes, 3 * size, 0);
}

CStructColor::CStructColor(eCGMElem type, int cyan, int magenta, int yellow, int black, SGlobalParams& state)
    : CStructCGM(type, state), muColor(iGetRgbFromCmyk(cyan, magenta, yellow, black)), moDirect(state.oDirectColor) {
  const DWORD size = uGetSizeOfBits(state.uColorPrec);
  char bytes[16];
  int i = 0;
  for (int component : {cyan, magenta, yellow, black}) WriteIntOfPrec(bytes + size * i++, component, state.uColorPrec);
  SetHeaderAndWrite(bytes, 4 * size, 0);
}

DWORD CStructColor::iGetRgbFromCmyk(int cyan, int magenta, int yellow, int black) {
  const double keep = 1.0 - black / 255.0;
  auto channel = [keep](int component) {
    // Black scales what the ink leaves over: component 51 with black 51 gives 204 * 0.8 = 163.2,
    // rounded to 163.
    const double value = (1.0 - component / 255.0) * 255.0 * keep;
    return static_cast<DWORD>(llTruncSaturated(std::floor(value + 0.5))) & 0xFF;
  };
  return channel(cyan) | (channel(magenta) << 8) | (channel(yellow) << 16);
}

std::string CStructColor::sGetColorFromDword(DWORD color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const unsigned r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  auto oPair = [](unsigned c) { return (c >> 4) == (c & 0xF); };
  if (oPair(r) && oPair(g) && oPair(b)) {
    // 0x332211 has red 0x11, green 0x22 and blue 0x33 and becomes #123, while 0x332212 needs the
    // long form #122233. The arrays have no terminating zero, so the length is passed along.
    const char text[] = {'#', kDigits[r & 0xF], kDigits[g & 0xF], kDigits[b & 0xF]};
    return std::string(text, sizeof text);
  }
  const char text[] = {'#', kDigits[r >> 4], kDigits[r & 0xF], kDigits[g >> 4],
                       kDigits[g & 0xF], kDigits[b >> 4], kDigits[b & 0xF]};
  return std::string(text, sizeof text);
}
