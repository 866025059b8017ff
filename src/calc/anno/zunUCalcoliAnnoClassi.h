#pragma once
// One class per change of the law. 2004 (every year before 2005) and 2005
// (2005 and 2006) sit on the base and reduce taxable income by deductions;
// from 2007 on every class inherits the rules of the years before it and
// overrides only what its year changed. The factory (TZunCalcolaAnno::Create)
// picks the class of a fiscal year.

#include "ZqDataSet.h"
#include "zunUCalcoliAnno.h"

#include <QVariant>
#include <QVector>

#include <array>
#include <deque>

// ---- income deductions

class TZunCalcolaAnno2004 : public TZunCalcolaAnno {
public:
  using TZunCalcolaAnno::TZunCalcolaAnno;
  void CalcImponibileCong(TZqClientDataSet &person, TZqClientDataSet &deductions, TZqClientDataSet &adjustment,
                          TZqClientDataSet *lastAdjustment, TZqClientDataSet *variation,
                          TZqQueryCollection &query) override;
  bool HasDetrazioni() override { return true; }
  void CalcDeduzioni(TZqClientDataSet &variation, TZqClientDataSet &lines, TZqClientDataSet &person,
                     TZqClientDataSet &deductions, TZqQueryCollection &query, TzunModuloCalcolo *module) override;
  bool IsAnnoAnte2005() override { return true; }
  void CalcDetrazioni(TZqQueryCollection &query, TZqClientDataSet &deductions, TZqClientDataSet *children,
                      TZqClientDataSet &person, TZqClientDataSet *lines, TZqClientDataSet *variation,
                      TZqClientDataSet *adjustment) override;
  // Children credit from the counts of the deductions row and the children row of the table.
  static Currency CalcDetrazioneFigliTabella(TZqClientDataSet &deductions, TZqClientDataSet &table,
                                             Currency spouseCredit);
};

class TZunCalcolaAnno2005 : public TZunCalcolaAnno {
public:
  using TZunCalcolaAnno::TZunCalcolaAnno;
  Currency CalcDeduzioneFamiglia(TZqClientDataSet &person, TZqClientDataSet &deductions,
                                 TZqQueryCollection &query) override;
  void CalcImponibileCong(TZqClientDataSet &person, TZqClientDataSet &deductions, TZqClientDataSet &adjustment,
                          TZqClientDataSet *lastAdjustment, TZqClientDataSet *variation,
                          TZqQueryCollection &query) override;
  bool HasDetrazioni() override { return false; }
  void CalcDeduzioni(TZqClientDataSet &variation, TZqClientDataSet &lines, TZqClientDataSet &person,
                     TZqClientDataSet &deductions, TZqQueryCollection &query, TzunModuloCalcolo *module) override;
  QString GetCongFrameClassName() override;

private:
  // The family deduction due for an income (before the share of a payment).
  Currency CalcDeduzioneFamigliaDovuta(TZqClientDataSet &person, TZqClientDataSet &deductions,
                                       TZqQueryCollection &query, Currency income);
};

// ---- tax credits by bracket tables

// One per-child row of the deductions (family members with their months).
struct TzunFiglioDetrazione {
  int ordine = 0;
  int dal = 0;
  int al = 0;
  double perc = 0;
  bool min3 = false;
  bool handicap = false;
};

