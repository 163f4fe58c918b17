/*
 * Keeps an icon as a heap object that holds its image path; each handle is to be destroyed once.
 */
#include "win/icon.h"

struct HICON__ {
  std::string path;
};

HICON CreateIconFromFile(const std::string& imagePath) {
  return imagePath.empty() ? nullptr : new HICON__{imagePath};
}

bool DestroyIcon(HICON icon) {
  if (!icon) return false;
  delete icon;
  return true;
}

std::string sGetIconFile(HICON icon) { return icon ? icon->path : std::string(); }
