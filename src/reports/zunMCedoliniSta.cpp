// The rows of the annual pay statements: each accessory variation with its
// first items, advances, contributions and IRPEF; each registration of basic
// or collaborator pay with its pay items by kind, deductions and refunds, and
// its first service periods with the extra hours.
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZunUUtil.h"
#include "zunFMultiSelect.h"
#include "zunMCedolini.h"
#include "zunMCedoliniRitenute.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// The IRPEF regime of a variation taxed at the maximum rate.
constexpr int kIrpefMassima = 3;
// Items a variation's line shows apart; the later ones are added into the last.
constexpr int kVociAccessorie = 5;
// Periods a registration's line shows.
constexpr int kPeriodi = 4;

} // namespace

QString TdmZunCedolini::GetColonnaVoce(int item) {
  static const QHash<int, QString> colonne = [] {
    QHash<int, QString> c;
    // Each column with its items (0 ends a shorter list).
    const struct {
      const char *colonna;
      int voci[6];
    } tabella[] = {{"STIPENDIO", {10001, 10101, 10201, 11001, 11002}},
                   {"IIS", {10002, 10102, 10202}},
                   {"ASS_AD_PERS", {10003, 10103}},
                   {"ORE_ECC", {10004, 10025, 10104, 10204}},
                   {"VARIE", {10005, 10105}},
                   {"ANF", {10006, 10106, 11021}},
                   {"CONG_STIPENDIO", {10007}},
                   {"CONG_IIS", {10008}},
                   {"CONG_ASS_AD_PERS", {10009}},
                   {"CONG_ORE_ECC", {10010}},
                   {"STIP_13MA", {10011, 10013, 10023, 10107, 10109, 10207}},
                   {"IIS_13MA", {10012, 10024, 10108, 10208}},
                   {"OE_13MA", {10014, 10110, 10210}},
                   {"FERIE", {10015, 10035, 10113, 10213}},
                   {"IND_MSN", {10021, 10034, 10114, 10115, 10214, 10215}}};
    for (const auto &riga : tabella)
      for (int voce : riga.voci)
        if (voce != 0)
          c.insert(voce, QString::fromLatin1(riga.colonna));
    return c;
  }();
  return colonne.value(item, u"ALTRO"_s);
}

void TdmZunCedolini::LoadVociAccessorie(TzunRigaReport &row, int varmId) {
  TZqQuery &q = Appoggio();
  TZunUtil::LoadSql(u"QRY_REGS_VACR_VARM"_s, q, 0, u"SELECT"_s);
  q.SetParam(u"IVARMID"_s, varmId);
  q.Exec();
  int n = 1;
  while (q.Next()) {
    const Currency lordo = Currency::fromVariant(q.Value(u"FVACRLORDO"_s));
    if (q.Value(u"LVACRACCONTO"_s).toInt() == 1) {
      // The last advance item is the one shown.
      row.ScriviImportoSePresente(u"ACCONTI"_s, lordo);
      continue;
    }
    const QString voce = u"VOCE%1"_s.arg(n);
    if (row.Ha(voce))
      row.ScriviImporto(voce, row.Importo(voce) + lordo);
    if (n < kVociAccessorie) {
      if (lordo > Currency())
        if (const QString desc = u"DESC_VOCE%1"_s.arg(n); row.Ha(desc))
          row.Scrivi(desc, q.Value(u"SCOMRSDESC"_s).toString());
      ++n;
    }
  }
  q.Raw().finish();
}

void TdmZunCedolini::LoadVociFondamentali(TzunRigaReport &row, int regsId) {
  TZqQuery &q = Appoggio();
  TZunUtil::LoadSql(u"QRY_REGS_VACR_FOND"_s, q, 0, u"EXECUTE"_s);
  q.SetParam(u"IREGSID"_s, regsId);
  q.Exec();
  while (q.Next()) {
    const Currency lordo = Currency::fromVariant(q.Value(u"FVACRLORDO"_s));
    const int trattenuta = q.Value(u"LCOMRTRATTENUTA"_s).toInt();
    QString colonna;
    Currency importo = lordo;
    if (trattenuta == 1) {
      colonna = u"TRATTENUTE"_s;
    } else if (trattenuta == -1) {
      // A refund lowers what was deducted.
      colonna = u"TRATTENUTE"_s;
      importo = Currency() - lordo;
    } else if (trattenuta == 0) {
      colonna = GetColonnaVoce(q.Value(u"ICOMRID"_s).toInt());
    }
    if (!colonna.isEmpty() && row.Ha(colonna))
      row.ScriviImporto(colonna, row.Importo(colonna) + importo);
  }
  q.Raw().finish();
}

