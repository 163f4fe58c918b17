// The reader of the plug-in's blocks in a read/write rules document.
#pragma once

#include "fdk/types.h"
#include "rules/node_list.h"

// Reads the rules document and its includes into the rule list (of
// CRuleEntry). False when the rules document itself does not open; the
// includes' failures are only reported on the console.
bool ReadRulesFile(const SFdkFilePath& rulesFile, CNodeList& rules);
