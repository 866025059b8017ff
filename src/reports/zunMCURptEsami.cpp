// The State-exam commission costs of the year: travel by role and distance
// class (each person counted once per role and class), the function pay of
// each role, the total, and the preliminary work of the ordinary commissions.
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "ZqRptFR.h"
#include "ZunUUtil.h"
#include "zunCRpt.h"
#include "zunMCURpt.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Pay items of the exam accessories: function pay of internal and external
// commissioners and of presidents, travel of the four distance classes, and
// the preliminary work.
enum : int {
  COMR_ESA_FI = 57,
  COMR_ESA_FE = 58,
  COMR_ESA_FP = 59,
  COMR_ESA_T1 = 60,
  COMR_ESA_T2 = 61,
  COMR_ESA_T3 = 62,
  COMR_ESA_T4 = 63,
  COMR_ESA_ALTRI = 53
};

} // namespace

const QStringList &TOneriEsame::Ruoli() {
  static const QStringList ruoli{u"PRESIDENTI"_s, u"COMMISSARI_INT"_s, u"COMMISSARI_EST"_s};
  return ruoli;
}

const QStringList &TOneriEsame::Classi() {
  static const QStringList classi{u"30"_s, u"60"_s, u"100"_s, u"OLTRE_100"_s};
  return classi;
}

void TOneriEsame::CreaRecord(TZqClientDataSet &record) {
  using T = TZqFieldType;
  record.Close();
  record.ClearFieldDefs();
  for (const QString &ruolo : Ruoli())
    for (const QString &classe : Classi()) {
      record.AddFieldDef(u"NUM_"_s + ruolo + u'_' + classe, T::Integer);
      record.AddFieldDef(u"TRASF_"_s + ruolo + u'_' + classe, T::Currency);
    }
  for (const QString &ruolo : Ruoli())
    record.AddFieldDef(u"COMP_"_s + ruolo, T::Currency);
  record.AddFieldDef(u"NUM_PERSONALE_PRELIMINARI"_s, T::Integer);
  record.AddFieldDef(u"COMP_PRELIMINARI"_s, T::Currency);
  record.AddFieldDef(u"TOTALE"_s, T::Currency);
  record.CreateDataSet();
  record.Append();
  for (int i = 0; i < record.FieldCount(); ++i) {
    TZqField *f = record.Fields(i);
    if (f->DataType() == T::Integer)
      f->SetAsInteger(0);
    else
      f->SetAsCurrency(Currency());
  }
  record.Post();
}

bool TOneriEsame::Vuoto(TZqClientDataSet &record) {
  if (record.IsEmpty())
    return true;
  for (int i = 0; i < record.FieldCount(); ++i) {
    TZqField *f = record.Fields(i);
    if (f->DataType() == TZqFieldType::Integer ? f->AsInteger() != 0 : !f->AsCurrency().isZero())
      return false;
  }
  return true;
}

