/*
 * Runs the folder, open-with and calendar dialogs against a directory tree that init builds anew
 * for each slot. The XDG variables point into that tree, so the programs listed come from the
 * desktop entries that Program writes there. Message boxes are recorded in a vector that init
 * clears, which lets the slots count them from zero. The open-with slots also keep a remembered
 * choice in the registry, under a key they create before the dialog and delete afterwards.
 */
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QTest>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "fenestra/messages.h"
#include "fenestra/shell_dialogs.h"
#include "fundel/registry.h"
#include "qt/qt_test_runner.h"

namespace {

std::vector<std::wstring> gvFenestraShellBoxes;
// Returns at once, so a refusal by a dialog can be checked by its text without a box on the
// screen.
int RecordShellDialogBox(const wchar_t* text, const wchar_t*, UINT, LANGID) {
  gvFenestraShellBoxes.push_back(text ? text : L"");
  return 1;
}

// Column 0 of the top-level rows in display order; child rows are not visited.
QStringList FenestraRowTexts(QTreeWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->topLevelItemCount(); ++i) rows << list->topLevelItem(i)->text(0);
  return rows;
}

}  // namespace

class FenestraShellDialogsQtTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    char pattern[] = "/tmp/fenestra-shell-XXXXXX";
    QVERIFY(mkdtemp(pattern));
    msRoot = pattern;
    for (const char* dir : {"/desk", "/projects/sub", "/data/applications", "/bin", "/config", "/none"})
      std::filesystem::create_directories(msRoot + dir);
    setenv("XDG_DATA_HOME", (msRoot + "/data").c_str(), 1);
    // An unset XDG_DATA_DIRS would fall back to the system's directories, whose programs would get
    // into the lists. The empty directory keeps them out.
    setenv("XDG_DATA_DIRS", (msRoot + "/none").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (msRoot + "/config").c_str(), 1);
    gvFenestraShellBoxes.clear();
    // cleanup puts this function back, so it has to be saved before the first dialog opens.
    mpPrevious = SetMessageBoxFunction(RecordShellDialogBox);
  }
  void cleanup() {
    SetMessageBoxFunction(mpPrevious);
    for (const char* var : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME"}) unsetenv(var);
    std::filesystem::remove_all(msRoot);
  }

  void folderDialogCreatesAndRenamesFolders() {
    std::wstring work = std::filesystem::path(msRoot + "/projects").wstring();
    CDlgFolder dialog(L"", eLangEnglish, work, QIcon(), true, nullptr, false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The dialog has opened the tree down to the start path and selected it; this item is the
    // parent for both new folders.
    QTreeWidgetItem* current = dialog.pGetTree()->currentItem();
    QVERIFY(current);
    QCOMPARE(dialog.sItemPath(current), work);
    QCOMPARE(dialog.pGetPathEdit()->text().toStdWString(), work);
    QVERIFY(dialog.pGetComputerItem()->childCount() > 0);
    QCOMPARE(dialog.pGetComputerItem()->child(0)->text(0), QStringLiteral("/"));
    dialog.OnNewFolder();
    QVERIFY(std::filesystem::is_directory(msRoot + "/projects/New Folder"));
    dialog.OnEndLabelEdit(dialog.pGetTree()->currentItem(), L"New Folder");  // kept as it is
    // Creating a folder makes it the current item. Without going back to the parent, the second
    // folder would be created inside the first.
    dialog.pGetTree()->setCurrentItem(current);
    dialog.OnNewFolder();
    // "New Folder" is taken by now, so the next free name gets a number.
    QVERIFY(std::filesystem::is_directory(msRoot + "/projects/New Folder (2)"));
    QTreeWidgetItem* second = dialog.pGetTree()->currentItem();
    QCOMPARE(second->text(0), QStringLiteral("New Folder (2)"));
    // init created "sub" beside it. The rename is refused with one box, and the item keeps its old
    // text.
    dialog.OnEndLabelEdit(second, L"sub");  // an existing name
    QCOMPARE(gvFenestraShellBoxes.size(), std::size_t{1});
    QVERIFY(gvFenestraShellBoxes[0].find(L"existing folder") != std::wstring::npos);
    QCOMPARE(second->text(0), QStringLiteral("New Folder (2)"));
    // Taken as a path, this would move the folder out of "projects" to the root of the test tree.
    // It is refused with a second box, and nothing appears there.
    dialog.OnEndLabelEdit(second, L"../outside");
    QCOMPARE(gvFenestraShellBoxes.size(), std::size_t{2});
    QVERIFY(!std::filesystem::exists(msRoot + "/outside"));
    dialog.OnEndLabelEdit(second, L"renamed");
    QVERIFY(std::filesystem::is_directory(msRoot + "/projects/renamed"));
    // A successful rename also updates the path field, from which the result after OK can be
    // compared.
    QCOMPARE(dialog.pGetPathEdit()->text().toStdString(), msRoot + "/projects/renamed");
    dialog.OnOK();
    QCOMPARE(dialog.sGetPathName(), std::filesystem::path(msRoot + "/projects/renamed").wstring());
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
  }

  void folderDialogOnTheDesktopAndAMissingPath() {
    CDlgFolder dialog(L"Pick", eLangEnglish, L"", QIcon(), false, nullptr, false);
    // This first dialog is never shown; it is there to tell the desktop path that the second one
    // starts with.
    std::wstring desktop = dialog.rsGetDesktopPath();
    CDlgFolder onDesktop(L"Pick", eLangEnglish, desktop, QIcon(), false, nullptr, false);
    onDesktop.show();
    QVERIFY(QTest::qWaitForWindowExposed(&onDesktop));
    QCOMPARE(onDesktop.windowTitle(), QStringLiteral("Pick"));
    QCOMPARE(onDesktop.pGetTree()->currentItem(), onDesktop.pGetDesktopItem());
    // Refreshing must keep the selection on the desktop item.
    onDesktop.Refresh(false);
    QCOMPARE(onDesktop.pGetTree()->currentItem(), onDesktop.pGetDesktopItem());
    // A path that is gone opens the tree as far as it goes and keeps the dialog.
    std::wstring gone = std::filesystem::path(msRoot + "/projects/gone/deeper").wstring();
    onDesktop.ExpandToPath(gone);
    // "gone" is missing, so the tree stops at "projects", the deepest folder of the path that
    // exists.
    QCOMPARE(onDesktop.pGetPathEdit()->text().toStdString(), msRoot + "/projects");
    // With signals blocked, the field takes the missing path without any handler reacting to the
    // change. OnOK is then the first to deal with it.
    onDesktop.pGetPathEdit()->blockSignals(true);
    onDesktop.pGetPathEdit()->setText(QString::fromStdWString(gone));
    onDesktop.pGetPathEdit()->blockSignals(false);
    onDesktop.OnOK();
    // OK with a missing folder reports it and leaves the dialog open.
    QVERIFY(onDesktop.isVisible());
    QCOMPARE(gvFenestraShellBoxes.size(), std::size_t{1});
    QVERIFY(gvFenestraShellBoxes[0].find(L"does not exist any longer") != std::wstring::npos);
    onDesktop.OnCancel();
  }

  void openWithListsTheDesktopsPrograms() {
    // Two entries with one display name make a single row.
    Program("alpha", "Same Name", false);
    Program("beta", "Same Name", false);  // later in file-name order: wins
    Program("gamma", "Gamma Tool", false);
    Program("quiet", "Quiet", true);      // NoDisplay
    // An entry that needs a terminal gets no row, just as the NoDisplay one doesn't.
    Program("vim", "Vim", false, true, "Terminal=true\n");
    std::string outside = Program("outside", "", false, false);  // no desktop entry
    QCoreApplication::setOrganizationName("ZeranTest");
    // The process ID in the name keeps runs at the same time from sharing one name.
    QCoreApplication::setApplicationName("FenestraOpenWith" + QString::number(getpid()));
    std::wstring key = sGetProfileKey(L"Publish\\StartAppl");
    oCreateRegKey(HKEY_CURRENT_USER, key.c_str());
    // The value name is built from the dialog's arguments 3 and 4, so the dialog below finds this
    // program as its remembered choice.
    oSetRegValue(HKEY_CURRENT_USER, key.c_str(), L"3_4", std::filesystem::path(outside).wstring());
    SetUserLanguage(eLangEnglish, false);
    CDlgOpenWith dialog(true, 3, 4, 0, 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTreeWidget* list = dialog.pGetList();
    QStringList rows = FenestraRowTexts(list);
    QCOMPARE(rows.mid(0, 3), (QStringList{"<no program>", "Gamma Tool", "Same Name"}));
    // Three listed rows and "outside" make four. It has no desktop entry, so its row shows the
    // file name.
    QCOMPARE(rows.size(), 4);  // the saved program is added
    QCOMPARE(list->currentItem()->text(0), QStringLiteral("outside"));
    QVERIFY(dialog.pGetAlways()->isChecked());
    // Browsing to a listed program selects its row.
    QVERIFY(dialog.oAddProgram(std::filesystem::path(msRoot + "/bin/gamma").wstring()));
    QCOMPARE(list->currentItem()->text(0), QStringLiteral("Gamma Tool"));
    QCOMPARE(FenestraRowTexts(list).size(), 4);
    // Row 2 is "Same Name", and the path returned after OK tells that beta stands behind it.
    list->setCurrentItem(list->topLevelItem(2));
    dialog.pGetAlways()->setChecked(false);
    dialog.OnOK();
    QCOMPARE(dialog.rsGetAppl(), std::filesystem::path(msRoot + "/bin/beta").wstring());
    // Starts with a text, so that the empty result proves the value was read. With "always" off,
    // OK stores an empty string in place of the remembered program.
    std::wstring saved = L"x";
    QVERIFY(oGetRegValue(HKEY_CURRENT_USER, key.c_str(), L"3_4", saved));
    QCOMPARE(saved, std::wstring());
    oDelRegValue(HKEY_CURRENT_USER, key.c_str(), L"3_4");
    oDelRegKey(HKEY_CURRENT_USER, key.c_str());
    SetUserLanguage(eLangGerman, false);
  }

  void openWithNoProgramIsNoProgramRememberedOrChosen() {
    Program("gamma", "Gamma Tool", false);
    QCoreApplication::setOrganizationName("ZeranTest");
    QCoreApplication::setApplicationName("FenestraOpenWithNone" + QString::number(getpid()));
    std::wstring key = sGetProfileKey(L"Publish\\StartAppl");
    oCreateRegKey(HKEY_CURRENT_USER, key.c_str());
    // This word stands for a remembered "no program". It differs from an empty value, which the
    // slot above finds when nothing is to be remembered.
    oSetRegValue(HKEY_CURRENT_USER, key.c_str(), L"3_4", std::wstring(L"<none>"));
    SetUserLanguage(eLangEnglish, false);
    CDlgOpenWith dialog(true, 3, 4, 0, 0);
    // Remembered: no program, and no program file named "<none>".
    QVERIFY(dialog.oNoProgram());
    QVERIFY(dialog.rsGetAppl().empty());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTreeWidget* list = dialog.pGetList();
    QCOMPARE(FenestraRowTexts(list), (QStringList{"<no program>", "Gamma Tool"}));
    // Row 0 is "<no program>"; it is selected and "always" is ticked, as for a remembered program.
    QCOMPARE(list->currentItem(), list->topLevelItem(0));
    QVERIFY(dialog.pGetAlways()->isChecked());
    // A program chosen, then "no program" again: the profile keeps its word for it.
    list->setCurrentItem(list->topLevelItem(1));
    // OnOK is called twice on the same dialog, so each call must set both the path and the
    // no-program flag anew from the current row.
    dialog.OnOK();
    QVERIFY(!dialog.oNoProgram());
    QCOMPARE(dialog.rsGetAppl(), std::filesystem::path(msRoot + "/bin/gamma").wstring());
    list->setCurrentItem(list->topLevelItem(0));
    dialog.OnOK();
    QVERIFY(dialog.oNoProgram());
    QVERIFY(dialog.rsGetAppl().empty());
    std::wstring saved;
    QVERIFY(oGetRegValue(HKEY_CURRENT_USER, key.c_str(), L"3_4", saved));
    QCOMPARE(saved, std::wstring(L"<none>"));
    oDelRegValue(HKEY_CURRENT_USER, key.c_str(), L"3_4");
    oDelRegKey(HKEY_CURRENT_USER, key.c_str());
    SetUserLanguage(eLangGerman, false);
  }

  void calendarGivesOleDates() {
    QCOMPARE(dOleDateOf(QDate(1899, 12, 30)), 0.0);
    // OLE dates count days from 30 December 1899, which is day 0.
    QCOMPARE(dOleDateOf(QDate(2023, 3, 15)), 45000.0);
    // The fraction is the time of day, here 18:00, and is dropped.
    QCOMPARE(qOleDateToDate(45000.75), QDate(2023, 3, 15));
    CDlgCalendar none(eLangEnglish, 38113, 38113, 0, nullptr);
    none.OnInitDialog();
    // Without a SetDate call the calendar starts on the current day.
    QCOMPARE(none.pGetCalendar()->selectedDate(), QDate::currentDate());
    QCOMPARE(none.pGetCalendar()->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    QCOMPARE(none.windowTitle(), QStringLiteral("Details"));
    CDlgCalendar dialog(eLangEnglish, 38113, 38113, 0, nullptr);
    // Must come before OnInitDialog, which puts the date into the calendar.
    dialog.SetDate(45000.0);
    dialog.OnInitDialog();
    QCOMPARE(dialog.pGetCalendar()->selectedDate(), QDate(2023, 3, 15));
    dialog.pGetCalendar()->setSelectedDate(QDate(2023, 3, 20));
    dialog.reject();
    QCOMPARE(dialog.dGetDate(), 45000.0);  // cancelled: the date set before
    // OnOK takes over the selected day: 20 March is five days after 15 March, so 45000 becomes
    // 45005.
    dialog.OnOK();
    QCOMPARE(dialog.dGetDate(), 45005.0);
  }

 private:
  // Writes a small script and, unless entry is false, a desktop entry that starts it, then returns
  // the script's path. The text in lines goes to the end of the entry unchanged, so it must bring
  // its own line breaks.
  std::string Program(const std::string& file, const std::string& name, bool noDisplay, bool entry = true,
                      const std::string& lines = "") {
    std::string path = msRoot + "/bin/" + file;
    std::ofstream(path) << "#!/bin/sh\n";
    // A file made by ofstream has no execute bits, so they are added to make it a program.
    chmod(path.c_str(), 0755);
    if (entry)
      std::ofstream(msRoot + "/data/applications/" + file + ".desktop")
          << "[Desktop Entry]\nType=Application\nName=" << name << "\nExec=" << path << " %f\n"
          << (noDisplay ? "NoDisplay=true\n" : "") << lines;
    return path;
  }

  std::string msRoot;
  PFN_MessageBoxExW mpPrevious = nullptr;
};

static SRegisterQtTest<FenestraShellDialogsQtTest> gRegisterShellDialogs;

#include "shell_dialogs_qt_test.moc"
