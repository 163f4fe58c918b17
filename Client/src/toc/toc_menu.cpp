// The tree's context menu (menu 132): the "&NoElement" and "&Element"
// popups in German and English, and the shaping of "&Element" by entry.
#include "quillon/toc/toc_editor.h"
#include "quillon/toc/toc_model.h"
#include "quillon/toc/toc_rules.h"

namespace quillon {

namespace {

struct SText {
  const wchar_t* mpGerman;
  const wchar_t* mpEnglish;
};

STocMenuItem Command(UINT id, SText text, bool german) { return {id, german ? text.mpGerman : text.mpEnglish, {}}; }
STocMenuItem Separator() { return {}; }
STocMenuItem Popup(SText text, bool german, std::vector<STocMenuItem> items) {
  return {0, german ? text.mpGerman : text.mpEnglish, std::move(items)};
}

STocMenuItem NewEntryPopup(bool g) {
  return Popup({L"&Neuer Eintrag", L"&New Entry"}, g,
               {Command(kCmdNewDocument, {L"&Dokument", L"&Document"}, g), Separator(),
                Command(kCmdNewTitlePage, {L"&Titelseite", L"&Titlepage"}, g), Separator(),
                Command(kCmdNewToc, {L"&Inhaltsverzeichnis", L"Table of &Contents"}, g),
                Command(kCmdNewFigures, {L"Abbildungs&verzeichnis", L"List of &Figures"}, g),
                Command(kCmdNewTables, {L"&Tabellenverzeichnis", L"List of Ta&bles"}, g),
                Command(kCmdNewVersions, {L"&Versionsverzeichnis", L"List of &Versions"}, g),
                Command(kCmdNewIndex, {L"Stich&wortverzeichnis", L"Inde&x"}, g), Separator(),
                Command(kCmdNewChapter, {L"&Kapitel", L"C&hapter"}, g),
                Command(kCmdNewAppendix, {L"&Anhang", L"&Appendix"}, g),
                Command(kCmdNewSpareParts, {L"&Ersatzteilkatalog", L"Spare &Parts Catalog"}, g), Separator(),
                Command(kCmdNewSubToc, {L"&Unter-TOC...", L"&Sub TOC..."}, g), Separator(),
                Command(kCmdNewAddChapter, {L"&Zusätzliches Kapitel", L"&Additional Chapter"}, g),
                Command(kCmdNewAddFile, {L"Zusätzliche &Datei", L"&Additional File"}, g)});
}

STocMenuItem DocumentPopup(bool g) {
  return Popup(
      {L"Do&kument", L"Do&cument"}, g,
      {Command(kCmdDocRead, {L"&Lesen", L"&Read"}, g), Command(kCmdDocEdit, {L"&Bearbeiten", L"&Edit"}, g),
       Popup({L"Lesen mit", L"Read With"}, g, {Command(kCmdDocReadWith, {L"Programm &wählen...", L"&Select Program..."}, g)}),
       Popup({L"Bearbeiten mit", L"Edit With"}, g,
             {Command(kCmdDocEditWith, {L"Programm &wählen...", L"&Select Program..."}, g)}),
       Separator(), Command(kCmdDocCheckOut, {L"&Auschecken", L"Check &Out"}, g),
       Command(kCmdDocCheckIn, {L"&Einchecken", L"Check &In"}, g),
       Command(kCmdDocTempCheckIn, {L"&Temporär einchecken", L"Te&mp Check In"}, g),
       Command(kCmdDocUndoCheckOut, {L"Auschecken &rückgängig", L"&Undo Checkout"}, g), Separator(),
       Command(kCmdDocExport, {L"E&xportieren...", L"E&xport..."}, g),
       Command(kCmdDocModuleView, {L"&Datenmodulansicht", L"&Data Module View"}, g), Separator(),
       Command(kCmdDocProperties, {L"&Eigenschaften...", L"&Properties..."}, g)});
}

constexpr std::size_t kElementDocument = 4, kElementShowSubToc = 5;
constexpr std::size_t kDocumentReadWith = 2, kDocumentEditWith = 3;

}  // namespace

STocMenuItem NoElementMenu(bool g) {
  return Popup({L"&NoElement", L"&NoElement"}, g,
               {Command(uCommandId(eCommand::kTocNew), {L"&Neu...", L"&New..."}, g),
                Command(uCommandId(eCommand::kTocOpen), {L"Ö&ffnen...", L"&Open..."}, g),
                Command(kCmdSave, {L"&Speichern", L"&Save"}, g),
                Command(kCmdLastToc, {L"&Zuletzt geöffnetes TOC", L"&Last Opened TOC"}, g), Separator(),
                Command(kCmdPublishing, {L"&Publizieren...", L"&Publishing..."}, g),
                Command(kCmdChecks, {L"Prüfungen...", L"Checks..."}, g),
                Command(kCmdExport, {L"E&xportieren...", L"E&xport..."}, g), Separator(), NewEntryPopup(g),
                Separator(),
                Command(kCmdRemoveAllAttachments, {L"Alle Zuordnungen &entfernen", L"&Remove all Attachments"}, g),
                Command(kCmdMarkAll, {L"A&lle Dokumente markieren", L"Mark a&ll Documents"}, g), Separator(),
                Command(kCmdExpand, {L"Baum &aufklappen", L"Expand &Tree"}, g),
                Command(kCmdCollapse, {L"Baum &zuklappen", L"&Collapse Tree"}, g), Separator(),
                Command(kCmdVariables, {L"Varia&blen...", L"Varia&bles..."}, g),
                Command(kCmdSubTocOf, {L"&Unter-TOC von...", L"&Sub TOC of..."}, g),
                Command(kCmdProperties, {L"&Eigenschaften...", L"&Properties..."}, g)});
}

STocMenuItem ElementMenu(const STocMenuEntry& e, bool g) {
  STocMenuItem menu = Popup(
      {L"&Element", L"&Element"}, g,
      {NewEntryPopup(g), Command(kCmdDeleteEntry, {L"Eintrag &löschen", L"&Delete Entry"}, g),
       Command(kCmdRename, {L"Eintrag &umbenennen", L"&Rename Entry"}, g), Separator(), DocumentPopup(g),
       Command(kCmdShowSubToc, {L"Unter-TOC an&zeigen", L"Sh&ow Sub TOC"}, g), Separator(),
       Command(uCommandId(eCommand::kTocRemoveDocumentAttachment),
               {L"Dokumentzuordnung &entfernen", L"R&emove Document Attachment"}, g),
       Command(uCommandId(eCommand::kTocMarkDocuments), {L"Dokumente &markieren", L"&Mark Documents"}, g), Separator(),
       Command(kCmdMoveUp, {L"Nach &oben", L"Shift &Upwards"}, g),
       Command(kCmdMoveDown, {L"Nach u&nten", L"Shift Down&wards"}, g)});
  auto& items = menu.mvItems;
  const std::uint32_t kind = e.muKind;
  if (e.moSubTocRef) {
    items.erase(items.begin() + kElementDocument);
  } else if (kind == eTocEntryDocument || kind == eTocEntryTitlePage || kind == eTocEntryAddFile) {
    auto& doc = items[kElementDocument].mvItems;
    if (!e.moEditPrograms) doc.erase(doc.begin() + kDocumentEditWith);
    if (!e.moReadPrograms) doc.erase(doc.begin() + kDocumentReadWith);
    items.erase(items.begin() + kElementShowSubToc);
  } else {
    items.erase(items.begin() + kElementShowSubToc + 1);
    items.erase(items.begin() + kElementShowSubToc);
    items.erase(items.begin() + kElementDocument);
  }
  return menu;
}

}  // namespace quillon
