// Pictures made ahead of the layout: the same objects and failures as the
// pictures made when they are entered, within the budget of bodies held,
// and through a layout on several workers the same pictures drawn and the
// same failures reported as by one worker.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "folivo/document.h"
#include "folivo_test_files.h"
#include "folivo_test_logger.h"
#include "fundel/exception.h"
#include "images/pictures_ahead.h"
#include "pictavo/image_api.h"
#include "temp_dir.h"

namespace folivo_pictures_ahead_test {

constexpr DWORD kW = 40, kH = 30;

std::string sBigEndian32(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

// An RGBA PNG whose alpha falls from opaque at the left to clear at the right.
std::string sAlphaPng(const CTempDir& temp, const std::string& name) {
  std::string rows;
  for (DWORD y = 0; y < kH; ++y) {
    rows += '\0';
    for (DWORD x = 0; x < kW; ++x)
      rows += {static_cast<char>(x * 6), static_cast<char>(y * 8), static_cast<char>(90),
               static_cast<char>(255 - x * 6)};
  }
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::string packed(packedSize, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
           static_cast<uLong>(rows.size()));
  packed.resize(packedSize);
  const auto chunk = [](const std::string& type, const std::string& data) {
    const std::string body = type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    return sBigEndian32(static_cast<std::uint32_t>(data.size())) + body + sBigEndian32(static_cast<std::uint32_t>(crc));
  };
  const std::string header = sBigEndian32(kW) + sBigEndian32(kH) + std::string("\x08\x06\x00\x00\x00", 5);
  return temp.sWrite(name, "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IDAT", packed) + chunk("IEND", ""));
}

// A picture of the codec's type: a 1-bit checker board or a noisy colour one.
std::string sCodecPicture(const CTempDir& temp, const std::string& name, DWORD type, bool bitonal) {
  CxImageAPI image(kW, kH, bitonal ? 1 : 24, type);
  if (bitonal) {
    image.SetPaletteColor(0, 0, 0, 0);
    image.SetPaletteColor(1, 255, 255, 255);
  }
  for (DWORD y = 0; y < kH; ++y)
    for (DWORD x = 0; x < kW; ++x) {
      if (bitonal)
        image.SetPixel(static_cast<LONG>(x), static_cast<LONG>(y), ((x / 4 + y / 4) % 2) != 0);
      else
        image.SetPixel(static_cast<LONG>(x), static_cast<LONG>(y),
                       static_cast<COLORREF>(((x * 7 + y * 13) % 256) | ((x * y % 256) << 8) | ((y * 5) << 16)));
    }
  const std::string path = temp.sPath(name);
  EXPECT_TRUE(image.Save(path.c_str(), type)) << name;
  return path;
}

// Colour pictures of the codec's type named stem0, stem1, ...: their names.
std::vector<std::string> vPictureSeries(const CTempDir& temp, const std::string& stem, const std::string& extension,
                                        DWORD type, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    names.push_back(stem + std::to_string(i) + extension);
    sCodecPicture(temp, names.back(), type, false);
  }
  return names;
}

// The pictures of every kind the layout meets and two that fail, with a
// text each object written (or its failure) holds.
struct SPicture {
  std::string sName;
  std::string sWritten;
};
std::vector<SPicture> vPictures(const CTempDir& temp) {
  sCodecPicture(temp, "drawing.gif", 2, false);
  sAlphaPng(temp, "alpha.png");
  sCodecPicture(temp, "bitonal.png", 4, true);
  sCodecPicture(temp, "photo.jpg", 3, false);
  sCodecPicture(temp, "photo.bmp", 1, false);
  temp.sWrite("broken.png", "not a png");
  return {{"drawing.gif", "/Subtype/Image /ColorSpace/DeviceRGB"},
          {"alpha.png", "/Subtype/Image /ColorSpace/DeviceRGB"},
          {"bitonal.png", "/Filter/CCITTFaxDecode"},
          {"photo.jpg", "/Filter/DCTDecode"},
          {"photo.bmp", "/Subtype/Image /ColorSpace/DeviceRGB"},
          {"broken.png", "error 38312"},
          {"missing.png", "error 39014"}};
}

