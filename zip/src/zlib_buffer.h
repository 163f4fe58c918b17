// Compression of memory buffers in the zlib format. Thread-safe: each thread
// keeps one compressor, reset between buffers.
#pragma once

#include "win/types.h"

// Compresses at zlib's default level. destLen holds the room of dest on
// entry and the compressed length on return. Returns the zlib status:
// 0 success, -5 dest too small, -4 out of memory.
int ZLibCompress(BYTE* dest, DWORD* destLen, const BYTE* source, DWORD sourceLen);
// Uncompresses a zlib stream; same parameters. Returns 0 success, -5 dest
// too small, -3 corrupt input, -4 out of memory.
int ZLibUncompress(BYTE* dest, DWORD* destLen, const BYTE* source, DWORD sourceLen);
