// The per-person statements of the certification module: the pension fund,
// the 730 rows, the IIS base of the INPDAP contribution, the extraordinary
// family bonus, the DL 66/2014 income credit and the 2022 bonuses. Each runs
// on the employee choice, loaded with the statement's own list of people; the
// details of a person are read when the report reaches that person.
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZunUUtil.h"
#include "zunCContesto.h"
#include "zunFMultiSelect.h"
#include "zunFWizBase.h"
#include "zunMRptCert.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

constexpr int kGruppo730 = 4;
constexpr int kGruppoBonus66 = 5;
constexpr int kRiceInpdap = 2;
constexpr int kVoceBonusStraord = 10052;
constexpr int kVoceBonus200 = 10072;
constexpr int kVoceBonus150 = 10073;
// Pension-fund contributions: fixed, variable and one-off.
constexpr int kRiceFpcFissa = 14;
constexpr int kRiceFpcVariabile = 15;
constexpr int kRiceFpcUnaTantum = 16;
// The share of the IIS that the statement prints.
constexpr double kPercIis = 18.0;

TZqfrDBDataSet *dettaglio(const QString &name, TZqClientDataSet *data, QObject *owner) {
  auto *ds = new TZqfrDBDataSet(name, owner);
  ds->DataSet = data;
  ds->OpenDataSource = false;
  ds->CloseDataSource = false;
  return ds;
}

TZqClientDataSet *dataset(const QString &name, QObject *owner) {
  auto *ds = new TZqClientDataSet(owner);
  ds->setObjectName(name);
  return ds;
}

// Opens the loaded statement into the dataset, its columns as they come.
void apri(TZqQuery &q, TZqClientDataSet &ds) {
  ds.Close();
  ds.ClearFieldDefs();
  TMevSql::Open(q, ds);
  for (int i = 0; i < ds.FieldCount(); ++i)
    ds.Fields(i)->Def().required = false;
}

// The wait window's caption of each statement: its title.
QString titoloDich(const QString &report) {
  if (report == u"xrfFPC"_s)
    return u"Estratto conto fondo pensione"_s;
  if (report == u"xrf730"_s)
    return u"Prospetto rimborsi e trattenute 730"_s;
  if (report == u"xrfIIS118"_s)
    return u"Quota IIS imponibile INPDAP (18%)"_s;
  if (report == u"xrfBonusEle"_s)
    return u"Bonus straordinario famiglie"_s;
  if (report == u"xrfBonus66Ele"_s)
    return u"Riepilogo Bonus DL 66 2014, Art. 1"_s;
  return u"Bonus 200 e 150 euro 2022"_s;
}

} // namespace

void TdmZunRptCert::creaDichiarazioni() {
  cdsDichEle = dataset(u"cdsDichEle"_s, this);
  cdsFPCEc = dataset(u"cdsFPCEc"_s, this);
  scd730Voci = dataset(u"scd730Voci"_s, this);
  cdsIIS118 = dataset(u"cdsIIS118"_s, this);
  cdsBonus = dataset(u"cdsBonus"_s, this);
  cdsBonus66 = dataset(u"cdsBonus66"_s, this);
  frdFPCEc = dettaglio(u"frdFPCEc"_s, cdsFPCEc, this);
  frd730Voci = dettaglio(u"frd730Voci"_s, scd730Voci, this);
  frdIIS118 = dettaglio(u"frdIIS118"_s, cdsIIS118, this);
  frdBonus = dettaglio(u"frdBonus"_s, cdsBonus, this);
  frdBonus66 = dettaglio(u"frdBonus66"_s, cdsBonus66, this);
  TZqfrDBDataSet **reports[] = {&xrfFPC, &xrf730, &xrfIIS118, &xrfBonusEle, &xrfBonus66Ele, &xrfBonus200};
  const QString names[] = {u"xrfFPC"_s,      u"xrf730"_s,        u"xrfIIS118"_s,
                           u"xrfBonusEle"_s, u"xrfBonus66Ele"_s, u"xrfBonus200"_s};
  for (int i = 0; i < 6; ++i) {
    auto *ds = new TZqfrDBDataSet(names[i], this);
    ds->DataSet = cdsDichEle;
    ds->SelectForm = u"TfmzunAnaMultiSelect"_s;
    ds->ShowSelectForm = true;
    ds->OpenDataSource = false;
    ds->CloseDataSource = true;
    ds->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { DichBeforeSelectForm(d, f); };
    ds->OnAfterSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { DichAfterSelectForm(d, f); };
    *reports[i] = ds;
  }
  // The details hold one person at a time: they are read again whenever the
  // renderer reaches another person, on its second pass over the list too.
  cdsDichEle->AfterOpen = [this](TZqClientDataSet &) { m_dichCorrente = 0; };
  cdsDichEle->AfterScroll = [this](TZqClientDataSet &row) {
    if (!row.Active() || row.IsEmpty() || row.Eof())
      return;
    dettagliDich(row);
  };
}

