#include "zunFImportCheck.h"
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCTipiNomina.h"
#include "ZqApplication.h"
#include "ZqClassRegistry.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "ZqWaitCursor.h"
#include "ZunUUtil.h"
#include "zunCFamiglieCompenso.h"
#include "zunUCalcoliFond.h"
#include "zunUCopieRitenute.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace Qt::StringLiterals;

std::function<void(int)> TfmZunImportCheck::OnPasso;

namespace {

void passo(int n) {
  if (TfmZunImportCheck::OnPasso)
    TfmZunImportCheck::OnPasso(n);
}

Currency curVal(const QVariant &v) {
  return Currency::fromVariant(v);
}

} // namespace

TfmZunImportCheck::TfmZunImportCheck(QWidget *parent) : TfmZqOkCancDlg(parent) {
  setObjectName(u"fmZunImportCheck"_s);
  setWindowTitle(u"Controllo dati importati"_s);
  OkButton()->setVisible(false);
  CancelButton()->setVisible(false);
  lbOperazione = new QLabel(Body());
  lbOperazione->setObjectName(u"lbOperazione"_s);
  lbOperazione->setAlignment(Qt::AlignCenter);
  QFont f = lbOperazione->font();
  f.setBold(true);
  lbOperazione->setFont(f);
  pbImport = new QProgressBar(Body());
  pbImport->setObjectName(u"pbImport"_s);
  pbImport->setRange(0, 100);
  pbImport->setValue(0);
  Form().Add(lbOperazione).Add(pbImport);
  buEsegui = AddButton(u"Esegui"_s);
  buEsegui->setObjectName(u"buEsegui"_s);
  buInterrompi = AddButton(u"Interrompi"_s);
  buInterrompi->setObjectName(u"buInterrompi"_s);
  buInterrompi->setEnabled(false);
  buChiudi = AddButton(u"Chiudi"_s);
  buChiudi->setObjectName(u"buChiudi"_s);
  connect(buEsegui, &QPushButton::clicked, this, [this] {
    try {
      Esegui();
    } catch (...) {
      zqShowException(std::current_exception());
    }
  });
  connect(buInterrompi, &QPushButton::clicked, this, [this] { m_interrompi = true; });
  connect(buChiudi, &QPushButton::clicked, this, [this] { close(); });
}

TfmZunImportCheck::~TfmZunImportCheck() = default;

void TfmZunImportCheck::Register() {
  zqRegisterClass(u"TfmZunImportCheck"_s, [](QWidget *p) { return new TfmZunImportCheck(p); });
}

void TfmZunImportCheck::closeEvent(QCloseEvent *event) {
  // Not while the check runs.
  if (!buChiudi->isEnabled()) {
    event->ignore();
    return;
  }
  TfmZqOkCancDlg::closeEvent(event);
}

void TfmZunImportCheck::reject() {
  if (buChiudi->isEnabled())
    TfmZqOkCancDlg::reject();
}

void TfmZunImportCheck::ShowProgress(int position, int maximum, const QString &text) {
  if (!text.isEmpty())
    lbOperazione->setText(text);
  if (maximum > 0)
    pbImport->setMaximum(maximum);
  if (position > 0)
    pbImport->setValue(std::min(position, pbImport->maximum()));
  QApplication::processEvents();
  if (m_interrompi)
    throw EMevUserAbort();
}

int TfmZunImportCheck::Esegui() {
  TZqTransaction tr;
  if (!tr.StartTransaction()) {
    ZqMessageBox(u"Impossibile avviare la transazione sul database: il controllo non è stato eseguito."_s,
                 MB_ICONERROR);
    return -1;
  }
  m_interrompi = false;
  buEsegui->setEnabled(false);
  buChiudi->setEnabled(false);
  buInterrompi->setEnabled(true);
  int n = -1;
  QStringList riallineate;
  try {
    TZqWaitCursor wait;
    n = Controlla([this](int position, int maximum, const QString &text) { ShowProgress(position, maximum, text); },
                  &riallineate);
    if (n >= 0)
      tr.Commit();
    else
      tr.Rollback();
  } catch (...) {
    tr.Rollback();
    buChiudi->setEnabled(true);
    buInterrompi->setEnabled(false);
    throw;
  }
  buChiudi->setEnabled(true);
  buInterrompi->setEnabled(false);
  if (n >= 0 && !riallineate.isEmpty())
    ZqMessageBox(u"Ritenute discordanti riallineate nelle registrazioni importate:\r\n\r\n"_s +
                     riallineate.join(u"\r\n"_s),
                 MB_ICONWARNING);
  if (n >= 0)
    ZqMessageBox(u"Operazione eseguita con successo (%1)."_s.arg(n), MB_ICONWARNING);
  return n;
}

namespace {
void periodi(TZqQuery &q, const TfmZunImportCheck::Progresso &ShowProgress);
void chiusure(TZqQuery &q, const TfmZunImportCheck::Progresso &ShowProgress);
} // namespace

