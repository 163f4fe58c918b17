// The list of exit codes, install-command ids and setup messages.
#pragma once

#include <functional>
#include <string>

// $TMPDIR (else "/tmp") followed by "/Setup.ErrCodes.txt".
std::string sGetErrorCodeListPath();
// The text between the first "<Version>" and the next "</Version>" of
// res/Setup.xml beside the running program; "???" when missing.
std::string sGetApplicationVersion();
// The installer library's file version from its version resource; empty
// when none can be read.
std::string sGetEngineVersion();
// The list's text: banner, the version lines (each left out when empty),
// exit codes, command ids 1-84 named by `commandName` (empty:
// "UnknownCommandId<id>") and the English messages, lines joined with CR LF.
std::string sErrorCodeListText(const std::string& engineVersion, const std::string& applicationVersion,
                               const std::function<std::string(int)>& commandName);
// The first name of an install command id; "UnknownCommandId<id>" when
// no row has it.
std::string sGetInstCmdName(int id);
