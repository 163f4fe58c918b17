// PNG over libpng; errors return through a jump buffer, never abort.
#include <png.h>

#include <csetjmp>
#include <string>

#include "codecs/codecs.h"

namespace imagekit {
namespace {

// Shared by the callbacks through both the error pointer and the I/O pointer of libpng. Reading
// uses data, size and pos, writing uses out. It belongs to oDecodePng or oEncodePng and must
// outlive the png struct.
struct SPngState {
  const BYTE* data = nullptr;
  std::size_t size = 0;
  std::size_t pos = 0;
  ByteVector* out = nullptr;
  std::string error;
};

// libpng requires that an error handler does not return, hence the jump. The text is copied first
// because the jump leaves the frames that may own it; the string itself lives in the caller of the
// setjmp function and survives.
void PngError(png_structp png, png_const_charp message) {
  auto* state = static_cast<SPngState*>(png_get_error_ptr(png));
  state->error = message ? message : "PNG error";
  png_longjmp(png, 1);
}

// Replaces the default handler, which would print warnings to stderr.
void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep out, png_size_t n) {
  auto* state = static_cast<SPngState*>(png_get_io_ptr(png));
  // pos does not pass size, so the subtraction cannot wrap, whereas pos + n might. png_error does
  // not come back, so the copy below runs only with enough data.
  if (n > state->size - state->pos) png_error(png, "the PNG data is truncated");
  std::memcpy(out, state->data + state->pos, n);
  state->pos += n;
}

void PngWrite(png_structp png, png_bytep in, png_size_t n) {
  auto* state = static_cast<SPngState*>(png_get_io_ptr(png));
  state->out->insert(state->out->end(), in, in + n);
}

// Must be supplied although there is nothing to flush: given null, libpng would install its
// default, which treats the I/O pointer as a FILE.
void PngFlush(png_structp) {}

// Work that needs a jump buffer lives in functions without C++ objects that
// have destructors between setjmp and longjmp.
bool oReadPng(CxImage& image, png_structp png, png_infop info, std::vector<BYTE>& pixels,
              std::vector<png_bytep>& rows) {
  // Must come before any other libpng call here, since later errors land on this line. pixels and
  // rows are passed in by the caller so that the jump skips no destructor and their memory is
  // still released.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, png_get_error_ptr(png), PngRead);
  // Lifts libpng's own default limits on width and height, which leaves the decision on size to
  // the image checks below.
  png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
  png_read_info(png, info);
  png_uint_32 width = png_get_image_width(png, info);
  png_uint_32 height = png_get_image_height(png, info);
  int depth = png_get_bit_depth(png, info);
  int colour = png_get_color_type(png, info);
  bool palette = colour == PNG_COLOR_TYPE_PALETTE;
  bool grey = colour == PNG_COLOR_TYPE_GRAY && !png_get_valid(png, info, PNG_INFO_tRNS);
  // Images have no 2-bit form, so depth 2 is stored as 4, and 16-bit grey as 8. Grey with a tRNS
  // chunk is not counted as grey and becomes 24-bit with an alpha plane.
  DWORD bpp = palette ? (depth == 2 ? 4 : depth) : grey ? (depth == 16 ? 8 : (depth == 2 ? 4 : depth)) : 24;
  if (!image.oCheckSize(width, height, bpp)) return false;
  if (!image.oCheckDecodeLimit(width, height, png_get_channels(png, info))) return false;
  if (oHeaderOnly(image)) {
    image.SetHeader(width, height, bpp);
    return true;
  }
  if (depth == 16) png_set_strip_16(png);
  // Spreads 1, 2 and 4-bit pixels to one byte each without scaling the values, the
  // one-index-per-byte form that PutIndexRow is given.
  if (depth < 8) png_set_packing(png);
  int channels = 1;
  if (!palette && !grey) {
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    png_set_bgr(png);
    // Alpha can come from the colour type or from a tRNS chunk that was just expanded. Either way
    // a pixel has four bytes, and rowBytes depends on this matching what libpng delivers.
    channels = (colour & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS) ? 4 : 3;
  }
  png_set_interlace_handling(png);
  // Transformations have to be requested before this call, which makes them take effect for the
  // reads that follow.
  png_read_update_info(png, info);
  if (!image.Create(width, height, bpp, IMAGE_TYPE_PNG)) return false;
  if (palette) {
    png_colorp pal = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &pal, &count);
    png_bytep trans = nullptr;
    int transCount = 0;
    png_get_tRNS(png, info, &trans, &transCount, nullptr);
    for (int i = 0; i < count && i < static_cast<int>(image.GetNumColors()); ++i) {
      // tRNS may list fewer entries than the palette has; the remaining colours are opaque.
      BYTE a = i < transCount ? trans[i] : 255;
      image.SetPaletteColor(static_cast<BYTE>(i), RGBQUAD{pal[i].blue, pal[i].green, pal[i].red, a});
    }
    if (transCount > 0) {
      image.AlphaPaletteEnable(true);
      for (int i = 0; i < transCount; ++i) {
        // Only the first fully transparent entry becomes the transparent index. The others keep
        // their effect through the palette alpha.
        if (trans[i] == 0) {
          image.SetTransIndex(i);
          break;
        }
      }
    }
  } else if (grey) {
    DWORD levels = 1u << (depth > 8 ? 8 : depth);
    for (DWORD i = 0; i < levels; ++i) {
      // Grey samples are stored as unscaled indexes, so the palette does the scaling: depth 2 has
      // four levels, 0, 85, 170 and 255.
      BYTE v = static_cast<BYTE>(i * 255 / (levels - 1));
      image.SetPaletteColor(static_cast<BYTE>(i), RGBQUAD{v, v, v, 0});
    }
  } else if (channels == 4) {
    image.AlphaCreate();
    png_color_16p tc = nullptr;
    if (png_get_tRNS(png, info, nullptr, nullptr, &tc) && tc && colour == PNG_COLOR_TYPE_RGB) {
      // Samples of 16 bits are cut to their high byte while reading, so the transparent colour is
      // cut the same way: 0x12FF becomes 0x12.
      int shift = depth == 16 ? 8 : 0;
      image.SetTransColor(RGBQUAD{static_cast<BYTE>(tc->blue >> shift), static_cast<BYTE>(tc->green >> shift),
                                  static_cast<BYTE>(tc->red >> shift), 0});
    }
  }
  std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
  pixels.resize(rowBytes * height);
  rows.resize(height);
  // An interlaced image is built up over several passes, so the whole picture needs a buffer with
  // a pointer to each row before png_read_image.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + rowBytes * y;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  for (png_uint_32 y = 0; y < height; ++y) {
    DWORD dibRow = height - 1 - y;
    if (channels == 1) {
      PutIndexRow(image, dibRow, rows[y]);
    } else {
      PutBgrRow(image, dibRow, rows[y], channels);
    }
  }
  return true;
}

