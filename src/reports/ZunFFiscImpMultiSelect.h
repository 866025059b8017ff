#pragma once
// Base of the imports that pick persons from a list of candidates and import
// them one at a time, each in its own database transaction: a failed person is
// reported and the next one imported. Also the base of the companion program's
// chooser of arrears variations.

#include "zunFMultiSelect.h"

#include <QStringList>
#include <QVariantList>
#include <memory>

class QButtonGroup;
class QGroupBox;
class QLabel;
class TZqClientDataSet;
class EZqException;

class TfmzunFiscImpMultiSelect : public TfmzunAnaMultiSelect {
  Q_OBJECT
public:
  explicit TfmzunFiscImpMultiSelect(QWidget *parent = nullptr);
  ~TfmzunFiscImpMultiSelect() override;

  // Creates nothing itself: takes the window made by the caller, gives it the
  // options, loads the candidates and shows it modally ("Nessun dato da
  // importare." and no window when there are none); the window is released.
  static void Execute(TfmzunFiscImpMultiSelect *form, TZqClientDataSet &opzioni, int valore = 0,
                      const QString &testo = QString());

  void SetOpzioni(TZqClientDataSet *opzioni) { m_opzioni = opzioni; }
  TZqClientDataSet *Opzioni() const { return m_opzioni; }
  // 0 "Sovrascrivi sempre", 1 "Non sovrascrivere", 2 "Chiedi conferma".
  int ModoSovrascrittura() const;
  void SetModoSovrascrittura(int modo);
  TZqClientDataSet *Acom() const { return qquAcom.get(); }
  // The OK button: imports the marked candidates (every one when none is
  // marked), one transaction each, then "Fine operazione".
  void Importa();
  // The people that failed in the last run, and those imported (committed).
  int Falliti() const { return m_falliti; }
  int Importati() const { return m_importati; }
  // The bar under the buttons that names the person being imported.
  QLabel *Contesto() const { return lbContesto; }

  // ---- extension points, in this order
  virtual void BeforeImport() {}
  virtual void OpenAcom();
  virtual void OpenDipendente();
  virtual QString GetKeyField() { return QStringLiteral("IACOMID"); }
  virtual void ElaboraSostituto() {}
  virtual void SaveImport(TZqClientDataSet &ds);
  virtual void ImportDipendente() {}
  virtual QString GetCognome();
  virtual QString GetNome();
  virtual int GetMese();
  // What the office reads when the list opens empty.
  virtual QString TestoNessunDato();
  virtual void LoadElenco();
  virtual void OnErroreImport(const EZqException &) {}
  virtual void ShowFine();
  virtual void BeforeElabora(const QVariantList &) {}
  virtual void AddKey(QVariantList &keys);

protected:
  void ImportCurrent();
  // The base's showing, then the candidates' grid takes the focus.
  void showEvent(QShowEvent *event) override;

  QGroupBox *gbSovraScrivi;
  QLabel *lbContesto;
  QButtonGroup *rgSovraScrivi;
  std::unique_ptr<TZqClientDataSet> cdsImport, qquAcom, qquAnaAbt;
  QString m_fileImport;
  int m_valore = 0;
  QString m_testo;

private:
  TZqClientDataSet *m_opzioni = nullptr;
  int m_falliti = 0;
  int m_importati = 0;
};
