#include "zunRRegs.h"
#include "MevCExcept.h"
#include "MevUCampi.h"
#include "ZqDBCtrls.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqExitCheck.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZunUUtil.h"
#include "zunCContesto.h"
#include "zunMLulInail.h"
#include "zunMVarAcc.h"
#include "zunMVarFond.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using campi::intOpt;

TZqDBEdit *edit(TZqDataSource *ds, const QString &field, const QString &name, QWidget *parent) {
  auto *e = new TZqDBEdit(ds, field, parent);
  e->setObjectName(name);
  return e;
}

TZqDBDateEdit *dateEdit(TZqDataSource *ds, const QString &field, const QString &name, QWidget *parent) {
  auto *e = new TZqDBDateEdit(ds, field, parent);
  e->setObjectName(name);
  return e;
}

TZqDBCheckBox *check(TZqDataSource *ds, const QString &caption, const QString &field, const QString &name,
                     QWidget *parent) {
  auto *c = new TZqDBCheckBox(caption, ds, field, parent);
  c->setObjectName(name);
  return c;
}

int parametroScuola(const QString &column) {
  TZqQuery q;
  TZunUtil::LoadSql(u"QRY_PACO"_s, q);
  q.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  q.Exec();
  return q.Next() ? q.Value(column).toInt() : 0;
}

// Minutes of an hours and a minutes field (null when neither was typed).
QVariant minuti(TZqClientDataSet &ds, const QString &hours, const QString &minutes) {
  TZqField *h = ds.FindField(hours);
  TZqField *m = ds.FindField(minutes);
  if ((!h || h->IsNull()) && (!m || m->IsNull()))
    return QVariant();
  return (h ? h->AsInteger() : 0) * 60 + (m ? m->AsInteger() : 0);
}

// A look-up that only shows its value: no typing, no search, skipped by Tab.
void lookupSoloLettura(TZqDBLookupEdit &l) {
  l.SetReadOnly(true);
  for (QWidget *w : {static_cast<QWidget *>(&l), static_cast<QWidget *>(l.Edit()), static_cast<QWidget *>(l.Button())})
    w->setFocusPolicy(Qt::NoFocus);
}

} // namespace

TfrzunRegs::TfrzunRegs(QWidget *parent) : TfrzunDBRWGrid(parent) {
  setObjectName(u"frzunRegs"_s);
  // Every post and delete is written at once.
  xdsMain->KeepEditState = false;
  xqcMain->AutoApply = true;
  for (const char *name : {"acFirst", "acPrior", "acNext", "acLast", "acInsert", "acTrash", "acDisable"})
    if (QAction *a = Action(QString::fromLatin1(name))) {
      a->setVisible(false);
      a->setEnabled(false);
    }
  if (QAction *a = Action(u"acRefresh"_s))
    a->setEnabled(false);
  pcMain->setTabVisible(pcMain->indexOf(tsGrid), false);
  pcMain->setTabText(pcMain->indexOf(tsDetail), u"&Generale"_s);

  creaControlli();
  disponiControlli();
  DetailControl = xdlCategoria;
  ShowPosizioniLul(IsLulAbilitato());
  collegaRicerche();
  collegaUscite();
  collegaDataSet();
}

