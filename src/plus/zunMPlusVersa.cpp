#include "zunMPlusVersa.h"
#include "MevCExcept.h"
#include "MevUCalcoli.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "ZqRptFR.h"
#include "mevCQueryText.h"
#include "zunFPlusF24770.h"
#include "zunFPlusVersaSel.h"

#include <QDate>

TdmZunPlusVersa *dmZunPlusVersa = nullptr;

namespace {
QString sqlOf(const char *name) {
  return QueryTextCorrente()->GetSql(QString::fromLatin1(name), QStringLiteral("EXECUTE"));
}
QString replaceFirst(QString text, const QString &marker, const QString &with) {
  const int at = text.indexOf(marker);
  if (at >= 0)
    text.replace(at, marker.size(), with);
  return text;
}
QString str(TZqQuery &q, const char *column) {
  return q.Value(QString::fromLatin1(column)).toString().trimmed();
}
} // namespace

TdmZunPlusVersa::TdmZunPlusVersa(QObject *owner) : TdmZunPlusVersaBase(owner) {
  setObjectName(QStringLiteral("dmZunPlusVersa"));
  if (!dmZunPlusVersa)
    dmZunPlusVersa = this;
  cdsVersa = new TZqClientDataSet(this);
  cdsVersa->setObjectName(QStringLiteral("cdsVersa"));
  cdsTotRit = new TZqClientDataSet(this);
  cdsTotRit->setObjectName(QStringLiteral("cdsTotRit"));
  cdsVersa770 = new TZqClientDataSet(this);
  cdsVersa770->setObjectName(QStringLiteral("cdsVersa770"));
  cdsVersa770SVDett = new TZqClientDataSet(this);
  cdsVersa770SVDett->setObjectName(QStringLiteral("cdsVersa770SVDett"));

  xrfVersa = new TZqfrDBDataSet(QStringLiteral("xrfVersa"), this);
  xrfVersa->DataSet = cdsVersa;
  xrfVersa->OpenDataSource = false; // built by the selection below
  xrfVersa->ShowSelectForm = true;
  xrfVersa->SelectForm = QStringLiteral("TfmzunMultiSelect");
  xrfVersa->DoAfterSelect = false;
  xrfVersa->OnBeforeSelectForm = [this](TZqfrDBDataSet &, TZqRptSelectForm *form) {
    InitParametri();
    if (TfmZunPlusVersaSel::Execute(this, true)) {
      BuildRiepilogo();
      if (form)
        form->SkipSelection();
    } else if (form) {
      form->CancelSelection();
    }
  };
  frdTotRit = new TZqfrDBDataSet(QStringLiteral("frdTotRit"), this);
  frdTotRit->DataSet = cdsTotRit;
  frdTotRit->OpenDataSource = false;
  frdParVersa = new TZqfrDBDataSet(QStringLiteral("frdParVersa"), this);
  frdParVersa->DataSet = cdsParametri;
  frdParVersa->OpenDataSource = false;
  frdParVersa->CloseDataSource = false;

  xrfF24770 = new TZqfrDBDataSet(QStringLiteral("xrfF24770"), this);
  xrfF24770->DataSet = cdsVersa770;
  xrfF24770->OpenDataSource = false;
  xrfF24770->ShowSelectForm = true;
  xrfF24770->SelectForm = QStringLiteral("TfmzunMultiSelect");
  xrfF24770->DoAfterSelect = false;
  xrfF24770->OnBeforeSelectForm = [this](TZqfrDBDataSet &, TZqRptSelectForm *form) {
    InitParametri();
    // The income year of the last year's payments, by default.
    cdsParametri->FieldByName(QStringLiteral("ANNO"))->SetAsInteger(QDate::currentDate().year() - 1);
    cdsParametri->FieldByName(QStringLiteral("F24EP"))->SetAsInteger(TipoF24 ? TipoF24() : 0);
    cdsParametri->Post();
    if (TfmZunPlusF24770::Execute(cdsParametri)) {
      BuildRiepilogo770(cdsParametri->FieldByName(QStringLiteral("ANNO"))->AsInteger());
      if (form)
        form->SkipSelection();
    } else if (form) {
      form->CancelSelection();
    }
  };
  frdSV770Dett = new TZqfrDBDataSet(QStringLiteral("frdSV770Dett"), this);
  frdSV770Dett->DataSet = cdsVersa770SVDett;
  frdSV770Dett->OpenDataSource = false;
  // Each 770 row shows its municipalities.
  cdsVersa770->AfterScroll = [this](TZqClientDataSet &d) {
    if (!m_ordinato770 || !cdsVersa770SVDett->Active() || d.IsEmpty())
      return;
    cdsVersa770SVDett->SetFilter(QStringLiteral("ID_VERSA=%1").arg(d.FieldByName(QStringLiteral("ID"))->AsInteger()));
    cdsVersa770SVDett->SetFiltered(true);
  };
}

