// TIFF over libtiff, through memory streams and per-handle message handlers.

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>

#include "codecs/codec_libraries.h"
#include "codecs/codecs.h"

namespace imagekit {
namespace {

// Reads TIFF pages into a CxImage and writes a CxImage as TIFF, with libtiff doing its I/O through
// callbacks on an STiffStream. The decoder and the encoder each put one stream on the stack;
// pOpenTiff passes its address to libtiff, so it must outlive the handle. The message handlers
// count errors in the same stream, and the entry points read those counts to accept or reject the
// result. Decoding keeps palette indices for simple untiled single-sample pages and goes through
// libtiff's RGBA conversion for the rest. Rows are flipped both ways, because image row 0 is the
// bottom one.
struct STiffStream {
  const BYTE* data = nullptr;
  // Non-null only when encoding; the callbacks then work on this vector and ignore data and size.
  ByteVector* out = nullptr;
  std::size_t size = 0;
  // Cursor shared by reads, writes and seeks; it may stand beyond the end.
  std::size_t pos = 0;
  // Last recorded message. Plain warnings do not set it, but fax warnings do.
  std::string error;
  // Counts fax messages of both severities; these are tolerated and end up as the image's error
  // count.
  DWORD faxErrors = 0;
  DWORD otherErrors = 0;  // errors outside the fax decoder: the file is damaged
  bool shortRead = false;  // a read ran past the end: the file is truncated
};

tmsize_t TiffRead(thandle_t h, void* buf, tmsize_t n) {
  auto* s = static_cast<STiffStream*>(h);
  std::size_t size = s->out ? s->out->size() : s->size;
  const BYTE* data = s->out ? s->out->data() : s->data;
  if (n < 0 || s->pos >= size) {
    s->shortRead = n > 0;
    return 0;
  }
  // With 100 bytes, pos 90 and n 16, k becomes 10: the caller gets 10 bytes and the stream is
  // marked short.
  std::size_t k = static_cast<std::size_t>(n) < size - s->pos ? static_cast<std::size_t>(n) : size - s->pos;
  if (k < static_cast<std::size_t>(n)) s->shortRead = true;
  std::memcpy(buf, data + s->pos, k);
  s->pos += k;
  return static_cast<tmsize_t>(k);
}

tmsize_t TiffWrite(thandle_t h, void* buf, tmsize_t n) {
  auto* s = static_cast<STiffStream*>(h);
  if (!s->out || n < 0) return -1;
  std::size_t end = s->pos + static_cast<std::size_t>(n);
  // Writes inside the existing data overwrite it, which lets libtiff go back and patch offsets.
  // The vector grows only when the write ends beyond it, covering any gap left by a seek.
  if (end > s->out->size()) s->out->resize(end);
  std::memcpy(s->out->data() + s->pos, buf, static_cast<std::size_t>(n));
  s->pos = end;
  return n;
}

toff_t TiffSeek(thandle_t h, toff_t off, int whence) {
  auto* s = static_cast<STiffStream*>(h);
  std::size_t size = s->out ? s->out->size() : s->size;
  ULONGLONG base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? s->pos : size;
  // The offset is unsigned, so a negative step arrives as a huge number and the sum wraps to the
  // right place: base 100 with -20 gives 80.
  ULONGLONG target = base + off;
  // A backward step longer than the base, such as -20 from 10, would wrap to a huge position and
  // is refused.
  if (whence != SEEK_SET && static_cast<std::int64_t>(off) < 0 && static_cast<ULONGLONG>(-static_cast<std::int64_t>(off)) > base)
    return static_cast<toff_t>(-1);
  // Positions past the end are allowed up to just under 16 GiB, which bounds how far a later write
  // can enlarge the vector.
  if (target > 0xFFFFFFFFull * 4) return static_cast<toff_t>(-1);
  s->pos = static_cast<std::size_t>(target);
  return target;
}

// Nothing to release: the stream belongs to the function that opened the handle.
int TiffClose(thandle_t) { return 0; }

toff_t TiffSize(thandle_t h) {
  auto* s = static_cast<STiffStream*>(h);
  return s->out ? s->out->size() : s->size;
}

// Returning 0 declines memory mapping, so libtiff fetches its data through TiffRead.
int TiffMap(thandle_t, void**, toff_t*) { return 0; }
void TiffUnmap(thandle_t, void*, toff_t) {}

// Sorts messages by module name or by known fragments of text. "Premature EO" is cut short to
// match both the EOL and the EOF form.
bool oIsFaxMessage(const char* module, const char* text) {
  std::string m = module ? module : "";
  std::string t = text;
  return m.find("Fax") != std::string::npos || t.find("Bad code word") != std::string::npos ||
         t.find("Premature EO") != std::string::npos || t.find("Line length mismatch") != std::string::npos ||
         t.find("Uncompressed data") != std::string::npos;
}

int TiffMessage(TIFF*, void* user, const char* module, const char* fmt, va_list ap, bool error) {
  auto* s = static_cast<STiffStream*>(user);
  char text[512];
  // Longer messages are cut to 511 characters and a terminator.
  std::vsnprintf(text, sizeof(text), fmt, ap);
  bool fax = oIsFaxMessage(module, text);
  // Fax damage counts whether it comes as an error or a warning; any other warning leaves the
  // stream unchanged.
  if (fax) ++s->faxErrors;
  if (error && !fax) ++s->otherErrors;
  if (error || fax) s->error = text;
  // Non-zero tells libtiff the message is handled, so its global handler is not called as well.
  return 1;
}

int TiffError(TIFF* tif, void* user, const char* module, const char* fmt, va_list ap) {
  return TiffMessage(tif, user, module, fmt, ap, true);
}

int TiffWarning(TIFF* tif, void* user, const char* module, const char* fmt, va_list ap) {
  return TiffMessage(tif, user, module, fmt, ap, false);
}

TIFF* pOpenTiff(STiffStream& s, const char* mode) {
  TIFFOpenOptions* opts = Tiff().TIFFOpenOptionsAlloc();
  // The handlers are set before the open call, so messages about a bad header already reach s.
  Tiff().TIFFOpenOptionsSetErrorHandlerExtR(opts, TiffError, &s);
  Tiff().TIFFOpenOptionsSetWarningHandlerExtR(opts, TiffWarning, &s);
  // No single block of the codec beyond a picture at the creation limit in 16-bit RGBA.
  Tiff().TIFFOpenOptionsSetMaxSingleMemAlloc(opts, static_cast<tmsize_t>(IMAGE_MAX_BITS / 24 * 8));
  TIFF* tif = Tiff().TIFFClientOpenExt("memory", mode, &s, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize, TiffMap,
                                TiffUnmap, opts);
  // The handle keeps its own copy of the settings, so the options can go whether or not the open
  // succeeded.
  Tiff().TIFFOpenOptionsFree(opts);
  return tif;
}

// Closes the handle on every early return. It must be declared after the stream, so that it is
// destroyed first and libtiff can still use the stream while closing.
struct STiffCloser {
  TIFF* tif;
  ~STiffCloser() {
    if (tif) Tiff().TIFFClose(tif);
  }
};

// Relies on oDecodeTiff having checked for one sample of 1, 2, 4 or 8 bits and no tiles; the bit
// arithmetic below holds only for those depths.
bool oReadPaletteTiff(CxImage& image, TIFF* tif, STiffStream& s, DWORD w, DWORD h, WORD bps, WORD photometric) {
  if (!image.Create(w, h, bps == 2 ? 4 : bps, IMAGE_TYPE_TIF)) return false;
  DWORD levels = 1u << bps;
  if (photometric == PHOTOMETRIC_PALETTE) {
    WORD *r = nullptr, *g = nullptr, *b = nullptr;
    // The three arrays belong to libtiff and hold 16-bit levels; the high byte is kept, so 0xFFFF
    // becomes 255.
    if (!Tiff().TIFFGetField(tif, TIFFTAG_COLORMAP, &r, &g, &b)) return oFail(image, "the TIFF palette is missing");
    for (DWORD i = 0; i < levels; ++i)
      image.SetPaletteColor(static_cast<BYTE>(i), RGBQUAD{static_cast<BYTE>(b[i] >> 8), static_cast<BYTE>(g[i] >> 8),
                                                          static_cast<BYTE>(r[i] >> 8), 0});
  } else {
    for (DWORD i = 0; i < levels; ++i) {
      // Spreads the levels evenly over 0 to 255: two-bit samples give 0, 85, 170 and 255.
      BYTE v = static_cast<BYTE>(i * 255 / (levels - 1));
      // Only the palette is inverted for min-is-white; the stored indices stay as they are.
      if (photometric == PHOTOMETRIC_MINISWHITE) v = static_cast<BYTE>(255 - v);
      image.SetPaletteColor(static_cast<BYTE>(i), RGBQUAD{v, v, v, 0});
    }
  }
  tmsize_t lineSize = Tiff().TIFFScanlineSize(tif);
  if (lineSize <= 0) return oFail(image, "the TIFF line size is invalid");
  std::vector<BYTE> line(static_cast<std::size_t>(lineSize));
  std::vector<BYTE> indices(w);
  for (DWORD y = 0; y < h; ++y) {
    if (Tiff().TIFFReadScanline(tif, line.data(), y, 0) < 0) {
      // Leaving the loop still returns true, so a damaged fax page keeps its upper lines.
      if (s.faxErrors > 0) break;  // damaged fax data: keep the lines read
      return oFail(image, s.error.empty() ? "the TIFF data cannot be read" : s.error.c_str());
    }
    for (DWORD x = 0; x < w; ++x) {
      DWORD bit = x * bps;
      // Samples are packed from the high bit down. For 2 bits and x = 5, bit is 10, so byte 1 is
      // shifted right by 4 and masked with 3.
      indices[x] = static_cast<BYTE>((line[bit >> 3] >> (8 - bps - (bit & 7))) & (levels - 1));
    }
    PutIndexRow(image, h - 1 - y, indices.data());
  }
  return true;
}

bool oReadRgbaTiff(CxImage& image, TIFF* tif, STiffStream& s, DWORD w, DWORD h) {
  char message[1024] = "";
  if (!Tiff().TIFFRGBAImageOK(tif, message)) return oFail(image, message[0] ? message : "the TIFF layout is not supported");
  WORD extra = 0;
  WORD* extraTypes = nullptr;
  Tiff().TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extra, &extraTypes);
  if (!image.Create(w, h, 24, IMAGE_TYPE_TIF)) return false;
  // Without extra samples the alpha from libtiff carries no information, so no alpha plane is
  // made.
  if (extra > 0) image.AlphaCreate();
  // The buffer is left uninitialised because libtiff fills it; the cast makes the product a size_t
  // before it can overflow 32 bits.
  auto raster = std::make_unique_for_overwrite<uint32_t[]>(static_cast<std::size_t>(w) * h);
  // The final 0 lets libtiff carry on after a bad strip, so success here does not prove the data
  // whole; oDecodeTiff checks the counters afterwards.
  if (!Tiff().TIFFReadRGBAImageOriented(tif, w, h, raster.get(), ORIENTATION_TOPLEFT, 0))
    return oFail(image, s.error.empty() ? "the TIFF data cannot be read" : s.error.c_str());
  for (DWORD y = 0; y < h; ++y) {
    BYTE* row = image.GetBits(y);
    const uint32_t* src = raster.get() + static_cast<std::size_t>(h - 1 - y) * w;
    for (DWORD x = 0; x < w; ++x) {
      row[x * 3] = static_cast<BYTE>(TIFFGetB(src[x]));
      row[x * 3 + 1] = static_cast<BYTE>(TIFFGetG(src[x]));
      row[x * 3 + 2] = static_cast<BYTE>(TIFFGetR(src[x]));
    }
    if (BYTE* alpha = image.AlphaGetPointer(0, static_cast<LONG>(y)))
      for (DWORD x = 0; x < w; ++x) alpha[x] = static_cast<BYTE>(TIFFGetA(src[x]));
  }
  return true;
}

}  // namespace

