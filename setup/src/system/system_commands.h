#pragma once

class CInstCmd;

// Runs the command when it is one of the system commands (services,
// processes, certificates, web server, shares, rights, search index); false
// when it is none of them.
bool oRunSystemCommand(const CInstCmd& command, bool& result);
