// XmlCpyVal: the text of the node an XPath expression selects in a source
// XML file is written into the node the same expression selects in a target
// file, which is saved only when the value changed.
#pragma once

#include <string>

#include "xml/document.h"

// The document of an existing file (no DTD, no external entities, white
// space kept) with the namespaces its root element declares registered for
// XPath under their prefixes and the default namespace as "d"; the null
// handle when it does not parse.
CXmlDocument pLoadXmlDoc(const std::string& path);
// Missing files, documents that do not parse and expressions that select
// nothing in either document: true, nothing written. `namespaces` may
// declare prefixes ("xmlns:p='uri' ..."); a default declaration
// ("xmlns='uri'") binds "d". Under a default namespace every element step of
// the expression without a prefix gets "d:". 40101 and false for an
// expression that does not parse, a refused declaration or a failed save.
bool oXmlCpyVal(const std::string& source, const std::string& target, const std::string& xpath,
                const std::string& namespaces);
// The expression with "d:" before every element step that has no prefix
// ("/a/@b" becomes "/d:a/@b").
std::string sPrefixXPathSteps(const std::string& xpath);
