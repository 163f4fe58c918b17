// The desktop's file-type associations: shared MIME info (globs), desktop
// entries and mimeapps.list, found along the XDG base directories as they
// are set when called. All texts are UTF-8.
#pragma once

#include <string>
#include <vector>

struct SDesktopEntry {
  std::string sId;    // "editor.desktop"
  std::string sFile;  // where it was found
  std::string sName;  // Name=
  std::string sExec;  // Exec=
  std::vector<std::string> vMimeTypes;
  std::string sIcon;         // Icon=: a theme name or an image path
  bool oNoDisplay = false;  // NoDisplay=true
  bool oTerminal = false;   // Terminal=true: the program shows itself only in a terminal
};

// The data folders ($XDG_DATA_HOME, then $XDG_DATA_DIRS), most important first.
std::vector<std::string> vXdgDataDirs();

// MIME types for a file extension with its dot (".xml"), best first; empty
// when the extension is not registered.
std::vector<std::string> vXdgMimeTypesOfExtension(const std::string& extension);

// The installed, visible desktop entry of an id.
bool oXdgFindEntry(const std::string& id, SDesktopEntry& entry);

// The default application for a MIME type (mimeapps.list defaults, then
// added associations, then entries declaring the type); false when none.
bool oXdgDefaultEntry(const std::string& mimeType, SDesktopEntry& entry);

// Every application associated with the MIME type, defaults first, each once;
// removed associations are left out.
std::vector<SDesktopEntry> vXdgAssociatedEntries(const std::string& mimeType);

// Every installed desktop entry.
std::vector<SDesktopEntry> vXdgAllEntries();

// The arguments of an Exec value after the desktop entry quoting rules.
std::vector<std::string> vXdgExecArguments(const std::string& exec);
