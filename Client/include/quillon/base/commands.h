// The client's commands: one enum of their ids and one descriptor per
// command (menu texts with their shortcut, picture, enabling rule, owner,
// places in the menus and on the toolbars, and the other places that show
// it). Menus, toolbars, context menus, the status bar, the check-outs window
// and the enabling of the main window read them; the handlers dispatch on
// the enum.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "fenestra/buttons.h"
#include "quillon/base/view_flags.h"

enum class eCommand : std::uint32_t {
  // The server pane of the status bar.
  kStatusServer = 32771,
  kClearCache = 32772,
  kNewLogin = 32773,
  kSettings = 32774,
  kServerAdministration = 32775,
  // The modes of the references pane and its Only Latest button; the pane
  // handles them itself.
  kRefsReferencedDocuments = 32776,
  kRefsUnreferencedDocuments = 32777,
  kRefsOldGraphicReferences = 32778,
  kRefsReferencingGraphic = 32779,
  kRefsReferencingDocument = 32780,
  kRefsUnreferencedGraphics = 32781,
  kRefsReferencedGraphics = 32782,
  kRefsOnlyLatest = 32783,
  kDTDsSchemas = 32784,
  kBulkimport = 32785,
  kDocChecks = 32786,
  kCheckIn = 32787,
  kTempCheckIn = 32788,
  kCheckInTempServerVersion = 32789,
  kLoadTemporaryVersion = 32790,
  kCheckOut = 32791,
  kCompareFileVersions = 32792,
  kCopyFilenameToClipboard = 32793,
  kDeleteAsked = 32794,
  kDelete = 32795,
  kWriteDMRL = 32796,
  kMissingReferencedDataModules = 32797,
  kUpdateReferencedGraphics = 32798,
  kEdit = 32799,
  kEditWith = 32800,
  kCreateNextIssue = 32801,
  kExport = 32802,
  kCreateListOfFiles = 32803,
  kExportNotes = 32804,
  kApplyValueAsFilter = 32805,
  kImport = 32806,
  kImportOfReviews = 32807,
  kTOCReferenceList = 32808,
  kChangeISSDATE = 32809,
  kCreateLabel = 32810,
  kDocumentLanguage = 32811,
  kSwitchLanguage = 32812,
  kAnalyseLanguages = 32813,
  kLock = 32814,
  kMarkDocumentsGraphics = 32815,
  kMetadata = 32816,
  kImportDocuments = 32817,
  kCreateNewGraphicWithICN = 32818,
  kImportGraphics = 32819,
  kEditNote = 32820,
  kProperties = 32821,
  kPublish = 32822,
  kPurge = 32823,
  kChangeQA = 32824,
  kReactivate = 32825,
  kReactivateFiles = 32826,
  kRead = 32827,
  kReadWith = 32828,
  kUpdateSlaves = 32829,
  kStackVersions = 32830,
  kTranslate = 32831,
  kUndoCheckout = 32832,
  kUnlock = 32833,
  kUnstackVersions = 32834,
  kWriteCache = 32835,
  kSynchronizeLanguages = 32836,
  kDataModuleView = 32837,
  kAbortActivityAndPassOn = 32838,
  kAcceptActivity = 32839,
  kCancel = 32840,
  kFinishActivityAndPassOn = 32841,
  kStart = 32842,
  kOpenActivities = 32843,
  kGenerateNewLanguage = 32844,
  kLanguageTranslate = 32845,
  kLanguageUndoCheckout = 32846,
  kCheckouts = 32847,
  kDeleteFolder = 32848,
  kNewFolder = 32849,
  kRenameFolder = 32850,
  kUserGroups = 32851,
  kShowAllColumns = 32852,
  kFilterData = 32853,
  kResetFilters = 32854,
  kSortAccordingToCheckout = 32855,
  kSortAccordingToExtension = 32856,
  kSortAccordingToLocked = 32857,
  kSortAccordingToSelection = 32858,
  kSortAccordingToGenerated = 32859,
  kSortAccordingToNotes = 32860,
  kHelp = 32861,
  kLabels = 32862,
  kNextPane = 32863,
  kPreviousPane = 32864,
  kAdministration = 32865,
  kOpenProject = 32866,
  kMarkedProperties = 32867,
  kTransferFolderStructure = 32868,
  kTocAdministration = 32869,
  kTocChecks = 32870,
  kTocRemoveDocumentAttachment = 32871,
  kTocDeleteEntry = 32872,
  kTocExport = 32873,
  kTocImport = 32874,
  kTocMarkAllDocuments = 32875,
  kTocMarkDocuments = 32876,
  kTocShiftDownwards = 32877,
  kTocShiftUpwards = 32878,
  kTocNew = 32879,
  kTocAppendix = 32880,
  kTocChapter = 32881,
  kTocDocument = 32882,
  kTocIndex = 32883,
  kTocTableOfContents = 32884,
  kTocListOfFigures = 32885,
  kTocListOfTables = 32886,
  kTocListOfVersions = 32887,
  kTocSubToc = 32888,
  kTocTitlepage = 32889,
  kTocProperties = 32890,
  kTocPublishing = 32891,
  kTocRedo = 32892,
  kTocRemoveAllAttachments = 32893,
  kTocRenameEntry = 32894,
  kTocSave = 32895,
  kTocOpen = 32896,
  kTocCollapseTree = 32897,
  kTocExpandTree = 32898,
  kTocUndo = 32899,
  kTocVariables = 32900,
  kReadDmrl = 32901,
  kUserManagement = 32902,
  kChangePassword = 32903,
  kCustomizeToolbars = 32904,
  kViewDocuments = 32905,
  kViewDocumentsInFolders = 32906,
  kViewGraphics = 32907,
  kViewGraphicsInFolders = 32908,
  kLabelView = 32909,
  kViewNote = 32910,
  kViewGraphicPreview = 32911,
  kRefresh = 32912,
  kViewReferences = 32913,
  kArrangeWindows = 32914,
  kViewToc = 32915,
  kToolbarFile = 32916,
  kToolbarToc = 32917,
  kToolbarTools = 32918,
  kToolbarView = 32919,
  kViewVersions = 32920,
  kActivitiesOverview = 32921,
  kWorkflowExport = 32922,
  kWorkflowImport = 32923,
  kRemove = 32924,
  kWorkflowOpenActivities = 32925,
  kFileStatusSymbols = 32926,
  kMarkReferencedGraphics = 32927,
  kMarkReferencingDocuments = 32928,
  kTocShowSubToc = 32929,
  kTocLastOpened = 32930,
  kWorkflowHistory = 32931,
  kHistory = 32932,
  kAttachments = 32933,
  kAttachmentTypes = 32934,
  kLatestInProcessReviews = 32935,
  kAllImports = 32936,
  kStartReview = 32937,
  kEndReview = 32938,
  kImportWithIOPM = 32939,
  kChangeStatus = 32940,
  kWithDDN = 32941,
  kWithInfoObject = 32942,
  kWithPublicationModule = 32943,
  kTocSparePartsCatalog = 32944,
  kOpenCacheDirectory = 32945,
  kOpenContainingFolder = 32946,
  kMarkDocumentAttachment = 32947,
  kRemoveDocumentAttachment = 32948,
  kInvertSelection = 32949,
  kCollapseTree = 32950,
  kExpandTree = 32951,
  kChangeISSNO = 32952,
  kChangeRFU = 32953,
  kCreateZeranLink = 32954,
  kNotificationAtCheckIn = 32955,
  kSearch = 32956,
  kSearchForward = 32957,
  kSearchBackward = 32958,
  kTocSubTocOf = 32959,
  kFillREFS = 32960,
  kChangeREMARKS = 32961,
  kChangeISSTYPE = 32962,
  kTocAdditionalFile = 32963,
  kTocAdditionalChapter = 32964,
  kLatestFeatures = 32965,
  kOpenSourceAcknowledgment = 32966,
  kFilterFolderData = 32968,
  kChangeINWORK = 32969,
  kKeyboardHotkeys = 32970,
  kStartParameters = 32971,
  // The statistics pane of the status bar.
  kStatusStatistics = 32972,
  // The range of Read With program n.
  kReadWithFirst = 34001,
  kReadWithLast = 34030,
  // The range of Edit With program n.
  kEditWithFirst = 34031,
  kEditWithLast = 34060,
  // The range of the recent projects.
  kRecentProjectFirst = 34161,
  kRecentProjectLast = 34170,
  // The document-language button and the languages of its menu.
  kDocLanguageButton = 34200,
  kDocLanguageLast = 34206,
  kSubmitFeedback = 34220,
  kCopyValues = 34221,
  // The workflow editor's assignment menu: up to 100 users, then up to 100
  // groups; the editor's dialog handles them itself.
  kWfAssignUserFirst = 34301,
  kWfAssignUserLast = 34400,
  kWfAssignGroupFirst = 34401,
  kWfAssignGroupLast = 34500,
  kAbout = 57664,
  kExit = 57665,
  kToolbarStandard = 59392,
  kStatusBar = 59393,
};

