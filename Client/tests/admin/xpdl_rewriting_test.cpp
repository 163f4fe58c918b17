// Rewriting XPDL workflow definitions for the project's users and groups.
#include <gtest/gtest.h>

#include "quillon/admin/xpdl_workflow.h"
#include "xml/error.h"
#include "xpdl_fixture.h"

namespace {

// "Id:Name:Type" of every participant of every process, in document order.
std::vector<std::wstring> vProcessParticipants(const CXpdlWorkflow& workflow) {
  std::vector<std::wstring> found;
  // The path goes through the process, so the package's own participants are left out. The prefix
  // exists only in the query: the documents use a default namespace, which an unprefixed XPath
  // name would not match.
  for (const CXmlNode& participant : workflow.mpDoc.asNode().selectNodes(
           L"//xpdl:WorkflowProcess/xpdl:Participants/xpdl:Participant"))
    found.push_back(participant.sGetAttribute(L"Id") + L":" + participant.sGetAttribute(L"Name") + L":" +
                    participant.selectSingleNode(L"xpdl:ParticipantType").sGetAttribute(L"Type"));
  return found;
}

// Attribute nodes work as well as elements, which the query for the names of extended attributes
// relies on.
std::vector<std::wstring> vTexts(const CXpdlWorkflow& workflow, const wchar_t* xpath) {
  std::vector<std::wstring> texts;
  for (const CXmlNode& node : workflow.mpDoc.asNode().selectNodes(xpath)) texts.push_back(node.sText());
  return texts;
}

// Runs the four rewriting steps in a fixed order on a loaded definition. Only the performers'
// result is compared with the expected value, and the last step runs whatever that result was.
void RewriteAll(CXpdlWorkflow& workflow, const XpdlAssignments& assignments, bool expected) {
  workflow.RemoveParticipants();
  workflow.WriteParticipants();
  EXPECT_EQ(workflow.oReplacePerformers(assignments), expected);
  workflow.RemoveForeignExtAttributes();
}

// The sample with user 12 Anna, user 14 Bert and group 3 Authors.
CXpdlWorkflow LoadedSample() {
  // The project's users and groups are set by hand after LoadDefinition, which stands in for a
  // full Load and needs no server.
  CXpdlWorkflow workflow(xpdl_test::sSample());
  workflow.LoadDefinition();
  workflow.mmapUsers = {{14, L"Bert"}, {12, L"Anna"}};
  workflow.mmapGroups = {{3, L"Authors"}};
  return workflow;
}

// Maps each reference of the sample to the identifier that replaces it. The kind may change:
// AnnaB, a person, goes to a group, and Rev, a role, goes to a user.
const XpdlAssignments kSampleAssignments = {
    {L"Anna", L"User12"},     {L"AnnaB", L"UserGroup3"}, {L"NoName", L"User14"},    {L"Nobody here", L"User14"},
    {L"PkgOnly", L"User12"}, {L"Both", L"UserGroup3"},  {L"Rev", L"User14"},
};

}  // namespace

