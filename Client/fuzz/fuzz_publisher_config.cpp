// The publisher configuration over arbitrary template bytes: preparing and
// checking never crash; a prepared file loads again and holds the DTD
// catalogue of this machine; broken XML raises the parser error only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fenestra/messages.h"
#include "fundel/exception.h"
#include "quillon/toc/pub_info.h"
#include "xml/document.h"
#include "xml/node.h"

namespace {

// Answers at once without showing a box, so a message cannot halt the run.
int Silent(const wchar_t*, const wchar_t*, UINT, LANGID) { return 1; }

const std::filesystem::path& rFile() {
  static const std::filesystem::path file = std::filesystem::temp_directory_path() / "fuzz_publisher_config.xml";
  return file;
}

void WriteBytes(const std::uint8_t* data, std::size_t size) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the next call opens it.
  std::ofstream(rFile(), std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                     static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The static initialiser installs the handler once, on the first input.
  static const bool silent = (SetMessageBoxFunction(&Silent), true);
  (void)silent;
  const std::wstring path = rFile().wstring();
  // The first byte both picks the viewer case and stays part of the file: '<' is 0x3C, even, so
  // the viewer path is empty. The size test keeps empty input from being read.
  const bool installed = size > 0 && (data[0] & 1);
  WriteBytes(data, size);
  bool prepared = false;
  try {
    prepared = oPreparePublisherConfig(path, installed ? L"/viewer" : L"");
  } catch (const CVXExceptionW&) {
  }
  // After an exception prepared is still false, so only a reported success must load and hold the
  // catalogue.
  if (prepared) {
    CXmlDocument doc = CXmlDocument::create();
    if (!doc.load(path)) std::abort();
    const CXmlNode catalogue = doc.documentElement().selectSingleNode(L"Main/DTDCatalogue");
    if (!catalogue || catalogue.sText() != sPublisherDtdCatalogue()) std::abort();
  }
  // Restores the raw input, since preparing may have rewritten the file.
  WriteBytes(data, size);
  try {
    oCheckPublisherConfig(path, L"/viewer");
  } catch (const CVXExceptionW&) {
  }
  return 0;
}
