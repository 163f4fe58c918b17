// JPEGs of every kind written with libjpeg itself, for tests that need
// files the image library does not write.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include <jpeglib.h>

#include "win/types.h"

namespace kittest {

enum eJpegKind { eColour, eGrey, eCmyk };

// A JPEG written with the library itself, so that progressive, CMYK and
// restart-marker files can be had; the pixels are a noisy pattern. A CMYK
// one carries the Adobe segment the library writes unless told not to.
inline std::vector<BYTE> vMakeJpeg(eJpegKind kind, bool progressive, JDIMENSION width, JDIMENSION height,
                                   int restartRows, bool adobeMarker = true) {
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  jpeg_mem_dest(&info, &buffer, &length);
  info.image_width = width;
  info.image_height = height;
  info.input_components = kind == eGrey ? 1 : kind == eCmyk ? 4 : 3;
  info.in_color_space = kind == eGrey ? JCS_GRAYSCALE : kind == eCmyk ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 85, TRUE);
  if (!adobeMarker) info.write_Adobe_marker = FALSE;
  if (progressive) jpeg_simple_progression(&info);
  info.restart_in_rows = restartRows;
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * info.input_components);
  std::minstd_rand noise(7);
  while (info.next_scanline < height) {
    for (std::size_t i = 0; i < row.size(); ++i)
      row[i] = static_cast<JSAMPLE>((i * 3 + info.next_scanline * 5 + noise() % 40) & 0xFF);
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<BYTE> out(buffer, buffer + length);
  std::free(buffer);
  return out;
}

}  // namespace kittest
