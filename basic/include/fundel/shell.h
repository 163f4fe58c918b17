// File associations and starting programs, from the desktop's standards:
// shared MIME info for extensions, desktop entries and mimeapps.list (along
// the XDG base directories). Programs are started with an argument vector,
// never through a shell, and are not waited for.
//
// Lookups throw CVXExceptionA (narrow) or CVXExceptionW (wide), level 3:
// 39001 program cannot be started, 39012 file has no extension, 39023 bad
// command, 39024 unsupported command, 39025 program missing, 39026 extension
// not registered, 39041 extension without a program.
#pragma once

#include <string>
#include <vector>

#include "win/icon.h"

// Writes the path of the default program for files with the extension (a "."
// is put in front when missing) into `path`, a buffer of MAX_PATH characters.
void GetAppPath(const wchar_t* extension, wchar_t* path);
void GetAppPath(const char* extension, char* path);

// Appends every program offered for the extension (given with its dot): its
// display name to `names` and its path to `paths`, at the same index. Programs
// whose command is unusable are skipped; throws nothing of its own.
void GetAppPaths(const wchar_t* extension, std::vector<std::wstring>& names, std::vector<std::wstring>& paths);
void GetAppPaths(const char* extension, std::vector<std::string>& names, std::vector<std::string>& paths);

// The argument vector that starts the default program for the extension
// (with or without its dot) on the file: the resolved program path, then the
// desktop entry's arguments with their field codes expanded. Throws like
// GetAppPath.
void GetAppLaunchArguments(const wchar_t* extension, const std::wstring& file, std::vector<std::wstring>& args);
// A desktop entry's command line (UTF-8) as an argument vector for the file:
// quoting and escapes resolved, %f %F %u %U replaced by the file (appended
// when none is given), %% kept as "%", the other field codes dropped.
std::vector<std::string> vExpandDesktopCommand(const std::string& exec, const std::string& file);

// The file that a program given by name or path stands for, as a shell
// finds it: a name without "/" along PATH (an executable file), a relative
// path from the working folder, an absolute path as it is; absolute and
// without "." and ".." steps. Empty when nothing is there (a path that names
// a folder is left to the start to refuse).
std::wstring sFindProgramFile(const std::wstring& program);
std::string sFindProgramFile(const std::string& program);

// True when the default program for the extension (with or without its dot)
// shows itself only in a terminal (its desktop entry has Terminal=true):
// started on its own it ends unseen. False when there is none.
bool oDefaultAppRunsInTerminal(const wchar_t* extension);
// Starts the default program for the extension (null: the file's own, from its
// last ".") with the file; a terminal program in the desktop's terminal
// ("x-terminal-emulator -e", 39041 when there is none). Starts nothing,
// silently, when the file is missing.
void OpenAppWithFile(const std::wstring& file, const wchar_t* extension = nullptr);
void OpenAppWithFile(const std::string& file, const char* extension = nullptr);
// Opens the folder in the desktop's file manager (the default program of
// "inode/directory"); false when there is none, the folder is missing or it fails.
bool oOpenFolderInFileManager(const std::wstring& folder);
bool oOpenFolderInFileManager(const std::string& folder);

// The icon of the file type of an extension (given with its dot): the image
// that the installed icon themes hold for its MIME type; null when the type is
// not registered or has no icon. The caller owns it (DestroyIcon).
HICON hGetDefaultIcon(const wchar_t* extension);
HICON hGetDefaultIcon(const char* extension);

// The display name of a program (file name and path): its desktop entry's
// name, else the file's name as its folder holds it. Always true; `name` is
// left alone when nothing is found.
bool oGetFriendlyName(const std::wstring& programName, const std::wstring& programPath, std::wstring& name);
bool oGetFriendlyName(const std::string& programName, const std::string& programPath, std::string& name);

// Opens an http(s) URL or an existing local file (a query after "?" is
// allowed) in the desktop's web browser; with `appWindow` a Chromium browser
// shows it as an application window. Chromium browsers get a private profile
// folder. False when there is no browser, the file is missing or it fails.
bool oOpenWithBrowser(const std::wstring& url, bool appWindow);
bool oOpenWithBrowser(const std::string& url, bool appWindow);

// One installed desktop entry that names a program: an application entry whose
// Exec gives an existing program. Entries marked Hidden are left out (and hide
// entries of the same id further down the data folders).
struct SDesktopProgram {
  std::wstring sId;        // "editor.desktop"
  std::wstring sName;      // Name=
  std::wstring sProgram;   // the program file of Exec (found along PATH)
  std::wstring sIcon;      // Icon=: a theme name or an image path; empty when none
  bool oNoDisplay = false;  // NoDisplay=true
  bool oTerminal = false;   // Terminal=true: shows itself only in a terminal
};
// Every such entry along the XDG data folders, ordered by id.
std::vector<SDesktopProgram> vGetDesktopPrograms();

// Replaces "%NAME%" by the environment variable's value where it is set.
void resolveEnvVars(std::wstring& text);
void resolveEnvVars(std::string& text);