// The controls of "&Generale", each bound to its field.
void TfrzunRegs::creaControlli() {
  QWidget *p = tsDetail;
  auto lookup = [this, p](const QString &field, const QString &name) {
    auto *l = new TZqDBLookupEdit(xdsMain, field, p);
    l->setObjectName(name);
    return l;
  };
  xdlCategoria = lookup(u"ICALID"_s, u"xdlCategoria"_s);
  xdlPosGiuridica = lookup(u"ITNOID"_s, u"xdlPosGiuridica"_s);
  xdlQualifica = lookup(u"IQARID"_s, u"xdlQualifica"_s);
  xdeAnzianita = edit(xdsMain, u"IREGSANZIANITA"_s, u"xdeAnzianita"_s, p);
  xdeOreServizio = edit(xdsMain, u"ORE_SERVIZIO"_s, u"xdeOreServizio"_s, p);
  xdeMinutiServizio = edit(xdsMain, u"MINUTI_SERVIZIO"_s, u"xdeMinutiServizio"_s, p);
  xdeSuOre = edit(xdsMain, u"IREGSSUORE"_s, u"xdeSuOre"_s, p);
  xdeGiorni = edit(xdsMain, u"IREGSGIORNI"_s, u"xdeGiorni"_s, p);
  xdeGiorniTFR = edit(xdsMain, u"IREGSGIORNITFR"_s, u"xdeGiorniTFR"_s, p);
  xddDal = dateEdit(xdsMain, u"DREGSDAL"_s, u"xddDal"_s, p);
  xddAl = dateEdit(xdsMain, u"DREGSAL"_s, u"xddAl"_s, p);
  xdeOre = edit(xdsMain, u"ORE"_s, u"xdeOre"_s, p);
  xdeMinuti = edit(xdsMain, u"MINUTI"_s, u"xdeMinuti"_s, p);
  xdlIRPEF = new TZqDBLookupCombo(p);
  xdlIRPEF->setObjectName(u"xdlIRPEF"_s);
  xdlIRPEF->SetDataField(u"IREGSRIRPID"_s);
  xdlIRPEF->SetDataSource(xdsMain);
  xdlProgetto = lookup(u"IVPROID"_s, u"xdlProgetto"_s);
  // The account is the compensation type's: shown with its description, never typed.
  xdlConto = lookup(u"ICNTID"_s, u"xdlConto"_s);
  lookupSoloLettura(*xdlConto);
  // The account reads by its name: its short name in a narrow box, cut, said nothing more.
  xdlConto->Edit()->hide();
  xdlConto->Button()->hide();
  xdlSottoConto = lookup(u"ISCNTID"_s, u"xdlSottoConto"_s);
  xdeGruppo = edit(xdsMain, u"IREGSGRUPPO"_s, u"xdeGruppo"_s, p);
  xdlOneri = lookup(u"IREGSSUPPLMAT"_s, u"xdlOneri"_s);
  // The kind's text is all there is to show.
  if (auto *descrizione = xdlOneri->findChild<QLabel *>(u"lbDescrizione"_s))
    descrizione->hide();
  xdmNote = new TZqDBMemo(p);
  xdmNote->setObjectName(u"xdmNote"_s);
  xdmNote->SetDataField(u"BREGSNOTE"_s);
  xdmNote->SetDataSource(xdsMain);
  xdmNote->setMaximumHeight(60);
  xdeLordo = edit(xdsMain, u"FREGSTOTALELORDO"_s, u"xdeLordo"_s, p);
  xdeRitPrev = edit(xdsMain, u"FREGSTOTRITPADIP"_s, u"xdeRitPrev"_s, p);
  xdeRitErariali = edit(xdsMain, u"FREGSTOTRITERA"_s, u"xdeRitErariali"_s, p);
  xdeRitVarie = edit(xdsMain, u"FREGSTOTRITVARIE"_s, u"xdeRitVarie"_s, p);
  xdeConguaglio = edit(xdsMain, u"CONGUAGLIO"_s, u"xdeConguaglio"_s, p);
  xdeConguaglio->setReadOnly(true);
  xdeNetto = edit(xdsMain, u"FREGSTOTALENETTO"_s, u"xdeNetto"_s, p);
  xdeAcconti = edit(xdsMain, u"FREGSTOTACCONTI"_s, u"xdeAcconti"_s, p);
  xddPagato = dateEdit(xdsMain, u"DREGSPAGAMENTO"_s, u"xddPagato"_s, p);
  xdcExpTFR = check(xdsMain, u"Passato a TFR"_s, u"LREGSEXPTFR"_s, u"xdcExpTFR"_s, p);
  xdcExpCUD = check(xdsMain, u"Passato a CUD"_s, u"LREGSEXPCUD"_s, u"xdcExpCUD"_s, p);
  xdcExpCUD->setVisible(false);
  xdcPartTime = check(xdsMain, u"Part time"_s, u"LREGSPARTTIME"_s, u"xdcPartTime"_s, p);
  xdcChiusura = check(xdsMain, u"Chiusura/13ma"_s, u"LREGSCHIUSURA"_s, u"xdcChiusura"_s, p);
  xdcChiusura->setEnabled(false);
  xdcMultiprogetto = check(xdsMain, u"Multiprogetto"_s, u"LREGSMULTIPROGETTO"_s, u"xdcMultiprogetto"_s, p);
  xdcMultiprogetto->setEnabled(false);
  xdcRatei13 = check(xdsMain, u"13ma a ratei"_s, u"IREGSRATEI13MA"_s, u"xdcRatei13"_s, p);
  xdcLiqDaAltri = check(xdsMain, u"Liq. da altri"_s, u"LREGSLIQDAALTRI"_s, u"xdcLiqDaAltri"_s, p);
  xdcCalcolata = check(xdsMain, u"Calcolata"_s, u"LREGSCALCOLATA"_s, u"xdcCalcolata"_s, p);
  xdcManuale = check(xdsMain, u"Manuale"_s, u"LREGSMODMANUALE"_s, u"xdcManuale"_s, p);
  xdcImportata = check(xdsMain, u"Importata"_s, u"LREGSIMPORTATO"_s, u"xdcImportata"_s, p);
  for (QWidget *w :
       {static_cast<QWidget *>(xdcCalcolata), static_cast<QWidget *>(xdcManuale), static_cast<QWidget *>(xdcImportata)})
    w->setEnabled(false);
  gbDma =
      new QGroupBox(u" Periodo di riferimento per denunce mensili  \r\n(se precedente al mese di liquidazione)"_s, p);
  gbDma->setObjectName(u"gbDma"_s);
  xddDmaDal = dateEdit(xdsMain, u"DREGSDMADAL"_s, u"xddDmaDal"_s, gbDma);
  xddDmaAl = dateEdit(xdsMain, u"DREGSDMAAL"_s, u"xddDmaAl"_s, gbDma);
  auto *dma = new QFormLayout(gbDma);
  dma->addRow(u"Dal"_s, xddDmaDal);
  dma->addRow(u"al"_s, xddDmaAl);
  xdePosInps = edit(xdsMain, u"SREGSPOSINPS"_s, u"xdePosInps"_s, p);
  xdePatInail = edit(xdsMain, u"SREGSPATINAIL"_s, u"xdePatInail"_s, p);
  laPosInps = new QLabel(u"Posizione INPS"_s, p);
  laPatInail = new QLabel(u"PAT INAIL"_s, p);
}

