#pragma once
// The filter of the people registry: the beginning of surname, name and
// fiscal code, and the qualification of the staff products that keep one
// ("Per qualifica", cbQualif; a program whose people have none hides it).
// Whoever opens the registry can be told each time the dialog becomes the
// active window, to adapt it to its own people.

#include "ZqOkCancDlg.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

class TfmAnaFilter : public TfmZqOkCancDlg {
  Q_OBJECT
public:
  explicit TfmAnaFilter(QWidget *parent = nullptr);
  QLineEdit *edCognome;
  QLineEdit *edNome;
  QLineEdit *edCodFiscale;
  QLabel *laPerQuaf;
  QComboBox *cbQualif;
  // Called with the dialog whenever it becomes the active window (and when shown).
  std::function<void(TfmAnaFilter &)> OnActivate;

protected:
  bool event(QEvent *event) override;
  void showEvent(QShowEvent *event) override;
};