// A deductions row or a payroll record, read by the columns that the yearly
// credits ask of it at every payment: their positions are found by name once
// per shape of row. A column the row lacks reads as the reads by name give it:
// 0 (or nothing) for the optional reads, the error naming it for the others.
class TzunRigaCrediti {
public:
  enum Colonna {
    // the deductions row
    LavDip, // LADETLAVDIP
    ConCar,
    MancaGenitore,
    Figli,
    FigliMin3,
    FigliHandicap,
    Figlio1Handy,
    PercFigli,
    Altri,
    PercAltri,
    ImpLavDip, // FADETIMPLAVDIP, the first of the credits written
    ImpLavAgg,
    ImpConCar,
    ImpFigliCar,
    ImpAltriCar,
    // the payroll record
    RedditoComp, // FACOMREDDITOCOMP
    Bonus66Ecc,
    DisEsoneroIVS,
    Count
  };
  // The positions of the columns in a row, by Colonna (-1 for a missing one),
  // and where each lies in the row's block: the reads of a stored column of
  // fixed size take it in place, without a call per field.
  struct Posizioni {
    std::array<int, Count> index{};
    std::array<TZqFixedSlot, Count> slot{};
  };
  explicit TzunRigaCrediti(TZqClientDataSet &row);
  // With the positions found for the row's shape, which must outlive the reader.
  TzunRigaCrediti(TZqClientDataSet &row, const Posizioni &index) : m_row(&row), m_index(&index) {}
  static void TrovaPosizioni(TZqClientDataSet &row, Posizioni &index);
  bool Ha(Colonna c) const { return m_index->index[c] >= 0; }
  TZqField *Find(Colonna c) const {
    const int i = m_index->index[c];
    return i >= 0 ? m_row->Fields(i) : nullptr;
  }
  // As FieldByName: refused when missing.
  TZqField *Get(Colonna c) const {
    const int i = m_index->index[c];
    return i >= 0 ? m_row->Fields(i) : PerNome(c);
  }
  int IntOpt(Colonna c) const {
    if (int32_t v; inPlace(c, TZqFieldType::Integer, 0, v))
      return v;
    const TZqField *f = Find(c);
    return f ? f->AsInteger() : 0;
  }
  // The column as a whole number; `absent` when missing or null.
  int IntOr(Colonna c, int absent) const {
    if (int32_t v; inPlace(c, TZqFieldType::Integer, absent, v))
      return v;
    const TZqField *f = Find(c);
    return f && !f->IsNull() ? f->AsInteger() : absent;
  }
  bool Flag(Colonna c) const { return IntOpt(c) == 1; }
  bool HasValue(Colonna c) const {
    const TZqField *f = Find(c);
    return f && !f->IsNull();
  }
  double Dbl(Colonna c) const {
    if (double v; inPlace(c, TZqFieldType::Float, 0.0, v))
      return v;
    return Get(c)->AsFloat();
  }
  Currency CurOpt(Colonna c) const {
    if (int64_t raw; inPlace(c, TZqFieldType::Currency, int64_t(0), raw))
      return Currency::fromRaw(raw);
    const TZqField *f = Find(c);
    return f ? f->AsCurrency() : Currency();
  }
  // The column as a variant, as valOpt reads it (nothing when missing or null).
  QVariant ValOpt(Colonna c) const;

private:
  TZqField *PerNome(Colonna c) const;
  // A stored column of type `t` read in place from the row's block: true,
  // with `out` its value or `absent` when null; false when it is not one.
  template <class T> bool inPlace(Colonna c, TZqFieldType t, T absent, T &out) const {
    const TZqFixedSlot &s = m_index->slot[c];
    if (!s.Holds(t))
      return false;
    const uint8_t *b = m_row->ReadBlock();
    out = b && !s.IsNull(b) ? s.Get<T>(b) : absent;
    return true;
  }

  TZqClientDataSet *m_row;
  const Posizioni *m_index;
};

// The column positions of the shapes of row met, each kept where it was found
// for as long as its keeper lives: readers point at them. Rows of only a few
// shapes ever reach the credits (the deductions row and the payroll record as
// their queries read them), so none is dropped.
class TzunPosizioniCrediti {
public:
  const TzunRigaCrediti::Posizioni &Di(TZqClientDataSet &row) {
    const qint64 shape = row.ShapeId();
    for (int i = 0; i < m_prime; ++i)
      if (m_voci[size_t(i)].shape == shape)
        return m_voci[size_t(i)].index;
    return Altre(row, shape);
  }

private:
  struct Voce {
    qint64 shape = -1;
    TzunRigaCrediti::Posizioni index;
  };
  const TzunRigaCrediti::Posizioni &Altre(TZqClientDataSet &row, qint64 shape);

  // The first shapes met, then the others.
  std::array<Voce, 4> m_voci;
  int m_prime = 0;
  std::deque<Voce> m_altre;
};

// The children and other dependants credits of the year (the first row of the table).
struct TzunCreditiFigli {
  bool presente = false;
  Currency figlio1, min3, handicap, oltreTre, famNumerosa, altri, sogliaBase, sogliaInc, sogliaAltri;
};

class TZunCalcolaAnno2007 : public TZunCalcolaAnno {
public:
  explicit TZunCalcolaAnno2007(int year);
  ~TZunCalcolaAnno2007() override;

  void CalcImponibileCong(TZqClientDataSet &person, TZqClientDataSet &deductions, TZqClientDataSet &adjustment,
                          TZqClientDataSet *lastAdjustment, TZqClientDataSet *variation,
                          TZqQueryCollection &query) override;
  bool HasDetrazioni() override { return true; }
  bool HasDeduzioni() override { return false; }
  QString GetCongFrameClassName() override;
  QString GetTdfaFormClassName() override;
  void SetupDetrazioniFrame(QObject *frame, bool showTotals) override;
  void CalcDetrazioni(TZqQueryCollection &query, TZqClientDataSet &deductions, TZqClientDataSet *children,
                      TZqClientDataSet &person, TZqClientDataSet *lines, TZqClientDataSet *variation,
                      TZqClientDataSet *adjustment) override;
  void ResetTabelleDetrazioni() override;
  void CheckPercFigli(QObject *edit, bool &valid, QString &message) override;
  void RipartisciDetrazioneLavDip(TZqQueryCollection &query, TZqClientDataSet &deductions, TZqClientDataSet &person,
                                  TZqClientDataSet *variation, int payments) override;

