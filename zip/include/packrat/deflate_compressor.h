// libdeflate compressors shared by the writers that compress whole buffers
// (zip entries, PDF streams). Thread-safe: each thread keeps its own.
#pragma once

struct libdeflate_compressor;

// The calling thread's compressor of that level (0 to 12), made at its first
// use and freed at the thread's exit; null when it cannot be allocated or
// the level is out of range. The caller does not free it.
libdeflate_compressor* pThreadDeflateCompressor(int level);
