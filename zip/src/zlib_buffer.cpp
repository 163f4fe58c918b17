#include "packrat/zlib_buffer.h"

#include <zlib.h>

int ZLibCompress(BYTE* dest, DWORD* destLen, const BYTE* source, DWORD sourceLen) {
  if (destLen == nullptr) return Z_STREAM_ERROR;
  uLongf room = *destLen;
  int status = compress2(dest, &room, source, sourceLen, Z_DEFAULT_COMPRESSION);
  *destLen = static_cast<DWORD>(room);
  return status;
}

int ZLibUncompress(BYTE* dest, DWORD* destLen, const BYTE* source, DWORD sourceLen) {
  if (destLen == nullptr) return Z_STREAM_ERROR;
  uLongf room = *destLen;
  int status = uncompress(dest, &room, source, sourceLen);
  *destLen = static_cast<DWORD>(room);
  return status;
}
