#pragma once
// "Impostazioni generali": the school's compensation parameters of the year
// (INPS, TFR, pay rules, ATECO codes, F24, INAIL, AFAM) and the year's link to
// the accounting entity. The codes of "Codice Ateco", "Codice ATECO 2007" and
// "Sede INPS" are chosen from the tables of the sibling programs (F8 or "...").

#include "zunRPacoBase.h"

#include <QMap>

class QAction;
class QCheckBox;
class QColor;
class QLabel;
class QPushButton;
class TZqDBCheckBox;
class TZqDBEdit;
class TZqDBLookupEdit;

class TfrZunPacoTutti : public TfrZunPacoBase {
  Q_OBJECT
public:
  explicit TfrZunPacoTutti(QWidget *parent = nullptr);
  ~TfrZunPacoTutti() override;
  void Apri();
  void Chiudi();

  // The picker file of a field ("SPACOCODATECO", "SPACOCODATECO2007", "SPACOSEDEINPS").
  static QString FilePicker(const QString &field);
  // Opens the picker of the field; true when a code was chosen and written.
  bool Scegli(const QString &field);
  // The "?" of the F24 group: finds the working folder of the F24 program for
  // public bodies and reports it.
  void VerificaF24EP();
  // Clears the accounting link (Delete or Backspace in its edit).
  void CancellaCollegamento();

  TZqDBEdit *Edit(const QString &field) const { return m_edits.value(field); }
  TZqDBCheckBox *Check(const QString &field) const { return m_checks.value(field); }
  TZqDBLookupEdit *Collegamento() const { return edCollega; }
  QAction *AzioneF24() const { return acF24; }
  QPushButton *LulButton() const { return btLul; }
  // The line that explains "Considera solo i compensi con la stessa posizione
  // giuridica": in the check box's text colour while the check box has the
  // focus, in the muted colour of ColoreSpiegazione otherwise.
  QLabel *Spiegazione13TNO() const { return laSpiegazione13TNO; }
  static QColor ColoreSpiegazione(const QWidget *w);

  // Where the folder of the F24 program for public bodies is looked for when
  // the one typed does not exist; tests set it.
  static QString &ProgramFilesDir();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void scriviCollegamento();
  void aggiornaF24();
  QMap<QString, TZqDBEdit *> m_edits;
  QMap<QString, TZqDBCheckBox *> m_checks;
  TZqDBLookupEdit *edCollega;
  QAction *acF24;
  QPushButton *btLul;
  QLabel *laSpiegazione13TNO;
};
