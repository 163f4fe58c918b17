// The icon of a file type from the desktop's standards: the MIME type of the
// extension, its icon name (shared MIME info), and the image of that name in
// the installed icon themes.
#include <filesystem>
#include <fstream>
#include <system_error>

#include "fundel/shell.h"
#include "win/utf8.h"
#include "xdg_apps.h"

namespace fs = std::filesystem;

namespace {

// Sizes nearest the large icon (32 x 32) first.
constexpr const char* kSizes[] = {"32x32", "48x48", "24x24", "64x64", "22x22", "16x16", "96x96",
                                  "128x128", "256x256", "512x512", "scalable"};
constexpr const char* kImageTypes[] = {".png", ".svg", ".xpm"};

// The icon named for a MIME type in a "type:icon" list of shared MIME info.
std::string iconFromList(const std::string& list, const std::string& type) {
  for (const std::string& dir : vXdgDataDirs()) {
    std::ifstream in(dir + "/mime/" + list);
    for (std::string line; std::getline(in, line);) {
      if (line.size() > type.size() && line.compare(0, type.size(), type) == 0 && line[type.size()] == ':')
        return line.substr(type.size() + 1);
    }
  }
  return {};
}

// Icon names for a MIME type, best first.
std::vector<std::string> iconNames(const std::string& type) {
  std::vector<std::string> names;
  if (std::string own = iconFromList("icons", type); !own.empty()) names.push_back(own);
  std::string dashed = type;
  for (char& c : dashed)
    if (c == '/') c = '-';
  names.push_back(dashed);
  if (std::string generic = iconFromList("generic-icons", type); !generic.empty()) names.push_back(generic);
  names.push_back(type.substr(0, type.find('/')) + "-x-generic");
  return names;
}

bool isImage(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// The image of an icon name: the hicolor theme, then the other installed
// themes, then the pixmaps folders.
std::string findIcon(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return {};
  for (const std::string& dir : vXdgDataDirs()) {
    std::vector<fs::path> themes{fs::path(dir) / "icons" / "hicolor"};
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(dir) / "icons", ec))
      if (entry.path().filename() != "hicolor") themes.push_back(entry.path());
    for (const fs::path& theme : themes)
      for (const char* size : kSizes)
        for (const char* type : kImageTypes)
          if (fs::path image = theme / size / "mimetypes" / (name + type); isImage(image)) return image.string();
    for (const char* type : kImageTypes)
      if (fs::path image = fs::path(dir) / "pixmaps" / (name + type); isImage(image)) return image.string();
  }
  return {};
}

HICON iconOfExtension(const std::string& extensionUtf8) {
  for (const std::string& type : vXdgMimeTypesOfExtension(extensionUtf8))
    for (const std::string& name : iconNames(type))
      if (std::string image = findIcon(name); !image.empty()) return CreateIconFromFile(image);
  return nullptr;
}

}  // namespace

HICON hGetDefaultIcon(const char* extension) {
  return extension ? iconOfExtension(sLatin1ToUtf8(extension)) : nullptr;
}

HICON hGetDefaultIcon(const wchar_t* extension) {
  return extension ? iconOfExtension(sUtf16ToUtf8(extension)) : nullptr;
}
