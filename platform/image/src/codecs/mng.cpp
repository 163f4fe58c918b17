// MNG and JNG over libmng: the first frame is drawn onto a canvas of our own.
#include <cstdlib>
#include <string>
#include <unordered_set>

#include "codecs/codec_libraries.h"
#include "codecs/codecs.h"

namespace imagekit {
namespace {

struct SMngState {
  CxImage* image = nullptr;
  const BYTE* data = nullptr;
  std::size_t size = 0;
  std::size_t pos = 0;
  DWORD width = 0;
  DWORD height = 0;
  bool headerSeen = false;
  bool refused = false;
  std::vector<BYTE> canvas;  // top-down blue, green, red, alpha
  mng_uint32 ticks = 0;
};

SMngState* pState(mng_handle h) { return static_cast<SMngState*>(Mng().mng_get_userdata(h)); }

// libmng sizes its objects from the chunks it reads: refuse any block larger
// than a picture at the creation limit in 16-bit RGBA.
constexpr mng_size_t kMngLargestBlock = static_cast<mng_size_t>(IMAGE_MAX_BITS / 24 * 8);

// libmng leaves row buffers behind when a damaged image stops it: the blocks
// of the decode running on this thread are kept, and what is left after the
// clean-up is freed.
thread_local std::unordered_set<void*>* gtpMngBlocks = nullptr;

struct SMngBlocks {
  std::unordered_set<void*> live;
  std::unordered_set<void*>* previous = gtpMngBlocks;
  SMngBlocks() { gtpMngBlocks = &live; }
  ~SMngBlocks() {
    gtpMngBlocks = previous;
    for (void* block : live) std::free(block);
  }
  SMngBlocks(const SMngBlocks&) = delete;
  SMngBlocks& operator=(const SMngBlocks&) = delete;
};

mng_ptr MNG_DECL MngAlloc(mng_size_t n) {
  if (n > kMngLargestBlock) return nullptr;
  void* block = std::calloc(1, n);
  if (block && gtpMngBlocks) gtpMngBlocks->insert(block);
  return block;
}
void MNG_DECL MngFree(mng_ptr p, mng_size_t) {
  if (gtpMngBlocks) gtpMngBlocks->erase(p);
  std::free(p);
}
mng_bool MNG_DECL MngOpen(mng_handle) { return MNG_TRUE; }
mng_bool MNG_DECL MngClose(mng_handle) { return MNG_TRUE; }

mng_bool MNG_DECL MngRead(mng_handle h, mng_ptr buf, mng_uint32 n, mng_uint32p read) {
  SMngState* s = pState(h);
  std::size_t k = n < s->size - s->pos ? n : s->size - s->pos;
  std::memcpy(buf, s->data + s->pos, k);
  s->pos += k;
  *read = static_cast<mng_uint32>(k);
  return MNG_TRUE;
}

mng_bool MNG_DECL MngHeader(mng_handle h, mng_uint32 w, mng_uint32 height) {
  SMngState* s = pState(h);
  s->width = w;
  s->height = height;
  s->headerSeen = true;
  if (!s->image->oCheckSize(w, height, 24) || !s->image->oCheckDecodeLimit(w, height, 4) || oHeaderOnly(*s->image)) {
    s->refused = true;
    return MNG_FALSE;
  }
  s->canvas.assign(static_cast<std::size_t>(w) * height * 4, 0);
  Mng().mng_set_canvasstyle(h, MNG_CANVAS_BGRA8);
  return MNG_TRUE;
}

mng_ptr MNG_DECL MngCanvasLine(mng_handle h, mng_uint32 line) {
  SMngState* s = pState(h);
  if (line >= s->height) return nullptr;
  return s->canvas.data() + static_cast<std::size_t>(line) * s->width * 4;
}

mng_bool MNG_DECL MngRefresh(mng_handle, mng_uint32, mng_uint32, mng_uint32, mng_uint32) { return MNG_TRUE; }
mng_uint32 MNG_DECL MngTicks(mng_handle h) { return pState(h)->ticks += 10; }
mng_bool MNG_DECL MngTimer(mng_handle, mng_uint32) { return MNG_TRUE; }

struct SMngCloser {
  mng_handle h;
  ~SMngCloser() {
    if (h) Mng().mng_cleanup(&h);
  }
};

// A decoder on the state with the kit's callbacks; null when libmng cannot start.
mng_handle hStartMng(SMngState& s, bool cachePlayback) {
  mng_handle h = Mng().mng_initialize(&s, MngAlloc, MngFree, MNG_NULL);
  if (!h) return h;
  Mng().mng_setcb_openstream(h, MngOpen);
  Mng().mng_setcb_closestream(h, MngClose);
  Mng().mng_setcb_readdata(h, MngRead);
  Mng().mng_setcb_processheader(h, MngHeader);
  Mng().mng_setcb_getcanvasline(h, MngCanvasLine);
  Mng().mng_setcb_refresh(h, MngRefresh);
  Mng().mng_setcb_gettickcount(h, MngTicks);
  Mng().mng_setcb_settimer(h, MngTimer);
  if (!cachePlayback) Mng().mng_set_cacheplayback(h, MNG_FALSE);
  return h;
}

}  // namespace

bool oDecodeMng(CxImage& image, const BYTE* data, std::size_t size) {
  if (pMngApi() == nullptr) return oFail(image, "the MNG library cannot be loaded");
  SMngState s;
  s.image = &image;
  s.data = data;
  s.size = size;
  // Only the first frame is kept: without the stored playback a TERM that
  // repeats the animation (up to 2^31 times, undisplayed) is ignored. LOOP
  // chunks need the stored playback: such a file is read again with it.
  SMngBlocks blocks;  // freed after the decoder's clean-up
  SMngCloser closer{hStartMng(s, false)};
  if (!closer.h) return oFail(image, "the MNG decoder cannot start");
  mng_retcode rc = Mng().mng_readdisplay(closer.h);
  if (rc == MNG_LOOPWITHCACHEOFF) {
    Mng().mng_cleanup(&closer.h);
    s = SMngState();
    s.image = &image;
    s.data = data;
    s.size = size;
    closer.h = hStartMng(s, true);
    if (!closer.h) return oFail(image, "the MNG decoder cannot start");
    rc = Mng().mng_readdisplay(closer.h);
  }
  mng_handle h = closer.h;
  if (s.refused) {
    if (!oHeaderOnly(image)) return false;
    image.SetHeader(s.width, s.height, 24);
    return true;
  }
  if ((rc != MNG_NOERROR && rc != MNG_NEEDTIMERWAIT) || !s.headerSeen || s.canvas.empty()) {
    mng_int8 severity = 0;
    mng_chunkid chunk = 0;
    mng_uint32 seq = 0;
    mng_int32 e1 = 0, e2 = 0;
    mng_pchar text = nullptr;
    Mng().mng_getlasterror(h, &severity, &chunk, &seq, &e1, &e2, &text);
    std::string reason = text && *text ? text : "the MNG data cannot be decoded";
    return oFail(image, reason.c_str());
  }
  LONG frames = static_cast<LONG>(Mng().mng_get_framecount(h));
  if (!image.Create(s.width, s.height, 24, IMAGE_TYPE_MNG)) return false;
  bool alpha = false;
  for (std::size_t i = 3; i < s.canvas.size(); i += 4)
    if (s.canvas[i] != 255) alpha = true;
  if (alpha) image.AlphaCreate();
  for (DWORD y = 0; y < s.height; ++y)
    PutBgrRow(image, s.height - 1 - y, s.canvas.data() + static_cast<std::size_t>(y) * s.width * 4, 4);
  image.SetNumFrames(frames > 0 ? frames : 1);
  return true;
}

}  // namespace imagekit
