// Rewriting an XPDL workflow definition so that it names only the project's
// users and groups.
#include "quillon/admin/xpdl_workflow.h"

#include "fundel/text_tests.h"
#include "xml/error.h"

namespace {

constexpr const wchar_t* kProcesses = L"//xpdl:Package/xpdl:WorkflowProcesses/xpdl:WorkflowProcess";
constexpr const wchar_t* kProcessParticipantsList =
    L"//xpdl:Package/xpdl:WorkflowProcesses/xpdl:WorkflowProcess/xpdl:Participants";

// Children that a rebuilt process drops.
bool oDroppedOnRebuild(const std::wstring& localName) {
  for (const wchar_t* dropped : {L"RedefinableHeader", L"FormalParameters", L"DataFields"})
    if (oCompEqualNoCase(localName, dropped)) return true;
  return false;
}

}  // namespace

void CXpdlWorkflow::RemoveNodes(const std::wstring& xpath) {
  // Each match is removed through its own parent, since the matches of one path can lie under
  // different elements.
  for (const CXmlNode& node : mpDoc.asNode().selectNodes(xpath)) node.parentNode().removeChild(node);
}

void CXpdlWorkflow::RemoveParticipants() {
  RemoveNodes(L"//xpdl:Package/xpdl:Participants/xpdl:Participant");
  RemoveNodes(L"//xpdl:Package/xpdl:WorkflowProcesses/xpdl:WorkflowProcess/xpdl:Participants/xpdl:Participant");
}

CXmlNode CXpdlWorkflow::pNewElement(const std::wstring& name) {
  // Without the namespace the new element would not match the xpdl: paths, and WriteParticipants
  // could not find the list it has just inserted.
  return mpDoc.createNode(eXmlElement, name, kXpdlNamespace);
}

void CXpdlWorkflow::AppendParticipant(CXmlNode& participants, const std::wstring& id, const std::wstring* name,
                                      const wchar_t* type) {
  CXmlNode participant = pNewElement(L"Participant");
  CXmlNode participantType = pNewElement(L"ParticipantType");
  participants.appendChild(participant);
  participant.SetAttribute(L"Id", id);
  // A null name leaves the attribute out altogether; the system participant is written this way.
  if (name) participant.SetAttribute(L"Name", *name);
  participant.appendChild(participantType);
  participantType.SetAttribute(L"Type", type);
}

void CXpdlWorkflow::WriteParticipants() {
  CXmlNode participants = mpDoc.asNode().selectSingleNode(kProcessParticipantsList);
  // Without a Participants element the first process is rebuilt, with the new element placed after
  // its first child node.
  if (!participants) {
    CXmlNode created = pNewElement(L"Participants");
    CXmlNode process = mpDoc.asNode().selectSingleNode(kProcesses);
    if (!process) return;
    // A shallow copy: the element with its attributes, without children.
    CXmlNode rebuilt = mpDoc.importNode(process, false);
    // Counts the children taken from the old process, dropped ones included. With ProcessHeader,
    // DataFields and Activities, the header moves at 0, Participants goes in at 1 while DataFields
    // is dropped, and Activities follows.
    int taken = 0;
    // Every pass takes the first child away, by removal or because appendChild moves the node, so
    // the loop ends when the process is empty.
    while (CXmlNode child = process.firstChild()) {
      if (taken == 1) rebuilt.appendChild(created);
      ++taken;
      if (child.eType() == eXmlElement && oDroppedOnRebuild(child.sBaseName()))
        process.removeChild(child);
      else
        rebuilt.appendChild(child);
    }
    // With no child or a single one, no pass saw taken at 1, so the element is still to be added.
    if (taken < 2) rebuilt.appendChild(created);
    CXmlNode parent = process.parentNode();
    // The old process marks the position, so the insertion has to come before its removal.
    parent.insertBefore(rebuilt, process);
    parent.removeChild(process);
    participants = mpDoc.asNode().selectSingleNode(kProcessParticipantsList);
    if (!participants) return;
  }
  if (participants.oHasChildNodes()) RemoveParticipants();
  // The written ids have the form that DecodeXpdlIdentifier reads: user 7 becomes User7, group 7
  // becomes UserGroup7.
  for (const auto& [id, name] : mmapUsers) AppendParticipant(participants, sXpdlUserId(id), &name, L"HUMAN");
  for (const auto& [id, name] : mmapGroups) AppendParticipant(participants, sXpdlGroupId(id), &name, L"ROLE");
  AppendParticipant(participants, kXpdlSystemId, nullptr, L"SYSTEM");
}

