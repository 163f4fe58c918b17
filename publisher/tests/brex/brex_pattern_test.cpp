// Value patterns of business rules: XML Schema regular expressions that the
// whole value must match, beside the single values of the same rule, allowed
// and forbidden; a pattern that does not compile leaves the other values.
#include "brex/brex_fixture.h"
#include "library/message_ids.h"

namespace brex_pattern_test {
using namespace brex_fixture;

// The info code and ICN patterns of the S1000D 4.1 default BREX, each beside
// one single value; a forbidden pattern; a pattern that is no regular
// expression.
const char kInfoCodePattern[] = "9[0-9][A-Z]";
const char kIcnPattern[] =
    "ICN-[A-Z0-9]{2,14}-[A-Z0-9]{1,4}-[A-Z0-9]{6,13}-[A-Z0-9]-[A-Z0-9]{5}-[A-Z0-9]{5}-[A-Z]-[0-9]{2}-[0-9]";

class BrexPatternTest : public BrexRunTest {
 protected:
  void SetUp() override {
    Add("brex.xml",
        sBrex4("PAT", "PAT",
               sContext4("", sRule4("R1", "//@infoCode", "2",
                                    sVal4("single", "040", "Description") + sVal4("pattern", kInfoCodePattern, "")) +
                                 sRule4("R2", "//@infoEntityIdent", "2",
                                        sVal4("single", "ICN-C0419-S1000D0364-001-01", "") +
                                            sVal4("pattern", kIcnPattern, "")) +
                                 sRule4("R3", "//@securityClassification", "0",
                                        sVal4("single", "05", "") + sVal4("pattern", "0[6-9]", "")) +
                                 sRule4("R4", "//@applicRefId", "2",
                                        sVal4("single", "app-001", "") + sVal4("pattern", "[A-", "")))));
    Collect();
    mpBrex = &rBrex(sDmc("PAT"));
  }
  // The bits of a module with one element carrying the attribute.
  DWORD uCheck(const std::string& attribute, const std::string& value) {
    CXmlDocument doc = Load(sModule4("DM", "descript", "<v " + attribute + "=\"" + value + "\"/>"));
    mListener.mvEvents.clear();
    return mpBrex->uCheckDmStructRules(doc.documentElement(), DESCRIPT, MSG_ERROR);
  }
  const CBrex* mpBrex = nullptr;
};

TEST_F(BrexPatternTest, PatternsAllowAndForbidWholeValuesBesideSingleValues) {
  const std::wstring source = sDmc("PAT");
  // Read once, and told with the module and the rule; the single value stays.
  EXPECT_EQ(vTexts(pressel_msg::kBREXRuleInvalidRegularExpression), (std::vector<std::wstring>{L"BREX rule: Invalid regular expression (pattern): [A- - "
                                                      L"rule: //@applicRefId (see " + source + L" / R4)"}));
  struct {
    const char* attribute;
    const char* value;
    DWORD bits;
  } cases[] = {
      {"infoCode", "040", 0},
      {"infoCode", "93A", 0},
      {"infoCode", "90Z", 0},
      {"infoCode", "93a", 0x80},
      {"infoCode", "930", 0x80},
      {"infoCode", "93AB", 0x80},  // the whole value must match
      {"infoCode", "A93A", 0x80},
      {"infoCode", "041", 0x80},
      {"infoEntityIdent", "ICN-C0419-S1000D0364-001-01", 0},
      {"infoEntityIdent", "ICN-S1000DBIKE-AAA-D000000-0-U8025-00536-A-04-1", 0},
      {"infoEntityIdent", "ICN-AE-A-000000-A-00000-00000-A-01-1", 0},
      {"infoEntityIdent", "ICN-S1000DBIKE-AAA-D000000-0-U8025-00536-A-04-1.cgm", 0x80},
      {"infoEntityIdent", "icn-s1000dbike-aaa-d000000-0-u8025-00536-a-04-1", 0x80},
      {"infoEntityIdent", "ICN-S1000DBIKE-AAA-D000000-0-U8025-00536-A-4-1", 0x80},
      {"infoEntityIdent", "ICN-C0419-S1000D0364-001-02", 0x80},
      {"securityClassification", "01", 0},
      {"securityClassification", "05", 0x40},
      {"securityClassification", "07", 0x40},
      {"applicRefId", "app-001", 0},
      {"applicRefId", "app-002", 0x80},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(uCheck(c.attribute, c.value), c.bits) << c.attribute << "=" << c.value;
    EXPECT_EQ(vIds(MSG_ERROR).size(), c.bits == 0 ? 0u : 1u) << c.attribute << "=" << c.value;
    EXPECT_EQ(vIds(MSG_WARN).size(), 0u) << c.attribute << "=" << c.value;
  }
  // The lists name the patterns after the values.
  uCheck("infoCode", "93a");
  EXPECT_EQ(vTexts(pressel_msg::kBREXRuleValueNotPermitted), (std::vector<std::wstring>{L"BREX rule: value not permitted: @infoCode='93a' - rule: Use "
                                                      L"(see " + source + L" / R1), permitted values: {040, " +
                                                      sToWString(kInfoCodePattern) + L"}"}));
  uCheck("securityClassification", "07");
  EXPECT_EQ(vTexts(pressel_msg::kBREXRuleValueForbiddenRule), (std::vector<std::wstring>{L"BREX rule: value forbidden: @securityClassification='07' - "
                                                      L"rule: Use (see " + source + L" / R3), forbidden values: "
                                                      L"{05, 0[6-9]}"}));
}

// Escapes of characters that need none, as business rules written for other
// dialects have them, read as the characters; what XML Schema escapes keeps
// its meaning, and a pattern broken otherwise stays invalid.
TEST(BrexPatternText, OrdinaryCharactersEscapedAreTheCharacters) {
  const struct {
    const wchar_t* pattern;
    const wchar_t* value;
    bool valid;
    bool matches;
  } cases[] = {
      {L"((csc0[1-5])|(csc5[1-9]))((\\ )+((csc0[1-5])|(csc5[1-9])))*", L"csc01 csc52", true, true},
      {L"((csc0[1-5])|(csc5[1-9]))((\\ )+((csc0[1-5])|(csc5[1-9])))*", L"csc01csc52", true, false},
      {L"a\\:b", L"a:b", true, true},
      {L"a\\.b", L"a.b", true, true},
      {L"a\\.b", L"axb", true, false},  // an escaped dot is a dot
      {L"\\d{3}", L"041", true, true},
      {L"a\\ [b", L"a b", false, false},
  };
  for (const auto& c : cases) {
    const CBrexPattern pattern(c.pattern);
    EXPECT_EQ(pattern.oIsValid(), c.valid) << sToString(c.pattern);
    EXPECT_EQ(pattern.oMatches(c.value), c.matches) << sToString(c.pattern) << " " << sToString(c.value);
    EXPECT_EQ(pattern.rsGetText(), c.pattern) << "the rule's own text is kept for its messages";
  }
}

}  // namespace brex_pattern_test
