/*
 * Holds the table of the client's commands and answers lookups in it by id, by status-bar pane and
 * by list key. A row is built from the inside out: a braced descriptor passes through nested
 * constexpr helpers, each of which returns a copy with one more property set. The rules stored in
 * the rows are pure functions of a SCommandState and share the small predicates at the top.
 * Assertions check the order and uniqueness on which the lookups rely, so a bad row stops the
 * build. The table is constant, and the lookups change no state.
 */
#include "quillon/base/commands.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <tuple>

#include "quillon/base/pane_ids.h"

namespace {

using C = eCommand;
using S = SCommandState;
using V = eViewFlag;

// The parts the rules share.
bool F(const S& s, V flag) { return oFlag(s.mFlags, flag); }
// Lower levels mean more rights, so a limit is met by every level from 0 up to it. The cast makes
// negative levels fail: -1 becomes 4294967295, which lies above any limit used here. Without it,
// -1 <= 5 would hold and a negative level would grant everything.
bool AtMost(std::int32_t level, std::uint32_t limit) { return static_cast<std::uint32_t>(level) <= limit; }
// The limits nest: whoever passes Docs(s, 3) also passes 4 and 5. In the rules below, 5 goes with
// looking at or listing documents, 4 with importing them, 3 with updating graphic references and 1
// with labels. A level of 4 therefore allows the document import but not the update of references.
bool Docs(const S& s, std::uint32_t n) { return AtMost(s.miDocs, n); }
// Graphics have a level of their own, so a user can have different rights on them and on
// documents. Bulk import accepts either level at 4, whereas the plain import row demands both.
bool Gfx(const S& s, std::uint32_t n) { return AtMost(s.miGraphics, n); }
// The TOC level is independent of the flags for the open TOC. A rule that works on an open TOC
// must test the flag as well, as TocView and NewEntry do; opening a TOC asks for the level and the
// pane alone.
bool Toc(const S& s, std::uint32_t n) { return AtMost(s.miToc, n); }
// Tests a single bit, so other bits in the project flags neither help nor hurt: 0x10004 passes, 4
// does not. GrantingState sets exactly this bit so that S1000D commands are not refused there for
// the project's sake.
bool S1000D(const S& s) { return (s.miProjectFlags & 0x10000) != 0; }
// The same bit 4 of the first option word is named in the Needs entries of kAnalyseLanguages and
// kTranslate. The two belong together: a change to one of them has to be made in the other as
// well.
bool Languages(const S& s) { return (s.miOptions1 & 4) != 0; }
// Bit 0x10 is tested apart from the language bit in the same word: a value of 0x14 turns on both,
// 0x10 workflow alone. With the word at -1, as in GrantingState, all bits are set and both tests
// pass.
bool Workflow(const S& s) { return (s.miOptions1 & 0x10) != 0; }
// One readable area is enough: levels of 6 for the TOC, -1 for documents and 5 for graphics give
// true. The workflow overview, the history and the label view use it because they are not bound to
// one of the three areas.
bool AnyRead(const S& s) { return Toc(s, 5) || Docs(s, 5) || Gfx(s, 5); }
// The TOC menu's rules besides the pane test.
bool TocEdit(const S& s) { return s.mbNoLabel && Toc(s, 4); }
// Shared by the commands of the New Entry menu of the TOC tree, which differ just in the flag
// passed as kind. The pane must be shown, no label view active, the TOC level at most 4, a TOC
// open and its submenu enabled before kind counts. A new entry type needs its own flag and a row
// with this rule; a condition for all of them belongs here.
bool NewEntry(const S& s, V kind) {
  return s.mbTocPane && TocEdit(s) && F(s, V::kTocOpen) && F(s, V::kTocNewSubmenu) && F(s, kind);
}
// Looking is allowed where editing is not. Compared with TocEdit, the level may be 5 instead of 4
// and a label view does not matter, so with level 5 the publishing and properties commands work
// while saving and renaming are refused. In return this predicate tests the pane and the open TOC
// itself; TocEdit leaves both to its callers.
bool TocView(const S& s) { return s.mbTocPane && Toc(s, 5) && F(s, V::kTocOpen); }
// The Check In flag is the marked rows of the reactivation list, and in the
// other lists Check In, which always comes with Undo Checkout: Reactivate
// is for the reactivation list alone, never for an active, checked-out row.
bool ReactivationList(const S& s) { return F(s, V::kCheckIn) && !F(s, V::kUndoCheckOut); }
// Both levels must be 4 or better, since one import covers documents and graphics: 4 for documents
// with 5 for graphics is refused. The rows that also touch the TOC add Toc(s, 4) themselves, while
// kWithDDN uses the predicate as it stands.
bool DataImport(const S& s) { return S1000D(s) && s.mbProject && s.mbNoLabel && Docs(s, 4) && Gfx(s, 4); }
// Equals FlagNoLabel with the project bit in front. The S1000D menu rows that act on marked files
// use it, so they are refused in other projects even when their view flag happens to be set. Where
// a level matters too, the row adds it, as kUpdateReferencedGraphics does with Docs(s, 3).
bool S1000DFlag(const S& s, V n) { return S1000D(s) && s.mbNoLabel && F(s, n); }
// For commands that must be refused in a label view, such as Check In, Delete or Lock. Commands
// that work there too, such as Read, Export or Properties, ask F alone. Choosing between the two
// is therefore a decision about label views and not a matter of style.
bool FlagNoLabel(const S& s, V n) { return F(s, n) && s.mbNoLabel; }

// The row of a command with a toolbar button: its bar, group and order there.
constexpr SCommandDescriptor OnBar(eToolbar bar, std::uint8_t group, std::uint8_t order, SCommandDescriptor row) {
  // The row arrives by value, so this changes a copy and the result can be handed to the next
  // helper. The helpers write different fields and can be nested in any order; applying the same
  // one twice would keep the outer value. Check In gets group 1, order 1 on the file bar, right
  // behind Check Out with order 0.
  row.mButton = {bar, group, order};
  return row;
}

// Sets one more field of a row: the call takes the value and the row.
template <auto Field>
struct SRowField;
// The specialization takes a pointer to a member apart into the field's type and the field. The
// primary template has no definition, so SRowField works just for data members of
// SCommandDescriptor, and any other argument fails to compile.
template <class Value, Value SCommandDescriptor::*Field>
struct SRowField<Field> {
  // Value is fixed by the class and not deduced from the call. That is what lets a row pass a bare
  // braced list, as InCheckouts({1, 1148, ...}, row) does: the list initializes the field's own
  // type. With a deduced parameter the braces would not compile.
  constexpr SCommandDescriptor operator()(Value value, SCommandDescriptor row) const {
    // Field is a template argument, so one operator serves all these helpers: Needs writes
    // mOption, OnDoubleClick writes miDoubleClick. The whole field is replaced, not merged with an
    // earlier value.
    row.*Field = value;
    return row;
  }
};

// The row of a command that shows and hides a pane, a toolbar or the status bar.
constexpr SFrameSwitch Pane(eSwitchKind kind, int pane) { return {kind, pane}; }
// A toolbar is identified by the third member, so the pane number is filled with 0 and carries no
// meaning for this kind. The reverse holds for Pane, which leaves the bar at its default.
constexpr SFrameSwitch Bar(eToolbar bar) { return {eSwitchKind::kToolbar, 0, bar}; }
// This is a function object and not a function: Switch(Pane(...), row) calls the operator of
// SRowField. A helper for another plain field takes one such line. InTree, TreeKeys and InMenus
// are written out because they set two fields or fill an array.
constexpr SRowField<&SCommandDescriptor::mSwitch> Switch;
// The row of a command that needs a project option.
constexpr SRowField<&SCommandDescriptor::mOption> Needs;
// The row of a command that a status-bar pane runs on a double click.
constexpr SRowField<&SCommandDescriptor::meStatusPane> InStatusBar;
// The row of a command whose text in the document lists' menus follows what
// the menu was opened on.
constexpr SRowField<&SCommandDescriptor::meListText> WithListText;
// The row of a command with a button in the window of the files checked out.
constexpr SRowField<&SCommandDescriptor::mCheckouts> InCheckouts;
// The row of a command that the document lists send on for a key.
constexpr SRowField<&SCommandDescriptor::mpcListKeys> OnListKey;
// The row of the command a double click on a list's row runs under the setting.
constexpr SRowField<&SCommandDescriptor::miDoubleClick> OnDoubleClick;

// The row of a command with an entry in the TOC tree's menu: its texts there.
constexpr SCommandDescriptor InTree(const wchar_t* english, const wchar_t* german, SCommandDescriptor row) {
  // The tree's texts are kept apart from the normal ones because the wording, the access key or
  // the shortcut part can differ. Publishing reads "&Publishing...\tCtrl+P" in the menu bar's text
  // and "&Publishing..." in the tree; its keys there come from TreeKeys. A changed text usually
  // has to be looked at in both places.
  row.mpcTreeEnglish = english;
  row.mpcTreeGerman = german;
  return row;
}

// The row of a command that keys of the TOC tree choose while it has the focus.
constexpr SCommandDescriptor TreeKeys(std::initializer_list<const char*> keys, SCommandDescriptor row) {
  // Slots are filled from the front and the rest keep their default, a null pointer, which
  // oTreeKeysApart skips. kTocRedo fills two slots, most other rows with tree keys one.
  std::size_t slot = 0;
  for (const char* key : keys) {
    // The check stands before the write. The rows are evaluated at compile time, where reaching a
    // throw is an error, so one key too many stops the build and nothing can be thrown while the
    // program runs. The array in the descriptor must then be enlarged.
    if (slot == row.mvTreeKeys.size()) throw "more tree keys than a descriptor holds";
    // Just the pointer is stored. The keys are string literals, which live as long as the program,
    // so the row needs no copy of the text.
    row.mvTreeKeys[slot++] = key;
  }
  return row;
}

// The row of a command with entries in menus: its place in each.
constexpr SCommandDescriptor InMenus(std::initializer_list<SMenuPlace> places, SCommandDescriptor row) {
  // The order of the places within a row carries no meaning, because each place names its menu,
  // group and position. kProperties is listed in eight menus, so mvMenus needs at least that many
  // slots.
  std::size_t slot = 0;
  for (const SMenuPlace& place : places) {
    // As with the tree keys, an overflow is met during constant evaluation and ends the build.
    // Without the check, the ninth place in an array of eight would still be refused there, but
    // without a readable reason.
    if (slot == row.mvMenus.size()) throw "more menu places than a descriptor holds";
    // The place is copied with its optional condition, such as eMenuNeed::kAttachments, so one
    // command can depend on a condition in one menu and stand without it in another. Slots left
    // over keep eMenu::kNone, by which the counting and checking below tell them from used ones.
    row.mvMenus[slot++] = place;
  }
  return row;
}

// In id order: id, English and German text, picture, rule, owner when not the view, and the keys of
// the window's shortcuts with, for a command without a menu text, what they do.
constexpr SCommandDescriptor kCommands[] = {
    // The server pane's indicator; nothing handles it.
    InStatusBar(eStatusPane::kServer, {C::kStatusServer, nullptr, nullptr, nullptr, nullptr, eCommandOwner::kNone}),
    {C::kClearCache, nullptr, nullptr, nullptr, nullptr, eCommandOwner::kView, "Ctrl+0",
     L"Clear the cache of the open project", L"Cache des offenen Projekts leeren"},
    InMenus({{eMenu::kProject, 2, 0}},
            InStatusBar(eStatusPane::kUser,
                        {C::kNewLogin, L"&New Login", L"&Neu anmelden", "system-switch-user", nullptr})),
    InMenus({{eMenu::kProject, 2, 2}},
            {C::kSettings, L"&Settings...", L"&Einstellungen...", "preferences-system", nullptr}),
    InMenus({{eMenu::kAdministration, 2, 0}},
            {C::kServerAdministration, L"Server &administration...", L"&Serververwaltung...", nullptr, nullptr}),
    InMenus({{eMenu::kAdministration, 1, 0}},
            {C::kDTDsSchemas, L"D&TDs/Schemas...", L"D&TDs/Schemas...", nullptr, [](const S& s) { return s.mbAdmin; }}),
    InMenus({{eMenu::kTools, 0, 2}},
            {C::kBulkimport, L"&Bulkimport...", L"&Massenimport...", nullptr,
             [](const S& s) { return s.mbProject && s.mbNoLabel && (Docs(s, 4) || Gfx(s, 4)); }}),
    InMenus({{eMenu::kListDocTools, 0, 3}, {eMenu::kListImgTools, 0, 3}},
            {C::kDocChecks, L"Checks...", L"&Prüfungen...", nullptr,
             [](const S& s) { return FlagNoLabel(s, V::kExport); }}),
    InMenus({{eMenu::kEdit, 1, 1},
             {eMenu::kListDoc, 1, 1},
             {eMenu::kListImg, 1, 1},
             {eMenu::kListFindCO, 1, 0},
             {eMenu::kTreeDocument, 1, 1}},
            InTree(L"Check &In", L"&Einchecken",
                   OnBar(eToolbar::kFile, 1, 1,
                         InCheckouts({1, 1148, eButInsert, 50412, V::kCheckIn},
                                     {C::kCheckIn, L"Check &In", L"E&inchecken", "changes-allow",
                                      [](const S& s) { return FlagNoLabel(s, V::kCheckIn); }})))),
    InMenus({{eMenu::kEdit, 1, 2},
             {eMenu::kListDoc, 1, 2},
             {eMenu::kListImg, 1, 2},
             {eMenu::kListFindCO, 1, 1},
             {eMenu::kTreeDocument, 1, 2}},
            InTree(L"Te&mp Check In", L"&Temporär einchecken",
                   OnBar(eToolbar::kFile, 1, 2,
                         InCheckouts({2, 1149, eButInsert2, 50413, V::kTempCheckIn},
                                     {C::kTempCheckIn, L"Te&mp Check In", L"Te&mpor\u00e4r einchecken",
                                      "document-save-as",
                                      [](const S& s) { return FlagNoLabel(s, V::kTempCheckIn); }})))),
    InMenus({{eMenu::kListFindCO, 2, 0}},
            {C::kCheckInTempServerVersion, L"Check In Temp-&Server-Version", L"Temp-&Server-Version einchecken",
             nullptr, [](const S& s) { return FlagNoLabel(s, V::kCheckInTempServerVersion); }}),
    InMenus({{eMenu::kListVers, 4, 0}},
            {C::kLoadTemporaryVersion, L"&Load Temporary Version", L"Tem&p-Version übertragen", nullptr,
             [](const S& s) { return FlagNoLabel(s, V::kLoadTemporaryVersion); }}),
    InMenus({{eMenu::kEdit, 1, 0}, {eMenu::kListDoc, 1, 0}, {eMenu::kListImg, 1, 0}, {eMenu::kTreeDocument, 1, 0}},
            InTree(L"Check &Out", L"&Auschecken",
                   OnBar(eToolbar::kFile, 1, 0,
                         {C::kCheckOut, L"Check &Out", L"&Auschecken", "changes-prevent",
                          [](const S& s) { return FlagNoLabel(s, V::kCheckOut); }}))),
    InMenus({{eMenu::kListDocTools, 2, 0},
             {eMenu::kListImgTools, 2, 0},
             {eMenu::kListVers, 4, 1},
             {eMenu::kListFindCO, 4, 1}},
            InCheckouts({5, 1785, eButCompare, 0, V::kCompare},
                        {C::kCompareFileVersions, L"&Compare file versions\tCtrl+2",
                         L"Dateiversionen &vergleichen\tStrg+2", nullptr,
                         [](const S& s) { return F(s, V::kCompare); }})),
    InMenus({{eMenu::kListRefs, 4, 0}},
            {C::kCopyFilenameToClipboard, L"Copy &Filename to Clipboard", L"D&ateinamen kopieren", nullptr,
             [](const S& s) { return F(s, V::kAnyMarked); }}),
    InMenus({{eMenu::kEdit, 2, 0}, {eMenu::kListDoc, 3, 0}, {eMenu::kListImg, 3, 0}},
            OnBar(eToolbar::kFile, 2, 0,
                  {C::kDeleteAsked, L"&Delete\tDel", L"Lö&schen\tEntf", "edit-delete",
                   [](const S& s) { return FlagNoLabel(s, V::kDelete); }})),
    InMenus({{eMenu::kListVers, 2, 0}}, {C::kDelete, L"&Delete\tDel", L"Lö&schen\tEntf", nullptr,
                                         [](const S& s) { return FlagNoLabel(s, V::kDelete); }}),
    InMenus({{eMenu::kS1000D, 0, 0}, {eMenu::kListDocS1000D, 0, 0}},
            {C::kWriteDMRL, L"&Write DMRL...", L"&DMRL schreiben...", nullptr,
             [](const S& s) { return S1000D(s) && s.mbNoLabel && Docs(s, 5); }}),
    InMenus({{eMenu::kS1000D, 1, 2}, {eMenu::kListDocS1000D, 2, 0}},
            {C::kMissingReferencedDataModules, L"&Missing Referenced Data Modules...",
             L"&Fehlende referenzierte Datenmodule...", nullptr,
             [](const S& s) { return S1000DFlag(s, V::kMissingReferences); }}),
    InMenus({{eMenu::kListRefsS1000D, 0, 0}},
            {C::kUpdateReferencedGraphics, L"&Update Referenced Graphics", L"&Grafik-Referenzen aktualisieren", nullptr,
             [](const S& s) { return S1000DFlag(s, V::kUpdateGraphicRefs) && Docs(s, 3); }}),
    InMenus({{eMenu::kEdit, 0, 1},
             {eMenu::kListDoc, 0, 1},
             {eMenu::kListImg, 0, 1},
             {eMenu::kListFindCO, 0, 0},
             {eMenu::kTreeDocument, 0, 1}},
            InTree(L"&Edit", L"&Bearbeiten",
                   OnBar(eToolbar::kFile, 0, 1,
                         OnDoubleClick(1, {C::kEdit, L"&Edit", L"&Bearbeiten", "document-edit",
                                           [](const S& s) { return FlagNoLabel(s, V::kEdit); }})))),
    InMenus({{eMenu::kListEditWith, 0, 0}, {eMenu::kTreeEditWith, 0, 0}},
            InTree(L"&Select Program...", L"Programm &wählen...",
                   {C::kEditWith, L"&Select Program...", L"&Programm auswählen...", nullptr,
                    [](const S& s) { return FlagNoLabel(s, V::kEdit); }})),
    InMenus({{eMenu::kS1000D, 1, 0}, {eMenu::kListDocS1000D, 1, 0}, {eMenu::kListImgS1000D, 0, 0}},
            {C::kCreateNextIssue, L"&Create next Issue", L"&Folgeausgabe erstellen", nullptr,
             [](const S& s) { return S1000DFlag(s, V::kNextIssue); }}),
    InMenus({{eMenu::kTools, 1, 0},
             {eMenu::kListDocTools, 0, 0},
             {eMenu::kListImgTools, 0, 0},
             {eMenu::kListVers, 1, 1},
             {eMenu::kTreeDocument, 2, 0}},
            InTree(L"E&xport...", L"E&xportieren...",
                   OnBar(eToolbar::kTools, 1, 0,
                         TreeKeys({"Ctrl+E"}, {C::kExport, L"E&xport...\tCtrl+E", L"E&xport...\tStrg+E", "send-to",
                                               [](const S& s) { return F(s, V::kExport); }})))),
    InMenus({{eMenu::kListDocTools, 0, 1},
             {eMenu::kListImgTools, 0, 1},
             {eMenu::kListVers, 1, 2},
             {eMenu::kListRefs, 1, 1},
             {eMenu::kListFindCO, 3, 0},
             {eMenu::kListReact, 2, 0}},
            {C::kCreateListOfFiles, L"Crea&te List of Files...", L"Da&teiliste erstellen...", nullptr,
             [](const S& s) { return F(s, V::kListOfFiles); }}),
    InMenus({{eMenu::kListNote, 0, 1}},
            {C::kExportNotes, L"E&xport...", L"E&xport...", nullptr, [](const S& s) { return F(s, V::kExportNotes); }}),
    InMenus({{eMenu::kListDoc, 4, 1}, {eMenu::kListImg, 4, 1}, {eMenu::kListVers, 5, 0}},
            WithListText(eListText::kFilterColumn,
                         {C::kApplyValueAsFilter, L"Apply &Value as Filter", L"Wert als &Filter übernehmen", nullptr,
                          [](const S& s) { return F(s, V::kOneMarked) && s.mbContextColumn && s.mbFilterable; }})),
    {C::kImport, L"&Import...", L"&Import...", nullptr,
     [](const S& s) { return s.mbNoLabel && Docs(s, 4) && Gfx(s, 4); }},
    {C::kImportOfReviews, L"&Import of Reviews...", L"&Import von Prüfbemerkungen...", nullptr,
     [](const S& s) { return S1000D(s) && s.mbNoLabel && s.mbFlag2; }},
    InMenus({{eMenu::kListToolsToc, 0, 0}}, {C::kTOCReferenceList, L"TOC Re&ference List...", L"TOC-Re&ferenzliste...",
                                             nullptr, [](const S& s) { return F(s, V::kTocReferenceList); }}),
    InMenus({{eMenu::kListDocS1000D, 1, 1}}, {C::kChangeISSDATE, L"Change &ISSDATE...", L"&ISSDATE ändern...", nullptr,
                                              [](const S& s) { return S1000DFlag(s, V::kChangeIssueData); }}),
    InMenus({{eMenu::kListDocTools, 5, 0}, {eMenu::kListImgTools, 5, 0}},
            {C::kCreateLabel, L"Create La&bel...", L"&Label erstellen...", "edit-find",
             [](const S& s) { return s.mbProject && FlagNoLabel(s, V::kCreateLabel); }}),
    InMenus({{eMenu::kTools, 2, 0}},
            {C::kDocumentLanguage, L"&Document Language...", L"&Dokumenten-Sprache...", nullptr, nullptr}),
    {C::kSwitchLanguage, nullptr, nullptr, nullptr, nullptr, eCommandOwner::kView, "Ctrl+Alt+L",
     L"Switch the user-interface language", L"Sprache der Oberfl\u00e4che umschalten"},
    InMenus({{eMenu::kListLanguages, 0, 0}},
            Needs({eOptionWord::kOptions1, 4},
                  {C::kAnalyseLanguages, L"&Analyse Languages", L"&Analyse Sprachsynchronität", nullptr,
                   [](const S& s) { return Languages(s) && FlagNoLabel(s, V::kAnyMarked); }})),
    InMenus({{eMenu::kListDocTools, 3, 0}, {eMenu::kListImgTools, 3, 0}},
            {C::kLock, L"&Lock", L"Sp&erren", nullptr, [](const S& s) { return FlagNoLabel(s, V::kLock); }}),
    InMenus({{eMenu::kListRefs, 2, 0}, {eMenu::kListFindCO, 4, 0}},
            InCheckouts({4, 1779, eButDocuments2, 50788, V::kMarkDocumentsGraphics},
                        {C::kMarkDocumentsGraphics, L"&Mark Documents/Graphics", L"Dokumente/Grafiken &markieren",
                         nullptr, [](const S& s) { return F(s, V::kMarkDocumentsGraphics); }})),
    InMenus({{eMenu::kEdit, 3, 1},
             {eMenu::kListDoc, 5, 0},
             {eMenu::kListImg, 5, 0},
             {eMenu::kListVers, 5, 1},
             {eMenu::kListRefs, 4, 1},
             {eMenu::kListFindCO, 5, 0},
             {eMenu::kListReact, 3, 0}},
            {C::kMetadata, L"Met&adata...\tCtrl+M", L"Meta&daten...\tStrg+M", nullptr,
             [](const S& s) { return F(s, V::kMetadata); }}),
    InMenus({{eMenu::kTools, 0, 0}}, OnBar(eToolbar::kTools, 0, 0,
                                           {C::kImportDocuments, L"&Documents...", L"&Dokumente...", "insert-object",
                                            [](const S& s) { return s.mbProject && s.mbNoLabel && Docs(s, 4); }})),
    InMenus({{eMenu::kListImgS1000D, 1, 0}},
            {C::kCreateNewGraphicWithICN, L"Create new &graphic with ICN...", L"&Neue Grafik über ICN erzeugen...",
             nullptr, [](const S& s) { return S1000DFlag(s, V::kNewGraphicWithIcn); }}),
    InMenus({{eMenu::kTools, 0, 1}}, OnBar(eToolbar::kTools, 0, 1,
                                           {C::kImportGraphics, L"&Graphics...", L"&Grafiken...", "insert-image",
                                            [](const S& s) { return s.mbProject && s.mbNoLabel && Gfx(s, 4); }})),
    InMenus({{eMenu::kListNote, 0, 0}},
            WithListText(eListText::kRowNote, {C::kEditNote, L"&Edit...\tCtrl+N", L"&Bearbeiten...\tStrg+N", nullptr,
                                               [](const S& s) { return F(s, V::kNote); }})),
    InMenus({{eMenu::kEdit, 3, 0},
             {eMenu::kListDoc, 5, 1},
             {eMenu::kListImg, 5, 1},
             {eMenu::kListVers, 5, 2},
             {eMenu::kListRefs, 4, 2},
             {eMenu::kListFindCO, 5, 1},
             {eMenu::kListReact, 3, 1},
             {eMenu::kTreeDocument, 3, 0}},
            InTree(L"&Properties...", L"&Eigenschaften...",
                   {C::kProperties, L"Proper&ties...\tAlt+Enter", L"&Eigenschaften...\tAlt+Enter", nullptr,
                    [](const S& s) { return F(s, V::kProperties); }})),
    InMenus({{eMenu::kListDocTools, 0, 2}, {eMenu::kListImgTools, 0, 2}},
            {C::kPublish, L"Publi&sh\tCtrl+P", L"Publi&zieren...\tStrg+P", "edit-copy",
             [](const S& s) { return F(s, V::kExport); }}),
    InMenus({{eMenu::kListDocTools, 5, 1}, {eMenu::kListImgTools, 5, 1}},
            {C::kPurge, L"&Purge...", L"&Bereinigen...", nullptr, [](const S& s) { return F(s, V::kPurge); }}),
    InMenus({{eMenu::kListDocS1000D, 1, 5}}, {C::kChangeQA, L"Change &QA...", L"&QA ändern...", nullptr,
                                              [](const S& s) { return S1000DFlag(s, V::kChangeQuality); }}),
    InMenus(
        {{eMenu::kEdit, 2, 1}, {eMenu::kListReact, 1, 1}},
        {C::kReactivate, L"Reacti&vate", L"&Reaktivieren", nullptr, [](const S& s) { return ReactivationList(s); }}),
    InMenus({{eMenu::kAdministration, 1, 2}},
            {C::kReactivateFiles, L"&Reactivate...", L"&Reaktivieren...", nullptr,
             [](const S& s) { return s.mbProject && s.mbNoLabel && (s.mbAdmin || Docs(s, 4) || Gfx(s, 4)); }}),
    InMenus({{eMenu::kEdit, 0, 0},
             {eMenu::kListDoc, 0, 0},
             {eMenu::kListImg, 0, 0},
             {eMenu::kListVers, 0, 0},
             {eMenu::kListRefs, 0, 0},
             {eMenu::kListReact, 0, 0},
             {eMenu::kTreeDocument, 0, 0}},
            InTree(L"&Read", L"&Lesen",
                   OnBar(eToolbar::kFile, 0, 0,
                         OnDoubleClick(0, {C::kRead, L"&Read", L"&Lesen", "document-print-preview",
                                           [](const S& s) { return F(s, V::kRead); }})))),
    InMenus({{eMenu::kListReadWith, 0, 0}, {eMenu::kTreeReadWith, 0, 0}},
            InTree(L"&Select Program...", L"Programm &wählen...",
                   {C::kReadWith, L"&Select Program...", L"&Programm auswählen...", nullptr,
                    [](const S& s) { return F(s, V::kRead); }})),
    InMenus({{eMenu::kListDocTools, 4, 0, eMenuNeed::kDocumentSlaves},
             {eMenu::kListImgTools, 4, 0, eMenuNeed::kGraphicSlaves}},
            Needs({eOptionWord::kOptions2, 6}, {C::kUpdateSlaves, L"Update sla&ves", L"Sla&ves aktualisieren", nullptr,
                                                [](const S& s) { return FlagNoLabel(s, V::kUpdateSlaves); }})),
    InMenus({{eMenu::kListImgS1000D, 0, 1}}, {C::kStackVersions, L"&Stack Versions", L"&Verkettung", nullptr,
                                              [](const S& s) { return S1000DFlag(s, V::kStackVersions); }}),
    InMenus(
        {{eMenu::kListLanguages, 0, 1}},
        Needs({eOptionWord::kOptions1, 4}, {C::kTranslate, L"&Translate", L"&Übersetzen", nullptr,
                                            [](const S& s) { return Languages(s) && FlagNoLabel(s, V::kCheckOut); }})),
    InMenus({{eMenu::kEdit, 1, 3},
             {eMenu::kListDoc, 1, 3},
             {eMenu::kListImg, 1, 3},
             {eMenu::kListFindCO, 1, 2},
             {eMenu::kTreeDocument, 1, 3}},
            InTree(L"&Undo Checkout", L"Auschecken &rückgängig",
                   OnBar(eToolbar::kFile, 1, 3,
                         InCheckouts({3, 1152, eButUndo, 50442, V::kUndoCheckOut},
                                     {C::kUndoCheckout, L"&Undo Checkout", L"Auschecken r\u00fcck&g\u00e4ngig",
                                      "document-revert",
                                      [](const S& s) { return FlagNoLabel(s, V::kUndoCheckOut); }})))),
    InMenus({{eMenu::kListDocTools, 3, 1}, {eMenu::kListImgTools, 3, 1}, {eMenu::kListVers, 3, 0}},
            {C::kUnlock, L"&Unlock", L"E&ntsperren", nullptr, [](const S& s) { return FlagNoLabel(s, V::kUnlock); }}),
    InMenus({{eMenu::kListImgS1000D, 0, 2}}, {C::kUnstackVersions, L"&Unstack Versions", L"Verkettung &lösen", nullptr,
                                              [](const S& s) { return S1000DFlag(s, V::kUnstackVersions); }}),
    InMenus({{eMenu::kListDocTools, 2, 1}, {eMenu::kListImgTools, 2, 1}},
            {C::kWriteCache, L"Write &Cache", L"&Cache schreiben", nullptr,
             [](const S& s) { return FlagNoLabel(s, V::kWriteCache); }}),
    InMenus({{eMenu::kListVers, 4, 2}},
            {C::kSynchronizeLanguages, L"S&ynchronize Languages", L"Sprachen s&ynchronisieren", nullptr,
             [](const S& s) { return F(s, V::kSynchronizeLanguages); }}),
    InMenus({{eMenu::kS1000D, 1, 1}, {eMenu::kListDocTools, 1, 0}, {eMenu::kTreeDocument, 2, 1}},
            InTree(L"&Data Module View", L"&Datenmodulansicht",
                   TreeKeys({"Ctrl+H"},
                            {C::kDataModuleView, L"&Data Module View\tCtrl+H", L"&Datenmodul-Ansicht\tStrg+H", nullptr,
                             [](const S& s) { return S1000D(s) && F(s, V::kDataModuleView); }}))),
    InMenus({{eMenu::kWorkflow, 0, 2}, {eMenu::kListWorkflow, 0, 2}},
            OnBar(eToolbar::kTools, 2, 2,
                  {C::kAbortActivityAndPassOn, L"A&bort Activity and Pass on", L"Aktivität &abbrechen", "process-stop",
                   [](const S& s) { return Workflow(s) && FlagNoLabel(s, V::kPassOnActivity); }})),
    InMenus({{eMenu::kWorkflow, 0, 0}, {eMenu::kListWorkflow, 0, 0}},
            OnBar(eToolbar::kTools, 2, 0,
                  {C::kAcceptActivity, L"&Accept Activity", L"Aktivität über&nehmen", "object-select",
                   [](const S& s) { return Workflow(s) && FlagNoLabel(s, V::kAcceptActivity); }})),
    InMenus({{eMenu::kListWorkflow, 1, 3}},
            {C::kCancel, L"&Cancel", L"&Abbrechen", nullptr,
             [](const S& s) { return Workflow(s) && FlagNoLabel(s, V::kCancelActivity); }}),
    InMenus({{eMenu::kWorkflow, 0, 1}, {eMenu::kListWorkflow, 0, 1}},
            OnBar(eToolbar::kTools, 2, 1,
                  {C::kFinishActivityAndPassOn, L"&Finish Activity and Pass on", L"Aktivität &weitergeben",
                   "emblem-default", [](const S& s) { return Workflow(s) && FlagNoLabel(s, V::kPassOnActivity); }})),
    InMenus({{eMenu::kListWorkflow, 1, 0}},
            {C::kStart, L"&Start", L"&Starten", nullptr,
             [](const S& s) { return Workflow(s) && FlagNoLabel(s, V::kWorkflowStart); }}),
    InMenus({{eMenu::kListWorkflow, 1, 1}}, {C::kOpenActivities, L"&Open Activities", L"&Offene Aktivitäten", nullptr,
                                             [](const S& s) { return Workflow(s) && s.mbNoLabel && AnyRead(s); }}),
    {C::kGenerateNewLanguage, L"&Generate new Language...", L"&Generiere Sprachversion...", nullptr, nullptr,
     eCommandOwner::kLanguageDialog},
    {C::kLanguageTranslate, L"&Translate...", L"&Übersetzen", nullptr, nullptr, eCommandOwner::kLanguageDialog},
    {C::kLanguageUndoCheckout, L"&Undo Checkout", L"&Undo Checkout", nullptr, nullptr, eCommandOwner::kLanguageDialog},
    InMenus({{eMenu::kTools, 3, 0}}, {C::kCheckouts, L"&Checkouts...", L"&Checkouts...", nullptr,
                                      [](const S& s) { return s.mbNoLabel && (s.mbAdmin || AnyRead(s)); }}),
    {C::kDeleteFolder, L"&Delete Folder\tDel", L"Ordner &löschen\tEntf", nullptr,
     [](const S& s) { return FlagNoLabel(s, V::kDeleteFolder); }},
    {C::kNewFolder, L"&New Folder\tCtrl+Shift+N", L"&Neuer Ordner\tStrg+Shift+N", nullptr,
     [](const S& s) { return FlagNoLabel(s, V::kNewFolder); }},
    {C::kRenameFolder, L"&Rename Folder\tF2", L"Ordner &umbenennen\tF2", nullptr,
     [](const S& s) { return FlagNoLabel(s, V::kRenameFolder); }},
    InMenus({{eMenu::kAdministration, 0, 1}},
            {C::kUserGroups, L"User &Groups...", L"Nutzer&gruppen...", nullptr, [](const S& s) { return s.mbAdmin; }}),
    InMenus({{eMenu::kListHeader, 4, 0}}, {C::kShowAllColumns, L"Show &all Columns", L"&Alle Spalten einblenden",
                                           nullptr, [](const S&) { return true; }}),
    InMenus({{eMenu::kListHeader, 2, 0}},
            {C::kFilterData, L"Filter &Data...\tF4/Ctrl+Shift+F", L"&Daten filtern...\tF4/Strg+Shift+F", nullptr,
             [](const S& s) { return F(s, V::kFilter); }}),
    InMenus({{eMenu::kListHeader, 2, 1}},
            {C::kResetFilters, L"&Reset Filters\tCtrl+F4", L"Filter zu&rücksetzen\tStrg+F4", nullptr,
             [](const S& s) { return F(s, V::kFilter); }}),
    InMenus({{eMenu::kListHeader, 0, 0}},
            {C::kSortAccordingToCheckout, L"&Sort According to Checkout", L"&Sortieren nach Checkout", nullptr,
             [](const S& s) { return F(s, V::kSortByCheckOut); }}),
    InMenus({{eMenu::kListHeader, 0, 3}},
            {C::kSortAccordingToExtension, L"Sort According to &Extension", L"Sortieren nach &Endung", nullptr,
             [](const S& s) { return F(s, V::kSortByExtension); }}),
    InMenus({{eMenu::kListHeader, 0, 5}},
            {C::kSortAccordingToLocked, L"Sort According to '&locked'", L"Sortieren nach '&gesperrt'", nullptr,
             [](const S& s) { return F(s, V::kSortByLocked); }}),
    InMenus({{eMenu::kListHeader, 0, 1}},
            {C::kSortAccordingToSelection, L"S&ort According to Selection", L"Sortieren nach &Markierung", nullptr,
             [](const S& s) { return F(s, V::kSortBySelection); }}),
    InMenus({{eMenu::kListHeader, 0, 4}},
            {C::kSortAccordingToGenerated, L"Sort According to '&generated'", L"Sortieren nach 'gener&iert'", nullptr,
             [](const S& s) { return F(s, V::kSortByGenerated); }}),
    InMenus({{eMenu::kListHeader, 0, 2}},
            {C::kSortAccordingToNotes, L"Sort According to &Notes", L"Sortieren nach &Notizen", nullptr,
             [](const S& s) { return F(s, V::kSortByNotes); }}),
    InMenus({{eMenu::kHelp, 0, 0}}, {C::kHelp, L"&Help\tF1", L"&Hilfe\tF1", "help-contents", nullptr}),
    InMenus({{eMenu::kTools, 2, 1}}, {C::kLabels, L"&Labels...", L"&Label...", nullptr,
                                      [](const S& s) { return s.mbProject && Toc(s, 1) && Docs(s, 1) && Gfx(s, 1); }}),
    {C::kNextPane, nullptr, nullptr, nullptr, nullptr, eCommandOwner::kView, "Ctrl+F6; Ctrl+Tab",
     L"Focus to the next pane", L"Fokus in den n\u00e4chsten Bereich"},
    {C::kPreviousPane, nullptr, nullptr, nullptr, nullptr, eCommandOwner::kView, "Ctrl+Shift+F6; Ctrl+Shift+Tab",
     L"Focus to the previous pane", L"Fokus in den vorigen Bereich"},
    InMenus({{eMenu::kAdministration, 0, 2}},
            {C::kAdministration, L"&Administration...\tCtrl+Shift+M", L"&Verwaltung...\tStrg+Shift+M", nullptr,
             [](const S&) { return true; }, eCommandOwner::kView, "Ctrl+Shift+M"}),
    InMenus({{eMenu::kProject, 0, 0}}, OnBar(eToolbar::kStandard, 0, 0,
                                             {C::kOpenProject, L"&Open...\tCtrl+Shift+O", L"Ö&ffnen...\tStrg+Shift+O",
                                              "folder-open", nullptr, eCommandOwner::kView, "Ctrl+Shift+O"})),
    {C::kMarkedProperties, nullptr, nullptr, nullptr, nullptr, eCommandOwner::kView, "Alt+Return",
     L"Properties of the marked file or of the TOC", L"Eigenschaften der markierten Datei oder des TOC"},
    {C::kTransferFolderStructure, L"&Transfer Folder Structure...", L"Ordnerstruktur &übertragen...", nullptr,
     [](const S& s) { return s.mbNoLabel; }},
    InMenus({{eMenu::kToc, 2, 2}}, {C::kTocAdministration, L"&Administration...", L"&Verwaltung...", nullptr,
                                    [](const S& s) { return s.mbTocPane && s.mbNoLabel && Toc(s, 1); }}),
    InMenus({{eMenu::kTreeNoElement, 1, 1}},
            InTree(L"Checks...", L"Prüfungen...",
                   {C::kTocChecks, L"Checks...", L"Prüfun&gen...", nullptr,
                    [](const S& s) { return s.mbTocPane && s.mbNoLabel && Toc(s, 5) && F(s, V::kTocOpen); }})),
    InMenus({{eMenu::kTreeElement, 2, 0}},
            InTree(L"R&emove Document Attachment", L"Dokumentzuordnung &entfernen",
                   {C::kTocRemoveDocumentAttachment, L"Remo&ve Document Attachment", L"&Dokumentreferenz entfernen",
                    nullptr, [](const S& s) { return s.mbTocPane && TocEdit(s) && F(s, V::kTocRemoveAttachment); }})),
    InMenus({{eMenu::kTreeElement, 0, 1}},
            InTree(L"&Delete Entry", L"Eintrag &löschen",
                   TreeKeys({"Del"},
                            {C::kTocDeleteEntry, L"&Delete Entry\tDel", L"Eintrag &löschen\tEntf", nullptr,
                             [](const S& s) { return s.mbTocPane && TocEdit(s) && F(s, V::kTocDeleteEntry); }}))),
    InMenus({{eMenu::kTreeNoElement, 1, 2}},
            InTree(L"E&xport...", L"E&xportieren...",
                   {C::kTocExport, L"E&xport...", L"E&xport...", nullptr, [](const S& s) { return TocView(s); }})),
    {C::kTocImport, L"&Import...", L"&Import...", nullptr, [](const S& s) { return s.mbTocPane && TocEdit(s); }},
    InMenus({{eMenu::kTreeNoElement, 3, 1}},
            InTree(L"Mark a&ll Documents", L"A&lle Dokumente markieren",
                   TreeKeys({"Ctrl+A"},
                            {C::kTocMarkAllDocuments, L"Mark a&ll Documents\tCtrl+A",
                             L"&Alle Dokumente markieren\tStrg+A", nullptr,
                             [](const S& s) { return s.mbTocPane && s.mbDocumentsPane && F(s, V::kTocOpen); }}))),
    InMenus({{eMenu::kTreeElement, 2, 1}},
            InTree(L"&Mark Documents", L"Dokumente &markieren",
                   TreeKeys({"Ctrl+D"},
                            {C::kTocMarkDocuments, L"&Mark Documents\tCtrl+D", L"Dokumente &markieren\tStrg+D", nullptr,
                             [](const S& s) {
                               // Either flag is enough. TocEdit is left out on purpose of the
                               // rule's scope: marking changes no TOC, so neither the TOC level
                               // nor a label view refuses it. Both panes must be shown, since the
                               // command starts in the tree and its marks appear among the
                               // documents.
                               return s.mbTocPane && s.mbDocumentsPane &&
                                      (F(s, V::kTocRename) || F(s, V::kTocNewSubToc));
                             }}))),
    InMenus({{eMenu::kTreeElement, 3, 1}},
            InTree(L"Shift Down&wards", L"Nach u&nten",
                   OnBar(eToolbar::kToc, 4, 1,
                         TreeKeys({"Ctrl+Shift+Down"},
                                  {C::kTocShiftDownwards, L"Shift Down&wards\tCtrl+Shift+Down",
                                   L"Nach &unten verschieben\tStrg+Shift+Down", "go-down",
                                   [](const S& s) { return s.mbTocPane && TocEdit(s) && F(s, V::kTocMoveDown); }})))),
    InMenus(
        {{eMenu::kTreeElement, 3, 0}},
        InTree(L"Shift &Upwards", L"Nach &oben",
               OnBar(eToolbar::kToc, 4, 0,
                     TreeKeys({"Ctrl+Shift+Up"},
                              {C::kTocShiftUpwards, L"Shi&ft Upwards\tCtrl+Shift+Up",
                               L"Nach &oben verschieben\tStrg+Shift+Up", "go-up",
                               [](const S& s) { return s.mbTocPane && TocEdit(s) && F(s, V::kTocMoveUp); }})))),
    InMenus({{eMenu::kToc, 0, 0}, {eMenu::kTreeNoElement, 0, 0}},
            InTree(L"&New...", L"&Neu...",
                   OnBar(eToolbar::kToc, 0, 0,
                         TreeKeys({"Ctrl+N"}, {C::kTocNew, L"&New...\tCtrl+N", L"&Neu...\tStrg+N", "document-new",
                                               [](const S& s) { return s.mbTocPane && s.mbNoLabel && Toc(s, 1); }})))),
    InMenus({{eMenu::kTreeNewEntry, 3, 1}},
            InTree(L"&Appendix", L"&Anhang",
                   OnBar(eToolbar::kToc, 3, 8,
                         {C::kTocAppendix, L"&Appendix", L"An&hang", nullptr,
                          [](const S& s) { return NewEntry(s, V::kTocNewAppendix); }}))),
    InMenus({{eMenu::kTreeNewEntry, 3, 0}}, InTree(L"C&hapter", L"&Kapitel",
                                                   OnBar(eToolbar::kToc, 3, 7,
                                                         {C::kTocChapter, L"C&hapter", L"&Kapitel", nullptr,
                                                          [](const S& s) { return NewEntry(s, V::kTocNewChapter); }}))),
    InMenus({{eMenu::kTreeNewEntry, 0, 0}},
            InTree(L"&Document", L"&Dokument",
                   OnBar(eToolbar::kToc, 3, 0,
                         {C::kTocDocument, L"&Document", L"&Dokument", "text-x-generic",
                          [](const S& s) { return NewEntry(s, V::kTocNewDocument); }}))),
    InMenus({{eMenu::kTreeNewEntry, 2, 4}}, InTree(L"Inde&x", L"Stich&wortverzeichnis",
                                                   OnBar(eToolbar::kToc, 3, 6,
                                                         {C::kTocIndex, L"Inde&x", L"Inde&x", nullptr,
                                                          [](const S& s) { return NewEntry(s, V::kTocNewIndex); }}))),
    InMenus({{eMenu::kTreeNewEntry, 2, 0}},
            InTree(L"Table of &Contents", L"&Inhaltsverzeichnis",
                   OnBar(eToolbar::kToc, 3, 2,
                         {C::kTocTableOfContents, L"Table of &Contents", L"&Inhaltsverzeichnis", "view-list-bullet",
                          [](const S& s) { return NewEntry(s, V::kTocNewToc); }}))),
    InMenus({{eMenu::kTreeNewEntry, 2, 1}},
            InTree(L"List of &Figures", L"Abbildungs&verzeichnis",
                   OnBar(eToolbar::kToc, 3, 3,
                         {C::kTocListOfFigures, L"List of &Figures", L"&Abbildungsverzeichnis", "insert-image",
                          [](const S& s) { return NewEntry(s, V::kTocNewFigures); }}))),
    InMenus({{eMenu::kTreeNewEntry, 2, 2}},
            InTree(L"List of Ta&bles", L"&Tabellenverzeichnis",
                   OnBar(eToolbar::kToc, 3, 4,
                         {C::kTocListOfTables, L"List of Ta&bles", L"Ta&bellenverzeichnis", "view-grid",
                          [](const S& s) { return NewEntry(s, V::kTocNewTables); }}))),
    InMenus({{eMenu::kTreeNewEntry, 2, 3}},
            InTree(L"List of &Versions", L"&Versionsverzeichnis",
                   OnBar(eToolbar::kToc, 3, 5,
                         {C::kTocListOfVersions, L"List of &Versions", L"&Versionsverzeichnis", nullptr,
                          [](const S& s) { return NewEntry(s, V::kTocNewVersions); }}))),
    InMenus({{eMenu::kTreeNewEntry, 4, 0}}, InTree(L"&Sub TOC...", L"&Unter-TOC...",
                                                   OnBar(eToolbar::kToc, 3, 10,
                                                         {C::kTocSubToc, L"&Sub TOC...", L"&Unter-TOC...", nullptr,
                                                          [](const S& s) { return NewEntry(s, V::kTocNewSubToc); }}))),
    InMenus({{eMenu::kTreeNewEntry, 1, 0}},
            InTree(L"&Titlepage", L"&Titelseite",
                   OnBar(eToolbar::kToc, 3, 1,
                         {C::kTocTitlepage, L"&Titlepage", L"&Titelseite", nullptr,
                          [](const S& s) { return NewEntry(s, V::kTocNewTitlePage); }}))),
    InMenus({{eMenu::kTreeNoElement, 5, 2}},
            InTree(L"&Properties...", L"&Eigenschaften...",
                   {C::kTocProperties, L"Proper&ties...\tAlt+Enter", L"&Eigenschaften...\tAlt+Enter", nullptr,
                    [](const S& s) { return TocView(s); }})),
    InMenus({{eMenu::kToc, 2, 0}, {eMenu::kTreeNoElement, 1, 0}},
            InTree(L"&Publishing...", L"&Publizieren...",
                   OnBar(eToolbar::kToc, 2, 0,
                         TreeKeys({"Ctrl+P"},
                                  {C::kTocPublishing, L"&Publishing...\tCtrl+P", L"&Publizierung...\tStrg+P",
                                   "document-send",
                                   [](const S& s) { return TocView(s); }})))),
    InMenus({{eMenu::kToc, 1, 1}}, OnBar(eToolbar::kToc, 1, 1,
                                         TreeKeys({"Ctrl+Y", "Ctrl+Shift+Z"},
                                                  {C::kTocRedo, L"&Redo\tCtrl+Y", L"&Wiederherstellen\tStrg+Y",
                                                   "edit-redo", [](const S& s) {
                                                     // Redo changes the TOC, so it needs the editing
                                                     // right besides the flag: in a label view or with a
                                                     // TOC level of 5 it is refused even if the flag is
                                                     // set. The row has two tree keys, of which the menu
                                                     // text shows the first.
                                                     return s.mbTocPane && TocEdit(s) && F(s, V::kTocRedo);
                                                   }}))),
    InMenus({{eMenu::kTreeNoElement, 3, 0}},
            InTree(L"&Remove all Attachments", L"Alle Zuordnungen &entfernen",
                   {C::kTocRemoveAllAttachments, L"Remove all Attac&hments", L"Alle Dokumentre&ferenzen entfernen",
                    nullptr, [](const S& s) { return s.mbTocPane && TocEdit(s) && F(s, V::kTocOpen); }})),
    InMenus({{eMenu::kTreeElement, 0, 2}},
            InTree(L"&Rename Entry", L"Eintrag &umbenennen",
                   TreeKeys({"F2"}, {C::kTocRenameEntry, L"Rename Entr&y\tF2", L"Eintrag um&benennen\tF2", nullptr,
                                     [](const S& s) { return s.mbTocPane && TocEdit(s) && F(s, V::kTocRename); }}))),
    InMenus({{eMenu::kToc, 0, 2}, {eMenu::kTreeNoElement, 0, 2}},
            InTree(L"&Save", L"&Speichern",
                   OnBar(eToolbar::kToc, 0, 2,
                         TreeKeys({"Ctrl+S"},
                                  {C::kTocSave, L"&Save\tCtrl+S", L"&Speichern\tStrg+S", "document-save",
                                   [](const S& s) { return s.mbTocPane && TocEdit(s) && F(s, V::kTocSave); }})))),
    InMenus({{eMenu::kToc, 0, 1}, {eMenu::kTreeNoElement, 0, 1}},
            InTree(L"&Open...", L"Ö&ffnen...",
                   OnBar(eToolbar::kToc, 0, 1,
                         TreeKeys({"Ctrl+O"}, {C::kTocOpen, L"&Open...\tCtrl+O", L"&Öffnen...\tStrg+O", "document-open",
                                               [](const S& s) { return s.mbTocPane && Toc(s, 5); }})))),
    InMenus({{eMenu::kTreeNoElement, 4, 1}}, InTree(L"&Collapse Tree", L"Baum &zuklappen",
                                                    {C::kTocCollapseTree, L"&Collapse Tree", L"Struktur &zuklappen",
                                                     nullptr, [](const S& s) { return TocView(s); }})),
    InMenus({{eMenu::kTreeNoElement, 4, 0}}, InTree(L"Expand &Tree", L"Baum &aufklappen",
                                                    {C::kTocExpandTree, L"&Expand Tree", L"Struktur auf&klappen",
                                                     nullptr, [](const S& s) { return TocView(s); }})),
    InMenus({{eMenu::kToc, 1, 0}}, OnBar(eToolbar::kToc, 1, 0,
                                         TreeKeys({"Ctrl+Z"},
                                                  {C::kTocUndo, L"&Undo\tCtrl+Z", L"&Rückgängig\tStrg+Z", "edit-undo",
                                                   [](const S& s) {
                                                     // The same three conditions as for Redo with the
                                                     // flag for undo, so the two commands can be enabled
                                                     // independently of each other. Their places, group 1
                                                     // with orders 0 and 1 in the menu and on the
                                                     // toolbar, keep them side by side with Undo first.
                                                     return s.mbTocPane && TocEdit(s) && F(s, V::kTocUndo);
                                                   }}))),
    InMenus(
        {{eMenu::kToc, 2, 1}, {eMenu::kTreeNoElement, 5, 0}},
        InTree(L"Varia&bles...", L"Varia&blen...",
               {C::kTocVariables, L"Varia&bles...", L"Varia&blen...", nullptr, [](const S& s) { return TocView(s); }})),
    InMenus({{eMenu::kS1000D, 0, 1}}, {C::kReadDmrl, L"&Read...", L"&Lesen...", nullptr,
                                       [](const S& s) { return S1000D(s) && s.mbNoLabel && Docs(s, 4); }}),
    InMenus({{eMenu::kAdministration, 0, 0}}, {C::kUserManagement, L"&User Management...", L"&Nutzerverwaltung...",
                                               nullptr, [](const S& s) { return s.mbAdmin; }}),
    InMenus({{eMenu::kProject, 2, 1}}, {C::kChangePassword, L"&Change Password...", L"&Passwort ändern...", nullptr,
                                        [](const S& s) { return s.miUserId != 3; }}),
    InMenus({{eMenu::kToolbars, 1, 0}},
            {C::kCustomizeToolbars, L"&Customize...", L"An&passen...", nullptr, nullptr, eCommandOwner::kFrame}),
    InMenus({{eMenu::kView, 1, 0}}, Switch(Pane(eSwitchKind::kListPane, SPaneIds::kPaneDocuments),
                                           OnBar(eToolbar::kView, 1, 0,
                                                 {C::kViewDocuments, L"&Documents", L"&Dokumente", "x-office-document",
                                                  nullptr, eCommandOwner::kFrame}))),
    InMenus({{eMenu::kView, 1, 1}},
            Switch(Pane(eSwitchKind::kFolderPane, SPaneIds::kPaneDocuments),
                   OnBar(eToolbar::kView, 1, 1,
                         {C::kViewDocumentsInFolders, L"&Documents in Folders", L"&Dokumente in Ordnern",
                          "folder-documents", nullptr, eCommandOwner::kFrame}))),
    InMenus({{eMenu::kView, 1, 2}}, Switch(Pane(eSwitchKind::kListPane, SPaneIds::kPaneGraphics),
                                           OnBar(eToolbar::kView, 2, 0,
                                                 {C::kViewGraphics, L"&Graphics", L"&Grafiken", "image-x-generic",
                                                  nullptr, eCommandOwner::kFrame}))),
    InMenus({{eMenu::kView, 1, 3}},
            Switch(Pane(eSwitchKind::kFolderPane, SPaneIds::kPaneGraphics),
                   OnBar(eToolbar::kView, 2, 1,
                         {C::kViewGraphicsInFolders, L"&Graphics in Folders", L"&Grafiken in Ordnern",
                          "folder-pictures", nullptr, eCommandOwner::kFrame}))),
    InMenus({{eMenu::kTools, 2, 2}},
            InStatusBar(eStatusPane::kLabel, {C::kLabelView, L"&Label View...", L"&Label-Ansicht...", nullptr,
                                              [](const S& s) { return AnyRead(s); }})),
    InMenus({{eMenu::kView, 2, 3}},
            Switch(Pane(eSwitchKind::kPane, SPaneIds::kPaneNote),
                   OnBar(eToolbar::kView, 3, 3,
                         {C::kViewNote, L"&Note", L"&Notiz", "insert-text", nullptr, eCommandOwner::kFrame}))),
    InMenus({{eMenu::kView, 2, 2}}, Switch(Pane(eSwitchKind::kPane, SPaneIds::kPanePreview),
                                           OnBar(eToolbar::kView, 3, 2,
                                                 {C::kViewGraphicPreview, L"Graphic &Preview", L"Grafi&k-Vorschau",
                                                  "view-reveal", nullptr, eCommandOwner::kFrame}))),
    InMenus({{eMenu::kProject, 1, 0}}, OnBar(eToolbar::kStandard, 1, 0,
                                             {C::kRefresh, L"Re&fresh\tF5", L"&Aktualisieren\tF5", "view-refresh",
                                              nullptr, eCommandOwner::kView, "F5"})),
    InMenus({{eMenu::kView, 2, 1}}, Switch(Pane(eSwitchKind::kPane, SPaneIds::kPaneReferences),
                                           OnBar(eToolbar::kView, 3, 1,
                                                 {C::kViewReferences, L"&References", L"&Referenzen", "insert-link",
                                                  nullptr, eCommandOwner::kFrame}))),
    InMenus({{eMenu::kView, 4, 0}}, {C::kArrangeWindows, L"&Arrange Windows\tCtrl+W", L"&Fenster anordnen\tStrg+W",
                                     "view-dual", nullptr, eCommandOwner::kFrame, "Ctrl+W"}),
    InMenus({{eMenu::kView, 0, 0}},
            Switch(Pane(eSwitchKind::kPane, SPaneIds::kPaneToc),
                   OnBar(eToolbar::kView, 0, 0,
                         {C::kViewToc, L"TO&C", L"&TOC", "sidebar-show", nullptr, eCommandOwner::kFrame}))),
    InMenus({{eMenu::kToolbars, 0, 1}}, Switch(Bar(eToolbar::kFile), {C::kToolbarFile, L"&File", L"&Datei", nullptr,
                                                                      nullptr, eCommandOwner::kFrame})),
    InMenus({{eMenu::kToolbars, 0, 3}},
            Switch(Bar(eToolbar::kToc), {C::kToolbarToc, L"&TOC", L"&TOC", nullptr, nullptr, eCommandOwner::kFrame})),
    InMenus({{eMenu::kToolbars, 0, 2}}, Switch(Bar(eToolbar::kTools), {C::kToolbarTools, L"&Tools", L"&Werkzeuge",
                                                                       nullptr, nullptr, eCommandOwner::kFrame})),
    InMenus({{eMenu::kToolbars, 0, 4}}, Switch(Bar(eToolbar::kView), {C::kToolbarView, L"&View", L"&Ansicht", nullptr,
                                                                      nullptr, eCommandOwner::kFrame})),
    InMenus({{eMenu::kView, 2, 0}}, Switch(Pane(eSwitchKind::kPane, SPaneIds::kPaneVersions),
                                           OnBar(eToolbar::kView, 3, 0,
                                                 {C::kViewVersions, L"&Versions", L"&Versionen", "document-open-recent",
                                                  nullptr, eCommandOwner::kFrame}))),
    InMenus({{eMenu::kWorkflow, 1, 1}},
            OnBar(eToolbar::kTools, 2, 4,
                  {C::kActivitiesOverview, L"&Activities Overview...", L"&Aktivitäten-Übersicht...", "view-continuous",
                   [](const S& s) { return Workflow(s) && s.mbNoLabel && AnyRead(s); }})),
    InMenus({{eMenu::kWorkflow, 2, 1}}, {C::kWorkflowExport, L"E&xport...", L"E&xport...", nullptr,
                                         [](const S& s) { return s.mbNoLabel && s.mbFlag2; }}),
    InMenus({{eMenu::kWorkflow, 2, 0}}, {C::kWorkflowImport, L"&Import...", L"&Import...", nullptr,
                                         [](const S& s) { return s.mbNoLabel && s.mbFlag2; }}),
    InMenus({{eMenu::kWorkflow, 2, 2}}, {C::kRemove, L"&Remove", L"&Löschen", nullptr,
                                         [](const S& s) { return Workflow(s) && s.mbNoLabel && s.mbFlag2; }}),
    InMenus({{eMenu::kWorkflow, 1, 0}},
            OnBar(eToolbar::kTools, 2, 3,
                  {C::kWorkflowOpenActivities, L"&Open Activities...", L"&Offene Aktivitäten...", "task-due",
                   [](const S& s) { return Workflow(s) && s.mbNoLabel && AnyRead(s); }})),
    InMenus({{eMenu::kHelp, 0, 1}}, OnListKey("Ctrl+1", {C::kFileStatusSymbols, L"File Status Symbols...\tCtrl+1",
                                                         L"Dateistatus-Symbole...\tStrg+1", nullptr, nullptr})),
    InMenus({{eMenu::kListDocTools, 1, 2}},
            {C::kMarkReferencedGraphics, L"&Mark Referenced Graphics", L"Referenzierte Grafiken &markieren", nullptr,
             [](const S& s) { return F(s, V::kMarkReferences) && s.miProjectFlags != 0; }}),
    InMenus({{eMenu::kListImgTools, 1, 0}},
            {C::kMarkReferencingDocuments, L"&Mark Referencing Documents", L"Referenzierende Dokumente &markieren",
             nullptr, [](const S& s) { return F(s, V::kMarkReferences) && s.miProjectFlags != 0; }}),
    InMenus({{eMenu::kTreeElement, 1, 1, eMenuNeed::kSubTocRef}},
            InTree(L"Sh&ow Sub TOC", L"Unter-TOC an&zeigen",
                   {C::kTocShowSubToc, L"Sh&ow Sub TOC", L"Unter-TOC &anzeigen", nullptr,
                    [](const S& s) { return s.mbTocPane && F(s, V::kTocOpen); }})),
    InMenus({{eMenu::kToc, 0, 3}, {eMenu::kTreeNoElement, 0, 3}},
            InTree(L"&Last Opened TOC", L"&Zuletzt geöffnetes TOC",
                   {C::kTocLastOpened, L"&Last Opened TOC", L"&Zuletzt geöffnetes TOC", nullptr,
                    [](const S& s) { return s.mbTocPane && F(s, V::kTocLastOpened); }})),
    InMenus({{eMenu::kWorkflow, 1, 2}}, {C::kWorkflowHistory, L"&History...", L"&Historie...", nullptr,
                                         [](const S& s) { return Workflow(s) && s.mbNoLabel && AnyRead(s); }}),
    InMenus({{eMenu::kListWorkflow, 1, 2}}, {C::kHistory, L"&History...", L"&Historie...", nullptr,
                                             [](const S& s) { return Workflow(s) && s.mbNoLabel && AnyRead(s); }}),
    InMenus({{eMenu::kListDoc, 2, 1, eMenuNeed::kAttachments},
             {eMenu::kListImg, 2, 1, eMenuNeed::kAttachments},
             {eMenu::kListVers, 1, 0, eMenuNeed::kAttachments},
             {eMenu::kListRefs, 1, 0, eMenuNeed::kAttachments},
             {eMenu::kListReact, 1, 0, eMenuNeed::kAttachments}},
            Needs({eOptionWord::kOptions2, 1}, {C::kAttachments, L"Attac&hments...", L"&Anhänge...", nullptr,
                                                [](const S& s) { return F(s, V::kAttachments); }})),
    InMenus({{eMenu::kAdministration, 1, 1}},
            Needs({eOptionWord::kOptions2, 1},
                  {C::kAttachmentTypes, L"Attac&hments...", L"&Anhänge...", nullptr,
                   [](const S& s) { return (s.miOptions2 & 1) != 0 && (Docs(s, 5) || Gfx(s, 5)); }})),
    {C::kLatestInProcessReviews, L"&Latest In-Process Reviews...", L"Aktuelle &Prüfbemerkungen...", nullptr,
     [](const S& s) { return S1000DFlag(s, V::kAnyMarked) && Docs(s, 5); }},
    {C::kAllImports, L"&All Imports...", L"&Alle Importe...", nullptr,
     [](const S& s) { return S1000D(s) && s.mbNoLabel && Docs(s, 5) && Gfx(s, 5); }},
    {C::kStartReview, L"&Start Review", L"Mitprüfung &starten", nullptr,
     [](const S& s) { return S1000D(s) && s.mbNoLabel && s.mbFlag2; }},
    {C::kEndReview, L"&End Review", L"Mitprüfung be&enden", nullptr,
     [](const S& s) { return S1000D(s) && s.mbNoLabel && s.mbFlag2; }},
    {C::kImportWithIOPM, L"&Import with IO/PM...", L"&Import über IO/PM...", nullptr,
     [](const S& s) { return S1000D(s) && TocEdit(s); }},
    InMenus({{eMenu::kListDocS1000D, 3, 0}},
            {C::kChangeStatus, L"Change &Status...", L"&Zustand ändern...", nullptr,
             [](const S& s) { return s.mbFlag2 && FlagNoLabel(s, V::kChangeStatus); }}),
    {C::kWithDDN, L"with &DDN...", L"über &DDN...", nullptr, [](const S& s) { return DataImport(s); }},
    {C::kWithInfoObject, L"with &Info Object...", L"über &Info-Objekt...", nullptr,
     [](const S& s) { return DataImport(s) && Toc(s, 4); }},
    {C::kWithPublicationModule, L"with &Publication Module...", L"über &Publikations-Module...", nullptr,
     [](const S& s) { return DataImport(s) && Toc(s, 4); }},
    InMenus({{eMenu::kTreeNewEntry, 3, 2}},
            InTree(L"Spare &Parts Catalog", L"&Ersatzteilkatalog",
                   OnBar(eToolbar::kToc, 3, 9,
                         {C::kTocSparePartsCatalog, L"Spare &Parts Catalog", L"&Ersatzteilkatalog", nullptr,
                          [](const S& s) { return NewEntry(s, V::kTocNewSpareParts); }}))),
    InMenus({{eMenu::kTools, 3, 1}}, {C::kOpenCacheDirectory, L"Op&en Cache Directory", L"Cac&he-Verzeichnis öffnen",
                                      nullptr, [](const S& s) { return s.mbProject; }}),
    InMenus({{eMenu::kListDoc, 4, 2}, {eMenu::kListImg, 4, 2}},
            {C::kOpenContainingFolder, L"Open Containing &Folder", L"&Zugehörigen Ordner öffnen", nullptr,
             [](const S& s) { return F(s, V::kOneMarked) && !s.mbActiveListInFolderView; }}),
    InMenus({{eMenu::kListToolsToc, 0, 1}},
            {C::kMarkDocumentAttachment, L"&Mark Document Attachment", L"Dokumentreferenz &markieren", nullptr,
             [](const S& s) { return F(s, V::kMarkDocumentAttachment) && F(s, V::kTocOpen); }}),
    InMenus({{eMenu::kListToolsToc, 0, 2}},
            {C::kRemoveDocumentAttachment, L"&Remove Document Attachment", L"Dokumentreferenz &entfernen", nullptr,
             [](const S& s) { return F(s, V::kRemoveDocumentAttachment) && F(s, V::kTocOpen); }}),
    InMenus({{eMenu::kListHeader, 1, 0}}, {C::kInvertSelection, L"Invert Selection\tCtrl+I",
                                           L"Markierung invertieren\tStrg+I", nullptr, [](const S&) { return true; }}),
    {C::kCollapseTree, L"&Collapse Tree", L"Struktur &zuklappen", nullptr, [](const S&) { return true; }},
    {C::kExpandTree, L"&Expand Tree", L"Struktur auf&klappen", nullptr, [](const S&) { return true; }},
    InMenus({{eMenu::kListDocS1000D, 1, 2}}, {C::kChangeISSNO, L"Change ISS&NO...", L"I&SSNO ändern...", nullptr,
                                              [](const S& s) { return S1000DFlag(s, V::kChangeQuality); }}),
    InMenus({{eMenu::kListDocS1000D, 1, 6}}, {C::kChangeRFU, L"Change &RFU...", L"&RFU ändern...", nullptr,
                                              [](const S& s) { return S1000DFlag(s, V::kChangeIssueData); }}),
    InMenus({{eMenu::kListDocTools, 2, 2}, {eMenu::kListImgTools, 2, 2}},
            {C::kCreateZeranLink, L"Create ZERAN-&Link\tCtrl+L", L"ZERAN-&Link erzeugen\tStrg+L", nullptr,
             [](const S& s) { return F(s, V::kOneMarked); }}),
    InMenus({{eMenu::kListDocTools, 2, 3}, {eMenu::kListImgTools, 2, 3}},
            {C::kNotificationAtCheckIn, L"&Notification at Check In", L"&Benachrichtigung bei Check In", nullptr,
             [](const S& s) { return F(s, V::kNotificationAtCheckIn) && F(s, V::kOneMarked); }}),
    InMenus({{eMenu::kEdit, 4, 0}, {eMenu::kListHeader, 3, 0}},
            {C::kSearch, L"&Search...\tCtrl+F", L"&Suchen...\tStrg+F", nullptr, [](const S&) { return true; }}),
    InMenus({{eMenu::kListHeader, 3, 1}}, {C::kSearchForward, L"Search &Forward\tF3", L"&Vorwärts Suchen\tF3", nullptr,
                                           [](const S& s) { return s.mbHasFindText; }}),
    InMenus({{eMenu::kListHeader, 3, 2}},
            {C::kSearchBackward, L"Search &Backward\tShift+F3", L"&Rückwärts Suchen\tShift+F3", nullptr,
             [](const S& s) { return s.mbHasFindText; }}),
    InMenus({{eMenu::kTreeNoElement, 5, 1}}, InTree(L"&Sub TOC of...", L"&Unter-TOC von...",
                                                    {C::kTocSubTocOf, L"&Sub TOC of...", L"&Unter-TOC von...", nullptr,
                                                     [](const S& s) { return TocView(s); }})),
    InMenus({{eMenu::kListDocS1000D, 1, 8}}, {C::kFillREFS, L"&Fill REFS...", L"R&EFS füllen...", nullptr,
                                              [](const S& s) { return S1000DFlag(s, V::kChangeIssueData); }}),
    InMenus({{eMenu::kListDocS1000D, 1, 7}}, {C::kChangeREMARKS, L"Change R&EMARKS...", L"R&EMARKS ändern...", nullptr,
                                              [](const S& s) { return S1000DFlag(s, V::kChangeIssueData); }}),
    InMenus({{eMenu::kListDocS1000D, 1, 4}}, {C::kChangeISSTYPE, L"Change ISS&TYPE...", L"ISS&TYPE ändern...", nullptr,
                                              [](const S& s) { return S1000DFlag(s, V::kChangeIssueData); }}),
    InMenus({{eMenu::kTreeNewEntry, 5, 1}},
            InTree(L"&Additional File", L"Zusätzliche &Datei",
                   OnBar(eToolbar::kToc, 3, 12,
                         {C::kTocAdditionalFile, L"&Additional File", L"&Zusatz-Datei", nullptr,
                          [](const S& s) { return NewEntry(s, V::kTocNewAdditionalFile); }}))),
    InMenus({{eMenu::kTreeNewEntry, 5, 0}},
            InTree(L"&Additional Chapter", L"&Zusätzliches Kapitel",
                   OnBar(eToolbar::kToc, 3, 11,
                         {C::kTocAdditionalChapter, L"&Additional Chapter", L"&Zusatz-Kapitel", nullptr,
                          [](const S& s) { return NewEntry(s, V::kTocNewAdditionalChapter); }}))),
    InMenus({{eMenu::kHelp, 1, 0}}, {C::kLatestFeatures, L"Latest &Features", L"Neuste &Features", nullptr, nullptr}),
    InMenus({{eMenu::kHelp, 1, 1}}, {C::kOpenSourceAcknowledgment, L"&Open Source Acknowledgment",
                                     L"&Open Source Acknowledgment", nullptr, nullptr}),
    {C::kFilterFolderData, L"Filter &Data...\tCtrl+Shift+F", L"&Daten filtern...\tStrg+Shift+F", nullptr, nullptr},
    InMenus({{eMenu::kListDocS1000D, 1, 3}},
            {C::kChangeINWORK, L"Change IN&WORK...", L"I&NWORK ändern...", nullptr,
             [](const S& s) { return (s.miProjectFlags & 4) != 0 && FlagNoLabel(s, V::kChangeQuality); }}),
    InMenus({{eMenu::kHelp, 0, 2}},
            {C::kKeyboardHotkeys, L"Keyboard Hotkeys...", L"Tastaturkürzel...", nullptr, nullptr}),
    InMenus({{eMenu::kHelp, 0, 3}},
            {C::kStartParameters, L"Start Parameters...", L"Startparameter...", nullptr, nullptr}),
    // The statistics pane's indicator; nothing handles it.
    InStatusBar(eStatusPane::kStatistics,
                {C::kStatusStatistics, nullptr, nullptr, nullptr, nullptr, eCommandOwner::kNone}),
    InMenus({{eMenu::kHelp, 1, 2}},
            {C::kSubmitFeedback, L"Submit &Feedback...", L"&Feedback senden...", nullptr, nullptr}),
    InMenus({{eMenu::kListDoc, 4, 0}, {eMenu::kListImg, 4, 0}},
            {C::kCopyValues, L"Copy Value(s) to &Clipboard", L"Wert(e) in &Zwischenablage kopieren", nullptr,
             [](const S& s) { return F(s, V::kAnyMarked) && s.mbContextColumn; }}),
    InMenus({{eMenu::kHelp, 2, 0}}, {C::kAbout, L"&About Veltrona\u00ae ZERAN...", L"&Über Veltrona\u00ae ZERAN...",
                                     "help-about", nullptr, eCommandOwner::kApplication}),
    InMenus({{eMenu::kProject, 3, 0}}, {C::kExit, L"E&xit", L"&Beenden", nullptr, nullptr}),
    InMenus({{eMenu::kToolbars, 0, 0}},
            Switch(Bar(eToolbar::kStandard),
                   {C::kToolbarStandard, L"&Standard", L"&Standard", nullptr, nullptr, eCommandOwner::kFrame})),
    InMenus({{eMenu::kView, 3, 1}},
            Switch(SFrameSwitch{eSwitchKind::kStatusBar},
                   {C::kStatusBar, L"&Status Bar", L"&Statusleiste", nullptr, nullptr, eCommandOwner::kFrame})),
};

// Proves at compile time what pFindCommand relies on: a binary search over rows out of order could
// miss a command that is in the table. The order is that of the numeric ids and not of the names,
// so a new row has to be put where its number belongs.
constexpr bool oInIdOrder() {
  // Starts at 1 because each row is compared with the one before it. The comparison is >= and not
  // >, so a repeated id is refused too: for 10, 12, 12 the last step finds 12 >= 12 and returns
  // false. Neighbours are enough, since a strictly rising chain leaves no room for a later
  // duplicate.
  for (std::size_t i = 1; i < std::size(kCommands); ++i)
    if (uCommandId(kCommands[i - 1].meId) >= uCommandId(kCommands[i].meId)) return false;
  return true;
}
// If this fails after an insertion, the row stands in the wrong position or its id is already
// taken. Moving the row is the cure for the first case; the lookups have no fallback for an
// unordered table.
static_assert(oInIdOrder(), "the descriptors stand in id order, each id once");

// Blocks are ranges of ids, given by a first and a last command, that stand beside the single
// descriptors. An id must belong to one block or one row at most, or it would be unclear which of
// them describes the command.
constexpr bool oBlocksApart() {
  for (std::size_t i = 0; i < std::size(kCommandBlocks); ++i) {
    // A block may consist of a single id, since equal ends pass. Ends the wrong way round are
    // refused first, because the comparison with the neighbour and the test of the rows make sense
    // just for a proper range.
    if (uCommandId(kCommandBlocks[i].meFirst) > uCommandId(kCommandBlocks[i].meLast)) return false;
    // Blocks may touch but not overlap: 100 to 109 followed by 110 to 119 passes, 100 to 110
    // followed by 110 to 119 fails. As each block is also checked to rise from first to last,
    // comparing neighbours covers all pairs. For i at 0 there is no predecessor, and the left
    // operand keeps the index from going below the array.
    if (i > 0 && uCommandId(kCommandBlocks[i - 1].meLast) >= uCommandId(kCommandBlocks[i].meFirst)) return false;
    // The blocks say nothing about gaps in the table, so every row is tested against every block.
    // The cost falls on the compiler alone.
    for (const SCommandDescriptor& row : kCommands)
      if (kCommandBlocks[i].oHolds(uCommandId(row.meId))) return false;
  }
  return true;
}
// A new block or a new command can break this from either side, so the failing pair may lie in the
// table above or in kCommandBlocks.
static_assert(oBlocksApart(), "the command blocks stand in id order, apart from each other and from the descriptors");

// True when no two rows that mark stands for share what same compares.
template <class FnMarked, class FnSame>
constexpr bool oNoTwoRows(FnMarked marked, FnSame same) {
  // The inner loop begins at i + 1, so no row meets itself and each pair is seen once; same must
  // therefore give the same answer for both orders. Four rows make six pairs. marked is asked for
  // both rows before same, so same may rely on the fields that marked tested, which matters for
  // pointers that can be null.
  for (std::size_t i = 0; i < std::size(kCommands); ++i)
    for (std::size_t j = i + 1; j < std::size(kCommands); ++j)
      if (marked(kCommands[i]) && marked(kCommands[j]) && same(kCommands[i], kCommands[j])) return false;
  return true;
}
using Row = const SCommandDescriptor&;
// Rows without a button all carry the same default place and would collide at once, so marked
// leaves them out by their bar.
static_assert(oNoTwoRows([](Row row) { return row.mButton.meBar != eToolbar::kNone; },
                         [](Row a, Row b) {
                           // The three parts form one place, hence the &&: the place 0, 0 is used
                           // on the TOC bar by kTocNew and on the tools bar by kImportDocuments
                           // without a clash. To insert a button between two others, the orders
                           // behind it must move up, or this assertion reports the shared place.
                           return a.mButton.meBar == b.mButton.meBar && a.mButton.muGroup == b.mButton.muGroup &&
                                  a.mButton.muOrder == b.mButton.muOrder;
                         }),
              "no two buttons share a place on a toolbar");
// uStatusPaneCommand returns the first row it finds for a pane. With two rows for one pane the one
// with the lower id would win silently; this assertion turns that into a build error.
static_assert(oNoTwoRows([](Row row) { return row.meStatusPane != eStatusPane::kNone; },
                         [](Row a, Row b) { return a.meStatusPane == b.meStatusPane; }),
              "a status-bar pane runs one command at most");
// Order 0 stands for no button in the window, so real orders begin at 1. The rows above use 1 to
// 5, and a further button has to take a number that is still free.
static_assert(oNoTwoRows([](Row row) { return row.mCheckouts.muOrder != 0; },
                         [](Row a, Row b) {
                           // Here the parts are joined by ||, unlike the toolbar test: order and
                           // control id must each be unique by themselves. Two buttons with orders
                           // 3 and 4 but the same control id are refused, as are two control ids
                           // with the same order.
                           return a.mCheckouts.muOrder == b.mCheckouts.muOrder ||
                                  a.mCheckouts.miControl == b.mCheckouts.miControl;
                         }),
              "no two buttons of the check-outs window share a place or a control");
// Setting 0 is a real value, used by kRead, while kEdit has 1. Rows without a setting must
// therefore be negative, and the test is >= 0 and not != 0.
static_assert(oNoTwoRows([](Row row) { return row.miDoubleClick >= 0; },
                         [](Row a, Row b) { return a.miDoubleClick == b.miDoubleClick; }),
              "a double-click setting runs one command at most");
// The keys are compared as text, since equal pointers are not guaranteed for equal literals.
// Building a string_view from a null pointer is not allowed, so this comparison depends on marked
// having left out the rows without a key.
static_assert(oNoTwoRows([](Row row) { return row.mpcListKeys != nullptr; },
                         [](Row a, Row b) { return std::string_view(a.mpcListKeys) == b.mpcListKeys; }),
              "a key of the lists sends one command at most");
// Packs a place into one number so that places can be sorted and compared simply. The condition in
// meNeed-like extras of a place is not part of the key, so two entries that would be shown under
// different conditions still may not share a position.
constexpr std::uint32_t uPlaceKey(const SMenuPlace& place) {
  // The menu goes above bit 15, the group into bits 8 to 15 and the order into the lowest eight:
  // menu 3, group 1, order 2 gives 0x30102. Group and order must stay below 256, or they would run
  // into the part above and two different places could get the same key. The menu is widened
  // before the shift so that no bits are lost.
  return std::uint32_t(place.meMenu) << 16 | std::uint32_t(place.muGroup) << 8 | place.muOrder;
}
// The lambda is called on the spot, which makes the count a constant that can serve as an array
// size below. It grows by itself when a row gets another menu place, so there is no number to
// maintain by hand.
constexpr std::size_t kMenuPlaceCount = [] {
  std::size_t count = 0;
  // The comparison adds 1 for a used slot and 0 for an empty one. The condition must remain the
  // same as the one that fills the keys in oMenuPlacesApart: counting fewer would overrun the
  // array there, counting more would leave zero keys that look like duplicates.
  for (const SCommandDescriptor& row : kCommands)
    for (const SMenuPlace& place : row.mvMenus) count += place.meMenu != eMenu::kNone;
  return count;
}();
// Gathers the places of commands, context pop-ups and the two special entries, because they all
// share the positions in a menu. A test of the command rows alone would miss a pop-up placed on
// top of a command.
constexpr bool oMenuPlacesApart() {
  // The size is exact: the counted command places, two for the recent projects and the toolbars
  // entry, and one for each context pop-up. The initializer fills the first two slots and the
  // remaining ones start at 0 until they are written.
  std::array<std::uint32_t, kMenuPlaceCount + 2 + std::size(kContextPopups)> keys{
      uPlaceKey(kRecentProjectsPlace), uPlaceKey(kToolbarsPlace)};
  // Slots 0 and 1 are already taken by the initializer. With 5 pop-ups and 100 command places the
  // array would have 107 slots, and next would end at 107. Another special entry needs a larger
  // size and a later start here.
  std::size_t next = 2;
  for (const SPopupPlace& popup : kContextPopups) keys[next++] = uPlaceKey(popup.mPlace);
  // All slots of a row are visited and the empty ones skipped. Without the test, the empty slots
  // would share one key and overrun the array.
  for (const SCommandDescriptor& row : kCommands)
    for (const SMenuPlace& place : row.mvMenus)
      if (place.meMenu != eMenu::kNone) keys[next++] = uPlaceKey(place);
  // Sorting brings equal keys next to each other, so one pass over neighbours finds any duplicate:
  // 0x30102, 0x10000, 0x30102 becomes 0x10000, 0x30102, 0x30102. Both algorithms can run in
  // constant expressions.
  std::sort(keys.begin(), keys.end());
  // adjacent_find returns the end when no two neighbours are equal, so reaching the end is the
  // good outcome.
  return std::adjacent_find(keys.begin(), keys.end()) == keys.end();
}
// The message does not say which place is taken twice. The last changed InMenus entry is the first
// candidate, then the pop-up places, which are not defined in this table.
static_assert(oMenuPlacesApart(), "no two entries, commands or pop-ups, share a place in a menu");
// In the tree one key must lead to one command. The test covers the tree keys alone: a window
// shortcut or a list key with the same text is not compared, since those fields are separate and
// F2, for instance, is meant for the tree while it has the focus.
constexpr bool oTreeKeysApart() {
  // Taken from the type of the field, so the size below follows when the descriptor is given more
  // or fewer key slots.
  constexpr std::size_t kPerRow = std::tuple_size_v<decltype(SCommandDescriptor::mvTreeKeys)>;
  // Sized for the case that every row uses all its slots. Most rows have no tree key, so the
  // greater part stays empty, and next tells how many slots at the front are in use.
  std::array<std::string_view, std::size(kCommands) * kPerRow> keys{};
  std::size_t next = 0;
  // Null marks an unused slot and must be skipped before the conversion to string_view, which
  // reads the text behind the pointer.
  for (const SCommandDescriptor& row : kCommands)
    for (const char* key : row.mvTreeKeys)
      if (key != nullptr) keys[next++] = key;
  // Just the used front part is sorted. The unused slots are equal empty texts: included in the
  // sort and the search, they would be reported as duplicates although no key is repeated.
  std::sort(keys.begin(), keys.begin() + next);
  // The end to compare with is that of the used part, not keys.end(). With no keys at all both
  // sides are the beginning and the result is true. The comparison is by exact text, so "Ctrl+Y"
  // and "Ctrl+y" would count as two keys; the spelling in the rows has to be uniform.
  return std::adjacent_find(keys.begin(), keys.begin() + next) == keys.begin() + next;
}
static_assert(oTreeKeysApart(), "no two commands share a key of the TOC tree");
// Ties the number of rows with a rule to kCommandRuleCount, so a rule cannot be added or dropped
// unnoticed. Whoever does it must adjust the constant. A null rule is not counted and means that
// the command has no condition of its own: oFlagsAllow returns true for it, whereas an unknown id
// gives false.
static_assert(std::count_if(std::begin(kCommands), std::end(kCommands),
                            [](const SCommandDescriptor& row) { return row.mpRule != nullptr; }) == kCommandRuleCount);

}  // namespace

