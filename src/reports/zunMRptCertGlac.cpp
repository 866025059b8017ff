// The INPS separate-management statement of the certification module: for
// each chosen person of the separate-management appointment types, the INPS
// taxable of each month with its whole rate, the contribution due, the share
// of it above the limit for the workers flagged on their payroll record, the
// days of the month the relationship covers, and the contributions paid.
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZunUUtil.h"
#include "zunCContesto.h"
#include "zunFMultiSelect.h"
#include "zunMRptCert.h"

#include <QDate>

#include <tuple>

using namespace Qt::StringLiterals;

namespace {
constexpr int kRiceInpsOI = 3;
constexpr int kRiceInpsPT = 13;
} // namespace

void TdmZunRptCert::creaGestioneSeparata() {
  cdsGlacEle = new TZqClientDataSet(this);
  cdsGlacEle->setObjectName(u"cdsGlacEle"_s);
  cdsGlacDett = new TZqClientDataSet(this);
  cdsGlacDett->setObjectName(u"cdsGlacDett"_s);
  cdsGlarVers = new TZqClientDataSet(this);
  cdsGlarVers->setObjectName(u"cdsGlarVers"_s);
  xrfGlac = new TZqfrDBDataSet(u"xrfGlac"_s, this);
  xrfGlac->DataSet = cdsGlacEle;
  xrfGlac->SelectForm = u"TfmzunAnaMultiSelect"_s;
  xrfGlac->ShowSelectForm = true;
  xrfGlac->OpenDataSource = false;
  xrfGlac->CloseDataSource = true;
  xrfGlac->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { xrfGlacBeforeSelectForm(d, f); };
  xrfGlac->OnAfterSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { xrfGlacAfterSelectForm(d, f); };
  for (auto [ds, name, data] :
       {std::tuple{&frdGlac, u"frdGlac"_s, cdsGlacDett}, std::tuple{&frdGlar, u"frdGlar"_s, cdsGlarVers}}) {
    *ds = new TZqfrDBDataSet(name, this);
    (*ds)->DataSet = data;
    (*ds)->OpenDataSource = false;
    (*ds)->CloseDataSource = false;
  }
  cdsGlacEle->AfterOpen = [this](TZqClientDataSet &) { m_glacCorrente = 0; };
  cdsGlacEle->AfterScroll = [this](TZqClientDataSet &row) {
    if (!row.Active() || row.IsEmpty() || row.Eof())
      return;
    const int id = row.FieldByName(u"IACOMID"_s)->AsInteger();
    if (!InElenco(id))
      return;
    AvanzaAttesa(row, id, u"Prospetto INPS gestione separata"_s);
    if (id == m_glacCorrente)
      return;
    m_glacCorrente = id;
    ApriGlac(row);
  };
}

void TdmZunRptCert::xrfGlacBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  NomeReport = dataSet.objectName();
  AttesaFatti.clear();
  CreaParametri();
  cdsGlarVers->Close();
  caricaElenco(dataSet, form, u"QRY_GLAC_ELE"_s, {TMevCalcola::GetTipiNominaGestioneSeparata()},
               {{u"IANFID"_s, zunAnfIdCorrente()},
                {u"IDWGID"_s, TZunUtil::GetIstitutoId()},
                {u"RICE_COD_INPS_OI"_s, kRiceInpsOI},
                {u"RICE_COD_INPS_PT"_s, kRiceInpsPT}});
}

void TdmZunRptCert::xrfGlacAfterSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  m_glacCorrente = 0;
  // The payments are there before the copy of the choice builds the first person.
  if (form && form->ModalResult() == IDOK)
    ApriVersamentiGlac();
  AfterSelectForm(dataSet, form);
}

void TdmZunRptCert::ApriVersamentiGlac() {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_GLAR_VERS"_s, QString(), {TMevCalcola::GetTipiNominaGestioneSeparata()});
  q.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  q.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  q.SetParam(u"RICE_COD_INPS_OI"_s, kRiceInpsOI);
  q.SetParam(u"RICE_COD_INPS_PT"_s, kRiceInpsPT);
  cdsGlarVers->Close();
  cdsGlarVers->ClearFieldDefs();
  TMevSql::Open(q, *cdsGlarVers);
  cdsGlarVers->SetFilter(u"IACOMID=0"_s);
  cdsGlarVers->SetFiltered(true);
}

void TdmZunRptCert::ApriGlac(TZqClientDataSet &person) {
  const int acomId = person.FieldByName(u"IACOMID"_s)->AsInteger();
  TZqQuery q;
  TMevSql::Load(q, u"QRY_GLAC_DETT"_s, QString(), {TMevCalcola::GetTipiNominaGestioneSeparata()});
  q.SetParam(u"IACOMID"_s, acomId);
  q.SetParam(u"RICE_COD_INPS_OI"_s, kRiceInpsOI);
  q.SetParam(u"RICE_COD_INPS_PT"_s, kRiceInpsPT);
  TZqClientDataSet &dett = *cdsGlacDett;
  dett.Close();
  dett.ClearFieldDefs();
  TMevSql::Open(q, dett);
  for (int i = 0; i < dett.FieldCount(); ++i)
    dett.Fields(i)->Def().required = false;
  const bool eccedenze = person.FieldByName(u"LACOMCATTEDRA"_s)->AsInteger() == 1;
  const QDate inizio = person.FieldByName(u"DACOMINIRAPP"_s)->AsDate();
  const QDate fine = person.FieldByName(u"DACOMFINERAPP"_s)->AsDate();
  const int anno = zunAnnoCorrente();
  auto nelMese = [anno](const QDate &d, int mese) { return d.isValid() && d.year() == anno && d.month() == mese; };
  for (dett.First(); !dett.Eof(); dett.Next()) {
    const int mese = dett.FieldByName(u"IMESID"_s)->AsInteger();
    dett.Edit();
    const Currency dovuto = TMevCalcola::CalcPercentuale(2, dett.FieldByName(u"ALIQUOTA"_s)->AsFloat(),
                                                         dett.FieldByName(u"IMPONIBILE"_s)->AsCurrency());
    dett.FieldByName(u"DOVUTO"_s)->SetAsCurrency(dovuto);
    if (eccedenze)
      dett.FieldByName(u"ECCEDENZE"_s)->SetAsCurrency(TMevCalcola::RoundCurrency(2, dovuto.mulDiv(1, 3)));
    if (mese >= 1 && mese <= 12) {
      const QDate primo(anno, mese, 1);
      dett.FieldByName(u"DAL"_s)->SetAsDate(nelMese(inizio, mese) ? inizio : primo);
      dett.FieldByName(u"AL"_s)->SetAsDate(nelMese(fine, mese) ? fine : primo.addDays(primo.daysInMonth() - 1));
    }
    dett.Post();
  }
  dett.MergeChangeLog();
  dett.First();
  if (cdsGlarVers->Active()) {
    cdsGlarVers->SetFilter(u"IACOMID=%1"_s.arg(acomId));
    cdsGlarVers->SetFiltered(true);
    cdsGlarVers->First();
  }
}
