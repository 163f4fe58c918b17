// Colour images for the document and workflow lists.
#include "quillon/admin/color_image_list.h"

#include <QImage>
#include <QPixmap>

namespace {

// Column widths of the stripes for 1 to 8 colours; each row sums to 16.
constexpr int kStripes[8][8] = {
    {16}, {8, 8}, {5, 6, 5}, {4, 4, 4, 4}, {3, 3, 4, 3, 3}, {2, 3, 3, 3, 3, 2}, {2, 2, 3, 2, 3, 2, 2},
    {2, 2, 2, 2, 2, 2, 2, 2},
};

}  // namespace

std::array<std::uint32_t, 256> aDrawColorStripes(const std::vector<std::uint32_t>& colors) {
  std::array<std::uint32_t, 256> pixels{};
  const std::size_t n = colors.size();
  if (n == 0) return pixels;
  if (n <= 8) {
    int column = 0;
    for (std::size_t k = 0; k < n; ++k)
      for (int w = 0; w < kStripes[n - 1][k]; ++w, ++column)
        for (int row = 0; row < 16; ++row) pixels[row * 16 + column] = colors[k];
    return pixels;
  }
  const std::size_t run = 256 / n + 1;
  for (std::size_t k = 0; k < 256; ++k) pixels[(k % 16) * 16 + k / 16] = colors[k / run];
  return pixels;
}

unsigned CColorImageList::uGetImage(const std::vector<std::uint32_t>& colors) {
  if (auto found = mmapColorSets.find(colors); found != mmapColorSets.end()) return found->second;
  const std::array<std::uint32_t, 256> pixels = aDrawColorStripes(colors);
  // RGB32 ignores the top byte, as a screen bitmap does; memory holds the bottom row first.
  QImage image(reinterpret_cast<const uchar*>(pixels.data()), 16, 16, 16 * 4, QImage::Format_RGB32);
  const unsigned index = static_cast<unsigned>(mrImages.Add(QIcon(QPixmap::fromImage(image.mirrored(false, true)))));
  mmapColorSets[colors] = index;
  return index;
}
