#include "quillon/shell/command_texts.h"

#include <algorithm>
#include <iterator>

#include "quillon/base/commands.h"
#include "quillon/shell/recent_projects.h"
#include "quillon/tools/mru_projects.h"

namespace {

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
  const SCommandDescriptor* command = pFindCommand(id);
  if (command == nullptr) return nullptr;
  return language == 1 ? command->mpcGerman : command->mpcEnglish;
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

std::wstring sRecentProjectNameAt(int position) { return rGetMruProjects().sGetName(static_cast<DWORD>(position)); }
