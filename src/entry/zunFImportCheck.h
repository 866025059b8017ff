#pragma once
// "Controllo dati importati": checks the imported registration history and
// repairs it in one transaction, step by step with a bar and a label:
// the multi-project check (an inconsistency stops everything), the service
// periods of salary registrations, the surcharge taxables of closings, the
// deduction copies, the withholding lines that disagree with their copies
// (brought in step, their registrations named to the office at the end), the
// multi-project flags. "Interrompi" stops the run and
// nothing of it stays; the dialog cannot be closed while it runs; the check
// runs once per opening.

#include "ZqOkCancDlg.h"

#include <QStringList>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class TZqQuery;

class TfmZunImportCheck : public TfmZqOkCancDlg {
  Q_OBJECT
public:
  explicit TfmZunImportCheck(QWidget *parent = nullptr);
  ~TfmZunImportCheck() override;
  static void Register();
  // "Esegui": the whole check in one transaction; the number of repairs.
  int Esegui();
  void ShowProgress(int position, int maximum, const QString &text);
  // Runs at the start of each step (1..5), inside the transaction (tests make a step fail here).
  static std::function<void(int step)> OnPasso;
  // The steps inside the caller's transaction, progress through `progress` (position,
  // maximum, text); -1 when the multi-project check found an inconsistency (told), otherwise
  // the number of repairs (flags the cleanup changed, withholding lines brought in step).
  // `riallineate`, when given, receives the registrations whose withholding lines were
  // brought in step ("SURNAME NAME - month year - compensation type"), which "Esegui" shows.
  using Progresso = std::function<void(int position, int maximum, const QString &text)>;
  static int Controlla(const Progresso &progress, QStringList *riallineate = nullptr);

  QLabel *lbOperazione;
  QProgressBar *pbImport;
  QPushButton *buEsegui;
  QPushButton *buChiudi;
  QPushButton *buInterrompi;

protected:
  void closeEvent(QCloseEvent *event) override;
  void reject() override;

private:
  bool m_interrompi = false;
};
