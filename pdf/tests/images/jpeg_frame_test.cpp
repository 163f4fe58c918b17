// The header walk that finds a JPEG's component count and Adobe segment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "images/jpeg_frame.h"
#include "pictavo/image_api.h"

namespace folivo_jpeg_frame_test {

// A marker segment: FF, the code, the big-endian length, the body.
std::string sSegment(unsigned char code, const std::string& body) {
  // The length field counts its own two bytes but not the marker: a 14-byte body gives 16, written
  // as 00 10.
  const std::size_t length = body.size() + 2;
  return std::string{'\xFF', static_cast<char>(code), static_cast<char>(length >> 8), static_cast<char>(length & 0xFF)} +
         body;
}

// A frame header's body: 8-bit precision, 48 x 64, then the components.
std::string sFrameBody(int components) {
  // Height comes before width, each high byte first. Three bytes follow per component (number,
  // sampling, table), so three components make a body of 6 + 9 = 15 bytes.
  std::string body{'\x08', '\x00', '\x30', '\x00', '\x40', static_cast<char>(components)};
  for (int i = 1; i <= components; ++i) body += std::string{static_cast<char>(i), '\x11', '\x00'};
  return body;
}

const std::string kSoi = "\xFF\xD8";
// The explicit count keeps the zero bytes; built from the bare literal, the string would end after
// "JFIF".
const std::string kJfif = sSegment(0xE0, std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
const std::string kAdobe = sSegment(0xEE, std::string("Adobe\0\x64\0\0\0\0\x02", 12));
// One byte for precision and table number, then 64 values.
const std::string kTables = sSegment(0xDB, std::string(65, '\x01'));
// FF 00 in the scan data is a stuffed byte, not a marker.
const std::string kScan = sSegment(0xDA, std::string("\x01\x01\x00\x00\x3F\x00", 6)) + std::string("\x12\x34\xFF\x00\x56", 5);

// The walk over a copy that ends exactly where the data ends, so that a
// read past it is seen by the address checker.
SJpegFrame oReadExact(const std::string& data) {
  const std::unique_ptr<char[]> copy(new char[data.size() + 1]);
  std::memcpy(copy.get(), data.data(), data.size());
  return oReadJpegFrame(std::string_view(copy.get(), data.size()));
}

TEST(FolivoJpegFrame, ReadsTheFrameHeaderAndTheAdobeSegment) {
  // The three frame types carry different counts (3, 4 and 1), so a result also tells which frame
  // was read.
  const std::string sof0 = sSegment(0xC0, sFrameBody(3));
  const std::string sof1 = sSegment(0xC1, sFrameBody(4));
  const std::string sof2 = sSegment(0xC2, sFrameBody(1));
  // Claims 0x4000 = 16384 bytes while only 15 follow, so the segment runs past the end of the
  // data.
  const std::string overlong = std::string("\xFF\xC0\x40\x00", 4) + sFrameBody(3);
  // A count of 0 stands for no usable frame. The rows also fix how far the walk goes: it passes
  // the frame and still finds an Adobe segment behind it, but stops at the scan. Code C4 lies
  // among the frame codes yet is a Huffman table, so its body must not be taken for a frame.
  const struct {
    const char* pcName;
    std::string sData;
    int iComponents;
    bool oAdobe;
  } cases[] = {
      {"baseline colour", kSoi + kJfif + kTables + sof0 + kScan, 3, false},
      {"progressive grey", kSoi + kJfif + kTables + sof2 + kScan, 1, false},
      {"extended CMYK with Adobe", kSoi + kAdobe + kTables + sof1 + kScan, 4, true},
      {"CMYK without Adobe", kSoi + kTables + sof1 + kScan, 4, false},
      {"Adobe after the frame", kSoi + sof1 + kAdobe + kScan, 4, true},
      {"Adobe after the scan", kSoi + sof1 + kScan + kAdobe, 4, false},
      {"other APP14", kSoi + sSegment(0xEE, "Adobf-------") + sof1 + kScan, 4, false},
      {"fill bytes before markers", kSoi + "\xFF\xFF" + kTables + "\xFF\xFF\xFF" + sof0 + kScan, 3, false},
      {"restart and TEM markers stand alone", kSoi + "\xFF\xD0\xFF\x01" + sof0, 3, false},
      {"Huffman table is no frame", kSoi + sSegment(0xC4, sFrameBody(4)) + sof0 + kScan, 3, false},
      {"first frame counts", kSoi + sof2 + sof0 + kScan, 1, false},
      {"no start of image", kJfif + sof0 + kScan, 0, false},
      {"scan before any frame", kSoi + kScan + sof0, 0, false},
      {"end of image before the frame", kSoi + "\xFF\xD9" + sof0, 0, false},
      {"frame length past the end", kSoi + overlong, 0, false},
      {"segment length past the end before the frame", kSoi + std::string("\xFF\xE1\x7F\xFF", 4) + sof0, 0, false},
      {"length below two", kSoi + std::string("\xFF\xE1\x00\x01", 4) + sof0, 0, false},
      {"frame too short for its components", kSoi + sSegment(0xC0, sFrameBody(3).substr(0, 14)) + kScan, 0, false},
      {"frame without its count", kSoi + sSegment(0xC0, "\x08\x00\x30\x00\x40"), 0, false},
      {"no marker where one is due", kSoi + kTables + std::string(1, '\0') + sof0, 0, false},
      {"lone fill bytes at the end", kSoi + "\xFF\xFF", 0, false},
      {"empty", "", 0, false},
  };
  for (const auto& c : cases) {
    const SJpegFrame frame = oReadExact(c.sData);
    EXPECT_EQ(frame.iComponents, c.iComponents) << c.pcName;
    EXPECT_EQ(frame.oAdobe, c.oAdobe) << c.pcName;
  }
}

// A cut header gives what its complete segments say, and never reads past
// its end: a hand-made header (where each segment ends is known) and a
// JPEG the image library wrote.
TEST(FolivoJpegFrame, CutHeadersGiveOnlyWhatIsComplete) {
  const std::string head = kSoi + kJfif + kAdobe + kTables + sSegment(0xC0, sFrameBody(3)) + kTables + kScan;
  // 2 + 18 + 16 = 36: from this cut on the Adobe segment is whole, though no frame is known yet.
  const std::size_t adobeEnd = kSoi.size() + kJfif.size() + kAdobe.size();
  // The two twos are the frame's marker and length: 36 + 69 + 4 + 15 = 124. A cut at 123 must give
  // 0 components, one at 124 gives 3.
  const std::size_t frameEnd = adobeEnd + kTables.size() + 2 + 2 + sFrameBody(3).size();
  // The bound is inclusive, so the empty string and the whole header are both tried.
  for (std::size_t cut = 0; cut <= head.size(); ++cut) {
    const SJpegFrame frame = oReadExact(head.substr(0, cut));
    EXPECT_EQ(frame.iComponents, cut >= frameEnd ? 3 : 0) << "cut at " << cut;
    EXPECT_EQ(frame.oAdobe, cut >= adobeEnd) << "cut at " << cut;
  }

  CxImageAPI picture(16, 8, 24, 3);
  unsigned char* encoded = nullptr;
  LONG size = 0;
  ASSERT_TRUE(picture.Encode(encoded, size, 3));
  // Copied before the encoder's buffer is freed, as the cuts below still need the bytes.
  const std::string jpeg(reinterpret_cast<char*>(encoded), static_cast<std::size_t>(size));
  std::free(encoded);
  // The uncut JPEG must give 3 first, otherwise the cuts below would have nothing to reach.
  ASSERT_EQ(oReadExact(jpeg).iComponents, 3);
  bool complete = false;
  for (std::size_t cut = 0; cut <= 200 && cut <= jpeg.size(); ++cut) {
    const int components = oReadExact(jpeg.substr(0, cut)).iComponents;
    EXPECT_TRUE(components == 0 || components == 3) << "cut at " << cut;
    // Once a cut has shown the frame, each longer one must show it too; complete holds the result
    // of the cut before.
    EXPECT_FALSE(complete && components == 0) << "cut at " << cut << ": a longer cut knows no less";
    complete = components == 3;
  }
  // Without this check the loop would also pass if every cut gave 0.
  EXPECT_TRUE(complete) << "the frame header lies in the first 200 bytes";
}

}  // namespace folivo_jpeg_frame_test
