// The tax card of an employee: the year's registrations of basic and
// collaborator pay with their IRPEF by brackets and the year-end adjustment,
// then the registered accessory variations with their IRPEF at the maximum
// rate and under separate taxation, their surcharges and advances, and the
// fiscal summary of the person. The summary starts from zero for every
// employee; the registrations add to it first, then the variations.
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "zunFMultiSelect.h"
#include "zunMCedolini.h"
#include "zunMCedoliniRitenute.h"
#include "zunUCalcoli.h"

#include <QCheckBox>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Compensation families: basic pay, collaborators, accessory pay.
constexpr int kCoFondamentali = 1;
constexpr int kCoCococo = 2;
constexpr int kCoAccessori = 3;

Currency cur(TZqQuery &q, const char *column) {
  return Currency::fromVariant(q.Value(QString::fromLatin1(column)));
}

Currency nonNegativo(Currency value) {
  return std::max(value, Currency());
}

} // namespace

void TdmZunCedolini::CreaSchedaFiscale() {
  cdsScfFond = new TZqClientDataSet(this);
  cdsScfFond->setObjectName(u"cdsScfFond"_s);
  qquScFFond = new TZqQueryCollection(this);
  qquScFFond->setObjectName(u"qquScFFond"_s);
  cdsScoFond = new TZqClientDataSet(this);
  cdsScoFond->setObjectName(u"cdsScoFond"_s);
  cdsScoAcc = new TZqClientDataSet(this);
  cdsScoAcc->setObjectName(u"cdsScoAcc"_s);
  cdsScfAcc = new TZqClientDataSet(this);
  cdsScfAcc->setObjectName(u"cdsScfAcc"_s);
  cdsScfRiepiloghi = new TZqClientDataSet(this);
  cdsScfRiepiloghi->setObjectName(u"cdsScfRiepiloghi"_s);
  qquScFAcc = new TZqQueryCollection(this);
  qquScFAcc->setObjectName(u"qquScFAcc"_s);

  // The printed cards: the chosen employees, and under each the rows of the cards asked for.
  cdsScF = new TZqClientDataSet(this);
  cdsScF->setObjectName(u"cdsScF"_s);
  cdsScfPar = new TZqClientDataSet(this);
  cdsScfPar->setObjectName(u"cdsScfPar"_s);
  xfrScF = new TZqfrDBDataSet(u"xfrScF"_s, this);
  xfrScF->DataSet = cdsScF;
  xfrScF->SelectForm = u"TfmzunScfMultiSelect"_s;
  xfrScF->ShowSelectForm = true;
  xfrScF->OpenDataSource = false;
  xfrScF->CloseDataSource = true;
  xfrScF->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { xfrScFBeforeSelectForm(d, f); };
  xfrScF->OnAfterSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { xfrScFAfterSelectForm(d, f); };
  const std::pair<TZqfrDBDataSet **, TZqClientDataSet *> dettagli[] = {
      {&frdScfPar, cdsScfPar},   {&frdScfFond, cdsScfFond},
      {&frdScfAcc, cdsScfAcc},   {&frdScfRiepiloghi, cdsScfRiepiloghi},
      {&frdScoFond, cdsScoFond}, {&frdScoAcc, cdsScoAcc}};
  for (const auto &[report, ds] : dettagli) {
    // The layouts name each detail after its client dataset, with "frd" in front of it.
    *report = new TZqfrDBDataSet(u"frd"_s + ds->objectName().mid(3), this);
    (*report)->DataSet = ds;
    (*report)->OpenDataSource = false;
    (*report)->CloseDataSource = false;
  }
  cdsScF->AfterScroll = [this](TZqClientDataSet &row) { cdsScFAfterScroll(row); };
  // A new list is a new print: nothing built for the last one serves it.
  cdsScF->AfterOpen = [this](TZqClientDataSet &) { fineLetturaSchede(); };
  cdsScF->AfterClose = [this](TZqClientDataSet &) { fineLetturaSchede(); };
}