void TdmZunRptCert::DichBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  NomeReport = dataSet.objectName();
  AttesaFatti.clear();
  CreaParametri();
  const int anf = zunAnfIdCorrente();
  const int scuola = TZunUtil::GetIstitutoId();
  if (NomeReport == u"xrfFPC"_s) {
    caricaElenco(dataSet, form, u"QRY_FPC_EC_ELE"_s, {}, {{u"IDWGID"_s, scuola}});
  } else if (NomeReport == u"xrf730"_s) {
    caricaElenco(dataSet, form, u"QRY_730_RPT_ELE"_s, {},
                 {{u"IANFID"_s, anf}, {u"IDWGID"_s, scuola}, {u"COMR_GRUPPO_730"_s, kGruppo730}});
  } else if (NomeReport == u"xrfIIS118"_s) {
    caricaElenco(dataSet, form, u"QRY_IIS_118_ELE"_s, {},
                 {{u"IANFID"_s, anf}, {u"IDWGID"_s, scuola}, {u"IRICEID"_s, kRiceInpdap}});
  } else if (NomeReport == u"xrfBonusEle"_s) {
    caricaElenco(dataSet, form, u"QRY_ADET_BF_RPT_ELE"_s, {}, {{u"IANFID"_s, anf}, {u"IDWGID"_s, scuola}});
  } else if (NomeReport == u"xrfBonus66Ele"_s) {
    const int mese = QDate::currentDate().month();
    cdsParametri->FieldByName(u"IMESID"_s)->SetAsInteger(mese);
    cdsParametri->FieldByName(u"IMESIDA"_s)->SetAsInteger(mese);
    if (TfmZunWizBase::ExecuteWizBase(new TfmZunWizMeseDaA(), cdsParametri, nullptr,
                                      u"Riepilogo Bonus DL 66 2014, Art. 1"_s, HelpContext)
            .isEmpty()) {
      form->CancelSelection();
      return;
    }
    if (cdsParametri->State() != TZqDataSetState::Browse)
      cdsParametri->Post();
    caricaElenco(dataSet, form, u"QRY_BONUS66_RPT_ELE"_s, {},
                 {{u"IANFID"_s, anf},
                  {u"IDWGID"_s, scuola},
                  {u"COMR_GRUPPO_BONUS66"_s, kGruppoBonus66},
                  {u"IMESID"_s, cdsParametri->FieldByName(u"IMESID"_s)->AsInteger()},
                  {u"IMESIDA"_s, cdsParametri->FieldByName(u"IMESIDA"_s)->AsInteger()}});
  } else if (NomeReport == u"xrfBonus200"_s) {
    caricaElenco(dataSet, form, u"QRY_ACOM_BONUS2022_RPT_ELE"_s, {},
                 {{u"IANFID"_s, anf},
                  {u"IDWGID"_s, scuola},
                  {u"ICOMRID200"_s, kVoceBonus200},
                  {u"ICOMRID150"_s, kVoceBonus150}});
  }
}

void TdmZunRptCert::DichAfterSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  m_dichCorrente = 0;
  AfterSelectForm(dataSet, form);
}

void TdmZunRptCert::dettagliDich(TZqClientDataSet &person) {
  // The pension fund follows the person through the years; the others the payroll record of the year.
  const bool fondo = NomeReport == u"xrfFPC"_s;
  TZqField *idField = person.FindField(fondo ? u"IANAPERID"_s : u"IACOMID"_s);
  if (!idField)
    return;
  const int id = idField->AsInteger();
  if (!InElenco(id))
    return;
  AvanzaAttesa(person, id, titoloDich(NomeReport));
  if (id == m_dichCorrente)
    return;
  m_dichCorrente = id;
  if (fondo)
    ApriFPC(id);
  else if (NomeReport == u"xrf730"_s)
    Apri730(id);
  else if (NomeReport == u"xrfIIS118"_s)
    ApriIIS118(id);
  else if (NomeReport == u"xrfBonusEle"_s)
    ApriBonus(id);
  else if (NomeReport == u"xrfBonus66Ele"_s)
    ApriBonus66(id);
}