  // ---- first declared here
  virtual void CalcDetrazioneLavDipCong(TZqClientDataSet &person, TZqClientDataSet &deductions,
                                        TZqClientDataSet &adjustment);
  // Children credit from the counts of the deductions row; `firstChild` gets the first child's amount.
  virtual Currency CalcDetrazioneFigli(TZqClientDataSet &deductions, Currency &firstChild, Currency income);
  virtual Currency CalcDetrazioneLavDip(TZqClientDataSet &deductions, Currency income);
  virtual Currency CalcUlterioreDetrazione(TZqClientDataSet &deductions, TZqClientDataSet &person,
                                           TZqClientDataSet *variation, Currency income);

  // ---- the steps of CalcDetrazioni
  Currency CalcDetrazioneConiuge(TZqClientDataSet &deductions, Currency income);
  Currency CalcDetrazioneAltri(TZqClientDataSet &deductions, Currency income);
  Currency CalcDetrazioneFigliTotale(TZqClientDataSet &deductions, TZqClientDataSet *children, Currency income,
                                     Currency spouseCredit, int month);
  // Children credit of the per-child rows: one month (1-12), or the whole year (below 1).
  Currency CalcDetrazioneFigliFamiliari(TZqClientDataSet &children, int month, Currency income, Currency &firstChild,
                                        int &numChildren);
  Currency CalcDetrazioneFigliMese(const QVector<TzunFiglioDetrazione> &rows, int month, Currency income,
                                   Currency &firstChild, int &numChildren);
  Currency CalcDetrazioneFigliAnno(const QVector<TzunFiglioDetrazione> &rows, Currency income, Currency &firstChild,
                                   int &numChildren);
  // The per-child rows in order of child and first month.
  static QVector<TzunFiglioDetrazione> GetFigli(TZqClientDataSet &children);
  // Number of children of the rows (distinct child numbers).
  static int GetNumFigli(const QVector<TzunFiglioDetrazione> &rows);
  Currency GetDetrazioneFamNumerosa(int numChildren);

  // The scratch state of the last calculation.
  Currency RedditoCorrente() const { return m_reddito; }
  int NumFigliCorrente() const { return m_numFigli; }

  // The cached tables of the fiscal year.
  TZqQueryCollection &TabellaLavDip();
  TZqQueryCollection &TabellaConiuge();
  TZqQueryCollection &TabellaFigli();
  // The row of TabellaFigli, read once per load of the table.
  const TzunCreditiFigli &CreditiFigli();
  // The reader of a deductions row or a payroll record. Every payment of a
  // run hands over rows of the same two shapes: their column positions are
  // kept here by shape, and a reader points at them.
  // The rows of a calculation under way are known by address, their shape
  // looked up once (see RigheInCorso).
  TzunRigaCrediti Riga(TZqClientDataSet &row) {
    for (const RigaInCorso &r : m_inCorso)
      if (r.row == &row)
        return TzunRigaCrediti(row, *r.index);
    return TzunRigaCrediti(row, m_posizioni.Di(row));
  }
  // Opens a cached table for the current fiscal year unless it is open.
  static void OpenTabella(TZqQueryCollection &table, const QString &queryName);
  // The column of the employment bracket table holding the person's yearly
  // minimum credit: permanent staff have the lower one, every fixed-term
  // contract (supply teachers and temporary substitutes alike) the higher.
  static QString ColonnaMinimoLavDip(TZqClientDataSet &person);

protected:
  // The large-family amount of the month-by-month children credit.
  virtual Currency GetDetrazioneFamNumerosaMese(int numChildren, int month);
  // The credit of an employment bracket (code, amount, upper bound) for the income.
  Currency DetrazioneLavDip(TZqClientDataSet &deductions, Currency income, int code2Num, int code2Den, int code3Den,
                            Currency code2Bound);
  // The coefficient (T - R) / T of the children credit to four decimals; 0 when T is not positive.
  Currency CoeffFigli(int numChildren, Currency income);
  Currency ImportoFiglio(bool min3, bool handicap, int numChildren);
  void ClearPersona();
  // The yearly income as GetRedditoAnnuo gives it, the declared one read by the kept reader.
  Currency RedditoAnnuo(TZqClientDataSet &person, TZqClientDataSet *lines);

