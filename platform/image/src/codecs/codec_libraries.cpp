/*
 * Opens four image libraries at run time and hands out tables of their functions. Each accessor
 * runs its loader once, through a function-local static, and then repeats the same answer. The
 * TIFF path also shares a flag and a pointer with the public call that silences libtiff's
 * messages; one mutex guards both, so the load and that call may come in either order.
 */
#include "codecs/codec_libraries.h"

#include <dlfcn.h>

#include <mutex>

#include "image/image.h"

namespace imagekit {
namespace {

// Opens the library (kept loaded for the process's life) and fills the
// table from it; false when the library or a function is missing.
#define ZERAN_CODEC_LOOKUP(name)                                                    \
  api.name = reinterpret_cast<decltype(api.name)>(dlsym(library, #name));         \
  complete = complete && api.name != nullptr;
// RTLD_NOW makes unresolved symbols fail at the open instead of at a later call, and RTLD_LOCAL
// keeps the library's symbols out of later lookups by other libraries.
#define ZERAN_CODEC_LOADER(Api, soname, FUNCTIONS)                                  \
  [](Api& api) {                                                                    \
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);                          \
    if (library == nullptr) return false;                                           \
    bool complete = true;                                                           \
    FUNCTIONS(ZERAN_CODEC_LOOKUP)                                                   \
    return complete;                                                                \
  }

template <class Api, class Fill>
const Api* pLoaded(Fill fill) {
  // There is one table per Api type. A partly filled table is never handed out, since a failed
  // fill gives null.
  static Api api;
  return fill(api) ? &api : nullptr;
}

// Whether libtiff's process-wide handlers are to be removed, and the loaded
// library to remove them from; both under the lock.
std::mutex gTiffHandlersLock;
bool gbTiffQuiet = false;
const STiffApi* gpTiffLoaded = nullptr;

void RemoveHandlers(const STiffApi& api) {
  api.TIFFSetErrorHandler(nullptr);
  api.TIFFSetWarningHandler(nullptr);
}

const STiffApi* pLoadTiff() {
  std::lock_guard<std::mutex> lock(gTiffHandlersLock);
  gpTiffLoaded = pLoaded<STiffApi>(ZERAN_CODEC_LOADER(STiffApi, ZERAN_TIFF_SONAME, ZERAN_TIFF_FUNCTIONS));
  // Handles a request to be quiet that came before the load; a later one finds gpTiffLoaded set
  // and removes the handlers itself.
  if (gpTiffLoaded != nullptr && gbTiffQuiet) RemoveHandlers(*gpTiffLoaded);
  return gpTiffLoaded;
}

}  // namespace

const STiffApi* pTiffApi() {
  // The language guarantees a single initialisation even with several threads. A null answer is
  // kept as well, so a failed load is not tried again.
  static const STiffApi* const api = pLoadTiff();
  return api;
}

const SOpenJpegApi* pOpenJpegApi() {
  static const SOpenJpegApi* const api =
      pLoaded<SOpenJpegApi>(ZERAN_CODEC_LOADER(SOpenJpegApi, ZERAN_OPENJPEG_SONAME, ZERAN_OPENJPEG_FUNCTIONS));
  return api;
}

const SMngApi* pMngApi() {
  static const SMngApi* const api = pLoaded<SMngApi>(ZERAN_CODEC_LOADER(SMngApi, ZERAN_MNG_SONAME, ZERAN_MNG_FUNCTIONS));
  return api;
}

const SRawApi* pRawApi() {
  static const SRawApi* const api =
      pLoaded<SRawApi>(ZERAN_CODEC_LOADER(SRawApi, ZERAN_RAW_SONAME, ZERAN_RAW_FUNCTIONS));
  return api;
}

}  // namespace imagekit

void RemoveTiffMessageHandlers() {
  std::lock_guard<std::mutex> lock(imagekit::gTiffHandlersLock);
  imagekit::gbTiffQuiet = true;
  if (imagekit::gpTiffLoaded != nullptr) imagekit::RemoveHandlers(*imagekit::gpTiffLoaded);
}
