// GIF over giflib: the first frame (or the frame asked for) and the frame count.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "codecs/codecs.h"

namespace imagekit {
namespace {

struct SGifStream {
  const BYTE* data = nullptr;
  std::size_t size = 0;
  std::size_t pos = 0;
  ByteVector* out = nullptr;
};

// Hands giflib at most the bytes that are left: with 10 bytes remaining and n at 16, k is 10. The
// short count is how giflib learns that the data has ended.
int GifReadFn(GifFileType* gif, GifByteType* buf, int n) {
  auto* s = static_cast<SGifStream*>(gif->UserData);
  if (n <= 0) return 0;
  std::size_t k = static_cast<std::size_t>(n) < s->size - s->pos ? static_cast<std::size_t>(n) : s->size - s->pos;
  std::memcpy(buf, s->data + s->pos, k);
  s->pos += k;
  return static_cast<int>(k);
}

int GifWriteFn(GifFileType* gif, const GifByteType* buf, int n) {
  auto* s = static_cast<SGifStream*>(gif->UserData);
  s->out->insert(s->out->end(), buf, buf + n);
  return n;
}

// Closes the handle on every way out of the function that owns it, with the encoder's or the
// decoder's close call as write says. A null gif is left alone, so it can be set up before the
// open is checked and disarmed later.
struct SGifCloser {
  GifFileType* gif;
  bool write;
  ~SGifCloser() {
    int err = 0;
    if (gif) write ? EGifCloseFile(gif, &err) : DGifCloseFile(gif, &err);
  }
};

// Steps over the compressed blocks of an image that is not wanted, without decoding them. giflib
// hands out a null block after the last one; the next record can only be read from there.
bool oSkipCode(GifFileType* gif) {
  int codeSize = 0;
  GifByteType* block = nullptr;
  if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR) return false;
  while (block) {
    if (DGifGetCodeNext(gif, &block) == GIF_ERROR) return false;
  }
  return true;
}

// Reads the current image descriptor's pixels onto the canvas.
bool oReadFrame(CxImage& image, GifFileType* gif, int transparent) {
  const GifImageDesc& d = gif->Image;
  // An image's own colour map takes precedence over the one shared by the whole file.
  ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
  DWORD cw = image.GetWidth(), ch = image.GetHeight();
  if (map) {
    for (int i = 0; i < map->ColorCount && i < 256; ++i) {
      const GifColorType& c = map->Colors[i];
      // RGBQUAD starts with blue, so the channels are passed in reverse.
      image.SetPaletteColor(static_cast<BYTE>(i), RGBQUAD{c.Blue, c.Green, c.Red, 0});
    }
  } else {
    image.SetGrayPalette();
  }
  if (transparent >= 0) image.SetTransIndex(transparent);
  if (d.Width <= 0 || d.Height <= 0) return true;
  std::vector<GifPixelType> line(static_cast<std::size_t>(d.Width));
  // Maps the n-th line in the stream to its row in the frame, because giflib delivers interlaced
  // lines in stored order. A height of 10 gives 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
  std::vector<int> order(static_cast<std::size_t>(d.Height));
  if (d.Interlace) {
    static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    int k = 0;
    for (int pass = 0; pass < 4; ++pass)
      for (int y = kStart[pass]; y < d.Height; y += kStep[pass]) order[k++] = y;
  } else {
    for (int y = 0; y < d.Height; ++y) order[y] = y;
  }
  // An 8-bit canvas with its palette takes the line's indices as they are,
  // as SetPixelIndex would write them one by one.
  const bool bytes = image.GetHeaderInfo().biBitCount == 8 && image.GetHeaderInfo().biClrUsed != 0;
  // The columns from first up to, but not including, last fall on the canvas. On a canvas 100
  // wide, a 50 wide frame at Left -3 keeps 3 to 49, and one at Left 80 keeps 0 to 19.
  const LONG first = d.Left < 0 ? -d.Left : 0;
  const LONG last = std::min<LONG>(d.Width, static_cast<LONG>(cw) - d.Left);
  for (int i = 0; i < d.Height; ++i) {
    // The line is read even when its row lies off the canvas, since the compressed data can only
    // be followed in sequence.
    if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) return false;
    LONG y = d.Top + order[i];
    if (y < 0 || static_cast<DWORD>(y) >= ch) continue;
    if (bytes) {
      // A frame wholly beside the canvas gives an empty range: Left 120 on a width of 100 makes
      // last -20, and the copy must not run with a negative length.
      if (first < last)
        std::memcpy(image.GetBits(static_cast<DWORD>(ch - 1 - y)) + d.Left + first, line.data() + first,
                    static_cast<std::size_t>(last - first));
      continue;
    }
    for (int x = 0; x < d.Width; ++x) {
      LONG cx = d.Left + x;
      if (cx < 0 || static_cast<DWORD>(cx) >= cw) continue;
      image.SetPixelIndex(cx, static_cast<LONG>(ch - 1 - y), line[x]);
    }
  }
  return true;
}

}  // namespace

