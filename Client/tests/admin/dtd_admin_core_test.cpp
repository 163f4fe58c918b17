// The DTD administration's rules.
#include <gtest/gtest.h>

#include <vector>

#include "quillon/admin/dtd_admin_core.h"

namespace {

// A list block of DTD records as the server sends it.
struct CDtdListBlock {
  // Lays out the header and the records in one buffer, the records directly behind the header. The
  // count is written first, then the records are copied to where pItems() points. The names inside
  // are still the caller's pointers.
  explicit CDtdListBlock(const std::vector<SDtd>& dtds) : mBytes(sizeof(SDtdList) + dtds.size() * sizeof(SDtd)) {
    pList()->miCount = static_cast<std::int32_t>(dtds.size());
    std::copy(dtds.begin(), dtds.end(), pList()->pItems());
  }
  // The pointer leads into mBytes and is valid only as long as the block lives.
  SDtdList* pList() { return reinterpret_cast<SDtdList*>(mBytes.data()); }
  std::vector<unsigned char> mBytes;
};

// SDtd wants a writable pointer, but the names here are literals: nothing may write to them or
// free them.
SDtd Dtd(std::int32_t id, const wchar_t* name) { return SDtd{id, const_cast<wchar_t*>(name), nullptr, nullptr, 0}; }

TEST(DtdAdminCore, NamesAndExtractionRules) {
  CDtdListBlock list({Dtd(1, L"S1000D"), Dtd(2, L"Manual")});
  const struct {
    const wchar_t* name;
    const wchar_t* extraction;
    std::int32_t skip;
    DWORD message;
  } cases[] = {
      {L"", L"%Entity%", 0, 39144},       {L"New", L"", 0, 39144},
      {L"a/b", L"%Entity%", 0, 37002},    {L"a\tb", L"%Entity%", 0, 37002},
      {L"XML", L"%Entity%", 0, 50164},    {L"tocstruct", L"%Entity%", 0, 50164},
      {L"Murok", L"%Entity%", 0, 50164},  {L"s1000d", L"%Entity%", 0, 37017},
      {L"MANUAL", L"%Entity%", 2, 0},     {L"New", L"%Entity%", 0, 0},
      {L"New", L"/a/b", 0, 0},            {L"New", L"%entity%", 0, 37007},
      {L"New", L"/a$b", 0, 37009},
  };
  // A message of 0 means accepted. The skip id leaves one record out of the name test: MANUAL
  // passes with skip 2 because record 2 is the one edited, while s1000d with skip 0 collides with
  // record 1, as case is ignored.
  for (const auto& c : cases) {
    const SDtdCheck check = DtdPropertiesCheck(c.name, c.extraction, list.pList(), c.skip);
    EXPECT_EQ(check.uMessage, c.message) << std::wstring(c.name).size() << " " << c.message;
    // Only 37007 and 37009 come with a text of their own.
    EXPECT_EQ(check.sText.empty(), c.message != 37007 && c.message != 37009);
  }
}

TEST(DtdAdminCore, BuiltInsTypesAndEditedFlags) {
  for (const wchar_t* name : {L"S1000D", L"S1000D-Schema", L"S1000D-XML"}) EXPECT_TRUE(oIsBuiltInDtd(name));
  // Unlike the duplicate test, this comparison is exact: case and a trailing blank count.
  for (const wchar_t* name : {L"s1000d", L"S1000D-xml", L"S1000D "}) EXPECT_FALSE(oIsBuiltInDtd(name));
  // Bit 1 wins over bit 2, and 0x10000 alone names no type.
  EXPECT_EQ(sDtdTypeText(1 | 2), L"SGML");
  EXPECT_EQ(sDtdTypeText(2), L"XML");
  EXPECT_EQ(sDtdTypeText(4 | 0x10000), L"Schema");
  EXPECT_EQ(sDtdTypeText(0x10000), L"???");
  const struct {
    std::int32_t old;
    bool schema, s1000d;
    std::int32_t stored;
  } cases[] = {{2, false, false, 2},           {4, false, false, 0},       {4, true, true, 4 | 0x10000},
               {1 | 0x10000, false, false, 1}, {2 | 0x8000, false, true, 2 | 0x8000 | 0x10000}};
  // The schema and S1000D bits follow the two choices while others stay: 2 | 0x8000 keeps 0x8000
  // and gains 0x10000, and 4 without schema becomes 0.
  for (const auto& c : cases) EXPECT_EQ(iEditedDtdFlags(c.old, c.schema, c.s1000d), c.stored) << c.old;
}

TEST(DtdAdminCore, NewIdIsTheOneNotThereBefore) {
  CDtdListBlock before({Dtd(1, L"A"), Dtd(5, L"B")});
  // Another administrator's DTD 9 came in at the same time as ours, 6.
  CDtdListBlock after({Dtd(1, L"A"), Dtd(5, L"B"), Dtd(6, L"Mine"), Dtd(9, L"Theirs")});
  // Both 6 and 9 are missing from the earlier ids, and 6 is returned; with nothing new the result
  // is 0.
  EXPECT_EQ(iNewDtdId(DtdIds(before.pList()), after.pList()), 6);
  EXPECT_EQ(iNewDtdId(DtdIds(before.pList()), before.pList()), 0);
}

}  // namespace
