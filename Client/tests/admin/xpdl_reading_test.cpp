// Reading XPDL workflow definitions: recipient lists, identifiers, Load.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fundel/exception.h"
#include "quillon/admin/xpdl_workflow.h"
#include "xpdl_fixture.h"

using Names = std::set<std::wstring>;
using TextMap = std::map<std::wstring, std::wstring>;

// A name is whatever stands between a pair of quotes, and text outside the quotes is skipped. An
// unclosed quote yields nothing, so only Anna comes out of the second case, while an empty pair
// yields one empty name. The set merges the repeated Bert.
TEST(XpdlNameList, ParseTable) {
  const struct {
    const wchar_t* pcText;
    Names expected;
  } cases[] = {
      {L"Anna, Bert", {}},
      {L"\"Anna\" \"Bert", {L"Anna"}},
      {L"\"\"", {L""}},
      {L"Array(\"Bert\") + \"Anna\" + \"Bert\"", {L"Anna", L"Bert"}},
      {L"x\"a b\"y\"c\"", {L"a b", L"c"}},
  };
  for (const auto& test : cases) {
    Names names;
    CXpdlWorkflow::ParseNameList(test.pcText, names);
    // Narrowing character by character is enough for the failure message, as the table's texts are
    // ASCII.
    EXPECT_EQ(names, test.expected) << std::string(test.pcText, test.pcText + std::wcslen(test.pcText)).c_str();
  }
}

// A single name is only quoted; from two names on, the first is wrapped in Array() and the others
// are joined with plus signs. The set sorts the names, so Bert and Anna are written with Anna
// first.
TEST(XpdlNameList, FormatTableAndReadBack) {
  const struct {
    Names names;
    const wchar_t* pcExpected;
  } cases[] = {
      {{}, L""},
      {{L"Anna"}, L"\"Anna\""},
      {{L"Bert", L"Anna"}, L"Array(\"Anna\") + \"Bert\""},
      {{L"A", L"B", L"C"}, L"Array(\"A\") + \"B\" + \"C\""},
  };
  for (const auto& test : cases) {
    // The old content shows that formatting replaces the text instead of appending to it, even for
    // an empty set.
    std::wstring text = L"old";
    CXpdlWorkflow::FormatNameList(text, test.names);
    EXPECT_EQ(text, test.pcExpected);
    Names again;
    CXpdlWorkflow::ParseNameList(text, again);
    EXPECT_EQ(again, test.names);
  }
}

// An id of 0 means none, so Sys and a bare User give 0 for both. UserGroup15 also begins with User
// but must set only the group id. In the last case the blank is skipped and the number ends at the
// x, giving 12.
TEST(XpdlIdentifier, DecodeTable) {
  const struct {
    const wchar_t* pcText;
    int iUser, iGroup;
  } cases[] = {
      {L"User7", 7, 0}, {L"UserGroup15", 0, 15}, {L"Sys", 0, 0}, {L"User", 0, 0}, {L"User 12x", 12, 0},
  };
  for (const auto& test : cases) {
    const SXpdlIdentifier decoded = DecodeXpdlIdentifier(test.pcText);
    EXPECT_EQ(decoded.iUserId, test.iUser);
    EXPECT_EQ(decoded.iGroupId, test.iGroup);
  }
  EXPECT_EQ(sXpdlUserId(12), L"User12");
  EXPECT_EQ(sXpdlGroupId(3), L"UserGroup3");
}

