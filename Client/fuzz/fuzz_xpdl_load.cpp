// Reading and rewriting an XPDL workflow definition from arbitrary bytes
// (taken as Latin-1 text): the outcome is a loaded and rewritten document,
// a CVXExceptionW (parse error) or a CXmlError (no Package), nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fundel/exception.h"
#include "quillon/admin/xpdl_workflow.h"
#include "xml/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CXpdlWorkflow workflow(std::wstring(data, data + size));
  try {
    workflow.LoadDefinition();
    workflow.mmapUsers = {{1, L"Anna"}};
    workflow.mmapGroups = {{2, L"Authors"}};
    XpdlAssignments assignments;
    for (const auto& [reference, name] : workflow.mmapAssignUsers) assignments[reference] = L"User1";
    for (const auto& [reference, name] : workflow.mmapAssignGroups) assignments[reference] = L"UserGroup2";
    workflow.RemoveParticipants();
    workflow.WriteParticipants();
    (void)workflow.oReplacePerformers(assignments);
    workflow.RemoveForeignExtAttributes();
    (void)workflow.mpDoc.sXml();
  } catch (const CVXExceptionW&) {
  } catch (const CXmlError&) {
  }
  return 0;
}
