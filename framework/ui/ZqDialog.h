#pragma once
// Base of the program's dialogs: a body that the dialog fills through its form
// builder and a bar of buttons at the bottom. Modal over the main window. It
// opens wide enough for its caption whole in the window manager's title bar.

#include "ZqFormBuilder.h"

#include <QDialog>

class QHBoxLayout;
class QPushButton;

class TfmZqDialog : public QDialog {
  Q_OBJECT
public:
  explicit TfmZqDialog(QWidget *parent = nullptr);

  QWidget *Body() const { return m_body; }
  TZqFormBuilder &Form() { return m_form; }
  // Adds a button to the bottom bar (right aligned, in order of addition).
  QPushButton *AddButton(const QString &caption);
  void setVisible(bool visible) override;
  // The width the window manager's title bar needs for the caption whole:
  // the caption in bold beside the window's icon and its buttons.
  static int CaptionWidth(const QWidget &window);

private:
  QWidget *m_body;
  TZqFormBuilder m_form;
  QHBoxLayout *m_bar;
};