bool oDecodeTiff(CxImage& image, const BYTE* data, std::size_t size) {
  if (pTiffApi() == nullptr) return oFail(image, "the TIFF library cannot be loaded");
  STiffStream s;
  s.data = data;
  s.size = size;
  TIFF* tif = pOpenTiff(s, "rm");
  STiffCloser closer{tif};
  if (!tif) return oFail(image, s.error.empty() ? "the TIFF header is invalid" : s.error.c_str());
  // Set before the page is selected, so the page count is known even when the requested page does
  // not exist.
  image.SetNumFrames(static_cast<LONG>(Tiff().TIFFNumberOfDirectories(tif)));
  if (image.GetFrame() > 0 && !Tiff().TIFFSetDirectory(tif, static_cast<tdir_t>(image.GetFrame())))
    return oFail(image, "the TIFF page does not exist");
  uint32_t w = 0, h = 0;
  WORD bps = 1, spp = 1, photometric = PHOTOMETRIC_MINISWHITE, planar = PLANARCONFIG_CONTIG;
  Tiff().TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
  Tiff().TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
  Tiff().TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bps);
  Tiff().TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
  Tiff().TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
  // libtiff has no default for this tag, so a page without it is taken as min-is-white.
  if (!Tiff().TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric)) photometric = PHOTOMETRIC_MINISWHITE;
  bool indexed = spp == 1 && (bps == 1 || bps == 2 || bps == 4 || bps == 8) && !Tiff().TIFFIsTiled(tif) &&
                 (photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK ||
                  photometric == PHOTOMETRIC_PALETTE);
  DWORD bpp = indexed ? (bps == 2 ? 4 : bps) : 24;
  if (!image.oCheckSize(w, h, bpp)) return false;
  if (!image.oCheckDecodeLimit(w, h, spp, Tiff().TIFFIsTiled(tif) ? Tiff().TIFFNumberOfTiles(tif) : 1)) return false;
  // Returns ahead of the damage checks, so the dimensions of a truncated file can still be read.
  if (oHeaderOnly(image)) {
    image.SetHeader(w, h, bpp);
    return true;
  }
  if (s.otherErrors > 0 || s.shortRead)
    return oFail(image, s.error.empty() ? "the TIFF data is truncated" : s.error.c_str());
  bool ok = indexed ? oReadPaletteTiff(image, tif, s, w, h, bps, photometric) : oReadRgbaTiff(image, tif, s, w, h);
  // Reading can succeed although messages were recorded on the way; such a picture is dropped. Fax
  // errors alone do not lead here.
  if (ok && (s.otherErrors > 0 || s.shortRead)) {
    image.Destroy();
    return oFail(image, s.error.empty() ? "the TIFF data is truncated" : s.error.c_str());
  }
  if (ok) image.SetErrorCount(s.faxErrors);
  return ok;
}

