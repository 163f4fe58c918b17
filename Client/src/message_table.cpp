// The client's own messages in German and English. The client is the main
// program, so its table answers every id outside the libraries' ranges; it is
// installed when the library loads.
#include <span>

#include "win/module.h"

namespace {
// clang-format off
const SStringTableRow gaClientMessages[] = {
    {50122,
     L"Ein anderer Nutzer hat Dateien im Cache-Verzeichnis ausgecheckt.\nDaher ist ein Bearbeiten oder Auschecken von Dateien nicht m\u00f6glich.",
     L"Another user has checked out files into the cache directory.\nEditing or checking out files is not allowed."},
    {50123,
     L"Im Cache-Verzeichnis wurde das Dokument '%1' durch eine gleichnamige Grafik \u00fcberschrieben.",
     L"In the cache directory the document '%1' was overwritten by a graphic with the same name."},
    {50124,
     L"Im Cache-Verzeichnis wurde die Grafik '%1' durch ein gleichnamiges Dokument \u00fcberschrieben.",
     L"In the cache directory the graphic '%1' was overwritten by a document with the same name."},
    {50126,
     L"Das Cache-Verzeichnis wurde mit der Software-Version 1.4 (oder fr\u00fcher) angelegt und ist veraltet.\nL\u00f6schen Sie das Verzeichnis '%1' und \u00f6ffnen Sie das Projekt erneut.",
     L"The cache directory was set up using software version 1.4 (or prior) and is outdated.\nPlease delete directory '%1' and reopen the project."},
    {50216,
     L"Die Cache-Datei '%1' ist ung\u00fcltig.",
     L"The cache file '%1' is invalid."},
};
// clang-format on

__attribute__((constructor)) void ClientMessagesAttach() { SetMainStringTable(gaClientMessages); }
__attribute__((destructor)) void ClientMessagesDetach() { SetMainStringTable({}); }
}  // namespace
