// Shared pieces of the module XML annotation writers: vocabulary lookups,
// descendant selections by element name and the run's kind.
#pragma once

#include <string>

#include "pressel/tag.h"
#include "xml/node.h"

class CFileHead;
class CPubMainBase;

namespace pressel_annot {
// The engine's own annotation name of the entry.
const std::wstring& rsVX(unsigned id);
// The element or attribute name of the entry in the head's vocabulary.
const std::wstring& rsName(const CFileHead* head, unsigned id);
// The elements below the node that ".//name" selects, in document order; an
// empty list for an empty name (the vocabulary has no such element).
CXmlNodeList vSelectDescendants(const CXmlNode& node, const std::wstring& name);
// The run's kind: HTML preview, viewer preview, FrameMaker run; false
// without a run.
bool oIsRunPrvwHTML(const CPubMainBase* run);
bool oIsRunPrvwIETD(const CPubMainBase* run);
bool oIsRunFM(const CPubMainBase* run);
// Every backslash turned into a forward slash.
std::wstring sForwardSlashes(const std::wstring& path);
}  // namespace pressel_annot
