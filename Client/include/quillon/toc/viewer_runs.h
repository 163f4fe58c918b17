// The three runs of the publishing library for the viewer inside the client:
// the publication or check of a TOC whose files the publishing worker has
// gathered, the HTML preview of one data module, and the deletion of all
// viewer publications. Each prepares the environment, relies on or writes
// the job file and hands the job to the in-process publishing page.
#pragma once

#include <cstdint>
#include <string>

#include "win/types.h"

class QWidget;

// On the publishing worker's thread, after the files are in place; kind 1
// (publication) or 6 (check). The owner may be null.
void RunViewerTocPublication(const std::wstring& jobFolder, QWidget* owner, int kind);

// What the module preview needs of the file set of one data module and its
// graphics and of the local cache.
class IPreviewFiles {
 public:
  virtual ~IPreviewFiles() = default;
  // The module: its file name and file id.
  virtual const std::wstring& rsModuleName() const = 0;
  virtual DWORD uModuleFileId() const = 0;
  // The copy to preview: the user's working copy, or the cached server
  // version after all files of the set were brought into the cache (empty:
  // they could not be).
  virtual std::wstring sModuleSource(bool workingCopy) = 0;
  virtual std::size_t uGraphicCount() const = 0;
  // The preview picture of a graphic: its local path and file name; false
  // for a graphic without preview.
  virtual bool oFetchPreview(std::size_t graphic, std::wstring& path, std::wstring& name) = 0;
  // Writes the cache index.
  virtual void SaveCache() = 0;
};

// The module preview on the user-interface thread (the body of the file
// set's preview command).
void PreviewModuleHTML(IPreviewFiles& files, bool workingCopy);

// On the user-interface thread, after the user confirmed 50369.
void DeleteAllViewerPublications();

// The view command Start Review, after the TOC was put into review.
void StartReview();
