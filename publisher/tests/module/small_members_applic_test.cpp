// The small members of applicability models and NSN elements: the model
// text setter, the pairing of models, the order of models for the database
// and the error flags of the four forms of an NSN.
#include <gtest/gtest.h>

#include <set>

#include "tags/tag_applic.h"
#include "tags/tag_parts.h"
#include "tags/tag_parts_fixture.h"

namespace small_members_applic_test {

// The fixture builds CTagModel objects through two helpers. Each returned unique_ptr owns its
// model, so a test must keep it alive while a raw pointer from get() is in use.
class SmallMembersApplic : public tag_parts_test::TagPartsTest {
 protected:
  // A null type and an empty type are different inputs: null hands the constructor a null pointer,
  // while L"" hands it a pointer to an empty string.
  std::unique_ptr<CTagModel> pModel(const std::wstring& xml, const wchar_t* type = nullptr) {
    const std::wstring text = type ? type : L"";
    return std::make_unique<CTagModel>(&rModule(2.3), Load(xml), type ? &text : nullptr, false);
  }
  // A model of the text and type with n module numbers.
  std::unique_ptr<CTagModel> pModelWith(const wchar_t* model, const wchar_t* type, int n) {
    // The model 'x' is only a placeholder that SetModel replaces below. With n = 2 the element
    // gets the children 1 and 2, and with n = 0 it gets none.
    std::wstring xml = L"<model model='x'>";
    for (int i = 0; i < n; ++i) xml += L"<moduleno>" + std::to_wstring(i + 1) + L"</moduleno>";
    auto made = pModel(xml + L"</model>", type);
    made->SetModel(model);
    return made;
  }
};

// The All1 flags come from the element as it was built, and SetModel changes the text alone. A
// model built as X stays without the flags when renamed to ALL1, and one built as all1 keeps both
// when renamed to Y.
TEST_F(SmallMembersApplic, SetModelKeepsTheAll1Flag) {
  auto other = pModel(L"<model model='X'/>");
  other->SetModel(L"ALL1");
  EXPECT_EQ(other->rsGetModel(), L"ALL1");
  EXPECT_FALSE(other->oHasAll1());
  EXPECT_FALSE(other->oHasEmptyAll1());
  auto all1 = pModel(L"<model model='all1'/>");
  all1->SetModel(L"Y");
  EXPECT_TRUE(all1->oHasAll1());
  EXPECT_TRUE(all1->oHasEmptyAll1());
}

// SetAndModel links the caller to its argument every time, but links the argument back only if
// that has no partner yet.
TEST_F(SmallMembersApplic, SetAndModelPairsOnlyAFreePartner) {
  auto a = pModel(L"<model model='ALL1'/>");
  auto b = pModel(L"<model model='ALL2'/>");
  auto c = pModel(L"<model model='INLINE2'/>");
  b->SetAndModel(a.get());
  EXPECT_EQ(b->pCGetAndModel(), a.get());
  EXPECT_EQ(a->pCGetAndModel(), b.get()) << "a had no partner: both ways";
  // After this call c points to a, while a and b still point to each other, so a pairing need not
  // be mutual.
  c->SetAndModel(a.get());
  EXPECT_EQ(c->pCGetAndModel(), a.get());
  EXPECT_EQ(a->pCGetAndModel(), b.get()) << "a keeps its partner: one way";
}

// Each pair is compared in both directions. One true and one false give a strict order; false
// twice means the two models are equivalent.
TEST_F(SmallMembersApplic, DatabaseOrderOfModels) {
  const struct {
    const wchar_t *modelA, *typeA;
    int childrenA;
    const wchar_t *modelB, *typeB;
    // The number of children decides only when model and type are equal: 3 sorts before 5, yet A
    // with 9 children sorts before B with none.
    int childrenB;
    bool aFirst, bFirst;
  } cases[] = {
      {L"M", L"T", 3, L"M", L"T", 5, true, false},
      {L"M", L"T", 5, L"M", L"T", 5, false, false},
      {L"A", L"Z", 9, L"B", L"A", 0, true, false},  // the model text decides before the type
      {L"M", L"A", 9, L"M", L"B", 0, true, false},  // then the type before the children
      {L"M", L"", 0, L"m", L"", 0, true, false},    // code units: upper case first
      {L"M", L"T", 0, L"MM", L"T", 0, true, false},
      {L"\xFF21", L"", 0, L"\xD83D\xDE00", L"", 0, false, true},  // U+FF21 is above a surrogate unit
  };
  const SLessTagModelDB less;
  for (const auto& c : cases) {
    auto a = pModelWith(c.modelA, c.typeA, c.childrenA);
    auto b = pModelWith(c.modelB, c.typeB, c.childrenB);
    EXPECT_EQ(less(a.get(), b.get()), c.aFirst) << c.modelA << c.typeA << c.childrenA;
    EXPECT_EQ(less(b.get(), a.get()), c.bFirst) << c.modelA << c.typeA << c.childrenA;
  }
  auto one = pModelWith(L"M", L"T", 2);
  auto same = pModelWith(L"M", L"T", 2);
  auto fewer = pModelWith(L"M", L"T", 1);
  // A std::set drops an element when neither it nor a stored one is less. Here same is equivalent
  // to one and is not inserted, and fewer sorts first because 1 < 2.
  std::set<const CTagModel*, SLessTagModelDB> models{one.get(), same.get(), fewer.get()};
  ASSERT_EQ(models.size(), 2u) << "equal text, type and count are one entry";
  EXPECT_EQ(*models.begin(), fewer.get());
}

// The first form shows that hyphens are dropped from the number. The last gives the whole number
// as well as its parts, 1234 + 56 + 7890123, which sets the multi flag but does not make the NSN
// invalid.
TEST_F(SmallMembersApplic, NsnFlagsOfTheFourForms) {
  using F = CTagNSN;
  const struct {
    const wchar_t* xml;
    const wchar_t* number;
    DWORD flags;
  } cases[] = {
      {L"<nsn nsn='1234-56-789-0123'/>", L"1234567890123", 0},
      {L"<nsn nsc='1234'/>", L"1234", F::NSNPARTSMISSING | F::NSNINVALID},
      {L"<nsn/>", L"", F::NSNNONE | F::NSNINVALID},
      {L"<nsn nsn='1234567890123' nsc='1234' ncb='56' nin3to9='7890123'/>", L"1234567890123", F::NSNMULTI},
  };
  for (const auto& c : cases) {
    const CTagNSN nsn(&rModule(2.3), Load(c.xml), false);
    EXPECT_EQ(nsn.rsGetNSN(), c.number) << c.xml;
    // Each flag is compared on its own, so a flag that is set without being listed in the row
    // fails just like a missing one.
    EXPECT_EQ(nsn.oErrFlagIsNSNPARTS(), (c.flags & F::NSNPARTS) != 0) << c.xml;
    EXPECT_EQ(nsn.oErrFlagIsNSNMULTI(), (c.flags & F::NSNMULTI) != 0) << c.xml;
    EXPECT_EQ(nsn.oErrFlagIsNSNNONE(), (c.flags & F::NSNNONE) != 0) << c.xml;
    EXPECT_EQ(nsn.oErrFlagIsNSNPARTSMISSING(), (c.flags & F::NSNPARTSMISSING) != 0) << c.xml;
    EXPECT_EQ(nsn.oErrFlagIsNSNINVALID(), (c.flags & F::NSNINVALID) != 0) << c.xml;
  }
}

}  // namespace small_members_applic_test