int TfmZunImportCheck::Controlla(const Progresso &ShowProgress, QStringList *riallineate) {
  TZqQuery q;
  // 1. Multi-project data.
  passo(1);
  ShowProgress(1, 2, u"Controllo Multiprogetto"_s);
  TZunUtil::LoadSql(u"QRY_IMP_CK_VARR_MULTI"_s, q);
  q.Exec();
  const bool incongruente = q.Next();
  ShowProgress(2, 2, u"Controllo multiprogetto"_s);
  if (incongruente) {
    ZqMessageBox(u"Riscontrata incongruenza sui dati importati.\r\nRilanciare l'import dello storico"_s, MB_ICONERROR);
    return -1;
  }
  // 2. Service periods of salary registrations.
  passo(2);
  periodi(q, ShowProgress);
  // 3. Surcharge taxables of closings.
  passo(3);
  chiusure(q, ShowProgress);
  // 4. Deductions.
  passo(4);
  ShowProgress(1, 2, u"Controllo detrazioni"_s);
  TZunUtil::LoadSql(u"QRY_IMP_CK_DETRAZIONI"_s, q);
  q.SetParam(u"RICE_COD_IRPEF"_s, RICE_COD_IRPEF);
  q.Exec();
  ShowProgress(2, 2, u"Controllo detrazioni"_s);
  // 5. The rows of a withholding in step with their whole line: the variation's
  // own line with the register's copy of it, the item lines adding up to it.
  // Each line brought in step is counted among the repairs, and its
  // registration named to the office.
  passo(5);
  ShowProgress(1, 2, u"Controllo copie delle ritenute"_s);
  const int copie = ZunCopieRitenute::Discordanti(true, riallineate);
  ShowProgress(2, 2, u"Controllo copie delle ritenute"_s);
  // 6. Multi-project cleanup.
  passo(6);
  ShowProgress(1, 2, u"Pulizia Multiprogetto"_s);
  TZunUtil::LoadSql(u"QRY_IMP_CK_PULIZIA"_s, q);
  q.Exec();
  const int n = q.RowsAffected() + copie;
  ShowProgress(2, 2, u"Pulizia Multiprogetto"_s);
  return n;
}

