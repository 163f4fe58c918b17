// Decoding and re-encoding 200 PNG, JPEG and TIFF images: the facade against
// the same libraries called bare.
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "pictavo/image_api.h"

namespace {

// Each timed iteration handles all 200 pictures, so a reported time covers 200 decodes and 200
// encodes, not one picture.
constexpr int kImages = 200;
constexpr DWORD kWidth = 320, kHeight = 240;

// 200 encoded pictures of one type, made once.
const std::vector<std::vector<BYTE>>& vInputs(DWORD type) {
  // The type id is the index, so the seven slots hold ids 0 to 6 and a larger id needs a larger
  // array. Each benchmark calls this before its timing loop, which keeps the making of the inputs
  // out of the measured time, and both benchmarks of a format get the same bytes.
  static std::vector<std::vector<BYTE>> sets[7];
  auto& set = sets[type];
  if (!set.empty()) return set;
  for (int i = 0; i < kImages; ++i) {
    CxImage image;
    image.Create(kWidth, kHeight, 24);
    for (DWORD y = 0; y < kHeight; ++y) {
      BYTE* row = image.GetBits(y);
      for (DWORD x = 0; x < kWidth; ++x) {
        // Adding i makes the 200 pictures differ. The cast keeps the low byte: at x = 250 picture
        // 10 stores 260 - 256 = 4. In the third channel x = 100, y = 50, i = 10 gives 5010 >> 4 =
        // 313, stored as 57.
        row[x * 3] = static_cast<BYTE>(x + i);
        row[x * 3 + 1] = static_cast<BYTE>(y * 2);
        row[x * 3 + 2] = static_cast<BYTE>((x * y + i) >> 4);
      }
    }
    std::vector<BYTE> out;
    image.Encode(out, type);
    set.push_back(std::move(out));
  }
  return set;
}

void Facade(benchmark::State& state, DWORD type) {
  const auto& inputs = vInputs(type);
  for (auto _ : state) {
    for (const auto& in : inputs) {
      // The cast only satisfies the parameter type. The constructor just reads the buffer, so the
      // shared inputs stay the same for every iteration.
      CxImageAPI image(const_cast<unsigned char*>(in.data()), static_cast<DWORD>(in.size()), type);
      // Encode requires a null pointer on entry and hands back a malloc'd block, hence the reset
      // and the free in each round.
      unsigned char* out = nullptr;
      LONG size = 0;
      if (!image.Encode(out, size, type)) state.SkipWithError("encode failed");
      benchmark::DoNotOptimize(out);
      std::free(out);
    }
  }
}

void BarePng(benchmark::State& state) {
  const auto& inputs = vInputs(IMAGE_TYPE_PNG);
  std::vector<BYTE> pixels;
  for (auto _ : state) {
    for (const auto& in : inputs) {
      png_image image;
      // The simplified libpng interface expects a zeroed structure with its version set before the
      // first call.
      std::memset(&image, 0, sizeof(image));
      image.version = PNG_IMAGE_VERSION;
      png_image_begin_read_from_memory(&image, in.data(), in.size());
      // Reading the header fills in the file's own format, so the wanted layout must be set after
      // it and before the size is computed. Three bytes a pixel give 320 * 240 * 3 = 230400 bytes.
      image.format = PNG_FORMAT_BGR;
      pixels.resize(PNG_IMAGE_SIZE(image));
      png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
      png_alloc_size_t size = 0;
      // With a null destination libpng only reports the needed byte count in size; the second call
      // then fills a buffer of that size.
      png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
      std::vector<BYTE> out(size);
      png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
      benchmark::DoNotOptimize(out.data());
    }
  }
}

void BareJpeg(benchmark::State& state) {
  const auto& inputs = vInputs(IMAGE_TYPE_JPG);
  std::vector<BYTE> pixels;
  for (auto _ : state) {
    for (const auto& in : inputs) {
      jpeg_decompress_struct d;
      jpeg_error_mgr err;
      // The error manager must be in place before the create call, which may already report
      // through it. The compressor below reuses the same one.
      d.err = jpeg_std_error(&err);
      jpeg_create_decompress(&d);
      jpeg_mem_src(&d, in.data(), in.size());
      jpeg_read_header(&d, TRUE);
      // jpeg_read_header sets a default output colour space, and jpeg_start_decompress fixes the
      // choice, so the override belongs between the two.
      d.out_color_space = JCS_EXT_BGR;
      jpeg_start_decompress(&d);
      std::size_t stride = static_cast<std::size_t>(d.output_width) * 3;
      pixels.resize(stride * d.output_height);
      while (d.output_scanline < d.output_height) {
        // The library advances output_scanline with each row read, which moves the target along.
        // With a width of 320 the stride is 960, so row 2 starts at byte 1920.
        JSAMPROW row = pixels.data() + stride * d.output_scanline;
        jpeg_read_scanlines(&d, &row, 1);
      }
      jpeg_finish_decompress(&d);
      jpeg_compress_struct c;
      c.err = jpeg_std_error(&err);
      jpeg_create_compress(&c);
      unsigned char* out = nullptr;
      unsigned long size = 0;
      // Starting from a null buffer, the library allocates one itself. The pointer and size are
      // final only after jpeg_finish_compress, and the block is freed here with free().
      jpeg_mem_dest(&c, &out, &size);
      c.image_width = d.output_width;
      c.image_height = d.output_height;
      c.input_components = 3;
      c.in_color_space = JCS_EXT_BGR;
      // The defaults depend on in_color_space, so that is set first; they also reset the quality,
      // so jpeg_set_quality comes after.
      jpeg_set_defaults(&c);
      jpeg_set_quality(&c, 90, TRUE);
      jpeg_start_compress(&c, TRUE);
      while (c.next_scanline < c.image_height) {
        JSAMPROW row = pixels.data() + stride * c.next_scanline;
        jpeg_write_scanlines(&c, &row, 1);
      }
      jpeg_finish_compress(&c);
      jpeg_destroy_compress(&c);
      jpeg_destroy_decompress(&d);
      benchmark::DoNotOptimize(out);
      std::free(out);
    }
  }
}

struct SMem {
  std::vector<BYTE> data;
  std::size_t pos = 0;
};

// Reads stop at the end of the data: with 100 bytes, position 90 and a request for 20, it copies
// 10. From a position at or past the end the inner minimum keeps the subtraction from wrapping,
// and the result is 0.
tmsize_t MemRead(thandle_t h, void* buf, tmsize_t n) {
  auto* m = static_cast<SMem*>(h);
  std::size_t k = std::min(static_cast<std::size_t>(n), m->data.size() - std::min(m->pos, m->data.size()));
  std::memcpy(buf, m->data.data() + m->pos, k);
  m->pos += k;
  return static_cast<tmsize_t>(k);
}
// Grows the buffer only when the write passes its end: 12 bytes, position 10 and 4 new bytes make
// 14. A write inside the data overwrites it, which libtiff needs to patch offsets it wrote
// earlier.
tmsize_t MemWrite(thandle_t h, void* buf, tmsize_t n) {
  auto* m = static_cast<SMem*>(h);
  if (m->pos + n > m->data.size()) m->data.resize(m->pos + n);
  std::memcpy(m->data.data() + m->pos, buf, n);
  m->pos += n;
  return n;
}
// The last branch serves SEEK_END. A position past the end is kept without resizing; the next
// write fills the gap with zeros.
toff_t MemSeek(thandle_t h, toff_t off, int whence) {
  auto* m = static_cast<SMem*>(h);
  m->pos = whence == SEEK_SET ? off : whence == SEEK_CUR ? m->pos + off : m->data.size() + off;
  return m->pos;
}
// The bytes belong to the caller's SMem, so closing releases nothing and the output can be read
// afterwards.
int MemClose(thandle_t) { return 0; }
toff_t MemSize(thandle_t h) { return static_cast<SMem*>(h)->data.size(); }
// Returning 0 tells libtiff that mapping is unavailable, so it reads through MemRead.
int MemMap(thandle_t, void**, toff_t*) { return 0; }
void MemUnmap(thandle_t, void*, toff_t) {}

void BareTiff(benchmark::State& state) {
  const auto& inputs = vInputs(IMAGE_TYPE_TIF);
  std::vector<uint32_t> raster;
  std::vector<BYTE> line;
  for (auto _ : state) {
    for (const auto& in : inputs) {
      SMem src{in, 0};
      TIFF* tif = TIFFClientOpen("in", "rm", &src, MemRead, MemWrite, MemSeek, MemClose, MemSize, MemMap, MemUnmap);
      uint32_t w = 0, h = 0;
      TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
      TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
      raster.resize(static_cast<std::size_t>(w) * h);
      // Top-left orientation puts the top row first in the raster, the order in which the
      // scanlines are written below.
      TIFFReadRGBAImageOriented(tif, w, h, raster.data(), ORIENTATION_TOPLEFT, 0);
      TIFFClose(tif);
      SMem dst;
      TIFF* out = TIFFClientOpen("out", "wl", &dst, MemRead, MemWrite, MemSeek, MemClose, MemSize, MemMap, MemUnmap);
      TIFFSetField(out, TIFFTAG_IMAGEWIDTH, w);
      TIFFSetField(out, TIFFTAG_IMAGELENGTH, h);
      TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 8);
      TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 3);
      TIFFSetField(out, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
      TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
      TIFFSetField(out, TIFFTAG_COMPRESSION, COMPRESSION_JPEG);
      // This tag is known only once the JPEG codec has been chosen, so it must follow
      // TIFFTAG_COMPRESSION.
      TIFFSetField(out, TIFFTAG_JPEGQUALITY, 90);
      // The default strip size is worked out from the width, sample and compression tags, so it is
      // asked for after them and before the first scanline.
      TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(out, 0));
      line.resize(static_cast<std::size_t>(w) * 3);
      for (uint32_t y = 0; y < h; ++y) {
        const uint32_t* p = raster.data() + static_cast<std::size_t>(y) * w;
        for (uint32_t x = 0; x < w; ++x) {
          line[x * 3] = TIFFGetR(p[x]);
          line[x * 3 + 1] = TIFFGetG(p[x]);
          line[x * 3 + 2] = TIFFGetB(p[x]);
        }
        TIFFWriteScanline(out, line.data(), y, 0);
      }
      // Closing writes the pending strip and the directory into dst, so its data is complete only
      // from here on.
      TIFFClose(out);
      benchmark::DoNotOptimize(dst.data.data());
    }
  }
}

}  // namespace

BENCHMARK_CAPTURE(Facade, Png, IMAGE_TYPE_PNG)->Unit(benchmark::kMillisecond);
BENCHMARK(BarePng)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Facade, Jpeg, IMAGE_TYPE_JPG)->Unit(benchmark::kMillisecond);
BENCHMARK(BareJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Facade, Tiff, IMAGE_TYPE_TIF)->Unit(benchmark::kMillisecond);
BENCHMARK(BareTiff)->Unit(benchmark::kMillisecond);
