#include "ZunFPlusFabbBase.h"
#include "MevCExcept.h"
#include "MevUCalcoliSql.h"
#include "ZqApplication.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqFormBuilder.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqWaitCursor.h"
#include "ZunMPlusFabb.h"
#include "ZunRPlusAcomFabb.h"
#include "mevUUtil.h"
#include "zunCContesto.h"
#include "zunCRpt.h"
#include "zunMPlusReport.h"
#include "zunRPlusGriglia.h"
#include "zunUCalcoli.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Fills a drop-down list from a statement whose first column is the text and
// second the id.
void riempi(QComboBox *cb, const QString &sql) {
  cb->clear();
  TZqQuery q;
  q.SetSQL(sql);
  q.Exec();
  while (q.Next())
    cb->addItem(q.Value(0).toString(), q.Value(1).toInt());
}

int scelto(const QComboBox *cb) {
  return cb->currentIndex() < 0 ? 0 : cb->currentData().toInt();
}

void seleziona(QComboBox *cb, int id) {
  cb->setCurrentIndex(cb->findData(id));
}

QComboBox *lista(QWidget *parent, const char *name) {
  auto *cb = new QComboBox(parent);
  cb->setObjectName(QString::fromLatin1(name));
  cb->setEditable(false);
  return cb;
}

} // namespace

