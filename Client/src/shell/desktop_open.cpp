/*
 * Hands a path to xdg-open without waiting for it, and shows an error message when the opener
 * cannot start, crashes or returns a non-zero code. The process object outlives the call; the
 * handler that ends the run deletes it and its error file.
 */
#include "quillon/shell/desktop_open.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUuid>

#include "fenestra/messages.h"
#include "fundel/message_ids.h"

namespace {

const QString kOpener = QStringLiteral("xdg-open");

}  // namespace

void OpenOnDesktop(const std::wstring& path) {
  auto* process = new QProcess(QCoreApplication::instance());
  // Its standard error goes to a file: a program it starts may write there
  // long after the opener has ended.
  const QString said = QDir(QDir::tempPath()).filePath(QStringLiteral("zeran-open-%1.txt").arg(QUuid::createUuid().toString(QUuid::Id128)));
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(said);
  process->setProgram(kOpener);
  process->setArguments({QString::fromStdWString(path)});
  QObject::connect(process, &QProcess::errorOccurred, process, [process, path, said](QProcess::ProcessError error) {
    // A crash is also followed by finished, which reports and cleans up. Only after a failed start
    // does finished not come.
    if (error != QProcess::FailedToStart) return;
    QFile::remove(said);
    process->deleteLater();
    oErrorMsg(fundel_msg::kProcessCouldNotStarted, kOpener.toStdWString(), path);
  });
  QObject::connect(process, &QProcess::finished, process, [process, path, said](int code, QProcess::ExitStatus status) {
    QFile file(said);
    const QString text = file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.read(4096)).trimmed() : QString();
    file.close();
    // A program still writing to the file keeps its open handle; only the name goes away.
    QFile::remove(said);
    process->deleteLater();
    if (status == QProcess::NormalExit && code == 0) return;
    oErrorMsg(fundel_msg::kProcessCouldNotStarted, kOpener.toStdWString(), text.isEmpty() ? path : path + L"\n" + text.toStdWString());
  });
  // Started last, so that the handlers are connected before a failure can be signalled.
  process->start();
}
