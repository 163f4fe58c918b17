// The steps the document-list commands share: a worker on the list with the
// main lists attached, collecting its rows with the count question, and
// starting it with or without a progress window.
#pragma once

#include "quillon/list/commands/doc_list_cmd.h"
#include "quillon/list/commands/doc_list_cmd_ui.h"

// A worker of the action on the list; the main lists come from the frame.
CThreadDocListAction* pNewDocListWorker(IDocActionList* list, eDocListAction action);
// Collects the marked rows and asks the count question (0: none); false,
// with the worker deleted, when nothing is marked or the answer is not Yes.
bool oCollectAndAsk(CThreadDocListAction*& worker, DWORD question);
// Opens the progress window (title 0: none) and starts the worker.
void LaunchWorker(CThreadDocListAction* worker, const SProgressRequest& progress);
void LaunchWorker(CThreadDocListAction* worker, DWORD progressTitle);
