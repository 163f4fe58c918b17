// The client's own pictures, icons and sounds (Qt resources) by resource id.
#pragma once

#include <QIcon>
#include <QString>

#include "win/types.h"

QString qsBitmapResource(int id);
QString qsSoundResource(int id);
// The icon of the id: the client's own, else Fenestra's library icon.
QIcon hGetClientIcon(DWORD id);

// Plays the sound resource asynchronously; nothing when it is missing or
// there is no audio output.
void PlayResourceSound(int id);