TEST(XpdlRewriting, ParticipantsPerformersAndTools) {
  CXpdlWorkflow workflow = LoadedSample();
  RewriteAll(workflow, kSampleAssignments, true);
  // Users come first in id order, then groups, then the system participant. User 12 precedes 14
  // although the fixture lists 14 first, because the map sorts by id.
  EXPECT_EQ(vProcessParticipants(workflow), (std::vector<std::wstring>{L"User12:Anna:HUMAN", L"User14:Bert:HUMAN",
                                                                       L"UserGroup3:Authors:ROLE", L"Sys::SYSTEM"}));
  const CXmlNode sys = workflow.mpDoc.asNode().selectSingleNode(L"//xpdl:Participant[@Id='Sys']");
  // The joined text above looks the same for an empty name and an absent one, so the missing
  // attribute is checked separately.
  EXPECT_FALSE(sys.attributes().getNamedItem(L"Name"));
  // The package keeps its empty Participants element.
  EXPECT_TRUE(workflow.mpDoc.asNode().selectSingleNode(L"/xpdl:Package/xpdl:Participants"));
  EXPECT_FALSE(workflow.mpDoc.asNode().selectSingleNode(L"/xpdl:Package/xpdl:Participants/*"));
  // Performers receive identifiers, while the tool parameters below receive display names. Sys has
  // no assignment and stays as it is.
  EXPECT_EQ(vTexts(workflow, L"//xpdl:Performer"),
            (std::vector<std::wstring>{L"User12", L"User14", L"UserGroup3", L"Sys", L"User12", L"User14", L"User14"}));
  // "Anna Author" names Anna (user 12) and AnnaB (group 3); "Reviewers" Rev
  // (user 14) moves into the first list; "Ghost" is dropped.
  EXPECT_EQ(vTexts(workflow, L"//xpdl:ActualParameter"),
            (std::vector<std::wstring>{L"Array(\"Anna\") + \"Bert\"", L"\"Authors\"", L"\"Subject\"", L"\"Bert\"",
                                       L""}));
  EXPECT_EQ(vTexts(workflow, L"//xpdl:ExtendedAttribute/@Name"), (std::vector<std::wstring>{L"QuillonColor"}));
  // Two elements remain but only one name was found, so an extended attribute without a name must
  // survive the removal.
  EXPECT_EQ(workflow.mpDoc.asNode().selectNodes(L"//xpdl:ExtendedAttribute").length(), 2);
  // Created elements sit in the workflow's namespace without a prefix.
  const std::wstring xml = workflow.mpDoc.sXml();
  // A prefix anywhere in the output would show that an element was created with the query's
  // prefix.
  EXPECT_EQ(xml.find(L"xpdl:"), std::wstring::npos);
}

TEST(XpdlRewriting, ReadAgainFindsProjectAndAssignments) {
  CXpdlWorkflow workflow = LoadedSample();
  RewriteAll(workflow, kSampleAssignments, true);
  // Reading the written text back checks the round trip: every reference found must now be the id
  // of a declared participant, and no recipient may be unknown.
  CXpdlWorkflow again(workflow.mpDoc.sXml());
  again.LoadDefinition();
  EXPECT_EQ(again.mmapHumans, (std::map<std::wstring, std::wstring>{{L"User12", L"Anna"}, {L"User14", L"Bert"}}));
  EXPECT_EQ(again.mmapRoles, (std::map<std::wstring, std::wstring>{{L"UserGroup3", L"Authors"}}));
  for (const auto& [reference, name] : again.mmapAssignUsers) EXPECT_TRUE(again.mmapHumans.count(reference));
  for (const auto& [reference, name] : again.mmapAssignGroups) EXPECT_TRUE(again.mmapRoles.count(reference));
  EXPECT_TRUE(again.mvUnknown.empty());
}

