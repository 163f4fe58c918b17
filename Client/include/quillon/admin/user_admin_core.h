// The rules of the user properties and the user administration without
// widgets: the General page's validation, the duplicate check, the old
// password check, the store record and the clipboard text of the e-mail
// addresses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rpcmain/records_session.h"
#include "win/types.h"

// What the General page of the user properties holds.
struct SUserPropValues {
  std::wstring sFullName, sLogin, sEMail, sDescription;
  std::wstring sPassword, sRepetition, sOldPassword;
  std::int32_t iUserId = 0;
  bool oOwnAccount = false;
  std::int32_t iFlags = 0;  // bit 0: inactive
  // The typed passwords are wiped with the values.
  ~SUserPropValues();
};

constexpr std::int32_t kUserInactive = 1;

// 0, 50165 (no "@" after the first character) or 50166 (no "." after the "@").
DWORD uCheckUserEMail(const std::wstring& email);

// Trims the four texts in place, then checks them: 0 when valid, else the
// message id of the first fault (39144, 50342, 50165, 50166). warnNoMail is
// set for an active user without e-mail in a project with a workflow
// (message 50294, which does not stop the validation). The old password of
// the own account is compared apart (oOldPasswordFits).
DWORD uCheckUserGeneral(SUserPropValues& values, bool projectHasWorkflow, bool& warnNoMail);

// True when the digest of the typed old password equals the stored digest;
// the digests are wiped after the comparison.
bool oOldPasswordFits(const std::wstring& oldPassword, const std::wstring& storedDigest);

// 0, 39064 (a full name of another record, ignoring case) or 39063 (its
// login), record by record; the record of userId is skipped.
DWORD uCheckUserDuplicates(const SUserList* users, std::int32_t userId, const std::wstring& fullName,
                           const std::wstring& login);

// The record sent with the user list: every text optional; the digest is
// made from the password only when one was typed, and wiped with the record.
class CUserStoreRecord {
 public:
  // An edited user: e-mail, description and password absent when empty.
  static CUserStoreRecord Edited(const SUserPropValues& values);
  // A new user: every text as entered, also when empty.
  static CUserStoreRecord Created(const SUserPropValues& values);
  // Only the id: deletes the user.
  static CUserStoreRecord Deleted(std::int32_t userId);
  ~CUserStoreRecord();
  CUserStoreRecord(CUserStoreRecord&&) = default;
  CUserStoreRecord& operator=(CUserStoreRecord&&) = delete;

  // The wire record; valid while this object lives.
  const SUserInput& rInput();
  bool oHasDigest() const { return moDigest.has_value(); }

 private:
  CUserStoreRecord() = default;
  std::int32_t miId = 0;
  std::optional<std::wstring> moFullName, moLogin, moEMail, moDescription;
  std::optional<std::string> moDigest;
  std::int32_t miFlags = 0;
  SUserInput mInput{};
};

// The clipboard text of (name, e-mail) rows in display order: rows without
// e-mail are left out; empty when none is left.
std::wstring sUserMailClipboardText(const std::vector<std::pair<std::wstring, std::wstring>>& rows);

// The Last Login cell: "---" for never (0), else "yyyy-MM-dd" in local time.
std::wstring sUserLastLoginText(std::int64_t seconds);
