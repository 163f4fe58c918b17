// The greeting picture of the graphic preview: a seasonal picture in
// December and the first half of January, and a personal one (with a sound)
// on the occasions of the installation's greeting table.
#pragma once

#include <string>

#include "quillon/tools/client_resources.h"

inline constexpr int kGreetingDecember = 152;
inline constexpr int kGreetingJanuary = 153;
inline constexpr int kGreetingPersonal = 154;
inline constexpr int kGreetingSound = 140;

// The bitmap resource of today's greeting, or 0 for none.
int iGetGreetingPicture();
// The same for a local date (OLE day number) and the texts of USERDOMAIN and
// USERNAME.
int iGetGreetingPicture(double localDate, const std::wstring& domain, const std::wstring& user);