bool oEncodeTiff(CxImage& image, ByteVector& out) {
  if (pTiffApi() == nullptr) return oFail(image, "the TIFF library cannot be loaded");
  STiffStream s;
  s.out = &out;
  // "l" makes the output little-endian on every host.
  TIFF* tif = pOpenTiff(s, "wl");
  STiffCloser closer{tif};
  if (!tif) return oFail(image, "the TIFF encoder cannot start");
  DWORD w = image.GetWidth(), h = image.GetHeight(), bpp = image.GetBpp();
  bool indexed = image.IsIndexed();
  bool alpha = !indexed && image.AlphaIsValid();
  DWORD compression = image.GetCodecOption(IMAGE_TYPE_TIF);
  // Option 0 chooses by depth. The choice for 24 bits is JPEG, which is lossy, so an exact copy
  // needs an explicit option.
  if (compression == 0) {
    compression = bpp == 1 ? COMPRESSION_CCITTFAX4 : (bpp == 4 || bpp == 8) ? COMPRESSION_LZW
                  : bpp == 24 ? COMPRESSION_JPEG : COMPRESSION_NONE;
  }
  WORD photometric = PHOTOMETRIC_RGB;
  if (indexed) {
    photometric = PHOTOMETRIC_PALETTE;
    RGBQUAD c0 = image.GetPaletteColor(0), c1 = image.GetPaletteColor(1);
    auto isGrey = [](RGBQUAD c) { return c.rgbRed == c.rgbGreen && c.rgbGreen == c.rgbBlue; };
    // A pure black and white pair needs no colour map; index 0 being black or white decides the
    // photometric value. Other two-colour palettes are stored as they are.
    if (bpp == 1 && isGrey(c0) && isGrey(c1) && ((c0.rgbRed == 0 && c1.rgbRed == 255) || (c0.rgbRed == 255 && c1.rgbRed == 0)))
      photometric = c0.rgbRed == 0 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_MINISWHITE;
    else if (bpp == 8 && image.IsGrayScale())
      photometric = PHOTOMETRIC_MINISBLACK;
  }
  Tiff().TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
  Tiff().TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
  Tiff().TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, indexed ? bpp : 8);
  Tiff().TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, indexed ? 1 : alpha ? 4 : 3);
  Tiff().TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  Tiff().TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric);
  Tiff().TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  if (alpha) {
    // Declares the colours as not multiplied by alpha.
    WORD extra[1] = {EXTRASAMPLE_UNASSALPHA};
    Tiff().TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
  }
  // Must come before the JPEG quality, a tag that exists only once the JPEG codec is selected.
  if (!Tiff().TIFFSetField(tif, TIFFTAG_COMPRESSION, compression)) return oFail(image, "the TIFF compression is not supported");
  if (compression == COMPRESSION_JPEG) Tiff().TIFFSetField(tif, TIFFTAG_JPEGQUALITY, 90);
  if (photometric == PHOTOMETRIC_PALETTE) {
    std::vector<WORD> r(1u << bpp), g(1u << bpp), b(1u << bpp);
    for (DWORD i = 0; i < image.GetNumColors() && i < r.size(); ++i) {
      RGBQUAD c = image.GetPaletteColor(static_cast<BYTE>(i));
      // Multiplying by 257 fills 16 bits exactly: 255 becomes 65535, and the decoder's shift by 8
      // restores the byte.
      r[i] = static_cast<WORD>(c.rgbRed * 257);
      g[i] = static_cast<WORD>(c.rgbGreen * 257);
      b[i] = static_cast<WORD>(c.rgbBlue * 257);
    }
    Tiff().TIFFSetField(tif, TIFFTAG_COLORMAP, r.data(), g.data(), b.data());
  }
  // Asked after the compression is set, because a codec can adjust the default strip size.
  DWORD rows = (image.GetFlags() & IMAGE_FLAG_TIFF_ONE_STRIP) ? h : Tiff().TIFFDefaultStripSize(tif, 0);
  Tiff().TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, rows);
  std::vector<BYTE> line(static_cast<std::size_t>(w) * (alpha ? 4 : 3) + 4);
  for (DWORD y = 0; y < h; ++y) {
    DWORD dibRow = h - 1 - y;
    const BYTE* src = image.GetBits(dibRow);
    if (indexed) {
      // Indices are packed alike on both sides, so only the row padding is left out: 10 one-bit
      // pixels copy 2 bytes.
      std::memcpy(line.data(), src, (static_cast<std::size_t>(w) * bpp + 7) / 8);
    } else if (!alpha) {
      for (DWORD x = 0; x < w; ++x) {
        line[x * 3] = src[x * 3 + 2];
        line[x * 3 + 1] = src[x * 3 + 1];
        line[x * 3 + 2] = src[x * 3];
      }
    } else {
      const BYTE* a = image.AlphaGetPointer(0, static_cast<LONG>(dibRow));
      for (DWORD x = 0; x < w; ++x) {
        line[x * 4] = src[x * 3 + 2];
        line[x * 4 + 1] = src[x * 3 + 1];
        line[x * 4 + 2] = src[x * 3];
        line[x * 4 + 3] = a[x];
      }
    }
    if (Tiff().TIFFWriteScanline(tif, line.data(), y, 0) < 0)
      return oFail(image, s.error.empty() ? "the TIFF cannot be encoded" : s.error.c_str());
  }
  // Disarms the closer, since the handle is closed by hand below and must not be closed twice.
  closer.tif = nullptr;
  bool ok = Tiff().TIFFFlush(tif) != 0;
  Tiff().TIFFClose(tif);
  // TIFFClose returns nothing, so a failure while it finishes the file shows only in s.error;
  // hence the test after closing.
  if (!ok || !s.error.empty()) return oFail(image, s.error.empty() ? "the TIFF cannot be encoded" : s.error.c_str());
  return true;
}

}  // namespace imagekit
