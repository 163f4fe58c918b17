// The client's own pictures, icons and sounds (Qt resources) by resource id.
#pragma once

#include <QIcon>
#include <QString>
#include <cstdint>

#include "win/types.h"

QString qsBitmapResource(int id);
QString qsSoundResource(int id);
// The icon of the id: the client's own, else Fenestra's library icon.
QIcon hGetClientIcon(DWORD id);
// The icon of a document-language code (0 neutral to 6, -1 unknown).
QIcon hGetTypeIcon(std::int32_t language);

// Plays the sound resource asynchronously; nothing when it is missing or
// there is no audio output.
void PlayResourceSound(int id);
