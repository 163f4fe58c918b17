// One picture of a document: its analysis (type, size, colour depth) and
// its image XObject.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "folivo/objects.h"
#include "win/types.h"

class CxImageAPI;

// The fewest bytes the image library's JPEG of a 24-bit picture of that
// size takes: its entropy-coded data alone, written as a baseline JPEG
// with the standard Huffman tables and 2 x 2 sampled luminance (the
// library's defaults at any quality).
std::size_t uFolivoJpegSizeFloor(std::size_t width, std::size_t height);

// Not copyable: it owns its data stream.
class CPDFObjImage : public CPDFObj {
 public:
  enum eImageType : std::int32_t {
    eImageNone = 0,
    eImageJPG = 1,
    eImageGIF = 2,
    eImageTIF = 3,
    eImagePNG = 4,
    eImageBMP = 5,
    eImageSVG = 6,
    eImageCGM = 7,
  };

  // data: the encoded picture when it comes from memory, or null; the
  // object takes it over and deletes it.
  CPDFObjImage(const std::string& file, std::uint64_t index, const std::string* data);
  ~CPDFObjImage() override;
  CPDFObjImage(const CPDFObjImage&) = delete;
  CPDFObjImage& operator=(const CPDFObjImage&) = delete;

  // Classifies the picture by its extension and measures it. False for a
  // PDF file. Throws 39014 (missing file), 38311 (unknown extension), 38312
  // (unreadable picture). With keepPicture a raster picture stays decoded
  // for the MakeBodyAhead that follows (which then reads it no more).
  bool oAnalyse(bool keepPicture = false);
  // Writes the image XObject at the position and advances it. A JPEG is
  // read whole first: one that vanished or shrank throws 39017 before a
  // byte is written; 38312 when no encoding can be made. A vector picture
  // is written as a 1 x 1 white grey image.
  void Print(std::FILE* file, std::uint64_t& position);
  void Print(CPDFMain& doc, std::FILE* file, std::uint64_t& position) override;
  // Makes the stream's body now (reading, decoding and encoding the
  // picture), kept for the Print that writes it, so that the bodies of many
  // pictures can be made on several threads before they are written in
  // order; a failure is kept too and thrown by that Print. Once until then.
  void MakeBodyAhead();
  bool oHasBodyAhead() const { return moBodyAhead; }
  // The bytes the body made ahead holds.
  std::uint64_t uGetBodyAheadSize() const { return msBodyAhead.size(); }
  // Lets go of the picture the analysis kept, when its body is not made ahead.
  void ForgetDecoded();
  using CPDFObjBaseStream::Print;

  void SetObjNum(std::uint64_t objNum) { CPDFObj::SetObjNum(objNum); }
  void SetIndex(std::uint64_t index) { muIndex = index; }
  // A picture whose body is decoded and encoded anew (not a JPEG copied,
  // nor a vector picture's stand-in).
  bool oIsRaster() const { return meType >= eImageGIF && meType <= eImageBMP; }
  // At most the bytes its body holds: a JPEG's file, a raster picture's
  // pixels before compression.
  std::uint64_t uGetBodyBound() const;
  const std::string& rsGetFile() const { return msFile; }
  std::uint64_t uGetIndex() const { return muIndex; }
  eImageType eGetType() const { return meType; }
  DWORD uGetPixelWidth() const { return muWidth; }
  DWORD uGetPixelHeight() const { return muHeight; }
  double dGetWidth() const { return muWidth * 0.75; }
  double dGetHeight() const { return muHeight * 0.75; }
  bool oIsGrayscale() const { return moGrayscale; }
  const std::string* psGetDataStrm() const { return mpsData; }

 private:
  std::string sGetBody();
  void FixImgType(const CxImageAPI* image);
  DWORD uGetCxFormat() const;
  // colourSpace: the name after /ColorSpace/ (with what follows it), or
  // null for the one the analysis found.
  std::string sGetHead(std::size_t length, const std::string& filter, const char* colourSpace = nullptr) const;
  std::string sGetJPG() const;
  std::string sGetOther();

  std::string msFile;
  std::uint64_t muIndex;
  eImageType meType = eImageNone;
  DWORD muWidth = 0;
  DWORD muHeight = 0;
  DWORD muBpp = 24;
  bool moGrayscale = false;
  bool moIndexed = false;
  const std::string* mpsData;
  // A raster picture as oAnalyse(true) decoded it, for the body made next.
  std::unique_ptr<CxImageAPI> mpDecoded;
  // Made by MakeBodyAhead, for Print.
  std::string msBodyAhead;
  std::exception_ptr mpBodyFailure;
  bool moBodyAhead = false;
};
