// The notes import (a notes XML file uploaded and imported by the server on
// the spot) and the review-notes import (a ZIP file of in-process review
// notes handed to a worker of its own).
#pragma once

#include <string>

#include "fundel/threads.h"
#include "quillon/tools/data_import.h"

void ImportNotes(IImportChoices& choices = rGetClientImportChoices());
// Returns as soon as the worker is started.
void ImportReviewNotes(IImportChoices& choices = rGetClientImportChoices());

// Uploads the ZIP file, has the server import it while the log window shows
// the server's lines, and then offers to end a TOC's review (report 28).
// Created on the heap; uRun deletes the object at its end.
class CThreadNoteImportMUROK final : public IRunnable {
 public:
  explicit CThreadNoteImportMUROK(std::wstring zipPath) : msZipPath(std::move(zipPath)) {}
  DWORD uRun() override;

 private:
  ~CThreadNoteImportMUROK() = default;
  std::wstring msZipPath;
};
