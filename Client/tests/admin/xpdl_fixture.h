// XPDL texts for the workflow tests.
#pragma once

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

namespace xpdl_test {

// The sample definition of tests/admin/data (UTF-8 file as wide text).
inline std::wstring sSample() {
  std::ifstream in(QUILLON_ADMIN_DATA "/sample.xpdl", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  return std::wstring(text.begin(), text.end());  // the fixture is ASCII
}

// A package with one process around the body.
inline std::wstring sPackage(const std::wstring& processBody) {
  return L"<Package xmlns='http://www.wfmc.org/2002/XPDL1.0' Id='T'><WorkflowProcesses>"
         L"<WorkflowProcess Id='P'>" +
         processBody + L"</WorkflowProcess></WorkflowProcesses></Package>";
}

// An activity with a tool of that Id and these parameter texts.
inline std::wstring sTool(const std::wstring& id, std::initializer_list<std::wstring> parameters) {
  std::wstring text = L"<Activity><Implementation><Tool Id='" + id + L"'><ActualParameters>";
  for (const std::wstring& parameter : parameters) text += L"<ActualParameter>" + parameter + L"</ActualParameter>";
  return text + L"</ActualParameters></Tool></Implementation></Activity>";
}

}  // namespace xpdl_test
