// The status symbols of the document lists, as the File Status Symbols
// document shows them: the picture of each image index and what the state
// means.
#pragma once

#include <QIcon>

// Image indices: states 0 to 22, then the note variants of states 0 to 21
// (23 to 44).
inline constexpr int kStatusStateCount = 23;
inline constexpr int kStatusSymbolCount = 45;

// The picture of the image index; a null icon outside 0 to 44.
QIcon hStatusSymbol(int image);
// What state 0 to 22 means, in English (language 2) or German (1); null
// outside the states.
const wchar_t* pcStatusSymbolMeaning(int state, int language);
