// The folder selection pages: a tree of the folders from "/" and the path
// field it fills.
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "description/language.h"
#include "page_support.h"
#include "pages/input_pages.h"
#include "vars/vars.h"

CDlgFolderTreePage::CDlgFolderTreePage(const std::string& nextKey) : CDlgBase(nextKey) {
  mpModel = new QFileSystemModel(this);
  mpModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  mpModel->setReadOnly(true);
  mpModel->setRootPath("/");
  mpTree = new QTreeView(&rBody());
  mpTree->setModel(mpModel);
  for (int column = 1; column < mpModel->columnCount(); ++column) mpTree->hideColumn(column);
  mpTree->header()->hide();
  mpTree->setRootIndex(mpModel->index("/"));
  mpPath = new QLineEdit(&rBody());
  mpPath->setMaxLength(4095);
  connect(mpTree, &QTreeView::expanded, this, [this](const QModelIndex& index) { FillTree(GetActPath(index)); });
  connect(mpTree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
    if (moTrackSel) SetFieldText(*mpPath, GetActPath(index));
    moTrackSel = true;
  });
}

void CDlgFolderTreePage::FillTree(const std::string& folder) {
  const QModelIndex index = mpModel->index(sQtValue(folder));
  if (index.isValid() && mpModel->canFetchMore(index)) mpModel->fetchMore(index);
}

std::string CDlgFolderTreePage::GetActPath(const QModelIndex& index) const {
  return sValueText(mpModel->filePath(index));
}

void CDlgFolderTreePage::ExpandToPath(const std::string& path) {
  const QModelIndex target = mpModel->index(sQtValue(path));
  if (!target.isValid()) return;
  for (QModelIndex parent = target.parent(); parent.isValid(); parent = parent.parent()) mpTree->expand(parent);
  mpTree->setCurrentIndex(target);
  mpTree->scrollTo(target);
}

CDlgSelectTargetDir::CDlgSelectTargetDir(std::string varName, std::string keyPrefix)
    : CDlgFolderTreePage(""), msVarName(std::move(varName)), msKeyPrefix(std::move(keyPrefix)) {
  auto* layout = new QVBoxLayout(&rBody());
  layout->addWidget(mpTree, 1);
  layout->addWidget(mpPath);
}

void CDlgSelectTargetDir::InitPage() {
  moTrackSel = false;
  const std::string shown = sShownTargetFolder(sGetSetupVar(msVarName));
  rNext().setText("OK");
  rBack().hide();
  rBack().setEnabled(false);
  ExpandToPath(shown);
  SetFieldText(*mpPath, shown);
  moTrackSel = true;
}

void CDlgSelectTargetDir::OnNext() {
  if (SRefusal refusal = CheckSelectTargetDir(sFieldText(*mpPath), msVarName); refusal.oRefused())
    return ShowRefusal(refusal, nullptr);
  LeavePage("OK");
}

CDlgPathClient::CDlgPathClient() : CDlgFolderTreePage("") {
  auto* layout = new QVBoxLayout(&rBody());
  mpText2 = new QLabel(&rBody());
  mpText2->setWordWrap(true);
  layout->addWidget(mpText2);
  layout->addWidget(mpTree, 1);
  layout->addWidget(mpPath);
}

void CDlgPathClient::InitPage() {
  mpText2->setText(sQt(pcGetPageText("Text2")));
  moTrackSel = false;
  const std::string path = sGetSetupVar("PathHost");
  SetFieldText(*mpPath, path);
  if (!path.empty()) ExpandToPath(path);
  moTrackSel = true;
}

void CDlgPathClient::OnNext() {
  if (SRefusal refusal = CheckPathClient(sFieldText(*mpPath)); refusal.oRefused()) return ShowRefusal(refusal, nullptr);
  LeavePage("Next");
}