  Currency m_reddito;
  int m_numFigli = 0;
  // The brackets of the look-ups of every payment, one each.
  struct {
    TScaglioniNoti lavDip, ulteriore, ulterioreCodice, coniuge, coniugeAggiunta, cuneo;
  } m_scaglioni;

private:
  std::unique_ptr<TZqQueryCollection> m_tdla, m_tdco, m_tdfa;
  TzunCreditiFigli m_crediti;
  bool m_creditiLetti = false;
  TzunPosizioniCrediti m_posizioni;
  // The deductions row and the payroll record of the CalcDetrazioni under way
  // with their positions: its steps read them several times each, and no
  // step changes their fields. Kept for the call only (see RigheInCorso).
  struct RigaInCorso {
    TZqClientDataSet *row = nullptr;
    const TzunRigaCrediti::Posizioni *index = nullptr;
  };
  std::array<RigaInCorso, 2> m_inCorso{};
  class RigheInCorso;
};

class TZunCalcolaAnno2008 : public TZunCalcolaAnno2007 {
public:
  using TZunCalcolaAnno2007::TZunCalcolaAnno2007;
  bool HasDocentiAta() override { return true; }
};

class TZunCalcolaAnno2009 : public TZunCalcolaAnno2008 {
public:
  explicit TZunCalcolaAnno2009(int year);
  ~TZunCalcolaAnno2009() override;
  bool HasBonusStraordinario() override { return true; }
  bool IsBonusStraordinarioLiquidato(TZqQueryCollection &query, int acomId, int cotId, int month) override;
  QString GetCongFrameClassName() override;
  void SetupDetrazioniFrame(QObject *frame, bool showTotals) override;
  void CalcDetrazioni(TZqQueryCollection &query, TZqClientDataSet &deductions, TZqClientDataSet *children,
                      TZqClientDataSet &person, TZqClientDataSet *lines, TZqClientDataSet *variation,
                      TZqClientDataSet *adjustment) override;
  void ResetTabelleDetrazioni() override;

  virtual Currency CalcDetrazioneFamNumerosa(TZqClientDataSet &deductions);
  Currency CalcDetrazioneCanone(TZqClientDataSet &deductions);
  TZqQueryCollection &TabellaCanoni();

private:
  std::unique_ptr<TZqQueryCollection> m_tdca;
};

class TZunCalcolaAnno2010 : public TZunCalcolaAnno2009 {
public:
  using TZunCalcolaAnno2009::TZunCalcolaAnno2009;
  bool HasBonusStraordinario() override { return false; }
  bool HasDetrazioniFamiliari() override { return true; }
  // From 2010 children credits come only from the per-child rows.
  Currency CalcDetrazioneFigli(TZqClientDataSet &deductions, Currency &firstChild, Currency income) override;
};

// ---- income credit, yearly switches and later rules

class TZunCalcolaAnno2014 : public TZunCalcolaAnno2010 {
public:
  using TZunCalcolaAnno2010::TZunCalcolaAnno2010;
  bool HasBonus66() override { return true; }
  QString GetCongFrameClassName() override;
  Currency CalcDetrazioneLavDip(TZqClientDataSet &deductions, Currency income) override;
  Currency CalcBonus66(TZqQueryCollection &query, TZqClientDataSet &deductions, TZqClientDataSet &person,
                       TZqClientDataSet &variation, TZqClientDataSet &items, TZqClientDataSet &lines,
                       TZqClientDataSet *adjustment) override;

  virtual int GetNumPagateCollNoBonus66(TZqQueryCollection &query, TZqClientDataSet &person,
                                        TZqClientDataSet &variation);
  virtual bool IsMeseSenzaBonus66(TZqClientDataSet &variation);
  virtual Currency GetImportoBonus66();
  virtual void GetGiorniBonus66(TZqQueryCollection &query, TZqClientDataSet &person, TZqClientDataSet &variation,
                                int &days, int &totalDays);
  virtual Currency GetSogliaBonus66Piena();
  virtual Currency GetSogliaBonus66Max();

  // ---- shared by the income credit and the trattamento integrativo
  // The credit is for employees (legal positions up to 8) and collaborators, unless excluded.
  static bool IsCreditoAmmesso(TZqClientDataSet &person);
  // Whether the stored variation already carries a credit item with an amount.
  static bool HasVociGruppo5(TZqClientDataSet &variation);
  // IRPEF withheld on the payment (lines 7 and 11) less `credit`.
  static Currency GetImpostaNetta(TZqClientDataSet &lines, Currency credit);
  // Writes the credit item of a payment: on the stored basic-pay variation, or on the item rows.
  static void ScriviVoceBonus(TZqClientDataSet &person, TZqClientDataSet &variation, TZqClientDataSet &items,
                              Currency amount);
  // The collaborator's payments over which a credit is spread, confirmed by the user.
  static int ChiediNumeroLiquidazioni(TZqClientDataSet &person, int payments);
  // round2(amount x num / den).
  static Currency Quota(Currency amount, Currency num, Currency den);
};