// Two columns of labelled rows, the flags in a grid of three under the amounts.
void TfrzunRegs::disponiControlli() {
  QWidget *p = tsDetail;
  auto pair = [p](QWidget *a, const QString &sep, QWidget *b) {
    auto *h = new QHBoxLayout;
    h->addWidget(a);
    h->addWidget(new QLabel(sep, p));
    h->addWidget(b);
    return h;
  };
  auto *left = new QFormLayout;
  left->addRow(u"Categoria"_s, xdlCategoria);
  left->addRow(u"Pos. giuridica"_s, xdlPosGiuridica);
  left->addRow(u"Qualifica"_s, xdlQualifica);
  left->addRow(u"Anzianità"_s, xdeAnzianita);
  auto *servizio = pair(xdeOreServizio, u":"_s, xdeMinutiServizio);
  servizio->addWidget(new QLabel(u"su "_s, p));
  servizio->addWidget(xdeSuOre);
  left->addRow(u"Ore servizio"_s, servizio);
  left->addRow(u"Giorni liquidati"_s, xdeGiorni);
  left->addRow(u"Giorni TFR"_s, xdeGiorniTFR);
  left->addRow(u"Periodo dal"_s, pair(xddDal, u"al"_s, xddAl));
  auto *ore = pair(xdeOre, u":"_s, xdeMinuti);
  ore->addWidget(new QLabel(u"(Compensi accessori)"_s, p));
  left->addRow(u"Totale ore"_s, ore);
  left->addRow(u"Tipo IRPEF"_s, xdlIRPEF);
  left->addRow(u"Progetto"_s, xdlProgetto);
  left->addRow(u"Conto"_s, xdlConto);
  left->addRow(u"Sotto conto"_s, xdlSottoConto);
  left->addRow(u"Gruppo"_s, xdeGruppo);
  left->addRow(u"Ril. Oneri"_s, xdlOneri);
  left->addRow(u"Note"_s, xdmNote);
  auto *right = new QFormLayout;
  right->addRow(u"Totale lordo"_s, xdeLordo);
  right->addRow(u"Rit. pr.ass."_s, xdeRitPrev);
  right->addRow(u"Rit. erariali/IVA"_s, xdeRitErariali);
  right->addRow(u"Rit. varie"_s, xdeRitVarie);
  right->addRow(u"Conguaglio fiscale"_s, xdeConguaglio);
  right->addRow(u"Totale netto"_s, xdeNetto);
  right->addRow(u"Di cui acconti"_s, xdeAcconti);
  right->addRow(u"Pagato"_s, xddPagato);
  right->addRow(gbDma);
  right->addRow(laPosInps, xdePosInps);
  right->addRow(laPatInail, xdePatInail);
  auto *checks = new QGridLayout;
  int i = 0;
  for (QWidget *c :
       {static_cast<QWidget *>(xdcExpTFR), static_cast<QWidget *>(xdcPartTime), static_cast<QWidget *>(xdcChiusura),
        static_cast<QWidget *>(xdcMultiprogetto), static_cast<QWidget *>(xdcRatei13),
        static_cast<QWidget *>(xdcLiqDaAltri), static_cast<QWidget *>(xdcCalcolata), static_cast<QWidget *>(xdcManuale),
        static_cast<QWidget *>(xdcImportata)}) {
    checks->addWidget(c, i / 3, i % 3);
    ++i;
  }
  right->addRow(checks);
  auto *cols = new QHBoxLayout;
  cols->addLayout(left, 1);
  cols->addLayout(right, 1);
  auto *detailLayout = qobject_cast<QVBoxLayout *>(tsDetail->layout());
  if (!detailLayout)
    detailLayout = new QVBoxLayout(tsDetail);
  detailLayout->addLayout(cols);
  detailLayout->addStretch();
}