void TdmZunCedolini::LoadPeriodiRegistrazione(TzunRigaReport &row, int regsId) {
  TZqQuery &q = Appoggio();
  TZunUtil::LoadSql(u"QRY_VAPE_CALC_REGS"_s, q, 0, u"EXECUTE"_s);
  q.SetSQL(TZunUtil::FormatSql(q.SQL(), {u"REGS.IREGSID=:IREGSID"_s}));
  q.SetParam(u"IREGSID"_s, regsId);
  q.Exec();
  int minuti = 0;
  for (int n = 1; n <= kPeriodi && q.Next(); ++n) {
    if (const QString gg = u"PER_GG_%1"_s.arg(n); row.Ha(gg))
      row.Scrivi(gg, q.Value(u"IVAPEGIORNI"_s).toInt());
    if (const QString ore = u"PER_ORE_%1"_s.arg(n); row.Ha(ore))
      row.Scrivi(ore, q.Value(u"IVAPEORESERVIZIO"_s).toInt() / 60.0);
    minuti += q.Value(u"IVAPEOREECCEDENTI"_s).toInt();
  }
  q.Raw().finish();
  if (row.Ha(u"ORE_ECCEDENTI"_s))
    row.Scrivi(u"ORE_ECCEDENTI"_s, minuti / 60.0);
}

void TdmZunCedolini::CalcRigaEca(TzunRigaReport &row) {
  CopyContributi(row, nullptr);
  Currency contributi = row.Importo(u"FINPDAPRITDIP"_s) + row.Importo(u"FFCRITDIP"_s) + row.Importo(u"FOPRITDIP"_s) +
                        row.Importo(u"FINPSOIRITDIP"_s) + row.Importo(u"FINPSPTRITDIP"_s) +
                        row.Importo(u"FINAILRITDIP"_s);
  if (row.Ha(u"FFPCRITDIP"_s))
    contributi += row.Importo(u"FFPCRITDIP"_s);
  row.ScriviImporto(u"RITENUTE_DIP_PA"_s, contributi);
  SumInps(row);
  // The taxable beside the withholding: the two kinds of tax that a variation
  // carries, added as their withholdings are (separate taxation is no less).
  row.ScriviImporto(u"FIRPEFIMPDIP"_s, row.Importo(u"IMP_IRPEF_MAX"_s) + row.Importo(u"IMP_IRPEF_TS"_s));
  row.ScriviImporto(u"FIRPEFRITDIP"_s, row.Importo(u"RIT_IRPEF_MAX"_s) + row.Importo(u"RIT_IRPEF_TS"_s));
  if (row.Ha(u"ALI_IRPEF"_s))
    row.Scrivi(u"ALI_IRPEF"_s, row.Valore(row.Valore(u"IVARMRIRPID"_s).toInt() == kIrpefMassima ? u"ALI_IRPEF_MAX"_s
                                                                                                : u"ALI_IRPEF_TS"_s));
  LoadVociAccessorie(row, row.Valore(u"IVARMID"_s).toInt());
}

void TdmZunCedolini::OpenDettaglioEca(int acomId) {
  if (!cdsEcaDett) {
    cdsEcaDett = new TZqClientDataSet(this);
    cdsEcaDett->setObjectName(u"cdsEcaDett"_s);
  }
  TZqQueryCollection q;
  TZunUtil::LoadCommandText(u"QRY_ECA_DETT"_s, q, u"EXECUTE"_s);
  QString sql = q.SQL();
  if (!FiltroMesi.isEmpty())
    sql += u'\n' + FiltroMesi;
  sql += u"\nORDER BY VARM.IMESID, VARM.IVARMID"_s;
  q.SetSQL(sql);
  TZunUtil::ParseParams(q);
  q.SetParam(u"IACOMID"_s, acomId);
  q.SetParam(u"CO_ACCESSORI"_s, 3);
  q.Open();
  TZqClientDataSet &d = *cdsEcaDett;
  d.Close();
  d.LoadFromBytes(q.SaveToBytes(), d.objectName());
  q.Close();
  dspEcaDettGetData();
  d.First();
}