TfmZunPlusFabbBase::TfmZunPlusFabbBase(const QString &stem, const QString &sqlCompensi, int tipo, const QString &titolo,
                                       QWidget *parent)
    : TfmZqChildGen(parent), m_stem(stem), m_sqlCompensi(sqlCompensi), m_tipo(tipo) {
  setWindowTitle(u"Previsione/Riepilogo spesa per \"%1\""_s.arg(titolo));
  QVBoxLayout *main = Form().Layout();
  auto *barra = new QHBoxLayout;
  auto etichetta = [this, barra](const QString &t) {
    auto *l = new QLabel(t, this);
    barra->addWidget(l);
    return l;
  };
  etichetta(u"Mese"_s);
  cbMesi = lista(this, "cbMesi");
  barra->addWidget(cbMesi);
  etichetta(u"Progetto"_s);
  cbProgetti = lista(this, "cbProgetti");
  barra->addWidget(cbProgetti, 1);
  etichetta(u"Liquidazione"_s);
  cbCot = lista(this, "cbCot");
  barra->addWidget(cbCot, 1);
  ckRegistrati = new QCheckBox(u"Registrati in storico"_s, this);
  ckRegistrati->setObjectName(u"ckRegistrati"_s);
  barra->addWidget(ckRegistrati);
  main->addLayout(barra);

  auto *centro = new QHBoxLayout;
  frZunPlusAcomFabb = new TfrZunPlusAcomFabb(this);
  centro->addWidget(frZunPlusAcomFabb, 1);
  auto *sposta = new QVBoxLayout;
  sposta->addWidget(new QLabel(u"Sposta nel mese"_s, this));
  cbMesiSposta = lista(this, "cbMesiSposta");
  sposta->addWidget(cbMesiSposta);
  laAnniSposta = new QLabel(u"Sposta nell'anno"_s, this);
  laAnniSposta->setObjectName(u"laAnniSposta"_s);
  sposta->addWidget(laAnniSposta);
  cbAnniSposta = lista(this, "cbAnniSposta");
  sposta->addWidget(cbAnniSposta);
  laVar = new QLabel(this);
  laVar->setObjectName(u"laVar"_s);
  sposta->addWidget(laVar);
  acTutti = new QAction(u"Tutti"_s, this);
  acTutti->setObjectName(u"acTutti"_s);
  acSelezione = new QAction(u"Selezionati"_s, this);
  acSelezione->setObjectName(u"acSelezione"_s);
  buTutti = new QPushButton(u"Tutti"_s, this);
  buTutti->setObjectName(u"buTutti"_s);
  buSelezionati = new QPushButton(u"Selezionati"_s, this);
  buSelezionati->setObjectName(u"buSelezionati"_s);
  buStampa = new QPushButton(u"Stampa"_s, this);
  buStampa->setObjectName(u"buStampa"_s);
  sposta->addWidget(buTutti);
  sposta->addWidget(buSelezionati);
  sposta->addStretch(1);
  sposta->addWidget(buStampa);
  centro->addLayout(sposta);
  main->addLayout(centro, 3);

  dsTotali = new TZqDataSource(this);
  dsTotali->setObjectName(u"dsTotali"_s);
  auto *totali = new QSplitter(Qt::Horizontal, this);
  frZunPlusVoci = new TfrZunPlusGriglia(dsTotali, u"LORDO"_s, u"Totale lordo"_s, totali);
  frZunPlusVoci->setObjectName(u"frZunPlusVoci"_s);
  frZunPlusDip = new TfrZunPlusGriglia(dsTotali, u"NETTO"_s, u"Totale netto"_s, totali);
  frZunPlusDip->setObjectName(u"frZunPlusDip"_s);
  frZunPlusAmm = new TfrZunPlusGriglia(dsTotali, u"SPESA"_s, u"Totale spesa"_s, totali);
  frZunPlusAmm->setObjectName(u"frZunPlusAmm"_s);
  totali->addWidget(frZunPlusVoci);
  totali->addWidget(frZunPlusDip);
  totali->addWidget(frZunPlusAmm);
  main->addWidget(totali, 2);
  paFooter = new QLabel(this);
  paFooter->setObjectName(u"paFooter"_s);
  paFooter->setVisible(false);
  main->addWidget(paFooter);

  connect(acTutti, &QAction::triggered, this, [this] { zqRunGuarded([this] { Sposta(true); }); });
  connect(acSelezione, &QAction::triggered, this, [this] { zqRunGuarded([this] { Sposta(false); }); });
  connect(buTutti, &QPushButton::clicked, acTutti, &QAction::trigger);
  connect(buSelezionati, &QPushButton::clicked, acSelezione, &QAction::trigger);
  connect(acTutti, &QAction::changed, this, [this] { buTutti->setEnabled(acTutti->isEnabled()); });
  connect(acSelezione, &QAction::changed, this, [this] { buSelezionati->setEnabled(acSelezione->isEnabled()); });
  connect(buStampa, &QPushButton::clicked, this, [this] { zqRunGuarded([this] { Stampa(); }); });

  // The choices: what the user picks is kept and the forecast read again.
  connect(cbMesi, &QComboBox::activated, this, [this] {
    zqRunGuarded([this] {
      setPar("IMESID", scelto(cbMesi));
      setPar("SMESLDESC", cbMesi->currentText());
      Aggiorna();
      meseSpostaPredefinito();
    });
  });
  connect(cbCot, &QComboBox::activated, this, [this] {
    zqRunGuarded([this] {
      const bool c = cbCot->currentIndex() >= 0;
      setPar("ICOTID", c ? QVariant(scelto(cbCot)) : QVariant());
      setPar("SCOTLDESC", c ? QVariant(cbCot->currentText()) : QVariant());
      Aggiorna();
    });
  });
  connect(cbProgetti, &QComboBox::activated, this, [this] {
    zqRunGuarded([this] {
      const int id = scelto(cbProgetti);
      setPar("IVPROID", id > 0 ? QVariant(id) : QVariant());
      setPar("SVPRODESC", id > 0 ? QVariant(cbProgetti->currentText()) : QVariant());
      Aggiorna();
    });
  });
  connect(ckRegistrati, &QCheckBox::clicked, this, [this] {
    zqRunGuarded([this] {
      setPar("Registrati", ckRegistrati->isChecked());
      Aggiorna();
    });
  });
  connect(cbMesiSposta, &QComboBox::currentIndexChanged, this, [this] {
    if (m_modulo && !m_caricamento)
      setPar("SPOSTA_IMESID", cbMesiSposta->currentIndex() >= 0 ? QVariant(scelto(cbMesiSposta)) : QVariant());
    SpostamentoAmmesso();
  });
  connect(cbAnniSposta, &QComboBox::currentIndexChanged, this, [this] {
    if (!m_modulo || m_caricamento)
      return;
    setPar("SPOSTA_IANFID", cbAnniSposta->currentIndex() >= 0 ? QVariant(scelto(cbAnniSposta)) : QVariant());
    meseSpostaPredefinito();
  });
  resize(1100, 700);
}

