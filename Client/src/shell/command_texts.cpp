#include "quillon/shell/command_texts.h"

#include <algorithm>
#include <iterator>

#include "quillon/shell/not_built.h"

namespace {

// In id order.
const SCommandText kTexts[] = {
    {32773, L"&New Login", L"&Neu anmelden"},
    {32774, L"&Settings...", L"&Einstellungen..."},
    {32775, L"Server &administration...", L"&Serververwaltung..."},
    {32784, L"D&TDs/Schemas...", L"D&TDs/Schemas..."},
    {32785, L"&Bulkimport...", L"&Massenimport..."},
    {32787, L"Check &In", L"Check &In"},
    {32788, L"Te&mp Check In", L"Te&mp Check In"},
    {32791, L"Check &Out", L"Check &Out"},
    {32794, L"&Delete\tDel", L"Lö&schen\tEntf"},
    {32796, L"&Write DMRL...", L"&DMRL schreiben..."},
    {32797, L"&Missing Referenced Data Modules...", L"&Fehlende referenzierte Datenmodule..."},
    {32799, L"&Edit", L"&Bearbeiten"},
    {32801, L"&Create next Issue", L"&Folgeausgabe erstellen"},
    {32802, L"E&xport...\tCtrl+E", L"E&xport...\tStrg+E"},
    {32811, L"&Document Language...", L"&Dokumenten-Sprache..."},
    {32816, L"Met&adata...\tCtrl+M", L"Meta&daten...\tStrg+M"},
    {32817, L"&Documents...", L"&Dokumente..."},
    {32819, L"&Graphics...", L"&Grafiken..."},
    {32821, L"Proper&ties...\tAlt+Enter", L"&Eigenschaften...\tAlt+Enter"},
    {32825, L"Reacti&vate", L"&Reaktivieren"},
    {32826, L"&Reactivate...", L"&Reaktivieren..."},
    {32827, L"&Read", L"&Lesen"},
    {32832, L"&Undo Checkout", L"&Undo Checkout"},
    {32837, L"&Data Module View\tCtrl+H", L"&Datenmodul-Ansicht\tStrg+H"},
    {32838, L"A&bort Activity and Pass on", L"Aktivität &abbrechen"},
    {32839, L"&Accept Activity", L"Aktivität über&nehmen"},
    {32841, L"&Finish Activity and Pass on", L"Aktivität &weitergeben"},
    {32847, L"&Checkouts...", L"&Checkouts..."},
    {32851, L"User &Groups...", L"Nutzer&gruppen..."},
    {32861, L"&Help\tF1", L"&Hilfe\tF1"},
    {32862, L"&Labels...", L"&Label..."},
    {32865, L"&Administration...\tCtrl+Shift+M", L"&Verwaltung...\tStrg+Shift+M"},
    {32866, L"&Open...\tCtrl+Shift+O", L"Ö&ffnen...\tStrg+Shift+O"},
    {32869, L"&Administration...", L"&Verwaltung..."},
    {32877, L"Shift Down&wards\tCtrl+Shift+Down", L"Nach &unten verschieben\tStrg+Shift+Down"},
    {32878, L"Shi&ft Upwards\tCtrl+Shift+Up", L"Nach &oben verschieben\tStrg+Shift+Up"},
    {32879, L"&New...\tCtrl+N", L"&Neu...\tStrg+N"},
    {32880, L"&Appendix", L"An&hang"},
    {32881, L"C&hapter", L"&Kapitel"},
    {32882, L"&Document", L"&Dokument"},
    {32883, L"Inde&x", L"Inde&x"},
    {32884, L"Table of &Contents", L"&Inhaltsverzeichnis"},
    {32885, L"List of &Figures", L"&Abbildungsverzeichnis"},
    {32886, L"List of Ta&bles", L"Ta&bellenverzeichnis"},
    {32887, L"List of &Versions", L"&Versionsverzeichnis"},
    {32888, L"&Sub TOC...", L"&Unter-TOC..."},
    {32889, L"&Titlepage", L"&Titelseite"},
    {32891, L"&Publishing...\tCtrl+P", L"&Publizierung...\tStrg+P"},
    {32892, L"&Redo\tCtrl+Y", L"&Wiederherstellen\tStrg+Y"},
    {32895, L"&Save\tCtrl+S", L"&Speichern\tStrg+S"},
    {32896, L"&Open...\tCtrl+O", L"&Öffnen...\tStrg+O"},
    {32899, L"&Undo\tCtrl+Z", L"&Rückgängig\tStrg+Z"},
    {32900, L"Varia&bles...", L"Varia&blen..."},
    {32901, L"&Read...", L"&Lesen..."},
    {32902, L"&User Management...", L"&Nutzerverwaltung..."},
    {32903, L"&Change Password...", L"&Passwort ändern..."},
    {32904, L"&Customize...", L"An&passen..."},
    {32905, L"&Documents", L"&Dokumente"},
    {32906, L"&Documents in Folders", L"&Dokumente in Ordnern"},
    {32907, L"&Graphics", L"&Grafiken"},
    {32908, L"&Graphics in Folders", L"&Grafiken in Ordnern"},
    {32909, L"&Label View...", L"&Label-Ansicht..."},
    {32910, L"&Note", L"&Notiz"},
    {32911, L"Graphic &Preview", L"Grafi&k-Vorschau"},
    {32912, L"Re&fresh\tF5", L"&Aktualisieren\tF5"},
    {32913, L"&References", L"&Referenzen"},
    {32914, L"&Arrange Windows\tCtrl+W", L"&Fenster anordnen\tStrg+W"},
    {32915, L"TO&C", L"&TOC"},
    {32916, L"&File", L"&Datei"},
    {32917, L"&TOC", L"&TOC"},
    {32918, L"&Tools", L"&Werkzeuge"},
    {32919, L"&View", L"&Ansicht"},
    {32920, L"&Versions", L"&Versionen"},
    {32921, L"&Activities Overview...", L"&Aktivitäten-Übersicht..."},
    {32922, L"E&xport...", L"E&xport..."},
    {32923, L"&Import...", L"&Import..."},
    {32924, L"&Remove", L"&Löschen"},
    {32925, L"&Open Activities...", L"&Offene Aktivitäten..."},
    {32926, L"File Status Symbols...\tCtrl+1", L"Dateistatus-Symbole...\tStrg+1"},
    {32930, L"&Last Opened TOC", L"&Zuletzt geöffnetes TOC"},
    {32931, L"&History...", L"&Historie..."},
    {32934, L"Attac&hments...", L"&Anhänge..."},
    {32944, L"Spare &Parts Catalog", L"&Ersatzteilkatalog"},
    {32945, L"Op&en Cache Directory", L"Cac&he-Verzeichnis öffnen"},
    {32956, L"&Search...\tCtrl+F", L"&Suchen...\tStrg+F"},
    {32963, L"&Additional File", L"&Zusatz-Datei"},
    {32964, L"&Additional Chapter", L"&Zusatz-Kapitel"},
    {32965, L"Latest &Features", L"Neuste &Features"},
    {32966, L"&Open Source Acknowledgment", L"&Open Source Acknowledgment"},
    {32970, L"Keyboard Hotkeys...", L"Tastaturkürzel..."},
    {32971, L"Start Parameters...", L"Startparameter..."},
    {34220, L"Submit &Feedback...", L"&Feedback senden..."},
    {57664, L"&About Veltrona\u00ae ZERAN...", L"&Über Veltrona\u00ae ZERAN..."},
    {57665, L"E&xit", L"&Beenden"},
    {59392, L"&Standard", L"&Standard"},
    {59393, L"&Status Bar", L"&Statusleiste"},
};

SMenuEntry Cmd(std::uint32_t id) { return {id, nullptr, nullptr, {}}; }
SMenuEntry Sep() { return {}; }
SMenuEntry Popup(const wchar_t* english, const wchar_t* german, std::vector<SMenuEntry> items) {
  return {0, english, german, std::move(items)};
}

std::vector<SMenuEntry> RecentProjects() {
  std::vector<SMenuEntry> items;
  for (std::uint32_t id = 34161; id <= 34170; ++id) items.push_back(Cmd(id));
  return items;
}

}  // namespace

