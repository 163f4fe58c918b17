// Texts and images of workflow states, steps and object kinds.
#include "quillon/admin/wf_types.h"
#include "quillon/base/message_ids.h"

std::vector<std::wstring> vWfStateNames(eLanguage language) {
  // The state value itself is the index, so every enumerator written here must stay below 11.
  // Slots that get no text remain empty strings.
  std::vector<std::wstring> names(11);
  names[eWfActGroupActive] = sGetErrorTextW(language, quillon_msg::kGroupActive);
  names[eWfActActive] = sGetErrorTextW(language, quillon_msg::kActive);
  names[eWfActSuspended] = sGetErrorTextW(language, quillon_msg::kSuspended);
  names[eWfActWaiting] = sGetErrorTextW(language, quillon_msg::kWaiting);
  return names;
}

std::wstring sWfStateName(const std::vector<std::wstring>& names, int state) {
  // With the 11 names of vWfStateNames, state 10 is still read, while 11 or -1 gives an empty text
  // instead of an access outside the vector.
  if (state < 0 || static_cast<std::size_t>(state) >= names.size()) return {};
  return names[static_cast<std::size_t>(state)];
}

SWfStepShown WfStepShown(int step) {
  switch (step) {
    case eWfStepStart: return {L"START", 1, 1};
    case eWfStepFinish: return {L"READY", 2, 2};
    case eWfStepAbort: return {L"ABORT", 3, 3};
    case eWfStepCancel: return {L"STOP", 4, 4};
    default: return {L"", 0, 0};
  }
}

SWfKindShown WfKindShown(int kind) {
  switch (kind) {
    case 1: return {50510, 5, 5};
    case 2: return {50649, 6, 6};
    case 4: return {50809, 7, 7};
    // Kinds are matched as whole values, not as bits: 3 ends here although it equals 1 | 2. The
    // last field is then -1, not 0.
    default: return {0, 0, -1};
  }
}
