#include "zunRFeste.h"
#include "MevCExcept.h"
#include "ZqDBGrid.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "zunUFestivita.h"

#include <QSet>

TfrZunFeste::TfrZunFeste(QWidget *parent) : TfrZunDBRWGridES(parent) {
  setObjectName(QStringLiteral("frZunFeste"));
  Caption = QStringLiteral("Elenco delle festività");
  Generator = QStringLiteral("TFES_FESTIVITA");
  xqcMain->setObjectName(QStringLiteral("xqcChiusure"));
  xqcMain->BeforePost = [this](TZqClientDataSet &ds) { controlla(ds); };
}

TfrZunFeste::~TfrZunFeste() {
  xqcMain->BeforePost = nullptr;
}

void TfrZunFeste::controlla(TZqClientDataSet &ds) {
  const QDate data = ds.FieldByName(QStringLiteral("DFESDATA"))->AsDate();
  if (!data.isValid())
    throw EMevWarning(QStringLiteral("Indicare la data."));
  if (data.year() != m_anno)
    throw EMevWarning(QStringLiteral("La data deve cadere nell'anno %1.").arg(m_anno));
  if (TZqField *tipo = ds.FindField(QStringLiteral("IFESTIPO"));
      tipo && !tipo->IsNull() && tipo->AsInteger() != 1 && tipo->AsInteger() != 2)
    throw EMevWarning(QStringLiteral("Il tipo deve essere 1 (festività o chiusura) o 2 (sospensione delle lezioni)."));
  TZqQuery q(xqcMain->Connection());
  TZunUtil::LoadSql(QStringLiteral("QRY_FES_DATA"), q);
  q.SetParam(QStringLiteral("DFESDATA"), data);
  q.SetParam(QStringLiteral("IFESID"), ds.FieldByName(QStringLiteral("IFESID"))->AsInteger());
  q.Exec();
  if (q.Next() && q.Value(0).toInt() > 0)
    throw EMevWarning(
        QStringLiteral("Il giorno %1 è già nell'elenco.").arg(data.toString(QStringLiteral("dd/MM/yyyy"))));
}

void TfrZunFeste::Open(int anno) {
  if (xqcMain->Active())
    xqcMain->CheckBrowseMode();
  xqcMain->Close();
  m_anno = anno;
  if (xqcMain->SQL().isEmpty()) {
    TZunUtil::LoadQueryCollection(QStringLiteral("QRY_FES"), *xqcMain);
    UseNewIds();
  }
  xqcMain->SetParam(QStringLiteral("DINIZIO"), QDate(anno, 1, 1));
  xqcMain->SetParam(QStringLiteral("DFINE"), QDate(anno, 12, 31));
  xqcMain->Open();
  SetProviderFlags(*xqcMain, pfInUpdate);
  TZqFieldDef &id = xqcMain->FieldByName(QStringLiteral("IFESID"))->Def();
  id.visible = false;
  TZqFieldDef &data = xqcMain->FieldByName(QStringLiteral("DFESDATA"))->Def();
  data.displayLabel = QStringLiteral("Data");
  data.displayWidth = 10;
  TZqFieldDef &desc = xqcMain->FieldByName(QStringLiteral("SFESDESC"))->Def();
  desc.displayLabel = QStringLiteral("Descrizione");
  desc.displayWidth = 45;
  // The kind tells the lesson suspensions (2) from holidays and closing days
  // (1, or none, which counts as 1): each code is shown with its meaning.
  if (TZqField *tipo = xqcMain->FindField(QStringLiteral("IFESTIPO"))) {
    tipo->Def().displayLabel = QStringLiteral("Tipo");
    tipo->Def().displayWidth = 26;
    grDati->SetFieldText(QStringLiteral("IFESTIPO"), [](const QVariant &kind) {
      if (kind.toInt() == 1)
        return QStringLiteral("1 = festività o chiusura");
      return kind.toInt() == 2 ? QStringLiteral("2 = sospensione lezioni") : kind.toString();
    });
  }
  emit xqcMain->dataChanged();
  xqcMain->First();
  grDati->Refresh();
}

int TfrZunFeste::AggiungiNazionali() {
  if (xqcMain->Active())
    xqcMain->CheckBrowseMode();
  QSet<QDate> presenti;
  {
    TZqQuery q(xqcMain->Connection());
    q.SetSQL(QStringLiteral("SELECT DFESDATA FROM TFES_FESTIVITA WHERE DFESDATA BETWEEN :DINIZIO AND :DFINE"));
    q.SetParam(QStringLiteral("DINIZIO"), QDate(m_anno, 1, 1));
    q.SetParam(QStringLiteral("DFINE"), QDate(m_anno, 12, 31));
    q.Exec();
    while (q.Next())
      presenti.insert(q.Value(0).toDate());
  }
  int aggiunte = 0;
  zqInTransaction(
      [&] {
        TZqQuery ins(xqcMain->Connection());
        TZunUtil::LoadSql(QStringLiteral("QRY_FES_INS"), ins);
        for (const TZunFestivita &f : TZunFestivita::Nazionali(m_anno)) {
          if (presenti.contains(f.data))
            continue;
          ins.SetParam(QStringLiteral("IFESID"), GenerateId(Generator));
          ins.SetParam(QStringLiteral("DFESDATA"), f.data);
          ins.SetParam(QStringLiteral("SFESDESC"), f.descrizione);
          ins.Exec();
          ++aggiunte;
        }
      },
      xqcMain->Connection());
  Open(m_anno);
  return aggiunte;
}
