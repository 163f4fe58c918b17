#include "font_libraries.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace fonts {
namespace {

// The name as the library exports it (ICU's macros give its versioned one).
#define ZERAN_FONT_LIBRARY_NAME(name) ZERAN_FONT_LIBRARY_TEXT(name)
#define ZERAN_FONT_LIBRARY_TEXT(name) #name
#define ZERAN_FONT_LIBRARY_LOOKUP(name)                                                          \
  api.name = reinterpret_cast<decltype(api.name)>(dlsym(library, ZERAN_FONT_LIBRARY_NAME(name))); \
  if (api.name == nullptr && missing == nullptr) missing = ZERAN_FONT_LIBRARY_NAME(name);

// The accessor: opens the library on its first call (kept loaded for the
// process's life) and fills the table from it; throws when the library or a
// function is missing, and the next call tries again. Opened with the plain
// lookup: with its own libraries' symbols bound among themselves first
// (deep binding) a publishing run took about a tenth more CPU time.
#define ZERAN_FONT_LIBRARY(Accessor, Api, soname, FUNCTIONS)                                      \
  const Api& Accessor() {                                                                         \
    static const Api api = [] {                                                                   \
      Api api{};                                                                                  \
      const char* missing = nullptr;                                                              \
      void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);                                      \
      if (library != nullptr) {                                                                   \
        FUNCTIONS(ZERAN_FONT_LIBRARY_LOOKUP)                                                      \
        if (missing == nullptr) return api;                                                       \
      }                                                                                           \
      const char* reason = dlerror();                                                             \
      throw std::runtime_error(std::string("the font library ") + soname + " cannot be opened: " + \
                               (missing != nullptr ? std::string("it has no function ") + missing \
                                                   : std::string(reason != nullptr ? reason : ""))); \
    }();                                                                                          \
    return api;                                                                                   \
  }

}  // namespace

ZERAN_FONT_LIBRARY(FreeType, SFreeTypeApi, ZERAN_FREETYPE_SONAME, ZERAN_FREETYPE_FUNCTIONS)
ZERAN_FONT_LIBRARY(Fontconfig, SFontconfigApi, ZERAN_FONTCONFIG_SONAME, ZERAN_FONTCONFIG_FUNCTIONS)
ZERAN_FONT_LIBRARY(FriBidi, SFriBidiApi, ZERAN_FRIBIDI_SONAME, ZERAN_FRIBIDI_FUNCTIONS)
ZERAN_FONT_LIBRARY(HarfBuzz, SHarfBuzzApi, ZERAN_HARFBUZZ_SONAME, ZERAN_HARFBUZZ_FUNCTIONS)
ZERAN_FONT_LIBRARY(HarfBuzzSubset, SHarfBuzzSubsetApi, ZERAN_HARFBUZZ_SUBSET_SONAME, ZERAN_HARFBUZZ_SUBSET_FUNCTIONS)
ZERAN_FONT_LIBRARY(IcuBreaks, SIcuBreakApi, ZERAN_ICU_UC_SONAME, ZERAN_ICU_BREAK_FUNCTIONS)

}  // namespace fonts
