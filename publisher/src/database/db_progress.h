// Progress records of a run in a database: the job's row of table PubProgress
// for a host service, and the column Pub.PubProgress of a publication. Every
// operation connects and disconnects around its statements; values are
// bound parameters. Database failures pass on as the database library's
// exceptions.
#pragma once

#include <string>

#include "pressel/listeners.h"

// The row of table PubProgress whose PubJob is the job key.
class CDBProgressForService : public CDBProgress {
 public:
  CDBProgressForService() = default;

  // Takes the first non-empty connection text ("connection|user|encoded
  // password"), else the Access file; connects once to prove it (failure:
  // CVXExceptionW 39035 "PubProgress::Init: Could not open progress
  // database") and computes the job key from the publication folder.
  void Init(const std::string& accessPath, const std::string& connection, const std::string& connection2,
            const std::wstring& pubFolder, bool rePub);
  // Progress and the step text (cut to 64 characters) of an existing row.
  void SetProgress(DWORD percent, const std::wstring& text) override;
  // Success 1 or 0 of an existing row.
  virtual void SetSuccess(bool success);
  // The row's callback address; empty without a row or value.
  void GetCallback(std::wstring& callback) override;

  const std::wstring& rsGetJobKey() const { return msJobKey; }
  // The job key of a publication folder: its last name, behind the folders
  // after "\AllPub\" and then after "\RePub\" (names joined with "\" whatever
  // the folder's separator), behind "RePub\" for a re-publication.
  static std::wstring sMakeJobKey(const std::wstring& pubFolder, bool rePub);

 private:
  bool oHasRow();
  std::wstring msJobKey;
};

// The progress column of the publication's row of table Pub.
class CDBProgressForPub : public CDBProgress {
 public:
  CDBProgressForPub(const SConnectionData& connection, DWORD pubId);
  // The text is not used.
  void SetProgress(DWORD percent, const std::wstring& text) override;

 private:
  std::string msPubId;
};