void TfrzunRegs::collegaRicerche() {
  // The sub-account and the kind of supply are chosen in their search windows
  // only: a letter or digit opens it, other keys do nothing; Backspace or
  // Delete takes the kind of supply away.
  auto apreRicerca = [](QKeyEvent *key) { return !key->text().isEmpty() && key->text().at(0).isLetterOrNumber(); };
  auto passa = [](QKeyEvent *key) { return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab; };
  xdlSottoConto->OnKeyPress = [this, apreRicerca, passa](QKeyEvent *key) {
    if (apreRicerca(key)) {
      xdlSottoConto->Search();
      return true;
    }
    return !passa(key);
  };
  xdlOneri->OnKeyPress = [this, apreRicerca, passa](QKeyEvent *key) {
    if (apreRicerca(key)) {
      xdlOneri->Search();
      return true;
    }
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
      if (!xdlOneri->ReadOnly() && !xqcMain->ReadOnly() && xdsMain->BeginWrite()) {
        xqcMain->FieldByName(u"IREGSSUPPLMAT"_s)->Clear();
        xdlOneri->Refresh();
      }
      return true;
    }
    return !passa(key);
  };
  for (TZqDBLookupEdit *l : {xdlCategoria, xdlPosGiuridica, xdlQualifica, xdlSottoConto})
    l->OnSearchPrepare = [](TfmZqSearch *search) { TZunUtil::SetupSearchColumns(search); };
  xdlOneri->OnSearchPrepare = [](TfmZqSearch *search) { search->SetColumn(1, u"Tipo supplenza"_s, 400, false, true); };
}

void TfrzunRegs::collegaUscite() {
  // Checked as the office leaves them.
  auto *uscita = new TZqExitCheck(this, [this](QWidget *control) -> QString {
    if (!xqcMain->Active() || xqcMain->State() == TZqDataSetState::Browse)
      return QString();
    xdsMain->UpdateRecord();
    TZqClientDataSet &ds = *xqcMain;
    if (control == xddDmaDal || control == xddDmaAl) {
      const QDate d = ds.FieldByName(control == xddDmaDal ? u"DREGSDMADAL"_s : u"DREGSDMAAL"_s)->AsDate();
      return d.isValid() ? ControllaRiferimento(d) : QString();
    }
    if (control == xdeMinuti || control == xdeMinutiServizio)
      return ControllaMinuti(ds.FieldByName(control == xdeMinuti ? u"MINUTI"_s : u"MINUTI_SERVIZIO"_s)->Value());
    if (control == xdeGruppo)
      return ControllaGruppo(xdeGruppo->text());
    return QString();
  });
  for (QWidget *w :
       {static_cast<QWidget *>(xddDmaDal), static_cast<QWidget *>(xddDmaAl), static_cast<QWidget *>(xdeMinuti),
        static_cast<QWidget *>(xdeMinutiServizio), static_cast<QWidget *>(xdeGruppo)})
    uscita->Watch(w);
}

