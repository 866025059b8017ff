#pragma once
// The grid of the service periods of a payment: one row per stretch of
// service (qualification, dates, days, weekly hours as minutes, chair and
// part-time flags, INPS weeks and days) and one column per absence type,
// rebuilt at every load from the absence types of the moment. The frame knows
// nothing of the master row (variation, registration, contract) that owns the
// periods: its join, key and dates come from the operations each subclass
// gives. The rules of a period (the columns, the checks, the days from the
// dates, the writing) are TzunVapeBase's, which the engine shares.
//
// Periods are written together when the owner saves (ApplyMain): only then
// can the days of all periods be checked against the days to liquidate.

#include "ZunRDBES.h"
#include "zunUVapeBase.h"

#include <QDate>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class TZqDBGrid;
class TZqQuery;

class TfrZunVapeBase : public TfrZunDBES {
  Q_OBJECT
public:
  explicit TfrZunVapeBase(QWidget *parent = nullptr);
  ~TfrZunVapeBase() override;

  // ---- loading (the subclass calls it when its master changes)
  // The person's planned hours, qualification, id, the master's month and days to liquidate.
  void SetVariazione(int plannedHours, int qarId, int acomId, int month, int daysToLiquidate);
  // Absence types, query, open, columns.
  void Carica();
  void OpenTipiAssenza();
  void BuildQueryPeriodi();

  // ---- the operations of a subclass
  virtual QString GetSiglaTipoAssenza(int column);
  virtual void CheckTotaliGiorni(const TzunVapeBase::Totali &totals);
  virtual void LoadRiduzioni(TZqClientDataSet &values);
  virtual TzunVapeBase::Master SetJoinMaster() = 0;
  virtual QString GetMasterField() const = 0; // IVARMID, IREGSID or ICVCID
  virtual void ResetParamsMaster() {}
  virtual QDate GetDataDal();
  virtual QDate GetDataAl();
  virtual QDate GetDataInizioRapporto();
  virtual int OpenSommaRiduzioni(int /*absenceType*/) { return 0; }
  virtual void SetupColonne();
  virtual QString GetCampoRiduzione(int absenceType) const;

  // ---- services
  TzunVapeBase::Totali SumGiorniINPS();
  [[noreturn]] static void RaiseValoreNonImpostato(const QString &format, const QString &caption);
  // Automatic days on (default) or off: the service imports fill the grid by code with it off.
  void SetSoloLettura(bool automaticDaysOff) { m_giorniAutomatici = !automaticDaysOff; }
  bool GiorniAutomatici() const { return m_giorniAutomatici; }
  // The hours typed into an hours column ("hh:mm"), stored as minutes.
  void SetOre(const QString &field, const QString &text);
  // A flag column (field name beginning with "L") toggled by space or a double click.
  void ToggleFlag(const QString &field);
  // Entering the part-time column of a row in edit: 1 when the school counts INPS for part
  // time (IPACOINPS_PT 1) and the period's hours are part time, 0 otherwise.
  void TogglePartTime();
  // Minutes shown as hours ("%.2d"), with ":%.2d" minutes when not whole.
  static QString TestoOre(const QVariant &minutes);
  // The "..." button of a cell: hours and minutes for "Ore" and "O.E.", the
  // calendar for "Dal" and "Al".
  void EditButtonClick(const QString &field);
  // The column of `field` became the current one.
  void ColonnaEntrata(const QString &field);
  // "Tipologia assenza": the absence kind of the current period from the
  // search; a choice sets ITAGID and STAGDESCRIZIONE, cancelling clears both.
  void dcTagButtonClick();
  void ApplicaTipologiaAssenza(const QVariant &tagId);
  QLineEdit *TipologiaAssenza() const { return dcTag; }
  // The dates of the current row changed: days and INPS weeks follow when automatic.
  void DateCambiate();
  // The strike item 10020 of `items` gets the strike days' pay as its whole amount and as the
  // amount it deducts. Nothing happens without item 10020.
  void SetImportoVoce(TZqClientDataSet &items, Currency gross);

  const QList<TzunVapeBase::Colonna> &Colonne() const { return m_colonne; }
  int GiorniDaLiquidare() const { return m_giorniLiquidare; }
  TZqDBGrid *Grid() const { return grDati; }
  QCheckBox *ModificaQualifica() const { return cbModificaQualifica; }
  QLabel *PannelloGiorni() const { return paGiorni; }
  int MasterId() const { return m_masterId; }
  void SetMasterId(int id) { m_masterId = id; }

protected:
  // ---- what a recalculation from the periods reads and writes, the same for
  // every owner of periods
  // The statement's rows in a new dataset, on the first row.
  static std::unique_ptr<TZqClientDataSet> ApriDataSet(TZqQuery &q);
  static std::unique_ptr<TZqClientDataSet> ApriTesto(const QString &queryName);
  // The agreement rows of the person's seniority in the month, under the current agreement table.
  static std::unique_ptr<TZqClientDataSet> ApriCCNL(int acomId, int month);
  // The person's salary items of the month, less those that do not apply to them.
  static void ApriStipendioMese(TZqClientDataSet &salary, TZqClientDataSet &person, int acomId, int month);
  // The withholding lines of a variation's items (-1: none, for a new set).
  static std::unique_ptr<TZqClientDataSet> ApriRitenuteVoci(int varmId);
  // Writes the amounts of the item rows; a row not stored yet is left alone.
  static void ScriviVoci(TZqClientDataSet &rows);

  TZqDBGrid *grDati;
  QLabel *paGiorni;
  QCheckBox *cbModificaQualifica;
  QLabel *lbTag;
  QLineEdit *dcTag;
  bool eventFilter(QObject *watched, QEvent *event) override;
  int m_orePreviste = 0;
  int m_qualifica = 0;
  int m_persona = 0;
  int m_mese = 0;
  int m_giorniLiquidare = 0;
  int m_masterId = 0;
  // While rows are filled by code (loading): no checks on post.
  bool m_caricamento = false;

private:
  void beforeInsert();
  void newRecord();
  void beforePost();
  void scriviPeriodo(TZqClientDataSet &delta, bool &applied);
  void aggiornaPannello();
  void impostaDelegati();
  QString campoColonna(int column) const;

  QList<TzunVapeBase::Colonna> m_colonne;
  bool m_giorniAutomatici = true;
  bool m_totaliEsatti = true;
  QDate m_fineprecedente;
  int m_qualificaScelta = 0;
  QDate m_dalEdit, m_alEdit;
  QMetaObject::Connection m_colonnaEntrata;
};
