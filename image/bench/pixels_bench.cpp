// Resampling a 6000 x 4000 image to 1500 x 1000 against Magick++'s Triangle
// resize (one thread each), and the colour test against a bare row loop.
#include <benchmark/benchmark.h>
#include <stdlib.h>

// Before Magick++, whose pixel macros share names with kit members.
#include "pictavo/image_api.h"

#include <Magick++.h>

namespace {

constexpr LONG kW = 6000, kH = 4000;

// Built on first use and kept for the whole run. Both resampling benchmarks share it, so neither
// may change it.
CxImageAPI& rPhoto() {
  static CxImageAPI* image = [] {
    auto* p = new CxImageAPI(kW, kH, 24, 0);
    for (DWORD y = 0; y < static_cast<DWORD>(kH); ++y) {
      BYTE* row = p->GetBits(y);
      for (DWORD x = 0; x < static_cast<DWORD>(kW); ++x) {
        row[x * 3] = static_cast<BYTE>(x ^ y);
        row[x * 3 + 1] = static_cast<BYTE>(x / 3 + y);
        row[x * 3 + 2] = static_cast<BYTE>(y / 5);
      }
    }
    return p;
  }();
  return *image;
}

void ResampleFacade(benchmark::State& state) {
  CxImageAPI& photo = rPhoto();
  for (auto _ : state) {
    // A separate target keeps the photo at full size for the next iteration; a null target would
    // resample it in place.
    CxImageAPI target(0);
    photo.Resample(1500, 1000, 0, &target);
    benchmark::DoNotOptimize(target.GetBits(0));
  }
}

void ResampleMagick(benchmark::State& state) {
  // The environment variable has to be set before InitializeMagick, which reads it.
  setenv("MAGICK_THREAD_LIMIT", "1", 1);
  Magick::InitializeMagick(nullptr);
  Magick::ResourceLimits::thread(1);
  CxImageAPI& photo = rPhoto();
  Magick::Image source;
  // One pointer can serve for the whole picture because a row of 6000 * 3 = 18000 bytes is a
  // multiple of 4 and so has no padding. Rows are stored bottom-up, so the picture arrives upside
  // down, with the same amount of work.
  source.read(kW, kH, "BGR", Magick::CharPixel, photo.GetBits(0));
  for (auto _ : state) {
    // Magick++ images share pixels until one is modified, so resizing this copy leaves source
    // intact.
    Magick::Image image(source);
    image.filterType(Magick::TriangleFilter);
    image.resize(Magick::Geometry(1500, 1000));
    benchmark::DoNotOptimize(image.columns());
  }
}

// Black and white blocks of 7 by 5 pixels; only white is written, as a new image starts at 0. With
// no third colour to find, a test must look at all 24 million pixels.
CxImageAPI& rTwoColours() {
  static CxImageAPI* image = [] {
    auto* p = new CxImageAPI(kW, kH, 24, 0);
    for (DWORD y = 0; y < static_cast<DWORD>(kH); ++y) {
      BYTE* row = p->GetBits(y);
      for (DWORD x = 0; x < static_cast<DWORD>(kW); ++x)
        if ((x / 7 + y / 5) & 1) row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = 255;
    }
    return p;
  }();
  return *image;
}

void TwoColoursFacade(benchmark::State& state) {
  CxImageAPI& image = rTwoColours();
  for (auto _ : state) benchmark::DoNotOptimize(image.oHasMoreThan2Colors());
}

// The same answer from a plain loop over the rows: at most two distinct colours.
void TwoColoursBareLoop(benchmark::State& state) {
  CxImageAPI& image = rTwoColours();
  for (auto _ : state) {
    DWORD first = 0, second = 0;
    int known = 0;
    bool more = false;
    for (DWORD y = 0; y < image.GetHeight() && !more; ++y) {
      const BYTE* p = image.GetBits(y);
      for (DWORD x = 0; x < image.GetWidth(); ++x, p += 3) {
        DWORD v = p[0] | (p[1] << 8) | (p[2] << 16);
        // The checks on known stop the initial zeros from passing as recorded colours. The first
        // pixel here is black, v = 0, and must still be stored as first.
        if ((known > 0 && v == first) || (known > 1 && v == second)) continue;
        if (known == 0) {
          first = v;
          known = 1;
        } else if (known == 1) {
          second = v;
          known = 2;
        } else {
          // The break leaves only this row; the flag in the outer condition ends the scan.
          more = true;
          break;
        }
      }
    }
    benchmark::DoNotOptimize(more);
  }
}

}  // namespace

BENCHMARK(ResampleFacade)->Unit(benchmark::kMillisecond);
BENCHMARK(ResampleMagick)->Unit(benchmark::kMillisecond);
BENCHMARK(TwoColoursFacade)->Unit(benchmark::kMillisecond);
BENCHMARK(TwoColoursBareLoop)->Unit(benchmark::kMillisecond);
