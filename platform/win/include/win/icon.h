// Icon handles. An icon is an image file of the desktop's icon themes; the
// user interface loads and draws it.
#pragma once

#include <string>

struct HICON__;
using HICON = HICON__*;

// A new icon for the image file; null for an empty path. The caller owns it.
HICON CreateIconFromFile(const std::string& imagePath);
// Frees an icon; false for null.
bool DestroyIcon(HICON icon);
// The image file of an icon (UTF-8); empty for null.
std::string sGetIconFile(HICON icon);
