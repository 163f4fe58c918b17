/*
 * Checks the layout widgets in shown windows: hiding splitter columns, switching tab pages, sizing
 * and closing a dock pane, and a view that passes commands to its owner. Each test builds its own
 * widgets and shares nothing with the others. Owner callbacks stand in for the parent window:
 * their return value decides whether a pane may close and what a forwarded notification yields.
 */
#include <QLabel>
#include <QMainWindow>
#include <QTest>

#include "fenestra/panes.h"
#include "qt/qt_test_runner.h"

class FenestraPanesQtTest : public QObject {
  Q_OBJECT
 private slots:
  void splitterHidesAndRestoresAColumn() {
    CSplitterWndVX splitter;
    QLabel a("a"), b("b"), c("c");
    splitter.AddColumn(&a);
    splitter.AddColumn(&b);
    splitter.AddColumn(&c);
    splitter.resize(600, 100);
    splitter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splitter));
    splitter.setSizes({150, 220, 220});
    // Read back rather than assumed to be 220, because a splitter may adjust the requested sizes
    // to the space it has.
    int width1 = splitter.iGetColumnWidth(1);
    splitter.SetActivePane(0, 1);
    splitter.HideColumn(1);
    QVERIFY(splitter.oIsColHidden());
    QCOMPARE(splitter.GetColumnCount(), 2);
    QCOMPARE(splitter.GetPane(0, 0), &a);
    QCOMPARE(splitter.GetPane(0, 1), &c);  // column 2 answers to column 1
    QVERIFY(!b.isVisible());
    // The active column was hidden, so the activity passes to the one that took its index: column
    // 1 is now c.
    QCOMPARE(splitter.GetActivePane(), &c);
    splitter.ShowAllColumns();
    QVERIFY(!splitter.oIsColHidden());
    QCOMPARE(splitter.GetPane(0, 1), &b);
    QCOMPARE(splitter.GetPane(0, 2), &c);
    QVERIFY(b.isVisible());
    QCOMPARE(splitter.iGetColumnWidth(1), width1);
    // Hiding the last column moves the activity to column 0.
    splitter.SetActivePane(0, 2);
    splitter.HideColumn(2);
    QCOMPARE(splitter.GetActivePane(), &a);
    splitter.ShowAllColumns();
  }

  void tabPagesAtTheirRectangle() {
    CTabCtrlEx tabs;
    QWidget p1, p2, p3;
    // Only the first and third page accept the focus, so the check after the click on the third
    // tab has a page that can take it.
    p1.setFocusPolicy(Qt::StrongFocus);
    p3.setFocusPolicy(Qt::StrongFocus);
    tabs.AddPage("one", &p1, 1);
    tabs.AddPage("two", &p2, 2);
    tabs.AddPage("three", &p3, 3);
    tabs.resize(400, 300);
    tabs.Init();
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    QVERIFY(p1.isVisible() && !p2.isVisible() && !p3.isVisible());
    // tabRect is relative to the tab bar; moving it by the bar's position gives coordinates in the
    // tab control, which the page geometry uses.
    QRect tab0 = tabs.pGetTabBar()->tabRect(0).translated(tabs.pGetTabBar()->pos());
    // The second page hasn't been shown yet but already has its place, which starts at the lower
    // edge of the tabs.
    QCOMPARE(p2.geometry(), rcTabPageRect(400, 300, tab0.left(), tab0.top() + tab0.height()));
    QTest::mouseClick(tabs.pGetTabBar(), Qt::LeftButton, Qt::NoModifier, tabs.pGetTabBar()->tabRect(2).center());
    // Pages count from 0, so the third tab is 2 although AddPage got 3 with it.
    QCOMPARE(tabs.uGetCurPage(), 2ul);
    QVERIFY(p3.isVisible() && !p1.isVisible());
    QTRY_VERIFY(p3.hasFocus());
    tabs.pGetTabBar()->setFocus();
    QTest::keyClick(tabs.pGetTabBar(), Qt::Key_Left);
    QCOMPARE(tabs.uGetCurPage(), 1ul);
    QVERIFY(p2.isVisible());
    // Switching with the arrow key leaves the focus on the tab bar, whereas the mouse click above
    // moved it into the page.
    QVERIFY(tabs.pGetTabBar()->hasFocus());
    tabs.ActivatePage(&p1);
    QCOMPARE(tabs.uGetCurPage(), 0ul);
  }

  void paneSizesAndTheVetoOfItsClosing() {
    QMainWindow frame;
    frame.setCentralWidget(new QLabel("centre"));
    auto* pane = new CSizeablePane("pane", &frame);
    pane->setWidget(new QLabel("hosted"));
    frame.addDockWidget(Qt::RightDockWidgetArea, pane);
    frame.resize(600, 400);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    pane->SetContainerSize(200);
    QTRY_COMPARE(pane->width(), 200);
    // 50 is a percentage of the frame: half of its 600 pixels is 300, with 2 pixels of tolerance.
    pane->SetDlgBarSizeInContainer(50);
    QTRY_VERIFY(qAbs(pane->width() - 300) <= 2);
    pane->SaveVisibilityState(false);
    // Saving as hidden adds 0x10000000 to 0x4000; saving as visible at the end of the test takes
    // that bit away again.
    QCOMPARE(pane->uGetVisibilityState(), 0x4000u | 0x10000000u);
    int codes = 0;
    pane->SetOwnerCallback([&codes](UINT message, WPARAM, LPARAM lParam) -> LRESULT {
      if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == 120) ++codes;
      // A non-zero answer to the closing notice (code 120) forbids the closing, so the pane stays
      // visible after close. The second callback answers 0 and lets it go.
      return 1;
    });
    pane->close();
    QCOMPARE(codes, 1);
    QVERIFY(pane->isVisible());
    pane->SetOwnerCallback([](UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    pane->close();
    QVERIFY(!pane->isVisible());
    pane->SaveVisibilityState(true);
    QCOMPARE(pane->uGetVisibilityState(), 0x4000u);
  }

  void holderViewForwardsToItsOwner() {
    CHolderView view;
    // Declared after the view, so it is destroyed first and leaves its parent before the view
    // deletes its remaining children.
    QLabel hosted("x");
    view.resize(120, 80);
    view.setWnd(&hosted);
    hosted.setParent(&view);
    // The second resize changes the size once the label is in place; the label has to fill the
    // whole 140 by 90.
    view.resize(140, 90);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_COMPARE(hosted.geometry(), QRect(0, 0, 140, 90));
    LRESULT result = 0;
    // Without an owner the command counts as not handled.
    QVERIFY(!view.OnCommand(1, 2));  // no owner yet
    CWnd owner;
    std::vector<UINT> seen;
    owner.SetOwnerCallback([&seen](UINT message, WPARAM, LPARAM) -> LRESULT {
      seen.push_back(message);
      return 42;
    });
    view.setOwner(&owner);
    QVERIFY(view.OnCommand(1, 2));
    QVERIFY(view.OnNotify(0, 0, &result));
    // The owner's return value reaches the caller through the result pointer, while OnNotify
    // itself only reports that the message was handled.
    QCOMPARE(result, LRESULT{42});
    QCOMPARE(seen, (std::vector<UINT>{WM_COMMAND, WM_NOTIFY}));
  }
};

static SRegisterQtTest<FenestraPanesQtTest> gRegisterPanes;

#include "panes_qt_test.moc"
