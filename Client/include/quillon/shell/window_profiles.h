// Window profiles and the settings left by older releases. A profile n is the
// stored layout of the main window (toolbars, panes, placement) under the
// client key's sub-key "WindowProfile<n>"; a run uses one, chosen by
// "-WindowProfile" or by the last run. The start-up runs MigrateSettings,
// OnVersionChange and SelectWindowProfile in this order after the binding
// (the application object's steps of the same names call them).
#pragma once

#include <functional>
#include <string>

#include "win/types.h"

// Records the last TOC of a project in the recent-projects list; true when
// it was recorded.
using FnSetLastToc = std::function<bool(DWORD projectId, DWORD tocId)>;

// Moves the last TOC of releases before the recent-projects list into it and
// removes the window placement and bar states of old releases.
void MigrateSettings();
void MigrateSettings(const FnSetLastToc& setLastToc);
// After a change of the program version: the layout of releases without
// profiles becomes profile 1, every profile loses its stored toolbars, the
// heartbeat interval gets its default and the version is noted.
void OnVersionChange();
void OnVersionChange(const std::wstring& runningVersion);
// Chooses the profile of this run, stores it as the last one and makes it
// the base of the stored layout (sGetWindowProfileKey).
void SelectWindowProfile();
// The profile of the command line: its "-WindowProfile" value when above 0;
// otherwise an error box and 0; 0 without the option.
int iGetWindowProfileOption();
// Removes the seven stored toolbar keys of one profile.
void DeleteProfileToolbarKeys(const std::wstring& clientKey, const std::wstring& profileKey);
// The name of the chosen profile's key below the client key
// ("WindowProfile1" until a profile is chosen).
const std::wstring& sGetWindowProfileKey();