bool oWritePng(CxImage& image, png_structp png, png_infop info, std::vector<BYTE>& line) {
  // The same arrangement as in oReadPng: line belongs to the caller, and the local arrays below
  // have no destructors for a jump to skip.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, png_get_error_ptr(png), PngWrite, PngFlush);
  DWORD w = image.GetWidth(), h = image.GetHeight();
  bool palette = image.IsIndexed();
  bool alpha = !palette && image.AlphaIsValid();
  int depth = palette ? static_cast<int>(image.GetBpp()) : 8;
  int colourType = palette ? PNG_COLOR_TYPE_PALETTE : alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
  png_set_IHDR(png, info, w, h, depth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color pal[256];
  BYTE trans[256];
  int transCount = 0;
  if (palette) {
    DWORD n = image.GetNumColors();
    for (DWORD i = 0; i < n; ++i) {
      RGBQUAD c = image.GetPaletteColor(static_cast<BYTE>(i));
      pal[i] = png_color{c.rgbRed, c.rgbGreen, c.rgbBlue};
      trans[i] = 255;
      if (image.AlphaPaletteIsEnabled()) {
        trans[i] = c.rgbReserved;
        // tRNS has to reach only as far as the last entry that is not opaque. Alphas 255, 128,
        // 255, 255 give a count of 2.
        if (c.rgbReserved != 255) transCount = static_cast<int>(i) + 1;
      }
    }
    if (image.GetTransIndex() >= 0 && image.GetTransIndex() < static_cast<LONG>(n)) {
      // The transparent index overrides any palette alpha of that entry, and the chunk is extended
      // if it would end before it.
      trans[image.GetTransIndex()] = 0;
      if (transCount <= image.GetTransIndex()) transCount = image.GetTransIndex() + 1;
    }
    png_set_PLTE(png, info, pal, static_cast<int>(n));
    if (transCount > 0) png_set_tRNS(png, info, trans, transCount, nullptr);
  }
  png_write_info(png, info);
  // Image rows hold blue first; libpng swaps the channels while writing, so the rows below are
  // copied in B, G, R order.
  if (!palette) png_set_bgr(png);
  int channels = alpha ? 4 : 3;
  line.resize(palette ? image.GetEffWidth() : static_cast<std::size_t>(w) * channels);
  for (DWORD y = 0; y < h; ++y) {
    const BYTE* src = image.GetBits(h - 1 - y);
    if (palette) {
      // Palette rows are already packed at the PNG bit depth, so they are copied as they are.
      // GetEffWidth may include padding at the end, which libpng ignores.
      std::memcpy(line.data(), src, image.GetEffWidth());
    } else if (!alpha) {
      std::memcpy(line.data(), src, static_cast<std::size_t>(w) * 3);
    } else {
      const BYTE* a = image.AlphaGetPointer(0, static_cast<LONG>(h - 1 - y));
      for (DWORD x = 0; x < w; ++x) {
        line[x * 4] = src[x * 3];
        line[x * 4 + 1] = src[x * 3 + 1];
        line[x * 4 + 2] = src[x * 3 + 2];
        line[x * 4 + 3] = a[x];
      }
    }
    png_write_row(png, line.data());
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

bool oDecodePng(CxImage& image, const BYTE* data, std::size_t size) {
  SPngState state;
  state.data = data;
  state.size = size;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, PngError, PngWarning);
  if (!png) return oFail(image, "the PNG decoder cannot start");
  png_infop info = png_create_info_struct(png);
  std::vector<BYTE> pixels;
  std::vector<png_bytep> rows;
  bool ok = info && oReadPng(image, png, info, pixels, rows);
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  // A libpng message takes precedence. If there is none, an error already set by a size check or
  // by Create is kept, and the general text is used only when both are empty.
  if (!ok && !state.error.empty()) image.SetError(state.error);
  if (!ok && image.GetLastError().empty()) image.SetError("the PNG data cannot be decoded");
  return ok;
}

bool oEncodePng(CxImage& image, ByteVector& out) {
  SPngState state;
  state.out = &out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, PngError, PngWarning);
  if (!png) return oFail(image, "the PNG encoder cannot start");
  png_infop info = png_create_info_struct(png);
  std::vector<BYTE> line;
  bool ok = info && oWritePng(image, png, info, line);
  // Runs on success and failure alike. After a failure, out may already hold part of the file,
  // since PngWrite appends as it goes.
  png_destroy_write_struct(&png, info ? &info : nullptr);
  if (!ok) image.SetError(state.error.empty() ? "the PNG cannot be encoded" : state.error);
  return ok;
}

}  // namespace imagekit