void TdmZunCedolini::dspEcaDettGetData() {
  TZqClientDataSet &d = *cdsEcaDett;
  TZqQueryCollection &lines = RitenuteAppoggio();
  const auto caricaRighe = [&lines](const QString &datore) {
    lines.Close();
    TZunUtil::LoadCommandText(u"QRY_SCF_VARR_ACC"_s, lines, u"EXECUTE"_s);
    lines.SetSQL(lines.SQL().replace(u"%s"_s, datore));
    TZunUtil::ParseParams(lines);
  };
  const auto saved = d.AfterScroll;
  d.AfterScroll = nullptr; // the rows are built here, not walked
  // First the taxes of each variation, then its contributions with the employer's side, and its items.
  caricaRighe(QString());
  for (d.First(); !d.Eof(); d.Next()) {
    d.Edit();
    TZqField *note = d.FieldByName(u"SVARMNOTE"_s);
    if (note->AsString().isEmpty())
      note->SetAsString(d.FieldByName(u"BREGSNOTE"_s)->AsString().left(note->Size() > 0 ? note->Size() : 80));
    TzunRigaDataSet row(d);
    OpenRitenuteFiscali(row, u"IVARMID"_s);
    SetIrpefAltre(row, d.FieldByName(u"FVARMTOTALENETTO"_s)->AsCurrency(),
                  d.FieldByName(u"FVARMTOTALELORDO"_s)->AsCurrency());
    d.Post();
  }
  caricaRighe(u"OR RICE.ITVCOIDAMM=:ITVCOIDAMM"_s);
  for (d.First(); !d.Eof(); d.Next()) {
    d.Edit();
    TzunRigaDataSet row(d);
    OpenRitenuteContributive(row, u"IVARMID"_s);
    CalcRigaEca(row);
    d.Post();
  }
  lines.Close();
  d.AfterScroll = saved;
}

void TdmZunCedolini::OpenTotaliAnno(int acomId) {
  if (!cdsStGen) {
    cdsStGen = new TZqClientDataSet(this);
    cdsStGen->setObjectName(u"cdsStGen"_s);
  }
  TZqQueryCollection q;
  TZunUtil::LoadCommandText(u"QRY_ST_GEN"_s, q, u"EXECUTE"_s);
  q.SetParam(u"IACOMID"_s, acomId);
  q.Open();
  TZqClientDataSet &d = *cdsStGen;
  d.Close();
  d.LoadFromBytes(q.SaveToBytes(), d.objectName());
  q.Close();
  dspStGenGetData();
  d.First();
  // The fiscal summary of the tax card, for the same person; its rows are not printed here.
  OpenSchedaFiscale(acomId);
  cdsScfFond->Close();
  cdsScfAcc->Close();
}

void TdmZunCedolini::dspStGenGetData() {
  TZqClientDataSet &d = *cdsStGen;
  TZqQueryCollection &lines = RitenuteAppoggio();
  lines.Close();
  TZunUtil::LoadCommandText(u"QRY_ST_GEN_VARR"_s, lines, u"EXECUTE"_s);
  const auto saved = d.AfterScroll;
  d.AfterScroll = nullptr;
  for (d.First(); !d.Eof(); d.Next()) {
    lines.Close();
    lines.SetParam(u"IACOMID"_s, d.FieldByName(u"IACOMID"_s)->Value());
    lines.Open();
    d.Edit();
    TzunRigaDataSet row(d);
    CopyContributi(row, nullptr);
    SumInps(row);
    // Separate taxation, employee side.
    CopyRitenuta(row, 12, nullptr, QString(), QString(), u"RIT_IRPEF_TS"_s, u"IMP_IRPEF_TS"_s);
    row.ScriviImporto(u"RITNETTA_IRPEF_SCA"_s, row.Importo(u"RITLORDA_IRPEF_SCA"_s) - row.Importo(u"DETRAZIONI"_s));
    LoadInpsAnno(d);
    d.Post();
  }
  lines.Close();
  d.AfterScroll = saved;
}

void TdmZunCedolini::OpenDatiGenerali(TZqClientDataSet &row) {
  const int acomId = row.FieldByName(u"IACOMID"_s)->AsInteger();
  const auto riapri = [](TZqQueryCollection &q, const QString &name) {
    q.Close();
    TZunUtil::LoadCommandText(name, q, u"EXECUTE"_s);
    TZunUtil::ParseParams(q);
  };
  riapri(*qquStAcom, u"QRY_CED_ACOM"_s);
  qquStAcom->SetParam(u"IACOMID"_s, acomId);
  qquStAcom->Open();
  // The residence.
  riapri(*qquStAnaAbt, u"QRY_ANAABT"_s);
  qquStAnaAbt->SetParam(u"IANAID"_s, row.FieldByName(u"IANAID"_s)->AsInteger());
  qquStAnaAbt->SetParam(u"ILOCID"_s, 2);
  qquStAnaAbt->Open();
  // The deductions claimed, with their yearly totals.
  OpenDetrazioni(row);
  OpenAssenzeAnno(acomId);
  OpenTotaliAnno(acomId);
}

