#pragma once
// The wait window: title, operation with " (n su m)", a bar and a stop button.

#include "ZqWait.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class TfmZqWait : public QDialog, public TZqWait {
  Q_OBJECT
public:
  explicit TfmZqWait(QWidget *parent = nullptr);
  void Show() override;
  void Hide() override;
  void SetTitolo(const QString &title) override;

protected:
  void Refresh() override;

private:
  QLabel *m_label;
  QProgressBar *m_bar;
  QPushButton *m_stop;
};
