#pragma once
// "Imposta stato invio": the send date of a NoiPA file and whether it has been
// paid. A paid file needs a date; an emptied date means not sent at all.

#include "ZqOkCancDlg.h"

#include <QDate>

class QCheckBox;
class TZqClientDataSet;
class TZqDataSource;
class TZqDBDateEdit;

class TfmzunCUImpostaStato : public TfmZqOkCancDlg {
  Q_OBJECT
public:
  explicit TfmzunCUImpostaStato(QWidget *parent = nullptr);
  ~TfmzunCUImpostaStato() override;

  // The dialog's start: the file's date, else today when the file is not paid.
  void Imposta(const QDate &dataInvio, bool pagato, bool pagatoVisibile);
  QDate DataInvio() const;
  bool Pagato() const;
  // Today's date for the defaults (tests set it).
  void SetOggi(const QDate &d) { m_oggi = d; }

  TZqDBDateEdit *edDataInvio;
  QCheckBox *chPagato;

protected:
  bool CanAccept() override;

private:
  void dataModificata();
  void pagatoModificato();
  QDate oggi() const { return m_oggi.isValid() ? m_oggi : QDate::currentDate(); }
  TZqClientDataSet *m_ds;
  TZqDataSource *m_src;
  QDate m_oggi;
  bool m_sync = false;
};

// The send date and the paid flag in and out; true on OK.
bool ExecuteImpostaStato(QDate &dataInvio, bool &pagato, bool pagatoVisibile);
