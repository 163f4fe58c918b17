#include "quillon/tools/update_check.h"

#include <QGuiApplication>
#include <QScreen>

#include "fundel/paths.h"
#include "quillon/server/self_update.h"
#include "quillon/tools/dlg_progress.h"

bool oCheckForUpdate(const std::wstring& version, const std::vector<std::wstring>& arguments) {
  SUpdateClient client{sGetExeFilenameW(), version, arguments, [](const std::wstring& title) {
                         auto window = std::make_unique<CDlgProgress>(nullptr, false);
                         window->setWindowTitle(QString::fromStdWString(title));
                         window->oCreate();
                         if (QScreen* screen = QGuiApplication::primaryScreen())
                           window->move(screen->geometry().center() - window->rect().center());
                         return std::unique_ptr<IProgressWindow>(std::move(window));
                       }};
  return oCheckForUpdate(client);
}
