#pragma once
// "Abilitazioni": the wizard that gives registry subjects an enabling state
// for the current financial year. Page 1 picks which subjects (all, staff,
// staff of the current institute), page 2 the state, page 3 the subjects from
// the candidates of that state. "Applica" gives each chosen subject a staff
// link and staff row when missing and the state on its payroll record of the
// year; a subject without a record, given state 1, is enabled through the
// callback. The whole run is one transaction: a failure or a stop leaves
// nothing and is reported; "Operazione terminata" only after the commit.

#include "JuvrDblAbilita.h"
#include "ZqWizard.h"
#include "ZunMAbilitazioni.h"

class QButtonGroup;
class QListWidget;
class QRadioButton;

class TfmJuvAbilita : public TfmZqWizard {
  Q_OBJECT
public:
  explicit TfmJuvAbilita(QWidget *parent = nullptr);
  ~TfmJuvAbilita() override;
  static void Register();

  // Access right of the window.
  static constexpr int DirittoAccesso = 960;
  // Whether the logged-in user has an access right (every bit of it set in
  // the rights of the connection's profile; the embedded default profile has
  // them all).
  static bool HasRight(int right);
  // Replaces the check of HasRight while set (tests).
  static std::function<bool(int right)> &CheckRight();

  void SetOnAbilita(TAbilitaEvent event) { m_onAbilita = std::move(event); }

  // Page 1: 1 every subject, 2 the staff, 3 the staff of the current institute.
  int Scelta() const;
  void SetScelta(int item);
  // Page 2: the chosen state id (0 none) and its description.
  int Stato() const;
  QString StatoDesc() const;
  void SetStato(int stabId);
  TfrJuvDblAbilita *Lista() const { return frDblAbilita; }
  // The candidate statement for the current choices.
  QString CandidatiSql() const;
  // Gives the chosen state to every subject of the right list (no question).
  void ApplyStato();

protected:
  void CheckButtons() override;
  void PageShow(const QString &name) override;
  bool PageLeave(const QString &name, bool forward) override;
  bool CanAccept() override;
  void showEvent(QShowEvent *event) override;

private:
  void applySoggetto(int anaId, int dwgId, int anfId);
  QButtonGroup *rgAnagrafica;
  QListWidget *lbStati;
  TfrJuvDblAbilita *frDblAbilita;
  TAbilitaEvent m_onAbilita;
  bool m_rightChecked = false;
};
