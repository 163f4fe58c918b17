// The document lists in the main frame's panes: the versions list (kind 2,
// id 1458), the folder frames of the documents and graphics panes (base ids
// 1138 and 1185), and the note and preview panes' controls.
#pragma once

class CDocumAction;
class IFrameServices;
class CNoteCtrl;
class CPreviewCtrl;
class CSplitterListCtrl;

// The lists go into the frame's panes; the lists reach the panes through the
// frame until DetachFrameLists.
void AttachFrameLists(IFrameServices* frame);
void DetachFrameLists();
// Fills the list of a pane again, keeping its marked rows.
void FillFrameList(IFrameServices* frame, int paneId);
void SaveFrameListColumns(IFrameServices* frame);
// Fills the main documents and graphics lists again, keeping their marked rows.
void RefillMainLists();
// Worker report 17: the owning list of the action updates its row.
void UpdateListRow(const CDocumAction* action);

inline constexpr int kDocumentsFrameId = 1138;
inline constexpr int kGraphicsFrameId = 1185;
CSplitterListCtrl* pFrameFolders(bool documents);
CNoteCtrl* pFrameNote();
CPreviewCtrl* pFramePreview();
// The pane's list with its folder column (filled from the tree) or as the
// plain list of all files; false when the pane is hidden or the tree failed.
bool oShowFrameFolders(bool documents, bool withFolders, bool collapse, bool keepMarked, bool resetFilters);