TEST(XpdlReading, SampleDefinition) {
  CXpdlWorkflow workflow(xpdl_test::sSample());
  workflow.LoadDefinition();
  // NoName shows its own id as its name, and Both is expected among humans and roles alike.
  EXPECT_EQ(workflow.mmapHumans, (TextMap{{L"Anna", L"Anna Author"}, {L"Anna2", L"anna author"},
                                          {L"AnnaB", L"Anna Author"}, {L"Both", L"Role both"},
                                          {L"NoName", L"NoName"}}));
  EXPECT_EQ(workflow.mmapRoles, (TextMap{{L"Both", L"Role both"}, {L"Rev", L"Reviewers"}}));
  // Package participants do not count; "Sys" is no reference; a role wins.
  EXPECT_EQ(workflow.mmapAssignUsers,
            (TextMap{{L"Anna", L"Anna Author"}, {L"AnnaB", L"Anna Author"}, {L"NoName", L"NoName"},
                     {L"Nobody here", L"Nobody here"}, {L"PkgOnly", L"PkgOnly"}}));
  EXPECT_EQ(workflow.mmapAssignGroups, (TextMap{{L"Both", L"Role both"}, {L"Rev", L"Reviewers"}}));
  // Once per tool kind and parameter position.
  EXPECT_EQ(workflow.mvUnknown, (std::vector<std::wstring>{L"Ghost", L"Ghost", L"Ghost"}));
  // LoadDefinition reads only the text, so the project's users stay empty.
  EXPECT_TRUE(workflow.mmapUsers.empty());
}

// The second mail tool has one parameter, which also discards the complete first one, so its Anna
// never becomes a reference. Rev and Lost therefore come from the message tool alone. Rev is
// resolved to its participant id r, while Lost matches nobody and is reported as unknown.
TEST(XpdlReading, ShortSendMailVoidsEveryMailTool) {
  CXpdlWorkflow workflow(xpdl_test::sPackage(
      L"<Participants><Participant Id='a' Name='Anna'><ParticipantType Type='HUMAN'/></Participant>"
      L"<Participant Id='r' Name='Rev'><ParticipantType Type='ROLE'/></Participant></Participants>"
      L"<Activities>" +
      xpdl_test::sTool(L"SendMail", {L"\"Anna\"", L"\"Rev\""}) + xpdl_test::sTool(L"SendMail", {L"\"Anna\""}) +
      xpdl_test::sTool(L"SendMessage", {L"\"Lost\"", L"\"Rev\""}) + L"</Activities>"));
  workflow.LoadDefinition();
  EXPECT_TRUE(workflow.mmapAssignUsers.empty());
  EXPECT_EQ(workflow.mmapAssignGroups, (TextMap{{L"r", L"Rev"}}));
  EXPECT_EQ(workflow.mvUnknown, (std::vector<std::wstring>{L"Lost"}));
}

TEST(XpdlReading, ForeignNamespaceGivesEmptyMaps) {
  std::wstring text = xpdl_test::sSample();
  const std::wstring ours = kXpdlNamespace;
  // Only the namespace changes, so the text stays well formed. The load must then find nothing,
  // without raising an error.
  text.replace(text.find(ours), ours.size(), L"http://www.wfmc.org/2008/XPDL2.1");
  CXpdlWorkflow workflow(text);
  workflow.LoadDefinition();
  EXPECT_TRUE(workflow.mmapHumans.empty() && workflow.mmapRoles.empty() && workflow.mmapAssignUsers.empty() &&
              workflow.mmapAssignGroups.empty() && workflow.mvUnknown.empty());
}

// The cases are an unclosed document, an entity declared in an internal DTD and a reference to an
// external DTD. Each must raise the same error.
TEST(XpdlReading, RefusedTextsTable) {
  const wchar_t* cases[] = {
      L"<Package xmlns='http://www.wfmc.org/2002/XPDL1.0'><Participants>",
      (L"<!DOCTYPE Package [<!ENTITY who \"Anna\">]><Package xmlns='http://www.wfmc.org/2002/XPDL1.0'>"
       L"<Performer>&who;</Performer></Package>"),
      L"<!DOCTYPE Package SYSTEM \"http://example.invalid/xpdl.dtd\"><Package/>",
  };
  for (const wchar_t* text : cases) {
    CXpdlWorkflow workflow(text);
    // The exception is caught by hand because its error id is checked as well; EXPECT_THROW would
    // test only the type.
    try {
      workflow.LoadDefinition();
      ADD_FAILURE() << "loaded";
    } catch (const CVXExceptionW& error) {
      EXPECT_EQ(error.uGetErrID(), 39031u);
    }
    EXPECT_TRUE(workflow.mmapAssignUsers.empty());
  }
}
