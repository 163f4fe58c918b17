// Small images and helpers shared by the kit's tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "image/image.h"

namespace kittest {

// A deterministic picture: palette images cycle through their palette, true
// colour images get a gradient; an alpha channel when asked.
inline void FillPattern(CxImage& image, DWORD w, DWORD h, DWORD bpp, bool alpha = false) {
  ASSERT_TRUE(image.Create(w, h, bpp, 0)) << image.GetLastError();
  DWORD colours = image.GetNumColors();
  for (DWORD i = 0; i < colours; ++i)
    image.SetPaletteColor(static_cast<BYTE>(i), RGBQUAD{static_cast<BYTE>(i * 37), static_cast<BYTE>(255 - i * 11),
                                                        static_cast<BYTE>(i * 5 + 3), 0});
  if (alpha) image.AlphaCreate();
  for (DWORD y = 0; y < h; ++y) {
    for (DWORD x = 0; x < w; ++x) {
      LONG ix = static_cast<LONG>(x), iy = static_cast<LONG>(y);
      if (colours) {
        image.SetPixelIndex(ix, iy, static_cast<BYTE>((x + 3 * y) % colours));
      } else {
        image.SetPixelColor(ix, iy, RGBQUAD{static_cast<BYTE>(x * 7), static_cast<BYTE>(y * 13), static_cast<BYTE>(x * y), 0});
      }
      if (alpha) image.AlphaSet(ix, iy, static_cast<BYTE>((x * 31 + y) & 0xFF));
    }
  }
}

// First pixel whose colour (and alpha, when both have it) differs, as text; "" when none.
inline std::string sFirstDifference(const CxImage& a, const CxImage& b, int tolerance = 0) {
  if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
    return "size " + std::to_string(a.GetWidth()) + "x" + std::to_string(a.GetHeight()) + " vs " +
           std::to_string(b.GetWidth()) + "x" + std::to_string(b.GetHeight());
  bool alpha = a.AlphaIsValid() && b.AlphaIsValid();
  for (DWORD y = 0; y < a.GetHeight(); ++y) {
    for (DWORD x = 0; x < a.GetWidth(); ++x) {
      RGBQUAD p = a.GetPixelColor(static_cast<LONG>(x), static_cast<LONG>(y), false);
      RGBQUAD q = b.GetPixelColor(static_cast<LONG>(x), static_cast<LONG>(y), false);
      int d = std::max({std::abs(p.rgbRed - q.rgbRed), std::abs(p.rgbGreen - q.rgbGreen), std::abs(p.rgbBlue - q.rgbBlue)});
      if (alpha) d = std::max(d, std::abs(a.AlphaGet(static_cast<LONG>(x), static_cast<LONG>(y)) -
                                          b.AlphaGet(static_cast<LONG>(x), static_cast<LONG>(y))));
      if (d > tolerance) return "pixel " + std::to_string(x) + "," + std::to_string(y);
    }
  }
  return "";
}

inline std::vector<BYTE> vReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::vector<BYTE>& data) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// A temporary folder, removed with everything in it.
class CTempDir {
 public:
  CTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "imagekit-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back(0);
    msPath = mkdtemp(buf.data()) ? buf.data() : "";
  }
  ~CTempDir() {
    std::error_code ec;
    if (!msPath.empty()) std::filesystem::remove_all(msPath, ec);
  }
  std::string sFile(const std::string& name) const { return msPath + "/" + name; }

 private:
  std::string msPath;
};

inline void PutU32BE(std::vector<BYTE>& data, std::size_t at, DWORD value) {
  for (int i = 0; i < 4; ++i) data[at + i] = static_cast<BYTE>(value >> (24 - 8 * i));
}

// A small grey JPEG 2000 code stream whose size marker is changed to declare
// width x height pixels in tiles of tileWidth x tileHeight.
inline std::vector<BYTE> vPatchedCodeStream(DWORD width, DWORD height, DWORD tileWidth, DWORD tileHeight) {
  CxImage source;
  FillPattern(source, 16, 16, 8);
  source.SetGrayPalette();
  std::vector<BYTE> data;
  EXPECT_TRUE(source.Encode(data, IMAGE_TYPE_JPC)) << source.GetLastError();
  // SOC, then SIZ: length, capabilities, Xsiz, Ysiz, XOsiz, YOsiz, XTsiz, YTsiz.
  EXPECT_TRUE(data.size() > 32 && data[2] == 0xFF && data[3] == 0x51);
  if (data.size() <= 32) return data;
  PutU32BE(data, 8, width);
  PutU32BE(data, 12, height);
  PutU32BE(data, 24, tileWidth);
  PutU32BE(data, 28, tileHeight);
  return data;
}

// True when a program is on the path.
inline bool oHaveTool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

inline bool oRun(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

}  // namespace kittest