void TdmZunCedolini::iniziaLetturaSchede() {
  if (m_letturaSchede)
    return;
  auto tr = std::make_unique<TZqTransaction>();
  if (tr->StartTransaction())
    m_letturaSchede = std::move(tr);
}

void TdmZunCedolini::fineLetturaSchede() {
  m_schedeCalcolate.clear();
  if (!m_letturaSchede)
    return;
  const std::unique_ptr<TZqTransaction> tr = std::move(m_letturaSchede);
  // Nothing was written in it; committing lets go of it without undoing
  // anything another scope may have joined to it meanwhile.
  if (qqoZqGlobConn && qqoZqGlobConn->Connected() && qqoZqGlobConn->TransactionDepth() > 0) {
    try {
      tr->Commit();
    } catch (...) {
      // A read that cannot be closed leaves nothing behind to keep.
    }
  }
}

void TdmZunCedolini::conservaScheda(int acomId) {
  SchedaCalcolata &s = m_schedeCalcolate[acomId];
  s.fond = cdsScfFond->SaveToBytes();
  s.acc = cdsScfAcc->SaveToBytes();
  s.riepiloghi = cdsScfRiepiloghi->SaveToBytes();
  s.scoFond = cdsScoFond->SaveToBytes();
  s.scoAcc = cdsScoAcc->SaveToBytes();
}

bool TdmZunCedolini::ripristinaScheda(int acomId) {
  const auto it = m_schedeCalcolate.constFind(acomId);
  if (it == m_schedeCalcolate.cend())
    return false;
  const std::pair<TZqClientDataSet *, const QByteArray *> righe[] = {{cdsScfFond, &it->fond},
                                                                     {cdsScfAcc, &it->acc},
                                                                     {cdsScfRiepiloghi, &it->riepiloghi},
                                                                     {cdsScoFond, &it->scoFond},
                                                                     {cdsScoAcc, &it->scoAcc}};
  for (const auto &[ds, bytes] : righe) {
    const auto saved = ds->AfterScroll;
    ds->AfterScroll = nullptr;
    ds->Close();
    ds->LoadFromBytes(*bytes, ds->objectName());
    ds->AfterScroll = saved;
    ds->First();
  }
  return true;
}

void TdmZunCedolini::xfrScFBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  NomeReport = dataSet.objectName();
  AttesaFatti.clear();
  auto *window = dynamic_cast<TfmzunMultiSelect *>(form);
  if (!window)
    return;
  TZqQueryCollection &list = *window->List();
  TZunUtil::LoadCommandText(u"QRY_SCF_ELE"_s, list, u"EXECUTE"_s);
  list.SetParam(u"IANFID"_s, AnnoFinanziarioCorrente->Id());
  list.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
}

void TdmZunCedolini::xfrScFAfterSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  auto *window = dynamic_cast<TfmzunScfMultiSelect *>(form);
  TZqClientDataSet &p = *cdsScfPar;
  p.Close();
  p.ClearFieldDefs();
  p.AddFieldDef(u"Scheda_Fiscale"_s, TZqFieldType::Boolean);
  p.AddFieldDef(u"Scheda_Contributiva"_s, TZqFieldType::Boolean);
  p.CreateDataSet();
  p.Append();
  p.FieldByName(u"Scheda_Fiscale"_s)->SetAsBoolean(window && window->Fiscale()->isChecked());
  p.FieldByName(u"Scheda_Contributiva"_s)->SetAsBoolean(window && window->Contributiva()->isChecked());
  p.Post();
  xfrdElencoCedoliniAfterSelectForm(dataSet, form);
}

void TdmZunCedolini::cdsScFCalcFields(TZqClientDataSet &row) {
  LoadDatiFiscali(row);
  // The payroll record read by the routine above is still on the helper query.
  TZqQuery &acom = Appoggio();
  row.FieldByName(u"ALIQUOTA_MEDIA"_s)->SetValue(acom.Value(u"FACOMALIQUOTAMED"_s));
  acom.Raw().finish();
}

