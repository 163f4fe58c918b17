// Shares, rights, the restart of the computer, and the search-index commands
// that this system does not have.
#pragma once

#include <functional>
#include <string>

// A user share of the folder (`net usershare add`, by argument vector), open
// to the group "zeran" only, never to guests; the DelNetShare record. 40104.
constexpr const char* gpcAccessGroup = "zeran";
bool oAddNetShare(const std::string& folder, const std::string& share);
// True when removed or not present.
bool oDelNetShare(const std::string& share);
// Full access for the group "zeran" as an access entry and, on a folder, as
// its default entry for what is made in it. 40004.
bool oAccessEveryone(const std::string& path, const char* group = gpcAccessGroup);
// The system's restart through the login manager; 40164 when refused.
bool oRebootSystem();
// The restart request; tests put their own in place (null: the login manager).
using RebootRequest = std::function<bool()>;
void SetRebootRequest(RebootRequest request);
// Commands without a form on this system: "not supported on this system" in
// the verbose log, success, no record.
bool oNotSupportedHere(const std::string& command);
// A warning box with the text (UTF-8) and the question whether to repeat;
// true for repeat. A silent run never asks.
bool oAskRetry(const std::string& text);
