#include "zunMPlusF24EP.h"
#include "MevCExcept.h"
#include "MevUCalcoli.h"
#include "ZqDataSet.h"
#include "ZqPaths.h"
#include "mevCQueryText.h"
#include "zunFPlusMain.h"

#include <algorithm>

const char *const TdmZunPlusF24EP::IbanDefault = "IT92K0100003245000000001777";

TdmZunPlusF24EP::TdmZunPlusF24EP(QObject *owner) : TdmZunPlusF24(owner) {
  cdsTot = new TZqClientDataSet(this);
  cdsTot->setObjectName(QStringLiteral("cdsTot"));
  // Every header this module posts is an F24 EP header.
  cdsF24Testa->BeforePost = [](TZqClientDataSet &ds) {
    if (TZqField *f = ds.FindField(QStringLiteral("IF24TEP")))
      f->SetAsInteger(1);
  };
}

TdmZunPlusF24EP::~TdmZunPlusF24EP() = default;

bool TdmZunPlusF24EP::EditTesta(int modo) {
  return TdmZunPlusF24::EditTesta(modo);
}

QString TdmZunPlusF24EP::GetTipoModello() const {
  return QStringLiteral("F24EP");
}

QString TdmZunPlusF24EP::GetSqlInsertTesta() const {
  return QueryTextCorrente()->GetSql(QStringLiteral("QRY_F24EP_TESTA_NUOVA"), QStringLiteral("EXECUTE"));
}

void TdmZunPlusF24EP::SetDefaultTesta() {
  cdsF24Testa->FieldByName(QStringLiteral("SF24TIBAN"))
      ->SetAsString(ModoF24EP ? QString() : QString::fromLatin1(IbanDefault));
}

void TdmZunPlusF24EP::ImpaginaRighe() {
  cdsTot->Close();
  cdsTot->ClearFieldDefs();
  cdsTot->AddFieldDef(QStringLiteral("Pagina"), TZqFieldType::Integer);
  cdsTot->AddFieldDef(QStringLiteral("fTotDebito"), TZqFieldType::Float);
  cdsTot->AddFieldDef(QStringLiteral("fTotCredito"), TZqFieldType::Float);
  cdsTot->AddFieldDef(QStringLiteral("fSaldo"), TZqFieldType::Float);
  // The page's balance as the M record writes it: "1.234,56".
  cdsTot->AddFieldDef(QStringLiteral("F24TOTALEPAGINA"), TZqFieldType::String, 20);
  cdsTot->CreateDataSet();
  auto aggiungi = [this](int pagina, Currency debito, Currency credito) {
    cdsTot->Append();
    cdsTot->FieldByName(QStringLiteral("Pagina"))->SetAsInteger(pagina);
    cdsTot->FieldByName(QStringLiteral("fTotDebito"))->SetAsFloat(debito.toDouble());
    cdsTot->FieldByName(QStringLiteral("fTotCredito"))->SetAsFloat(credito.toDouble());
    cdsTot->FieldByName(QStringLiteral("fSaldo"))->SetAsFloat((debito - credito).toDouble());
    cdsTot->FieldByName(QStringLiteral("F24TOTALEPAGINA"))->SetAsString((debito - credito).toDisplay(2));
    cdsTot->Post();
  };
  m_pagine = 0;
  TZqClientDataSet *r = cdsF24Righe;
  r->CheckBrowseMode();
  // The rows of all sections flow through the same pages.
  int pagina = 1, riga = 0;
  Currency debito, credito;
  bool righe = false;
  for (int sezione = 1; sezione <= 6; ++sezione) {
    r->SetFilter(QStringLiteral("IF24RSEZIONEF24=%1").arg(sezione));
    r->SetFiltered(true);
    r->SetIndexFieldNames(QStringLiteral("SEGNO;SF24RCODICETRIBUTO"));
    if (r->IsEmpty())
      continue;
    // A page holds no more rows than the V record writes: the slots of the
    // first section.
    const int propri = SlotSezione(sezione);
    const int slot = std::min(propri, SlotSezione(1));
    // The order is taken once: posting a row may move it among its equals.
    QList<TZqBookmark> ordine;
    for (r->First(); !r->Eof(); r->Next())
      ordine << r->GetBookmark();
    for (TZqBookmark b : ordine) {
      r->GotoBookmark(b);
      righe = true;
      if (++riga > slot) {
        aggiungi(pagina, debito, credito);
        debito = credito = Currency();
        riga = 1;
        ++pagina;
      }
      m_pagine = qMax(m_pagine, pagina);
      r->Edit();
      if (sezione == 2 && ArrotondaInps()) {
        r->FieldByName(QStringLiteral("IMPORTO"))
            ->SetAsCurrency(TMevCalcola::RoundCurrency(0, r->FieldByName(QStringLiteral("IMPORTO"))->AsCurrency()));
        ImpostaDebitoCredito();
      }
      const Currency importo = r->FieldByName(QStringLiteral("IMPORTO"))->AsCurrency();
      if (importo < Currency())
        credito -= importo;
      else
        debito += importo;
      // The row's own letter, so that a row slot left empty writes none.
      if (TZqField *lettera = r->FindField(QStringLiteral("SEZIONEEP")))
        lettera->SetAsString(QString(QLatin1Char("FIRSNQ"[sezione - 1])));
      r->FieldByName(QStringLiteral("IF24RPAGINA"))->SetAsInteger(pagina);
      r->FieldByName(QStringLiteral("IF24RRIGA"))->SetAsInteger(riga);
      r->Post();
    }
  }
  if (righe)
    aggiungi(pagina, debito, credito);
  r->SetFiltered(false);
  r->SetFilter(QString());
}

