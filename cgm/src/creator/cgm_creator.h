// CGM illustrations made from raster images, and the converters that turn
// the pixel data of CGM tiles into images or into TIFF and BMP files in
// memory. Buffers the converters return are the caller's (delete[]); so
// are the images they create (delete).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "win/types.h"

class CxImageAPI;
struct SGlobalParams;

// One requested hotspot: corners in VDC (one unit per image pixel).
struct SCreatorHotspot {
  double dX1 = 0, dY1 = 0, dX2 = 0, dY2 = 0;
  std::string sId;
  std::string sName;
  std::string sText;
};

class CCgmCreator {
 public:
  CCgmCreator(const std::string& imagePath, const std::string& cgmPath);
  CCgmCreator(const CCgmCreator& other);
  CCgmCreator& operator=(const CCgmCreator& other);
  CCgmCreator(CCgmCreator&& other) noexcept;
  CCgmCreator& operator=(CCgmCreator&& other) noexcept;
  ~CCgmCreator();

  void AddHotspot(double x1, double y1, double x2, double y2, const std::string& id, const std::string& name,
                  const std::string& text);
  void AddICN() { oIcnLabel = true; }
  // Builds the CGM of the image (one picture, the image at the top right,
  // the label and hotspots) and, with save, writes it as binary CGM.
  // Throws 38905 for a CGM as image, 38906 for an unreadable image, 38907
  // for a faulty group 4 TIFF.
  void Work(bool save);
  const std::vector<std::unique_ptr<SCreatorHotspot>>& rvGetHotspots() const { return vHotspotRecs; }
  bool oGetIcnLabel() const { return oIcnLabel; }

  // Base64 of the bytes, or of the whole image file when data is null
  // (39091 for an empty or missing file, 39017 when it cannot be read).
  std::string ImageToBase64(const char* data, unsigned long length) const;

  // CCITT fax data wrapped in a little-endian TIFF file (300 dpi).
  static void FaxData2TifStream(const unsigned char* data, const unsigned char* end, unsigned long width,
                                unsigned long height, unsigned long faxType, unsigned char** result,
                                unsigned long& resultLength);
  // Uncompressed 1-bit rows (top first, 1 = black) as a BMP file; the last
  // height rows are used, rows missing from short data are white;
  // consistent is false when the data are longer than the rows.
  static void FaxData2BmpMonoStream(const unsigned char* data, const unsigned char* end, unsigned long width,
                                    unsigned long height, unsigned char** result, unsigned long& resultLength,
                                    bool& consistent);
  // Run-length data (count of countBits, then one value bit) as a 1-bit
  // image; a run ends at the row end; pixels after the data are white.
  static void FaxData2BmpRleStream(const unsigned char* data, const unsigned char* end, unsigned long width,
                                   unsigned long height, unsigned long countBits, CxImageAPI*& image);
  // The same with colour values of the state's colour size (direct RGB, or
  // an index of the colour table; a missing index becomes black).
  static void FaxData2BmpRleColrStream(const unsigned char* data, const unsigned char* end, unsigned long width,
                                       unsigned long height, unsigned long countBits, SGlobalParams& state,
                                       CxImageAPI*& image);
  // 24-bit RGB cells, rows from the top; cells past length are white.
  static void FaxData2Bitmap(const unsigned char* data, unsigned long length, unsigned long width,
                             unsigned long height, CxImageAPI** image);
  // A TIFF file in memory decoded; null when nothing was given.
  static CxImageAPI* pCFaxData2Image(unsigned char** data, unsigned long length);

 private:
  std::string sImagePath;
  std::string sCgmPath;
  bool oIcnLabel = false;
  std::vector<std::unique_ptr<SCreatorHotspot>> vHotspotRecs;
};
