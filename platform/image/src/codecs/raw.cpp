// Camera raw files over libraw: developed to 8-bit RGB.

#include <utility>

#include "codecs/codec_libraries.h"
#include "codecs/codecs.h"

namespace imagekit {
namespace {

// Closes the decoder on each of the many return paths of oDecodeRaw, and accepts null because it
// is built before the result of libraw_init is tested.
struct SRawCloser {
  libraw_data_t* raw;
  ~SRawCloser() {
    if (raw) Raw().libraw_close(raw);
  }
};

}  // namespace

bool oDecodeRaw(CxImage& image, const BYTE* data, std::size_t size) {
  if (pRawApi() == nullptr) return oFail(image, "the camera raw library cannot be loaded");
  libraw_data_t* raw = Raw().libraw_init(0);
  SRawCloser closer{raw};
  if (!raw) return oFail(image, "the camera raw decoder cannot start");
  int rc = Raw().libraw_open_buffer(raw, const_cast<BYTE*>(data), size);
  if (rc != LIBRAW_SUCCESS) return oFail(image, Raw().libraw_strerror(rc));
  // The output size iwidth by iheight is preferred, with the plain size as fallback when it is 0.
  DWORD w = raw->sizes.iwidth ? raw->sizes.iwidth : raw->sizes.width;
  DWORD h = raw->sizes.iheight ? raw->sizes.iheight : raw->sizes.height;
  // Bit 4 of flip means a quarter turn, which exchanges the sides: flip 6 swaps them, flip 3, a
  // half turn, does not.
  if (raw->sizes.flip & 4) std::swap(w, h);
  if (!image.oCheckSize(w, h, 24)) return false;
  // The sensor frame can be larger than the visible picture, and unpacking works on all of it, so
  // its size is checked too before any of that work starts.
  if (!image.oCheckSize(raw->sizes.raw_width, raw->sizes.raw_height, 24)) return false;
  if (!image.oCheckDecodeLimit(raw->sizes.raw_width, raw->sizes.raw_height, 3)) return false;
  if (oHeaderOnly(image)) {
    image.SetHeader(w, h, 24);
    return true;
  }
  // libraw needs this order: open, unpack, process, then make the memory image.
  if ((rc = Raw().libraw_unpack(raw)) != LIBRAW_SUCCESS) return oFail(image, Raw().libraw_strerror(rc));
  if ((rc = Raw().libraw_dcraw_process(raw)) != LIBRAW_SUCCESS) return oFail(image, Raw().libraw_strerror(rc));
  int err = 0;
  libraw_processed_image_t* out = Raw().libraw_dcraw_make_mem_image(raw, &err);
  if (!out) return oFail(image, Raw().libraw_strerror(err));
  // The image is created from the size libraw actually produced, not from w and h above.
  bool ok = out->type == LIBRAW_IMAGE_BITMAP && out->bits == 8 && (out->colors == 3 || out->colors == 1) &&
            image.Create(out->width, out->height, 24, IMAGE_TYPE_RAW);
  if (ok) {
    std::vector<BYTE> bgr(static_cast<std::size_t>(out->width) * 3);
    for (DWORD y = 0; y < out->height; ++y) {
      const BYTE* src = out->data + static_cast<std::size_t>(y) * out->width * out->colors;
      for (DWORD x = 0; x < out->width; ++x) {
        const BYTE* p = src + x * out->colors;
        // The rows come as RGB from the top down and are stored as BGR from the bottom up. With
        // one colour the single value fills all three channels.
        bgr[x * 3] = out->colors == 3 ? p[2] : p[0];
        bgr[x * 3 + 1] = out->colors == 3 ? p[1] : p[0];
        bgr[x * 3 + 2] = p[0];
      }
      PutBgrRow(image, out->height - 1 - y, bgr.data(), 3);
    }
  } else if (image.GetLastError().empty()) {
    image.SetError("the camera raw image has an unsupported layout");
  }
  // The closer does not release this block, so there must be no return between its creation and
  // this line.
  Raw().libraw_dcraw_clear_mem(out);
  return ok;
}

}  // namespace imagekit
