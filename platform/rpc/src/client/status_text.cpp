#include "rpc/status_text.h"

namespace {

struct SStatusText {
  RPC_STATUS uStatus;
  const wchar_t* pwEnglish;
  const wchar_t* pwGerman;
};

const SStatusText kTexts[] = {
    {RPC_X_SS_CONTEXT_MISMATCH, L"The handle is invalid.", L"Das Handle ist ung\u00fcltig."},
    {5, L"Access is denied.", L"Zugriff verweigert."},
    {RPC_S_OUT_OF_MEMORY, L"Not enough memory resources are available.", L"Nicht gen\u00fcgend Speicher verf\u00fcgbar."},
    {RPC_S_INVALID_ARG, L"The parameter is incorrect.", L"Falscher Parameter."},
    {RPC_S_INVALID_STRING_BINDING, L"The string binding is invalid.", L"Die Zeichenfolgenbindung ist ung\u00fcltig."},
    {RPC_S_INVALID_BINDING, L"The binding handle is invalid.", L"Das Bindungshandle ist ung\u00fcltig."},
    {RPC_S_INVALID_RPC_PROTSEQ, L"The RPC protocol sequence is not supported.", L"Die RPC-Protokollsequenz wird nicht unterst\u00fctzt."},
    {RPC_S_INVALID_ENDPOINT_FORMAT, L"The endpoint format is invalid.", L"Das Endpunktformat ist ung\u00fcltig."},
    {RPC_S_UNKNOWN_IF, L"The interface is unknown.", L"Die Schnittstelle ist unbekannt."},
    {RPC_S_SERVER_UNAVAILABLE, L"The RPC server is unavailable.", L"Der RPC-Server ist nicht verf\u00fcgbar."},
    {RPC_S_SERVER_TOO_BUSY, L"The RPC server is too busy to complete this operation.", L"Der RPC-Server ist zu besch\u00e4ftigt, um den Vorgang abzuschlie\u00dfen."},
    {RPC_S_CALL_FAILED, L"The remote procedure call failed.", L"Der Remoteprozeduraufruf ist fehlgeschlagen."},
    {RPC_S_CALL_FAILED_DNE, L"The remote procedure call failed and did not execute.", L"Der Remoteprozeduraufruf ist fehlgeschlagen und wurde nicht ausgef\u00fchrt."},
    {RPC_S_PROTOCOL_ERROR, L"An RPC protocol error occurred.", L"Ein RPC-Protokollfehler ist aufgetreten."},
    {RPC_S_PROCNUM_OUT_OF_RANGE, L"The procedure number is out of range.", L"Die Prozedurnummer liegt au\u00dferhalb des g\u00fcltigen Bereichs."},
    {RPC_X_NULL_REF_POINTER, L"A null reference pointer was passed to the stub.",
     L"An den Stub wurde ein NULL-Referenzzeiger \u00fcbergeben."},
    {RPC_X_BAD_STUB_DATA, L"The stub received bad data.", L"Der Stub hat ung\u00fcltige Daten empfangen."},
    {RPC_S_CALL_CANCELLED, L"The remote procedure call was cancelled.", L"Der Remoteprozeduraufruf wurde abgebrochen."},
};

}  // namespace

std::wstring sRpcStatusText(RPC_STATUS status, bool german) {
  for (const SStatusText& row : kTexts) {
    if (row.uStatus == status) return german ? row.pwGerman : row.pwEnglish;
  }
  return (german ? L"RPC-Fehler " : L"RPC error ") + std::to_wstring(status) + L".";
}
