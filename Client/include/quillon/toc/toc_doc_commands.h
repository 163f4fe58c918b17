// The document of the selected TOC entry: its record in the document
// language (mpDocRecord), the document commands that record allows (also
// written into the main view's command flags), and the
// commands run on it through the document list's own operations (the
// check-in, check-out and undo workers, opening, export, the data module
// view, the file properties dialog). No widgets: the user is reached
// through the document operations' user interface.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "quillon/operations/docum.h"
#include "quillon/toc/toc_model.h"
#include "quillon/toc/toc_rules.h"

class CDocumListCtrl;
class IDocActionList;

namespace quillon {

class CTocDocCommands {
 public:
  // Reads the record of the document by its number and sets the flags of the
  // document commands; false (all off) when it has no file in the document
  // language or its row cannot be read.
  bool oReadDocRecord(std::int32_t docNumber);
  // Frees the record; every document command is off.
  void Clear();
  const CDocumAction* pGetRecord() const { return mpDocRecord.get(); }
  // A flag of the document commands (DocCommandsFor).
  bool oIsOn(eViewFlag flag) const { return oFlag(mFlags, flag); }
  // A document command as the record allows it: by its rule over the
  // flags, a program of the read-with (edit-with) block by Read (Edit).
  bool oIsCommandOn(UINT command) const;
  // The lower-case extension of the record's file name (empty without one).
  std::wstring sGetExtension() const;

  // Reads the record of the entry's document and runs the command's step on
  // it when the record allows the command; false when the id is no document
  // command.
  bool oRunOnEntry(const STocNode* entry, UINT command, const std::function<void(CTocDocCommands&)>& step);
  // The document commands: those of the tree menu's Document pop-up and its
  // Read With and Edit With pop-ups, and the programs of those two blocks.
  static bool oIsDocCommand(UINT command);

  // The commands on the record last read; each does nothing without one.
  void CheckInDocument();
  void TempCheckInDocument();
  void CheckOutDocument();
  void UndoCheckOutDocument();
  // program: -1 the default program, 0 choose one, else a command id of the
  // edit-with (read-with) range.
  void EditDocument(std::int32_t program);
  void ReadDocument(std::int32_t program);
  void ExportDocument();
  void ShowDataModuleView();
  void ShowDocumentProperties();

  // The documents list whose row follows an edit, and the list the workers
  // report to (null: the main documents list).
  CDocumListCtrl* mpList = nullptr;
  IDocActionList* mpWorkerList = nullptr;

 private:
  // The main view's flags of the document commands follow the record.
  void WriteViewFlags() const;
  // Reads the record again by its file id; false when the row is gone.
  bool oRefresh();
  // The record as an action on the documents list.
  CDocumAction Action() const;
  void StartWorker(std::int32_t action);
  bool oCheckedOutByMe() const;

  std::unique_ptr<CDocumAction> mpDocRecord;
  CommandFlags mFlags{};
};

}  // namespace quillon
