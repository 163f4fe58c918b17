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

// The object of a type with that name below a parent (0 the host, else a
// document), 0 when none; a new one below a document.
FdkObj uFdkGetNamedObject(FdkObj parent, int type, const std::string& name);
FdkObj uFdkNewNamedObjectIn(FdkObj document, int type, const std::string& name);
// The type of an object (0 when there is none); tells a text frame.
int iFdkObjectType(FdkObj object);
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

// A new book component after `previous` (0: first), named
// "<book name without extension>tmp.fm" in the book's folder; 0 when the
// parent is no book or the type no component.
FdkObj uFdkNewSeriesObject(FdkObj book, int type, FdkObj previous);
// The book update: its default script (7 generated lists, 8 numbering,
// both 0) and the update itself; 0 when done.
CFdkScript vFdkGetUpdateBookDefaultParams();
int iFdkUpdateBook(FdkObj book, const CFdkScript& script);
// Saves a document, or the open document of a book component, under the
// name; the saved document, 0 on failure.
FdkObj uFdkSimpleSave(FdkObj object, const std::string& name, int interactive);
// The last error of a host call, its name, and clearing it.
int iFdkLastError();
std::string sFdkErrorName(int error);
void FdkClearLastError();
// Prints the names of the status bits that are set, one a line.
void FdkPrintOpenStatus(const CFdkScript& status);
void FdkPrintSaveStatus(const CFdkScript& status);

// Tables: rows added at a position relative to a row (kFdkRowsBelow);
// 0 when done.
int iFdkAddRows(FdkObj document, FdkObj row, int position, int count);
// Text added to an object's text (a cell, an element, a text frame): at
// offset 0 before its items, at any other offset after them.
void FdkAddText(FdkObj document, FdkObj object, int offset, const std::string& text);

// Elements: a new element of a definition into a parent before a child (0:
// as its last child; a parent of 0 makes it the flow's root), and the
// attributes of an element.
FdkObj uFdkNewElement(FdkObj document, FdkObj definition, FdkObj parent, FdkObj beforeChild);
std::vector<SFdkAttribute> vFdkGetAttributes(FdkObj document, FdkObj element);
void FdkSetAttributes(FdkObj document, FdkObj element, const std::vector<SFdkAttribute>& attributes);

// Variables shown in a document take their formats' definitions.
void FdkUpdateVariables(FdkObj document);
// A body page takes the layout of a master page.
void FdkApplyPageLayout(FdkObj document, FdkObj page, FdkObj masterPage);
// Takes over the paragraph formats, variable formats and master pages of
// a template (flags kFdkImportAllFormats); sets the last error on failure.
void FdkSimpleImportFormats(FdkObj document, FdkObj fromDocument, int flags);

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

// The items whose kinds are in the mask of a flow, a cell or a text frame,
// or of an element with its descendants in order.
std::vector<SFdkTextItem> vFdkGetText(FdkObj object, int mask);

// The kit's file channel: a plain file opened for reading, or null.
struct SFdkChannel;
SFdkChannel* pFdkChannelOpen(const std::string& path);
void FdkChannelClose(SFdkChannel* channel);