void TdmZunCedolini::cdsScFAfterScroll(TZqClientDataSet &row) {
  if (!row.Active() || row.IsEmpty() || row.Eof())
    return;
  const int acomId = row.FieldByName(u"IACOMID"_s)->AsInteger();
  if (!InElenco(acomId))
    return;
  AvanzaAttesa(row, acomId, u"Scheda fiscale e contributiva"_s);
  if (ripristinaScheda(acomId))
    return;
  iniziaLetturaSchede();
  if (row.FieldByName(u"ES_FIN"_s)->IsNull()) {
    const auto saved = row.AfterScroll;
    row.AfterScroll = nullptr;
    row.Edit();
    cdsScFCalcFields(row);
    row.Post();
    row.AfterScroll = saved;
  }
  OpenSchedaFiscale(acomId);
  OpenSchedaContributiva(acomId);
  conservaScheda(acomId);
}

void TdmZunCedolini::ResetRiepilogoFiscale(int acomId) {
  AzzeraTotaliFiscali(acomId);
}

void TdmZunCedolini::OpenSchedaFiscale(int acomId) {
  ResetRiepilogoFiscale(acomId);
  qquScFFond->Close();
  TZunUtil::LoadCommandText(u"QRY_SCF_FOND"_s, *qquScFFond, u"EXECUTE"_s);
  qquScFFond->SetParam(u"IACOMID"_s, acomId);
  qquScFFond->SetParam(u"CO_FONDAMENTALI"_s, kCoFondamentali);
  qquScFFond->SetParam(u"CO_COCOCO"_s, kCoCococo);
  qquScFFond->Open();
  cdsScfFond->Close();
  cdsScfFond->LoadFromBytes(qquScFFond->SaveToBytes(), cdsScfFond->objectName());
  qquScFFond->Close();
  dspScFFondGetData();
  cdsScfFond->First();
  qquScFAcc->Close();
  TZunUtil::LoadCommandText(u"QRY_SCF_ACC"_s, *qquScFAcc, u"EXECUTE"_s);
  qquScFAcc->SetParam(u"IACOMID"_s, acomId);
  qquScFAcc->SetParam(u"CO_ACCESSORI"_s, kCoAccessori);
  qquScFAcc->Open();
  cdsScfAcc->Close();
  cdsScfAcc->LoadFromBytes(qquScFAcc->SaveToBytes(), cdsScfAcc->objectName());
  qquScFAcc->Close();
  dspScFAccGetData();
  cdsScfAcc->First();
  BuildRiepilogoFiscale();
}

void TdmZunCedolini::dspScFFondGetData() {
  dspScFFondGetData(*cdsScfFond);
}