void TdmZunRptCert::ApriFPC(int anaperId) {
  TZqQuery q, varr;
  TMevSql::Load(q, u"QRY_FPC_EC"_s);
  q.SetParam(u"IANAPERID"_s, anaperId);
  apri(q, *cdsFPCEc);
  TMevSql::Load(varr, u"QRY_FPC_EC_VARR"_s);
  TZqClientDataSet &ec = *cdsFPCEc;
  auto cur = [](TZqClientDataSet &ds, const char *f) { return ds.FieldByName(QString::fromLatin1(f))->AsCurrency(); };
  auto flt = [](TZqClientDataSet &ds, const char *f) { return ds.FieldByName(QString::fromLatin1(f))->AsFloat(); };
  auto setCur = [&ec](const char *f, Currency v) { ec.FieldByName(QString::fromLatin1(f))->SetAsCurrency(v); };
  auto setFlt = [&ec](const char *f, double v) { ec.FieldByName(QString::fromLatin1(f))->SetAsFloat(v); };
  for (ec.First(); !ec.Eof(); ec.Next()) {
    varr.SetParam(u"IREGSID"_s, ec.FieldByName(u"IREGSID"_s)->AsInteger());
    TZqClientDataSet linee;
    TMevSql::Open(varr, linee);
    ec.Edit();
    if (linee.Locate(u"IRICEID"_s, kRiceFpcFissa)) {
      // A contribution paid by the employer alone has no employee taxable.
      const Currency dip = cur(linee, "FVARRIMPONIBILEDIP");
      setCur("IMPONIBILE", dip.isZero() ? cur(linee, "FVARRIMPONIBILEAMM") : dip);
      setFlt("ALI_FISSA_DIP", flt(linee, "FVARRALIQUOTADIP"));
      setCur("RIT_FISSA_DIP", cur(linee, "FVARRRITDIP"));
      setFlt("ALI_FISSA_AMM", flt(linee, "FVARRALIQUOTAAMM"));
      setCur("RIT_FISSA_AMM", cur(linee, "FVARRRITAMM"));
    }
    if (linee.Locate(u"IRICEID"_s, kRiceFpcVariabile)) {
      setFlt("ALI_VAR_DIP", flt(linee, "FVARRALIQUOTADIP"));
      setCur("RIT_VAR_DIP", cur(linee, "FVARRRITDIP"));
    }
    if (linee.Locate(u"IRICEID"_s, kRiceFpcUnaTantum))
      setCur("UNA_TANTUM", cur(linee, "FVARRRITDIP"));
    ec.Post();
  }
  ec.MergeChangeLog();
  ec.First();
}

void TdmZunRptCert::Apri730(int acomId) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_730_RPT"_s);
  q.SetParam(u"IACOMID"_s, acomId);
  q.SetParam(u"COMR_GRUPPO_730"_s, kGruppo730);
  apri(q, *scd730Voci);
  scd730Voci->First();
}

void TdmZunRptCert::ApriIIS118(int acomId) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_IIS_118_IMP"_s);
  q.SetParam(u"IACOMID"_s, acomId);
  q.SetParam(u"IRICEID"_s, kRiceInpdap);
  apri(q, *cdsIIS118);
  TZqClientDataSet &iis = *cdsIIS118;
  for (iis.First(); !iis.Eof(); iis.Next()) {
    TZqField *imp = iis.FieldByName(u"IMPONIBILE"_s);
    iis.Edit();
    imp->SetAsCurrency(TMevCalcola::CalcPercentuale(2, kPercIis, imp->AsCurrency()));
    iis.Post();
  }
  iis.MergeChangeLog();
  iis.First();
}

void TdmZunRptCert::ApriBonus(int acomId) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_ADET_BF_RPT_IMP"_s);
  q.SetParam(u"IACOMID"_s, acomId);
  q.SetParam(u"COMR_BONUS_STRAORD"_s, kVoceBonusStraord);
  apri(q, *cdsBonus);
  TZqClientDataSet &b = *cdsBonus;
  for (b.First(); !b.Eof(); b.Next()) {
    const int condizione = b.FieldByName(u"CONDIZIONE"_s)->AsInteger();
    // The conditions are the letters of the law's list: 1 "a", 2 "b" ...
    if (condizione < 1 || condizione > 26)
      continue;
    b.Edit();
    b.FieldByName(u"CONDIZIONE_C"_s)->SetAsString(QString(QChar(u'a' + condizione - 1)));
    b.Post();
  }
  b.MergeChangeLog();
  b.First();
}

void TdmZunRptCert::ApriBonus66(int acomId) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_BONUS66_RPT"_s);
  q.SetParam(u"IACOMID"_s, acomId);
  q.SetParam(u"COMR_GRUPPO_BONUS66"_s, kGruppoBonus66);
  q.SetParam(u"IMESID"_s, cdsParametri->FieldByName(u"IMESID"_s)->AsInteger());
  q.SetParam(u"IMESIDA"_s, cdsParametri->FieldByName(u"IMESIDA"_s)->AsInteger());
  apri(q, *cdsBonus66);
  cdsBonus66->First();
}
