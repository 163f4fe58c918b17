// What the notes and properties commands hand the note dialog and the file
// properties dialog and read back. The steps run the document dialogs
// modally; tests put their own in place (SetNoteDialog, SetFilePropDialog).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class IDocCommandList;
class QWidget;

struct SNoteDialogRequest {
  std::wstring msName;    // the first file's name, ", ..." for several
  std::wstring msTime;    // the note's time, or now, as local text
  std::wstring msAuthor;
  std::wstring msText;    // in: the note; out: the text entered
  bool mbReadOnly = false;  // no OK, no delete, no message option
  bool mbDelete = false;    // out: the delete button (after its question)
  bool mbMessage = false;   // out: "Send a message to all users of this project"
};

struct SFilePropRequest {
  std::wstring msCaptionName, msFileText, msFolder, msSize, msCreated, msAuthor;
  std::wstring msCheckedOut, msCheckOutDate;
  bool mbMetadata = false;        // the "&Metadata" button is offered
  bool mbLanguageEditable = false;
  std::int32_t miLanguage = -1;   // in: shown (-1 mixed); out: chosen
  IDocCommandList* mpList = nullptr;  // the list whose marked rows are shown
  // The "&Metadata" button: caption, the language chosen, the dialog as parent.
  std::function<void(const std::wstring& caption, std::int32_t language, QWidget* parent)> mfnMetadata;
};

using FnNoteDialog = std::function<bool(SNoteDialogRequest& request)>;
using FnFilePropDialog = std::function<bool(SFilePropRequest& request)>;
void SetNoteDialog(FnNoteDialog dialog);
void SetFilePropDialog(FnFilePropDialog dialog);
// Modal; true on OK.
bool oRunNoteDialog(SNoteDialogRequest& request);
bool oRunFilePropDialog(SFilePropRequest& request);

// The user's full name by id; false when the call failed (reported).
bool oFetchUserName(std::int32_t userId, std::wstring& name);

// The save-file dialog of the notes export, starting in the export folder;
// false on Cancel. Tests give their own.
using FnChooseSavePath = std::function<bool(std::wstring& path)>;
void SetNotesExportChooser(FnChooseSavePath chooser);
bool oChooseNotesExportPath(std::wstring& path);
