// An XPDL 1.0 workflow definition as the workflow editor holds it: the text,
// its document, the persons and roles read from it, the project's users and
// groups, and the rewriting that makes the document name only those.
//
// Reading (Load) fills the maps and never changes the document; the four
// rewriting operations change the document only, in the order
// RemoveParticipants, WriteParticipants, oReplacePerformers,
// RemoveForeignExtAttributes. A failing XML-layer call throws CXmlError; a
// missing Package where one is needed throws CXmlError(E_POINTER).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "xml/document.h"

// The namespace of every element read and written.
inline constexpr const wchar_t* kXpdlNamespace = L"http://www.wfmc.org/2002/XPDL1.0";

// "User12", "UserGroup3", and the system "Sys".
std::wstring sXpdlUserId(std::uint32_t userId);
std::wstring sXpdlGroupId(std::uint32_t groupId);
inline constexpr const wchar_t* kXpdlSystemId = L"Sys";

// A decoded project identifier: a user id when not 0, else the group id.
struct SXpdlIdentifier {
  int iUserId = 0;
  int iGroupId = 0;
};
SXpdlIdentifier DecodeXpdlIdentifier(const std::wstring& identifier);

// Reference (participant Id or performer text) to the identifier assigned.
using XpdlAssignments = std::map<std::wstring, std::wstring>;

class CXpdlWorkflow {
 public:
  explicit CXpdlWorkflow(std::wstring xpdl) : msXpdl(std::move(xpdl)) {}

  // Parses the text (39031 CVXExceptionW when it is not well-formed XML or
  // carries a document type declaration), reads the participants, the
  // performers and the sending tools' recipients, then the project's users
  // and groups from the server (a failed call leaves those empty).
  void Load();
  // Load without the server: everything but the project's users and groups.
  void LoadDefinition();
  void ReadProjectUsers();

  void RemoveParticipants();
  void RemoveNodes(const std::wstring& xpath);
  void WriteParticipants();
  // False when a performer had no assignment or a sending tool had fewer
  // than two parameters; the rewriting goes on regardless.
  bool oReplacePerformers(const XpdlAssignments& assignments);
  bool oReplaceToolRecipients(const std::wstring& toolId, const XpdlAssignments& assignments);
  void ResolveRecipients(const std::set<std::wstring>& names, const XpdlAssignments& assignments,
                         std::set<std::wstring>& users, std::set<std::wstring>& groups) const;
  void RemoveForeignExtAttributes();

  // Recipient lists: every text between the 1st and 2nd, 3rd and 4th, ...
  // quotation mark; written as "", "\"A\"" or "Array(\"A\") + \"B\"".
  static void ParseNameList(const std::wstring& text, std::set<std::wstring>& names);
  static void FormatNameList(std::wstring& text, const std::set<std::wstring>& names);

  std::wstring msXpdl;
  CXmlDocument mpDoc;
  std::map<std::wstring, std::wstring> mmapHumans;
  std::map<std::wstring, std::wstring> mmapRoles;
  std::map<std::uint32_t, std::wstring> mmapUsers;
  std::map<std::uint32_t, std::wstring> mmapGroups;
  std::map<std::wstring, std::wstring> mmapAssignUsers;
  std::map<std::wstring, std::wstring> mmapAssignGroups;
  std::vector<std::wstring> mvUnknown;

 private:
  void ReadParticipants();
  void ReadPerformers();
  void ReadToolRecipients(const std::wstring& toolId);
  CXmlNode pNewElement(const std::wstring& name);
  void AppendParticipant(CXmlNode& participants, const std::wstring& id, const std::wstring* name,
                         const wchar_t* type);
};
