// What the checks and the main TOC read of the run's publication database
// writer. Not exported.
#pragma once

#include <string>

#include "win/types.h"

class IPubWriterState {
 public:
  // The publication's id and its version's id in the database (0 before they are known).
  virtual DWORD uGetPubID() const = 0;
  virtual DWORD uGetPubVersionID() const = 0;
  // The highest version number the database holds for the publication.
  virtual DWORD uGetMaxVersion() const = 0;
  // The release date of the new version (days as the run's dates count them).
  virtual DWORD uGetNewRelDate() const = 0;
  // The model code the database's publication has; empty without one.
  virtual const std::wstring& rsGetModelic() const = 0;
  // The version of the database's schema.
  virtual const std::wstring& rsGetDBVersion() const = 0;

 protected:
  ~IPubWriterState() = default;
};
