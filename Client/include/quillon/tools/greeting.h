// The greeting picture of the graphic preview: a seasonal picture in
// December and the first half of January, and a personal one (with a sound)
// on the occasions of the installation's greeting table.
#pragma once

#include <QString>

#include <string>

inline constexpr int kGreetingDecember = 152;
inline constexpr int kGreetingJanuary = 153;
inline constexpr int kGreetingPersonal = 154;
inline constexpr int kGreetingSound = 140;

// The bitmap resource of today's greeting, or 0 for none.
int iGetGreetingPicture();
// The same for a local date (OLE day number) and the texts of USERDOMAIN and
// USERNAME.
int iGetGreetingPicture(double localDate, const std::wstring& domain, const std::wstring& user);

// Qt resource paths of the client's bitmaps and sounds by resource id.
QString qsBitmapResource(int id);
QString qsSoundResource(int id);

// Plays the sound resource asynchronously; nothing when it is missing or
// there is no audio output.
void PlayResourceSound(int id);