// A process without a Participants element gets one in its place after the header. In the first
// case RedefinableHeader, formalparameters and DataFields disappear, while the header, the
// activities and the transitions stay in order. An empty process ends up with Participants alone.
TEST(XpdlRewriting, ProcessWithoutParticipantsIsRebuilt) {
  const struct {
    const wchar_t* pcBody;
    std::vector<std::wstring> expectedChildren;
  } cases[] = {
      {L"<ProcessHeader/><RedefinableHeader/><formalparameters/><DataFields/><Activities/><Transitions/>",
       {L"ProcessHeader", L"Participants", L"Activities", L"Transitions"}},
      {L"<ProcessHeader/>", {L"ProcessHeader", L"Participants"}},
      {L"", {L"Participants"}},
  };
  for (const auto& test : cases) {
    CXpdlWorkflow workflow(L"<Package xmlns='http://www.wfmc.org/2002/XPDL1.0'><WorkflowProcesses>"
                           L"<WorkflowProcess Id='P1' Name='First'>" +
                           std::wstring(test.pcBody) +
                           L"</WorkflowProcess><WorkflowProcess Id='P2'><DataFields/></WorkflowProcess>"
                           L"</WorkflowProcesses></Package>");
    workflow.LoadDefinition();
    // There are no performers to replace, so even an empty assignment map must report success.
    RewriteAll(workflow, {}, true);
    const CXmlNode first = workflow.mpDoc.asNode().selectSingleNode(L"//xpdl:WorkflowProcess");
    EXPECT_EQ(first.sGetAttribute(L"Id"), L"P1");
    EXPECT_EQ(first.sGetAttribute(L"Name"), L"First");
    std::vector<std::wstring> children;
    for (const CXmlNode& child : first.childNodes()) children.push_back(child.sBaseName());
    EXPECT_EQ(children, test.expectedChildren);
    // A single system participant is found across both processes, so the second process received
    // none. It also keeps its DataFields, which shows that only the first one is rebuilt.
    EXPECT_EQ(vProcessParticipants(workflow), (std::vector<std::wstring>{L"Sys::SYSTEM"}));
    EXPECT_TRUE(workflow.mpDoc.asNode().selectSingleNode(L"//xpdl:WorkflowProcess[@Id='P2']/xpdl:DataFields"));
  }
}

// Performer b has no assignment, so the result is false, yet performer a must still become User5.
TEST(XpdlRewriting, FailuresReportedAndRewritingGoesOn) {
  CXpdlWorkflow workflow(xpdl_test::sPackage(
      L"<Participants><Participant Id='a' Name='Anna'><ParticipantType Type='HUMAN'/></Participant></Participants>"
      L"<Activities><Activity><Performer>a</Performer></Activity><Activity><Performer>b</Performer></Activity>" +
      xpdl_test::sTool(L"SendMail", {L"\"Anna\"", L""}) + xpdl_test::sTool(L"SendMail", {L"\"Anna\""}) +
      xpdl_test::sTool(L"SendMessage", {L"\"Anna\"", L""}) + L"</Activities>"));
  workflow.LoadDefinition();
  workflow.mmapUsers = {{5, L"Eve"}};
  RewriteAll(workflow, {{L"a", L"User5"}}, false);
  EXPECT_EQ(vTexts(workflow, L"//xpdl:Performer"), (std::vector<std::wstring>{L"User5", L"b"}));
  // The first mail tool and the message tool are rewritten, the short one stays.
  EXPECT_EQ(vTexts(workflow, L"//xpdl:ActualParameter"),
            (std::vector<std::wstring>{L"\"Eve\"", L"", L"\"Anna\"", L"\"Eve\"", L""}));
}

// Group 9 is not among the project's groups, so there is no name to write. The recipient is
// dropped from the second parameter, and the rewriting still counts as successful.
TEST(XpdlRewriting, AssignedGroupMissingFromProjectDropsRecipient) {
  CXpdlWorkflow workflow(xpdl_test::sPackage(
      L"<Participants><Participant Id='r' Name='Rev'><ParticipantType Type='ROLE'/></Participant></Participants>"
      L"<Activities>" +
      xpdl_test::sTool(L"SendMessage", {L"", L"\"Rev\""}) + L"</Activities>"));
  workflow.LoadDefinition();
  RewriteAll(workflow, {{L"r", L"UserGroup9"}}, true);
  EXPECT_EQ(vTexts(workflow, L"//xpdl:ActualParameter"), (std::vector<std::wstring>{L"", L""}));
}

// A root other than Package loads without an error, so the missing package shows up only when the
// tools are rewritten.
TEST(XpdlRewriting, ToolsWithoutPackageRaise) {
  CXpdlWorkflow workflow(L"<Other xmlns='http://www.wfmc.org/2002/XPDL1.0'/>");
  workflow.LoadDefinition();
  EXPECT_THROW(workflow.oReplaceToolRecipients(L"SendMail", {}), CXmlError);
}