class TZunCalcolaAnno2015 : public TZunCalcolaAnno2014 {
public:
  using TZunCalcolaAnno2014::TZunCalcolaAnno2014;
  bool IsMeseSenzaBonus66(TZqClientDataSet &variation) override;
  Currency GetImportoBonus66() override;
  void GetGiorniBonus66(TZqQueryCollection &query, TZqClientDataSet &person, TZqClientDataSet &variation, int &days,
                        int &totalDays) override;
};

class TZunCalcolaAnno2017 : public TZunCalcolaAnno2015 {
public:
  using TZunCalcolaAnno2015::TZunCalcolaAnno2015;
  QString GetQueryCu(const QString &key) override;
  double GetAliquotaINPSAggiuntiva() override;
  bool IsINPSAggiuntivaDovuta(TZqClientDataSet &person, int month, int kind) override;
  bool IsAggINPSDefault(int tipoNomina, double rate) override;
  void CalcRecuperoINPSColl(TZqClientDataSet &variation, TZqClientDataSet &person, TZqClientDataSet &line) override;
  void SetupSplitPaymentCheck(int tipoNomina, int month, QObject *pre1996Check, QObject *splitPaymentCheck,
                              bool inserting) override;
  virtual bool IsSplitPaymentMese(int month);
};

class TZunCalcolaAnno2018 : public TZunCalcolaAnno2017 {
public:
  using TZunCalcolaAnno2017::TZunCalcolaAnno2017;
  double GetAliquotaINPSAggiuntiva() override;
  bool IsINPSAggiuntivaDovuta(TZqClientDataSet &person, int month, int kind) override;
  void CalcRecuperoINPSColl(TZqClientDataSet &variation, TZqClientDataSet &person, TZqClientDataSet &line) override;
  double GetAliquotaINPSColl(int tipoNomina, double rate) override;
  Currency GetSogliaBonus66Piena() override;
  Currency GetSogliaBonus66Max() override;
  bool IsSplitPaymentMese(int month) override;
};

class TZunCalcolaAnno2019 : public TZunCalcolaAnno2018 {
public:
  using TZunCalcolaAnno2018::TZunCalcolaAnno2018;
  QString GetQueryContiAmm(const QString &key) override;
  int GetProgettoDefault() override;
  bool IsSplitPaymentMese(int month) override;
};

class TZunCalcolaAnno2020 : public TZunCalcolaAnno2019 {
public:
  using TZunCalcolaAnno2019::TZunCalcolaAnno2019;
  QString GetCongFrameClassName() override;
  bool HasGiorniDaLuglio() override { return true; }
  int GetGiorniTrattIntegrativo() override;
  Currency CalcTrattIntegrativoCong(TZqClientDataSet &adjustment, Currency tax, Currency income) override;
  int GetMeseInizioTrattIntegrativo() override { return 7; }
  void CalcImponibileCong(TZqClientDataSet &person, TZqClientDataSet &deductions, TZqClientDataSet &adjustment,
                          TZqClientDataSet *lastAdjustment, TZqClientDataSet *variation,
                          TZqQueryCollection &query) override;
  Currency CalcBonusIrpef(TZqQueryCollection &query, TZqClientDataSet &deductions, TZqClientDataSet &person,
                          TZqClientDataSet &variation, TZqClientDataSet &items, TZqClientDataSet &lines,
                          TZqClientDataSet *adjustment) override;
  void RipartisciDetrazioneLavDip(TZqQueryCollection &query, TZqClientDataSet &deductions, TZqClientDataSet &person,
                                  TZqClientDataSet *variation, int payments) override;
  void CalcDetrazioneLavDipCong(TZqClientDataSet &person, TZqClientDataSet &deductions,
                                TZqClientDataSet &adjustment) override;
  Currency CalcUlterioreDetrazione(TZqClientDataSet &deductions, TZqClientDataSet &person, TZqClientDataSet *variation,
                                   Currency income) override;
  int GetNumPagateCollNoBonus66(TZqQueryCollection &query, TZqClientDataSet &person,
                                TZqClientDataSet &variation) override;

  virtual double GetQuotaPeriodoTI(TZqQueryCollection &query, TZqClientDataSet &person, TZqClientDataSet &variation);
  virtual Currency GetQuotaUlterioreDetrazione();
  virtual Currency CalcBonusIrpefCong(TZqClientDataSet &adjustment);
  virtual Currency GetImportoTrattIntegrativo();
  virtual Currency GetSogliaTrattIntegrativo();
  virtual Currency CalcTrattIntegrativo(TZqQueryCollection &query, TZqClientDataSet &deductions,
                                        TZqClientDataSet &person, TZqClientDataSet &variation, TZqClientDataSet &items,
                                        TZqClientDataSet &lines);
  virtual int GetGiorniRapportoTI(TZqClientDataSet &person);
  virtual int GetNumPagateCollNoNBI(TZqQueryCollection &query, TZqClientDataSet &person, TZqClientDataSet &variation);

