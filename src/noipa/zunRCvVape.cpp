#include "zunRCvVape.h"
#include "MevCExcept.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqFormBuilder.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "ZunMCv.h"
#include "zunCCCNL.h"
#include "zunCContesto.h"
#include "zunCFamiglieCompenso.h"
#include "zunMCvImpServizi.h"
#include "zunUCalcoli.h"
#include "zunUCalcoliFond.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace campi;

namespace {
constexpr int kTacoCalcSciopero = 1; // absence types whose days are a strike
} // namespace

TfrZunCvVape::TfrZunCvVape(QWidget *parent) : TfrZunVapeBase(parent) {
  setObjectName(u"frZunCvVape"_s);
  SetDeferApply(true);
  // The first period of a contract covers the whole contract.
  auto defaults = xqcMain->OnNewRecord;
  xqcMain->OnNewRecord = [this, defaults](TZqClientDataSet &ds) {
    const bool first = ds.RecordCount() == 0;
    if (first && m_contratto) {
      ds.FieldByName(u"DVAPEDAL"_s)->SetAsDate(GetDataDal());
      ds.FieldByName(u"DVAPEAL"_s)->SetAsDate(GetDataAl());
    }
    if (defaults)
      defaults(ds);
  };
}

TfrZunCvVape::~TfrZunCvVape() {
  xqcMain->OnNewRecord = nullptr;
}

QString TfrZunCvVape::GetSiglaTipoAssenza(int column) {
  const QString sigla = TfrZunVapeBase::GetSiglaTipoAssenza(column);
  return sigla == u"S.A."_s ? u"SA/Sc."_s : sigla;
}

QString TfrZunCvVape::GetCampoRiduzione(int absenceType) const {
  // Days of strike go under type 8's column where the table has that type;
  // otherwise under their own, rather than failing the contract.
  if (absenceType == 6) {
    const QString colonna8 = TfrZunVapeBase::GetCampoRiduzione(8);
    if (!colonna8.isEmpty())
      return colonna8;
  }
  return TfrZunVapeBase::GetCampoRiduzione(absenceType);
}

void TfrZunCvVape::SetupColonne() {
  TfrZunVapeBase::SetupColonne();
  for (const char *field : {"IVAPEOREECCNC", "LVAPECATTEDRA", "LVAPEPARTTIME", "IVAPESETTINPS", "IVAPEGIORNIINPS"})
    if (TZqField *f = xqcMain->FindField(QString::fromLatin1(field)))
      f->Def().visible = false;
  for (int i = 0; i < Colonne().size(); ++i)
    if (Colonne()[i].tipoCalcolo == kTacoCalcSciopero)
      if (TZqField *f = xqcMain->FindField(u"IVARDGIORNIORE"_s + TzunVapeBase::Suffisso(i + 1)))
        f->Def().visible = false;
  grDati->Refresh();
}

TzunVapeBase::Master TfrZunCvVape::SetJoinMaster() {
  return {u" JOIN TCVC_CONTRATTI CVC ON CVC.ICVCID=VAPE.ICVCID"_s, u" AND CVC.ICVCID=:ICVCID"_s, u"ICVCID"_s,
          m_contrattoId, u" AND VAPE.ICVCID=:ICVCID"_s};
}

QDate TfrZunCvVape::GetDataDal() {
  return m_contratto ? dateOpt(*m_contratto, u"DCVCINICOMPETENZA"_s) : QDate();
}

QDate TfrZunCvVape::GetDataAl() {
  return m_contratto ? dateOpt(*m_contratto, u"DCVCFINCOMPETENZA"_s) : QDate();
}

int TfrZunCvVape::ShowGiorniDaLiquidare() {
  int days = m_contratto ? intOpt(*m_contratto, u"GIORNI"_s) : 0;
  if (days == 0)
    days = TdmZUnCv::GiorniNelMese(GetDataDal(), GetDataAl());
  paGiorni->setText(u"Giorni da liquidare: %1"_s.arg(days));
  return days;
}