TdmZunPlusVersa::~TdmZunPlusVersa() {
  if (dmZunPlusVersa == this)
    dmZunPlusVersa = nullptr;
}

void TdmZunPlusVersa::BuildRiepilogo() {
  cdsVersa->Close();
  cdsTotRit->Close();
  QString filtro;
  BuildCondizione(filtro);
  const bool periodi = cdsParametri->FieldByName(QStringLiteral("MOSTRA_PERIODI"))->AsBoolean();
  const int anno = cdsParametri->FieldByName(QStringLiteral("ANNO"))->AsInteger();
  QString sql = replaceFirst(sqlOf("QRY_PLUS_VERSA"), QStringLiteral("##WHERE##"), filtro);
  QString totali = sql;
  sql = replaceFirst(sql, QStringLiteral("##TRIBUTO##"), sqlOf("QRY_PLUS_VERSA_TRIBUTO"));
  sql.replace(QStringLiteral("##TRIBUTO_B##"), sqlOf("QRY_PLUS_VERSA_TRIBUTO_B"));
  sql.replace(QStringLiteral("##PERIODO##"),
              periodi ? sqlOf("QRY_PLUS_VERSA_PERIODO") : sqlOf("QRY_PLUS_VERSA_PERIODO_VUOTO"));
  sql.replace(QStringLiteral("##PERIODO_B##"), periodi ? sqlOf("QRY_PLUS_VERSA_PERIODO_B") : QString());

  cdsVersa->ClearFieldDefs();
  cdsVersa->AddFieldDef(QStringLiteral("IMPORTO"), TZqFieldType::Currency);
  cdsVersa->AddFieldDef(QStringLiteral("IRIGEID"), TZqFieldType::Integer);
  cdsVersa->AddFieldDef(QStringLiteral("RITENUTA"), TZqFieldType::String, 60);
  struct Testo {
    const char *name;
    int size;
  };
  const Testo testi[] = {{"CODICE_TRIBUTO", 4}, {"CODICE_ENTE", 4}, {"CODICE_REGIONE", 2}, {"CAUSALE", 4},
                         {"PROVINCIA", 5},      {"ANNO", 4},        {"MESE_RIF", 4},       {"DA_MESE", 2},
                         {"DA_ANNO", 4},        {"A_MESE", 2},      {"A_ANNO", 4},         {"SEDE_INPS", 4},
                         {"MATRICOLA_INPS", 17}};
  for (const Testo &t : testi)
    cdsVersa->AddFieldDef(QString::fromLatin1(t.name), TZqFieldType::String, t.size);
  cdsVersa->AddFieldDef(QStringLiteral("IMPORTO_INT"), TZqFieldType::Integer);
  cdsVersa->AddFieldDef(QStringLiteral("ALTRO_ENTE"), TZqFieldType::String, 4);
  cdsVersa->AddFieldDef(QStringLiteral("COMUNE"), TZqFieldType::String, 140);
  cdsVersa->CreateDataSet();

  TZqQuery q;
  q.SetSQL(sql);
  q.SetParam(QStringLiteral("ANNO"), anno);
  q.Exec();
  while (q.Next()) {
    const QString altro = str(q, "ALTRO_ENTE");
    const QString daMese = str(q, "DA_MESE"), aMese = str(q, "A_MESE");
    bool trovata = false;
    if (altro == QLatin1String("0003")) {
      // An INPDAP payment covers months of one year, in order.
      if (str(q, "DA_ANNO") != str(q, "A_ANNO") || daMese > aMese)
        throw EMevCalcola(QStringLiteral("Versamento INPDAP con periodo non valido: dal %1/%2 al %3/%4.")
                              .arg(daMese, str(q, "DA_ANNO"), aMese, str(q, "A_ANNO")));
      const int irige = q.Value(QStringLiteral("IRIGEID")).toInt();
      for (cdsVersa->First(); !cdsVersa->Eof(); cdsVersa->Next())
        if (cdsVersa->FieldByName(QStringLiteral("IRIGEID"))->AsInteger() == irige &&
            cdsVersa->FieldByName(QStringLiteral("CAUSALE"))->AsString() == str(q, "CAUSALE") &&
            cdsVersa->FieldByName(QStringLiteral("PROVINCIA"))->AsString() == str(q, "PROVINCIA") &&
            cdsVersa->FieldByName(QStringLiteral("ALTRO_ENTE"))->AsString() == altro &&
            cdsVersa->FieldByName(QStringLiteral("A_ANNO"))->AsString() == str(q, "A_ANNO")) {
          trovata = true;
          break;
        }
    }
    if (trovata) {
      cdsVersa->Edit();
    } else {
      cdsVersa->Append();
      cdsVersa->FieldByName(QStringLiteral("IRIGEID"))->SetAsInteger(q.Value(QStringLiteral("IRIGEID")).toInt());
      cdsVersa->FieldByName(QStringLiteral("RITENUTA"))->SetAsString(str(q, "RITENUTA"));
      for (const Testo &t : testi)
        cdsVersa->FieldByName(QString::fromLatin1(t.name))->SetAsString(str(q, t.name));
      cdsVersa->FieldByName(QStringLiteral("ALTRO_ENTE"))->SetAsString(altro);
      cdsVersa->FieldByName(QStringLiteral("COMUNE"))->SetAsString(str(q, "COMUNE"));
      cdsVersa->FieldByName(QStringLiteral("IMPORTO"))->SetAsCurrency(Currency());
    }
    TZqField *importo = cdsVersa->FieldByName(QStringLiteral("IMPORTO"));
    importo->SetAsCurrency(importo->AsCurrency() + Currency::fromVariant(q.Value(QStringLiteral("IMPORTO"))));
    if (trovata) {
      if (daMese < cdsVersa->FieldByName(QStringLiteral("DA_MESE"))->AsString())
        cdsVersa->FieldByName(QStringLiteral("DA_MESE"))->SetAsString(daMese);
      if (aMese > cdsVersa->FieldByName(QStringLiteral("A_MESE"))->AsString())
        cdsVersa->FieldByName(QStringLiteral("A_MESE"))->SetAsString(aMese);
    }
    if (cdsVersa->FieldByName(QStringLiteral("IRIGEID"))->AsInteger() == 3)
      cdsVersa->FieldByName(QStringLiteral("IMPORTO_INT"))
          ->SetAsInteger(int(TMevCalcola::RoundCurrency(0, importo->AsCurrency()).raw() / 10000));
    cdsVersa->Post();
  }
  cdsVersa->MergeChangeLog();
  cdsVersa->First();

  for (const char *m : {"##TRIBUTO##", "##TRIBUTO_B##", "##PERIODO##", "##PERIODO_B##"})
    totali.remove(QString::fromLatin1(m));
  TZqQuery t;
  t.SetSQL(totali);
  t.SetParam(QStringLiteral("ANNO"), anno);
  cdsTotRit->ClearFieldDefs();
  t.OpenInto(*cdsTotRit);
}