bool oDecodeGif(CxImage& image, const BYTE* data, std::size_t size) {
  SGifStream s{data, size, 0, nullptr};
  int err = 0;
  GifFileType* gif = DGifOpen(&s, GifReadFn, &err);
  SGifCloser closer{gif, false};
  // GifErrorString gives null for codes it does not know, hence the fallback text.
  if (!gif) return oFail(image, GifErrorString(err) ? GifErrorString(err) : "the GIF header is invalid");
  LONG frames = 0;
  bool decoded = false;
  int transparent = -1;
  GifRecordType record;
  bool first = true;
  for (;;) {
    // From here on, damage after the wanted frame has been decoded ends the loop and keeps the
    // picture; before that it fails the decode.
    if (DGifGetRecordType(gif, &record) == GIF_ERROR) {
      if (decoded) break;
      return oFail(image, "the GIF data is truncated or damaged");
    }
    if (record == TERMINATE_RECORD_TYPE) break;
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* ext = nullptr;
      if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR) {
        if (decoded) break;
        return oFail(image, "the GIF data is truncated or damaged");
      }
      // The first byte of an extension block is its length, so the flags are at ext[1] and the
      // transparent index at ext[4]. Bit 0 of the flags says whether that index counts.
      if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4) transparent = (ext[1] & 1) ? ext[4] : -1;
      while (ext) {
        if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR) {
          if (decoded) break;
          return oFail(image, "the GIF data is truncated or damaged");
        }
      }
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif) == GIF_ERROR) {
      if (decoded) break;
      return oFail(image, "the GIF image descriptor is invalid");
    }
    // Size and limits are checked once, at the first image and before any canvas is made. A
    // header-only read also ends here, without looking for the requested frame or counting the
    // others.
    if (first) {
      first = false;
      DWORD w = gif->SWidth > 0 ? gif->SWidth : gif->Image.Width;
      DWORD h = gif->SHeight > 0 ? gif->SHeight : gif->Image.Height;
      if (!image.oCheckSize(w, h, 8)) return false;
      if (!image.oCheckDecodeLimit(w, h, 1)) return false;
      if (oHeaderOnly(image)) {
        image.SetHeader(w, h, 8);
        return true;
      }
    }
    // Frames are numbered from 0. After the wanted one is decoded the loop carries on, skipping
    // pixel data, to get the total count.
    if (!decoded && frames == image.GetFrame()) {
      if (!image.IsValid()) {
        DWORD w = gif->SWidth > 0 ? gif->SWidth : gif->Image.Width;
        DWORD h = gif->SHeight > 0 ? gif->SHeight : gif->Image.Height;
        if (!image.Create(w, h, 8, IMAGE_TYPE_GIF)) return false;
        BYTE bg = static_cast<BYTE>(gif->SBackGroundColor);
        // The frame may cover only part of the screen, so the rest shows the background index. The
        // fill covers whole rows, padding included.
        for (DWORD y = 0; y < h; ++y) std::memset(image.GetBits(y), bg, image.GetEffWidth());
      }
      if (!oReadFrame(image, gif, transparent)) return oFail(image, "the GIF image data is truncated or damaged");
      decoded = true;
    } else if (!oSkipCode(gif)) {
      // A damaged frame after the decoded one is still counted before the loop stops.
      ++frames;
      if (decoded) break;
      return oFail(image, "the GIF image data is truncated or damaged");
    }
    // A graphics extension applies only to the image that follows it, so its transparent index
    // must not carry over to the next.
    transparent = -1;
    ++frames;
  }
  if (!decoded) return oFail(image, frames == 0 ? "the GIF holds no image" : "the GIF frame does not exist");
  image.SetNumFrames(frames);
  return true;
}