void TfrZunCvVape::SetContratto(TZqClientDataSet &contratto, TZqClientDataSet &persona, bool readOnly, TdmZUnCv &cv) {
  m_contratto = TzunVapeBase::CopiaRiga(contratto);
  m_persona = TzunVapeBase::CopiaRiga(persona);
  m_cv = &cv;
  m_readOnly = readOnly;
  m_contrattoId = intOf(contratto, u"ICVCID"_s);
  SetMasterId(m_contrattoId);
  const QDate start = GetDataDal();
  m_anno = start.year();
  const int month = start.month();
  // The agreement of the contract's own month, whatever year the program is on.
  if (CCNLCorrente)
    CCNLCorrente->SetMeseAnno(month, m_anno);
  const int days = ShowGiorniDaLiquidare();
  SetVariazione(intOpt(persona, u"IACOMOREPREVISTE"_s), intOpt(contratto, u"IQARID"_s), intOpt(persona, u"IACOMID"_s),
                month, days);
  Carica();
  xqcMain->SetReadOnly(readOnly);
  ShowGiorniDaLiquidare();
}

void TfrZunCvVape::InsertSeVuoto() {
  if (m_readOnly || !xqcMain->Active() || !xqcMain->IsEmpty())
    return;
  xqcMain->Append();
}

void TfrZunCvVape::CheckTotaliGiorni(const TzunVapeBase::Totali &totals) {
  if (!IsInterattivo() || totals.giorni == GiorniDaLiquidare())
    return;
  const QDate start = GetDataDal();
  const TContrattiNelMese analisi = TContrattiNelMese::Create(totals.giorni, start.month(), start.year(), m_contrattoId,
                                                              intOpt(*m_persona, u"IACOMID"_s));
  QString text;
  if (analisi.GiorniMese() != 30 && analisi.Sovrapposti()) {
    text = u"Il totale dei giorni non è congruente con il numero di giorni da liquidare\r\n"
           u"Essendo in presenza di periodi sovrapposti il programma non è in grado di valutarne la congruenza."_s;
  } else if (analisi.GiorniMese() != 30 && analisi.Verificabile()) {
    const int available = analisi.GetGiorniDisponibili();
    if (totals.giorni == available)
      return;
    text = totals.giorni > available ? u"ATTENZIONE: il totale dei giorni liquidati nel mese supera i 30 giorni."_s
                                     : u"ATTENZIONE: il totale dei giorni liquidati nel mese è incongruente."_s;
  } else {
    throw EMevWarning(u"Il totale dei giorni non è congruente con il numero di giorni da liquidare"_s);
  }
  if (ZqMessageBox(text + u"\r\nContinuare comunque ?"_s, MB_YESNO | MB_ICONWARNING) != IDYES)
    throw EZqAbort();
}

