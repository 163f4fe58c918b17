// Pieces shared by the module output writers: the guarded region's failure
// report, files replaced through a temporary file beside them, and the
// module's element lists as the section writers take them.
#pragma once

#include <string>
#include <vector>

#include "pressel/autovector.h"
#include "xml/document.h"

class CPubMainBase;
class CTagItem;
class CTagSeqList;

namespace pressel_output {
// Inside a catch block: the failure as Major 39035 with the prefix and the
// text of a basic-library exception (in the hub's language) or of a DOM
// failure ("COM error" without text); an abort gives no message. Other
// kinds of exception are passed on.
void ReportOutputFailure(const std::wstring& prefix);

// A name in the target's folder that no other writer uses at the same time.
std::wstring sTempPathFor(const std::wstring& target);
// Moves the temporary file over the target of the work folder (without the
// immediate write-out a replacing rename starts); on failure the temporary
// file is removed and CVXExceptionW 39018 names the target.
void RenameOver(const std::wstring& temp, const std::wstring& target);
// Writes the bytes to the target through a temporary file (39018 when it
// cannot be written).
void WriteFileReplacing(const std::wstring& target, const std::string& bytes);
// Saves the document as the target's new file, whole before it has the
// name (a file without a name, else a temporary file); 39018 when the old
// target cannot be removed.
void SaveReplacing(const CXmlDocument& document, const std::wstring& target);

// The objects of an owning list, for the section writers.
template <class T>
std::vector<T*> vListOf(const autovector<T*>& list) {
  return std::vector<T*>(list.begin(), list.end());
}
// The items of every sequential list, list by list.
std::vector<std::vector<CTagItem*>> vSeqListItems(const autovector<CTagSeqList*>& lists);

// The run's work folder joined with the parts by "/".
std::wstring sWorkPath(CPubMainBase* run, std::initializer_list<std::wstring> parts);
}  // namespace pressel_output
