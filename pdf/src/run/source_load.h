// The loading of a source document, from the bytes of its file where the
// run has them.
#pragma once

#include <string>

#include "xml/document.h"

// Loads the source into dom. A text that starts with markup and whose
// declaration names UTF-8 or no encoding is parsed as it stands (it is freed
// then, a large one's pages given back to the system at once); any other
// text, an empty one and a text that does not parse are read again from the
// file, so that a failure names the file as before. False as
// CXmlDocument::load.
bool oFolivoLoadSource(CXmlDocument& dom, const std::string& file, std::string& text);
