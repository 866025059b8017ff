#pragma once
// The accessory rows of one person, each stored as a pay row and its NoiPA
// row: hours and minutes give the quantity and, with the hourly amount, the
// gross; a row that went into a file cannot be changed or deleted; deleting a
// row of a State-exam group asks whether the whole group goes.

#include "ZqCurrency.h"
#include "ZunRDBRWGridES.h"

#include <functional>

class TfrZunCUStato;

// What every list of accessory rows shows: the rows of its query with the
// send-state legend and the file name of the current row.
class TfrzunCURigheBase : public TfrZunDBRWGridES {
  Q_OBJECT
public:
  explicit TfrzunCURigheBase(QWidget *parent = nullptr);
  void OpenMain(const QString &keyField, const QVariant &key, bool force) override;
  TfrZunCUStato *frStato;

protected:
  virtual QString QueryName() const = 0;
  // Once, after the query is loaded: the frame's own handlers.
  virtual void Prepara() {}
};

class TfrzunCURighe : public TfrzunCURigheBase {
  Q_OBJECT
public:
  explicit TfrzunCURighe(QWidget *parent = nullptr);
  void OpenMain(const QString &keyField, const QVariant &key, bool force) override;
  // The gross of hours and minutes at the hourly amount, rounded to the cent.
  static Currency CalcImportoOre(int ore, int minuti, Currency orario);
  // The checks of a row about to be posted (EMevWarning).
  void RigaBeforePost(TZqClientDataSet &ds);
  // A new row of the person on the sub-compensation, with the pay item when
  // one is given (0 none).
  void NuovaRiga(int sottoCompenso, int voce = 0);

protected:
  QString QueryName() const override { return QStringLiteral("QRY_CU_RIGHE"); }
  void Prepara() override;

private:
  void dataChanged();
  int m_ultimaOre = -1, m_ultimiMinuti = -1;
  Currency m_ultimoOrario;
  bool m_calcolo = false;
  std::function<void(TZqClientDataSet &)> m_confermaDelete;
  int m_acom = 0;
};