constexpr std::uint32_t uCommandId(eCommand command) { return static_cast<std::uint32_t>(command); }

// Who handles a command: the main view first, then the main frame, then the
// application; the language dialog's own commands the view ignores.
enum class eCommandOwner { kNone, kView, kFrame, kApplication, kLanguageDialog };

// The blocks of numbered commands, in id order; no block overlaps another or
// a command of the descriptors (commands.cpp checks both). The menus, the
// toolbar and the handlers ask a block for its ids, never name them.
struct SCommandBlock {
  eCommand meFirst, meLast;
  eCommandOwner meOwner = eCommandOwner::kView;  // kNone: a dialog handles them itself
  constexpr std::uint32_t uFirst() const { return uCommandId(meFirst); }
  constexpr std::uint32_t uLast() const { return uCommandId(meLast); }
  constexpr bool oHolds(std::uint32_t id) const { return id >= uFirst() && id <= uLast(); }
};
inline constexpr SCommandBlock kReadWithBlock{eCommand::kReadWithFirst, eCommand::kReadWithLast},
    kEditWithBlock{eCommand::kEditWithFirst, eCommand::kEditWithLast},
    kRecentProjectBlock{eCommand::kRecentProjectFirst, eCommand::kRecentProjectLast},
    // The first is the drop-down button and the neutral language, then one per language.
    kDocLanguageBlock{eCommand::kDocLanguageButton, eCommand::kDocLanguageLast},
    kWfAssignBlock{eCommand::kWfAssignUserFirst, eCommand::kWfAssignGroupLast, eCommandOwner::kNone};
