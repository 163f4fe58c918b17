// The metadata definition, filter and values dialogs and the five
// issue-property dialogs against a fresh sample development server, grabbed
// to PNG files in the folder given; each checked for its size and for not
// being blank.
#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "dev_server_fixture.h"
#include "fenestra/messages.h"
#include "quillon/base/globals.h"
#include "quillon/dialogs/dlg_file_issue_props.h"
#include "quillon/dialogs/dlg_file_meta_edit.h"
#include "quillon/dialogs/dlg_file_meta_filter.h"
#include "quillon/dialogs/dlg_file_meta_values.h"
#include "quillon/server/session_calls.h"
#include "rpcmain/codec.h"
#include "rpcmain/free_value.h"
#include "screenshot_support.h"

namespace {

// Logs on to a temporary development server, then builds eight dialogs from fixed values and
// passes each to oSave. There the dialog is shown without a modal loop, Settle lets its events
// run, and the grabbed picture is checked before it is written. A failed picture clears ok but
// does not stop the later ones. The exit code is 2 without a folder argument, 1 after a failed
// logon or picture and 0 otherwise.
void Settle(int milliseconds) {
  // A local loop keeps painting and timers going during the wait, which a plain sleep would block.
  // The timer is set first because exec returns only once the loop is told to quit.
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// Returns true only when the checks pass and the file is written; a picture that fails a check is
// not saved.
bool oSave(QWidget& window, const std::filesystem::path& file) {
  window.show();
  Settle(300);
  if (!screenshots::oNoPlaceholders(window, file)) return false;
  const QImage image = window.grab().toImage();
  if (image.width() < 150 || image.height() < 80) {
    std::fprintf(stderr, "%s: %dx%d, too small\n", file.c_str(), image.width(), image.height());
    return false;
  }
  // Blank means that every sampled pixel equals the top left one; a single different pixel ends
  // both loops. At the smallest size accepted, 150x80, that is 50 columns by 27 rows, or 1350
  // samples.
  const QRgb first = image.pixel(0, 0);
  bool blank = true;
  for (int y = 0; y < image.height() && blank; y += 3)
    for (int x = 0; x < image.width() && blank; x += 3) blank = image.pixel(x, y) == first;
  if (blank) {
    std::fprintf(stderr, "%s: blank\n", file.c_str());
    return false;
  }
  window.hide();
  return image.save(QString::fromStdString(file.string()));
}

// Gives the definition dialog fixed answers: the rule "%DMC%" counts as taken, other rules and all
// values as free.
class COwner : public IMetaDefOwner {
 public:
  bool oNameExists(int, const std::wstring& rule) const override { return rule == L"%DMC%"; }
  bool oValueExists(int, int, const std::wstring&) const override { return false; }
};

// Builds the list in one zeroed block sized for its entries. The caller owns it and releases it
// with RpcFreeValue, which is why the texts go in through pCopyText and not as bare literals.
SIdKindTextList* pFields() {
  const std::vector<std::tuple<int, int, const wchar_t*>> fields{
      {1, 0, L"Comment"}, {2, 0, L"Responsible"}, {3, 0, L"Remark"}, {4, 3, L"DMC"}};
  auto* list = static_cast<SIdKindTextList*>(rpcmain::pAllocateZeroed(RpcListBytes<SIdKindText>(fields.size())));
  list->miCount = static_cast<std::int32_t>(fields.size());
  for (std::size_t n = 0; n < fields.size(); ++n)
    list->pItems()[n] = {std::get<0>(fields[n]), std::get<1>(fields[n]), rpcmain::pCopyText(std::get<2>(fields[n]))};
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  devtest::CTempFolder home;
  // Set before the application and the dialogs exist, so that whatever they look up under HOME
  // lands in the temporary folder.
  setenv("HOME", home.rPath().c_str(), 1);
  devtest::CTempFolder data;
  // Declared after its data folder, so the server object is destroyed before the folder object.
  devtest::CDevServerProcess server(data.rPath());
  QApplication application(argc, argv);
  SetUserLanguage(eLangEnglish, false);
  SSessionContext session{0, devtest::kSample, eLangEnglish, 0};
  if (!oRpcLogin(session, L"author", devtest::sEncoded(devtest::kSamplePassword).c_str(), session)) return 1;
  // The rights call below takes gSession, so the logged-on session has to be stored first.
  gSession = session;
  oRpcGetUserRights(gSession, gUserRights);
  bool ok = true;

  COwner owner;
  CDlgFileMetaEdit edit(owner, true, true, devtest::kSample);
  edit.rCore().miId = 12;
  edit.rCore().mvNames = {L"Verantwortlich", L"Responsible", L"Responsable", L""};
  edit.rCore().msExtraction = L"/dmodule/identAndStatusSection/dmStatus/responsiblePartnerCompany";
  // oSave stands left of the && so that it runs even when ok is already false; the other way
  // round, one failure would skip all later pictures.
  ok = oSave(edit, folder / "meta_definition.png") && ok;

  CFiltValCombo file(L"File", L"Software\\Zeran\\Screenshots\\File", false), user(L"User", L"", false);
  CFiltValCombo responsible(L"Responsible", L"", false);
  file.SetText(L"DMC-ZS-*|torque");
  user.SetValues({L"Sample Author", L"Administrator"});
  responsible.SetText(L"Team A");
  CDlgFileMetaFilter filter(0, false, nullptr);
  filter.SetColumn(1, 3, {&file, &user, &responsible});
  ok = oSave(filter, folder / "meta_filter.png") && ok;

  SIdKindTextList* fields = pFields();
  // Values and flags follow the order of pFields: the second value, marked as different, belongs
  // to Responsible and the fourth to DMC. The first has a line break and the third is empty, so
  // both cases are in the picture.
  std::vector<std::wstring> values{L"Checked the torque values\r\nagainst the new table.", L"!!! Metadata contents are different !!!",
                                   L"", L"DMC-ZS-A-00-40-00-00A-040A-A"};
  const std::vector<bool> differs{false, true, false, false};
  SMetaValuesRequest request;
  request.mbMoreFilesFollow = request.mbAllFilesOnly = true;
  request.mbDocument = true;
  request.msFileName = L"3 Documents.XML";
  request.miLanguage = 2;
  // The request holds plain pointers to the list and the two vectors, so these must stay alive
  // while it is used.
  request.mpFields = fields;
  request.mpValues = &values;
  request.mpDiffers = &differs;
  {
    // The inner block destroys the dialog before RpcFreeValue releases the fields that its request
    // points to.
    CDlgFileMetaValues dialog(&request, nullptr);
    ok = oSave(dialog, folder / "meta_values.png") && ok;
  }
  RpcFreeValue(fields);

  CDlgFileINWORKChange inWork;
  ok = oSave(inWork, folder / "change_inwork.png") && ok;
  CDlgFileISSDATEChange issueDate;
  ok = oSave(issueDate, folder / "change_issdate.png") && ok;
  CDlgFileISSNOChange issueNumber;
  ok = oSave(issueNumber, folder / "change_issno.png") && ok;
  CDlgFileISSTYPEChange issueType(true, {1102, 1103});
  ok = oSave(issueType, folder / "change_isstype.png") && ok;
  CDlgFileQAChange qa(true, {1102, 1103});
  ok = oSave(qa, folder / "change_qa.png") && ok;
  return ok ? 0 : 1;
}
