#pragma once

// The system libraries of the rarer image types (TIFF, JPEG 2000, MNG and
// camera raw), loaded when an image of the type is first read or written:
// with their own libraries they are a good part of every program's start,
// which most programs never use. PNG, JPEG and GIF stay linked.
//
// Each p...Api() answers the library's functions, loading it on the first
// call; null when the library or one of its functions is missing (the codec
// then fails with a reason). The short forms (Tiff(), ...) are for the code
// that runs after its entry point had a non-null answer.
#include <cstdio>

#include <libmng.h>
#include <libraw/libraw.h>
#include <openjpeg.h>
#include <tiffio.h>

#define ZERAN_TIFF_FUNCTIONS(X)                                                                                    \
  X(TIFFClientOpenExt) X(TIFFClose) X(TIFFDefaultStripSize) X(TIFFFlush) X(TIFFGetField) X(TIFFGetFieldDefaulted) \
  X(TIFFIsTiled) X(TIFFNumberOfDirectories) X(TIFFNumberOfTiles) X(TIFFOpenOptionsAlloc) X(TIFFOpenOptionsFree)   \
  X(TIFFOpenOptionsSetErrorHandlerExtR) X(TIFFOpenOptionsSetMaxSingleMemAlloc)                                     \
  X(TIFFOpenOptionsSetWarningHandlerExtR) X(TIFFRGBAImageOK) X(TIFFReadRGBAImageOriented) X(TIFFReadScanline)      \
  X(TIFFScanlineSize) X(TIFFSetDirectory) X(TIFFSetErrorHandler) X(TIFFSetField) X(TIFFSetWarningHandler)          \
  X(TIFFWriteScanline)

#define ZERAN_OPENJPEG_FUNCTIONS(X)                                                                                 \
  X(opj_create_compress) X(opj_create_decompress) X(opj_decode) X(opj_destroy_codec) X(opj_destroy_cstr_info)      \
  X(opj_encode) X(opj_end_compress) X(opj_end_decompress) X(opj_get_cstr_info) X(opj_image_create)                \
  X(opj_image_destroy) X(opj_read_header) X(opj_set_default_decoder_parameters)                                    \
  X(opj_set_default_encoder_parameters) X(opj_set_error_handler) X(opj_set_info_handler)                          \
  X(opj_set_warning_handler) X(opj_setup_decoder) X(opj_setup_encoder) X(opj_start_compress) X(opj_stream_create) \
  X(opj_stream_destroy) X(opj_stream_set_read_function) X(opj_stream_set_seek_function)                            \
  X(opj_stream_set_skip_function) X(opj_stream_set_user_data) X(opj_stream_set_user_data_length)                   \
  X(opj_stream_set_write_function)

#define ZERAN_MNG_FUNCTIONS(X)                                                                                      \
  X(mng_cleanup) X(mng_get_framecount) X(mng_get_userdata) X(mng_getlasterror) X(mng_initialize) X(mng_readdisplay) \
  X(mng_set_cacheplayback) X(mng_set_canvasstyle) X(mng_setcb_closestream) X(mng_setcb_getcanvasline)               \
  X(mng_setcb_gettickcount) X(mng_setcb_openstream) X(mng_setcb_processheader) X(mng_setcb_readdata)                \
  X(mng_setcb_refresh) X(mng_setcb_settimer)

#define ZERAN_RAW_FUNCTIONS(X)                                                                                      \
  X(libraw_close) X(libraw_dcraw_clear_mem) X(libraw_dcraw_make_mem_image) X(libraw_dcraw_process) X(libraw_init)  \
  X(libraw_open_buffer) X(libraw_strerror) X(libraw_unpack)

#define ZERAN_CODEC_MEMBER(name) decltype(&::name) name;
struct STiffApi {
  ZERAN_TIFF_FUNCTIONS(ZERAN_CODEC_MEMBER)
};
struct SOpenJpegApi {
  ZERAN_OPENJPEG_FUNCTIONS(ZERAN_CODEC_MEMBER)
};
struct SMngApi {
  ZERAN_MNG_FUNCTIONS(ZERAN_CODEC_MEMBER)
};
struct SRawApi {
  ZERAN_RAW_FUNCTIONS(ZERAN_CODEC_MEMBER)
};
#undef ZERAN_CODEC_MEMBER

namespace imagekit {

// libtiff's process-wide message handlers are removed once it is loaded
// when RemoveTiffMessageHandlers was called before.
const STiffApi* pTiffApi();
const SOpenJpegApi* pOpenJpegApi();
const SMngApi* pMngApi();
const SRawApi* pRawApi();

inline const STiffApi& Tiff() { return *pTiffApi(); }
inline const SOpenJpegApi& OpenJpeg() { return *pOpenJpegApi(); }
inline const SMngApi& Mng() { return *pMngApi(); }
inline const SRawApi& Raw() { return *pRawApi(); }

}  // namespace imagekit