void TfrZunCvVape::RicalcolaVoci() {
  ZQ_ASSERT(m_contratto && m_persona && m_cv && m_contrattoId > 0, u"Periodi non aperti"_s);
  TZqClientDataSet &periods = *xqcMain;
  if (periods.State() != TZqDataSetState::Browse)
    periods.Post();
  if (periods.IsEmpty()) {
    ZqMessageBox(u"Nessun orario/riduzione da applicare"_s, MB_OK | MB_ICONWARNING);
    return;
  }
  // The check of the days runs even when no period changed.
  if (periods.ChangeCount() == 0)
    CheckTotaliGiorni(SumGiorniINPS());
  TZqClientDataSet &person = *m_persona;
  const int month = GetDataDal().month();
  const int acomId = intOpt(person, u"IACOMID"_s);
  m_cv->CloseVoci();

  TZqTransaction tr;
  tr.Start();
  ApplyMain();
  if (CCNLCorrente)
    CCNLCorrente->SetMeseAnno(month, m_anno);
  auto ccnl = ApriCCNL(acomId, month);
  TzunCalcolaFond::DeleteVociNonApplicabili(*ccnl, person);
  ccnl->First();
  auto types = ApriTesto(u"QRY_TACO_CALC"_s);
  // A contract has no strike deduction item to carry a day of strike: the day
  // comes off the items the type reduces, at its pay percentage, like any
  // other unpaid absence. Left as a strike it would be paid in full.
  for (types->First(); !types->Eof(); types->Next())
    if (intOpt(*types, u"ITACOTIPOCALCOLO"_s) == kTacoCalcSciopero) {
      types->Edit();
      types->FieldByName(u"ITACOTIPOCALCOLO"_s)->SetAsInteger(0);
      types->Post();
    }
  auto typeItems = ApriTesto(u"QRY_TTACOCOMR_CALC"_s);
  auto typeLines = ApriTesto(u"QRY_TACORICE_CALC"_s);
  std::unique_ptr<TZqClientDataSet> rows;
  {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_CV_VACR_PERIODI"_s);
    q.SetParam(u"ICVCID"_s, m_contrattoId);
    rows = ApriDataSet(q);
  }
  TZqClientDataSet salary;
  ApriStipendioMese(salary, person, acomId, month);
  TzunCalcola::BuildVociAsti(*rows, salary, acomId, month, COMR_CV_ANF, GiorniDaLiquidare());
  auto lines = ApriRitenuteVoci(-1);
  const TzunTabelleFond tables{ccnl.get(), types.get(), typeItems.get(), typeLines.get(), &salary};
  {
    // The periods are stored already: no check of theirs runs while the engine walks them.
    auto beforePost = periods.BeforePost;
    periods.BeforePost = nullptr;
    try {
      TzunCalcolaFond::CalcVociStipendio(periods, *rows, &person, *lines, tables);
    } catch (...) {
      periods.BeforePost = beforePost;
      throw;
    }
    periods.BeforePost = beforePost;
  }
  // Strike hours come off the basic pay, which must stay above zero.
  TZqClientDataSet strikeSum;
  TzunCalcolaFond::OpenScioperiSum(strikeSum, QString(), u"ICVCID"_s, m_contrattoId);
  strikeSum.First();
  const Currency strike = strikeSum.IsEmpty() ? Currency() : curOpt(strikeSum, u"SCIOPERO"_s).rounded(2);
  if (strike > Currency()) {
    const bool found = TMevCalcola::LocateCodice(*rows, u"ICOMRID"_s, COMR_CV_STIPENDIO);
    if (!found || !(curOpt(*rows, u"FVACRLORDO"_s) - strike > Currency()))
      throw EZqError(u"Errore interno: la trattenuta per sciopero del contratto %1 supera lo stipendio (voce %2)."_s
                         .arg(m_contrattoId)
                         .arg(COMR_CV_STIPENDIO));
    rows->Edit();
    rows->FieldByName(u"FVACRLORDO"_s)->SetAsCurrency(curOpt(*rows, u"FVACRLORDO"_s) - strike);
    rows->Post();
  }
  // Holidays are paid only when the contract says so; in the dialog the
  // office confirms the days, without it they are computed.
  if (intOpt(*m_contratto, u"ICVCFERIELIQ"_s) == 1)
    m_cv->CalcolaFerie(*m_contratto, person, IsInterattivo(), *rows);
  else if (TMevCalcola::LocateCodice(*rows, u"ICOMRID"_s, COMR_CV_FERIE))
    TzunCalcolaFond::SetImportoVoce(*rows, COMR_CV_FERIE, 0, Currency(), Currency());
  ScriviVoci(*rows);
  // The thirteenth month follows the periods' days: a contract typed in the
  // window or whose periods changed is never left with a stale one.
  m_cv->CalcolaTredicesima(m_contrattoId);
  m_cv->SaveVoci();
  tr.Commit();
}

// ---- the contract of a service

