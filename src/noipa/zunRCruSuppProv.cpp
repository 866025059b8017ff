#include "zunRCruSuppProv.h"

#include "ZqChart.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "ZunUUtil.h"

TfrzunCruSuppProv::TfrzunCruSuppProv(QWidget *parent) : TfrzunCruChart(parent) {
  dbcCru->SetTitle({QStringLiteral("Provenienza supplenti")});
  pnlFigure->hide();
}

std::unique_ptr<TZqClientDataSet> TfrzunCruSuppProv::NuovePersone() {
  auto p = std::make_unique<TZqClientDataSet>();
  for (const char *f : {"IANAPERID", "ISRPCID", "ICOMID", "IPROID", "IREGID"})
    p->AddFieldDef(QString::fromLatin1(f), TZqFieldType::Integer);
  p->CreateDataSet();
  return p;
}

void TfrzunCruSuppProv::Conta(TZqClientDataSet &persone, int comune, int provincia, int regione) {
  Classi = NuovaTabellaClassi();
  AggiungiClasse(*Classi, 1, QStringLiteral("ICOMID=%1").arg(comune), QStringLiteral("Nel comune"));
  AggiungiClasse(*Classi, 2, QStringLiteral("IPROID=%1").arg(provincia), QStringLiteral("In provincia"));
  AggiungiClasse(*Classi, 3, QStringLiteral("IREGID=%1").arg(regione), QStringLiteral("In regione"));
  AggiungiClasse(*Classi, 4, QStringLiteral("ISRPCID IS NOT NULL"), QStringLiteral("Fuori regione"));
  AggiungiClasse(*Classi, 5, QString(), QStringLiteral("Non comunicato"));
  ContaClassi(*Classi, persone, true, true);
  persone.SetFiltered(false);
  QStringList etichette;
  QVector<double> numeri;
  for (Classi->First(); !Classi->Eof(); Classi->Next()) {
    etichette << Classi->FieldByName(QStringLiteral("Intervallo"))->AsString();
    numeri << Classi->FieldByName(QStringLiteral("Numero"))->AsInteger();
  }
  dbcCru->SetPie(QStringLiteral("Provenienza"), etichette, numeri, TZqChart::Marks::LabelPercent);
}

void TfrzunCruSuppProv::Load(TZqClientDataSet &righe, int dwgId) {
  if (Classi)
    return;
  int luogo[3] = {0, 0, 0}; // municipality, province, region of the seat
  {
    TZqQuery sede;
    sede.SetSQL(TZunUtil::GetSql(QStringLiteral("QRY_SED"), QStringLiteral("EXECUTE")));
    sede.SetParam(QStringLiteral("IDWGID"), dwgId);
    sede.Exec();
    if (sede.Next())
      for (int i = 0; i < 3; ++i)
        luogo[i] = sede.Value(i + 1).toInt();
  }
  auto persone = NuovePersone();
  righe.SetFilter(QStringLiteral("IDCTID=1"));
  righe.SetFiltered(true);
  struct Togli {
    TZqClientDataSet &ds;
    ~Togli() { ds.SetFiltered(false); }
  } togli{righe};
  TZqQuery residenza;
  residenza.SetSQL(TZunUtil::GetSql(QStringLiteral("QRY_CRU_SUPP_PROV"), QStringLiteral("EXECUTE")));
  TZqField *persona = righe.FieldByName(QStringLiteral("IANAPERID"));
  for (righe.First(); !righe.Eof(); righe.Next()) {
    const int id = persona->AsInteger();
    if (persone->Locate(QStringLiteral("IANAPERID"), id))
      continue;
    persone->Append();
    persone->FieldByName(QStringLiteral("IANAPERID"))->SetAsInteger(id);
    residenza.SetParam(QStringLiteral("IANAPERID"), id);
    residenza.SetParam(QStringLiteral("ILOCID"), 2);
    residenza.Exec();
    if (residenza.Next()) {
      const char *campi[] = {"ISRPCID", "ICOMID", "IPROID", "IREGID"};
      for (int i = 0; i < 4; ++i)
        if (!residenza.Value(i).isNull())
          persone->FieldByName(QString::fromLatin1(campi[i]))->SetAsInteger(residenza.Value(i).toInt());
    }
    persone->Post();
  }
  Conta(*persone, luogo[0], luogo[1], luogo[2]);
  persone->Close();
}
