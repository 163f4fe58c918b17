// Data module, publication module and data set codes from a module's XML, as
// the dashed upper-case text the system files and compares by. Both markup
// generations are read: child elements (issues before 4: avee, age, pmc, ioc,
// dscode) and attributes (issue 4 on: dmCode, pmCode). The node given is the
// parent of the code element; dmc, dmRefIdent, pmIdent and pmRefIdent are
// stepped into. Failures of the XML layer pass through as CXmlError.
#pragma once

#include <string>

#include "xml/node.h"

// Writes the data module code; leaves the output as it was when the node is
// null or has no child element, and only upper-cases it for an unknown one.
void GetDMCFromNode(CXmlNode node, std::wstring& out);
void GetDMCFromNode(CXmlNode node, std::string& out);

// Writes the publication module (pmc, pmCode), IO (ioc) or data set (dscode)
// code; true when it is not empty. An unknown first element clears the output.
bool oGetSubCFromNode(CXmlNode node, std::wstring& out);
bool oGetSubCFromNode(CXmlNode node, std::string& out);

// As oGetSubCFromNode on the fragment wrapped in one element; false with the
// output untouched when the fragment is not well-formed.
bool oGetSubCFromXml(std::wstring& fragment, std::wstring& out);
bool oGetSubCFromXml(std::string& fragment, std::string& out);