inline constexpr SCommandBlock kCommandBlocks[] = {kReadWithBlock, kEditWithBlock, kRecentProjectBlock,
                                                   kDocLanguageBlock, kWfAssignBlock};

// What the enabling rules read; filled by ReadCommandState (command_update.h).
struct SCommandState {
  bool mbProject = false;  // a project is open
  bool mbNoLabel = true;   // no label view is active
  bool mbAdmin = false;    // first rights flag
  bool mbFlag2 = false;    // second rights flag (review, workflow, status)
  // Rights levels as stored; the rules compare them unsigned, so a negative
  // level counts as no access.
  std::int32_t miDocs = 6, miGraphics = 6, miToc = 6;
  std::int32_t miProjectFlags = 0;
  std::int32_t miOptions1 = 0, miOptions2 = 0;
  CommandFlags mFlags{};
  bool mbContextColumn = false;
  bool mbFilterable = false;
  bool mbTocPane = false;
  bool mbDocumentsPane = false;
  bool mbActiveListInFolderView = false;
  bool mbHasFindText = false;
  std::int32_t miUserId = 0;
};

// An enabling rule: a pure predicate over the state. No rule calls the
// server, touches the disk or changes state; enabling is a convenience for
// the user, the server checks the rights of every call itself.
using FnCommandRule = bool (*)(const SCommandState&);

// The toolbars of the main window.
enum class eToolbar : std::uint8_t { kNone, kStandard, kView, kToc, kTools, kFile };
// Where a command's button stands: on its bar by group and, within a group,
// by order; a separator stands between two groups.
struct SButtonPlace {
  eToolbar meBar = eToolbar::kNone;
  std::uint8_t muGroup = 0, muOrder = 0;
};

// What a command of the frame shows and hides: a pane of the main window
// (a list pane as the plain list or with its folder column), a toolbar or
// the status bar. Its menu entry and button carry a check mark.
enum class eSwitchKind : std::uint8_t { kNone, kListPane, kFolderPane, kPane, kToolbar, kStatusBar };
struct SFrameSwitch {
  eSwitchKind meKind = eSwitchKind::kNone;
  int miPane = 0;                    // the pane's id (SPaneIds::ePane) for the pane kinds
  eToolbar meBar = eToolbar::kNone;  // the toolbar for kToolbar
};

// The project option a command needs: bits of the open project's first or
// second option word; without one of them the command is not permitted.
enum class eOptionWord : std::uint8_t { kNone, kOptions1, kOptions2 };
struct SProjectOption {
  eOptionWord meWord = eOptionWord::kNone;
  std::int32_t miBits = 0;
};

// The panes at the right end of the status bar, in their order there; a
// double click on one runs the command whose descriptor names it.
enum class eStatusPane : std::uint8_t { kNone, kStatistics, kUser, kServer, kLabel };