  // The income credit of January to June 2020 for a payment, and for the adjustment.
  Currency CalcBonus66Semestre(TZqQueryCollection &query, TZqClientDataSet &deductions, TZqClientDataSet &person,
                               TZqClientDataSet &variation, TZqClientDataSet &items, TZqClientDataSet &lines);
  Currency CalcBonus66CongSemestre(TZqClientDataSet &adjustment, Currency income);
  // The variation's days valid for tax.
  static void GetGiorniPagamento(TZqQueryCollection &query, int &days, TZqClientDataSet &variation);

protected:
  // Collaborators' payments over which the trattamento integrativo is spread.
  virtual int GetPagheCollTI(TZqQueryCollection &query, TZqClientDataSet &person, TZqClientDataSet &variation);
  // The income limit of the trattamento integrativo of a payment.
  virtual Currency GetSogliaTIPagamento();
  // The ulteriore detrazione of a bracket (value and code) for the income.
  virtual Currency UlterioreDetrazioneScaglione(int code, Currency value, Currency income);
};

class TZunCalcolaAnno2021 : public TZunCalcolaAnno2020 {
public:
  using TZunCalcolaAnno2020::TZunCalcolaAnno2020;
  bool HasGiorniDaLuglio() override { return false; }
  int GetGiorniTrattIntegrativo() override { return 365; }
  Currency GetQuotaUlterioreDetrazione() override;
  Currency GetImportoTrattIntegrativo() override;
  int GetGiorniRapportoTI(TZqClientDataSet &person) override;
  virtual Currency GetSogliaTIPiena();

protected:
  int GetPagheCollTI(TZqQueryCollection &query, TZqClientDataSet &person, TZqClientDataSet &variation) override;
  Currency GetSogliaTIPagamento() override { return GetSogliaTIPiena(); }
};

class TZunCalcolaAnno2022 : public TZunCalcolaAnno2021 {
public:
  using TZunCalcolaAnno2021::TZunCalcolaAnno2021;
  bool HasBonus2022() override { return true; }
  bool IsSoggettoEnpals(TZqQueryCollection &query, int acomId) override;
  Currency CalcTrattIntegrativoCong(TZqClientDataSet &adjustment, Currency tax, Currency income) override;
  double GetAliquotaINPSColl(int tipoNomina, double rate) override;
  Currency GetQuotaUlterioreDetrazione() override;
  Currency CalcBonusIrpefCong(TZqClientDataSet &adjustment) override;
  Currency GetSogliaTrattIntegrativo() override;
  Currency GetSogliaTIPiena() override;
  Currency CalcDetrazioneLavDip(TZqClientDataSet &deductions, Currency income) override;
  // A sixth of the yearly amount: the credit was repealed from March 2022.
  Currency CalcDetrazioneFamNumerosa(TZqClientDataSet &deductions) override;

  virtual Currency GetSogliaTI2022();
  virtual Currency GetSogliaTI2022Max();

  // ---- one-off amounts and family rules
  int GetNumPagheDetrazioneFigli(int payments) override;
  void ApplyAssegnoUnico(int month, int &minorChildren, int &disabledMinorChildren,
                         int &disabledAdultChildren) override;
  // The 200 euro bonus in July, the 150 euro bonus in November or December.
  Currency CalcBonus2022(TZqQueryCollection &query, TZqClientDataSet &person, TZqClientDataSet &items,
                         TZqClientDataSet &registration, TZqClientDataSet &lines) override;
  // Whether another registration of the person in the year carries the item.
  static bool IsVoceLiquidata(TZqQueryCollection &query, TZqClientDataSet &person, TZqClientDataSet &registration,
                              int item);
  // Appends the bonus item to the payslip's items (it must not be there yet).
  static void AddVoceBonus(TZqQueryCollection &query, TZqClientDataSet &items, TZqClientDataSet &registration,
                           Currency amount, int item);
  // The INPS taxable of the person's November registrations, in whole euros:
  // with a compensation type, those of the other types; with 0, all.
  static Currency GetImponibileNovembre(int acomId, int cotId);
  // The positive INPS taxable of the monthly-pay items of the lines, in whole euros.
  static Currency SumImponibileINPS(TZqClientDataSet &lines);

protected:
  Currency GetDetrazioneFamNumerosaMese(int numChildren, int month) override;
  Currency UlterioreDetrazioneScaglione(int code, Currency value, Currency income) override;
};

