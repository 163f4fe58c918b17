// The row record of a document or graphic (CDocum) and a record with the
// state of one action on it (CDocumAction). Only the members that the lists
// use are here so far; the document operations complete them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rpcmain/records_documents.h"

class CDocumListCtrl;

class CDocum {
 public:
  CDocum() = default;
  // Copies the server's record field by field; the local path stays empty.
  explicit CDocum(const SFileStatus& record);
  CDocum(const CDocum&) = default;
  CDocum& operator=(const CDocum&) = default;
  virtual ~CDocum() = default;

  // Status bits.
  static constexpr std::int32_t kLocked = 1, kGenerated = 2, kInReview = 4, kReleased = 8, kInvalid = 16;
  // Check-out bits.
  static constexpr std::int32_t kTempOnServer = 1, kNoTempCheckIn = 4;

  std::int32_t miDocID = 0;
  std::int32_t miDocListID = 0;
  std::int32_t miLanguage = 0;
  std::int32_t miCheckedOut = 0;
  std::int32_t miCheckOutUser = 0;
  std::int32_t miCheckOutBits = 0;
  std::int32_t miVersion = 0;
  std::int32_t miSize = 0;
  std::int32_t miNote = 0;
  std::int32_t miStatus = 0;
  double mdDate = 0;
  double mdDate2 = 0;
  std::wstring msFileName;
  std::int32_t miFolderID = 0;
  std::wstring msFolderPath;
  std::wstring msActivityName;
  std::wstring msActivityColors;
  std::int32_t miActivityState = 0;
  std::wstring msUserName;
  std::wstring msEditorName;
  std::wstring msLabels;
  std::wstring msLocalPath;
  std::wstring msProjectName;
  std::int32_t miProjectID = 0;
  bool mbIsDocument = false;
  bool mbIsCurrentVersion = false;
  bool mbIsDeactivated = false;
  bool mbFlag4 = false;
  std::int32_t miAttachments = 0;
  std::vector<std::wstring> mvMetaValues;
};

class CDocumAction : public CDocum {
 public:
  CDocumAction() = default;
  explicit CDocumAction(const CDocum& record) : CDocum(record) {}

  // The local path of a copy of the file below the project folder (copy 3:
  // the working copy in its language's folder).
  std::wstring sGetCachePath(int copy, const std::wstring& projectFolder) const;

  // The DocID of the row that a changed record replaces (-1: none).
  std::int32_t miPrevDocID = -1;
  CDocumListCtrl* mpList = nullptr;
};