void TdmZunCedolini::dspScFFondGetData(TZqClientDataSet &d) {
  TZqQueryCollection &lines = RitenuteAppoggio();
  CaricaRitenuteScheda(u"IREGSID"_s, false);
  TotaliFiscaliPersona &t = TotaliFiscali;
  const auto saved = d.AfterScroll;
  d.AfterScroll = nullptr;
  for (d.First(); !d.Eof(); d.Next()) {
    const int regs = d.FieldByName(u"IREGSID"_s)->AsInteger();
    const int mese = d.FieldByName(u"IMESID"_s)->AsInteger();
    // The year-end adjustment of the person, if any, and the month of the registration carrying it.
    TZqQuery cong;
    TZunUtil::LoadSql(u"QRY_SCF_CONG"_s, cong);
    cong.SetParam(u"IREGSID"_s, regs);
    cong.Exec();
    const bool conConguaglio = cong.Next();
    const int congRegs = conConguaglio ? cong.Value(u"IREGSID"_s).toInt() : 0;
    const int congMese = conConguaglio ? cong.Value(u"IMESID"_s).toInt() : 0;

    d.Edit();
    TzunRigaDataSet row(d);
    OpenRitenuteFiscali(row, u"IREGSID"_s);
    SetIrpefScaglioni(row, nullptr);
    // The credits paid with the net are not taken for withholdings of the gross.
    SetIrpefAltre(row,
                  d.FieldByName(u"FREGSTOTALENETTO"_s)->AsCurrency() - d.FieldByName(u"CREDITI_NETTO"_s)->AsCurrency(),
                  d.FieldByName(u"FREGSTOTALELORDO"_s)->AsCurrency());
    if (row.Ha(u"ALI_IRPEF"_s)) {
      const int regime = d.FieldByName(u"IREGSRIRPID"_s)->AsInteger();
      const char *from = regime == 1 || regime == 2 ? "ALI_IRPEF_SCA"
                         : regime == 3              ? "ALI_IRPEF_MAX"
                         : regime == 4              ? "ALI_IRPEF_TS"
                                                    : nullptr;
      if (from && row.Ha(QString::fromLatin1(from)))
        row.Scrivi(u"ALI_IRPEF"_s, row.Valore(QString::fromLatin1(from)));
    }
    Currency deduzione;
    {
      TZqQuery &q = Appoggio();
      TZunUtil::LoadSql(u"QRY_REGS_DET"_s, q, 0, u"SELECT"_s);
      q.SetParam(u"IREGSID"_s, regs);
      q.Exec();
      deduzione = q.Next() ? Currency::fromVariant(q.Value(u"FADETIMPDEDUZIONE1"_s)) : Currency();
      q.Raw().finish();
    }
    const Currency impSca = row.Importo(u"IMP_IRPEF_SCA"_s);
    t.imponibileLordo += impSca;
    const Currency nettoRiga = std::max(impSca - deduzione, Currency());
    t.imponibileNetto += nettoRiga;
    row.ScriviImportoSePresente(u"IMP_IRPEF_SCA_NETTO"_s, nettoRiga);
    t.imposta += row.Importo(u"RITNETTA_IRPEF_SCA"_s);
    t.giorniDeduzioni +=
        TzunCalcola::GetGiorniPerFisco(u"REGS"_s, mese, d.FieldByName(u"IREGSGIORNI"_s)->AsInteger(), regs);

    if (conConguaglio && congRegs == regs) {
      // The registration carrying the adjustment: the year's figures are the adjustment's.
      row.ScriviImporto(u"CONGUAGLIO"_s, cur(cong, "FCONGUAGLIO"));
      row.ScriviImporto(u"CONGUAGLIO_ADD"_s, cur(cong, "FCONGUAGLIOADDCOM") + cur(cong, "FCONGUAGLIOADDREG") +
                                                 cur(cong, "FCONGUAGLIOADDPRO"));
      row.ScriviImporto(u"DEDUZIONE1"_s, cur(cong, "FCONGIMPDEDUZIONE1"));
      row.ScriviImporto(u"DEDUZIONE2"_s, cur(cong, "FCONGIMPDEDUZIONE2"));
      t.imposta += cur(cong, "FCONGUAGLIO");
      t.imponibileDatorePrec = cur(cong, "FCONGIMPONIBILE_P");
      t.imponibileLordo += t.imponibileDatorePrec;
      t.impostaDatorePrec = cur(cong, "FCONGCUMULO_P");
      t.imposta += t.impostaDatorePrec;
      t.imponibileNetto = t.imponibileLordo - cur(cong, "FCONGIMPDEDUZIONE1");
      t.giorniDeduzioni = cong.Value(u"FCONGGIORNI"_s).toInt();
      t.giorniDatorePrec = cong.Value(u"ICONGGIORNI_P"_s).toInt();
      t.creditoFamNum = cur(cong, "FCONGCREFAMNUM");
      t.creditoNrFamNum = cur(cong, "FCONGCNRFAMNUM");
      t.creditoCanone = cur(cong, "FCONGCRECANONE");
      t.creditoNrCanone = cur(cong, "FCONGCNRCANONE");
    } else if (mese >= congMese) {
      row.ScriviImporto(u"DEDUZIONE1"_s, deduzione);
    }
    cong.Raw().finish();
    if (NomeReport == u"xrfStf"_s)
      row.ScriviImporto(u"DEDUZIONE1"_s, deduzione);
    // What remains are the contributions and the other withholdings.
    row.ScriviImporto(u"RITENUTE"_s, row.Importo(u"RITENUTE"_s) - row.Importo(u"RITNETTA_IRPEF_SCA"_s) -
                                         row.Importo(u"CONGUAGLIO"_s) - row.Importo(u"CONGUAGLIO_ADD"_s));
    d.Post();
  }
  lines.Close();
  d.AfterScroll = saved;
}