// Every write goes through the checks and the host window's steps; what was
// written tells the overview and the host afterwards.
void TfrzunRegs::collegaDataSet() {
  xqcMain->BeforePost = [this](TZqClientDataSet &ds) { controlla(ds); };
  xqcMain->BeforeExecute = [this](TZqQueryCollection &, TZqQueryProp &prop) { primaDi(prop); };
  xqcMain->AfterExecute = [this](TZqQueryCollection &, TZqQueryProp &prop) {
    if (prop.Kind == int(TZqUpdateKind::Insert))
      m_inserita = true;
    if (prop.Kind == int(TZqUpdateKind::Delete))
      m_eliminata = true;
    m_scritta = true;
    if (OnDopo)
      OnDopo(prop);
  };
  xqcMain->AfterApplyUpdates = [this](TZqClientDataSet &) {
    const bool inserita = m_inserita, eliminata = m_eliminata, scritta = m_scritta;
    m_inserita = m_eliminata = m_scritta = false;
    if (inserita) {
      IdRegistrazione = intOpt(*xqcMain, u"IREGSID"_s);
      xqcMain->SetParam(u"IREGSID"_s, IdRegistrazione);
      // The overview cell (in memory only) shows the new registration.
      if (DataSetQuadro) {
        const QString nn = u"%1"_s.arg(Mese, 2, 10, QLatin1Char('0'));
        DataSetQuadro->Edit();
        DataSetQuadro->FieldByName(u"IMESID"_s + nn)->SetAsInteger(2);
        DataSetQuadro->FieldByName(u"IREGSID"_s + nn)->SetAsInteger(IdRegistrazione);
        DataSetQuadro->Post();
        DataSetQuadro->MergeChangeLog();
      }
      if (OnInserita)
        OnInserita(IdRegistrazione);
    } else if (eliminata) {
      if (DataSetQuadro) {
        const QString nn = u"%1"_s.arg(Mese, 2, 10, QLatin1Char('0'));
        DataSetQuadro->Edit();
        DataSetQuadro->FieldByName(u"IMESID"_s + nn)->SetAsInteger(0);
        DataSetQuadro->FieldByName(u"IREGSID"_s + nn)->Clear();
        DataSetQuadro->Post();
        DataSetQuadro->MergeChangeLog();
      }
      m_chiusa = true;
      if (OnEliminata)
        OnEliminata();
    } else if (scritta && OnScritta) {
      OnScritta();
    }
  };
  connect(xdsMain, &TZqDataSource::stateChanged, this, [this] { statoCambiato(); });
}

TfrzunRegs::~TfrzunRegs() {
  disconnect(xdsMain, nullptr, this, nullptr);
  xqcMain->BeforePost = nullptr;
  xqcMain->BeforeExecute = nullptr;
  xqcMain->AfterExecute = nullptr;
  xqcMain->AfterApplyUpdates = nullptr;
}

void TfrzunRegs::ShowPosizioniLul(bool visible) {
  for (QWidget *w : {static_cast<QWidget *>(xdePosInps), static_cast<QWidget *>(xdePatInail),
                     static_cast<QWidget *>(laPosInps), static_cast<QWidget *>(laPatInail)})
    w->setVisible(visible);
}

void TfrzunRegs::SetDateDma(bool stipendiale) {
  gbDma->setVisible(stipendiale);
}

