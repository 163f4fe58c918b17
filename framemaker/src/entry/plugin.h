// The plug-in's start-up: the class menu with its About command, the
// conversion chain with its two handlers, and the About text.
#pragma once

#include <string>

// Texts handed to the host, in its character set (Macintosh Roman umlauts).
constexpr const char* kClassMenuLabel = "Veltrona-Men\x9F";
constexpr const char* kAboutCommandLabel = "\x86" "ber QuillonFM...";

// Defines the class menu and its command 1 unless a menu with the label's
// name exists; alerts when the menu cannot be defined.
void DefineClassMenu();
// Creates the global chain with the blank-text filter and the book builder.
bool oCreateConversionChain();
// "Schnittstelle  Q u i l l o n F M  " and the version of the plug-in file
// below the host program's folder, when it can be read.
std::string sAboutText();
