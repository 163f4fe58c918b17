// The steps that remove the content rows of replaced versions from every
// table, in the order that deletes referring rows before the rows they
// refer to; each as its progress label and its statement.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pressel_pubdb_delete {
// One step: the statement is head, the condition (when the step has one)
// and tail.
struct SDeleteStep {
  const char* pcLabel;
  const wchar_t* pcHead;
  const wchar_t* pcTail;
  bool oCondition;
};

// Every step in order (56); step " 29  " removes the user states.
const std::vector<SDeleteStep>& rvGetDeleteSteps();

// The labels and statements for the condition ("PubVersionID IN (...)" or
// "PubID = n"); a republication leaves out the user states' step.
std::vector<std::pair<std::string, std::wstring>> vDeleteStatements(const std::wstring& condition, bool rePub);
}  // namespace pressel_pubdb_delete
