// The host's side of the stand-in, used by fdk-host and by tests: where the
// console and alerts go, the client's entries, the structured application,
// imports and exports, scripted open failures and what the host recorded.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fdk/client.h"
#include "fdk/types.h"

// Forgets every object, document, recording and setting (not the client).
void FdkResetHost();

// Console bytes and alerts go to the sinks; without a sink they are kept
// (sFdkConsoleText, vFdkAlerts).
void FdkSetConsoleSink(std::function<void(const std::string&)> sink);
void FdkSetAlertSink(std::function<void(int kind, const std::string&)> sink);
std::string sFdkConsoleText();
struct SFdkAlert {
  int iKind = 0;
  std::string sText;
  bool operator==(const SFdkAlert&) const = default;
};
std::vector<SFdkAlert> vFdkAlerts();

// The client registered by F_ApiClientInit (empty entries when none).
const SFdkClientEntries& rFdkClient();

void FdkSetApplication(const std::string& rulesFile, const std::string& dtdFile);
void FdkSetProgramPath(const std::string& path);

// Imports a file: a ".book" file as a book of components, any other file
// as a single document. The book or document begins at the root element
// and ends with it, so instructions outside it arrive before a begin or
// after an end. Every event goes to the client's reader hook, or
// to the default conversion without a client. False when the file cannot
// be read or is not well-formed (the events so far have been delivered,
// and the import still ends).
bool oFdkImport(const std::string& path);
// Exports a document's flow through the client's writer hook as XML.
bool oFdkExport(FdkObj document, const std::string& path);

// The next open of this path fails with the native error and status bits.
void FdkScriptOpenFailure(const std::string& path, int nativeError, const std::vector<int>& bits);
// The next format import fails with the error.
void FdkScriptImportFailure(int error);
// The scripts the last open and the last save received.
CFdkScript vFdkLastOpenScript();
CFdkScript vFdkLastSaveScript();

// Calls the host recorded: book generation, the structure library's
// entries and every default reader conversion, one line each, e.g.
// "generate 3 1 1", "struct-command 1", "convert 14 Fm Book".
std::vector<std::string> vFdkCallLog();

// A new, empty book or document (open, not saved) and a component
// appended to a book, for tests and for the default conversion.
FdkObj uFdkNewBook(const std::string& name);
FdkObj uFdkNewDocument(const std::string& name);
FdkObj uFdkAppendComponent(FdkObj book, const std::string& fileName);
void FdkAppendText(FdkObj document, const SFdkTextItem& item);
// The instructions the default conversion kept in a document.
std::vector<std::string> vFdkDocumentInstructions(FdkObj document);
// A conversion object as the event source makes it, for scripted events.
FdkConvObj uFdkNewConvObject(int type, FdkObj hostObject, const std::vector<SFdkAttribute>& attributes);
// A new menu, command or other named object, as an existing host object.
FdkObj uFdkNewNamedObject(int type, const std::string& name);
// The name new book components get ("" for the host's own naming).
void FdkSetNewComponentName(const std::string& path);
// Building documents for tests and templates: a body page with its page
// frame, a text frame on a page with items, a master page, a table of
// rows and cells, a marker of a type on an element, a paragraph format,
// items appended to an object's text.
FdkObj uFdkAppendBodyPage(FdkObj document);
FdkObj uFdkAppendTextFrame(FdkObj page, const std::vector<SFdkTextItem>& items);
FdkObj uFdkAppendMasterPage(FdkObj document, const std::string& name);
FdkObj uFdkAppendTable(FdkObj document, int rows, int columns);
FdkObj uFdkAppendMarker(FdkObj document, FdkObj element, const std::string& type, const std::string& text);
void FdkAppendObjectText(FdkObj object, const SFdkTextItem& item);
// The integer, string and string-list properties set on an object, in
// the order of their numbers: "211=3", "214='text'", "1552=[a|b]".
std::vector<std::string> vFdkSetProperties(FdkObj object);
// A book as lines: each component as "<file name>: <properties set>" (no
// file name, no links), then its document's pages ("  page <n>: <string
// items of its text frames, ' / ' between>") and its tables' rows ("  row:
// <cells' texts, '|' between>"); tabs as "\t", 0x08 as "\b" and other bytes
// outside printable ASCII as "\xHH".
std::vector<std::string> vFdkDumpBook(FdkObj book);
// The objects of a chain of id properties: from `first`, following `next`.
std::vector<FdkObj> vFdkChain(FdkObj first, int next);
// The menus and commands added to a menu, in order.
std::vector<FdkObj> vFdkMenuItems(FdkObj menu);
