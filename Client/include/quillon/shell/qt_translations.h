// Qt's own texts (file dialogs, standard buttons, "Look in:") in the
// session's language: the translations Qt installs beside its libraries.
#pragma once

// Installs Qt's translations of the interface language (1 German, else
// English, Qt's own) in place of the ones installed before; false when the
// German ones cannot be loaded (Qt's texts stay English).
bool oInstallQtTranslations(int language);
