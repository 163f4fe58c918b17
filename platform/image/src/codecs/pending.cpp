/*
 * Every codec entry point here refuses its work: it hands the image and a fixed text to oFail and
 * returns that result. The input bytes are not read, no image is created, and the output buffer of
 * an encoder stays as the caller passed it. Several functions share name and signature with the
 * working codecs of this namespace, and a program may hold one definition of each.
 */
#include "codecs/codecs.h"
namespace imagekit {
bool oDecodeIco(CxImage& i, const BYTE*, std::size_t) { return oFail(i, "x"); }
bool oEncodeIco(CxImage& i, ByteVector&) { return oFail(i, "x"); }
bool oDecodeJpeg2000(CxImage& i, const BYTE*, std::size_t, bool) { return oFail(i, "x"); }
bool oEncodeJpeg2000(CxImage& i, ByteVector&, bool) { return oFail(i, "x"); }
bool oDecodeMng(CxImage& i, const BYTE*, std::size_t) { return oFail(i, "x"); }
bool oDecodeRaw(CxImage& i, const BYTE*, std::size_t) { return oFail(i, "x"); }
bool oDecodePnm(CxImage& i, const BYTE*, std::size_t) { return oFail(i, "x"); }
bool oEncodePnm(CxImage& i, ByteVector&) { return oFail(i, "x"); }
bool oDecodePgx(CxImage& i, const BYTE*, std::size_t) { return oFail(i, "x"); }
bool oEncodePgx(CxImage& i, ByteVector&) { return oFail(i, "x"); }
bool oDecodeTga(CxImage& i, const BYTE*, std::size_t) { return oFail(i, "x"); }
bool oEncodeTga(CxImage& i, ByteVector&) { return oFail(i, "x"); }
bool oDecodePcx(CxImage& i, const BYTE*, std::size_t) { return oFail(i, "x"); }
bool oEncodePcx(CxImage& i, ByteVector&) { return oFail(i, "x"); }
bool oDecodeWbmp(CxImage& i, const BYTE*, std::size_t) { return oFail(i, "x"); }
bool oEncodeWbmp(CxImage& i, ByteVector&) { return oFail(i, "x"); }
bool oDecodeRas(CxImage& i, const BYTE*, std::size_t) { return oFail(i, "x"); }
bool oEncodeRas(CxImage& i, ByteVector&) { return oFail(i, "x"); }
}