int TfrZunCvVape::CreaDaServizio(TdmZunCvImpServizi &imp, TZqClientDataSet &servizio, bool ferie, TdmZUnCv &cv) {
  TZqClientDataSet &opzioni = *imp.cdsImpPar;
  const int id = cv.InsertContratto(servizio, ferie, opzioni);
  cv.InsertVoci(id);
  TZqClientDataSet contratto, persona;
  {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_CV_CVC_SER"_s);
    q.SetParam(u"ICVCID"_s, id);
    TMevSql::Open(q, contratto);
    contratto.First();
    TZqQuery p;
    TMevSql::Load(p, u"QRY_CV_ACOM"_s);
    p.SetParam(u"IACOMID"_s, intOf(contratto, u"IACOMID"_s));
    TMevSql::Open(p, persona);
    persona.First();
  }
  cv.CloseVoci();
  cv.SetVociReadOnly(false);

  // Without owner: no dialog, no question; the days copied stay as counted.
  TfrZunCvVape f(nullptr);
  f.SetSoloLettura(true);
  f.SetContratto(contratto, persona, false, cv);
  TZqClientDataSet &periodi = *f.xqcMain;
  TZqClientDataSet &estratti = *imp.cdsVard;
  for (estratti.First(); !estratti.Eof(); estratti.Next()) {
    periodi.Append();
    for (int i = 0; i < estratti.FieldCount(); ++i) {
      TZqField *da = estratti.Fields(i);
      if (TZqField *a = periodi.FindField(da->FieldName()); a && a->FieldName() != u"IVAPEID"_s && !a->Def().readOnly)
        a->SetValue(da->Value());
    }
    const int servite = intOpt(periodi, u"IVAPEORESERVIZIO"_s);
    periodi.FieldByName(u"LVAPECATTEDRA"_s)
        ->SetAsInteger(servite >= intOpt(periodi, u"IVAPEOREPREVISTE"_s) * 60 ? 1 : 0);
    if (estratti.FieldByName(u"ASS_PRES"_s)->AsString() == u"A"_s &&
        estratti.FieldByName(u"PERCENTUALE"_s)->AsInteger() != 100) {
      imp.LocateTipoAssenza();
      const int tipo = imp.xqcTaco->FieldByName(u"ITACOID"_s)->AsInteger();
      const QString nn = f.GetCampoRiduzione(tipo);
      if (nn.isEmpty())
        throw EZqError(
            u"Errore interno: tipo assenza %1 senza colonna di riduzione nei periodi del contratto %2."_s.arg(tipo).arg(
                id));
      periodi.FieldByName(u"IVARDGIORNIORE"_s + nn)->SetAsFloat(estratti.FieldByName(u"IVAPEGIORNI"_s)->AsInteger());
    }
    periodi.Post();
  }
  f.Ricalcola();
  cv.CalcolaTredicesima(id);
  cv.SaveVoci();
  return id;
}

// ---- "Periodi"

TfmZunCvVape::TfmZunCvVape(QWidget *parent) : QDialog(parent) {
  setObjectName(u"fmZunCvVape"_s);
  setWindowTitle(u"Periodi"_s);
  auto *layout = new QVBoxLayout(this);
  frPeriodi = new TfrZunCvVape(this);
  layout->addWidget(frPeriodi);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  btApplica = new QPushButton(u"Applica"_s, this);
  btApplica->setAutoDefault(false);
  btAnnulla = new QPushButton(u"Annulla"_s, this);
  btAnnulla->setAutoDefault(false);
  buttons->addWidget(btApplica);
  buttons->addWidget(btAnnulla);
  layout->addLayout(buttons);
  connect(btApplica, &QPushButton::clicked, this, &TfmZunCvVape::applica);
  connect(btAnnulla, &QPushButton::clicked, this, &TfmZunCvVape::reject);
}

void TfmZunCvVape::showEvent(QShowEvent *event) {
  if (!event->spontaneous())
    zqWidenForColumns(*this, *frPeriodi->Grid());
  QDialog::showEvent(event);
}

