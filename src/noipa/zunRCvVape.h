#pragma once
// The service periods of a Compensi Vari contract: the shared period grid
// bound to the contract instead of a variation, and the recomputation of the
// contract's pay items from its periods. The "Periodi" dialog shows it; the
// creation of contracts from services drives it without a dialog.

#include "zunRVapeBase.h"

#include "ZqOkCancDlg.h"

#include <QDialog>
#include <functional>

class QPushButton;
class TZqDBGrid;
class TZqDataSource;
class TdmZUnCv;
class TdmZunCvImpServizi;

class TfrZunCvVape : public TfrZunVapeBase {
  Q_OBJECT
public:
  explicit TfrZunCvVape(QWidget *parent = nullptr);
  ~TfrZunCvVape() override;

  // Binds and opens the periods of the contract row (ICVCID, IQARID, GIORNI and
  // the competence dates) of the payroll row `persona`.
  void SetContratto(TZqClientDataSet &contratto, TZqClientDataSet &persona, bool readOnly, TdmZUnCv &cv);
  // Stores the periods and recomputes the contract's items from them, all or nothing.
  void Ricalcola() { RicalcolaVoci(); }
  void RicalcolaVoci();
  // The days the contract pays: its GIORNI, or by the 30-day rule when 0.
  int ShowGiorniDaLiquidare();
  // A first period when the contract has none.
  void InsertSeVuoto();
  bool IsInterattivo() const { return parentWidget() != nullptr; }

  // The contract of the import's current service: the contract and its items,
  // a period per extracted period (the days as counted, absences into their
  // reduction columns), the items priced without a dialog (holidays when
  // `ferie`), then the thirteenth month. Runs in the caller's transaction.
  static int CreaDaServizio(TdmZunCvImpServizi &imp, TZqClientDataSet &servizio, bool ferie, TdmZUnCv &cv);

  QString GetSiglaTipoAssenza(int column) override;
  void CheckTotaliGiorni(const TzunVapeBase::Totali &totals) override;
  TzunVapeBase::Master SetJoinMaster() override;
  QString GetMasterField() const override { return QStringLiteral("ICVCID"); }
  QDate GetDataDal() override;
  QDate GetDataAl() override;
  QString GetCampoRiduzione(int absenceType) const override;
  // A contract is paid by days: no substitution hours, chair, part-time or INPS
  // weeks and days, and no strike column (a strike day is an unpaid absence here).
  void SetupColonne() override;

private:
  std::unique_ptr<TZqClientDataSet> m_contratto;
  std::unique_ptr<TZqClientDataSet> m_persona;
  TdmZUnCv *m_cv = nullptr;
  int m_contrattoId = 0;
  int m_anno = 0;
  bool m_readOnly = false;
};

// "Periodi": the periods of one contract; "Applica" recomputes its items.
class TfmZunCvVape : public QDialog {
  Q_OBJECT
public:
  explicit TfmZunCvVape(QWidget *parent = nullptr);
  // True when the dialog ends with OK.
  static bool Execute(TZqClientDataSet &contratto, TZqClientDataSet &persona, bool readOnly, TdmZUnCv &cv,
                      QWidget *parent = nullptr);
  // Test seam: runs on the shown dialog before its event loop.
  static inline std::function<void(TfmZunCvVape &)> OnShow;

  TfrZunCvVape *Frame() const { return frPeriodi; }
  QPushButton *Applica() const { return btApplica; }
  QPushButton *Annulla() const { return btAnnulla; }
  void reject() override;

protected:
  // Wider than its first width when the periods' columns need it, within the screen.
  void showEvent(QShowEvent *event) override;

private:
  void applica();
  TfrZunCvVape *frPeriodi;
  QPushButton *btApplica;
  QPushButton *btAnnulla;
  bool m_readOnly = false;
};

// "Voci stipendiali": the items of a contract, their amounts editable unless
// the items are read-only; rows are neither added nor removed.
class TfmZunCvVoci : public TfmZqOkCancDlg {
  Q_OBJECT
public:
  explicit TfmZunCvVoci(TZqClientDataSet &voci, QWidget *parent = nullptr);
  ~TfmZunCvVoci() override;
  // True when the dialog ends with OK.
  static bool Execute(TZqClientDataSet &voci, bool readOnly, QWidget *parent = nullptr);
  // Test seam: runs on the shown dialog before its event loop.
  static inline std::function<void(TfmZunCvVoci &)> OnShow;
  TZqDBGrid *Grid() const { return grVoci; }

protected:
  // As wide as the items' columns, within the screen.
  void showEvent(QShowEvent *event) override;

private:
  TZqDataSource *m_src;
  TZqDBGrid *grVoci;
};
