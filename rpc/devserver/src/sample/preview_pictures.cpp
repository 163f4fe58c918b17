/*
 * Draws a small palette picture in memory with CxImage, encodes it as a GIF and stores one such
 * file for each graphic row of a project. WriteSamplePreviews reads the rows and builds the paths,
 * vDrawPreviewGif makes the bytes, and CCanvas turns top-down coordinates into the image's
 * bottom-up rows. The palette has to be set before anything is drawn, since lines look their
 * colour up in it.
 */
#include "sample/preview_pictures.h"

#include <fstream>
#include <string>

#include "image/image.h"

namespace devserver {

namespace {

// The order is that of the palette in vDrawPreviewGif. kColours is the count, 6, and has to stay
// within the 16 values a 4-bit pixel can hold.
enum eIndex : BYTE { kGround, kOutline, kBody, kMetal, kArrow, kFrame, kColours };

// RGBQUAD lists blue, green, red: {180, 130, 70} is red 70, green 130, blue 180.
constexpr RGBQUAD kBodyColours[] = {
    {180, 130, 70, 0},   // steel blue
    {110, 160, 60, 0},   // green
    {50, 120, 200, 0},   // orange
    {170, 90, 150, 0},   // purple
};

// Pixels are given top-down here; the image keeps its rows bottom-up.
class CCanvas {
 public:
  explicit CCanvas(CxImage& image) : mImage(image) {}
  void Pixel(LONG x, LONG y, BYTE index) {
    // Points outside the picture are dropped, so shapes may overlap its border. Row 0 here becomes
    // image row 47.
    if (x >= 0 && y >= 0 && x < LONG(kPreviewWidth) && y < LONG(kPreviewHeight))
      mImage.SetPixelIndex(x, LONG(kPreviewHeight) - 1 - y, index);
  }
  void Box(LONG left, LONG top, LONG right, LONG bottom, BYTE fill, BYTE edge) {
    for (LONG y = top; y <= bottom; ++y)
      for (LONG x = left; x <= right; ++x)
        Pixel(x, y, (y == top || y == bottom || x == left || x == right) ? edge : fill);
  }
  // A filled disc with a one-pixel rim.
  void Disc(LONG cx, LONG cy, LONG radius, BYTE fill, BYTE edge) {
    for (LONG y = cy - radius; y <= cy + radius; ++y)
      for (LONG x = cx - radius; x <= cx + radius; ++x) {
        // Squared distances avoid a root: with radius 4, d = 9 is still fill, d = 10 to 16 is rim
        // and 17 lies outside.
        const LONG d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (d <= radius * radius) Pixel(x, y, d > (radius - 1) * (radius - 1) ? edge : fill);
      }
  }
  void Line(LONG x1, LONG y1, LONG x2, LONG y2, BYTE index) {
    const LONG flip = LONG(kPreviewHeight) - 1;
    // DrawLine takes a colour, not an index, hence the palette lookup; the bounds test in Pixel is
    // not used here.
    mImage.DrawLine(x1, flip - y1, x2, flip - y2, mImage.GetPaletteColor(index));
  }

 private:
  CxImage& mImage;
};

}  // namespace

std::vector<unsigned char> vDrawPreviewGif(std::int32_t variant, bool transparent) {
  CxImage image;
  if (!image.Create(kPreviewWidth, kPreviewHeight, 4, IMAGE_TYPE_GIF)) return {};
  RGBQUAD palette[kColours] = {{236, 246, 248, 0}, {52, 44, 40, 0},  {},
                               {204, 196, 190, 0}, {40, 40, 210, 0}, {150, 150, 150, 0}};
  // The unsigned cast keeps the index in range for a negative variant too: -1 gives 3. Variant
  // 2002 gives 2, orange.
  palette[kBody] = kBodyColours[static_cast<std::uint32_t>(variant) % std::size(kBodyColours)];
  image.SetPalette(palette, kColours);
  CCanvas canvas(image);
  if (transparent)
    image.SetTransIndex(kGround);
  else
    canvas.Box(0, 0, kPreviewWidth - 1, kPreviewHeight - 1, kGround, kFrame);
  // Later shapes cover earlier ones: the disc reaches x = 37 and hides the start of the pipe at x
  // = 30, and the hub hides the crossing of the blades.
  canvas.Box(10, 39, 34, 42, kFrame, kOutline);   // the stand
  canvas.Box(30, 19, 58, 28, kMetal, kOutline);   // the pipe
  canvas.Disc(22, 24, 15, kBody, kOutline);       // the pump
  for (const auto& [dx, dy] : {std::pair{8, 8}, {-8, 8}, {8, -8}, {-8, -8}})  // the blades
    canvas.Line(22, 24, 22 + dx, 24 + dy, kOutline);
  canvas.Disc(22, 24, 4, kMetal, kOutline);       // the hub
  canvas.Line(40, 24, 54, 24, kArrow);            // the flow
  canvas.Line(54, 24, 50, 20, kArrow);
  canvas.Line(54, 24, 50, 28, kArrow);
  std::vector<BYTE> gif;
  if (!image.Encode(gif, IMAGE_TYPE_GIF)) return {};
  return gif;
}

void WriteSamplePreviews(CServerDatabase& database, const std::filesystem::path& files, std::int64_t project,
                         std::int32_t transparentFileId) {
  CStatement graphics(database, "SELECT file_id, name, issue FROM files WHERE project_id = ? AND kind = 1");
  graphics.Bind(project);
  while (graphics.oStep()) {
    const auto fileId = static_cast<std::int32_t>(graphics.iColumn(0));
    const std::string stem = std::filesystem::path(graphics.sColumn(1)).stem().string();
    const std::filesystem::path file =
        files / std::to_string(project) / "Prvw" / (stem + "_" + std::to_string(fileId) + ".gif");
    // Adding the issue gives successive issues different colours: file 2001 is orange in issue 1
    // (2002 % 4 = 2) and purple in issue 2 (2003 % 4 = 3).
    const std::vector<unsigned char> gif =
        vDrawPreviewGif(fileId + static_cast<std::int32_t>(graphics.iColumn(2)), fileId == transparentFileId);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(gif.data()), std::streamsize(gif.size()));
  }
}

}  // namespace devserver