// The span refers to the table itself, which exists for the whole run, so it may be kept and
// nothing is copied. The rows come in ascending order of id, which says nothing about their order
// in menus or on toolbars; that is in mvMenus and mButton.
std::span<const SCommandDescriptor> CommandDescriptors() { return kCommands; }

// Returns a pointer into the constant table, valid for the whole run and not to be deleted. Null
// is an ordinary answer for an id without a row, which includes every id in kCommandBlocks, since
// the assertion above keeps blocks and rows apart. Callers have to test for it, as oFlagsAllow and
// pcGetCommandText do.
const SCommandDescriptor* pFindCommand(std::uint32_t id) {
  // lower_bound calls this with the row on the left and the sought number on the right, so the two
  // parameter types differ and their order must not be changed.
  const auto before = [](const SCommandDescriptor& row, std::uint32_t key) { return uCommandId(row.meId) < key; };
  // Finds the first row whose id is not below the sought one, which need not be the sought one. It
  // halves the range at each step and so depends on the ascending order asserted above.
  const auto it = std::lower_bound(std::begin(kCommands), std::end(kCommands), id, before);
  // The end is tested before the row is read. With ids 10, 20 and 30, a search for 20 stops at its
  // row, 25 stops at 30 and fails the comparison, and 40 reaches the end; the last two give null.
  return it != std::end(kCommands) && uCommandId(it->meId) == id ? &*it : nullptr;
}

