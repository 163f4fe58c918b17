// The user properties' rules and the user administration's texts.
#include "quillon/admin/user_admin_core.h"

#include <openssl/crypto.h>
#include <cwchar>

#include "fundel/cipher.h"
#include "fundel/date_formats.h"
#include "fundel/find_replace.h"
#include "fundel/numbers.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"

namespace {

template <class S>
void Wipe(S& text) {
  // A plain memset could be dropped by the compiler, since the memory is not read again. The
  // overwrite has to come before clear(), which sets the size to 0.
  if (!text.empty()) OPENSSL_cleanse(text.data(), text.size() * sizeof(typename S::value_type));
  text.clear();
}

// The pointer belongs to the optional's string and ends with it.
const wchar_t* pwOrNull(const std::optional<std::wstring>& text) { return text ? text->c_str() : nullptr; }

std::optional<std::wstring> oNonEmpty(const std::wstring& text) {
  return text.empty() ? std::nullopt : std::optional<std::wstring>(text);
}

}  // namespace

// All three typed passwords are overwritten when the values go out of scope.
SUserPropValues::~SUserPropValues() {
  for (std::wstring* text : {&sPassword, &sRepetition, &sOldPassword}) Wipe(*text);
}

// Returns 0 for an acceptable address and otherwise the number of the fault. An empty address is
// accepted here; uCheckUserGeneral decides whether to warn about it.
DWORD uCheckUserEMail(const std::wstring& email) {
  if (email.empty()) return 0;
  // The search starts at the second character, so something must precede the sign: @x.org gives
  // 50165. An address like a@host gives 50166, while a@localhost passes.
  const std::size_t at = email.find(L'@', 1);
  if (at == std::wstring::npos) return 50165;
  // The mail system of the machine itself has a host name without a dot.
  if (::wcscasecmp(email.c_str() + at + 1, L"localhost") == 0) return 0;
  if (email.find(L'.', at + 1) == std::wstring::npos) return 50166;
  return 0;
}

// Trims the four texts in the caller's values, so they are stored as checked. The passwords are
// left untouched, since blanks may belong to them.
DWORD uCheckUserGeneral(SUserPropValues& values, bool projectHasWorkflow, bool& warnNoMail) {
  warnNoMail = false;
  for (std::wstring* text : {&values.sFullName, &values.sEMail, &values.sLogin, &values.sDescription})
    TrimBlanks(*text);
  if (values.sFullName.empty() || values.sLogin.empty()) return 39144;
  const bool password = !values.sPassword.empty(), repetition = !values.sRepetition.empty();
  // An existing user may leave both password fields empty to keep the password; a new user must
  // fill both. Changing one's own account also needs the old password.
  if (values.iUserId != 0 && password != repetition) return 39144;
  if (values.iUserId == 0 && (!password || !repetition)) return 39144;
  if (values.oOwnAccount && (values.sOldPassword.empty() || !password || !repetition)) return 39144;
  if (values.sPassword != values.sRepetition) return 50342;
  // Inactive users may keep a malformed or missing address.
  if ((values.iFlags & kUserInactive) == 0) {
    if (const DWORD fault = uCheckUserEMail(values.sEMail)) return fault;
    // A missing address is only a warning: the function still returns 0.
    warnNoMail = values.sEMail.empty() && projectHasWorkflow;
  }
  return 0;
}

// The typed password is encoded and widened character by character to compare it with the stored
// digest. Both temporary copies are wiped before returning.
bool oOldPasswordFits(const std::wstring& oldPassword, const std::wstring& storedDigest) {
  std::string digest = sEncodePassword(oldPassword);
  std::wstring wide(digest.begin(), digest.end());
  const bool fits = wide == storedDigest;
  Wipe(digest);
  Wipe(wide);
  return fits;
}

// Per user the full name is tested before the login, and the first clash found ends the search. No
// list means no clash.
DWORD uCheckUserDuplicates(const SUserList* users, std::int32_t userId, const std::wstring& fullName,
                           const std::wstring& login) {
  if (!users) return 0;
  for (std::int32_t i = 0; i < users->miCount; ++i) {
    const SUser& user = users->pItems()[i];
    // Users may keep their own names when they are edited.
    if (user.miId == userId) continue;
    if (user.mpwText1 && oCompEqualNoCase(user.mpwText1, fullName)) return 39064;
    if (user.mpwText2 && oCompEqualNoCase(user.mpwText2, login)) return 39063;
  }
  return 0;
}

// Empty e-mail and description stay unset, and so does the digest if no password was typed; rInput
// then passes null for them.
CUserStoreRecord CUserStoreRecord::Edited(const SUserPropValues& values) {
  CUserStoreRecord record;
  record.miId = values.iUserId;
  record.moFullName = values.sFullName;
  record.moLogin = values.sLogin;
  record.moEMail = oNonEmpty(values.sEMail);
  if (!values.sPassword.empty()) record.moDigest = sEncodePassword(values.sPassword);
  record.miFlags = values.iFlags;
  record.moDescription = oNonEmpty(values.sDescription);
  return record;
}

CUserStoreRecord CUserStoreRecord::Created(const SUserPropValues& values) {
  // Starts from the edited form and then replaces the optional fields, so that a new user's record
  // carries empty texts instead of null ones.
  CUserStoreRecord record = Edited(values);
  record.miId = 0;
  record.moEMail = values.sEMail;
  record.moDescription = values.sDescription;
  record.moDigest = sEncodePassword(values.sPassword);
  return record;
}

// Only the id is filled in; the remaining fields keep their defaults.
CUserStoreRecord CUserStoreRecord::Deleted(std::int32_t userId) {
  CUserStoreRecord record;
  record.miId = userId;
  return record;
}

CUserStoreRecord::~CUserStoreRecord() {
  if (moDigest) Wipe(*moDigest);
}

// The returned structure points into this record's own strings, so the record must stay alive and
// unchanged while it is used. Calling again refreshes the pointers.
const SUserInput& CUserStoreRecord::rInput() {
  mInput = SUserInput{miId,
                      const_cast<wchar_t*>(pwOrNull(moLogin)),
                      const_cast<wchar_t*>(pwOrNull(moFullName)),
                      const_cast<wchar_t*>(pwOrNull(moEMail)),
                      moDigest ? moDigest->data() : nullptr,
                      miFlags,
                      const_cast<wchar_t*>(pwOrNull(moDescription))};
  return mInput;
}

std::wstring sUserMailClipboardText(const std::vector<std::pair<std::wstring, std::wstring>>& rows) {
  std::vector<std::wstring> entries;
  for (const auto& [name, email] : rows) {
    if (email.empty()) continue;
    std::wstring cleaned = name;
    // These characters have a meaning in an address list, so they are replaced within names: Desk
    // "A", B <x> becomes Desk *A* B (x). Rows without an address have already been skipped.
    FindRepl(cleaned, L'<', L'(');
    FindRepl(cleaned, L'>', L')');
    FindRepl(cleaned, L'"', L'*');
    FindRepl(cleaned, L',', L' ');
    ShrinkWhitespaces(cleaned);
    entries.push_back(L"\"" + cleaned + L"\" <" + email + L">");
  }
  return sJoinW(entries, L"; ");
}

std::wstring sUserLastLoginText(std::int64_t seconds) {
  // Zero stands for no recorded time and would otherwise be shown as the start of the epoch.
  return seconds == 0 ? std::wstring(L"---") : sGetDateEpochLocW(seconds, 5);
}
