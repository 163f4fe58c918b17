// The feedback dialog: one to five stars and a comment, sent to the
// feedback server, or by mail when sending fails.
#pragma once

#include <vector>

#include "fenestra/buttons.h"
#include "fenestra/dialogs.h"

class QLabel;
class QPlainTextEdit;

class CDlgAppFeedback : public CDialogVX {
  Q_OBJECT
 public:
  explicit CDlgAppFeedback(CWnd* parent);

  // Sets the rating (1 to 5) and shows it on the stars.
  void SetRating(int rating);
  int iGetRating() const { return miRating; }
  // Whether the star of that place (1 to 5) shows as chosen.
  bool oStarChosen(int place) const;
  QPlainTextEdit* pGetComment() const { return mpComment; }

  // Checks the rating, asks, sends; IDOK after a sent or mailed feedback.
  void OnOK() override;

 protected:
  BOOL OnInitDialog() override;

 private:
  // The comment as the edit control of the platform gives it (CR LF lines).
  std::wstring sComment() const;

  std::vector<CMFCButtonEx*> mvStars;
  QPlainTextEdit* mpComment = nullptr;
  QLabel* mpHint = nullptr;
  QLabel* mpVersion = nullptr;
  QPushButton* mpSend = nullptr;
  QPushButton* mpClose = nullptr;
  int miRating = 0;
};
