// The text of one rules document: lines built from a flow's text items,
// the blocks between the start and end lines, rules and includes.
#pragma once

#include <vector>

#include "fdk/types.h"
#include "rules/node_list.h"

// Appends the document's rules (CRuleEntry) and include names
// (CIncludeEntry) in file order.
void ParseRulesText(const std::vector<SFdkTextItem>& items, CNodeList& rules, CNodeList& includes);
