// The document lists in the main frame's panes: the versions list (kind 2,
// id 1458) and, until the folder frames hold them, plain lists of all
// documents and graphics (folder -1).
#pragma once

class CDocumAction;
class CMainFrame;

void AttachFrameLists(CMainFrame* frame);
// Fills the list of a pane again, keeping its marked rows.
void FillFrameList(CMainFrame* frame, int paneId);
void SaveFrameListColumns(CMainFrame* frame);
// Worker report 17: the owning list of the action updates its row.
void UpdateListRow(const CDocumAction* action);