TfmZunPlusFabbBase::~TfmZunPlusFabbBase() {
  // The list, the grids and the totals let go of the module's datasets before the module goes.
  frZunPlusAcomFabb->SetModulo(nullptr);
  for (TfrZunPlusGriglia *g : {frZunPlusVoci, frZunPlusDip, frZunPlusAmm})
    g->dsGrglia->SetDataSet(nullptr);
  dsTotali->SetDataSet(nullptr);
}

void TfmZunPlusFabbBase::setPar(const char *campo, const QVariant &valore) {
  TZqClientDataSet *p = m_modulo->cdsParametri;
  TMevUtil::EditIfBrowsing(p);
  TZqField *f = p->FieldByName(QString::fromLatin1(campo));
  if (valore.isValid())
    f->SetValue(valore);
  else
    f->Clear();
}

int TfmZunPlusFabbBase::par(const char *campo) const {
  return m_modulo->cdsParametri->FieldByName(QString::fromLatin1(campo))->AsInteger();
}

void TfmZunPlusFabbBase::showEvent(QShowEvent *e) {
  TfmZqChildGen::showEvent(e);
  if (m_mostrata)
    return;
  m_mostrata = true;
  if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
    sub->setWindowTitle(windowTitle());
    sub->showMaximized();
  }
  zqRunGuarded([this] { apri(); });
}

void TfmZunPlusFabbBase::apri() {
  m_caricamento = true;
  struct Fine {
    bool &b;
    ~Fine() { b = false; }
  } fine{m_caricamento};
  m_modulo = std::make_unique<TdmZunPlusFabb>();
  m_modulo->Apri(m_stem);
  const int anf = zunAnfIdCorrente();
  const int anno = TmevAnnoFinanziario::IdToAnno(anf);

  riempi(cbMesi, TMevSql::Text(u"QRY_MES_COMBO"_s));
  riempi(cbMesiSposta, TMevSql::Text(u"QRY_MES_COMBO"_s));
  if (par("IMESID") <= 0) {
    seleziona(cbMesi, QDate::currentDate().month());
    setPar("IMESID", scelto(cbMesi));
    setPar("SMESLDESC", cbMesi->currentText());
  } else {
    seleziona(cbMesi, par("IMESID"));
  }

  cbAnniSposta->clear();
  {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_ANF"_s, QString(), {QString::number(anno), QString::number(anno + 1)});
    q.Exec();
    while (q.Next()) {
      const int a = q.Value(0).toInt();
      cbAnniSposta->addItem(QString::number(a), TmevAnnoFinanziario::AnnoToId(a));
    }
  }
  cbAnniSposta->setCurrentIndex(cbAnniSposta->count() > 0 ? 0 : -1);
  setPar("SPOSTA_IANFID", cbAnniSposta->count() > 0 ? QVariant(scelto(cbAnniSposta)) : QVariant());
  meseSpostaPredefinito();

  CaricaCompensi();

  cbProgetti->clear();
  {
    QString ricerca;
    ricerca = TMevSql::Text(u"QRY_VPRO_ANF"_s, u"RICERCA"_s, {QString::number(anf)});
    ricerca.replace(ricerca.indexOf(u"##WHERE##"_s), 9, u"0=0"_s);
    ricerca.replace(u"##ORDERBY##"_s, u"2"_s);
    TZqQuery q;
    q.SetSQL(ricerca);
    q.Exec();
    cbProgetti->addItem(u"(Tutti)"_s, 0);
    while (q.Next())
      cbProgetti->addItem(q.Value(1).toString() + u" "_s + q.Value(2).toString(), q.Value(0).toInt());
  }
  seleziona(cbProgetti, par("IVPROID"));
  if (cbProgetti->currentIndex() < 0)
    cbProgetti->setCurrentIndex(0);

  ckRegistrati->setChecked(m_modulo->cdsParametri->FieldByName(u"Registrati"_s)->AsBoolean());
  dsTotali->SetDataSet(m_modulo->cdsSpesa);
  Personalizza();
  frZunPlusVoci->SetDati(m_modulo->xqcVoci, u"VOCE"_s, u"Voce"_s, u"LORDO"_s, u"Lordo"_s);
  frZunPlusDip->SetDati(m_modulo->xqcCaricoDip, u"DESCRIZIONE"_s, u"Ritenuta"_s, u"IMPORTO"_s, u"Carico dip."_s);
  frZunPlusAmm->SetDati(m_modulo->xqcCaricoAmm, u"DESCRIZIONE"_s, u"Contributo"_s, u"IMPORTO"_s, u"Carico Amm."_s);
  connect(frZunPlusAcomFabb->Grid(), &QAbstractItemView::clicked, this, [this] { SpostamentoAmmesso(); });
  Aggiorna();
}

