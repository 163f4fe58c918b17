// The client's record of one stored version of a document or graphic in one
// language, as a list row, a dialog or a worker holds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rpcmain/records_documents.h"

// Status bits of CDocum::muStatus.
enum eDocStatusBits : std::uint32_t {
  kDocStatusLocked = 0x1,
  kDocStatusGenerated = 0x2,
  kDocStatusInReview = 0x4,
  kDocStatusReleased = 0x8,
  kDocStatusInvalid = 0x10,
  // Handed to the set-status action: the other bits given are cleared.
  kDocStatusClear = 0x80000000u,
};

// Bits of CDocum::muCheckOutFlags.
enum eDocCheckOutBits : std::uint32_t {
  kCheckOutTempVersion = 0x1,
  kCheckOutTranslation = 0x4,
};

class CDocum {
 public:
  CDocum() = default;
  explicit CDocum(const SFileStatus& record) { Assign(record); }

  // Copies the server's record into this one; null texts become empty, the
  // metadata values are replaced and the storage path is computed anew.
  void Assign(const SFileStatus& record);

  // Project id, "Docs" or "Imgs", name_fileid.ext; computed once per file id.
  const std::wstring& rsGetStoragePath();

  std::int32_t miFileID = 0;
  std::int32_t miOriginalID = 0;
  std::int32_t miLanguage = -1;
  std::int32_t miCheckedOut = 0;
  std::int32_t miCheckOutUser = 0;
  std::uint32_t muCheckOutFlags = 0;
  std::int32_t miVersion = 0;
  std::int32_t miSize = 0;
  std::int32_t miNote = 0;
  std::uint32_t muStatus = 0;
  double mdDate = 0;
  double mdCheckOutDate = 0;
  std::wstring msFileName;
  std::int32_t miFolderID = 0;
  std::wstring msFolder;
  std::wstring msActivity;
  std::wstring msActivityColors;
  std::int32_t miKind = 0;
  std::wstring msUser;
  std::wstring msEditor;
  std::wstring msLabels;
  std::wstring msStoragePath;
  std::wstring msProject;
  std::int32_t miProjectID = 0;
  bool moIsDocument = false;
  bool moIsCurrent = false;
  bool moIsDeactivated = false;
  bool moFlag4 = false;
  std::int32_t miAttachments = 0;
  std::vector<std::wstring> mvsMetaValues;
};