void TdmZunCedolini::OpenAssenzeAnno(int acomId) {
  TZqClientDataSet &a = *cdsStfAssenze;
  a.Close();
  a.ClearFieldDefs();
  a.AddFieldDef(u"IACOMID"_s, TZqFieldType::Integer);
  for (const char *n : {"Sciopero_HH", "MSN_GG", "Sciopero_GG"})
    a.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Float);
  for (int i = 1; i <= 7; ++i) {
    a.AddFieldDef(u"Assenza_GG_%1"_s.arg(i, 2, 10, QLatin1Char('0')), TZqFieldType::Float);
    a.AddFieldDef(u"Assenza_Rid_%1"_s.arg(i, 2, 10, QLatin1Char('0')), TZqFieldType::String, 10);
  }
  a.CreateDataSet();
  a.Append();
  a.FieldByName(u"IACOMID"_s)->SetAsInteger(acomId);
  // Every period of every registration of the year, on the columns of the paper form.
  LoadAssenzeRegistrazione(a, a, u"IACOMID"_s, true, Appoggio());
  a.Post();
  a.MergeChangeLog();
}

void TdmZunCedolini::CreaProspettiAnnuali() {
  const auto cds = [this](TZqClientDataSet *&ds, const char *name) {
    if (!ds) {
      ds = new TZqClientDataSet(this);
      ds->setObjectName(QString::fromLatin1(name));
    }
  };
  cds(cdsStaDip, "cdsStaDip");
  cds(cdsEcaDett, "cdsEcaDett");
  cds(cdsStGen, "cdsStGen");
  cds(cdsStf, "cdsStf");
  cds(cdsStfDett, "cdsStfDett");
  cds(cdsStfAssenze, "cdsStfAssenze");
  xrfStf = new TZqfrDBDataSet(u"xrfStf"_s, this);
  xrfStf->DataSet = cdsStf;
  xrfStf->SelectForm = u"TfmzunAnaMultiSelect"_s;
  xrfStf->ShowSelectForm = true;
  xrfStf->OpenDataSource = false;
  xrfStf->CloseDataSource = true;
  xrfStf->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { xrfStfBeforeSelectForm(d, f); };
  xrfStf->OnAfterSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) {
    xfrdElencoCedoliniAfterSelectForm(d, f);
  };
  cdsStf->AfterScroll = [this](TZqClientDataSet &row) {
    if (!row.Active() || row.IsEmpty() || row.Eof())
      return;
    const int acomId = row.FieldByName(u"IACOMID"_s)->AsInteger();
    if (!InElenco(acomId))
      return;
    AvanzaAttesa(row, acomId, u"Prospetto annuale compensi fondamentali"_s);
    OpenDettaglioStf(acomId);
    OpenDatiGenerali(row);
  };
  xrfSta = new TZqfrDBDataSet(u"xrfSta"_s, this);
  xrfSta->DataSet = cdsStaDip;
  xrfSta->SelectForm = u"TfmzunAnaMultiSelect"_s;
  xrfSta->ShowSelectForm = true;
  xrfSta->OpenDataSource = false;
  xrfSta->CloseDataSource = true;
  xrfSta->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { xrfStaBeforeSelectForm(d, f); };
  xrfSta->OnAfterSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) {
    xfrdElencoCedoliniAfterSelectForm(d, f);
  };
  for (const auto [query, name] : {std::pair{&qquStAcom, "qquStAcom"}, std::pair{&qquStAnaAbt, "qquStAnaAbt"}}) {
    *query = new TZqQueryCollection(this);
    (*query)->setObjectName(QString::fromLatin1(name));
  }
  const std::pair<TZqfrDBDataSet **, TZqClientDataSet *> dettagli[] = {
      {&frdEcaDett, cdsEcaDett},       {&frdStGen, cdsStGen},   {&frdStfDett, cdsStfDett},
      {&frdStfAssenze, cdsStfAssenze}, {&frdStAcom, qquStAcom}, {&frdStAnaAbt, qquStAnaAbt}};
  for (const auto &[report, ds] : dettagli) {
    *report = new TZqfrDBDataSet(u"frd"_s + ds->objectName().mid(3), this);
    (*report)->DataSet = ds;
    (*report)->OpenDataSource = false;
    (*report)->CloseDataSource = false;
  }
  auto *detrazioni = new TZqfrDBDataSet(u"frdStDetrazioni"_s, this);
  detrazioni->DataSet = cdsAdet;
  detrazioni->OpenDataSource = false;
  detrazioni->CloseDataSource = false;
  // Each chosen employee's variations and year as the report reaches the employee.
  cdsStaDip->AfterScroll = [this](TZqClientDataSet &row) {
    if (!row.Active() || row.IsEmpty() || row.Eof())
      return;
    const int acomId = row.FieldByName(u"IACOMID"_s)->AsInteger();
    if (!InElenco(acomId))
      return;
    AvanzaAttesa(row, acomId, u"Prospetto annuale compensi accessori"_s);
    OpenDettaglioEca(acomId);
    OpenDatiGenerali(row);
  };
}

