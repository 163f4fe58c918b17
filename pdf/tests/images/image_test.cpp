// Picture analysis and image XObjects, with pictures made in the test; the
// written documents pass qpdf and render like their sources.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "folivo/document.h"
#include "folivo/helper.h"
#include "folivo_test_files.h"
#include "folivo_test_logger.h"
#include "fundel/exception.h"
#include "images/image.h"
#include "jpeg_writer.h"
#include "metafold/file.h"
#include "pictavo/image_api.h"
#include "temp_dir.h"

namespace folivo_image_test {

constexpr DWORD kW = 64, kH = 48;

enum eKind { ePhoto, eDrawing, eBitonal, eGrey };

// RGB of the test picture at (x, y), y from the top.
void PixelOf(eKind kind, DWORD x, DWORD y, BYTE& r, BYTE& g, BYTE& b) {
  switch (kind) {
    case ePhoto: {
      const unsigned noise = (x * 7919u + y * 104729u) % 7;
      r = static_cast<BYTE>((x * 4 + noise) % 256);
      g = static_cast<BYTE>((y * 5 + noise * 2) % 256);
      b = static_cast<BYTE>((x * y + noise * 3) % 256);
      break;
    }
    case eDrawing:
      r = x < 32 ? 200 : 20;
      g = y < 24 ? 30 : 180;
      b = 90;
      break;
    case eBitonal:
      r = g = b = ((x / 8 + y / 8) % 2) ? 255 : 0;
      break;
    case eGrey:
      r = g = b = static_cast<BYTE>((x * 3 + y * 2 + (x * y) % 13) % 256);
      break;
  }
}

std::string sMakePicture(const CTempDir& temp, eKind kind, const std::string& name, DWORD type) {
  CxImageAPI image(kW, kH, kind == eBitonal ? 1 : 24, type);
  if (kind == eBitonal) {
    image.SetPaletteColor(0, 0, 0, 0);
    image.SetPaletteColor(1, 255, 255, 255);
  }
  for (DWORD y = 0; y < kH; ++y)
    for (DWORD x = 0; x < kW; ++x) {
      BYTE r, g, b;
      PixelOf(kind, x, y, r, g, b);
      const LONG row = static_cast<LONG>(kH - 1 - y);
      if (kind == eBitonal)
        image.SetPixel(static_cast<LONG>(x), row, r != 0);
      else
        image.SetPixel(static_cast<LONG>(x), row, static_cast<COLORREF>(r | (g << 8) | (b << 16)));
    }
  if (kind == eGrey) image.GrayScale();
  const std::string path = temp.sPath(name);
  EXPECT_TRUE(image.Save(path.c_str(), type)) << name;
  return path;
}

TEST(FolivoImage, Analysis) {
  CTempDir temp;
  const std::string png = sMakePicture(temp, eDrawing, "PHOTO.PNG", 4);
  CPDFObjImage image(png, 0, nullptr);
  EXPECT_TRUE(image.oAnalyse());
  EXPECT_EQ(image.eGetType(), CPDFObjImage::eImagePNG);
  EXPECT_EQ(image.uGetPixelWidth(), kW);
  EXPECT_DOUBLE_EQ(image.dGetHeight(), kH * 0.75);
  EXPECT_FALSE(CPDFObjImage(temp.sPath("a.pdf"), 0, nullptr).oAnalyse()) << "even when missing";

  // A PNG named .jpg is a PNG, with a debug warning.
  const std::string fake = sMakePicture(temp, eDrawing, "fake.jpg", 4);
  CPDFObjImage renamed(fake, 0, nullptr);
  CPDFHelper::SetPdfDebugging(true);
  testing::internal::CaptureStdout();
  renamed.oAnalyse();
  const std::string out = testing::internal::GetCapturedStdout();
  CPDFHelper::SetPdfDebugging(false);
  EXPECT_EQ(renamed.eGetType(), CPDFObjImage::eImagePNG);
  EXPECT_EQ(out, "[WARNING] Graphic '" + fake + "' has invalid file extension (orig=1, fixed=4)\n");

  struct SCase {
    const char* pcName;
    std::string sContent;
    DWORD uWant;  // message id, or 0
    DWORD uWidth, uHeight;
    const char* pcParam;
  } cases[] = {
      {"x.jpe", "x", 38311, 0, 0, "jpe"},
      {"noext", "x", 38311, 0, 0, ""},
      {"missing.png", "", 39014, 0, 0, nullptr},
      {"broken.png", "not a png", 38312, 0, 0, nullptr},
      {"a4.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='210mm' height='297mm'/>", 0, 210000, 297000, nullptr},
      {"box.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 400 300'/>", 0, 400000, 300000, nullptr},
      {"plain.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>", 0, 800000, 800000, nullptr},
      {"flat.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 400 0'/>", 38312, 0, 0, nullptr},
      {"bad.cgm", "no cgm at all", 0, 800, 800, nullptr},
  };
  for (const SCase& c : cases) {
    const std::string path = c.uWant == 39014 ? temp.sPath(c.pcName) : temp.sWrite(c.pcName, c.sContent);
    CPDFObjImage picture(path, 0, nullptr);
    try {
      EXPECT_TRUE(picture.oAnalyse()) << c.pcName;
      EXPECT_EQ(c.uWant, 0u) << c.pcName << ": no exception";
      EXPECT_EQ(picture.uGetPixelWidth(), c.uWidth) << c.pcName;
      EXPECT_EQ(picture.uGetPixelHeight(), c.uHeight) << c.pcName;
    } catch (const CVXExceptionA& e) {
      EXPECT_EQ(e.uGetErrID(), c.uWant) << c.pcName;
      // The user reads the message's own text in either language.
      for (eLanguage language : {eLangGerman, eLangEnglish})
        EXPECT_EQ(e.sGetMsg(language).find("is unknown"), std::string::npos) << c.pcName << ": " << e.sGetMsg(language);
      EXPECT_EQ(e.rsGetParam1().substr(0, c.pcParam ? std::string::npos : path.size()),
                c.pcParam ? std::string(c.pcParam) : path)
          << c.pcName;
    }
  }
}

// A CGM's size: 800 on its longer side, times 1000.
TEST(FolivoImage, CgmSize) {
  CTempDir temp;
  // A small binary CGM of polylines.
  const std::string path = temp.sWrite("plot.cgm", sFolivoReadBytes(sFolivoGoldenPath("images/plot.cgm")));
  CFileCGM cgm(path);
  cgm.Parse(CStructCGM::eOutParseHotspots, nullptr);
  double w = 0, h = 0;
  cgm.GetSize(w, h);
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  const double r = w / h;
  CPDFObjImage image(path, 0, nullptr);
  ASSERT_TRUE(image.oAnalyse());
  EXPECT_EQ(image.eGetType(), CPDFObjImage::eImageCGM);
  EXPECT_EQ(image.uGetPixelWidth(), (r > 1 ? 800u : static_cast<DWORD>(800 * r)) * 1000);
  EXPECT_EQ(image.uGetPixelHeight(), (r > 1 ? static_cast<DWORD>(800 / r) : 800u) * 1000);
}

// The mean difference of the rendered page from the source, 0 to 1; the
// page is rendered at four times the size and each pixel read inside its
// block, so that the renderer's smoothing at block edges does not count.
double dRenderDifference(const std::string& pdf, eKind kind, const std::string& base) {
  if (iFolivoRun("pdftoppm -r 288 -singlefile '" + pdf + "' '" + base + "'") != 0) return 1;
  const std::string ppm = sFolivoReadBytes(base + ".ppm");
  // "P6\n256 192\n255\n"
  std::size_t at = 0;
  for (int fields = 0; fields < 4 && at < ppm.size(); ++at)
    if (ppm[at] == '\n' || ppm[at] == ' ') ++fields;
  if (ppm.size() < at + kW * kH * 48) return 1;
  double sum = 0;
  for (DWORD y = 0; y < kH; ++y)
    for (DWORD x = 0; x < kW; ++x) {
      BYTE rgb[3];
      PixelOf(kind, x, y, rgb[0], rgb[1], rgb[2]);
      for (int k = 0; k < 3; ++k) {
        const BYTE got = static_cast<BYTE>(ppm[at + ((4 * y + 1) * 4 * kW + 4 * x + 1) * 3 + k]);
        const BYTE want = kind == eGrey ? rgb[0] : rgb[k];
        sum += std::abs(static_cast<int>(got) - static_cast<int>(want));
      }
    }
  return sum / (kW * kH * 3 * 255.0);
}

// The floor below which a picture's JPEG is not made holds for the image
// library's JPEGs of every size: flat pictures (the shortest JPEGs, one
// colour per block) and noisy ones, sizes on and off the 16-pixel units.
TEST(FolivoImage, JpegSizeFloorHoldsForTheLibrarysJpegs) {
  const std::pair<DWORD, DWORD> sizes[] = {{1, 1},   {15, 17},  {16, 16},   {17, 33},
                                           {64, 48}, {333, 77}, {1200, 286}, {31, 1000}};
  for (const auto& [width, height] : sizes)
    for (const bool flat : {true, false}) {
      CxImageAPI image(width, height, 24, 3);
      for (DWORD y = 0; y < height; ++y)
        for (DWORD x = 0; x < width; ++x) {
          const unsigned noise = flat ? 0 : (x * 7919u + y * 104729u) % 251;
          image.SetPixel(static_cast<LONG>(x), static_cast<LONG>(y),
                         static_cast<COLORREF>((200 + noise) % 256 | ((40 + noise) % 256) << 8 | 90 << 16));
        }
      unsigned char* data = nullptr;
      LONG size = 0;
      ASSERT_TRUE(image.Encode(data, size, 3)) << width << "x" << height;
      std::free(data);
      EXPECT_GE(static_cast<std::size_t>(size), uFolivoJpegSizeFloor(width, height))
          << width << "x" << height << (flat ? " flat" : " noisy");
    }
}

TEST(FolivoImage, XObjects) {
  CTempDir temp;
  struct SCase {
    const char* pcName;
    eKind eKindOf;
    DWORD uType;
    const char* pcFilter;
    double dLimit;
  } cases[] = {
      {"photo.bmp", ePhoto, 1, "/Filter/DCTDecode", 0.08},
      {"photo.jpg", ePhoto, 3, "/Filter/DCTDecode", 0.08},
      {"drawing.png", eDrawing, 4, "/Filter/FlateDecode", 0.02},
      {"bitonal.png", eBitonal, 4, "/Filter/CCITTFaxDecode /DecodeParms << /K -1 /Columns 64", 0.02},
      {"grey.tif", eGrey, 6, "/ColorSpace/DeviceRGB", 0.08},
      {"drawing.gif", eDrawing, 2, "/ColorSpace/DeviceRGB", 0.02},
  };
  for (const SCase& c : cases) {
    const std::string picture = sMakePicture(temp, c.eKindOf, c.pcName, c.uType);
    const std::string pdf = temp.sPath(std::string(c.pcName) + ".pdf");
    {
      CPDFMain doc;
      doc.SetPageSize(kW, kH);
      doc.SetCompress();
      ASSERT_TRUE(doc.oPrintOpen(pdf));
      const CPDFObjImage* image = doc.pCAddImage(picture, "", nullptr, nullptr);
      ASSERT_NE(image, nullptr) << c.pcName;
      EXPECT_EQ(doc.pCAddImage(c.pcName[0] == 'p' ? picture : picture, "", nullptr, nullptr), image);
      CPDFObjPage* page = doc.pCAddPage(nullptr);
      page->DrawImage(0, 0, kW, kH, image->uGetIndex(), 0, false, false);
      doc.PrintClose();
    }
    const std::string bytes = sFolivoReadBytes(pdf);
    const std::size_t head = bytes.find("/Subtype/Image");
    ASSERT_NE(head, std::string::npos) << c.pcName;
    const std::string dict = bytes.substr(head, bytes.find("stream\r\n", head) - head);
    EXPECT_NE(dict.find(c.pcFilter), std::string::npos) << c.pcName << ": " << dict;
    // /Length counts the data, not the CR LF before "endstream".
    const std::size_t length = std::stoull(dict.substr(dict.find("/Length ") + 8));
    const std::size_t data = bytes.find("stream\r\n", head) + 8;
    EXPECT_EQ(bytes.compare(data + length, 11, "\r\nendstream"), 0) << c.pcName;
    if (!oFolivoHaveTools()) continue;
    std::string out;
    EXPECT_EQ(iFolivoRun("qpdf --check '" + pdf + "'", &out), 0) << c.pcName << out;
    EXPECT_LE(dRenderDifference(pdf, c.eKindOf, temp.sPath(c.pcName)), c.dLimit) << c.pcName;
  }
}

// A JPEG is only checked at the analysis, not decoded: what it reports, and
// the image dictionary it gets, are those of a whole decode, read from a
// file or from memory, under its own extension or another's. A cut JPEG
// still has its size; it loses the grey of its colour space.
// A CMYK JPEG of the test size (the image library writes none), with or
// without its Adobe segment.
std::string sMakeCmykJpeg(bool adobe) {
  const std::vector<BYTE> jpeg = kittest::vMakeJpeg(kittest::eCmyk, false, kW, kH, 0, adobe);
  return std::string(jpeg.begin(), jpeg.end());
}

// The offset just past the frame header's first bytes (its marker, length
// and precision), where a cut leaves the frame incomplete.
std::size_t uInsideFrame(const std::string& jpeg) {
  const std::size_t at = jpeg.find("\xFF\xC0");
  return at == std::string::npos ? 0 : at + 5;
}

// The colour space of a JPEG written as its own bytes follows its frame
// header's component count, also where the check fails after the header.
TEST(FolivoImage, CheckedJpegsKeepTheirReportsAndHeads) {
  CTempDir temp;
  const std::string grey = sFolivoReadBytes(sMakePicture(temp, eGrey, "grey.jpg", 3));
  const std::string colour = sFolivoReadBytes(sMakePicture(temp, ePhoto, "colour.jpg", 3));
  const std::string adobeCmyk = sMakeCmykJpeg(true);
  const std::string plainCmyk = sMakeCmykJpeg(false);
  ASSERT_GT(uInsideFrame(grey), 5u);
  const struct {
    const char* pcName;
    std::string sContent;
    const char* pcHead;  // null: 38312
  } cases[] = {
      {"grey.jpg", grey, "/ColorSpace/DeviceGray /BitsPerComponent 8 /Filter/DCTDecode"},
      {"colour.jpg", colour, "/ColorSpace/DeviceRGB /BitsPerComponent 8 /Filter/DCTDecode"},
      {"greyjpeg.png", grey, "/ColorSpace/DeviceGray /BitsPerComponent 8 /Filter/DCTDecode"},
      {"cutgrey.jpg", grey.substr(0, grey.size() / 2), "/ColorSpace/DeviceGray /BitsPerComponent 8 /Filter/DCTDecode"},
      {"cutcolour.jpg", colour.substr(0, colour.size() - 2), "/ColorSpace/DeviceRGB /BitsPerComponent 8 /Filter/DCTDecode"},
      {"cutheader.jpg", colour.substr(0, 100), nullptr},
      {"cutframe.jpg", grey.substr(0, uInsideFrame(grey)), nullptr},
      {"adobe.jpg", adobeCmyk, "/ColorSpace/DeviceCMYK /Decode [1 0 1 0 1 0 1 0] /BitsPerComponent 8 /Filter/DCTDecode"},
      {"cmyk.jpg", plainCmyk, "/ColorSpace/DeviceCMYK /BitsPerComponent 8 /Filter/DCTDecode"},
      {"cutcmyk.jpg", plainCmyk.substr(0, plainCmyk.size() / 2), "/ColorSpace/DeviceCMYK /BitsPerComponent 8 /Filter/DCTDecode"},
  };
  for (const auto& c : cases)
    for (const bool inMemory : {false, true}) {
      SCOPED_TRACE(std::string(c.pcName) + (inMemory ? " in memory" : " in a file"));
      const std::string path = temp.sWrite(c.pcName, c.sContent);
      CPDFObjImage picture(path, 0, inMemory ? new std::string(c.sContent) : nullptr);
      try {
        ASSERT_TRUE(picture.oAnalyse(true));
        ASSERT_NE(c.pcHead, nullptr) << "no exception";
      } catch (const CVXExceptionA& e) {
        EXPECT_EQ(c.pcHead, nullptr);
        EXPECT_EQ(e.uGetErrID(), 38312u);
        continue;
      }
      EXPECT_EQ(picture.eGetType(), CPDFObjImage::eImageJPG);
      EXPECT_EQ(picture.uGetPixelWidth(), kW);
      EXPECT_EQ(picture.uGetPixelHeight(), kH);
      const std::string out = temp.sPath("object.bin");
      std::FILE* file = std::fopen(out.c_str(), "wb");
      std::uint64_t position = 0;
      picture.Print(file, position);
      std::fclose(file);
      const std::string bytes = sFolivoReadBytes(out);
      EXPECT_NE(bytes.find(c.pcHead), std::string::npos) << bytes.substr(0, 200);
      EXPECT_NE(bytes.find(c.sContent), std::string::npos) << "the JPEG's own bytes";
    }
}

// A missing picture is logged and left out; a registered SVG is written as
// a white 1 x 1 image; a JPEG that vanished before Print throws 39017.
TEST(FolivoImage, FailuresAndVectorPictures) {
  CTempDir temp;
  CFolivoTestLogger logger;
  CPDFMain doc;
  doc.SetLogging(&logger, "P");
  EXPECT_EQ(doc.pCAddImage(temp.sPath("none.png"), "", nullptr, nullptr), nullptr);
  ASSERT_EQ(logger.vGetLines().size(), 1u);
  EXPECT_NE(logger.vGetLines()[0].find("none.png"), std::string::npos);
  EXPECT_EQ(doc.pCAddImage("a.pdf", "", nullptr, nullptr), nullptr);
  EXPECT_EQ(logger.vGetLines().size(), 1u) << "a PDF is left out silently";
  const std::string svg = temp.sWrite("v.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>");
  const CPDFObjImage* vector = doc.pCAddImage(svg, "", nullptr, nullptr);
  ASSERT_NE(vector, nullptr);
  EXPECT_EQ(vector->uGetIndex(), 0u) << "indices stay dense";
  const std::string jpeg = sMakePicture(temp, ePhoto, "gone.jpg", 3);
  const CPDFObjImage* gone = doc.pCAddImage(jpeg, "", nullptr, new std::string(sFolivoReadBytes(jpeg)));
  ASSERT_NE(gone, nullptr);
  EXPECT_EQ(gone->uGetIndex(), 1u);

  std::uint64_t position = 0;
  const std::string out = temp.sPath("objects.bin");
  std::FILE* file = std::fopen(out.c_str(), "wb");
  const_cast<CPDFObjImage*>(vector)->Print(file, position);
  std::fclose(file);
  const std::string bytes = sFolivoReadBytes(out);
  EXPECT_NE(bytes.find("/ColorSpace/DeviceGray /BitsPerComponent 8 /Width 1 /Height 1 /Length 1>>\r\nstream\r\n\xFF\r\nendstream"),
            std::string::npos);
  EXPECT_EQ(position, bytes.size());

  CPDFObjImage fromFile(jpeg, 2, nullptr);
  ASSERT_TRUE(fromFile.oAnalyse());
  std::remove(jpeg.c_str());
  position = 7;
  try {
    fromFile.Print(nullptr, position);
    ADD_FAILURE() << "no exception";
  } catch (const CVXExceptionA& e) {
    EXPECT_EQ(e.uGetErrID(), 39017u);
  }
  EXPECT_EQ(position, 7u) << "nothing written";
}

// A body made ahead counts at what it holds, not at its bound: with room
// for two bounds, each of six pictures with small compressed bodies (where
// bounds alone would let two) is made ahead, at
// its analysis (at one used core as at several) and in the closing sequence
// (whose workers wait for the room the others give back).
TEST(FolivoImage, BodiesMadeAheadCountAtTheirSize) {
  CTempDir temp;
  std::vector<std::string> paths;
  for (int i = 0; i < 6; ++i)
    paths.push_back(sMakePicture(temp, eDrawing, "drawing" + std::to_string(i) + ".png", 4));
  for (const DWORD analysisCores : {4u, 1u, 0u}) {
    const bool atAnalysis = analysisCores != 0;
    SCOPED_TRACE(atAnalysis ? "at the analysis, cores " + std::to_string(analysisCores) : "in the closing sequence");
    CPDFMain doc;
    doc.SetPageSize(kW, kH);
    doc.SetCompress();
    doc.SetUsedCores(atAnalysis ? analysisCores : 1);
    // No room at the analysis leaves every body to the closing sequence.
    if (!atAnalysis) doc.SetBodiesAheadLimit(0);
    ASSERT_TRUE(doc.oPrintOpen(temp.sPath("ahead.pdf")));
    std::vector<const CPDFObjImage*> images;
    for (const std::string& path : paths) {
      images.push_back(doc.pCAddImage(path, "", nullptr, nullptr));
      ASSERT_NE(images.back(), nullptr);
      EXPECT_EQ(images.back()->oHasBodyAhead(), atAnalysis);
      if (images.size() == 1 && atAnalysis) doc.SetBodiesAheadLimit(2 * images.back()->uGetBodyBound());
    }
    if (!atAnalysis) {
      doc.SetBodiesAheadLimit(2 * images.front()->uGetBodyBound());
      doc.SetUsedCores(4);
      doc.MakeClosingStreamsAhead();
    }
    for (const CPDFObjImage* image : images) {
      EXPECT_TRUE(image->oHasBodyAhead());
      EXPECT_LT(image->uGetBodyAheadSize(), image->uGetBodyBound() / 6) << "a compressed body";
    }
    doc.PrintClose();
  }
}

// With several used cores the closing sequence makes the pictures' bodies
// and packs the master contents on the worker pool before it writes them:
// the file is the one a single core writes, byte for byte, and a picture
// that fails then still fails the close with its own error.
TEST(FolivoImage, ClosingStreamsMadeAheadWriteTheSameFile) {
  CTempDir temp;
  const struct {
    const char* pcName;
    eKind eKindOf;
    DWORD uType;
  } pictures[] = {{"photo.bmp", ePhoto, 1},   {"photo.jpg", ePhoto, 3},  {"drawing.png", eDrawing, 4},
                  {"bitonal.png", eBitonal, 4}, {"grey.tif", eGrey, 6}, {"drawing.gif", eDrawing, 2}};
  std::vector<std::string> paths;
  for (const auto& picture : pictures) paths.push_back(sMakePicture(temp, picture.eKindOf, picture.pcName, picture.uType));
  const std::string gone = sMakePicture(temp, ePhoto, "gone.jpg", 3);
  // Writes every picture on a page of its own under a header master, with
  // its name in two fonts (subsets of system faces where installed); with
  // withGone also the JPEG that is removed before the close.
  auto write = [&](DWORD cores, const std::string& pdf, bool withGone, std::uint64_t aheadLimit = 1u << 30) {
    CPDFMain doc;
    doc.SetPageSize(kW, kH);
    doc.SetCompress();
    doc.SetUsedCores(cores);
    doc.SetBodiesAheadLimit(aheadLimit);
    EXPECT_TRUE(doc.oPrintOpen(pdf));
    CPDFObjContent* header = doc.pCAddMaster();
    header->AddStreamGrf("0 0 1 rg\r\n0 40 64 8 re f\r\n");
    std::vector<std::string> drawn = paths;
    if (withGone) drawn.push_back(gone);
    for (const std::string& path : drawn) {
      const CPDFObjImage* image = doc.pCAddImage(path, "", nullptr, nullptr);
      ASSERT_NE(image, nullptr) << path;
      CPDFObjPage* page = doc.pCAddPage(nullptr);
      page->AddMasterContent(header);
      page->DrawImage(0, 0, kW, kH, image->uGetIndex(), 0, false, false);
      for (const CPDFObjFont::eFontID id : {CPDFObjFont::eHelvetica, CPDFObjFont::eTimesBold}) {
        page->StartText(6, doc.pCAddFont(id));
        page->AddTextAbs(path.substr(path.find_last_of('/') + 1), 2, id == CPDFObjFont::eHelvetica ? 2 : 10);
        page->EndText();
      }
    }
    if (withGone) std::remove(gone.c_str());
    doc.PrintClose();
  };
  const std::string one = temp.sPath("one.pdf");
  write(1, one, false);
  for (DWORD cores : {2u, 4u, 8u}) {
    const std::string many = temp.sPath("cores" + std::to_string(cores) + ".pdf");
    write(cores, many, false);
    EXPECT_EQ(sFolivoReadBytes(many), sFolivoReadBytes(one)) << cores << " cores";
  }
  // Bodies beyond the memory limit are made when they are written: none
  // made ahead, and some.
  for (std::uint64_t limit : {std::uint64_t{0}, std::uint64_t{40000}}) {
    const std::string limited = temp.sPath("limit" + std::to_string(limit) + ".pdf");
    write(4, limited, false, limit);
    EXPECT_EQ(sFolivoReadBytes(limited), sFolivoReadBytes(one)) << "limit " << limit;
  }
  const std::string failed = temp.sPath("failed.pdf");
  try {
    write(4, failed, true);
    ADD_FAILURE() << "no exception";
  } catch (const CVXExceptionA& e) {
    EXPECT_EQ(e.uGetErrID(), 39017u);
  }
}

// Sources laid out by eight workers that all draw the same two pictures
// (and one that is missing) enter each picture once, whichever worker
// analyses it first: one image object each, and a file qpdf accepts; the
// missing one is reported by each source that draws it.
TEST(FolivoImage, WorkersSharingPicturesEnterEachOnce) {
  CTempDir temp;
  sMakePicture(temp, eDrawing, "shared.png", 4);
  sMakePicture(temp, ePhoto, "shared.jpg", 3);
  std::vector<std::string> sources;
  for (int i = 0; i < 24; ++i)
    sources.push_back(temp.sWrite("s" + std::to_string(i) + ".xml",
                                  "<html><head/><body><p>Source " + std::to_string(i) +
                                      "</p><img src='shared.png'/><img src='missing.png'/><img src='shared.jpg'/>"
                                      "</body></html>"));
  const std::string pdf = temp.sPath("shared.pdf");
  CFolivoTestLogger logger;
  {
    CPDFMain doc;
    doc.SetLogging(&logger, "P");
    doc.SetStandardSizeParams();
    doc.SetCompress();
    doc.SetUsedCores(8);
    doc.SetImagePath(temp.sPath(""));
    ASSERT_TRUE(doc.oPrintOpen(pdf));
    doc.GoFiles(sources, nullptr);
    doc.PrintClose();
  }
  std::set<std::string> reported;
  for (const std::string& line : logger.vGetLines())
    if (line.find("missing.png") != std::string::npos) reported.insert(line);
  EXPECT_EQ(reported.size(), sources.size()) << "one line per source, each naming it";
  const std::string bytes = sFolivoReadBytes(pdf);
  std::size_t images = 0;
  for (std::size_t at = bytes.find("/Subtype/Image"); at != std::string::npos; at = bytes.find("/Subtype/Image", at + 1))
    ++images;
  EXPECT_EQ(images, 2u);
  EXPECT_NE(bytes.find("/I0 "), std::string::npos);
  EXPECT_NE(bytes.find("/I1 "), std::string::npos);
  EXPECT_EQ(bytes.find("/I2 "), std::string::npos);
  if (!oFolivoHaveTools()) return;
  std::string out;
  EXPECT_EQ(iFolivoRun("qpdf --check '" + pdf + "'", &out), 0) << out;
}

}  // namespace folivo_image_test
