// The note pane: the note of the single row marked in a list, read-only.
#pragma once

#include <cstdint>
#include <string>

#include "fenestra/richlog.h"

class CDocum;

class CNoteCtrl : public CRichEditCtrlEx {
  Q_OBJECT

 public:
  explicit CNoteCtrl(QWidget* parent = nullptr);

  void InitCtrl();
  bool oShowFileNote(const CDocum& row);
  // -1: the stored note flag; 0 empties the pane without asking the server.
  bool oShowNote(int noteFlag);
  void Clear();

  bool oIsCleared() const { return mbCleared; }
  std::int32_t iGetNoteFlag() const { return miNoteFlag; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent*) override {}

 private:
  bool mbCleared = false;
  bool mbIsDocument = true;
  std::wstring msFileName;
  std::int32_t miDocID = 0;
  std::int32_t miDocListID = 0;
  std::int32_t miLanguage = 0;
  std::int32_t miNoteFlag = 0;
};