void TfmZunPlusFabbBase::CaricaCompensi() {
  setPar("ICOTFONDAMENTALE", m_tipo);
  riempi(cbCot, TMevSql::Text(m_sqlCompensi, QString(), {QString::number(zunAnfIdCorrente())}));
  if (par("ICOTID") > 0)
    seleziona(cbCot, par("ICOTID"));
  else
    cbCot->setCurrentIndex(cbCot->count() > 0 ? 0 : -1);
  const bool c = cbCot->currentIndex() >= 0;
  setPar("ICOTID", c ? QVariant(scelto(cbCot)) : QVariant());
  setPar("SCOTLDESC", c ? QVariant(cbCot->currentText()) : QVariant());
}

void TfmZunPlusFabbBase::meseSpostaPredefinito() {
  if (!m_modulo)
    return;
  if (par("SPOSTA_IANFID") == par("IANFID")) {
    const int mese = par("IMESID") > 11 ? 11 : par("IMESID") + 1;
    const bool era = m_caricamento;
    m_caricamento = true;
    seleziona(cbMesiSposta, mese);
    m_caricamento = era;
  }
  setPar("SPOSTA_IMESID", cbMesiSposta->currentIndex() >= 0 ? QVariant(scelto(cbMesiSposta)) : QVariant());
  SpostamentoAmmesso();
}

void TfmZunPlusFabbBase::Aggiorna() {
  if (!m_modulo)
    return;
  TZqWaitCursor attesa;
  frZunPlusAcomFabb->SetModulo(m_modulo.get());
  frZunPlusAcomFabb->Apri();
  m_modulo->Calcola(frZunPlusAcomFabb->MainDataSet()->RecordCount());
  for (TfrZunPlusGriglia *g : {frZunPlusVoci, frZunPlusDip, frZunPlusAmm})
    g->Colonne();
  dsTotali->SetDataSet(m_modulo->cdsSpesa);
  SpostamentoAmmesso();
  if (!m_modulo->NonRicalcolate().isEmpty())
    ZqMessageDlg(u"Non è stato possibile ricalcolare le variazioni dei seguenti dipendenti, che restano con il lordo "
                 u"precedente:\r\n"_s +
                     m_modulo->NonRicalcolate().join(u"\r\n"_s),
                 TZqMsgDlgType::Warning, mbOK);
}