void TfrzunRegs::SetRegistrazione(TZqField *campoMese) {
  ZQ_ASSERT(campoMese, u"Cella del quadro non indicata"_s);
  Mese = campoMese->FieldName().right(2).toInt();
  DataSetQuadro = campoMese->DataSet();
  const int cos = intOpt(*DataSetQuadro, u"ICOSID"_s);
  Stipendiale = cos == 10001 || cos == 10002;
  SetDateDma(Stipendiale);
  if (!m_ricerche) {
    // The look-ups of the header, once.
    TZunUtil::LoadLookupSql(u"QRY_CAL"_s, *xdlCategoria);
    TZunUtil::LoadLookupSql(u"QRY_TNO"_s, *xdlPosGiuridica);
    TZunUtil::LoadLookupSql(u"QRY_QAR"_s, *xdlQualifica);
    TZunUtil::LoadLookupSql(u"QRY_CNT"_s, *xdlConto);
    TZunUtil::LoadLookupSql(u"QRY_SCNT_NETTI"_s, *xdlSottoConto);
    TZunUtil::LoadLookupSql(u"QRY_ONERI_TIP"_s, *xdlOneri);
    xdlSottoConto->OnGetSearchSql = [this] {
      return TZunUtil::GetSottocontiSql(*xdlSottoConto, intOpt(*xqcMain, u"ICNTID"_s));
    };
    xdlSottoConto->OnSearchPrepare = [](TfmZqSearch *search) { TZunUtil::SetupSearchColumns(search); };
    if (ProgettoCorrente)
      ProgettoCorrente->SetupLookupEdit(*xdlProgetto);
    xdlIRPEF->LoadList(TZunUtil::GetSql(u"QRY_RIRP"_s, u"EXECUTE"_s), true, xqcMain->Connection());
    m_ricerche = true;
  }
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(u"QRY_REGS"_s, *xqcMain);
  IdRegistrazione = campoMese->IsNull() ? 0 : campoMese->AsInteger();
  xqcMain->SetParam(u"IREGSID"_s, IdRegistrazione);
  xqcMain->Open();
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqFieldDef &def = xqcMain->Fields(i)->Def();
    def.required = false;
    def.readOnly = false;
  }
  // The totals read as amounts ("1.234,56"), not as the stored figure.
  for (const QString &f : {u"FREGSTOTALELORDO"_s, u"FREGSTOTRITPADIP"_s, u"FREGSTOTRITERA"_s, u"FREGSTOTRITVARIE"_s,
                           u"CONGUAGLIO"_s, u"FREGSTOTALENETTO"_s, u"FREGSTOTACCONTI"_s})
    if (TZqField *field = xqcMain->FindField(f))
      field->Def().displayFormat = u"#,##0.00"_s;
  // The edits, filled as the query opened, show them so.
  emit xqcMain->dataChanged();
  xqcMain->FieldByName(u"IREGSGRUPPO"_s)->Def().displayLabel = u"Gruppo"_s;
  BindDetailEdits();
  if (IdRegistrazione <= 0) {
    xdsMain->Append();
    xqcMain->FieldByName(u"ICNTID"_s)->SetValue(DataSetQuadro->FieldByName(u"ICNTID"_s)->Value());
    xqcMain->FieldByName(u"LREGSMULTIPROGETTO"_s)->SetAsInteger(0);
    // The payroll record's category, position, qualification and hours as a start.
    auto persona = TzunVarFond::LeggiPersona(intOpt(*DataSetQuadro, u"IACOMID"_s));
    if (!persona->IsEmpty()) {
      const struct {
        const char *from, *to;
      } campi[] = {
          {"ICALID", "ICALID"}, {"ITNOID", "ITNOID"}, {"IQARID", "IQARID"}, {"IACOMOREPREVISTE", "IREGSSUORE"}};
      for (const auto &c : campi)
        if (TZqField *f = persona->FindField(QString::fromLatin1(c.from)))
          xqcMain->FieldByName(QString::fromLatin1(c.to))->SetValue(f->Value());
    }
    emit xqcMain->dataChanged();
  }
}

QString TfrzunRegs::ControllaRiferimento(const QDate &edited) const {
  const QDate dal = xqcMain->FieldByName(u"DREGSDMADAL"_s)->AsDate();
  const QDate al = xqcMain->FieldByName(u"DREGSDMAAL"_s)->AsDate();
  return TzunVarAcc::CheckRiferimento(edited, dal, al, QDate(zunAnnoCorrente(), Mese, 1));
}

QString TfrzunRegs::ControllaMinuti(const QVariant &minutes) {
  if (minutes.isNull() || !minutes.isValid())
    return QString();
  const int m = minutes.toInt();
  return m < 0 || m > 59 ? u"Campo orario non valido."_s : QString();
}

