// The host calls the plug-in makes: properties of objects, named objects,
// menus and commands, alerts and the console, books and documents.
//
// Every call runs on the host's thread. A call on an unknown handle does
// nothing and answers 0, "" or an empty list.
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

#include "fdk/types.h"

// Properties by number. Integer, string, string-list and id properties are
// separate: each kind has its own numbers.
int iFdkGetInt(FdkObj object, int prop);
void FdkSetInt(FdkObj object, int prop, int value);
std::string sFdkGetString(FdkObj object, int prop);
void FdkSetString(FdkObj object, int prop, const std::string& value);
std::vector<std::string> vFdkGetStrings(FdkObj object, int prop);
void FdkSetStrings(FdkObj object, int prop, const std::vector<std::string>& value);
FdkObj uFdkGetId(FdkObj object, int prop);
void FdkSetId(FdkObj object, int prop, FdkObj value);

// The object of a type with that name below a parent (0 the host), 0 when none.
FdkObj uFdkGetNamedObject(FdkObj parent, int type, const std::string& name);
// A new menu; 0 when a menu of that name exists already.
FdkObj uFdkDefineMenu(const std::string& name, const std::string& label);
void FdkAddMenuToMenu(FdkObj target, FdkObj menu);
FdkObj uFdkDefineAndAddCommand(int number, FdkObj menu, const std::string& tag, const std::string& label,
                               const std::string& shortcut);

// A modal alert of a kind (texts are the host's 8-bit texts).
void FdkAlert(const std::string& text, int kind);
// Writes to the host's console, bytes as given.
void FdkConsole(const std::string& text);
void FdkPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void FdkVPrintf(const char* format, va_list args);

// The full path of the host's program file ("" when unknown).
std::string sFdkGetProgramPath();

// Generates the lists of a book and updates it.
void FdkSimpleGenerate(FdkObj book, int interactive, int makeVisible);

// Script lists: the host's default open and save scripts, the index of a
// property in a list (-1 when absent) and the check of a status bit.
CFdkScript vFdkGetOpenDefaultParams();
CFdkScript vFdkGetSaveDefaultParams();
int iFdkGetPropIndex(const CFdkScript& script, int prop);
bool oFdkCheckStatus(const CFdkScript& status, int bit);

// Opens a file as a document: the document's handle, 0 on failure; the
// status list tells why. Saves a document under a name (its handle, 0 on
// failure); closes it.
FdkObj uFdkOpen(const std::string& path, const CFdkScript& script, CFdkScript* status);
FdkObj uFdkSave(FdkObj document, const std::string& name, const CFdkScript& script, CFdkScript* status);
int iFdkClose(FdkObj document, int flags);

// The items of a flow whose kinds are in the mask.
std::vector<SFdkTextItem> vFdkGetText(FdkObj flow, int mask);

// The kit's file channel: a plain file opened for reading, or null.
struct SFdkChannel;
SFdkChannel* pFdkChannelOpen(const std::string& path);
void FdkChannelClose(SFdkChannel* channel);
