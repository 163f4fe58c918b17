#include "junctor/rpc_advice.h"

#include <initializer_list>

#include "fundel/messages.h"

namespace {

using Lines = std::initializer_list<const wchar_t*>;

struct SAdvice {
  DWORD uStatus;
  Lines german;
  Lines english;
};

const SAdvice kAdvice[] = {
    {5,
     {L"a) Importiere die Registry Datei \".\\Server\\Tools\\Firewall-Config.reg\"",
      L"b) \u00DCberpr\u00FCfe deine Firewall Einstellungen", L"c) \u00C4ndere folgenden Registry-Wert:",
      L"      HKLM\\SOFTWARE\\Policies\\Microsoft\\Windows NT\\RPC", L"      > RestrictRemoteClients = 0",
      L"d) Starte den ZERAN-Dienst neu", L"e) Im Testbetrieb: ZERAN-Server mit Admin-Rechten starten"},
     {L"a) Import the registry file \".\\Server\\Tools\\Firewall-Config.reg\"", L"b) Check your firewall settings",
      L"c) Change the follwing Registry Value:", L"      HKLM\\SOFTWARE\\Policies\\Microsoft\\Windows NT\\RPC",
      L"      > RestrictRemoteClients = 0", L"d) Restart the ZERAN Service",
      L"e) In Test-Mode: Start ZERAN Server with admin privileges"}},
    {1722,
     {L"a) Pr\u00FCfe, ob der angegebene Servername korrekt ist.",
      L"b) Stelle sicher, dass der ZERAN-Server online / erreichbar ist.",
      L"c) Kontaktiere deinen Netzwerk-Administrator um zu \u00FCberpr\u00FCfen, ob der Ziel-Port offen ist.   -> "
      L"Manchmal blockiert die Firewall or der VPN-Client den RPC-Port"},
     {L"a) Check if the provided server name is correct.", L"b) Check if the server is online and reachable.",
      L"c) Contact your network administrator to check if the destination port is open.   -> Sometimes the "
      L"firewall or vpn client blocks the RPC port"}},
    {1727,
     {L"Der ZERAN-Server ist prinzipiell erreichbar, aber die Kommunikation ist gest\u00F6rt.",
      L"a) Pr\u00FCfe die Firewall Konfiguration / VPN Optionen / Netzwerk Einstellungen.",
      L"c) Kontaktiere deinen Netzwerk-Administrator um abzukl\u00E4ren, ob beide Dom\u00E4nenkontroller   "
      L"(Client- / Server-Netzwerk) einwandfrei funktionieren."},
     {L"The ZERAN-Server is basically reachable, but the communication is dysfunctional.",
      L"a) Check your firewall configuration / vpn options / network settings.",
      L"b) Contact your network administrator to clarify if both domain controllers   (client- and "
      L"server-network) work properly"}},
    {1783,
     {L"Der [aktuellere] ZERAN-Server hat eine inkompatible RPC-Stub-Definition, was ein Update-Konflikt "
      L"verursacht!",
      L"@Devs: Bitte \u00FCberpr\u00FCfe Datei `RpcMain`, siehe Block `//{{AFX ... }}AFX`.",
      L"... und verschiebe neue Funktionen von dort nach unten (au\u00DFerhalb des Blocks)"},
     {L"The [newer] ZERAN-Server has an incompatible RPC-Stub-Definition, which causes an update conflict!",
      L"@Devs: Please check `RpcMain` section `//{{AFX ... }}AFX`",
      L"... and move all new functions from there to a lower section!"}},
};

// Windows-1252 for the characters the advice uses: Latin-1 and the en dash.
std::string toWindows1252(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    if (c == L'\u2013') out.push_back(static_cast<char>(0x96));
    else out.push_back(static_cast<unsigned>(c) < 256 ? static_cast<char>(c) : '?');
  }
  return out;
}

}  // namespace

void RpcProblemAddSolution(DWORD status, std::wstring& message) {
  bool german = eGetBasicLanguage() == eLangGerman;
  for (const SAdvice& advice : kAdvice) {
    if (advice.uStatus != status) continue;
    const std::wstring dashes(7, L'\u2013');
    message += L"\n" + dashes + L" " + (german ? L"L\u00F6sungshinweise" : L"Solution Hints") + L" " + dashes + L"\n";
    bool first = true;
    for (const wchar_t* line : german ? advice.german : advice.english) {
      if (!first) message += L'\n';
      message += line;
      first = false;
    }
    return;
  }
}

void RpcProblemAddSolution(DWORD status, std::string& message) {
  std::wstring advice;
  RpcProblemAddSolution(status, advice);
  message += toWindows1252(advice);
}
