#pragma once
// The windows of the agreement tables: "Tabella CCNL" in its four kinds of
// columns, the IVC table and the one-off amounts. A CCNL window lists the
// tables by beginning of validity (the list shows only when there is more
// than one), opens the one in force on 1 December of the year, and with
// "Imposta" fixes the table the calculations use.

#include "zunFTabellaAnno.h"

#include <QList>
#include <QPair>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TfrZunCCNL;
class TfrZunCCNU;

class TfmZunCCNL : public TfmZunTabellaAnno {
  Q_OBJECT
public:
  TfmZunCCNL(int tipo, const QString &caption, QWidget *parent = nullptr);
  TfrZunCCNL *Frame() const { return m_frame; }
  QComboBox *Tabelle() const { return cbTabelle; }
  QGroupBox *Pannello() const { return gbTabelle; }
  QPushButton *Imposta() const { return btImposta; }
  QPushButton *NuovoPeriodo() const { return btNuovoPeriodo; }
  QPushButton *NuovaColonna() const { return btNuovaColonna; }
  // What the window lacks to show amounts ("" when it shows a table with columns).
  QLabel *Avviso() const { return laAvviso; }
  // "Imposta": the choice of the table for the calculations, forced.
  void ImpostaTabella();
  // "Nuovo periodo": a new table, opened once created.
  void CreaPeriodo();
  // "Nuova colonna": a column of the table shown.
  void CreaColonna();
  static void Register();

protected:
  TfmZunCCNL(TfrZunCCNL *frame, const QString &caption, QWidget *parent);
  void Apri() override;
  virtual QString KeyField() const { return QStringLiteral("ICCNTID"); }
  virtual void CaricaTabelle();
  virtual int TabellaIniziale();
  QList<QPair<QString, int>> Voci() const;

  TfrZunCCNL *m_frame;
  QGroupBox *gbTabelle;
  QComboBox *cbTabelle;
  QPushButton *btImposta;
  QPushButton *btNuovoPeriodo;
  QPushButton *btNuovaColonna;
  QLabel *laAvviso;
  int m_tipo = 1;

private:
  void build(const QString &caption);
  void apriScelta();
  void carica(int selezione);
  void avviso();
};

class TfmZunCCNV : public TfmZunCCNL {
  Q_OBJECT
public:
  explicit TfmZunCCNV(QWidget *parent = nullptr);

protected:
  QString KeyField() const override { return QStringLiteral("ICCNVID"); }
  void CaricaTabelle() override;
  int TabellaIniziale() override;
};

class TfmZunCCNU : public TfmZunTabellaAnno {
  Q_OBJECT
public:
  explicit TfmZunCCNU(QWidget *parent = nullptr);
  TfrZunCCNU *Frame() const { return m_frame; }

private:
  TfrZunCCNU *m_frame;
};
