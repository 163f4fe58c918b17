// JPEG 2000 files (JP2) and code streams over OpenJPEG, lossless when encoding.

#include <string>

#include "codecs/codec_libraries.h"
#include "codecs/codecs.h"

namespace imagekit {
namespace {

// Serves both directions: out is null when reading from data and set when writing. The first error
// message is kept here too, so the caller can report it after a failed call.
struct SJ2kStream {
  const BYTE* data = nullptr;
  std::size_t size = 0;
  std::size_t pos = 0;
  ByteVector* out = nullptr;
  std::string error;
};

OPJ_SIZE_T J2kRead(void* buf, OPJ_SIZE_T n, void* user) {
  auto* s = static_cast<SJ2kStream*>(user);
  // OpenJPEG takes -1, not 0, as the end of the data.
  if (s->pos >= s->size) return static_cast<OPJ_SIZE_T>(-1);
  OPJ_SIZE_T k = n < s->size - s->pos ? n : s->size - s->pos;
  std::memcpy(buf, s->data + s->pos, k);
  s->pos += k;
  return k;
}

// Writes at the current position, which may lie inside earlier output after a seek back. With 100
// bytes written and pos at 20, four bytes replace 20 to 23 and the size stays 100.
OPJ_SIZE_T J2kWrite(void* buf, OPJ_SIZE_T n, void* user) {
  auto* s = static_cast<SJ2kStream*>(user);
  std::size_t end = s->pos + n;
  if (end > s->out->size()) s->out->resize(end);
  std::memcpy(s->out->data() + s->pos, buf, n);
  s->pos = end;
  return n;
}

// Moves relative to the current position and returns -1, without moving, when the target is out of
// range. Reading stops at the end of the data; writing may go past the end, and the gap is filled
// with zeros.
OPJ_OFF_T J2kSkip(OPJ_OFF_T n, void* user) {
  auto* s = static_cast<SJ2kStream*>(user);
  std::size_t limit = s->out ? static_cast<std::size_t>(-1) / 2 : s->size;
  if (n < 0) {
    if (static_cast<std::size_t>(-n) > s->pos) return -1;
    s->pos -= static_cast<std::size_t>(-n);
  } else {
    // Compared with the room left instead of adding to pos, so the sum cannot overflow.
    if (static_cast<std::size_t>(n) > limit - (s->pos < limit ? s->pos : limit)) return -1;
    s->pos += static_cast<std::size_t>(n);
    if (s->out && s->pos > s->out->size()) s->out->resize(s->pos);
  }
  return n;
}

// Absolute move within what exists. Unlike a skip, it does not extend the output.
OPJ_BOOL J2kSeek(OPJ_OFF_T n, void* user) {
  auto* s = static_cast<SJ2kStream*>(user);
  std::size_t limit = s->out ? s->out->size() : s->size;
  if (n < 0 || static_cast<std::size_t>(n) > limit) return OPJ_FALSE;
  s->pos = static_cast<std::size_t>(n);
  return OPJ_TRUE;
}

void J2kError(const char* msg, void* user) {
  auto* s = static_cast<SJ2kStream*>(user);
  // Only the first message is kept, without its trailing line breaks; later errors do not replace
  // it.
  if (s->error.empty() && msg) {
    s->error = msg;
    while (!s->error.empty() && (s->error.back() == '\n' || s->error.back() == '\r')) s->error.pop_back();
  }
}

void J2kQuiet(const char*, void*) {}

opj_stream_t* pStream(SJ2kStream& s, bool input) {
  opj_stream_t* stream = OpenJpeg().opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, input ? OPJ_TRUE : OPJ_FALSE);
  if (!stream) return nullptr;
  // The null is the free callback: the stream does not own s, so s must outlive it.
  OpenJpeg().opj_stream_set_user_data(stream, &s, nullptr);
  if (input) {
    // OpenJPEG uses the length to work out how many bytes remain.
    OpenJpeg().opj_stream_set_user_data_length(stream, s.size);
    OpenJpeg().opj_stream_set_read_function(stream, J2kRead);
  } else {
    OpenJpeg().opj_stream_set_write_function(stream, J2kWrite);
  }
  OpenJpeg().opj_stream_set_skip_function(stream, J2kSkip);
  OpenJpeg().opj_stream_set_seek_function(stream, J2kSeek);
  return stream;
}

// Releases whatever was created on every return path. Both callers declare it after their
// SJ2kStream, so the OpenJPEG objects go before the state their callbacks point to.
struct SJ2kResources {
  opj_stream_t* stream = nullptr;
  opj_codec_t* codec = nullptr;
  opj_image_t* image = nullptr;
  ~SJ2kResources() {
    if (image) OpenJpeg().opj_image_destroy(image);
    if (codec) OpenJpeg().opj_destroy_codec(codec);
    if (stream) OpenJpeg().opj_stream_destroy(stream);
  }
};

void SetHandlers(opj_codec_t* codec, SJ2kStream& s) {
  OpenJpeg().opj_set_error_handler(codec, J2kError, &s);
  OpenJpeg().opj_set_warning_handler(codec, J2kQuiet, &s);
  OpenJpeg().opj_set_info_handler(codec, J2kQuiet, &s);
}

// Gives the sample under a full-size pixel as 8 bits. The component must have a non-zero size and
// a precision of 1 to 31, which the decoder checks beforehand.
BYTE uSample(const opj_image_comp_t& comp, DWORD x, DWORD y) {
  // Components may be stored at reduced resolution: with dx 2, pixels 4 and 5 both read column 2.
  // The clamps below hold the last column and row where the division runs past the edge.
  DWORD cx = comp.dx ? x / comp.dx : x, cy = comp.dy ? y / comp.dy : y;
  if (cx >= comp.w) cx = comp.w - 1;
  if (cy >= comp.h) cy = comp.h - 1;
  int v = comp.data[static_cast<std::size_t>(cy) * comp.w + cx];
  // Signed samples are moved to start at 0 before scaling; at 8 bits, -128 becomes 0 and 127
  // becomes 255.
  if (comp.sgnd) v += 1 << (comp.prec - 1);
  // High precision loses its low bits, so 4095 at 12 bits becomes 255. Low precision is stretched
  // over the full range, so 8 at 4 bits becomes 8 * 255 / 15 = 136.
  if (comp.prec > 8) v >>= (comp.prec - 8);
  if (comp.prec < 8) v = comp.prec ? v * 255 / ((1 << comp.prec) - 1) : 0;
  return static_cast<BYTE>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// The number of tiles the code stream's header declares.
ULONGLONG uTileCount(opj_codec_t* codec) {
  opj_codestream_info_v2_t* info = OpenJpeg().opj_get_cstr_info(codec);
  if (!info) return 1;
  // Widened before multiplying so that the product does not wrap at 32 bits.
  const ULONGLONG tiles = static_cast<ULONGLONG>(info->tw) * info->th;
  OpenJpeg().opj_destroy_cstr_info(&info);
  return tiles;
}

}  // namespace

bool oDecodeJpeg2000(CxImage& image, const BYTE* data, std::size_t size, bool codestream) {
  // Must come first, as everything after it calls through the loaded library.
  if (pOpenJpegApi() == nullptr) return oFail(image, "the JPEG 2000 library cannot be loaded");
  SJ2kStream s;
  s.data = data;
  s.size = size;
  SJ2kResources res;
  res.stream = pStream(s, true);
  res.codec = OpenJpeg().opj_create_decompress(codestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
  if (!res.stream || !res.codec) return oFail(image, "the JPEG 2000 decoder cannot start");
  SetHandlers(res.codec, s);
  opj_dparameters_t params;
  OpenJpeg().opj_set_default_decoder_parameters(&params);
  if (!OpenJpeg().opj_setup_decoder(res.codec, &params)) return oFail(image, "the JPEG 2000 decoder cannot start");
  if (!OpenJpeg().opj_read_header(res.stream, res.codec, &res.image) || !res.image)
    return oFail(image, s.error.empty() ? "the JPEG 2000 header is invalid" : s.error.c_str());
  // These are unsigned and wrap if the corners are reversed; the test below rejects that before w
  // and h are used.
  DWORD w = res.image->x1 - res.image->x0, h = res.image->y1 - res.image->y0;
  DWORD comps = res.image->numcomps;
  if (res.image->x1 < res.image->x0 || res.image->y1 < res.image->y0 || comps == 0)
    return oFail(image, "the JPEG 2000 size is invalid");
  // One or two components make a grey picture, three or more a colour one.
  DWORD bpp = comps < 3 ? 8 : 24;
  if (!image.oCheckSize(w, h, bpp)) return false;
  // Checked between header and decode, so a picture over the limit is refused before its samples
  // are unpacked.
  if (!image.oCheckDecodeLimit(w, h, comps, uTileCount(res.codec))) return false;
  if (oHeaderOnly(image)) {
    image.SetHeader(w, h, bpp);
    return true;
  }
  if (!OpenJpeg().opj_decode(res.codec, res.stream, res.image) || !OpenJpeg().opj_end_decompress(res.codec, res.stream))
    return oFail(image, s.error.empty() ? "the JPEG 2000 data cannot be decoded" : s.error.c_str());
  // Only the first four components can be read below, so only they are checked. uSample relies on
  // this for its clamps and shifts.
  for (DWORD c = 0; c < comps && c < 4; ++c) {
    const opj_image_comp_t& comp = res.image->comps[c];
    if (!comp.data || comp.w == 0 || comp.h == 0 || comp.prec == 0 || comp.prec > 31)
      return oFail(image, "the JPEG 2000 components are damaged");
  }
  if (!image.Create(w, h, bpp, codestream ? IMAGE_TYPE_JPC : IMAGE_TYPE_JP2)) return false;
  bool alpha = comps == 4 || comps == 2;
  if (bpp == 8) image.SetGrayPalette();
  if (alpha && bpp == 24) image.AlphaCreate();
  const opj_image_comp_t* c = res.image->comps;
  std::vector<BYTE> row(static_cast<std::size_t>(w) * 4), idx(w);
  for (DWORD y = 0; y < h; ++y) {
    for (DWORD x = 0; x < w; ++x) {
      if (bpp == 8) {
        idx[x] = uSample(c[0], x, y);
      } else {
        // Components come as red, green, blue, while the row is built as blue, green, red, alpha.
        row[x * 4] = uSample(c[2], x, y);
        row[x * 4 + 1] = uSample(c[1], x, y);
        row[x * 4 + 2] = uSample(c[0], x, y);
        row[x * 4 + 3] = comps >= 4 ? uSample(c[3], x, y) : 255;
      }
    }
    if (bpp == 8) {
      PutIndexRow(image, h - 1 - y, idx.data());
    } else {
      PutBgrRow(image, h - 1 - y, row.data(), 4);
    }
  }
  return true;
}

bool oEncodeJpeg2000(CxImage& image, ByteVector& out, bool codestream) {
  if (pOpenJpegApi() == nullptr) return oFail(image, "the JPEG 2000 library cannot be loaded");
  DWORD w = image.GetWidth(), h = image.GetHeight();
  bool grey = image.IsIndexed() && image.GetBpp() == 8 && image.IsGrayScale();
  bool alpha = !image.IsIndexed() && image.AlphaIsValid();
  // Indexed images that are not 8-bit grey are stored as three colour components, without alpha.
  DWORD comps = grey ? 1 : alpha ? 4 : 3;
  opj_image_cmptparm_t parms[4];
  std::memset(parms, 0, sizeof(parms));
  for (DWORD i = 0; i < comps; ++i) {
    parms[i].dx = parms[i].dy = 1;
    parms[i].w = w;
    parms[i].h = h;
    parms[i].prec = 8;
    parms[i].sgnd = 0;
  }
  SJ2kStream s;
  s.out = &out;
  SJ2kResources res;
  res.image = OpenJpeg().opj_image_create(comps, parms, grey ? OPJ_CLRSPC_GRAY : OPJ_CLRSPC_SRGB);
  if (!res.image) return oFail(image, "out of memory");
  res.image->x0 = 0;
  res.image->y0 = 0;
  res.image->x1 = w;
  res.image->y1 = h;
  std::vector<BYTE> bgr(static_cast<std::size_t>(w) * 3);
  for (DWORD y = 0; y < h; ++y) {
    // Components are filled from the top down, the bitmap from the bottom up.
    DWORD dibRow = h - 1 - y;
    GetBgrRow(image, dibRow, bgr.data());
    std::size_t base = static_cast<std::size_t>(y) * w;
    for (DWORD x = 0; x < w; ++x) {
      if (grey) {
        res.image->comps[0].data[base + x] = image.GetBits(dibRow)[x];
        continue;
      }
      res.image->comps[0].data[base + x] = bgr[x * 3 + 2];
      res.image->comps[1].data[base + x] = bgr[x * 3 + 1];
      res.image->comps[2].data[base + x] = bgr[x * 3];
      if (alpha) res.image->comps[3].data[base + x] = image.AlphaGet(static_cast<LONG>(x), static_cast<LONG>(dibRow));
    }
  }
  opj_cparameters_t params;
  OpenJpeg().opj_set_default_encoder_parameters(&params);
  params.tcp_numlayers = 1;
  // A rate of 0 for the single layer means no compression target, so nothing is discarded.
  params.tcp_rates[0] = 0;
  params.cp_disto_alloc = 1;
  // Each resolution level halves the picture, so the default count is lowered until the smaller
  // side can bear it. For a side of 10, six levels need 32 and five need 16, but four need only 8,
  // so four are used.
  DWORD smaller = w < h ? w : h;
  while (params.numresolution > 1 && (1u << (params.numresolution - 1)) > smaller) --params.numresolution;
  res.codec = OpenJpeg().opj_create_compress(codestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
  if (!res.codec) return oFail(image, "the JPEG 2000 encoder cannot start");
  SetHandlers(res.codec, s);
  if (!OpenJpeg().opj_setup_encoder(res.codec, &params, res.image)) return oFail(image, "the JPEG 2000 encoder cannot start");
  res.stream = pStream(s, false);
  if (!res.stream) return oFail(image, "out of memory");
  // The three calls must run in this order, and the short circuit stops at the first that fails.
  // Output may already have been written to out by then.
  if (!OpenJpeg().opj_start_compress(res.codec, res.image, res.stream) || !OpenJpeg().opj_encode(res.codec, res.stream) ||
      !OpenJpeg().opj_end_compress(res.codec, res.stream))
    return oFail(image, s.error.empty() ? "the JPEG 2000 cannot be encoded" : s.error.c_str());
  return true;
}

}  // namespace imagekit
