// The tree's context menu (menu 132): the "&NoElement" and "&Element"
// popups in German and English, and the shaping of "&Element" by entry.
#include "quillon/toc/toc_editor.h"
#include "quillon/toc/toc_model.h"
#include "quillon/toc/toc_rules.h"

namespace quillon {

namespace {

using C = eCommand;

struct SText {
  const wchar_t* mpGerman;
  const wchar_t* mpEnglish;
};

STocMenuItem Command(eCommand command, SText text, bool german) {
  return {uCommandId(command), german ? text.mpGerman : text.mpEnglish, {}};
}
STocMenuItem Separator() { return {}; }
STocMenuItem Popup(SText text, bool german, std::vector<STocMenuItem> items) {
  return {0, german ? text.mpGerman : text.mpEnglish, std::move(items)};
}

STocMenuItem NewEntryPopup(bool g) {
  return Popup(
      {L"&Neuer Eintrag", L"&New Entry"}, g,
      {Command(C::kTocDocument, {L"&Dokument", L"&Document"}, g), Separator(),
       Command(C::kTocTitlepage, {L"&Titelseite", L"&Titlepage"}, g), Separator(),
       Command(C::kTocTableOfContents, {L"&Inhaltsverzeichnis", L"Table of &Contents"}, g),
       Command(C::kTocListOfFigures, {L"Abbildungs&verzeichnis", L"List of &Figures"}, g),
       Command(C::kTocListOfTables, {L"&Tabellenverzeichnis", L"List of Ta&bles"}, g),
       Command(C::kTocListOfVersions, {L"&Versionsverzeichnis", L"List of &Versions"}, g),
       Command(C::kTocIndex, {L"Stich&wortverzeichnis", L"Inde&x"}, g), Separator(),
       Command(C::kTocChapter, {L"&Kapitel", L"C&hapter"}, g), Command(C::kTocAppendix, {L"&Anhang", L"&Appendix"}, g),
       Command(C::kTocSparePartsCatalog, {L"&Ersatzteilkatalog", L"Spare &Parts Catalog"}, g), Separator(),
       Command(C::kTocSubToc, {L"&Unter-TOC...", L"&Sub TOC..."}, g), Separator(),
       Command(C::kTocAdditionalChapter, {L"&Zusätzliches Kapitel", L"&Additional Chapter"}, g),
       Command(C::kTocAdditionalFile, {L"Zusätzliche &Datei", L"&Additional File"}, g)});
}

STocMenuItem DocumentPopup(bool g) {
  return Popup({L"Do&kument", L"Do&cument"}, g,
               {Command(C::kRead, {L"&Lesen", L"&Read"}, g), Command(C::kEdit, {L"&Bearbeiten", L"&Edit"}, g),
                Popup({L"Lesen mit", L"Read With"}, g,
                      {Command(C::kReadWith, {L"Programm &wählen...", L"&Select Program..."}, g)}),
                Popup({L"Bearbeiten mit", L"Edit With"}, g,
                      {Command(C::kEditWith, {L"Programm &wählen...", L"&Select Program..."}, g)}),
                Separator(), Command(C::kCheckOut, {L"&Auschecken", L"Check &Out"}, g),
                Command(C::kCheckIn, {L"&Einchecken", L"Check &In"}, g),
                Command(C::kTempCheckIn, {L"&Temporär einchecken", L"Te&mp Check In"}, g),
                Command(C::kUndoCheckout, {L"Auschecken &rückgängig", L"&Undo Checkout"}, g), Separator(),
                Command(C::kExport, {L"E&xportieren...", L"E&xport..."}, g),
                Command(C::kDataModuleView, {L"&Datenmodulansicht", L"&Data Module View"}, g), Separator(),
                Command(C::kProperties, {L"&Eigenschaften...", L"&Properties..."}, g)});
}

constexpr std::size_t kElementDocument = 4, kElementShowSubToc = 5;
constexpr std::size_t kDocumentReadWith = 2, kDocumentEditWith = 3;

}  // namespace

STocMenuItem NoElementMenu(bool g) {
  return Popup({L"&NoElement", L"&NoElement"}, g,
               {Command(C::kTocNew, {L"&Neu...", L"&New..."}, g),
                Command(C::kTocOpen, {L"Ö&ffnen...", L"&Open..."}, g),
                Command(C::kTocSave, {L"&Speichern", L"&Save"}, g),
                Command(C::kTocLastOpened, {L"&Zuletzt geöffnetes TOC", L"&Last Opened TOC"}, g),
                Separator(),
                Command(C::kTocPublishing, {L"&Publizieren...", L"&Publishing..."}, g),
                Command(C::kTocChecks, {L"Prüfungen...", L"Checks..."}, g),
                Command(C::kTocExport, {L"E&xportieren...", L"E&xport..."}, g),
                Separator(),
                NewEntryPopup(g),
                Separator(),
                Command(C::kTocRemoveAllAttachments, {L"Alle Zuordnungen &entfernen", L"&Remove all Attachments"}, g),
                Command(C::kTocMarkAllDocuments, {L"A&lle Dokumente markieren", L"Mark a&ll Documents"}, g),
                Separator(),
                Command(C::kTocExpandTree, {L"Baum &aufklappen", L"Expand &Tree"}, g),
                Command(C::kTocCollapseTree, {L"Baum &zuklappen", L"&Collapse Tree"}, g),
                Separator(),
                Command(C::kTocVariables, {L"Varia&blen...", L"Varia&bles..."}, g),
                Command(C::kTocSubTocOf, {L"&Unter-TOC von...", L"&Sub TOC of..."}, g),
                Command(C::kTocProperties, {L"&Eigenschaften...", L"&Properties..."}, g)});
}

STocMenuItem ElementMenu(const STocMenuEntry& e, bool g) {
  STocMenuItem menu = Popup(
      {L"&Element", L"&Element"}, g,
      {NewEntryPopup(g), Command(C::kTocDeleteEntry, {L"Eintrag &löschen", L"&Delete Entry"}, g),
       Command(C::kTocRenameEntry, {L"Eintrag &umbenennen", L"&Rename Entry"}, g), Separator(), DocumentPopup(g),
       Command(C::kTocShowSubToc, {L"Unter-TOC an&zeigen", L"Sh&ow Sub TOC"}, g), Separator(),
       Command(C::kTocRemoveDocumentAttachment, {L"Dokumentzuordnung &entfernen", L"R&emove Document Attachment"}, g),
       Command(C::kTocMarkDocuments, {L"Dokumente &markieren", L"&Mark Documents"}, g), Separator(),
       Command(C::kTocShiftUpwards, {L"Nach &oben", L"Shift &Upwards"}, g),
       Command(C::kTocShiftDownwards, {L"Nach u&nten", L"Shift Down&wards"}, g)});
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