namespace {
// Compensation families of the basic-pay statement.
constexpr int kCoFondamentali = 1;
constexpr int kCoCococo = 2;
} // namespace

void TdmZunCedolini::xrfStfBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  xrfStaBeforeSelectForm(dataSet, form);
}

void TdmZunCedolini::OpenDettaglioStf(int acomId) {
  TZqQueryCollection q;
  TZunUtil::LoadCommandText(u"QRY_STF_DETT"_s, q, u"EXECUTE"_s);
  QString sql = q.SQL();
  if (!FiltroMesi.isEmpty())
    sql += u'\n' + FiltroMesi;
  sql += u"\nORDER BY REGS.IMESID, REGS.IREGSID"_s;
  q.SetSQL(sql);
  TZunUtil::ParseParams(q);
  q.SetParam(u"IACOMID"_s, acomId);
  q.SetParam(u"CO_FONDAMENTALI"_s, kCoFondamentali);
  q.SetParam(u"CO_COCOCO"_s, kCoCococo);
  q.Open();
  TZqClientDataSet &d = *cdsStfDett;
  d.Close();
  d.LoadFromBytes(q.SaveToBytes(), d.objectName());
  q.Close();
  dspStfDettGetData();
  d.First();
}

void TdmZunCedolini::dspStfDettGetData() {
  TZqClientDataSet &d = *cdsStfDett;
  // The tax card's computation of the registrations, then their contributions.
  dspScFFondGetData(d);
  dspScoFondGetData(d, u"IREGSID"_s);
  const auto saved = d.AfterScroll;
  d.AfterScroll = nullptr;
  for (d.First(); !d.Eof(); d.Next()) {
    const int regsId = d.FieldByName(u"IREGSID"_s)->AsInteger();
    d.Edit();
    TzunRigaDataSet row(d);
    LoadVociFondamentali(row, regsId);
    LoadPeriodiRegistrazione(row, regsId);
    LoadInpsRegistrazione(d);
    LoadAssenzePeriodo(d, d, u"IREGSID"_s, true, Appoggio());
    d.Post();
  }
  d.AfterScroll = saved;
}

void TdmZunCedolini::xrfStaBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  NomeReport = dataSet.objectName();
  AttesaFatti.clear();
  // The whole financial year: no month, project or compensation filter.
  FiltroMesi.clear();
  TZqClientDataSet &p = ParEcp();
  p.Close();
  p.ClearFieldDefs();
  for (const char *n : {"ICOTID", "IMESID", "IMESIDA", "IVPROID"})
    p.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
  p.CreateDataSet();
  p.Append();
  auto *window = dynamic_cast<TfmzunMultiSelect *>(form);
  if (!window)
    return;
  const bool fondamentale = dataSet.objectName() == u"xrfStf"_s;
  TElencoSelezione elenco{fondamentale ? u"QRY_STF_ELE"_s : u"QRY_STA_DIP"_s,
                          {},
                          QString(),
                          {{u"IANFID"_s, AnnoFinanziarioCorrente->Id()}, {u"IDWGID"_s, TZunUtil::GetIstitutoId()}},
                          QString()};
  if (fondamentale)
    elenco.params += {{u"CO_FONDAMENTALI"_s, kCoFondamentali}, {u"CO_COCOCO"_s, kCoCococo}};
  CaricaElencoSelezione(dataSet, form, elenco);
}
