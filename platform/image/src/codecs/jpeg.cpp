// JPEG over libjpeg-turbo; the error manager jumps back instead of exiting.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <jerror.h>

#include "codecs/codecs.h"

namespace imagekit {
namespace {

// mgr has to stay the first member: the callbacks get a pointer to it and cast that back to the
// whole struct.
struct SJpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool truncated;
};

// libjpeg does not expect this call to return. The text is formatted while the library's state is
// intact, then control goes to the setjmp of the running decode or encode.
void JpegErrorExit(j_common_ptr info) {
  auto* err = reinterpret_cast<SJpegError*>(info->err);
  (*info->err->format_message)(info, err->message);
  std::longjmp(err->jump, 1);
}

void JpegOutputMessage(j_common_ptr) {}

// Warnings are not shown; the one for data that ends early fails the decode.
void JpegEmitMessage(j_common_ptr info, int level) {
  // Negative levels are warnings; the others are trace messages.
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) reinterpret_cast<SJpegError*>(info->err)->truncated = true;
}

void InitJpegError(SJpegError& err) {
  // Fills in the library's default handlers, so the kit's own must be assigned after it.
  jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JpegErrorExit;
  err.mgr.output_message = JpegOutputMessage;
  err.mgr.emit_message = JpegEmitMessage;
  err.message[0] = 0;
  err.truncated = false;
}

// Runs the whole decode at an eighth of the size: the entropy decoding, which
// finds damaged and truncated data, still reads every block, while the
// transforms and the colour conversion mostly drop out. The image gets the
// full size's header and no pixels.
bool oCheckJpegData(CxImage& image, jpeg_decompress_struct& info, std::vector<BYTE>& line) {
  const bool grey = info.num_components == 1;
  info.scale_num = 1;
  info.scale_denom = 8;
  jpeg_start_decompress(&info);
  if (!image.oCreateHeader(info.image_width, info.image_height, grey ? 8 : 24, IMAGE_TYPE_JPG)) return false;
  // output_width is the reduced width, known only once decompression has started: 1001 pixels
  // become 126. Each line overwrites the one before.
  line.resize(static_cast<std::size_t>(info.output_width) * info.output_components);
  JSAMPROW row = line.data();
  while (info.output_scanline < info.output_height) jpeg_read_scanlines(&info, &row, 1);
  jpeg_finish_decompress(&info);
  return true;
}

bool oReadJpeg(CxImage& image, jpeg_decompress_struct& info, const BYTE* data, std::size_t size,
               std::vector<BYTE>& line) {
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  bool grey = info.num_components == 1;
  // These checks come before jpeg_start_decompress, which allocates working memory according to
  // the picture's size.
  if (!image.oCheckSize(info.image_width, info.image_height, grey ? 8 : 24)) return false;
  if (!image.oCheckDecodeLimit(info.image_width, info.image_height, static_cast<DWORD>(info.num_components)))
    return false;
  if (oHeaderOnly(image)) {
    image.SetHeader(info.image_width, info.image_height, grey ? 8 : 24);
    return true;
  }
  bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  // libjpeg turns YCCK into CMYK but not into RGB, so four-channel files are converted in the loop
  // below. The others come out as grey or blue, green, red, which is the bitmap's own layout.
  info.out_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_EXT_BGR;
  if (oCheckOnly(image)) return oCheckJpegData(image, info, line);
  jpeg_start_decompress(&info);
  if (!image.Create(info.output_width, info.output_height, grey ? 8 : 24, IMAGE_TYPE_JPG)) return false;
  if (grey) image.SetGrayPalette();
  line.resize(static_cast<std::size_t>(info.output_width) * info.output_components);
  DWORD h = info.output_height;
  while (info.output_scanline < h) {
    // Taken before the read, since jpeg_read_scanlines advances output_scanline.
    DWORD y = info.output_scanline;
    BYTE* dst = image.GetBits(h - 1 - y);
    // A CMYK line has four bytes per pixel and would overrun a 24-bit row, so it goes through the
    // buffer; other lines are decoded straight into the bitmap.
    JSAMPROW row = cmyk ? line.data() : dst;
    jpeg_read_scanlines(&info, &row, 1);
    if (cmyk) {
      // Adobe writes CMYK inverted.
      for (DWORD x = 0; x < info.output_width; ++x) {
        // With inverted values 255 means no ink, so each colour is simply scaled by black. The
        // samples 255, 128, 0, 128 give red 128, green 64 and blue 0.
        const BYTE* p = line.data() + x * 4;
        dst[x * 3] = static_cast<BYTE>(p[2] * p[3] / 255);
        dst[x * 3 + 1] = static_cast<BYTE>(p[1] * p[3] / 255);
        dst[x * 3 + 2] = static_cast<BYTE>(p[0] * p[3] / 255);
      }
    }
  }
  jpeg_finish_decompress(&info);
  return true;
}