// The image object as written, or the id of what its analysis or writing threw.
std::string sWritten(const CTempDir& temp, SFolivoPictureMade& made) {
  try {
    if (made.pFailure) std::rethrow_exception(made.pFailure);
    if (!made.oAnalysed) return "not analysed";
    made.pImage->SetObjNum(7);
    const std::string out = temp.sPath("object.bin");
    std::FILE* file = std::fopen(out.c_str(), "wb");
    std::uint64_t position = 0;
    made.pImage->Print(file, position);
    std::fclose(file);
    return sFolivoReadBytes(out);
  } catch (const CVXExceptionA& e) {
    return "error " + std::to_string(e.uGetErrID()) + " " + e.rsGetParam1();
  }
}

TEST(FolivoPicturesAhead, SameObjectOrFailureAsMadeWhenEntered) {
  CTempDir temp;
  const std::vector<SPicture> pictures = vPictures(temp);
  std::vector<std::string> names;
  for (const SPicture& picture : pictures) names.push_back(picture.sName);
  CPDFMain doc;
  doc.SetImagePath(temp.sPath(""));
  CFolivoPicturesAhead ahead(doc, names, 2);
  ahead.WaitUntilIdle();
  for (const SPicture& picture : pictures) {
    SCOPED_TRACE(picture.sName);
    std::optional<SFolivoPictureMade> made = ahead.Take(picture.sName);
    ASSERT_TRUE(made.has_value());
    EXPECT_FALSE(ahead.Take(picture.sName).has_value()) << "taken once";
    const bool raster = made->oAnalysed && made->pImage->oIsRaster();
    EXPECT_EQ(made->uReserved != 0, raster) << "a raster picture stays decoded for its body";
    if (made->uReserved != 0) {
      ASSERT_TRUE(ahead.oMakeBody(*made->pImage, made->uReserved));
      ahead.WaitUntilIdle();
      EXPECT_TRUE(made->pImage->oHasBodyAhead());
    }
    // Without room for bodies ahead, the body is made when it is written.
    CPDFMain single;
    single.SetBodiesAheadLimit(0);
    SFolivoPictureMade entered = SFolivoAnalysePicture(single, doc.sGetFullImageName(picture.sName, ""), nullptr);
    EXPECT_EQ(entered.uReserved, 0u);
    const std::string written = sWritten(temp, *made);
    EXPECT_NE(written.find(picture.sWritten), std::string::npos) << written.substr(0, 200);
    EXPECT_EQ(written, sWritten(temp, entered)) << "the same as made when written";
  }
  EXPECT_FALSE(ahead.Take("other.png").has_value()) << "a name not given";
}

// The bodies reserved while pictures wait for their bodies stay within the
// limit; a body made gives back what it holds less than its bound, and the
// pictures no one took give back all.
TEST(FolivoPicturesAhead, BudgetKeptAndGivenBack) {
  CTempDir temp;
  const std::vector<std::string> names = vPictureSeries(temp, "photo", ".bmp", 1, 6);
  const std::uint64_t bound = std::uint64_t{kW} * kH * 4 + 256;
  for (const std::uint64_t limit : {std::uint64_t{0}, 2 * bound + 1, 100 * bound}) {
    SCOPED_TRACE(limit);
    CPDFMain doc;
    doc.SetImagePath(temp.sPath(""));
    doc.SetBodiesAheadLimit(limit);
    // The budget is full at held bytes.
    const auto expectHeld = [&doc, limit](std::uint64_t held) {
      ASSERT_LE(held, limit);
      EXPECT_TRUE(doc.oReserveBodyAhead(limit - held));
      EXPECT_FALSE(doc.oReserveBodyAhead(1));
      doc.ReleaseBodyAhead(limit - held);
    };
    {
      CFolivoPicturesAhead untaken(doc, names, 2);
      untaken.WaitUntilIdle();
    }
    expectHeld(0);
    CFolivoPicturesAhead ahead(doc, names, 2);
    ahead.WaitUntilIdle();
    std::vector<SFolivoPictureMade> made;
    std::uint64_t reserved = 0;
    for (const std::string& name : names) {
      made.push_back(*ahead.Take(name));
      ASSERT_TRUE(made.back().oAnalysed);
      reserved += made.back().uReserved;
    }
    EXPECT_EQ(reserved, (limit / bound) < 6 ? (limit / bound) * bound : 6 * bound);
    expectHeld(reserved);
    std::uint64_t held = 0;
    for (SFolivoPictureMade& picture : made)
      if (picture.uReserved != 0 && !ahead.oMakeBody(*picture.pImage, picture.uReserved))
        FolivoMakeBody(doc, *picture.pImage, picture.uReserved);
    ahead.WaitUntilIdle();
    for (SFolivoPictureMade& picture : made) {
      EXPECT_EQ(picture.pImage->oHasBodyAhead(), picture.uReserved != 0);
      held += picture.pImage->uGetBodyAheadSize();
    }
    EXPECT_LT(held, reserved / 2 + 1) << "compressed bodies";
    expectHeld(held);
  }
}