void TdmZunCedolini::dspScFAccGetData() {
  TZqQueryCollection &lines = RitenuteAppoggio();
  // Only the tax lines: the employer side is not asked for.
  CaricaRitenuteScheda(u"IVARMID"_s, false);
  TZqClientDataSet &d = *cdsScfAcc;
  const auto saved = d.AfterScroll;
  d.AfterScroll = nullptr; // the rows are built here, not walked
  for (d.First(); !d.Eof(); d.Next()) {
    d.Edit();
    TzunRigaDataSet row(d);
    OpenRitenuteFiscali(row, u"IVARMID"_s);
    SetIrpefAltre(row, d.FieldByName(u"FVARMTOTALENETTO"_s)->AsCurrency(),
                  d.FieldByName(u"FVARMTOTALELORDO"_s)->AsCurrency());
    d.FieldByName(u"ACCONTI"_s)
        ->SetAsCurrency(TzunCalcola::GetAcconti(d.FieldByName(u"IVARMID"_s)->AsInteger(), Appoggio()));
    Appoggio().Raw().finish();
    d.Post();
  }
  lines.Close();
  d.AfterScroll = saved;
}

void TdmZunCedolini::BuildRiepilogoFiscale() {
  TZqClientDataSet &r = *cdsScfRiepiloghi;
  r.Close();
  r.ClearFieldDefs();
  r.AddFieldDef(u"IMPONIBILE_LORDO"_s, TZqFieldType::Float);
  for (const char *n : {"IMPONIBILE_NETTO", "IMPOSTA_PAGATA", "IMPONIBILE_NETTO_TS", "IMPOSTA_PAGATA_TS"})
    r.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Currency);
  for (const char *n : {"IMPONIBILE_DATORE_PREC", "PAGATA_DATORE_PREC"})
    r.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Float);
  for (const char *n : {"GIORNI_DEDUZIONI", "GIORNI_DEDUZIONI_DATORE_PREC"})
    r.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
  for (const char *n : {"CREDITO_FAMNUM", "CREDITO_NR_FAMNUM", "CREDITO_CANONE", "CREDITO_NR_CANONE"})
    r.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Float);
  for (const char *n : {"IMPONIBILE_SOST_ACC", "IMPOSTA_SOST_ACC"})
    r.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Currency);
  r.CreateDataSet();
  const TotaliFiscaliPersona &t = TotaliFiscali;
  r.Append();
  r.FieldByName(u"IMPONIBILE_LORDO"_s)->SetAsFloat(t.imponibileLordo.toDouble());
  // A negative figure is printed as nothing owed.
  r.FieldByName(u"IMPONIBILE_NETTO"_s)->SetAsCurrency(nonNegativo(t.imponibileNetto));
  r.FieldByName(u"IMPOSTA_PAGATA"_s)->SetAsCurrency(nonNegativo(t.imposta));
  r.FieldByName(u"IMPONIBILE_NETTO_TS"_s)->SetAsCurrency(t.imponibileSeparata);
  r.FieldByName(u"IMPOSTA_PAGATA_TS"_s)->SetAsCurrency(t.impostaSeparata);
  r.FieldByName(u"IMPONIBILE_DATORE_PREC"_s)->SetAsFloat(t.imponibileDatorePrec.toDouble());
  r.FieldByName(u"PAGATA_DATORE_PREC"_s)->SetAsFloat(t.impostaDatorePrec.toDouble());
  r.FieldByName(u"GIORNI_DEDUZIONI"_s)->SetAsInteger(t.giorniDeduzioni);
  r.FieldByName(u"GIORNI_DEDUZIONI_DATORE_PREC"_s)->SetAsInteger(t.giorniDatorePrec);
  r.FieldByName(u"CREDITO_FAMNUM"_s)->SetAsFloat(t.creditoFamNum.toDouble());
  r.FieldByName(u"CREDITO_NR_FAMNUM"_s)->SetAsFloat(t.creditoNrFamNum.toDouble());
  r.FieldByName(u"CREDITO_CANONE"_s)->SetAsFloat(t.creditoCanone.toDouble());
  r.FieldByName(u"CREDITO_NR_CANONE"_s)->SetAsFloat(t.creditoNrCanone.toDouble());
  // The substitute tax on accessory pay, which the IRPEF figures above leave out.
  r.FieldByName(u"IMPONIBILE_SOST_ACC"_s)->SetAsCurrency(t.imponibileSostitutiva);
  r.FieldByName(u"IMPOSTA_SOST_ACC"_s)->SetAsCurrency(t.impostaSostitutiva);
  r.Post();
}

