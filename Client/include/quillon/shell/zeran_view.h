// The main view: the central widget with the header picture.
#pragma once

#include <QWidget>

class CZeranView : public QWidget {
  Q_OBJECT
 public:
  explicit CZeranView(QWidget* parent = nullptr);
  ~CZeranView() override;
  // After log-on the header shows the session's picture.
  void SetLoggedOn(bool loggedOn);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool mbLoggedOn = false;
};

extern CZeranView* gpMainView;
