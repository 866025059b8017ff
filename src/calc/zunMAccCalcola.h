#pragma once
// The accessory-pay calculation module: the withholding lines, ex-ENPALS rows
// and totals of an accessory variation ("Brogliaccio ritenute"), the accessory
// payslip of a person for a month and compensation type, its registration in
// the pay register, and the small operations of the accessory entry windows
// (advances, duplication, the prepared mark, the withholding percentages of a
// compensation type).
//
// Every operation that writes runs in one transaction scope that joins the
// caller's: a failure leaves the variation, or the previous registration, as
// it was. Calculation errors ("Compenso nullo", "Netto negativo", a rate or a
// threshold missing from the rate table) are EMevCalcola.

#include "zunMCalcola.h"

#include <QByteArray>

#include <memory>

class TZqQueryCollection;

class TdmZunAccCalcola : public TdmZunCalcola {
  Q_OBJECT
public:
  explicit TdmZunAccCalcola(QObject *owner = nullptr);
  ~TdmZunAccCalcola() override;

  // ---- one variation
  // Recomputes the variation of the items (their IVARMID, or `varmId` when
  // the items are empty) in one transaction; the variation row with its stored
  // totals. EMevCalcola when no transaction can be started.
  TZqClientDataSet &SaveInTransazione(TZqClientDataSet &items, int varmId = 0);
  // The same calculation inside the caller's transaction.
  void CalcRitenuteAcc(TZqClientDataSet &items, int varmId = 0);
  // Loads the items of the variation row and recomputes it; a prepared
  // variation is left alone unless forced.
  void OpenVociVariazione(TZqClientDataSet &variation, bool force);
  // Every variation of the rows, forced.
  void CalcVariazioniMese(TZqClientDataSet &variations);

  // ---- payslip and registration
  // The payslip of the person for IACOMID, IANFID, IMESID, ICOTID of `params`:
  // every variation of the month recomputed, the header (cdsCedRegs), the item
  // sums (xqcCedVacr), the advances (xqcCedAcco), the lines summed by withholding
  // code (cdsCedVarr), the projects, variations and ex-ENPALS rows.
  void BuildCedolino(TZqClientDataSet &params, TZqClientDataSet &person);
  // Registers the month's accessory pay of the person in place of an earlier
  // registration of the same month and type, all or nothing. `runParams` gives
  // IREGSGRUPPO (and BREGSNOTE); the printed payslip is stored when given.
  void RegistraVariazioni(TZqClientDataSet &params, TZqClientDataSet &person, TZqClientDataSet *payslip,
                          TZqClientDataSet &runParams);
  // The ex-ENPALS row of the registration (the month's rows summed), when it has amounts.
  void SaveEnpals(TZqClientDataSet &registration);

  // ---- entry windows
  // The accessory lines of compensation type `cotId` for the person computed on
  // 100.00, as a data packet.
  QByteArray CalcRitenute(int cotId, TZqClientDataSet &person, int irpefKind = 3);
  // The accessory lines of the current row of `variation` (its type, month,
  // IRPEF type, part time, split payment) on the taxable of its `items`,
  // computed in memory as the calculation would store them, as a data packet;
  // for a variation corrected by hand (LVARMMODMANUALE 1), its stored lines.
  // Neither the variation nor the items' cursor move.
  QByteArray CalcRitenute(TZqClientDataSet &variation, TZqClientDataSet &items, TZqClientDataSet &person);
  // An advance (IACCOID, IVARMID, FACCONTO) paid on its variation.
  void ApplyAcconto(TZqClientDataSet &advance);
  // Copies the variation (with items, mission or exam data) to the payroll record; the new id.
  int DuplicaVariazione(TZqClientDataSet &variation, int acomId);
  void UpdatePreparata(int varmId);

  Currency GetImportoVoce(TZqClientDataSet &item, TZqClientDataSet &registration) override;
  // The school's INPS company number for accessory pay when it has one, else the general one.
  void GetPosizioneINPS(TZqClientDataSet &registration) override;

  // ---- components
  TZqQueryCollection *xqcVarm = nullptr; // the variation
  TZqQueryCollection *xqcVacr = nullptr; // its items
  TZqQueryCollection *xqcVarr = nullptr; // its withholding lines
  TZqQueryCollection *xqcENPV = nullptr; // its ex-ENPALS rows
  TZqQueryCollection *xqcRica = nullptr; // rates of the person's legal position
  TZqQueryCollection *xqcCogr = nullptr; // withholding grid of the type
  TZqQueryCollection *xqcAcom = nullptr; // the person
  TZqQueryCollection *xqcCedVarm = nullptr;
  TZqQueryCollection *xqcCedVacr = nullptr;
  TZqQueryCollection *xqcCedAcco = nullptr;
  TZqQueryCollection *xqcCedVarr = nullptr;
  TZqQueryCollection *xqcCedVpro = nullptr;
  TZqQueryCollection *xqcCedENPV = nullptr;
  TZqClientDataSet *cdsCedRegs = nullptr; // payslip header
  TZqClientDataSet *cdsCedVarr = nullptr; // payslip lines, one per withholding code

private:
  void chiudiCalcolo();
  // A reference table's rows (rates, grid): a payslip run reads them once.
  void apriTabella(TZqClientDataSet &target, const QString &name,
                   std::initializer_list<std::pair<QString, QVariant>> params);
  void apri(TZqClientDataSet &target, const QString &name, const QString &kind,
            std::initializer_list<std::pair<QString, QVariant>> params, const QStringList &markers = {});
  void controllaAliquote(TZqClientDataSet &lines, TZqClientDataSet &grid, TZqClientDataSet &rates,
                         TZqClientDataSet &person);
  void controllaSogliaOccasionale(TZqClientDataSet &lines, TZqClientDataSet &rates, TZqClientDataSet &person);
  void calcolaRighe(TZqClientDataSet &lines, TZqClientDataSet &variation, TZqClientDataSet &person,
                    TZqClientDataSet *items, bool threshold);
  void applicaSplitPayment(TZqClientDataSet &items, TZqClientDataSet &lines, TZqClientDataSet &variation);
  void salvaEnpals(TZqClientDataSet &rows, const QVariant &varmId, const QVariant &regsId);
  void riepilogaRitenute();
  static bool stessiParametri(TZqClientDataSet &header, TZqClientDataSet &params);

  std::unique_ptr<TZqQuery> m_occ;    // the occasional worker's income of the year
  std::unique_ptr<TZqQuery> m_lavoro; // the register rows written through the program's library
};

extern TdmZunAccCalcola *dmZunAccCalcola;