bool oEncodeGif(CxImage& image, ByteVector& out) {
  CxImage work;
  CxImage* src = &image;
  if (!image.IsIndexed()) {
    work.Copy(image);
    // Collects the distinct colours to see whether the picture fits a palette without loss.
    // Colours already present are passed over before the size test, so exactly 256 still count as
    // exact and only the 257th ends the search.
    std::map<DWORD, BYTE> colours;
    DWORD w = image.GetWidth(), h = image.GetHeight();
    bool exact = true;
    for (DWORD y = 0; y < h && exact; ++y) {
      const BYTE* row = image.GetBits(y);
      for (DWORD x = 0; x < w; ++x) {
        DWORD key = row[x * 3] | (row[x * 3 + 1] << 8) | (row[x * 3 + 2] << 16);
        if (colours.count(key)) continue;
        if (colours.size() == 256) {
          exact = false;
          break;
        }
        colours.emplace(key, 0);
      }
    }
    if (exact) {
      RGBQUAD pal[256]{};
      DWORD i = 0;
      for (auto& [key, index] : colours) {
        // The key holds blue in its low byte, then green, then red, which is also RGBQUAD's order.
        pal[i] = RGBQUAD{static_cast<BYTE>(key), static_cast<BYTE>(key >> 8), static_cast<BYTE>(key >> 16), 0};
        index = static_cast<BYTE>(i++);
      }
      if (!work.DecreaseBpp(8, false, pal, i)) return oFail(image, work.GetLastError().c_str());
    } else if (!work.DecreaseBpp(8, true)) {
      return oFail(image, work.GetLastError().c_str());
    }
    src = &work;
  }
  DWORD bits = src->GetBpp();
  // giflib takes only colour maps whose size is a power of two: 1, 4 and 8 bits give 2, 16 and 256
  // entries.
  int mapSize = 1 << bits;
  ColorMapObject* map = GifMakeMapObject(mapSize, nullptr);
  if (!map) return oFail(image, "out of memory");
  for (int i = 0; i < mapSize; ++i) {
    RGBQUAD c = src->GetPaletteColor(static_cast<BYTE>(i));
    map->Colors[i] = GifColorType{c.rgbRed, c.rgbGreen, c.rgbBlue};
  }
  SGifStream s{nullptr, 0, 0, &out};
  int err = 0;
  GifFileType* gif = EGifOpen(&s, GifWriteFn, &err);
  SGifCloser closer{gif, true};
  bool ok = gif != nullptr;
  DWORD w = src->GetWidth(), h = src->GetHeight();
  if (ok) {
    // The transparency extension belongs to GIF89a, and the version is written with the screen
    // descriptor, so it has to be chosen first.
    EGifSetGifVersion(gif, true);
    ok = EGifPutScreenDesc(gif, static_cast<int>(w), static_cast<int>(h), static_cast<int>(bits), 0, map) != GIF_ERROR;
  }
  LONG trans = src->GetTransIndex();
  if (ok && trans >= 0 && trans < mapSize) {
    // Flags with only the transparency bit set, two bytes of zero delay, then the transparent
    // index.
    GifByteType gce[4] = {1, 0, 0, static_cast<GifByteType>(trans)};
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, gce) != GIF_ERROR;
  }
  if (ok) ok = EGifPutImageDesc(gif, 0, 0, static_cast<int>(w), static_cast<int>(h), false, nullptr) != GIF_ERROR;
  std::vector<GifPixelType> line(w);
  for (DWORD y = 0; ok && y < h; ++y) {
    // GIF lines run from the top while the bitmap's row 0 is the bottom one, hence h - 1 - y.
    for (DWORD x = 0; x < w; ++x) line[x] = src->GetPixelIndex(static_cast<LONG>(x), static_cast<LONG>(h - 1 - y));
    ok = EGifPutLine(gif, line.data(), static_cast<int>(w)) != GIF_ERROR;
  }
  // giflib made its own copy for the screen descriptor, so this one is freed whether or not the
  // writing worked.
  GifFreeMapObject(map);
  if (ok) {
    // Closing writes the trailer and can fail, so it is done here where the result can be
    // reported. The closer is disarmed first, or the handle would be closed twice.
    closer.gif = nullptr;
    ok = EGifCloseFile(gif, &err) != GIF_ERROR;
  }
  if (!ok) return oFail(image, "the GIF cannot be encoded");
  return true;
}

}  // namespace imagekit