void TOneriEsame::CalcTrasferteCompensi(int anfId, int tipoComm, TZqClientDataSet &record) {
  record.First();
  record.Edit();
  Currency totale;
  // The pairs (role and class, person) already counted.
  QSet<QString> contati;
  const auto aggiungi = [&record](const QString &campo, Currency importo) {
    TZqField *f = record.FieldByName(campo);
    f->SetAsCurrency(f->AsCurrency() + importo);
  };
  const auto conta = [&record](const QString &campo) {
    TZqField *f = record.FieldByName(campo);
    f->SetAsInteger(f->AsInteger() + 1);
  };

  TZqQuery q;
  TZunUtil::LoadSql(u"QRY_CU_RPT_ONERI_ESA_TRASF"_s, q);
  q.SetParam(u"IANFID"_s, anfId);
  q.SetParam(u"ICOMRID_T1"_s, int(COMR_ESA_T1));
  q.SetParam(u"ICOMRID_T2"_s, int(COMR_ESA_T2));
  q.SetParam(u"ICOMRID_T3"_s, int(COMR_ESA_T3));
  q.SetParam(u"ICOMRID_T4"_s, int(COMR_ESA_T4));
  q.SetParam(u"IVAESTIPOCOMM"_s, tipoComm);
  q.Exec();
  const QStringList colonne{u"IACOMID_PRESIDENTI"_s, u"IACOMID_COMMISSARI_INT"_s, u"IACOMID_COMMISSARI_EST"_s};
  while (q.Next()) {
    const int voce = q.Value(u"ICOMRID"_s).toInt();
    if (voce < COMR_ESA_T1 || voce > COMR_ESA_T4)
      continue;
    const QString classe = Classi().at(voce - COMR_ESA_T1);
    const Currency trasferta = Currency::fromVariant(q.Value(u"TRASFERTA"_s));
    // The role of the row: the first one set; a row with none is an
    // internal commissioner's.
    QString ruolo = Ruoli().at(1);
    for (int r = 0; r < colonne.size(); ++r)
      if (!q.Value(colonne.at(r)).isNull()) {
        ruolo = Ruoli().at(r);
        break;
      }
    aggiungi(u"TRASF_"_s + ruolo + u'_' + classe, trasferta);
    totale += trasferta;
    bool qualcuno = false;
    for (int r = 0; r < colonne.size(); ++r) {
      const QVariant id = q.Value(colonne.at(r));
      if (id.isNull())
        continue;
      qualcuno = true;
      const QString campo = u"NUM_"_s + Ruoli().at(r) + u'_' + classe;
      if (!contati.contains(campo + u'/' + id.toString())) {
        contati.insert(campo + u'/' + id.toString());
        conta(campo);
      }
    }
    if (!qualcuno && voce == COMR_ESA_T1)
      conta(u"NUM_COMMISSARI_INT_30"_s);
  }

  TZunUtil::LoadSql(u"QRY_CU_RPT_ONERI_ESA_COMP"_s, q);
  q.SetParam(u"IANFID"_s, anfId);
  q.SetParam(u"ICOMRID_FI"_s, int(COMR_ESA_FI));
  q.SetParam(u"ICOMRID_FE"_s, int(COMR_ESA_FE));
  q.SetParam(u"ICOMRID_FP"_s, int(COMR_ESA_FP));
  q.SetParam(u"IVAESTIPOCOMM"_s, tipoComm);
  q.Exec();
  if (q.Next())
    for (const QString &ruolo : Ruoli()) {
      const Currency comp = Currency::fromVariant(q.Value(u"COMP_"_s + ruolo));
      aggiungi(u"COMP_"_s + ruolo, comp);
      totale += comp;
    }
  record.FieldByName(u"TOTALE"_s)->SetAsCurrency(totale);

  // The preliminary work belongs to the ordinary commissions and stays out
  // of the total.
  if (tipoComm == 0) {
    TZunUtil::LoadSql(u"QRY_CU_RPT_ONERI_ESA_PRE"_s, q);
    q.SetParam(u"IANFID"_s, anfId);
    q.SetParam(u"COMR_ESA_ALTRI"_s, int(COMR_ESA_ALTRI));
    q.Exec();
    if (q.Next()) {
      record.FieldByName(u"NUM_PERSONALE_PRELIMINARI"_s)->SetAsInteger(q.Value(0).toInt());
      record.FieldByName(u"COMP_PRELIMINARI"_s)->SetAsCurrency(Currency::fromVariant(q.Value(1)));
    }
  }
  record.Post();
}

void TdmZunCURpt::CreaOneriEsame() {
  cdsOneriEsame = new TZqClientDataSet(this);
  cdsOneriEsame->setObjectName(u"cdsOneriEsame"_s);
  cdsOneriEsame_P = new TZqClientDataSet(this);
  cdsOneriEsame_P->setObjectName(u"cdsOneriEsame_P"_s);
  xrfOneriEsame = new TZqfrDBDataSet(u"xrfOneriEsame"_s, this);
  xrfOneriEsame->DataSet = cdsOneriEsame;
  // One record of the year: no selection window, the module fills it in
  // the step before it.
  xrfOneriEsame->ShowSelectForm = true;
  xrfOneriEsame->OpenDataSource = false;
  xrfOneriEsame->DoAfterSelect = false;
  xrfOneriEsame->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) {
    xrfOneriEsameBeforeSelectForm(d, f);
  };
  frdOneriEsame_P = new TZqfrDBDataSet(u"frdOneriEsame_P"_s, this);
  frdOneriEsame_P->DataSet = cdsOneriEsame_P;
  frdOneriEsame_P->OpenDataSource = false;
}

void TdmZunCURpt::xrfOneriEsameBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  NomeReport = dataSet.objectName();
  CreaParametri(3);
  const int anf = AnnoFinanziarioCorrente ? AnnoFinanziarioCorrente->Id() : 0;
  cdsParametri->Edit();
  cdsParametri->FieldByName(u"ANNO"_s)->SetAsInteger(
      AnnoFinanziarioCorrente ? AnnoFinanziarioCorrente->GetAnno().toInt() : 0);
  cdsParametri->Post();
  TOneriEsame::CreaRecord(*cdsOneriEsame);
  TOneriEsame::CalcTrasferteCompensi(anf, 0, *cdsOneriEsame);
  TOneriEsame::CreaRecord(*cdsOneriEsame_P);
  TOneriEsame::CalcTrasferteCompensi(anf, 1, *cdsOneriEsame_P);
  // A year without any exam commission has no record to print.
  if (TOneriEsame::Vuoto(*cdsOneriEsame) && TOneriEsame::Vuoto(*cdsOneriEsame_P))
    cdsOneriEsame->EmptyDataSet();
  if (form)
    form->SkipSelection();
}
