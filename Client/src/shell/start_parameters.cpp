/*
 * Provides the list of start parameters with their descriptions in English and German. The list is
 * built on the first call and handed out by reference afterwards. It holds texts only and parses
 * nothing.
 */
#include "quillon/shell/start_parameters.h"

// Each row gives the spelling, the English text and the German text, in that order. The spelling
// is what users read, so it has to agree with what the start code looks for: "-nosplash" and "-?"
// are searched for in startup.cpp.
const std::vector<SStartParameter>& rGetStartParameters() {
  // A local static is initialised once, even when several threads call, and the reference stays
  // valid until the program ends.
  static const std::vector<SStartParameter> parameters = {
      {L"HOST:PORT", L"The server to connect to: its host name or address and its port, joined by a colon. "
                     L"It is the first argument that is not an option.",
       L"Der Server, mit dem sich der Client verbindet: Hostname oder Adresse und Port, durch einen Doppelpunkt "
       L"verbunden. Es ist das erste Argument, das keine Option ist."},
      {L"-?", L"Shows these start parameters and ends the client.",
       L"Zeigt diese Startparameter und beendet den Client."},
      {L"-nosplash", L"Starts without the start window.", L"Startet ohne das Startfenster."},
      {L"-SupressScaleWarning", L"No warning about a display scale other than 100 %.",
       L"Keine Warnung bei einer Anzeigeskalierung ungleich 100 %."},
      {L"-whatsNew", L"Opens the document of the latest features after the start.",
       L"\u00d6ffnet nach dem Start das Dokument der neuesten Funktionen."},
      {L"-WindowProfile N", L"Uses the window layout number N (a positive number) in this run.",
       L"Verwendet in diesem Lauf das Fensterlayout Nummer N (eine positive Zahl)."},
      {L"-u NAME", L"The user name of the first log-on; the log-on dialog shows it. With the password in the "
                   L"environment variable ZERAN_PASSWORD the client logs on without the dialog.",
       L"Der Benutzername der ersten Anmeldung; der Anmeldedialog zeigt ihn. Mit dem Passwort in der "
       L"Umgebungsvariablen ZERAN_PASSWORD meldet sich der Client ohne den Dialog an."},
      {L"-p", L"Not used: a password is never taken from the command line (ZERAN_PASSWORD instead).",
       L"Nicht verwendet: ein Passwort wird nie von der Befehlszeile genommen (stattdessen ZERAN_PASSWORD)."},
  };
  return parameters;
}