const wchar_t* pcGetCommandText(std::uint32_t id, int language) {
  const auto it = std::lower_bound(std::begin(kTexts), std::end(kTexts), id,
                                   [](const SCommandText& row, std::uint32_t key) { return row.muId < key; });
  if (it == std::end(kTexts) || it->muId != id) return nullptr;
  return language == 1 ? it->mpcGerman : it->mpcEnglish;
}

const std::vector<SMenuEntry>& rGetToolbarMenu() {
  static const std::vector<SMenuEntry> menu = {Cmd(59392), Cmd(32916), Cmd(32918), Cmd(32917), Cmd(32919), Sep(),
                                               Cmd(32904)};
  return menu;
}

const std::vector<SMenuEntry>& rGetMainMenu() {
  static const std::vector<SMenuEntry> menu = {
      Popup(L"&Project", L"&Projekt",
            {Cmd(32866), Popup(L"Recent &Projects", L"&Zuletzt geöffnete Projekte", RecentProjects()), Sep(),
             Cmd(32912), Sep(), Cmd(32773), Cmd(32903), Cmd(32774), Sep(), Cmd(57665)}),
      Popup(L"&Edit", L"&Bearbeiten",
            {Cmd(32827), Cmd(32799), Sep(), Cmd(32791), Cmd(32787), Cmd(32788), Cmd(32832), Sep(), Cmd(32794),
             Cmd(32825), Sep(), Cmd(32821), Cmd(32816), Sep(), Cmd(32956)}),
      Popup(L"&Tools", L"&Werkzeuge",
            {Cmd(32817), Cmd(32819), Cmd(32785), Sep(), Cmd(32802), Sep(), Cmd(32811), Cmd(32862), Cmd(32909), Sep(),
             Cmd(32847), Cmd(32945)}),
      Popup(L"&S1000D", L"&S1000D", {Cmd(32796), Cmd(32901), Sep(), Cmd(32801), Cmd(32837), Cmd(32797)}),
      Popup(L"T&OC", L"T&OC",
            {Cmd(32879), Cmd(32896), Cmd(32895), Cmd(32930), Sep(), Cmd(32899), Cmd(32892), Sep(), Cmd(32891),
             Cmd(32900), Cmd(32869)}),
      Popup(L"&View", L"&Ansicht",
            {Cmd(32915), Sep(), Cmd(32905), Cmd(32906), Cmd(32907), Cmd(32908), Sep(), Cmd(32920), Cmd(32913),
             Cmd(32911), Cmd(32910), Sep(), Popup(L"&Toolbars", L"&Symbolleisten", rGetToolbarMenu()), Cmd(59393),
             Sep(), Cmd(32914)}),
      Popup(L"&Workflow", L"&Workflow",
            {Cmd(32839), Cmd(32841), Cmd(32838), Sep(), Cmd(32925), Cmd(32921), Cmd(32931), Sep(), Cmd(32923),
             Cmd(32922), Cmd(32924)}),
      Popup(L"&Administration", L"&Administration",
            {Cmd(32902), Cmd(32851), Cmd(32865), Sep(), Cmd(32784), Cmd(32934), Cmd(32826), Sep(), Cmd(32775)}),
      Popup(L"&?", L"&?",
            {Cmd(32861), Cmd(32926), Cmd(32970), Cmd(32971), Sep(), Cmd(32965), Cmd(32966), Cmd(34220), Sep(),
             Cmd(57664)}),
  };
  return menu;
}

std::wstring sRecentProjectLabel(int position, const std::wstring& name) {
  const std::wstring number = position == 9 ? L"1&0" : L"&" + std::to_wstring(position + 1);
  return number + L" " + name + L"  ";
}

std::wstring sRecentProjectNameAt(int /*position*/) {
  WarnNotBuiltYet("CMruProjects::sGetProjectNameAt");
  return {};
}
