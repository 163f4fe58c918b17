// What a command's handler acts on, the step the view takes before it, and
// what the handler gets: the parts of a handler row (command_handlers.h)
// that the view's operations (view_operations.h) run.
#pragma once

#include <cstdint>
#include <functional>

class CZeranView;
class IViewOperations;

// What a handler acts on. The list places need a list active (and, chosen
// in the TOC editor, act on its entry instead); each names the lists the
// handler accepts.
enum class eHandlerPlace {
  kFolderTree,      // the active folder tree
  kList,            // any active list
  kMainLists,       // the documents or the graphics pane's list
  kMainDocuments,   // the documents pane's list
  kMainGraphics,    // the graphics pane's list
  kFileLists,       // a list of documents, graphics or versions
  kDocumentLists,   // a list of documents
  kToc,             // the TOC editor's selected entry: chosen in it, or the editor focused
  kTocEditor,       // the TOC editor wherever the command was chosen; nothing without one
  kFrame,           // nothing to act on: the handler opens its own window
  kView,            // the view's own steps, through its operations; nothing without a view
};

// What the view does before it runs the handler.
enum class eHandlerStep {
  kNone,
  kWaitCursor,   // a wait cursor while the handler runs
  kSaveFirst,    // the TOC editor's save question; Cancel runs nothing
  kDelete,       // the delete flag of the view and a list, then the save question
  kAskDelete,    // as kDelete, then on documents and graphics the delete question
};

// What a handler gets: the command's id (one of its row's block), the
// answer of its step (1 for "deactivate" of the delete question, else 0),
// and the view that runs it with its operations (no view outside one).
struct SCommandCall {
  std::uint32_t muId = 0;
  std::int64_t miAnswer = 0;
  CZeranView* mpView = nullptr;
  IViewOperations* mpOperations = nullptr;
};
using FnCommandHandler = std::function<void(const SCommandCall&)>;
