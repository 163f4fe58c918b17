// What a JPEG's header says about its colour: the component count of its
// frame and whether an Adobe segment marks its samples as inverted.
#pragma once

#include <string_view>

struct SJpegFrame {
  // The components of the frame header; 0 when no complete frame header
  // comes before the first scan.
  int iComponents = 0;
  // An Adobe APP14 segment came before the first scan.
  bool oAdobe = false;
};

// Walks the marker segments from the start-of-image marker to the first
// scan, without decoding. Every segment length is checked against the
// data's end: a segment that runs past it, or bytes that are no marker
// where one is due, end the walk with what was read completely before.
SJpegFrame oReadJpegFrame(std::string_view data);
