// Helpers of the SVG conversion: point lists and the text preparation of
// text elements, hotspot titles and the metafile title.
#pragma once

#include <string>
#include <vector>

#include "fundel/geometry.h"

// "Converted with Veltrona Plotmorph Converter " and the file version of
// this library (empty when it cannot be read).
std::string sGetSvgGeneratorText();

// Appends the points of from to to, in order, and leaves from empty.
void MovePoints(std::vector<SPoint>& from, std::vector<SPoint>& to);

// Escapes the text for SVG (markup characters as entities, bytes from 128
// as character references, 255 as a white square); keepBlanks writes double
// blanks and blanks at the ends as no-break spaces. A font name with
// " cyrillic" loses it and the text is transliterated.
void sEscapeSvgText(std::string& text, bool keepBlanks, std::string* fontName = nullptr);

// Latin letters to the Cyrillic letters of the same keys as decimal
// character references; entities are copied unchanged.
void TransliterateCyrillic(std::string& text);