bool oWriteJpeg(CxImage& image, jpeg_compress_struct& info, std::vector<BYTE>& line) {
  // Only an 8-bit grey image is written with one channel; other indexed images are expanded to
  // colour.
  bool grey = image.IsIndexed() && image.GetBpp() == 8 && image.IsGrayScale();
  info.image_width = image.GetWidth();
  info.image_height = image.GetHeight();
  info.input_components = grey ? 1 : 3;
  // jpeg_set_defaults picks the file's colour space from this, so it must be set before that call.
  info.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  DWORD h = image.GetHeight();
  line.resize(static_cast<std::size_t>(image.GetWidth()) * 3);
  while (info.next_scanline < h) {
    DWORD y = h - 1 - info.next_scanline;
    JSAMPROW row;
    // Rows already in the layout libjpeg was told to expect are passed without a copy; other
    // depths are expanded into the buffer.
    if (grey || image.GetBpp() == 24) {
      row = image.GetBits(y);
    } else {
      GetBgrRow(image, y, line.data());
      row = line.data();
    }
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}

}  // namespace

bool oDecodeJpeg(CxImage& image, const BYTE* data, std::size_t size) {
  jpeg_decompress_struct info;
  SJpegError err;
  InitJpegError(err);
  info.err = &err.mgr;
  // Declared outside oReadJpeg and before setjmp, because a longjmp out of that function would not
  // run the destructor of a vector living inside it.
  std::vector<BYTE> line;
  // Any fatal libjpeg error lands here, possibly with the image half filled, so the pixels are
  // dropped before the failure is reported.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    image.Destroy();
    return oFail(image, err.message[0] ? err.message : "the JPEG data cannot be decoded");
  }
  jpeg_create_decompress(&info);
  bool ok = oReadJpeg(image, info, data, size, line);
  jpeg_destroy_decompress(&info);
  // On data that ends early libjpeg only warns and fills in the rest, so the decode looks
  // successful until this flag is checked.
  if (ok && err.truncated) {
    image.Destroy();
    return oFail(image, "the JPEG data is truncated");
  }
  return ok;
}

bool oEncodeJpeg(CxImage& image, ByteVector& out) {
  jpeg_compress_struct info;
  SJpegError err;
  InitJpegError(err);
  info.err = &err.mgr;
  // A null buffer with zero length makes jpeg_mem_dest allocate the memory itself, with malloc, so
  // it is released with free.
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  std::vector<BYTE> line;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return oFail(image, err.message[0] ? err.message : "the JPEG cannot be encoded");
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &length);
  bool ok = oWriteJpeg(image, info, line);
  jpeg_destroy_compress(&info);
  // Output is added only after a complete encode, so a failure leaves out as it was.
  if (ok) out.insert(out.end(), buffer, buffer + length);
  std::free(buffer);
  return ok;
}

}  // namespace imagekit