void TfmZunCvVape::applica() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    frPeriodi->Ricalcola();
  } catch (const EZqAbort &) {
    QApplication::restoreOverrideCursor();
    return;
  } catch (const std::exception &e) {
    QApplication::restoreOverrideCursor();
    ZqMessageBox(QString::fromUtf8(e.what()), MB_OK | MB_ICONERROR);
    return;
  }
  QApplication::restoreOverrideCursor();
  accept();
}

void TfmZunCvVape::reject() {
  if (!m_readOnly &&
      ZqMessageBox(u"Premendo il tasto annulla le voci stipendiali non saranno ricalcolate e potrebbero non essere "
                   u"congruenti.\r\nContinuare comunque ?"_s,
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  QDialog::reject();
}

bool TfmZunCvVape::Execute(TZqClientDataSet &contratto, TZqClientDataSet &persona, bool readOnly, TdmZUnCv &cv,
                           QWidget *parent) {
  TfmZunCvVape dlg(parent);
  dlg.m_readOnly = readOnly;
  dlg.frPeriodi->SetContratto(contratto, persona, readOnly, cv);
  const int screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size().width() : 916;
  dlg.resize(std::min(screen - 20, 896), dlg.sizeHint().height());
  if (readOnly) {
    dlg.btApplica->setEnabled(false);
    dlg.btAnnulla->setText(u"Chiudi"_s);
  } else {
    dlg.frPeriodi->InsertSeVuoto();
  }
  if (OnShow) {
    dlg.show();
    OnShow(dlg);
    return dlg.result() == QDialog::Accepted;
  }
  return dlg.exec() == QDialog::Accepted;
}

// ---- "Voci stipendiali"

TfmZunCvVoci::TfmZunCvVoci(TZqClientDataSet &voci, QWidget *parent) : TfmZqOkCancDlg(parent) {
  setObjectName(u"fmZunCvVoci"_s);
  setWindowTitle(u"Voci stipendiali"_s);
  struct Colonna {
    const char *field, *label, *format;
  };
  // The code and the text as wide as the contract's items have them; an
  // amount room for its digits.
  static constexpr Colonna colonne[] = {
      {"SCOMRCODNOIPA", "Assegno", ""}, {"SCOMRSDESC", "Descrizione", ""}, {"FVACRLORDO", "Importo", "0.00"}};
  for (int i = 0; i < voci.FieldCount(); ++i) {
    TZqFieldDef &def = voci.Fields(i)->Def();
    def.visible = false;
    for (const Colonna &c : colonne)
      if (def.name == QLatin1String(c.field)) {
        def.visible = true;
        def.displayLabel = QString::fromLatin1(c.label);
        def.displayFormat = QString::fromLatin1(c.format);
        def.readOnly = def.name != u"FVACRLORDO"_s;
        if (def.name == u"FVACRLORDO"_s)
          def.displayWidth = 12;
      }
  }
  m_src = new TZqDataSource(this);
  m_src->SetDataSet(&voci);
  grVoci = new TZqDBGrid(m_src, this);
  grVoci->setObjectName(u"grVoci"_s);
  grVoci->SetFixedColumns(2);
  for (int c = 0; c < 2; ++c)
    grVoci->resizeColumnToContents(c);
  Form().Add(grVoci);
}

void TfmZunCvVoci::showEvent(QShowEvent *event) {
  if (!event->spontaneous())
    zqWidenForColumns(*this, *grVoci);
  TfmZqOkCancDlg::showEvent(event);
}

TfmZunCvVoci::~TfmZunCvVoci() {
  m_src->SetDataSet(nullptr);
}

bool TfmZunCvVoci::Execute(TZqClientDataSet &voci, bool readOnly, QWidget *parent) {
  TfmZunCvVoci dlg(voci, parent);
  dlg.grVoci->SetReadOnly(readOnly);
  if (OnShow) {
    dlg.show();
    OnShow(dlg);
    voci.CheckBrowseMode();
    return dlg.result() == QDialog::Accepted;
  }
  const bool ok = dlg.exec() == QDialog::Accepted;
  voci.CheckBrowseMode();
  return ok;
}
