#include "zunFPlusVersaSel.h"
#include "MevMVers.h"
#include "MevUErrorBox.h"
#include "ZqBusyCursor.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZunUUtil.h"
#include "zunMPlusVersaBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
int idOf(QComboBox *box) {
  return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}
} // namespace

TfmZunPlusVersaSel::TfmZunPlusVersaSel(TdmZunPlusVersaBase *module, bool piuMesi, QWidget *parent)
    : TfmZqOkCancDlg(parent), m_module(module) {
  setObjectName(QStringLiteral("fmZunPlusVersaSel"));
  setWindowTitle(QStringLiteral("Seleziona liquidazioni"));
  cbMesiDa = new QComboBox(this);
  cbMesiDa->setObjectName(QStringLiteral("cbMesiDa"));
  cbMesiA = new QComboBox(this);
  cbMesiA->setObjectName(QStringLiteral("cbMesiA"));
  auto *tipi = new QGroupBox(this);
  auto *tl = new QVBoxLayout(tipi);
  ckFondamentali = new QCheckBox(QStringLiteral("Compensi fondamentali"), tipi);
  ckFondamentali->setObjectName(QStringLiteral("ckFondamentali"));
  ckAccessori = new QCheckBox(QStringLiteral("Compensi accessori"), tipi);
  ckAccessori->setObjectName(QStringLiteral("ckAccessori"));
  ckCollaboratori = new QCheckBox(QStringLiteral("Compensi ai collaboratori"), tipi);
  ckCollaboratori->setObjectName(QStringLiteral("ckCollaboratori"));
  for (QCheckBox *c : {ckFondamentali, ckAccessori, ckCollaboratori}) {
    c->setChecked(true);
    tl->addWidget(c);
  }
  cbCot = new QComboBox(this);
  cbCot->setObjectName(QStringLiteral("cbCot"));
  cbGruppi = new QComboBox(this);
  cbGruppi->setObjectName(QStringLiteral("cbGruppi"));
  cbProgetti = new QComboBox(this);
  cbProgetti->setObjectName(QStringLiteral("cbProgetti"));
  pbProgress = new QProgressBar(this);
  pbProgress->hide();
  lbProgress = new QLabel(this);
  lbProgress->hide();
  Form()
      .Field(QStringLiteral("Da mese"), cbMesiDa)
      .Field(QStringLiteral("A mese"), cbMesiA)
      .Add(tipi)
      .Field(QStringLiteral("Liquidazione"), cbCot)
      .Field(QStringLiteral("Gruppo"), cbGruppi)
      .Field(QStringLiteral("Progetto"), cbProgetti)
      .Add(pbProgress)
      .Add(lbProgress);
  cbMesiA->setEnabled(piuMesi);

  // The months.
  m_loading = true;
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_MES_COMBO"), q);
  q.Exec();
  while (q.Next()) {
    cbMesiDa->addItem(q.Value(0).toString(), q.Value(1).toInt());
    cbMesiA->addItem(q.Value(0).toString(), q.Value(1).toInt());
  }
  const int mese = m_module->MeseDiLavoro();
  cbMesiDa->setCurrentIndex(cbMesiDa->findData(mese));
  cbMesiA->setCurrentIndex(cbMesiA->findData(mese));
  m_module->OpenLiquidazioni();
  m_loading = false;
  Filtra(1);

  connect(cbMesiDa, &QComboBox::currentIndexChanged, this, [this] {
    if (m_loading)
      return;
    if (!cbMesiA->isEnabled())
      cbMesiA->setCurrentIndex(cbMesiDa->currentIndex());
    Filtra(1);
  });
  connect(cbMesiA, &QComboBox::currentIndexChanged, this, [this] {
    if (!m_loading)
      Filtra(1);
  });
  for (QCheckBox *c : {ckFondamentali, ckAccessori, ckCollaboratori})
    connect(c, &QCheckBox::toggled, this, [this, c](bool on) { kindToggled(c, on); });
  connect(cbCot, &QComboBox::currentIndexChanged, this, [this] {
    if (!m_loading)
      Filtra(2);
  });
  connect(cbGruppi, &QComboBox::currentIndexChanged, this, [this] {
    if (!m_loading)
      Filtra(3);
  });
  // A budget item chosen narrows the list that OK walks at once.
  connect(cbProgetti, &QComboBox::currentIndexChanged, this, [this] {
    if (!m_loading)
      Filtra(4);
  });
}