// Analysed pictures wait for the layout eight at most, in the order given;
// a name taken before its turn is left to the caller.
TEST(FolivoPicturesAhead, AtMostEightWaitToBeTaken) {
  CTempDir temp;
  const std::vector<std::string> names = vPictureSeries(temp, "p", ".gif", 2, 12);
  CPDFMain doc;
  doc.SetImagePath(temp.sPath(""));
  CFolivoPicturesAhead ahead(doc, names, 2);
  ahead.WaitUntilIdle();
  for (std::size_t i = names.size(); i-- > 8;) EXPECT_FALSE(ahead.Take(names[i]).has_value()) << names[i];
  for (std::size_t i = 0; i < 8; ++i) EXPECT_TRUE(ahead.Take(names[i]).has_value()) << names[i];
}

// The sources' pictures when several workers lay them out (beside the
// threads that analyse and encode them) and when one does: the same image
// objects are written, and the same failures are logged, with the source
// that draws each.
TEST(FolivoPicturesAhead, LayoutOnWorkersWritesTheSamePicturesAndFailures) {
  CTempDir temp;
  vPictures(temp);
  const std::vector<std::vector<std::string>> drawn = {
      {"drawing.gif", "alpha.png"}, {"bitonal.png", "drawing.gif", "broken.png"}, {"photo.jpg", "missing.png"},
      {"photo.bmp", "alpha.png"}, {"drawing.gif"}};
  std::vector<std::string> sources;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    std::string text = "<html><body>";
    for (const std::string& name : drawn[i]) text += "<p>Picture " + name + "</p><img src=\"" + name + "\"/>";
    sources.push_back(temp.sWrite("s" + std::to_string(i) + ".xml", text + "</body></html>"));
  }
  struct SRun {
    std::vector<std::string> vLog;
    std::vector<std::string> vImages;
  };
  const auto run = [&](DWORD workers) {
    SRun out;
    CFolivoTestLogger logger;
    const std::string pdf = temp.sPath("out" + std::to_string(workers) + ".pdf");
    {
      CPDFMain doc;
      doc.SetLogging(&logger, "P");
      doc.SetImagePath(temp.sPath(""));
      doc.SetStandardSizeParams();
      doc.SetUsedCores(workers);
      EXPECT_TRUE(doc.oPrintOpen(pdf));
      doc.GoFiles(sources, nullptr);
      doc.PrintClose();
    }
    out.vLog = logger.vGetLines();
    std::sort(out.vLog.begin(), out.vLog.end());
    const std::string bytes = sFolivoReadBytes(pdf);
    for (std::size_t at = bytes.find("/Subtype/Image"); at != std::string::npos; at = bytes.find("/Subtype/Image", at + 1))
      out.vImages.push_back(bytes.substr(at, bytes.find("endstream", at) - at));
    std::sort(out.vImages.begin(), out.vImages.end());
    return out;
  };
  const SRun one = run(1);
  const SRun several = run(4);
  ASSERT_EQ(one.vLog.size(), 2u);
  EXPECT_NE(one.vLog[0].find("broken.png"), std::string::npos) << one.vLog[0];
  EXPECT_NE(one.vLog[0].find("s1.xml"), std::string::npos) << one.vLog[0];
  EXPECT_NE(one.vLog[1].find("missing.png"), std::string::npos) << one.vLog[1];
  EXPECT_NE(one.vLog[1].find("s2.xml"), std::string::npos) << one.vLog[1];
  EXPECT_EQ(several.vLog, one.vLog);
  EXPECT_EQ(one.vImages.size(), 5u) << "each picture once";
  EXPECT_EQ(several.vImages, one.vImages);
}

}  // namespace folivo_pictures_ahead_test