// The text is returned as stored, with the & before the access key and, in some rows, a tab
// followed by the shortcut. A caller that shows it elsewhere than in a menu has to deal with both.
// The pointer refers to a literal and must not be freed.
const wchar_t* pcGetCommandText(std::uint32_t id, int language) {
  const SCommandDescriptor* command = pFindCommand(id);
  // Null has a second source besides an unknown id: rows such as kNextPane or kClearCache have no
  // menu text, so the returned field itself is null. The caller cannot tell the two cases apart
  // and must be ready for either.
  if (command == nullptr) return nullptr;
  // Language 1 selects German, and any other value falls back to English. The texts for the TOC
  // tree's menu are not considered here; they are in fields of their own.
  return language == 1 ? command->mpcGerman : command->mpcEnglish;
}

// Translates a pane into the id of the command attached to it by InStatusBar; 0 stands for no
// command. An id is not yet a handled command: the rows for the server and statistics panes have
// the owner kNone.
std::uint32_t uStatusPaneCommand(eStatusPane pane) {
  // Rows without a pane carry kNone, so a search for kNone would succeed and return the first of
  // them, kClearCache. The early return prevents a command from being run for no pane.
  if (pane == eStatusPane::kNone) return 0;
  // The table is sorted by id and not by pane, so this is a linear search. It may stop at the
  // first hit because the assertion on status-bar panes allows one row for each of them.
  const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                               [pane](const SCommandDescriptor& row) { return row.meStatusPane == pane; });
  // A pane that no row names ends here with 0, the same answer as for kNone.
  return it != std::end(kCommands) ? uCommandId(it->meId) : 0;
}

// The counterpart of OnListKey: the document lists hand in the text of a key and get the id of the
// command to send on, or 0. keys must point to a terminated string, because it is compared as
// text.
std::uint32_t uListKeyCommand(const char* keys) {
  const auto it = std::find_if(std::begin(kCommands), std::end(kCommands), [keys](const SCommandDescriptor& row) {
    // The null test has to come first, as most rows have no list key and a string_view must not be
    // built from null. The match is exact: "Ctrl+1" finds kFileStatusSymbols, "ctrl+1" finds
    // nothing.
    return row.mpcListKeys != nullptr && std::string_view(row.mpcListKeys) == keys;
  });
  // With 0 the caller learns that no command belongs to the key. Keys that stand in a menu text
  // alone, such as the Ctrl+M of kMetadata, also give 0, since the texts are not searched.
  return it != std::end(kCommands) ? uCommandId(it->meId) : 0;
}
