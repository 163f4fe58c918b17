// Renders a filter list, a property grid and a German yes/no/cancel box into
// PNG files of the folder given as argument, for a person to look at; fails
// when a picture is missing, too small or of one colour.
#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <string>

#include "fenestra/filter_list.h"
#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "fenestra/msgbox.h"
#include "fenestra/prop_grid_items.h"

namespace fenestra_screenshots {

// True for a picture of at least 100 x 60 pixels with more than one colour.
bool oSaveAndCheck(QWidget& widget, const std::string& folder, const char* name) {
  widget.show();
  QApplication::processEvents();
  QImage image = widget.grab().toImage();
  const std::string path = folder + "/" + name + ".png";
  if (!image.save(QString::fromStdString(path))) {
    std::fprintf(stderr, "%s: not saved\n", path.c_str());
    return false;
  }
  QImage back(QString::fromStdString(path));
  bool colours = false;
  const QRgb first = back.isNull() ? 0 : back.pixel(0, 0);
  for (int y = 0; y < back.height() && !colours; ++y)
    for (int x = 0; x < back.width() && !colours; ++x) colours = back.pixel(x, y) != first;
  const bool ok = back.width() >= 100 && back.height() >= 60 && colours;
  std::printf("%s %dx%d %s\n", path.c_str(), back.width(), back.height(), ok ? "ok" : "FAILED");
  return ok;
}

}  // namespace fenestra_screenshots

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::string folder = argc > 1 ? argv[1] : ".";
  bool ok = true;

  // Four columns, 50 rows, one active filter, one sorted column.
  CFilterListCtrl list;
  list.iAddColumn(L"Data module", 180, eFilterEdit, eSortText);
  list.iAddColumn(L"Issue", 60, eFilterEdit, eSortInt);
  list.iAddColumn(L"Language", 80, eFilterCombo, eSortText);
  list.iAddColumn(L"Title", 220, eFilterEdit, eSortText);
  for (int i = 0; i < 50; ++i)
    list.AddItem(std::vector<std::wstring>{L"DMC-ZERAN-A-" + std::to_wstring(10 + i) + L"-00-00",
                                           std::to_wstring(i % 7), i % 2 ? L"de-DE" : L"en-US",
                                           L"Wheel assembly, part " + std::to_wstring(i)});
  list.pCGetFilterHeader()->SetFilterText(3, L"*wheel*");
  list.Sort(1, 1);
  QWidget listWindow;
  listWindow.resize(600, 420);
  auto* layout = new QVBoxLayout(&listWindow);
  layout->addWidget(new CSortListView(list, &listWindow));
  ok = fenestra_screenshots::oSaveAndCheck(listWindow, folder, "filter_list") && ok;

  // Six rows: one modified, one list, one disabled.
  CPropGridEx grid;
  grid.resize(360, 220);
  // Its headers in the interface language, like its English rows.
  SetUserLanguage(eLangEnglish, false);
  grid.EnableHeaderCtrl(TRUE);
  grid.MarkModifiedProperties(TRUE, TRUE);
  grid.AddProperty(new CPropertyGridPropertyEx(L"Title", L"*", 250, false));
  auto* modified = new CPropertyGridPropertyEx(L"Model ident code", L"*", 250, false);
  grid.AddProperty(modified);
  modified->SetEditText(L"ZERAN");
  modified->OnUpdateValue();
  modified->OnEndEdit();
  auto* kind = new CMFCPropertyGridProperty(L"Kind", L"Manual");
  kind->AddOption(L"Manual");
  kind->AddOption(L"Catalogue");
  kind->AllowEdit(false);
  grid.AddProperty(kind);
  auto* locked = new CMFCPropertyGridProperty(L"Created by", L"system");
  locked->Enable(false);
  grid.AddProperty(locked);
  grid.AddProperty(new CMFCPropertyGridPropertyUpper(L"Code", L"ABC"));
  grid.AddProperty(new CPropertyGridPropertyEx(L"Changed since", L"01.01.2026", 20, true));
  ok = fenestra_screenshots::oSaveAndCheck(grid, folder, "property_grid") && ok;

  CDlgYesNoCancel box(eLangGerman, 38114, L"Die Daten wurden ver\u00e4ndert. Sollen sie gespeichert werden?", 996);
  // The box builds its controls when it runs: taken while it is open.
  bool boxOk = false;
  QTimer::singleShot(300, &box, [&] {
    boxOk = fenestra_screenshots::oSaveAndCheck(box, folder, "yes_no_cancel_de");
    box.done(IDCANCEL);
  });
  box.DoModal();
  ok = boxOk && ok;
  return ok ? 0 : 1;
}
