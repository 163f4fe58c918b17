// Pieces shared by the files of the IPC module.
#pragma once

#include <string>

class CFileHead;
class CPubDataSet;
class CPubMainBase;
class CTagISN;

namespace pressel_mod_ipc {
const std::wstring& rsName(unsigned id, const CFileHead* head);
// The run's data set; null outside a run.
CPubDataSet* pRunDataSet(CPubMainBase* run);
// The text, or the stand-in of an empty value in the run's language.
std::wstring sLabel(const std::wstring& text);
// The reference designators of the item joined with ", ".
std::wstring sRFD(const CTagISN& isn);
}  // namespace pressel_mod_ipc
