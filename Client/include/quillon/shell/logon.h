// The log-on of the main view: the first one takes the user from "-u" and
// the password from the environment variable ZERAN_PASSWORD (read once and
// removed), never from the command line.
#pragma once

#include <functional>
#include <string>

// How a log-on went.
enum class eLogonResult { kLoggedOn, kCancelled };

// The log-on dialog: true when the user logged on through it (it writes the
// user name it used into user).
using FnLogonDialog = std::function<bool(std::wstring& user)>;

// Runs one log-on: the first log-on of the process without a dialog when
// "-u" and ZERAN_PASSWORD are both given and the server accepts them;
// otherwise through the dialog. On success the user name goes to user, the
// rights are read and the logged-on flag is set; a cancelled first log-on
// leaves the process to close, a later one keeps the previous log-on.
eLogonResult eLogon(const FnLogonDialog& dialog, std::wstring& user);
// After a log-on: the project of the call context opens again when it may
// ("ProjReopen" on a first log-on, the same server, visible to the user,
// with rights), else the project choice of the view opens.
void ReopenProject(bool first);

// Whether the server administration command (32775) is allowed: the session
// user's administration right.
bool oAdministrationAllowed();

// The log-on command (32773): logs on and closes the main frame when the
// first log-on is cancelled.
void StartLogon();