void TdmZunCedolini::OpenSchedaContributiva(int acomId) {
  const auto apri = [&](const QString &name, TZqClientDataSet &rows, const QString &key) {
    TZqQueryCollection q;
    TZunUtil::LoadCommandText(name, q, u"EXECUTE"_s);
    q.SetParam(u"IACOMID"_s, acomId);
    for (const auto &[param, value] : {std::pair{u"CO_FONDAMENTALI"_s, kCoFondamentali},
                                       {u"CO_COCOCO"_s, kCoCococo},
                                       {u"CO_ACCESSORI"_s, kCoAccessori}})
      if (q.ParamNames().contains(param))
        q.SetParam(param, value);
    q.Open();
    rows.Close();
    rows.LoadFromBytes(q.SaveToBytes(), rows.objectName());
    q.Close();
    dspScoFondGetData(rows, key);
    rows.First();
  };
  apri(u"QRY_SCO_FOND"_s, *cdsScoFond, u"IREGSID"_s);
  apri(u"QRY_SCO_ACC"_s, *cdsScoAcc, u"IVARMID"_s);
}

void TdmZunCedolini::CaricaRitenuteScheda(const QString &key, bool oneriDatore) {
  TZqQueryCollection &lines = RitenuteAppoggio();
  lines.Close();
  TZunUtil::LoadCommandText(key == u"IVARMID"_s ? u"QRY_SCF_VARR_ACC"_s : u"QRY_SCF_VARR_FOND"_s, lines, u"EXECUTE"_s);
  lines.SetSQL(lines.SQL().replace(u"%s"_s, oneriDatore ? u"OR RICE.ITVCOIDAMM=:ITVCOIDAMM"_s : QString()));
  TZunUtil::ParseParams(lines);
}

void TdmZunCedolini::dspScoFondGetData(TZqClientDataSet &rows, const QString &key) {
  TZqQueryCollection &lines = RitenuteAppoggio();
  // The employer's side of each contribution too.
  CaricaRitenuteScheda(key, true);
  const auto saved = rows.AfterScroll;
  rows.AfterScroll = nullptr;
  for (rows.First(); !rows.Eof(); rows.Next()) {
    rows.Edit();
    TzunRigaDataSet row(rows);
    OpenRitenuteContributive(row, key);
    SetContributi(row);
    rows.Post();
  }
  lines.Close();
  rows.AfterScroll = saved;
}
