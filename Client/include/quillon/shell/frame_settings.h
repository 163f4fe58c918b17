// The user's client options in the section "Settings": read when the main
// frame is built, written back when it goes. In between they live in the
// process-wide values (globals.h).
#pragma once

#include <string>

#include "win/types.h"

// Folder columns of the documents and graphics panes: read when the frame
// builds its panes, written at exit.
struct SPaneSplits {
  bool mbDocuments = true;
  bool mbGraphics = true;
};

// Sets the call context for a fresh frame (no user, the latest recent
// project, the client's version id), reads the options, resets the rights
// and hands the site's diagnosis settings to the server connection.
void ReadFrameSettings();
// Writes the options back; "DontAskAgain" only when the set is not empty,
// "LastServer" only when a project was opened in this run.
void WriteFrameSettings(const SPaneSplits& splits);
// "SplitDoc" and "SplitImg" (1 when missing).
SPaneSplits ReadPaneSplits();
