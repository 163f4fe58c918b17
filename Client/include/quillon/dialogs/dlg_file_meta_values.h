// "Metadata Values": the metadata fields of one file or of several files,
// shown and edited in place in one request; never calls the server.
#pragma once

#include "fenestra/dialogs.h"
#include "quillon/dialogs/meta_values_core.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class CDlgFileMetaValues : public CDialogVX {
  Q_OBJECT
 public:
  CDlgFileMetaValues(SMetaValuesRequest* request, CWnd* parent = nullptr);
  // Signals the request's own completion, when it has one.
  ~CDlgFileMetaValues() override;

  void OnOK() override;
  void OnAllFiles();
  void OnEdit();
  void OnDelete();
  void OnClear();
  // Opens the in-place edit of a row (editable rows only).
  void EditRow(int row);
  // The end of an in-place edit; byReturn moves on to the next row.
  void EndEdit(int row, const QString& text, bool byReturn);

  const CMetaValuesCore& rCore() const { return mCore; }
  QTableWidget* pList() const { return mpList; }
  QCheckBox* pExtra() const { return mpExtra; }
  QCheckBox* pNeutral() const { return mpNeutral; }
  QPushButton* pOk() const { return mpOk; }
  QPushButton* pAllFiles() const { return mpAllFiles; }
  QPushButton* pEdit() const { return mpEdit; }
  QPushButton* pDelete() const { return mpDelete; }
  QPushButton* pClear() const { return mpClear; }
  QLineEdit* pFile() const { return mpFile; }

 protected:
  BOOL OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Fill();
  void ExportList() const;
  void UpdateButtons();
  int iSelectedField() const;

  SMetaValuesRequest* mpRequest;
  CMetaValuesCore mCore;
  bool mbEditing = false;
  QLineEdit* mpFile = nullptr;
  QLabel* mpLanguage = nullptr;
  QCheckBox* mpNeutral = nullptr;
  QCheckBox* mpExtra = nullptr;
  QPushButton* mpEdit = nullptr;
  QPushButton* mpDelete = nullptr;
  QPushButton* mpClear = nullptr;
  QTableWidget* mpList = nullptr;
  QPushButton* mpOk = nullptr;
  QPushButton* mpAllFiles = nullptr;
};

// The main frame's handling of worker report 12: the dialog on the request,
// modal without a parent.
void ShowMetaValuesDialog(SMetaValuesRequest* request);