class TZunCalcolaAnno2023 : public TZunCalcolaAnno2022 {
public:
  using TZunCalcolaAnno2022::TZunCalcolaAnno2022;
  bool HasAnticipoContratto2023() override { return true; }
  bool HasBonus2022() override { return false; }
  bool HasEsoneroIVS() override { return true; }
  void GetFiltroGruppiComr(QString &text) override;

  virtual void GetCodiceEsoneroIVS(int item, QString &code, int perc);
  virtual void AddRecuperoSgravi(TZqClientDataSet &uniemens, int month, int item, int perc, Currency amount,
                                 Currency otherTaxable);
  virtual bool HasEsoneroIVSTredicesima() { return true; }
  virtual int GetPercEsoneroIVS(int item, int month, Currency monthlyTaxable);

  // ---- one-off amounts and family rules
  int GetNumPagheDetrazioneFigli(int payments) override;
  void ApplyAssegnoUnico(int month, int &minorChildren, int &disabledMinorChildren,
                         int &disabledAdultChildren) override;
  Currency CalcBonus2022(TZqQueryCollection &query, TZqClientDataSet &person, TZqClientDataSet &items,
                         TZqClientDataSet &registration, TZqClientDataSet &lines) override;
  Currency CalcEmolumentoUnaTantum(TZqClientDataSet &ccnlItems, int qarId) override;
  Currency CalcUnaTantumAsti(TZqClientDataSet &salaryRow, TZqClientDataSet &ccnl, int plannedHours, int positionKind,
                             int itemId, int qarId) override;
  Currency CalcAnticipoContratto(TZqClientDataSet &salaryRow, TZqClientDataSet &ccnlRows, int plannedHours, int qarId,
                                 int tipoNomina) override;
  // The monthly one-off of a qualification under the CCNL table of a month,
  // read into `ccnl` (closed afterwards).
  Currency CalcUnaTantumQualifica(TZqClientDataSet &ccnl, int qarId, int year, int month, int seniority);

  // IVS contribution exemption and its UniEmens recovery
  void AddEsoneroIVSUniemens(TZqClientDataSet &uniemens, TZqQueryCollection &query, TZqClientDataSet &person,
                             const QString &filter, int month, Currency otherTaxable) override;
  void ApplyEsoneroIVS(TZqClientDataSet &items, TZqClientDataSet &lines, TZqClientDataSet &person,
                       TZqClientDataSet &variation, bool update) override;
  void AddVociEsoneroIVS(TZqClientDataSet &items) override;
  std::unique_ptr<TZqClientDataSet> CreateEsoneroIVSDataSet(int month, int cotId, int group) override;
  // Exemption bases of a payment and the percentages that the month's taxable gives.
  void CalcBasiEsoneroIVS(TZqClientDataSet &items, TZqClientDataSet &lines, TZqClientDataSet &person,
                          TZqClientDataSet &variation, Currency &baseSalary, Currency &base13, Currency &base10076,
                          int &decimals, int &percSalary, int &perc13);
  // Employee INPDAP and INPS taxable of the person's other basic-pay registrations of the month.
  static void GetImponibiliAltreRegistrazioni(int acomId, int month, int cotId, Currency &inpdap, Currency &inps);
  void SaveEsoneroIVS(TZqClientDataSet &items, int month, Currency amountSalary, int percSalary, Currency amount13,
                      int perc13, bool update);
  // Writes the amount on the item row (and with `update` on its stored row); false when
  // the row is missing and the user goes on without it.
  static bool UpdateVoceEsonero(class TZqQuery *updateQuery, TZqClientDataSet &items, int item, Currency amount,
                                int perc, int month, bool update);
  // Brings an existing item row back to 0; a missing row is left missing.
  static void AzzeraVoceEsonero(class TZqQuery *updateQuery, TZqClientDataSet &items, int item, bool update);
  // The taxable on which `amount` is the exemption at `perc` per cent.
  static Currency GetImponibileDaEsonero(int perc, Currency amount);
  // The exemption rows of the person's month, each passed to AddRecuperoSgravi.
  void ScorriEsoneriUniemens(TZqClientDataSet &uniemens, TZqQueryCollection &query, TZqClientDataSet &person,
                             const QString &filter, int month, Currency otherTaxable, bool salaryOnly);
  static void SetUniemens(TZqClientDataSet &uniemens, const QString &name, const QVariant &value);
};

class TZunCalcolaAnno2024 : public TZunCalcolaAnno2023 {
public:
  using TZunCalcolaAnno2023::TZunCalcolaAnno2023;
  bool HasDecontribuzione() override { return true; }
  bool HasEsoneroIVSTredicesima() override { return false; }
  Currency GetIncrementoDetrazioneLavDip(int days) override;