void TdmZunPlusF24EP::CheckRiga() {
  // The Erario section takes credits (the tax-wedge cut the school paid with
  // the pay and recovers, code 175E) in the row's credit column; every other
  // section of the public bodies' form pays debits only.
  if (cdsF24Righe->FieldByName(QStringLiteral("IF24RSEZIONEF24"))->AsInteger() != 1 &&
      cdsF24Righe->FieldByName(QStringLiteral("IMPORTO"))->AsCurrency() < Currency())
    throw EMevWarning(QStringLiteral("Gli importi non possono essere negativi"));
}

QString TdmZunPlusF24EP::NomeMese(const QString &mese) {
  static const char *const nomi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                     "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
  bool ok = false;
  const int n = mese.trimmed().toInt(&ok);
  return ok && n >= 1 && n <= 12 ? QString::fromLatin1(nomi[n - 1]) : mese;
}

QString TdmZunPlusF24EP::GetDescrizioneRiga(TZqClientDataSet *ds) const {
  // The row's own field, else the payment line's (LIQV or LIVQ in its name).
  auto c = [ds](const char *nomeRiga) {
    const QString nome = QString::fromLatin1(nomeRiga);
    if (TZqField *f = ds->FindField(nome))
      return f->AsString();
    for (const char *tab : {"LIQV", "LIVQ"})
      if (TZqField *f = ds->FindField(nome.left(1) + QString::fromLatin1(tab) + CopiaDa(nome, 6, 0)))
        return f->AsString();
    return QString();
  };
  switch (Sezione(ds)) {
  case 1:
    return QStringLiteral("Tributo=%1; Rif.A=%2; Rif.B=%3")
        .arg(c("SF24RCODICETRIBUTO"), NomeMese(c("SF24RRATAREGIONE")), c("SF24RANNO"));
  case 2:
    return QStringLiteral("Causale=%1; Codice=%2; Estremi Id.=%3; Rif.A=%4%5")
        .arg(c("SF24RCAUSCONTR"), c("SF24RSEDEINPS"), c("SF24RMATRICOLA"), c("SF24RAMESE"), c("SF24RAANNO"));
  case 3:
    return QStringLiteral("Tributo=%1; Codice=%2; Rif.A=%3; Rif.B=%4")
        .arg(c("SF24RCODICETRIBUTO"), c("SF24RCODREGIONE"), NomeMese(c("SF24RRATAREGIONE")), c("SF24RANNO"));
  case 4:
    return QStringLiteral("Tributo=%1; Codice=%2; Rif.A=%3; Rif.B=%4")
        .arg(c("SF24RCODICETRIBUTO"), c("SF24RCODENTE"), NomeMese(c("SF24RRATAREGIONE")), c("SF24RANNO"));
  case 6:
    return QStringLiteral("Causale=%1; Codice=%2; Rif.A=%3%4; Rif.B=%5%6")
        .arg(c("SF24RCAUSCONTR"), c("SF24RPROVINCIA"), c("SF24RDAMESE"), c("SF24RDAANNO"), c("SF24RAMESE"),
             c("SF24RAANNO"));
  default:
    return QString();
  }
}

QString TdmZunPlusF24EP::GetNomeSezione(int sezione) const {
  return sezione == 6 ? QStringLiteral("INPDAP") : TdmZunPlusF24::GetNomeSezione(sezione);
}

QString TdmZunPlusF24EP::GetCartellaDefault() const {
  return zqRootPath(QStringLiteral("var/F24EP"));
}
