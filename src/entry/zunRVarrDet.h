#pragma once
// The totals by kind of a basic-pay variation: one record with the employee's
// and the employer's taxable amount of each withholding kind, the deductions
// and credits, the income credit and the tax-wedge cut. A taxable amount
// changed here is fixed on its line, a changed credit or wedge cut is written
// on its item, and the withholdings are computed again, all in one transaction.

#include "zunRDBRWGrid.h"

#include <QHash>
#include <functional>

class QGroupBox;
class TZqClientDataSet;
class QLabel;
class TZqDBEdit;
class TdmZunFondCalcola;

class TfrzunVarrDet : public TfrzunDBRWGrid {
  Q_OBJECT
public:
  explicit TfrzunVarrDet(QWidget *parent = nullptr);
  ~TfrzunVarrDet() override;

  // One withholding kind on the screen: its type, its columns, what may be typed.
  struct Tipo {
    int rice;
    const char *caption, *dip, *amm, *id;
    bool dipEditabile, ammEditabile;
  };
  // The kinds in the order they are filled.
  static const QList<Tipo> &Tipi();

  // Opens the totals of the variation (forced: read again even when open on it).
  void OpenTotali(int varmId, bool forced, TZqClientDataSet &person, TdmZunFondCalcola &fond);
  void CloseTotali();
  // "Ritenute": posts the totals, then the worksheet of the variation.
  void Ritenute();
  // Shows the worksheet (the test seam).
  std::function<void(int varmId)> MostraBrogliaccio;
  // After a save: the withholdings were computed again.
  std::function<void()> OnRicalcolato;

  int IVARMID = 0;
  TZqDBEdit *Campo(const QString &field) const { return m_campi.value(field); }
  QLabel *Etichetta(const QString &field) const { return m_etichette.value(field); }
  QGroupBox *gbDetrazioni;
  QAction *acControlla;

private:
  void riempi();
  void salva(TZqClientDataSet &delta);
  TZqDBEdit *campo(QWidget *parent, const QString &field);
  TZqClientDataSet *m_persona = nullptr;
  TdmZunFondCalcola *m_fond = nullptr;
  bool m_preparato = false;
  QHash<QString, TZqDBEdit *> m_campi;
  QHash<QString, QLabel *> m_etichette;
};