// The menus of the main window's menu bar in their order there, the toolbar
// menu (the View menu's "Toolbars" pop-up and the bars' own menu), the
// document lists' context menus and the TOC tree's, with their pop-ups.
enum class eMenu : std::uint8_t {
  kNone,
  kProject,
  kEdit,
  kTools,
  kS1000D,
  kToc,
  kView,
  kWorkflow,
  kAdministration,
  kHelp,
  kToolbars,
  kListDoc,
  kListImg,
  kListVers,
  kListRefs,
  kListFindCO,
  kListReact,
  kListHeader,
  kListReadWith,
  kListEditWith,
  kListNote,
  kListWorkflow,
  kListLanguages,
  kListDocTools,
  kListImgTools,
  kListToolsToc,
  kListDocS1000D,
  kListImgS1000D,
  kListRefsS1000D,
  kTreeNoElement,
  kTreeElement,
  kTreeNewEntry,
  kTreeDocument,
  kTreeReadWith,
  kTreeEditWith,
};
// What an entry of a context menu needs to stay in it: programs to read or
// edit the marked rows or the TOC entry with; in a document list's menu a
// project option or an S1000D project (for the old graphic references, that
// list too); in the TOC tree's an entry with a document of its own or one
// that refers to a sub-TOC.
enum class eMenuNeed : std::uint8_t {
  kNone,
  kReadWith,
  kEditWith,
  kAttachments,
  kWorkflow,
  kLanguages,
  kDocumentSlaves,
  kGraphicSlaves,
  kS1000D,
  kOldGraphicRefsS1000D,
  kDocumentEntry,
  kSubTocRef,
};
// Where a command's entry stands: in its menu by group and, within a group,
// by order; a separator stands between two groups that keep an entry.
struct SMenuPlace {
  eMenu meMenu = eMenu::kNone;
  std::uint8_t muGroup = 0, muOrder = 0;
  eMenuNeed meNeeds = eMenuNeed::kNone;
};
// The places of the main menu's pop-ups that are no command: the recent
// projects and the toolbar menu. No command takes them (commands.cpp checks).
inline constexpr SMenuPlace kRecentProjectsPlace{eMenu::kProject, 0, 1}, kToolbarsPlace{eMenu::kView, 3, 0};
// A pop-up of a context menu that is no command: its place and the menu it
// opens. No command or other pop-up takes its place (commands.cpp checks).
struct SPopupPlace {
  SMenuPlace mPlace;
  eMenu meOpens;
};
// The pop-ups of the document lists' and the TOC tree's context menus.
inline constexpr SPopupPlace kContextPopups[] = {
    {{eMenu::kListDoc, 0, 2, eMenuNeed::kReadWith}, eMenu::kListReadWith},
    {{eMenu::kListDoc, 0, 3, eMenuNeed::kEditWith}, eMenu::kListEditWith},
    {{eMenu::kListDoc, 2, 0}, eMenu::kListNote},
    {{eMenu::kListDoc, 2, 2, eMenuNeed::kWorkflow}, eMenu::kListWorkflow},
    {{eMenu::kListDoc, 2, 3, eMenuNeed::kLanguages}, eMenu::kListLanguages},
    {{eMenu::kListDoc, 2, 4}, eMenu::kListDocTools},
    {{eMenu::kListDoc, 2, 5, eMenuNeed::kS1000D}, eMenu::kListDocS1000D},
    {{eMenu::kListImg, 0, 2, eMenuNeed::kReadWith}, eMenu::kListReadWith},
    {{eMenu::kListImg, 0, 3, eMenuNeed::kEditWith}, eMenu::kListEditWith},
    {{eMenu::kListImg, 2, 0}, eMenu::kListNote},
    {{eMenu::kListImg, 2, 2, eMenuNeed::kWorkflow}, eMenu::kListWorkflow},
    {{eMenu::kListImg, 2, 3, eMenuNeed::kLanguages}, eMenu::kListLanguages},
    {{eMenu::kListImg, 2, 4}, eMenu::kListImgTools},
    {{eMenu::kListImg, 2, 5, eMenuNeed::kS1000D}, eMenu::kListImgS1000D},
    {{eMenu::kListDocTools, 1, 1}, eMenu::kListToolsToc},
    {{eMenu::kListVers, 0, 1, eMenuNeed::kReadWith}, eMenu::kListReadWith},
    {{eMenu::kListRefs, 0, 1, eMenuNeed::kReadWith}, eMenu::kListReadWith},
    {{eMenu::kListRefs, 3, 0, eMenuNeed::kOldGraphicRefsS1000D}, eMenu::kListRefsS1000D},
    {{eMenu::kListFindCO, 0, 1, eMenuNeed::kEditWith}, eMenu::kListEditWith},
    {{eMenu::kListReact, 0, 1, eMenuNeed::kReadWith}, eMenu::kListReadWith},
    {{eMenu::kTreeNoElement, 2, 0}, eMenu::kTreeNewEntry},
    {{eMenu::kTreeElement, 0, 0}, eMenu::kTreeNewEntry},
    {{eMenu::kTreeElement, 1, 0, eMenuNeed::kDocumentEntry}, eMenu::kTreeDocument},
    {{eMenu::kTreeDocument, 0, 2, eMenuNeed::kReadWith}, eMenu::kTreeReadWith},
    {{eMenu::kTreeDocument, 0, 3, eMenuNeed::kEditWith}, eMenu::kTreeEditWith},
};

