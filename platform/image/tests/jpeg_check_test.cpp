// The checked JPEG read: for sound and for damaged data it ends as a whole
// decode does (result, reason, size, depth, palette size, type), only
// without pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "image/image.h"
#include "jpeg_writer.h"

namespace {

using kittest::eCmyk;
using kittest::eColour;
using kittest::eGrey;
using kittest::eJpegKind;
using kittest::vMakeJpeg;

// The offset just after the first marker of the code (0 when none).
std::size_t uAfterMarker(const std::vector<BYTE>& data, BYTE code) {
  for (std::size_t i = 0; i + 1 < data.size(); ++i)
    if (data[i] == 0xFF && data[i + 1] == code) return i + 2;
  return 0;
}

struct SDamaged {
  std::string sName;
  std::vector<BYTE> vData;
};

// Damaged forms of a sound file: cut at many points (in the header, in
// the scans, before the end marker), markers spoiled, bytes of the
// entropy-coded data changed at random.
std::vector<SDamaged> vDamagedForms(const std::vector<BYTE>& sound) {
  std::vector<SDamaged> out{{"sound", sound}};
  for (int tenth : {1, 2, 3, 5, 7, 9})
    out.push_back({"cut at " + std::to_string(tenth) + "/10",
                   std::vector<BYTE>(sound.begin(), sound.begin() + static_cast<long>(sound.size() * tenth / 10))});
  for (std::size_t cut : {std::size_t{2}, std::size_t{1}})
    out.push_back({"without the last " + std::to_string(cut), std::vector<BYTE>(sound.begin(), sound.end() - static_cast<long>(cut))});
  const std::size_t sos = uAfterMarker(sound, 0xDA);
  const std::size_t sof = uAfterMarker(sound, 0xC0) ? uAfterMarker(sound, 0xC0) : uAfterMarker(sound, 0xC2);
  const std::size_t dht = uAfterMarker(sound, 0xC4);
  auto patched = [&](const std::string& name, std::size_t at, BYTE value) {
    std::vector<BYTE> data = sound;
    if (at < data.size()) data[at] = value;
    out.push_back({name, data});
  };
  patched("a scan header naming no Huffman table", sos + 4, 0xEE);
  patched("an image of height 0", sof + 3, 0);
  patched("an image of height 0 (low byte)", sof + 4, 0);
  patched("a bad precision", sof + 2, 12);
  patched("a Huffman table of a wrong class", dht + 2, 0x37);
  patched("the scan marker spoiled", sos - 1, 0x00);
  patched("a marker inside the scan data", sos + 40, 0xFF);
  patched("an end marker inside the scan data", sos + 41, 0xD9);
  patched("an end marker spoiled", sound.size() - 1, 0xD8);
  std::minstd_rand random(11);
  for (int n = 0; n < 12; ++n) {
    std::vector<BYTE> data = sound;
    const std::size_t at = sos + 20 + random() % (sound.size() - sos - 22);
    data[at] = static_cast<BYTE>(random());
    out.push_back({"byte " + std::to_string(at) + " changed", data});
  }
  return out;
}

std::string sState(CxImage& image, const std::vector<BYTE>& data, LONG escape) {
  image.SetEscape(escape);
  const bool ok = image.Decode(data.data(), data.size(), 0);
  image.SetEscape(0);
  return std::string(ok ? "decoded" : "failed") + " '" + image.GetLastError() + "' " +
         std::to_string(image.GetWidth()) + "x" + std::to_string(image.GetHeight()) + "x" +
         std::to_string(image.GetBpp()) + " indexed " + std::to_string(image.IsIndexed()) + " type " +
         std::to_string(image.GetType());
}

TEST(JpegCheck, EndsAsTheWholeDecodeForSoundAndDamagedFiles) {
  const struct {
    const char* pcName;
    eJpegKind eKind;
    bool bProgressive;
    int iRestartRows;
  } files[] = {
      {"colour baseline", eColour, false, 0},  {"colour progressive", eColour, true, 0},
      {"grey baseline", eGrey, false, 0},      {"grey progressive", eGrey, true, 0},
      {"CMYK baseline", eCmyk, false, 0},      {"CMYK progressive", eCmyk, true, 0},
      {"colour with restarts", eColour, false, 1},
  };
  int failures = 0;
  for (const auto& file : files) {
    // An odd size, so that the last blocks are partial.
    for (const SDamaged& form : vDamagedForms(vMakeJpeg(file.eKind, file.bProgressive, 123, 77, file.iRestartRows))) {
      CxImage whole, checked;
      const std::string want = sState(whole, form.vData, 0);
      EXPECT_EQ(sState(checked, form.vData, -2), want) << file.pcName << ", " << form.sName;
      EXPECT_FALSE(checked.IsValid()) << file.pcName << ", " << form.sName << ": no pixels";
      if (!whole.IsValid()) ++failures;
    }
  }
  EXPECT_GT(failures, 0) << "the damaged forms fail";
}

// Other formats do not know the check and decode whole.
TEST(JpegCheck, OtherFormatsDecodeWhole) {
  CxImage image;
  ASSERT_TRUE(image.Create(9, 5, 24, 0));
  std::vector<BYTE> png;
  ASSERT_TRUE(image.Encode(png, IMAGE_TYPE_PNG));
  CxImage checked;
  checked.SetEscape(-2);
  EXPECT_TRUE(checked.Decode(png.data(), png.size(), 0));
  EXPECT_TRUE(checked.IsValid());
  EXPECT_EQ(checked.GetWidth(), 9u);
}

}  // namespace
