/*
 * Checks the menus of programs for a file type, the command and image bookkeeping of toolbars, a
 * combo box with headings and a list box, by direct calls on widgets that are never shown. The
 * program menus depend on the MIME table and desktop entries that init writes to a temporary
 * directory named by the XDG variables. The image list and the set of unpermitted commands are
 * static and outlive a slot, so the slots compare with a count taken first and take out what they
 * put in.
 */
#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolBar>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <list>

#include "fenestra/combos.h"
#include "fenestra/toolbars.h"
#include "qt/qt_test_runner.h"

// Desktop entries of our own for ".xml": seven programs, one with "&".
class FenestraToolbarsQtTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    char pattern[] = "/tmp/fenestra-apps-XXXXXX";
    QVERIFY(mkdtemp(pattern));
    msRoot = pattern;
    std::filesystem::create_directories(msRoot + "/data/applications");
    std::filesystem::create_directories(msRoot + "/data/mime");
    std::filesystem::create_directories(msRoot + "/bin");
    // Each line is weight, type and pattern. The second type is known by its pattern, but no entry
    // below names it, which gives a type without programs.
    std::ofstream(msRoot + "/data/mime/globs2") << "50:application/xml:*.xml\n50:text/x-none:*.none\n";
    for (int i = 1; i <= 7; ++i) {
      std::string program = msRoot + "/bin/prog" + std::to_string(i);
      std::ofstream(program) << "#!/bin/sh\n";
      chmod(program.c_str(), 0755);
      std::string name = i == 1 ? "Read & Write" : "Program " + std::to_string(i);
      std::ofstream(msRoot + "/data/applications/p" + std::to_string(i) + ".desktop")
          << "[Desktop Entry]\nType=Application\nName=" << name << "\nExec=" << program
          << " %f\nMimeType=application/xml;\n";
    }
    setenv("XDG_DATA_HOME", (msRoot + "/data").c_str(), 1);
    // This directory is not created, so no entries of the system are added to the seven.
    setenv("XDG_DATA_DIRS", (msRoot + "/none").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (msRoot + "/config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (msRoot + "/none").c_str(), 1);
  }
  void cleanup() {
    for (const char* var : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) unsetenv(var);
    std::filesystem::remove_all(msRoot);
  }

  void readAndEditMenusOfAType() {
    // The first pair is the range of read commands, the second that of edit commands.
    CReadEditWith with(100, 104, 200, 209);
    with.GetApplWith(L"xml");
    QMenu read, edit;
    read.addAction("Properties");
    // The type was fetched as "xml"; upper case must match it too.
    QVERIFY(with.oFillMenuRead(L"XML", &read));
    QVERIFY(with.oFillMenuEdit(L"xml", &edit));
    QList<QAction*> items = read.actions();
    QCOMPARE(items.size(), 5 + 1 + 1);  // five programs, the separator, the old item
    QCOMPARE(uGetCommandID(items[0]), 100u);
    QCOMPARE(uGetCommandID(items[4]), 104u);
    QVERIFY(items[5]->isSeparator());
    QCOMPARE(items[6]->text(), QStringLiteral("Properties"));
    // Qt takes a single "&" in an action's text as the mark of a shortcut letter, so it is doubled
    // to be displayed.
    QCOMPARE(items[0]->text(), QStringLiteral("Read && Write"));
    // Five programs and the separator. The edit range has room for ten IDs, yet it also stops at
    // five of the seven programs, so 204 is valid and 205 is not.
    QCOMPARE(edit.actions().size(), 6);
    QCOMPARE(uGetCommandID(edit.actions()[4]), 204u);
    QCOMPARE(edit.actions()[2]->text(), items[2]->text());
    QVERIFY(!with.oIsReadIDInRange(99));
    QVERIFY(with.oIsReadIDInRange(104));
    QVERIFY(!with.oIsReadIDInRange(105));
    QVERIFY(with.oIsEditIDInRange(204));
    QVERIFY(!with.oIsEditIDInRange(205));
    QCOMPARE(QString::fromStdWString(with.rsGetReadAppl(100)), QString::fromStdString(msRoot + "/bin/prog1"));
    // Equal offsets in the two ranges mean the same program: 202 and 102 are both the third.
    QCOMPARE(with.rsGetEditAppl(202), with.rsGetReadAppl(102));
    QVERIFY(!items[0]->icon().isNull());
    // The same type in other case is not fetched again: the entries are gone now.
    std::filesystem::remove_all(msRoot + "/data/applications");
    with.GetApplWith(L"XML");
    QVERIFY(with.oIsReadIDInRange(100));
    // Menus are filled just for the type fetched last, so "none" is refused while "xml" is loaded.
    QVERIFY(!with.oFillMenuRead(L"none", &read));
    // A type without programs: nothing in range, no menus.
    with.GetApplWith(L"none");
    QVERIFY(!with.oFillMenuRead(L"none", &read));
    QVERIFY(!with.oFillMenuEdit(L"none", &edit));
    QVERIFY(!with.oIsReadIDInRange(100));
    QVERIFY(!with.oIsEditIDInRange(200));
  }

  void allCommandsOfAMenuAndEmptySubmenus() {
    QMenu file;
    auto add = [](QMenu& menu, UINT id) { SetCommandID(menu.addAction(QString::number(id)), id); };
    add(file, 1);
    add(file, 2);
    file.addSeparator();
    QMenu* recent = file.addMenu("Recent");
    add(*recent, 11);
    add(*recent, 12);
    std::list<UINT> commands;
    CToolBarAdder::AddAllCommandsToList(commands, &file);
    // Submenu commands come in the place of their submenu. The separator and the "Recent" item
    // itself add nothing.
    QCOMPARE(commands, (std::list<UINT>{1, 2, 11, 12}));

    QMenu holder;
    QMenu* sub = holder.addMenu("Sub");
    sub->addSeparator();
    sub->addMenu("Empty");
    SetCommandID(sub->addAction("Locked"), 77);
    // Command 77 is the one entry that counts, as a separator and an empty submenu don't. Once it
    // is not permitted, the submenu is taken as empty.
    QCOMPARE(CToolBarAdder::oIsSubMenuEmpty(sub->menuAction()), 0);
    CMFCToolBarIconAdder::rGetUnpermittedCommands().insert(77);
    QCOMPARE(CToolBarAdder::oIsSubMenuEmpty(sub->menuAction()), 1);
    // The set is shared by the whole program, so the command must be taken out again.
    CMFCToolBarIconAdder::rGetUnpermittedCommands().erase(77);
    QAction plain("x");
    SetCommandID(&plain, 5);
    // An action without a submenu is not an empty submenu, so the answer is 0.
    QCOMPARE(CToolBarAdder::oIsSubMenuEmpty(&plain), 0);
  }

  void toolBarButtonsRememberTheirImages() {
    std::map<unsigned long, unsigned long> images;
    QToolBar bar;
    CToolBarAdder adder(false, images);
    adder.Init(&bar);
    // Earlier toolbars may have added images, so the new ones are checked relative to this count.
    unsigned long before = CMFCToolBarIconAdder::uGetImageCount();
    adder.AddCommand(5001, 303, false);
    adder.AddSeparator();
    adder.AddCommand(5002, 335, true);
    // Three adding calls are expected to leave two actions and two icons.
    QCOMPARE(bar.actions().size(), 2);
    QCOMPARE(adder.uGetIconCount(), 2ul);
    QCOMPARE(images[5001], before);
    QCOMPARE(images[5002], before + 1);
    QCOMPARE(CMFCToolBarIconAdder::iGetCommandImage(5002), static_cast<int>(before + 1));
    // A later bar with the map shows the same images.
    QToolBar later;
    CToolBarAdder again(true, images);
    again.Init(&later);
    // The image comes from the map that the first bar filled, so the total stays at before + 2.
    again.AddCommand(5002, 0, false);
    QCOMPARE(uGetCommandID(later.actions()[0]), 5002u);
    QCOMPARE(CMFCToolBarIconAdder::uGetImageCount(), before + 2);
  }

  void groupedComboEntriesAndHeadingFallback() {
    CGroupedComboBox combo;
    combo.AddGroup(L"A");
    combo.AddEntry(L"a1");
    combo.AddEntry(L"a2");
    combo.AddGroup(L"B");
    combo.AddEntry(L"b1");
    QVERIFY(combo.IsGroupHeader(0) && combo.IsGroupHeader(3) && !combo.IsGroupHeader(1) && !combo.IsGroupHeader(-1));
    combo.SetCurSel(2);
    // Entries are counted without headings. The rows are A, a1, a2, B, b1, so row 2 is entry 1 and
    // row 4 is entry 2.
    QCOMPARE(combo.GetCurSelEntry(), 1);
    combo.setCurrentIndex(3);  // the user picks heading B
    // Called by hand in place of the user's selection message. A heading can't stay selected, so
    // the box returns to row 2, the last valid choice.
    combo.OnCbnSelChange();
    QCOMPARE(combo.currentIndex(), 2);
    combo.setCurrentIndex(4);
    combo.OnCbnSelChange();
    QCOMPARE(combo.GetCurSelEntry(), 2);
    combo.setCurrentIndex(0);
    // The handler has not run this time, so the heading is still current and there is no entry to
    // report.
    QCOMPARE(combo.GetCurSelEntry(), -1);
    combo.Clear();
    QCOMPARE(combo.count(), 0);
    QCOMPARE(combo.GetCurSelEntry(), -1);
  }

  void listBoxItems() {
    CListBoxEx list;
    QCOMPARE(list.AddString(L"one"), 0);
    QCOMPARE(list.AddString(L"off", 0), 1);
    QCOMPARE(list.InsertString(0, L"zero"), 0);
    // "off" was added disabled at index 1. Inserting "zero" in front moves it to 2, and its state
    // moves with it.
    QCOMPARE(list.oIsItemEnabled(2), 0);
    QCOMPARE(list.oIsItemEnabled(1), 1);
    QCOMPARE(list.SetItemData(3, 5), 0);  // index equal to the count
    QCOMPARE(list.SetItemData(2, 5), 1);
    QCOMPARE(list.GetItemData(2), 5u);
    list.SetToolTipText(1, L"line\r\nnext");
    // A whole CR LF pair becomes one pilcrow sign.
    QCOMPARE(list.sGetToolTipText(1), std::wstring(L"line\u00B6next"));
    list.SetToolTipText(0, std::wstring(80, L'x'));
    // 80 characters are cut to 76 and three dots, 79 in all.
    QCOMPARE(list.sGetToolTipText(0), std::wstring(76, L'x') + L"...");
    list.setCurrentRow(2);  // a disabled item can still be selected
    QCOMPARE(list.currentRow(), 2);
    // Returns the number of items left, or -1 for an index that doesn't exist.
    QCOMPARE(list.DeleteString(0), 2);
    QCOMPARE(list.DeleteString(7), -1);
    list.ResetContent();
    QCOMPARE(list.count(), 0);
  }

 private:
  std::string msRoot;
};

static SRegisterQtTest<FenestraToolbarsQtTest> gRegisterToolbars;

#include "toolbars_qt_test.moc"