QString TfrzunRegs::ControllaGruppo(const QString &text) {
  bool ok = false;
  const int g = text.trimmed().toInt(&ok);
  if (!ok || g <= 0)
    return u"Valore non valido per il campo \"Gruppo\""_s;
  return QString();
}

void TfrzunRegs::controlla(TZqClientDataSet &ds) {
  if (const QString msg = ControllaGruppo(ds.FieldByName(u"IREGSGRUPPO"_s)->AsString()); !msg.isEmpty())
    throw EMevWarning(msg);
  for (const QString &f : {u"MINUTI"_s, u"MINUTI_SERVIZIO"_s})
    if (const QString msg = ControllaMinuti(ds.FieldByName(f)->Value()); !msg.isEmpty())
      throw EMevWarning(msg);
  for (const QString &f : {u"DREGSDMADAL"_s, u"DREGSDMAAL"_s}) {
    const QDate d = ds.FieldByName(f)->AsDate();
    if (d.isValid())
      if (const QString msg = ControllaRiferimento(d); !msg.isEmpty())
        throw EMevWarning(msg);
  }
}

void TfrzunRegs::primaDi(TZqQueryProp &prop) {
  // The host's steps first: the liquidation removal, which may refuse the write.
  if (OnPrimaDi)
    OnPrimaDi(prop);
  if (prop.Kind == int(TZqUpdateKind::Delete))
    return;
  TZqClientDataSet &ds = *xqcMain;
  TZunUtil::SetQueryProp(prop, u"IREGSTOTALEORE"_s, minuti(ds, u"ORE"_s, u"MINUTI"_s));
  TZunUtil::SetQueryProp(prop, u"IREGSORESERVIZIO"_s, minuti(ds, u"ORE_SERVIZIO"_s, u"MINUTI_SERVIZIO"_s));
  TZunUtil::SetQueryProp(prop, u"LREGSMODMANUALE"_s, 1);
  if (prop.Kind != int(TZqUpdateKind::Insert))
    return;
  if (!prop.HasValue(u"IREGSID"_s))
    TZunUtil::SetQueryProp(prop, u"IREGSID"_s, xqcMain->GenerateID(u"TREGS_REGISTROSTIP"_s));
  TZunUtil::SetQueryProp(prop, u"IDWGID"_s, TZunUtil::GetIstitutoId());
  TZunUtil::SetQueryProp(prop, u"IACOMID"_s, DataSetQuadro->FieldByName(u"IACOMID"_s)->Value());
  TZunUtil::SetQueryProp(prop, u"ICOTID"_s, DataSetQuadro->FieldByName(u"ICOTID"_s)->Value());
  TZunUtil::SetQueryProp(prop, u"IANFID"_s, zunAnfIdCorrente());
  TZunUtil::SetQueryProp(prop, u"IMESID"_s, Mese);
  TZunUtil::SetQueryProp(prop, u"LREGSCALCOLATA"_s, 0);
  TZunUtil::SetQueryProp(prop, u"LREGSIMPORTATO"_s, 0);
  for (const QString &f : {u"LREGSEXPCUD"_s, u"LREGSEXPTFR"_s, u"LREGSPARTTIME"_s, u"LREGSCHIUSURA"_s,
                           u"LREGSLIQDAALTRI"_s, u"IREGSSUPPLMAT"_s})
    if (ds.FieldByName(f)->IsNull())
      TZunUtil::SetQueryProp(prop, f, 0);
}

void TfrzunRegs::statoCambiato() {
  if (!xqcMain->Active() || m_chiusa)
    return;
  const TZqDataSetState state = xqcMain->State();
  if (state == TZqDataSetState::Browse && xqcMain->IsEmpty() && IdRegistrazione <= 0) {
    // A new registration cancelled: nothing to show.
    m_chiusa = true;
    if (OnAnnullata)
      OnAnnullata();
    return;
  }
  if (state == TZqDataSetState::Insert)
    xqcMain->FieldByName(u"IREGSRATEI13MA"_s)->SetAsInteger(parametroScuola(u"IPACORATEI13MA"_s) == 1 ? 1 : 0);
}