bool TfmZunPlusFabbBase::SpostamentoAmmesso() {
  bool ammesso = false;
  TZqClientDataSet *lista = frZunPlusAcomFabb->MainDataSet();
  if (m_modulo) {
    const int mese = par("SPOSTA_IMESID"), anno = par("SPOSTA_IANFID");
    if (mese != 0 && !(mese == par("IMESID") && anno == par("IANFID")))
      ammesso = !ckRegistrati->isChecked() && lista->Active() && !lista->IsEmpty() &&
                (m_tipo == 3 || TzunCalcola::IsVoceGruppoIIS(par("ICOTID")));
  }
  const int selezionate = int(frZunPlusAcomFabb->Selezionate().size());
  laVar->setText(m_modulo && m_modulo->cdsSpesa->Active() && lista->Active()
                     ? u"%1/%2"_s.arg(selezionate).arg(lista->RecordCount())
                     : QString());
  cbMesiSposta->setEnabled(ammesso);
  cbAnniSposta->setEnabled(ammesso);
  acTutti->setEnabled(ammesso);
  acSelezione->setEnabled(ammesso && selezionate > 0);
  buTutti->setEnabled(acTutti->isEnabled());
  buSelezionati->setEnabled(acSelezione->isEnabled());
  return ammesso;
}

void TfmZunPlusFabbBase::Sposta(bool tutti) {
  if (!SpostamentoAmmesso())
    return;
  TZqClientDataSet *lista = frZunPlusAcomFabb->MainDataSet();
  {
    TZqWaitCursor attesa;
    QString motivo;
    if (!m_modulo->CercaLiquidazione(motivo))
      throw EZqError(u"Impossibile spostare le variazioni.\r\n"_s + motivo);
  }
  m_variazioni.clear();
  m_progetti.clear();
  m_persone.clear();
  QList<int> righe;
  if (tutti)
    for (int r = 1; r <= lista->RecordCount(); ++r)
      righe << r;
  else
    righe = frZunPlusAcomFabb->Selezionate();
  for (int r : righe) {
    lista->SetRecNo(r);
    const int acom = m_modulo->GetCompensoDestinazione(*lista);
    if (acom == 0)
      m_persone << lista->FieldByName(u"SANACOGNOMENOME"_s)->AsString();
    m_variazioni.emplace_back(acom, lista->FieldByName(u"IVARMID"_s)->AsInteger());
    const int progetto = lista->FieldByName(u"IVPROID"_s)->AsInteger();
    if (std::none_of(m_progetti.begin(), m_progetti.end(), [progetto](const auto &p) { return p.second == progetto; }))
      m_progetti.emplace_back(lista->FieldByName(u"SVPROCOD"_s)->AsString(), progetto);
  }
  if (m_variazioni.empty())
    throw EZqError(u"Nessuna varazione selezionata"_s);
  const QString annoTesto = cbAnniSposta->currentText();
  if (!m_modulo->VerificaProgetti(m_progetti)) {
    QStringList nomi;
    for (const auto &p : m_progetti)
      nomi << p.first;
    throw EZqError(
        u"Impossibile spostare le variazioni.\r\nI seguenti progetti non sono attivi nell'anno %1:\r\n"_s.arg(
            annoTesto) +
        nomi.join(u"\r\n"_s));
  }
  if (!m_persone.isEmpty())
    throw EZqError(
        u"Impossibile spostare le variazioni.\r\nI seguenti dipendenti non sono attivi nell'anno %1:\r\n"_s.arg(
            annoTesto) +
        m_persone.join(u"\r\n"_s));
  const QString domanda = (tutti ? u"Si conferma lo spostamento di tutte le variazioni "_s
                                 : u"Si conferma lo spostamento delle variazioni selezionate "_s) +
                          u"nel mese di %1 anno %2 ?"_s.arg(cbMesiSposta->currentText(), annoTesto) +
                          u"\r\nATTENZIONE: questa procedura non ha effetto sulle variazione già liquidate."_s;
  if (ZqMessageDlg(domanda, TZqMsgDlgType::Warning, mbYes | mbNo, mbNo) != IDYES)
    return;
  m_modulo->Sposta(*lista, m_variazioni);
  Aggiorna();
}

void TfmZunPlusFabbBase::Stampa() {
  // The print reads the forecast again from the preset this window keeps.
  if (m_modulo)
    m_modulo->SalvaParametri();
  if (dmZunPlusReport)
    dmZunPlusReport->SetPresetSpesa(m_stem);
  if (zunRpt)
    zunRpt->PreviewReport(29002, false, 4);
}
