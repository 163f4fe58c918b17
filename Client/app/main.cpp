// The client program: the application object's start-up, then the event loop.
#include <QApplication>

#include "quillon/shell/zeran_app.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  std::vector<std::wstring> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdWString());
  if (!theApp.InitInstance(arguments)) return theApp.ExitInstance();
  const int code = QApplication::exec();
  theApp.ExitInstance();
  return code;
}
