#include "input/sgml_parser_library.h"

#include <dlfcn.h>

#include <atomic>

#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "parsimo/library_functions.h"
#include "win/utf8.h"

namespace pressel_sgml_parser {
namespace {

struct SFunctions {
  FParsimoConvertFileToXml convert = nullptr;
  FParsimoFindDocType findDocType = nullptr;
  FParsimoCleanUp cleanUp = nullptr;
  std::wstring sFailure;  // why the library could not be opened
};

std::atomic<bool> goOpened {false};

// The library's name is its SONAME, opened from this module as the loader
// would find it were it linked: by the module's run path.
SFunctions Open() {
  SFunctions functions;
  void* library = dlopen(PRESSEL_SGML_LIBRARY, RTLD_NOW | RTLD_LOCAL);  // kept for the process's life
  if (library != nullptr) {
    functions.convert = reinterpret_cast<FParsimoConvertFileToXml>(dlsym(library, "ParsimoConvertFileToXml"));
    functions.findDocType = reinterpret_cast<FParsimoFindDocType>(dlsym(library, "ParsimoFindDocType"));
    functions.cleanUp = reinterpret_cast<FParsimoCleanUp>(dlsym(library, "ParsimoCleanUp"));
  }
  if (functions.convert == nullptr || functions.findDocType == nullptr || functions.cleanUp == nullptr) {
    const char* reason = dlerror();
    functions = SFunctions();
    functions.sFailure = L"the SGML library " + sUtf8ToUtf16(PRESSEL_SGML_LIBRARY) + L" cannot be opened" +
                         (reason != nullptr ? L": " + sUtf8ToUtf16(reason) : std::wstring());
  }
  goOpened = functions.sFailure.empty();
  return functions;
}

const SFunctions& rFunctions() {
  static const SFunctions functions = Open();
  return functions;
}

}  // namespace

void ConvertFileToXml(const std::wstring& input, const std::wstring& output, const std::wstring& catalog) {
  const SFunctions& functions = rFunctions();
  if (functions.convert == nullptr) throw CVXExceptionW(fundel_msg::kParserError, functions.sFailure, eLogError);
  functions.convert(&input, &output, &catalog);
}

std::wstring sFindDocType(const std::wstring& publicId) {
  std::wstring result;
  const SFunctions& functions = rFunctions();
  if (functions.findDocType != nullptr) functions.findDocType(&publicId, &result);
  return result;
}

void CleanUpWhenOpened() {
  if (goOpened) rFunctions().cleanUp();
}

}  // namespace pressel_sgml_parser
