// The pictures of the main window's commands: a name of the desktop's icon
// theme (freedesktop naming, the symbolic variants), else a small drawing of
// our own (resources/commands/<id>.svg); null when the command has neither.
#pragma once

#include <QIcon>

#include <cstdint>

// The theme name of the command's picture without the "-symbolic" ending;
// null when the command has none.
const char* pcCommandIconName(std::uint32_t id);
// The command's picture; a null icon when neither the theme nor our own
// drawings have one.
QIcon hCommandIcon(std::uint32_t id);
// Chooses the freedesktop theme that carries the names above when the
// platform names none with them (a bare X server, the offscreen platform).
void UseCommandIconTheme();
