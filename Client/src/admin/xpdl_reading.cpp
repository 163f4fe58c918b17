// Reading an XPDL workflow definition: identifiers, recipient lists and Load.
#include "quillon/admin/xpdl_workflow.h"

#include <cwchar>

#include "fundel/xml_dom.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/session_calls.h"

namespace {

// This path reaches the participants of the processes; those directly under Package are not read,
// though RemoveParticipants deletes both.
constexpr const wchar_t* kProcessParticipants =
    L"//xpdl:Package/xpdl:WorkflowProcesses/xpdl:WorkflowProcess/xpdl:Participants/xpdl:Participant";

// A signed decimal number at the start of the text after skip characters;
// 0 when there are no digits.
int iNumberAfter(const std::wstring& text, std::size_t skip) {
  // The length test keeps the pointer inside the text: "User" with skip 4 has nothing left and
  // gives 0.
  if (text.size() <= skip) return 0;
  return static_cast<int>(std::wcstol(text.c_str() + skip, nullptr, 10));
}

}  // namespace

std::wstring sXpdlUserId(std::uint32_t userId) { return L"User" + std::to_wstring(userId); }
std::wstring sXpdlGroupId(std::uint32_t groupId) { return L"UserGroup" + std::to_wstring(groupId); }

SXpdlIdentifier DecodeXpdlIdentifier(const std::wstring& identifier) {
  SXpdlIdentifier decoded;
  // The skips are the lengths of "User" and "UserGroup". For "UserGroup12" the rest after 4 is
  // "Group12", which has no digits and gives 0, so the second try after 9 finds group 12. "User12"
  // is settled as user 12 at once. The prefix itself is not compared.
  decoded.iUserId = iNumberAfter(identifier, 4);
  if (decoded.iUserId == 0) decoded.iGroupId = iNumberAfter(identifier, 9);
  return decoded;
}

// Collects what stands between pairs of quotes and ignores the rest, so it reads back both forms
// that FormatNameList writes. Array("A") + "B" yields A and B. Names are added to the set without
// clearing it, and a quote without a partner ends the search.
void CXpdlWorkflow::ParseNameList(const std::wstring& text, std::set<std::wstring>& names) {
  std::size_t position = 0;
  while (true) {
    const std::size_t open = text.find(L'"', position);
    if (open == std::wstring::npos) return;
    const std::size_t close = text.find(L'"', open + 1);
    if (close == std::wstring::npos) return;
    names.insert(text.substr(open + 1, close - open - 1));
    // Going on behind the closing quote keeps it from being taken for the next opening one.
    position = close + 1;
  }
}

void CXpdlWorkflow::FormatNameList(std::wstring& text, const std::set<std::wstring>& names) {
  text.clear();
  if (names.empty()) return;
  auto quoted = [](const std::wstring& name) { return L"\"" + name + L"\""; };
  if (names.size() == 1) {
    text = quoted(*names.begin());
    return;
  }
  // Just the first name is wrapped: the set A, B, C becomes Array("A") + "B" + "C".
  text = L"Array(" + quoted(*names.begin()) + L")";
  for (auto name = std::next(names.begin()); name != names.end(); ++name) text += L" + " + quoted(*name);
}

void CXpdlWorkflow::Load() {
  LoadDefinition();
  ReadProjectUsers();
}

void CXpdlWorkflow::LoadDefinition() {
  CheckMSXML6W();
  mpDoc = pCXMLCreateInstanceW();
  // The layer refuses a document type declaration: no DTD is read, no
  // entity substituted, nothing fetched.
  mpDoc.SetProhibitDTD(true);
  mpDoc.SetResolveExternals(false);
  if (!mpDoc.loadXML(msXpdl)) XMLThrowParserErrorW(mpDoc);
  // The xpdl prefix must be bound before the first XPath query. Participants are then read before
  // performers, because ReadPerformers looks its ids up in the maps filled by ReadParticipants.
  mpDoc.SetSelectionNamespaces(std::wstring(L"xmlns:xpdl='") + kXpdlNamespace + L"'");
  ReadParticipants();
  ReadPerformers();
}

void CXpdlWorkflow::ReadParticipants() {
  for (const CXmlNode& participant : mpDoc.asNode().selectNodes(kProcessParticipants)) {
    const std::wstring type = sXMLGetAttrib(participant.selectSingleNode(L"xpdl:ParticipantType"), L"Type");
    const std::wstring id = sXMLGetAttrib(participant, L"Id");
    std::wstring name = sXMLGetAttrib(participant, L"Name");
    // A participant without a name goes by its id, so later searches by name can still find it.
    if (name.empty()) name = id;
    // Participants of other types, such as SYSTEM, go into neither map.
    if (type == L"HUMAN")
      mmapHumans[id] = name;
    else if (type == L"ROLE")
      mmapRoles[id] = name;
  }
}

void CXpdlWorkflow::ReadPerformers() {
  for (const CXmlNode& performer : mpDoc.asNode().selectNodes(L".//xpdl:Performer")) {
    const std::wstring text = performer.sText();
    // Roles are tried first, so an id present in both maps is assigned as a group. A performer
    // that is no participant is offered as a user under its own text, except for the system id.
    if (auto role = mmapRoles.find(text); role != mmapRoles.end())
      mmapAssignGroups[text] = role->second;
    else if (auto human = mmapHumans.find(text); human != mmapHumans.end())
      mmapAssignUsers[text] = human->second;
    else if (text != kXpdlSystemId)
      mmapAssignUsers[text] = text;
  }
  ReadToolRecipients(L"SendMail");
  ReadToolRecipients(L"SendMessage");
}

void CXpdlWorkflow::ReadToolRecipients(const std::wstring& toolId) {
  // The sets gather the names of all tools with this id, so a name used in several tools is looked
  // up once.
  std::set<std::wstring> persons, roles;
  for (const CXmlNode& tool : mpDoc.asNode().selectNodes(L".//xpdl:Tool[@Id = '" + toolId + L"']")) {
    const CXmlNodeList parameters = tool.selectNodes(L"xpdl:ActualParameters/xpdl:ActualParameter");
    if (parameters.length() < 2) return;
    ParseNameList(parameters.item(0).sText(), persons);
    ParseNameList(parameters.item(1).sText(), roles);
  }
  auto assignNames = [this](const std::set<std::wstring>& names,
                            const std::map<std::wstring, std::wstring>& participants,
                            std::map<std::wstring, std::wstring>& target) {
    for (const std::wstring& name : names) {
      bool found = false;
      // Recipient lists carry names while the maps are keyed by id, hence the full scan. Two
      // participants with the same name are both put into target.
      for (const auto& [id, participantName] : participants)
        if (participantName == name) {
          target[id] = name;
          found = true;
        }
      if (!found) mvUnknown.push_back(name);
    }
  };
  assignNames(persons, mmapHumans, mmapAssignUsers);
  assignNames(roles, mmapRoles, mmapAssignGroups);
}

void CXpdlWorkflow::ReadProjectUsers() {
  std::vector<SClientIdName> users, groups;
  // When the call fails, the user and group maps stay as they were and Load ends without an error
  // from here.
  if (!oRpcGetUsersAndGroups(rSession(), users, groups)) return;
  for (const SClientIdName& user : users) mmapUsers[static_cast<std::uint32_t>(user.iId)] = user.sName;
  for (const SClientIdName& group : groups) mmapGroups[static_cast<std::uint32_t>(group.iId)] = group.sName;
}