  // ---- one-off amounts and family rules
  Currency CalcEmolumentoUnaTantum(TZqClientDataSet &ccnlItems, int qarId) override;
  Currency CalcUnaTantumAsti(TZqClientDataSet &salaryRow, TZqClientDataSet &ccnl, int plannedHours, int positionKind,
                             int itemId, int qarId) override;
  Currency CalcAnticipoContratto(TZqClientDataSet &salaryRow, TZqClientDataSet &ccnlRows, int plannedHours, int qarId,
                                 int tipoNomina) override;

  // IVS exemption of 2024 and the working mothers' relief
  void AddEsoneroIVSUniemens(TZqClientDataSet &uniemens, TZqQueryCollection &query, TZqClientDataSet &person,
                             const QString &filter, int month, Currency otherTaxable) override;
  void ApplyEsoneroIVS(TZqClientDataSet &items, TZqClientDataSet &lines, TZqClientDataSet &person,
                       TZqClientDataSet &variation, bool update) override;
  void AddVociEsoneroIVS(TZqClientDataSet &items) override;
  bool CheckDecontribuzioneMadri(TZqClientDataSet &person, QString &message) override;
  void GetCodiceEsoneroIVS(int item, QString &code, int perc) override;
  void AddRecuperoSgravi(TZqClientDataSet &uniemens, int month, int item, int perc, Currency amount,
                         Currency otherTaxable) override;
  int GetPercEsoneroIVS(int item, int month, Currency monthlyTaxable) override;
  void ApplyDecontribuzioneMadri(TZqClientDataSet &items, TZqClientDataSet &lines, TZqClientDataSet &person,
                                 TZqClientDataSet &variation, bool update);
  // Relief (item 10077) and exemptions (10074, 10075) of the person's other registrations of the month.
  static void GetDecontribuzioniMadriAltre(int acomId, int month, int cotId, Currency &relief, Currency &exemptions);
  virtual Currency GetMaxDecontribuzioneMadri();
};

class TZunCalcolaAnno2025 : public TZunCalcolaAnno2024 {
public:
  explicit TZunCalcolaAnno2025(int year);
  ~TZunCalcolaAnno2025() override;
  bool IsAnnoAbilitato() override { return true; }
  bool HasTaglioCuneoFiscale() override { return true; }
  QString GetCongFrameClassName() override;
  void ResetTabelleDetrazioni() override;
  void GetFiltroGruppiComr(QString &text) override;
  // IVS exemption ended, mothers' relief paid by INPS
  void ApplyEsoneroIVS(TZqClientDataSet &items, TZqClientDataSet &lines, TZqClientDataSet &person,
                       TZqClientDataSet &variation, bool update) override;
  void AddVociEsoneroIVS(TZqClientDataSet &items) override;
  bool CheckDecontribuzioneMadri(TZqClientDataSet &person, QString &message) override;
  // The tax-wedge deduction table of the year.
  TZqQueryCollection &TabellaCuneo();
  // The tax-wedge cut and its extra deduction (zunUCalcoliAnnoCuneo.cpp).
  void CalcTaglioCuneoFiscale(TZqClientDataSet &person, Currency &amount, double &perc, Currency income,
                              const Currency *payment) override;
  void CalcTaglioCuneoFiscaleCong(TZqClientDataSet &person, TZqClientDataSet &adjustment) override;
  void ApplyTaglioCuneoFiscale(TZqClientDataSet &person, TZqClientDataSet &variation, TZqClientDataSet &items,
                               TZqClientDataSet &lines, bool perPayment) override;
  Currency CalcUlterioreDetrazione(TZqClientDataSet &deductions, TZqClientDataSet &person, TZqClientDataSet *variation,
                                   Currency income) override;
  // The cut's percentage for the yearly income (0: no cut).
  virtual double GetPercTaglioCuneoFiscale(Currency income);
  // The extra deduction of the tax-wedge table for the yearly income.
  virtual Currency CalcDetrazioneTDCU(TZqClientDataSet &deductions, TZqClientDataSet &person, Currency income);

private:
  std::unique_ptr<TZqQueryCollection> m_tdcu;
};

// 2026: the 15 % substitute tax on accessory pay (zunUCalcoliAnnoSostitutiva.cpp).
class TZunCalcolaAnno2026 : public TZunCalcolaAnno2025 {
public:
  explicit TZunCalcolaAnno2026(int year) : TZunCalcolaAnno2025(year) {}
  bool HasImpostaSostitutivaAccessorio() override { return true; }
  void ApplyImpostaSostitutivaAccessorio(TZqClientDataSet &lines, TZqClientDataSet &variation,
                                         TZqClientDataSet &person) override;
  void ApplyImpostaSostitutivaFissi(TZqClientDataSet &lines, TZqClientDataSet &variation, TZqClientDataSet &person,
                                    TZqClientDataSet &itemLines) override;
};