namespace {

void periodi(TZqQuery &q, const TfmZunImportCheck::Progresso &ShowProgress) {
  ShowProgress(0, 0, u"Controllo periodi"_s);
  TZqQueryCollection stipendi;
  TZunUtil::LoadCommandText(u"QRY_IMP_CK_STIPENDI"_s, stipendi, u"EXECUTE"_s);
  stipendi.SetParam(u"COS_STIPENDIO"_s, COS_STIPENDIO);
  stipendi.Open();
  const int count = stipendi.RecordCount();
  ShowProgress(0, count + 1, QString());
  const QString sql = TZunUtil::FormatSql(
      TZunUtil::GetSql(u"QRY_VAPE"_s, u"SELECT"_s),
      {QString(), u" JOIN TREGS_REGISTROSTIP REGS ON REGS.IREGSID=VAPE.IREGSID"_s, u" AND REGS.IREGSID=:IREGSID"_s});
  // Whether a registration has periods: a plain read; the periods dataset (its
  // fields) is opened once, empty, and takes the one period of each registration without.
  TZqQuery esiste;
  esiste.SetSQL(sql);
  TZqQueryCollection vape;
  vape.SetSQL(sql);
  vape.SetParam(u"IREGSID"_s, -1);
  vape.Open();
  for (int f = 0; f < vape.FieldCount(); ++f)
    vape.Fields(f)->Def().required = false;
  int i = 0;
  for (stipendi.First(); !stipendi.Eof(); stipendi.Next()) {
    ShowProgress(++i, 0, QString());
    const int regs = stipendi.FieldByName(u"IREGSID"_s)->AsInteger();
    esiste.SetParam(u"IREGSID"_s, regs);
    esiste.Exec();
    if (esiste.Next())
      continue;
    vape.EmptyDataSet();
    vape.Append();
    vape.FieldByName(u"IREGSID"_s)->SetAsInteger(regs);
    vape.FieldByName(u"IQARID"_s)->SetValue(stipendi.FieldByName(u"IQARID"_s)->Value());
    vape.FieldByName(u"IVAPEOREPREVISTE"_s)->SetValue(stipendi.FieldByName(u"IACOMOREPREVISTE"_s)->Value());
    vape.FieldByName(u"IVAPEGIORNI"_s)->SetValue(stipendi.FieldByName(u"IREGSGIORNI"_s)->Value());
    vape.FieldByName(u"IVAPEORESERVIZIO"_s)->SetValue(stipendi.FieldByName(u"IREGSORESERVIZIO"_s)->Value());
    vape.FieldByName(u"LVAPECATTEDRA"_s)->SetAsInteger(0);
    vape.FieldByName(u"LVAPEPARTTIME"_s)->SetValue(stipendi.FieldByName(u"LREGSPARTTIME"_s)->Value());
    vape.Post();
    TzunCalcolaFond::SavePeriodi(vape, nullptr, q, regs);
  }
  TZunUtil::LoadSql(u"QRY_IMP_CK_VAPE_UPD"_s, q);
  q.Exec();
  ShowProgress(count + 1, 0, QString());
}

void chiusure(TZqQuery &q, const TfmZunImportCheck::Progresso &ShowProgress) {
  ShowProgress(0, 0, u"Controllo chiusure"_s);
  TZqQueryCollection chiusure;
  TZunUtil::LoadCommandText(u"QRY_IMP_CK_CHIUSURE"_s, chiusure, u"EXECUTE"_s);
  chiusure.Open();
  ShowProgress(0, chiusure.RecordCount(), QString());
  const QString irpefSql = TZunUtil::FormatSql(TZunUtil::GetSql(u"QRY_IMP_CK_CH_VARR"_s, u"EXECUTE"_s),
                                               {u"%1,%2"_s.arg(RICE_COD_IRPEF).arg(RICE_COD_IRPEF_AM)});
  const QString addSql =
      TZunUtil::FormatSql(TZunUtil::GetSql(u"QRY_IMP_CK_CH_VARR"_s, u"EXECUTE"_s),
                          {u"%1,%2,%3"_s.arg(RICE_COD_ADD_COM).arg(RICE_COD_ADD_PRO).arg(RICE_COD_ADD_REG)});
  // Each statement prepared once for the whole loop.
  TZqQuery qIrpef, qAdd, qImp, qUpd;
  qIrpef.SetSQL(irpefSql);
  qAdd.SetSQL(addSql);
  TZunUtil::LoadSql(u"QRY_CHIUSURA_IMP_ADD"_s, qImp);
  TZunUtil::LoadSql(u"QRY_REGS_VARR_IRPEF_UPD"_s, qUpd);
  int i = 0;
  for (chiusure.First(); !chiusure.Eof(); chiusure.Next()) {
    ShowProgress(++i, 0, QString());
    const int regs = chiusure.FieldByName(u"IREGSID"_s)->AsInteger();
    const int acom = chiusure.FieldByName(u"IACOMID"_s)->AsInteger();
    const int mese = chiusure.FieldByName(u"IMESID"_s)->AsInteger();
    const int cot = chiusure.FieldByName(u"ICOTID"_s)->AsInteger();
    const int prec = TzunCalcolaFond::OpenChiusuraPrec(q, mese, acom);
    Currency irpef;
    qIrpef.SetParam(u"IREGSID"_s, regs);
    qIrpef.Exec();
    while (qIrpef.Next())
      irpef += curVal(qIrpef.Value(u"FVARRIMPONIBILEDIP"_s));
    struct Riga {
      int id = 0;
      Currency ritenuta;
      double aliquota = 0;
    };
    QMap<int, Riga> add;
    qAdd.SetParam(u"IREGSID"_s, regs);
    qAdd.Exec();
    while (qAdd.Next())
      add.insert(qAdd.Value(u"IRICEID"_s).toInt(),
                 {qAdd.Value(u"IVARRID"_s).toInt(), curVal(qAdd.Value(u"FVARRRITDIP"_s)),
                  qAdd.Value(u"FVARRALIQUOTADIP"_s).toDouble()});
    // The provincial line is read but never changed.
    for (int code : {RICE_COD_ADD_COM, RICE_COD_ADD_REG}) {
      if (!add.contains(code) || !(add[code].ritenuta > Currency()))
        continue;
      qImp.SetParam(u"IACOMID"_s, acom);
      qImp.SetParam(u"ICOTID"_s, cot);
      qImp.SetParam(u"MESE_CHIUS_PREC"_s, prec);
      qImp.SetParam(u"IMESID"_s, mese);
      qImp.SetParam(u"RICE_COD_IRPEF"_s, RICE_COD_IRPEF);
      qImp.SetParam(u"RICE_COD_IRPEF_AM"_s, RICE_COD_IRPEF_AM);
      qImp.SetParam(u"RICE_COD_ADD"_s, code);
      qImp.SetParam(u"TNO_COCOCO"_s, TNO_COCOCO);
      qImp.Exec();
      const Currency previous = qImp.Next() ? curVal(qImp.Value(0)) : Currency();
      qUpd.SetParam(u"IVARRID"_s, add[code].id);
      qUpd.SetParam(u"FVARRIMPONIBILEDIP"_s, QVariant::fromValue(previous + irpef));
      qUpd.SetParam(u"FVARRALIQUOTADIP"_s, add[code].aliquota);
      qUpd.SetParam(u"FVARRRITDIP"_s, QVariant::fromValue(add[code].ritenuta));
      qUpd.SetParam(u"FVARRDETRAZIONI"_s, QVariant::fromValue(Currency()));
      qUpd.Exec();
    }
  }
}

} // namespace
