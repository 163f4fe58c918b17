// The TOC editor's rules without widgets: which document commands a
// document record allows, the shape of the tree's context menu, the key
// table, the export file name and the import's head check, the TOC
// variables' value rules and standard set, and the button rules and copy
// request of the TOC administration. The dialogs and the tree only read them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quillon/base/view_flags.h"
#include "win/types.h"

namespace quillon {

// --- Documents of entries -----------------------------------------------------

// What the record of an entry's document and the session say.
struct STocDocState {
  int miDocLevel = 6;              // the user's rights level for documents
  bool moCheckedOut = false;
  bool moCheckedOutByMe = false;   // checked out by the current user
  bool moLocked = false;           // the lock bit of the file's flag word
  bool moNoTempCheckIn = false;    // the flag that forbids a temporary check-in
  int miStatus = 0;
  bool moLabelView = false;
  bool moExecutable = false;
  std::uint32_t muProjectFlags = 0;
  bool moParsable = false;         // the parser reads the file's extension
};

// The flags of the document commands that are on for the record (Read,
// Edit, Check Out, Check In, Temp Check In, Undo Checkout, Export, Data
// Module View, Properties); the commands follow them by their rules.
CommandFlags DocCommandsFor(const STocDocState& state);

// --- Context menu -------------------------------------------------------------

// One item of a menu: a command (id, text), a separator (id 0, no text) or
// a popup (id 0, text, items).
struct STocMenuItem {
  UINT muId = 0;
  std::wstring msText;
  std::vector<STocMenuItem> mvItems;
  bool oIsSeparator() const { return muId == 0 && msText.empty(); }
  bool oIsPopup() const { return muId == 0 && !msText.empty(); }
};

// What shapes the "&Element" popup.
struct STocMenuEntry {
  std::uint32_t muKind = 0;      // eTocEntry of the entry
  bool moSubTocRef = false;      // a document entry with a sub-TOC object id
  bool moReadPrograms = false;   // read programs were added to "Read With"
  bool moEditPrograms = false;   // edit programs were added to "Edit With"
};

// The popup for a click beside the entries or on the root.
STocMenuItem NoElementMenu(bool german);
// The popup for an entry, shaped by its kind and programs.
STocMenuItem ElementMenu(const STocMenuEntry& entry, bool german);

// --- Keys ---------------------------------------------------------------------

enum class eTocKeyAction {
  None,          // default handling
  Swallow,       // swallowed without action
  EndDrag, ToLabelEdit, Help,
  Choose,        // the command whose tree key it is (uTocKeyCommand)
};
// What a key-down does; for Choose, the key as the command descriptors'
// tree keys write it (Delete and F2 act with any modifiers and are written
// without them).
struct STocKeyResult {
  eTocKeyAction meAction = eTocKeyAction::None;
  const char* mpcKeys = nullptr;
};

struct STocKeyState {
  bool moDragging = false;
  bool moLabelEdit = false;        // a label edit field is open
  bool moLabelEditPending = false;
  bool moLabelView = false;
  bool moPaneVisible = true;
  bool moDocPaneVisible = true;
  bool moTocOpen = false;
  bool moEntrySelected = false;    // an entry other than the root
  bool moSaveOn = false;
  bool moModified = false;
  bool moMoveUpOn = false;
  bool moMoveDownOn = false;
  bool moCanUndo = false;
  bool moCanRedo = false;
  int miTocLevel = 6;              // the user's rights level for TOCs
};

enum eTocKeyModifier : unsigned { kModNone = 0, kModShift = 1, kModCtrl = 2, kModAlt = 4 };
// Virtual key codes the table uses.
enum eTocKey : int {
  kKeyReturn = 0x0D, kKeyEscape = 0x1B, kKeyUp = 0x26, kKeyDown = 0x28, kKeyDelete = 0x2E,
  kKeyF1 = 0x70, kKeyF2 = 0x71,
};

// The action of a key-down (key: virtual key code or capital letter).
// Questions asked on the way (Ctrl+O, Ctrl+P save first) belong to the caller.
STocKeyResult TocKeyAction(int key, unsigned modifiers, const STocKeyState& state);
// The command with the tree key; 0 for a key no command has.
UINT uTocKeyCommand(const char* keys);

// --- TOC files ------------------------------------------------------------------

// "TOC_" and the name with the characters no file name may hold as "_".
std::wstring sTocExportFileName(const std::wstring& tocName);
// True when the file's document element is exactly "TocStruct" (a file
// that cannot be read is none).
bool oIsTocStructFile(const std::wstring& path);

// --- TOC variables --------------------------------------------------------------

// The message of the rule the value breaks (0: it passes, or the name has no rule).
DWORD uTocVarRuleMessage(const std::wstring& name, const std::wstring& value);
// The rule's verdict; a broken rule shows its message.
bool oCheckTocVarValue(const std::wstring& name, const std::wstring& value);

struct STocVarValue {
  std::wstring msName;
  std::wstring msValue;
};
// The issuer code of the installation: setting "IssuerCode" of section "Settings".
std::wstring sIssuerCode();
// The standard variables whose lower-case name none of the names has, in their order.
std::vector<STocVarValue> MissingStandardVariables(const std::vector<std::wstring>& names, const std::wstring& title,
                                                   const std::wstring& issuer);
// True when another variable (index other than `skipIndex`) has the name in any case.
bool oHasOtherTocVarName(const std::vector<std::wstring>& names, const std::wstring& name, int skipIndex);

// --- TOC administration -----------------------------------------------------------

struct STocAdminState {
  int miSelected = 0;             // selected rows
  bool moWorkflow = false;        // the project has a workflow
  bool moWorkflowAdmin = false;   // the user's workflow-administration flag
  bool moPaneVisible = true;
  bool moDocLanguage = true;      // a document language is chosen
  bool moActivity = false;        // the single selected row's activity is not empty
  bool moInReview = false;        // its status has bit 4
  bool moOpenInEditor = false;    // it is the TOC open in the editor
};
struct STocAdminButtons {
  bool moExport = false, moCopy = false, moDelete = false, moProperties = false, moNewLabel = false;
  bool moVariables = false, moStatus = false, moShow = false, moStartWorkflow = false, moCancelWorkflow = false;
};
STocAdminButtons TocAdminButtons(const STocAdminState& state);

// The copy dialog's choices.
struct STocCopyChoice {
  int miSourceTocId = 0;
  std::wstring msNewName;
  std::wstring msDescription;
  bool moStructureOnly = false;
  bool moOtherProject = false;
  int miProjectId = 0;
  bool moSubTocs = false;
  bool moVariables = true;
};
struct STocCopyValues {
  int miTocId = 0;
  std::wstring msName;
  std::wstring msDescription;
  int miTargetProject = 0;
  bool moStructureOnly = false;
  bool moSubTocs = false;
  bool moVariables = false;
};
STocCopyValues TocCopyValues(const STocCopyChoice& choice);

}  // namespace quillon