bool CXpdlWorkflow::oReplacePerformers(const XpdlAssignments& assignments) {
  bool result = true;
  for (CXmlNode performer : mpDoc.asNode().selectNodes(L".//xpdl:Performer")) {
    const std::wstring text = performer.sText();
    // The system performer needs no assignment and does not affect the result. Any other performer
    // without one keeps its text and makes the result false, while the remaining performers are
    // still replaced.
    if (text == kXpdlSystemId) continue;
    if (auto assigned = assignments.find(text); assigned != assignments.end())
      performer.SetText(assigned->second);
    else
      result = false;
  }
  // Both results are stored before they are combined; with the calls inside the && a failure for
  // mail would skip the messages.
  const bool mail = oReplaceToolRecipients(L"SendMail", assignments);
  const bool message = oReplaceToolRecipients(L"SendMessage", assignments);
  return result && mail && message;
}

bool CXpdlWorkflow::oReplaceToolRecipients(const std::wstring& toolId, const XpdlAssignments& assignments) {
  const CXmlNode package = mpDoc.asNode().selectSingleNode(L"xpdl:Package");
  if (!package) throw CXmlError(E_POINTER, L"The workflow has no Package element.");
  for (const CXmlNode& tool : package.selectNodes(L".//xpdl:Tool[@Id = '" + toolId + L"']")) {
    const CXmlNodeList parameters = tool.selectNodes(L"xpdl:ActualParameters/xpdl:ActualParameter");
    // Tools handled before this one keep their new recipients when the method gives up here.
    if (parameters.length() < 2) return false;
    // Both parameters feed the same two sets, because an assignment may change the sort of
    // recipient: a name from the role list assigned to User7 ends up among the users in the first
    // parameter.
    std::set<std::wstring> users, groups;
    for (LONG i = 0; i < 2; ++i) {
      std::set<std::wstring> names;
      ParseNameList(parameters.item(i).sText(), names);
      ResolveRecipients(names, assignments, users, groups);
    }
    std::wstring text;
    FormatNameList(text, users);
    parameters.item(0).SetText(text);
    // FormatNameList clears text first, so the users do not leak into the groups. An empty set
    // writes an empty parameter.
    FormatNameList(text, groups);
    parameters.item(1).SetText(text);
  }
  return true;
}

void CXpdlWorkflow::ResolveRecipients(const std::set<std::wstring>& names, const XpdlAssignments& assignments,
                                      std::set<std::wstring>& users, std::set<std::wstring>& groups) const {
  // Adds the project name of every assigned participant called name; stops
  // at the first assignment to a user or group the project lacks.
  auto resolve = [&](const std::wstring& name, const std::map<std::wstring, std::wstring>& participants) {
    for (const auto& [id, participantName] : participants) {
      if (participantName != name) continue;
      const auto assigned = assignments.find(id);
      // A participant without an assignment is passed over, and another one with the same name can
      // still supply a recipient.
      if (assigned == assignments.end()) continue;
      const SXpdlIdentifier decoded = DecodeXpdlIdentifier(assigned->second);
      // A user number wins; the group number is looked at when the user number is 0.
      if (decoded.iUserId != 0) {
        const auto user = mmapUsers.find(static_cast<std::uint32_t>(decoded.iUserId));
        if (user == mmapUsers.end()) return;
        users.insert(user->second);
      } else {
        const auto group = mmapGroups.find(static_cast<std::uint32_t>(decoded.iGroupId));
        if (group == mmapGroups.end()) return;
        groups.insert(group->second);
      }
    }
  };
  for (const std::wstring& name : names) {
    // Both maps are searched whichever parameter the name came from, and the assigned identifier
    // alone decides between users and groups.
    resolve(name, mmapRoles);
    resolve(name, mmapHumans);
  }
}

void CXpdlWorkflow::RemoveForeignExtAttributes() {
  for (const CXmlNode& attribute : mpDoc.asNode().selectNodes(L".//xpdl:ExtendedAttribute")) {
    // Attributes without a Name stay. Of the named ones, those whose name contains Quillon
    // anywhere, in this spelling, are kept.
    if (!attribute.attributes().getNamedItem(L"Name")) continue;
    if (attribute.sGetAttribute(L"Name").find(L"Quillon") != std::wstring::npos) continue;
    attribute.parentNode().removeChild(attribute);
  }
}
