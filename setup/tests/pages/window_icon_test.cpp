// The wizard's window icon: the set-up's own res/Appl.ico with its large and
// small pictures, else the library's icon 129.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <filesystem>

#include "pages/wizard_frame.h"
#include "temp_folder.h"
#include "ui/ui_application.h"

namespace {

// Both pictures pass through one pixel format, so that == compares pixels and not the formats they
// came in.
QImage Picture(const QIcon& icon, int size) { return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32); }

TEST(WizardWindowIcon, TheSetupsOwnIconFileElseTheLibraryIcon) {
  CUiApplication application(true);
  CTempFolder folder;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  {
    setup::CMainFrame frame;
    EXPECT_EQ(Picture(frame.windowIcon(), 32), Picture(gGetSetupIcon(129), 32)) << "no icon file: icon 129";
  }
  std::filesystem::create_directories("res");
  std::filesystem::copy_file(ZERAN_SETUP_SAMPLE "/res/Appl.ico", "res/Appl.ico");
  {
    setup::CMainFrame frame;
    const QIcon file(QStringLiteral("res/Appl.ico"));
    for (const int size : {64, 32}) {
      EXPECT_EQ(Picture(frame.windowIcon(), size), Picture(file, size)) << size;
      // pixmap() scales a larger picture down, so the comparison alone would not show that the
      // frame's icon holds a picture of this very size.
      EXPECT_TRUE(frame.windowIcon().availableSizes().contains(QSize(size, size))) << size;
    }
    // Were the two icons alike, the loop above would prove nothing about which one was taken.
    EXPECT_NE(Picture(frame.windowIcon(), 32), Picture(gGetSetupIcon(129), 32));
  }
  std::filesystem::current_path(before);
}

}  // namespace
