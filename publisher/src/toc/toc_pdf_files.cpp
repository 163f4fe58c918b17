/*
 * Passes a PDF named by the TOC to the run's data set, or does nothing without one.
 */
#include "toc/toc_pdf_files.h"

#include "dataset/data_set.h"
#include "pressel/run_query.h"

namespace pressel_toc {
void DataSetAddFilePDF(CPubMainBase* run, const std::wstring& path, CTocEntryFile* entry) {
  if (CPubDataSet* dataSet = pCDataSetOf(run)) dataSet->AddFilePDF(path, *entry);
}
}  // namespace pressel_toc