void TdmZunPlusVersa::BuildRiepilogo770(int anno) {
  m_ordinato770 = false;
  cdsVersa770->Close();
  cdsVersa770->SetIndexFieldNames(QString());
  cdsVersa770SVDett->Close();
  cdsVersa770SVDett->SetFiltered(false);
  cdsVersa770->ClearFieldDefs();
  cdsVersa770->AddFieldDef(QStringLiteral("CODICE_SEZIONE"), TZqFieldType::String, 4);
  cdsVersa770->AddFieldDef(QStringLiteral("SEZIONE"), TZqFieldType::String, 50);
  cdsVersa770->AddFieldDef(QStringLiteral("DATA_VERSAMENTO"), TZqFieldType::Date);
  cdsVersa770->AddFieldDef(QStringLiteral("ANNO"), TZqFieldType::String, 4);
  cdsVersa770->AddFieldDef(QStringLiteral("MESE"), TZqFieldType::String, 4);
  cdsVersa770->AddFieldDef(QStringLiteral("CODICE_TRIBUTO"), TZqFieldType::String, 4);
  cdsVersa770->AddFieldDef(QStringLiteral("CODICE_ENTE"), TZqFieldType::String, 4);
  cdsVersa770->AddFieldDef(QStringLiteral("CODICE_REGIONE"), TZqFieldType::String, 2);
  cdsVersa770->AddFieldDef(QStringLiteral("IMPORTO"), TZqFieldType::Currency);
  cdsVersa770->AddFieldDef(QStringLiteral("ID"), TZqFieldType::Integer);
  cdsVersa770->CreateDataSet();
  cdsVersa770SVDett->ClearFieldDefs();
  cdsVersa770SVDett->AddFieldDef(QStringLiteral("ID_VERSA"), TZqFieldType::Integer);
  cdsVersa770SVDett->AddFieldDef(QStringLiteral("IMPORTO"), TZqFieldType::Currency);
  cdsVersa770SVDett->AddFieldDef(QStringLiteral("CODICE_ENTE"), TZqFieldType::String, 4);
  cdsVersa770SVDett->CreateDataSet();

  TZqQuery q;
  q.SetSQL(sqlOf("QRY_QIM_PLUS_RIEP_770"));
  q.SetParam(QStringLiteral("ANNO"), QString::number(anno));
  q.SetParam(QStringLiteral("DATA_INIZIALE"), QString::number(anno) + QStringLiteral("-01-01"));
  q.Exec();
  int contatore = 0;
  while (q.Next()) {
    const QString sezione = str(q, "CODICE_SEZIONE");
    const Currency importo = Currency::fromVariant(q.Value(QStringLiteral("IMPORTO")));
    auto campo = [this](const char *f) { return cdsVersa770->FieldByName(QString::fromLatin1(f)); };
    // A municipal-surcharge payment of the same day, month and code joins the
    // row before it, from the first row on.
    const bool unisci = sezione == QLatin1String("SV") && cdsVersa770->RecordCount() > 0 &&
                        campo("CODICE_SEZIONE")->AsString() == sezione &&
                        campo("DATA_VERSAMENTO")->AsDate() == q.Value(QStringLiteral("DATA_VERSAMENTO")).toDate() &&
                        campo("MESE")->AsString().trimmed() == str(q, "MESE") &&
                        campo("CODICE_TRIBUTO")->AsString() == str(q, "CODICE_TRIBUTO");
    if (unisci) {
      cdsVersa770->Edit();
      campo("IMPORTO")->SetAsCurrency(campo("IMPORTO")->AsCurrency() + importo);
    } else {
      cdsVersa770->Append();
      campo("CODICE_SEZIONE")->SetAsString(sezione);
      campo("SEZIONE")->SetAsString(str(q, "SEZIONE"));
      campo("DATA_VERSAMENTO")->SetAsDate(q.Value(QStringLiteral("DATA_VERSAMENTO")).toDate());
      campo("CODICE_TRIBUTO")->SetAsString(str(q, "CODICE_TRIBUTO"));
      campo("CODICE_REGIONE")->SetAsString(str(q, "CODICE_REGIONE"));
      campo("MESE")->SetAsString(str(q, "MESE"));
      campo("IMPORTO")->SetAsCurrency(importo);
      campo("ANNO")->SetAsString(QString::number(anno));
      campo("ID")->SetAsInteger(++contatore);
    }
    cdsVersa770->Post();
    if (sezione == QLatin1String("SV")) {
      cdsVersa770SVDett->Append();
      cdsVersa770SVDett->FieldByName(QStringLiteral("ID_VERSA"))->SetAsInteger(contatore);
      cdsVersa770SVDett->FieldByName(QStringLiteral("IMPORTO"))->SetAsCurrency(importo);
      cdsVersa770SVDett->FieldByName(QStringLiteral("CODICE_ENTE"))->SetAsString(str(q, "CODICE_ENTE"));
      cdsVersa770SVDett->Post();
    }
  }
  cdsVersa770->MergeChangeLog();
  cdsVersa770SVDett->MergeChangeLog();
  cdsVersa770->SetIndexFieldNames(
      QStringLiteral("CODICE_SEZIONE;DATA_VERSAMENTO;ANNO;MESE;CODICE_TRIBUTO;CODICE_REGIONE"));
  m_ordinato770 = true;
  cdsVersa770->First();
}
