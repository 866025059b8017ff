#pragma once
// The IVC period calculator: recomputes one registration of the pay register
// over its own service periods under an IVC arrears item, and leaves the item
// with its gross and its withholding lines. It has no window; the period grid
// of the program reads the periods the same way (TzunVapeBase), and this class
// refuses to write them.
//
// One calculator serves the whole program. Pointing it at a registration
// (CreateForVariazione) drops everything the previous one left: periods,
// items, lines, tables and the IVC item, so nothing of one registration leaks
// into the next.

#include "ZqCurrency.h"
#include "zunUVapeBase.h"

#include <QDate>
#include <memory>

class TZqClientDataSet;
class TdmZunIvc;
class TZqQuery;

class TzunIVCVape {
public:
  TzunIVCVape();
  virtual ~TzunIVCVape();

  // The calculator pointed at the registration row (the columns of
  // QRY_IVC_ARR_STO) with its periods loaded.
  static TzunIVCVape &CreateForVariazione(TZqClientDataSet &registration);
  // Frees the calculator (at the end of the program or of a test).
  static void Release();

  void SetVoceIVC(int item) { m_voce = item; }
  int VoceIVC() const { return m_voce; }
  // Computes the IVC item of the registration under the arrears item: the
  // item's gross into Voci(), its lines into Righe().
  void CalcArretrati(TdmZunIvc &module);

  TZqClientDataSet &Periodi() { return *m_periodi; }
  TZqClientDataSet &Voci() { return *xqcVacr; }
  TZqClientDataSet &Righe() { return *xqcVacrVarr; }
  TZqClientDataSet &Registrazione() { return *m_regs; }
  const QList<TzunVapeBase::Colonna> &Colonne() const { return m_colonne; }
  int GiorniDaLiquidare() const { return m_giorni; }
  // Writes are not allowed: "Modifica dati non abilitata!".
  [[noreturn]] void ResetParamsMaster();

protected:
  // Points the calculator at the registration: drops what the previous one
  // left, copies the row, reads its periods and completes them (LoadRiduzioni).
  void carica(TZqClientDataSet &registration);
  // The periods just read: a registration of one period without dates takes
  // the registration's own.
  virtual void LoadRiduzioni();
  // The days of one absence type over the registration's periods.
  virtual int OpenSommaRiduzioni(int absenceType);
  // The absence types shown as the periods' columns (read for each registration).
  virtual QList<TzunVapeBase::Colonna> TipiAssenza();
  static std::unique_ptr<TZqClientDataSet> apri(TZqQuery &q);
  static std::unique_ptr<TZqClientDataSet> apriTesto(const QString &name);
  // m_regs as a copy of the registration row, with no state of the previous one.
  void copiaRegistrazione(TZqClientDataSet &registration);

  std::unique_ptr<TZqClientDataSet> m_regs;
  std::unique_ptr<TZqClientDataSet> m_periodi;
  std::unique_ptr<TZqClientDataSet> xqcVacr;
  std::unique_ptr<TZqClientDataSet> xqcVacrVarr;
  std::unique_ptr<TZqClientDataSet> xqcCCNL;
  std::unique_ptr<TZqClientDataSet> m_tipi, m_tipiVoci, m_tipiRitenute;
  QList<TzunVapeBase::Colonna> m_colonne;
  int m_voce = 0;
  int m_giorni = 0;
};