// An entry of the document lists' menus whose text follows what the menu
// was opened on: the clicked column, or the one marked row's note.
enum class eListText : std::uint8_t { kOwn, kFilterColumn, kRowNote };

// A command's button in the window of the files checked out: its order in
// the row after the window's own buttons (0 for none), its control, picture
// and tip, and the flag of the window's list that enables it.
struct SCheckoutsButton {
  std::uint8_t muOrder = 0;
  int miControl = 0;
  eButCode mePicture = eButNew;
  std::uint32_t muTip = 0;
  eViewFlag meEnabledBy{};
};

struct SCommandDescriptor {
  eCommand meId;
  // The menu texts, a tab before the shortcut; null for a command without one.
  const wchar_t* mpcEnglish;
  const wchar_t* mpcGerman;
  // The theme name of the picture without "-symbolic"; null for none.
  const char* mpcIcon;
  // Null: always enabled as far as the view is concerned.
  FnCommandRule mpRule;
  eCommandOwner meOwner = eCommandOwner::kView;
  // The key sequences of the main window's shortcuts as Qt writes them, "; "
  // between two; null for none. A menu text names its shortcut after the tab.
  const char* mpcKeys = nullptr;
  // What the shortcut does, for a command without a menu text (English, German).
  const wchar_t* mpcKeysEnglish = nullptr;
  const wchar_t* mpcKeysGerman = nullptr;
  // The toolbar button; none for a command without one.
  SButtonPlace mButton{};
  // What the command shows and hides; none for a command that is no switch.
  SFrameSwitch mSwitch{};
  // The project option it needs; none for a command every project permits.
  SProjectOption mOption{};
  // The entries in menus, each menu once; the free places are none.
  std::array<SMenuPlace, 8> mvMenus{};
  // The texts of its entry in the TOC tree's menu (English, German); null
  // for a command without one.
  const wchar_t* mpcTreeEnglish = nullptr;
  const wchar_t* mpcTreeGerman = nullptr;
  // The keys of the TOC tree that choose it while the tree has the focus, as
  // Qt writes them; the free places are null.
  std::array<const char*, 2> mvTreeKeys{};
  // The status-bar pane whose double click runs it; none for most.
  eStatusPane meStatusPane = eStatusPane::kNone;
  // Its text in the document lists' menus; its own for most.
  eListText meListText = eListText::kOwn;
  // Its button in the window of the files checked out; none for most.
  SCheckoutsButton mCheckouts{};
  // The key with which a document list sends it on to the window, as Qt
  // writes it; null for none.
  const char* mpcListKeys = nullptr;
  // The lists' double-click setting under which a double click on a row runs
  // it, its entry the default of the lists' menus; -1 for none.
  std::int8_t miDoubleClick = -1;
};

// Every command, in id order.
std::span<const SCommandDescriptor> CommandDescriptors();
// The command of an id; null for an id that is none.
const SCommandDescriptor* pFindCommand(std::uint32_t id);
// The menu text of a command in the language (1 German, else English); null
// for an id without one.
const wchar_t* pcGetCommandText(std::uint32_t id, int language);
// The command a document list sends on for the key (as Qt writes it); 0 for none.
std::uint32_t uListKeyCommand(const char* keys);
// The command a status-bar pane runs on a double click; 0 for none.
std::uint32_t uStatusPaneCommand(eStatusPane pane);
// The number of commands with an enabling rule.
inline constexpr std::size_t kCommandRuleCount = 156;
