// The user properties' validation, the store record and the e-mail
// clipboard text.
#include <gtest/gtest.h>

#include "fundel/cipher.h"
#include "quillon/admin/user_admin_core.h"

namespace {

// Checks the user dialog's rules as plain functions, without a server or a dialog. Values builds a
// user who passes apart from the passwords given, and the tests then spoil single fields. The
// checks return 0 or the number of the fault; uCheckUserGeneral also trims the texts in place and
// reports a mere warning through its last argument. The store record is tested for what it sends
// as null, as empty text or as a digest.
SUserPropValues Values(std::int32_t id, const wchar_t* password, const wchar_t* repetition, bool own = false,
                       const wchar_t* old = L"") {
  SUserPropValues values;
  values.sFullName = L"  Ann Smith ";
  values.sLogin = L"ann";
  values.sEMail = L"ann@example.org";
  values.iUserId = id;
  values.sPassword = password;
  values.sRepetition = repetition;
  values.oOwnAccount = own;
  values.sOldPassword = old;
  return values;
}

TEST(UserAdminCore, EMailRules) {
  // Something must stand before the @, or the result is 50165. After it there must be a dot or
  // exactly localhost in any case, or it is 50166. In a.b@c the dot is on the wrong side and does
  // not help.
  const struct {
    const wchar_t* email;
    DWORD fault;
  } cases[] = {{L"@a.b", 50165}, {L"a@b", 50166}, {L"a.b@c", 50166}, {L"a@b.c", 0}, {L"", 0}, {L"ab", 50165},
               {L"qa@localhost", 0}, {L"qa@LocalHost", 0}, {L"qa@localhost2", 50166}, {L"qa@", 50166}};
  for (const auto& c : cases) EXPECT_EQ(uCheckUserEMail(c.email), c.fault) << c.email;
  // An inactive user's e-mail is not checked.
  SUserPropValues inactive = Values(5, L"", L"");
  inactive.sEMail = L"@a.b";
  inactive.iFlags = kUserInactive;
  // Starts as true so that the check below proves the call cleared it.
  bool warn = true;
  EXPECT_EQ(uCheckUserGeneral(inactive, true, warn), 0u);
  EXPECT_FALSE(warn);
}

TEST(UserAdminCore, PasswordsByKindOfUser) {
  // A missing entry is reported before a mismatch: x with an empty repetition gives 39144, and
  // 50342 needs both filled in. For the own account the old and the new password go together, so
  // either one alone is refused.
  const struct {
    SUserPropValues values;
    DWORD fault;
  } cases[] = {
      {Values(0, L"", L""), 39144},           // a new user needs both
      {Values(0, L"x", L""), 39144},
      {Values(0, L"x", L"x"), 0},
      {Values(7, L"", L""), 0},               // an existing user keeps his password
      {Values(7, L"", L"x"), 39144},
      {Values(7, L"x", L"y"), 50342},
      {Values(7, L"x", L"x", true), 39144},   // the own account needs the old one too
      {Values(7, L"", L"", true, L"old"), 39144},
      {Values(7, L"x", L"x", true, L"old"), 0},
  };
  for (const auto& c : cases) {
    // Each case is checked on a copy because the call trims the values it is given.
    SUserPropValues values = c.values;
    bool warn = false;
    EXPECT_EQ(uCheckUserGeneral(values, false, warn), c.fault)
        << values.iUserId << " '" << std::string(values.sPassword.begin(), values.sPassword.end()) << "'";
    EXPECT_EQ(values.sFullName, L"Ann Smith");  // trimmed in place
  }
  SUserPropValues noLogin = Values(7, L"", L"");
  // Blanks alone count as no login, since the text is trimmed before it is tested.
  noLogin.sLogin = L"   ";
  bool warn = false;
  EXPECT_EQ(uCheckUserGeneral(noLogin, false, warn), 39144u);
  SUserPropValues noMail = Values(7, L"", L"");
  noMail.sEMail.clear();
  EXPECT_EQ(uCheckUserGeneral(noMail, true, warn), 0u);
  EXPECT_TRUE(warn);  // 50294 warns and goes on
}

TEST(UserAdminCore, OldPasswordAgainstStoredDigest) {
  const std::string digest = sEncodePassword(std::wstring(L"Old-Secret"));
  const std::wstring stored(digest.begin(), digest.end());
  // The typed password is compared by its digest, so case matters, and an empty stored digest fits
  // no password here.
  EXPECT_TRUE(oOldPasswordFits(L"Old-Secret", stored));
  EXPECT_FALSE(oOldPasswordFits(L"old-secret", stored));
  EXPECT_FALSE(oOldPasswordFits(L"Old-Secret", L""));
}

TEST(UserAdminCore, DuplicatesIgnoreCaseAndSkipTheEditedUser) {
  SUser users[2] = {{3, const_cast<wchar_t*>(L"Ann Smith"), const_cast<wchar_t*>(L"ann"), nullptr, 0, nullptr, 0, 0, 0},
                    {4, const_cast<wchar_t*>(L"Bob"), const_cast<wchar_t*>(L"bob"), nullptr, 0, nullptr, 0, 0, 0}};
  // The list's items follow directly after its header, so one zeroed and aligned stack block holds
  // both and nothing has to be freed.
  alignas(SUserList) unsigned char block[sizeof(SUserList) + sizeof(users)] = {};
  auto* list = reinterpret_cast<SUserList*>(block);
  list->miCount = 2;
  std::copy(std::begin(users), std::end(users), list->pItems());
  EXPECT_EQ(uCheckUserDuplicates(list, 3, L"ANN SMITH", L"ANN"), 0u);  // his own record
  // A full name already in use gives 39064 and a login 39063. The id passed in is the record to
  // skip; 0 skips neither user.
  EXPECT_EQ(uCheckUserDuplicates(list, 4, L"ann smith", L"x"), 39064u);
  EXPECT_EQ(uCheckUserDuplicates(list, 4, L"Bobby", L"ANN"), 39063u);  // a case-only change of a login
  EXPECT_EQ(uCheckUserDuplicates(list, 0, L"Carl", L"carl"), 0u);
}

TEST(UserAdminCore, StoreRecordAbsentFieldsAndDigest) {
  SUserPropValues edited = Values(7, L"", L"");
  edited.sEMail.clear();
  // An edited record sends empty texts as null, while a created one keeps them as empty strings.
  // Both users have their e-mail cleared to show the difference.
  CUserStoreRecord record = CUserStoreRecord::Edited(edited);
  // The input is a reference into the record, so the record must outlive it.
  const SUserInput& input = record.rInput();
  EXPECT_EQ(input.miId, 7);
  EXPECT_EQ(input.mpcPassword, nullptr);  // no password typed: no digest
  EXPECT_EQ(input.mpwEMail, nullptr);
  EXPECT_EQ(input.mpwDescription, nullptr);
  EXPECT_STREQ(input.mpwUserId, L"ann");

  SUserPropValues created = Values(0, L"pw", L"pw");
  created.sEMail.clear();
  CUserStoreRecord fresh = CUserStoreRecord::Created(created);
  EXPECT_STREQ(fresh.rInput().mpwEMail, L"");  // a new user's texts as entered
  EXPECT_STREQ(fresh.rInput().mpwDescription, L"");
  EXPECT_EQ(std::string(fresh.rInput().mpcPassword), sEncodePassword(std::wstring(L"pw")));

  CUserStoreRecord deleted = CUserStoreRecord::Deleted(9);
  // A delete is told by the id alone, with all texts null.
  const SUserInput& gone = deleted.rInput();
  EXPECT_EQ(gone.miId, 9);
  EXPECT_TRUE(!gone.mpwUserId && !gone.mpwFullName && !gone.mpwEMail && !gone.mpcPassword && !gone.mpwDescription);
}

TEST(UserAdminCore, ClipboardTextAndLastLogin) {
  // Signs with a meaning in an address list are replaced: the comma goes, angle brackets become
  // round ones and quotes become stars. A user without an e-mail is skipped together with his
  // separator.
  EXPECT_EQ(sUserMailClipboardText({{L"Smith, <Ann> \"A\"", L"ann@x.org"}, {L"No Mail", L""}, {L"Bob", L"bob@x.org"}}),
            L"\"Smith (Ann) *A*\" <ann@x.org>; \"Bob\" <bob@x.org>");
  EXPECT_EQ(sUserMailClipboardText({{L"No Mail", L""}}), L"");
  EXPECT_EQ(sUserLastLoginText(0), L"---");
  // Only the length of the text is compared, not the day it shows.
  EXPECT_EQ(sUserLastLoginText(86400 * 365).size(), 10u);  // yyyy-MM-dd
}

}  // namespace
