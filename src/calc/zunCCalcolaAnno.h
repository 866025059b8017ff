#pragma once
// The per-year rules object as far as the engine core asks it: the operations
// below, with the base behaviour every year shares. The yearly classes derive
// from TZunCalcolaAnno and override what their year changed; until they exist,
// TZunCalcolaAnnoNeutro stands in (it overrides nothing).

#include <QString>

class TZqClientDataSet;

// Contribution kinds of GetAliquotaContributo.
constexpr int CONTRIBUTO_IRAP = 1;
constexpr int CONTRIBUTO_INPS = 3;
constexpr int CONTRIBUTO_INAIL = 4;

class TZunCalcolaAnno {
public:
  explicit TZunCalcolaAnno(int year) : m_year(year) {}
  virtual ~TZunCalcolaAnno() = default;
  int Anno() const { return m_year; }

  // Rate of IRAP, INPS or INAIL of the payroll record for the month (the same
  // rule every year, plus the additional INPS where a year has it).
  virtual double GetAliquotaContributo(TZqClientDataSet &person, int kind, int month);
  virtual double GetAliquotaINPSAggiuntiva();
  virtual bool IsINPSAggiuntivaDovuta(TZqClientDataSet &person, int month, int kind);
  // Collaborators' INPS rate of the year.
  virtual double GetAliquotaINPSColl(int tipoNomina, double rate);
  // Item groups of the payment-run maintenance, as an SQL condition on COMR.
  virtual void GetFiltroGruppiComr(QString &text);
  // The family allowance ignores the children that the assegno unico covers.
  virtual void ApplyAssegnoUnico(int month, int &minorChildren, int &disabledMinorChildren, int &disabledAdultChildren);

  // The withholding code of a line mapped onto a contribution kind (0: none).
  static int GetTipoContributo(int ritenuta);

private:
  int m_year;
};

class TZunCalcolaAnnoNeutro : public TZunCalcolaAnno {
public:
  using TZunCalcolaAnno::TZunCalcolaAnno;
};

// The rules of the current fiscal year; null before the first year is loaded.
extern TZunCalcolaAnno *CalcolaAnnoCorrente;
