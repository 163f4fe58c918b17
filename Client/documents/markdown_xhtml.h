// The client's README as the body of a help document: the small part of
// Markdown the README uses, turned into the XHTML the PDF library lays out.
#pragma once

#include <string>

// Escapes &, <, > and the double quotation mark for XML text and attributes
// in double quotes.
std::string sXmlEscape(const std::string& text);

// Headings ("#" to "###") become h1 to h3, "- " items (with their indented
// continuation lines) li elements of a ul, indented lines of a command a
// pre-formatted paragraph, every other run of lines a p; `code` becomes tt
// and **strong** b. Tables and links are kept as their text.
std::string sMarkdownToXhtml(const std::string& markdown);
