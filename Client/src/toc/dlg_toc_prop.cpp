// The TOC properties dialog (template 574).
#include "quillon/toc/dlg_toc_prop.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "fundel/date_formats.h"
#include "fundel/message_ids.h"
#include "fundel/strings.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/toc_calls.h"
#include "quillon/base/tool_texts.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"
#include "toc/toc_text.h"

namespace quillon {

namespace {

constexpr int kSortRole = Qt::UserRole;

// Version and size sort as numbers, the date by its day number.
class CVersionItem : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  bool operator<(const QTreeWidgetItem& other) const override {
    const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
    const QVariant mine = data(column, kSortRole), theirs = other.data(column, kSortRole);
    if (mine.isValid() && theirs.isValid()) return mine.toDouble() < theirs.toDouble();
    return QTreeWidgetItem::operator<(other);
  }
};

}  // namespace

CDlgTocProp::CDlgTocProp(int tocId, const std::wstring& name, bool editable, CWnd* parent)
    : CDialogVX(574, 115, 353, parent), miTocId(tocId), msName(name) {
  SetTemplateSize(300, 200);
  setWindowTitle(qsTemplateText(L"TOC-Eigenschaften", L"TOC Properties"));
  auto* nameLabel = new QLabel(qsTemplateText(L"TOC-Name:", L"TOC name:"), this);
  nameLabel->setGeometry(MapDialogRect(7, 9, 60, 8));
  mpName = new QLineEdit(qsUnits(name), this);
  SetDlgCtrlID(mpName, 1451);
  mpName->setGeometry(MapDialogRect(70, 7, 223, 12));
  auto* descriptionLabel = new QLabel(qsTemplateText(L"Beschreibung:", L"Description:"), this);
  descriptionLabel->setGeometry(MapDialogRect(7, 25, 60, 8));
  mpDescription = new QPlainTextEdit(this);
  SetDlgCtrlID(mpDescription, 1450);
  mpDescription->setGeometry(MapDialogRect(70, 23, 223, 36));
  mpVersions = new QTreeWidget(this);
  SetDlgCtrlID(mpVersions, 1313);
  mpVersions->setGeometry(MapDialogRect(7, 65, 286, 110));
  mpVersions->setRootIsDecorated(false);
  mpVersions->setHeaderLabels({qsToolText(quillon_msg::kVersion50834), qsToolText(quillon_msg::kDate), qsToolText(quillon_msg::kUser), qsToolText(quillon_msg::kLabel),
                               qsToolText(quillon_msg::kSize50791), qsToolText(quillon_msg::kState)});
  mpVersions->setSortingEnabled(true);
  mpOK = new QPushButton(qsTemplateText(L"OK", L"OK"), this);
  mpOK->setGeometry(MapDialogRect(189, 180, 50, 14));
  mpCancel = new QPushButton(qsTemplateText(L"Abbrechen", L"Cancel"), this);
  mpCancel->setGeometry(MapDialogRect(243, 180, 50, 14));
  connect(mpOK, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(mpCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
  for (auto* field : {static_cast<QWidget*>(mpName), static_cast<QWidget*>(mpDescription)})
    field->setEnabled(true);
  mpName->setMaxLength(255);
  mpName->setReadOnly(!editable);
  mpDescription->setReadOnly(!editable);
  mpOK->setVisible(editable);
  if (!editable) mpCancel->setText(qsToolText(fundel_msg::kClose));
}

bool CDlgTocProp::oRead() {
  mpVersions->clear();
  SToc toc{};
  STocItemList* versions = nullptr;
  const bool read = oRpcGetTocProps(rSession(), miTocId, toc, versions);
  if (read) {
    msDescription = rpcmain::sTextOf(toc.mpwText2);
    mpDescription->setPlainText(qsUnits(msDescription));
    for (std::int32_t i = 0; versions != nullptr && i < versions->miCount; ++i) {
      const ::STocItem& v = versions->pItems()[i];
      auto* item = new CVersionItem(mpVersions, QStringList{
          QString::number(v.miNumber2), qsUnits(sGetDateLocW(v.mdTime, 2)), qsUnits(rpcmain::sTextOf(v.mpwText1)),
          qsUnits(rpcmain::sTextOf(v.mpwText2)), QString::number(v.miNumber3),
          qsUnits(sGetStatusText(static_cast<std::uint32_t>(v.miNumber4)))});
      item->setData(0, kSortRole, v.miNumber2);
      item->setData(1, kSortRole, v.mdTime);
      item->setData(4, kSortRole, v.miNumber3);
      item->setTextAlignment(0, Qt::AlignRight);
      item->setTextAlignment(4, Qt::AlignRight);
    }
    mpVersions->sortItems(0, Qt::DescendingOrder);
  }
  RpcFreeValue(toc);
  RpcFreeValue(versions);
  return read;
}

int CDlgTocProp::DoModal() {
  if (!mbRead && !oRead()) return 3;
  mbRead = true;
  return CDialogVX::DoModal();
}

void CDlgTocProp::OnOK() {
  msName = sTrimBlanks(sUnits(mpName->text()), true);
  msDescription = sTrimBlanks(sUnits(mpDescription->toPlainText()), true);
  mpName->setText(qsUnits(msName));
  mpDescription->setPlainText(qsUnits(msDescription));
  if (mpfnCheck != nullptr && !mpfnCheck(*this, msName, msDescription)) return;
  CDialogVX::OnOK();
}

void CDlgTocProp::GetNameAndDescription(std::wstring& name, std::wstring& description) const {
  name = msName;
  description = msDescription;
}

}  // namespace quillon
