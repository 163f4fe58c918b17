// The PDF files the TOC names, handed to the run's data set for their check.
// Not exported.
#pragma once

#include <string>

class CPubMainBase;
class CTocEntryFile;

namespace pressel_toc {
// The data set of the run records a PDF named by the TOC; nothing without a run.
void DataSetAddFilePDF(CPubMainBase* run, const std::wstring& path, CTocEntryFile* entry);
}  // namespace pressel_toc