bool TfmZunPlusVersaSel::Execute(TdmZunPlusVersaBase *module, bool piuMesi) {
  TfmZunPlusVersaSel dlg(module, piuMesi, QApplication::activeWindow());
  return dlg.exec() == QDialog::Accepted;
}

void TfmZunPlusVersaSel::kindToggled(QCheckBox *box, bool on) {
  if (m_loading)
    return;
  // At least one kind stays ticked.
  if (!on && !ckFondamentali->isChecked() && !ckAccessori->isChecked() && !ckCollaboratori->isChecked()) {
    QSignalBlocker block(box);
    box->setChecked(true);
    return;
  }
  // Ticking a kind again refreshes the list at once, like unticking.
  Filtra(1);
}

void TfmZunPlusVersaSel::fill(QComboBox *box, const QString &idField, const QString &textField) {
  const int previous = idOf(box);
  QMap<QString, QList<int>> byText;
  QList<int> seen;
  TZqClientDataSet *ds = m_module->Liquidazioni();
  for (ds->First(); !ds->Eof(); ds->Next()) {
    const int id = ds->FieldByName(idField)->AsInteger();
    if (seen.contains(id))
      continue;
    seen << id;
    const QString text = textField.isEmpty() ? QString::number(id) : ds->FieldByName(textField)->AsString();
    byText[text.isEmpty() ? QString::number(id) : text] << id;
  }
  box->clear();
  box->addItem(QStringLiteral("(Tutti)"), 0);
  QList<QPair<QString, int>> items;
  for (auto it = byText.cbegin(); it != byText.cend(); ++it)
    for (int id : it.value())
      items << qMakePair(it.key(), id);
  if (textField.isEmpty())
    std::sort(items.begin(), items.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
  for (const auto &i : items)
    box->addItem(i.first, i.second);
  const int at = box->findData(previous);
  box->setCurrentIndex(at > 0 ? at : 0);
}

void TfmZunPlusVersaSel::Filtra(int passo) {
  m_loading = true;
  TZqClientDataSet *ds = m_module->Liquidazioni();
  if (passo <= 1) {
    QString tipi;
    TdmZunPlusVersaBase::BuildTipiCompenso(ckFondamentali->isChecked(), ckAccessori->isChecked(), tipi,
                                           ckCollaboratori->isChecked());
    m_filtri[0] = QStringLiteral("(IMESID >= %1 AND IMESID <= %2 ) AND ICOTFONDAMENTALE IN (%3)")
                      .arg(idOf(cbMesiDa))
                      .arg(idOf(cbMesiA))
                      .arg(tipi);
  }
  if (passo <= 2) {
    ds->SetFilter(m_filtri[0]);
    ds->SetFiltered(true);
    fill(cbCot, QStringLiteral("ICOTID"), QStringLiteral("COMPENSO"));
    m_filtri[1] = m_filtri[0];
    if (idOf(cbCot) > 0)
      m_filtri[1] += QStringLiteral(" AND ICOTID=%1").arg(idOf(cbCot));
  }
  if (passo <= 3) {
    ds->SetFilter(m_filtri[1]);
    if (idOf(cbCot) == 0) {
      cbGruppi->clear();
      cbGruppi->addItem(QStringLiteral("(Tutti)"), 0);
    } else {
      fill(cbGruppi, QStringLiteral("GRUPPO"), QString());
    }
    m_filtri[2] = m_filtri[1];
    if (idOf(cbGruppi) > 0)
      m_filtri[2] += QStringLiteral(" AND GRUPPO=%1").arg(idOf(cbGruppi));
  }
  if (passo <= 3) {
    ds->SetFilter(m_filtri[2]);
    fill(cbProgetti, QStringLiteral("IVPROID"), QStringLiteral("PROGETTO"));
  }
  m_filtri[3] = m_filtri[2];
  if (idOf(cbProgetti) > 0)
    m_filtri[3] += QStringLiteral(" AND IVPROID=%1").arg(idOf(cbProgetti));
  ds->SetFilter(m_filtri[3]);
  ds->SetFiltered(true);
  OkButton()->setEnabled(ds->RecordCount() > 0);
  m_loading = false;
}

void TfmZunPlusVersaSel::scriviParametri() {
  TZqClientDataSet *p = m_module->Parametri();
  if (p->State() == TZqDataSetState::Browse)
    p->Edit();
  auto set = [p](const char *f, int v) { p->FieldByName(QString::fromLatin1(f))->SetAsInteger(v); };
  auto flag = [p](const char *f, bool v) { p->FieldByName(QString::fromLatin1(f))->SetAsBoolean(v); };
  // The texts are only the summary's headings: a long description is cut to
  // the field rather than refused.
  auto text = [p](const char *f, const QString &v) {
    TZqField *field = p->FieldByName(QString::fromLatin1(f));
    field->SetAsString(field->Size() > 0 ? v.left(field->Size()) : v);
  };
  set("IMESID_DA", idOf(cbMesiDa));
  set("IMESID_A", idOf(cbMesiA));
  set("ICOTID", idOf(cbCot));
  set("GRUPPO", idOf(cbGruppi));
  set("IVPROID", idOf(cbProgetti));
  flag("CO_FONDAMENTALI", ckFondamentali->isChecked());
  flag("CO_ACCESSORI", ckAccessori->isChecked());
  flag("CO_COCOCO", ckCollaboratori->isChecked());
  flag("MOSTRA_PERIODI", idOf(cbMesiDa) == idOf(cbMesiA));
  text("DA_MESE", cbMesiDa->currentText());
  text("A_MESE", cbMesiA->currentText());
  QString compenso;
  if (idOf(cbCot) > 0) {
    compenso = QLatin1Char('"') + cbCot->currentText() + QLatin1Char('"');
  } else if (!(ckFondamentali->isChecked() && ckAccessori->isChecked() && ckCollaboratori->isChecked())) {
    for (QCheckBox *c : {ckFondamentali, ckAccessori, ckCollaboratori})
      if (c->isChecked())
        compenso += QLatin1Char('"') + c->text() + QStringLiteral("\" e ");
    compenso.chop(2); // the last "e " goes, its blank before stays
  }
  text("COMPENSO", compenso);
  if (idOf(cbProgetti) > 0)
    text("PROGETTO", cbProgetti->currentText());
  p->Post();
}

void TfmZunPlusVersaSel::calcola() {
  TZqClientDataSet *ds = m_module->Liquidazioni();
  TZqClientDataSet *p = m_module->Parametri();
  const int n = ds->RecordCount();
  pbProgress->setRange(0, n);
  pbProgress->setValue(0);
  pbProgress->show();
  lbProgress->show();
  struct Nascondi {
    TfmZunPlusVersaSel *d;
    ~Nascondi() {
      d->pbProgress->hide();
      d->lbProgress->hide();
    }
  } nascondi{this};
  TdmMevVers *vers = dmMevVers;
  ZQ_ASSERT(vers, QStringLiteral("Modulo dei versamenti non creato"));
  vers->SetChiediParametri(true);
  int i = 0;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    vers->SetTipoCompenso(ds->FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->AsInteger());
    vers->SetCompenso(ds->FieldByName(QStringLiteral("ICOTID"))->AsInteger());
    vers->SetMese(ds->FieldByName(QStringLiteral("IMESID"))->AsInteger());
    vers->SetGruppo(ds->FieldByName(QStringLiteral("GRUPPO"))->AsInteger());
    vers->SetProgetto(ds->FieldByName(QStringLiteral("IVPROID"))->AsInteger());
    vers->SetAnnoFinanziario(ds->FieldByName(QStringLiteral("IANFID"))->AsInteger());
    vers->SetAnno(p->FieldByName(QStringLiteral("ANNO"))->AsInteger());
    vers->Calcola(true);
    ++i;
    pbProgress->setValue(i);
    lbProgress->setText(QString::asprintf("%d/%d", i, n));
    QApplication::processEvents();
  }
}

bool TfmZunPlusVersaSel::CanAccept() {
  TZqBusyCursor busy;
  // The loop lets the window repaint: OK must not start it a second time.
  OkButton()->setEnabled(false);
  struct Riabilita {
    QPushButton *ok;
    ~Riabilita() { ok->setEnabled(true); }
  } riabilita{OkButton()};
  try {
    scriviParametri();
    calcola();
    return true;
  } catch (...) {
    // The settlements computed so far stay; the dialog stays open.
    TMevErrorBox::Show(std::current_exception());
    return false;
  }
}
