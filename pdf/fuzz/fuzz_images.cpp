// A picture of any bytes: the first byte picks the extension (png, gif,
// bmp, tif, svg, cgm, jpg), the rest is the file; analysed, then written as
// an image XObject.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "fundel/exception.h"
#include "images/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static const char* const kExtensions[] = {"png", "gif", "bmp", "tif", "svg", "cgm", "jpg"};
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("folivo-fuzz-image-" + std::to_string(getpid()) + "." + kExtensions[data[0] % 7]))
                               .string();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  const bool written = std::fwrite(data + 1, 1, size - 1, file) == size - 1;
  if (std::fclose(file) != 0 || !written) return 0;
  CPDFObjImage image(path, 0, nullptr);
  try {
    if (image.oAnalyse()) {
      std::uint64_t position = 0;
      image.Print(nullptr, position);
    }
  } catch (const CVXExceptionA&) {
  }
  std::remove(path.c_str());
  return 0;
}
