#pragma once
// The arrears grid of one person: per registered month, received, due and
// the row's total, the sums and totals below, "Ricalcola" and "Salva". The
// rules are TzunPlusArrCalcolo's; the frame binds them to the controls.

#include <QHash>
#include <QRect>
#include <QVariant>
#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;
class TZqClientDataSet;
class TZqDataSource;
class TZqDBCheckBox;
class TZqDBEdit;
class TZqDBGrid;
class TzunPlusArrCalcolo;

class TfrZunPlusArrCalc : public QWidget {
  Q_OBJECT
public:
  explicit TfrZunPlusArrCalc(QWidget *parent = nullptr);
  ~TfrZunPlusArrCalc() override;

  TzunPlusArrCalcolo &Calcolo() { return *m_calc; }
  void SetAnno(int anno);
  void SetPeriodo(int anno, int tipo);
  // The list whose current row (IACOMID, IANAID, IANAPERID, SANACOGNOMENOME) is the person shown.
  void SetElenco(TZqClientDataSet *list) { m_elenco = list; }
  // The cached arrears of the person, calculated when none are cached;
  // nothing when the person is already shown.
  void OpenMain(const QString &keyField, const QVariant &key);
  void Ricalcola();
  void SalvaCds();
  void PostSeModificato();
  void AnnullaModifiche();
  bool IsModificato();
  // The sums, the totals and the buttons from the datasets.
  void Aggiorna();
  // The text of a sum label ("" for 0).
  QString Testo(const QString &name) const;
  // The caption over the columns of an item ("STIPENDIO", ..., "TOTALE"; ""
  // when not shown) and where it stands in the frame.
  QString Gruppo(const QString &item) const;
  QRect GeometriaGruppo(const QString &item) const;

  TZqDBGrid *grMain = nullptr;
  QPushButton *buRicalcola = nullptr;
  QPushButton *buSalva = nullptr;
  TZqDBEdit *edRPD = nullptr;
  TZqDBEdit *edCIA = nullptr;
  TZqDBEdit *edSciopero = nullptr;
  TZqDBCheckBox *chModificato = nullptr;
  QLabel *lbTitolo = nullptr;
  QLabel *lbIVC = nullptr;

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void persona();
  void impostaColonne();
  void disponiGruppi();
  void collega();
  std::unique_ptr<TzunPlusArrCalcolo> m_calc;
  TZqDataSource *dsMain = nullptr;
  TZqDataSource *dsTotali = nullptr;
  TZqClientDataSet *m_elenco = nullptr;
  QWidget *paGruppi = nullptr;
  QHash<QString, QLabel *> m_gruppi; // by item, and "TOTALE"
  QHash<QString, QLabel *> m_somme;  // "STIPENDIO_SA", ..., "TOTALE_S", "TOTALE_ARR"
  QVariant m_chiave;
};
