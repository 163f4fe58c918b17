// The local publishing environment of viewer runs below the main working
// folder W: W/__Publish (the unpacked environment archive), its working
// folder __WorkPublish (publish.xml and the preview style sheets), the viewer
// folder Leafscope (archive, install marker, job folder) and DTDs.
#pragma once

#include <functional>
#include <string>

// The folders and files of the environment, for the current main working folder.
std::wstring sPublishRoot();
std::wstring sPublisherWorkFolder();
std::wstring sViewerFolder();
std::wstring sViewerJobFolder();
std::wstring sEnvironmentArchive();
std::wstring sInstallMarker();
inline constexpr const wchar_t* kEnvironmentArchiveServerPath = L"..\\Publish\\Leafscope\\ZERAN_PublishIETD.zip";

// Brings one local DTD up to date (name, with the attribute-list file).
using FnUpdateLocalDtd = std::function<bool(const std::wstring& name, bool attlist)>;
// Replaces the DTD step (empty: the client's own); returns the previous one.
FnUpdateLocalDtd SetLocalDtdUpdater(FnUpdateLocalDtd updater);

// Makes the environment ready for a run: fetched, unpacked, configured and
// with current DTDs (unless left alone). False after the step's message.
bool oPrepareViewerPublishing(bool needInstallation, bool leaveDtdsAlone);

// True for a name of letters, digits and "_" that does not begin with a
// digit; else 50193.
bool oCheckViewerProjectName(const std::wstring& name);

// The developer machine's files that developer mode reads: the database
// note file and the working configuration copied over publish.xml. Settings
// of the client's key; empty (nothing done) by default.
inline constexpr const wchar_t* kSettingDevDatabaseNote = L"DevPublishDatabaseFile";
inline constexpr const wchar_t* kSettingDevWorkConfig = L"DevPublishWorkConfig";
