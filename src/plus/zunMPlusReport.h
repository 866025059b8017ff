#pragma once
// The companion program's report module: the data of the arrears reports and
// of the spending-forecast print, on the shared report base (employee choice,
// selection copy). The main window closes its datasets after each print.
//
// Each arrears report binds one of the report datasets below by component
// name; the last four characters of the name give its two years ("0607":
// 2006 and 2007). Before the employee choice the kind's list is loaded; as the
// renderer moves from one employee to the next the employee's details are
// built again (arrears sheet, items 10021/10034, extra hours, one-off amounts,
// collaborators). The forecast print computes the forecast again from the
// preset the forecast window handed over.

#include "ZqCurrency.h"
#include "zunMRptBase.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class TZqClientDataSet;
class TZqfrDBDataSet;
class TZqQuery;
class TZqRptSelectForm;
class TdmZunPlusFabb;

class TdmZunPlusReport : public TdmZunRptBase {
  Q_OBJECT
public:
  explicit TdmZunPlusReport(QObject *owner = nullptr);
  ~TdmZunPlusReport() override;

  // The kinds of employee list an arrears report starts from.
  enum class Tipo { Scheda, Msn, Oe, UnaTantum, Cococo };

  // ---- spending forecast print
  // The preset stem of the forecast to print ("TZUNFABB", "TZUNFABBFOND").
  void SetPresetSpesa(const QString &stem) { m_presetSpesa = stem; }
  const QString &PresetSpesa() const { return m_presetSpesa; }
  // Computes the forecast of the preset and copies it into the print's datasets.
  void ApriSpesa();

  // ---- arrears
  // The two years of a component name, from its last four characters.
  static void AnniDaNome(const QString &name, int &annoDa, int &annoA);
  // One month part of a collaborator's registration: the amount due and the days counted.
  struct QuotaCococo {
    Currency importo;
    int giorni = 0;
  };
  // The monthly amount due under the table in force in (year, month).
  using ImportoMensile = std::function<Currency(int anno, int mese)>;
  // A registration from `dal` to `al` of the row's month (anno, mese), split
  // into its month parts. EMevWarning when `al` is before `dal`; empty dates
  // stand for the first and the last day of the row's month.
  static QuotaCococo CalcolaCococo(QDate dal, QDate al, int anno, int mese, const QString &nome,
                                   const ImportoMensile &mensile);
  // The agreement amount of an item (0: salary 10001 plus 10002) for a
  // qualification and seniority under a table and IVC version.
  Currency GetImportoTabella(int tabella, int versione, int anzianita, int qualifica, int voce);

  // ---- report datasets (component names as the layouts spell them)
  QList<TZqfrDBDataSet *> xfrSchede; // arrears sheets, one per name
  TZqfrDBDataSet *frSpesa, *frVoci, *frCaricoDip, *frCaricoAmm, *frParSpesa;
  TZqfrDBDataSet *frArrTot2004, *frArrTot2005, *frArrDett2004, *frArrDett2005, *frArrSciop2004, *frArrSciop2005;
  TZqfrDBDataSet *frArrMsn, *frArrOe, *frUnaTantum, *frArrCococoDett;

  // ---- datasets
  TZqClientDataSet *cdsArrEle, *cdsArrEleMsn, *cdsArrOeEle, *cdsUnaTantumEle, *cdsArrCococo;
  // The "2004" sets hold 2024, the "2005" sets 2025.
  TZqClientDataSet *cdsArrTot2004, *cdsArrTot2005, *cdsArrDett2004, *cdsArrDett2005, *cdsArrSciop2004, *cdsArrSciop2005;
  TZqClientDataSet *cdsArrMsn, *cdsArrOe, *cdsUnaTantum, *cdsArrCococoDett;
  TZqClientDataSet *cdsSpesa, *cdsVoci, *cdsCaricoDip, *cdsCaricoAmm, *cdsParSpesa;

  // The years of the report being printed (from its component name).
  int AnnoDa() const { return m_annoDa; }
  int AnnoA() const { return m_annoA; }

private:
  TZqfrDBDataSet *elenco(const QString &name, TZqClientDataSet *data, Tipo tipo);
  void beforeSelect(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form, Tipo tipo);
  // The employee's details when the renderer reaches another employee.
  void onScroll(TZqClientDataSet &row, Tipo tipo);
  void caricaArretrati(TZqClientDataSet &ds, const QString &tipo, int anno, int anaId);
  void caricaScheda(TZqClientDataSet &row);
  void caricaMsn(TZqClientDataSet &row);
  void caricaOe(TZqClientDataSet &row);
  void caricaUnaTantum(TZqClientDataSet &row);
  void caricaCococo(TZqClientDataSet &row);
  // The agreement table and IVC version in force in a month (the table chosen
  // by hand, when there is one).
  std::pair<int, int> tabellaMese(int anno, int mese) const;

  QString m_presetSpesa;
  std::unique_ptr<TdmZunPlusFabb> m_fabb;
  std::unique_ptr<TZqQuery> m_query, m_ccnl;
  int m_annoDa = 0, m_annoA = 0;
  int m_corrente = 0;
};

extern TdmZunPlusReport *dmZunPlusReport;
