#include "zunRAmkCommni.h"
#include "MevCExcept.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqFormBuilder.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunFIstituti.h"

#include <QBoxLayout>
#include <QLabel>

TfrZunAmkCommni::TfrZunAmkCommni(QWidget *parent) : TfrZunDBRWGridES(parent) {
  setObjectName(QStringLiteral("frZunAmkCommni"));
  Caption = QStringLiteral("Commissioni");
  Generator = QStringLiteral("TCMM_COMMISSIONI");
  xqcMain->setObjectName(QStringLiteral("xqcCommni"));
  auto *detail = new QWidget(Body());
  TZqFormBuilder form(detail);
  auto edit = [this, detail](const char *field, bool date = false) {
    const QString f = QString::fromLatin1(field);
    TZqDBEdit *e = date ? new TZqDBDateEdit(dsMain, f, detail) : new TZqDBEdit(dsMain, f, detail);
    e->setObjectName(QStringLiteral("ed") + f);
    m_edits << e;
    return e;
  };
  form.Field(QStringLiteral("Numero commissione"), edit("SCMMNUMERO"));
  form.Field(QStringLiteral("Denominazione"), edit("SCMMDENOM"));
  form.Field(QStringLiteral("Codice meccanografico"), edit("SCMMCODMECC"));
  laDurata = new QLabel(detail);
  laDurata->setObjectName(QStringLiteral("laDurata"));
  form.Row({new QLabel(QStringLiteral("Inizio lavori"), detail), edit("DCMMINIZIOPAG", true),
            new QLabel(QStringLiteral("Fine lavori"), detail), edit("DCMMFINEPAG", true), laDurata, nullptr});
  BodyLayout()->addWidget(detail);
  connect(dsMain, &TZqDataSource::dataChanged, this, [this] { mostraDurata(); });
  connect(dsMain, &TZqDataSource::cursorMoved, this, [this] { mostraDurata(); });
  // The number and the school code in upper case, as the ministry writes them.
  xqcMain->BeforePost = [this](TZqClientDataSet &ds) {
    // A commission that ends before it starts has no working days: its
    // members' exam rows would be paid on a duration of none.
    const QDate inizio = ds.FieldByName(QStringLiteral("DCMMINIZIOPAG"))->AsDate();
    const QDate fine = ds.FieldByName(QStringLiteral("DCMMFINEPAG"))->AsDate();
    if (inizio.isValid() && fine.isValid() && fine < inizio) {
      if (TZqDBEdit *e = Edit(QStringLiteral("DCMMFINEPAG")); e && e->isVisible())
        e->setFocus();
      throw EMevWarning(
          QStringLiteral("\"Fine lavori\" (%1) è precedente a \"Inizio lavori\" (%2): correggere le date.")
              .arg(fine.toString(QStringLiteral("dd/MM/yyyy")), inizio.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    for (const char *f : {"SCMMNUMERO", "SCMMCODMECC"}) {
      TZqField *field = ds.FieldByName(QString::fromLatin1(f));
      if (!field->IsNull())
        field->SetAsString(field->AsString().trimmed().toUpper());
    }
  };
  xqcMain->BeforeExecute = [this](TZqQueryCollection &qc, TZqQueryProp &prop) {
    if (prop.Kind != int(TZqUpdateKind::Insert))
      return;
    const qint64 id = qc.GenerateID(Generator);
    prop.SetValue(QStringLiteral("ZQGENID"), id);
    prop.SetValue(QStringLiteral("ICMMID"), id);
    prop.SetValue(QStringLiteral("DSTART"), AnnoScolasticoCorrente->DataInizio().date());
    prop.SetValue(QStringLiteral("DEND"), AnnoScolasticoCorrente->DataFine().date());
    prop.SetValue(QStringLiteral("IDWGID"), GetIstituto());
  };
}

TfrZunAmkCommni::~TfrZunAmkCommni() {
  xqcMain->BeforePost = nullptr;
  xqcMain->BeforeExecute = nullptr;
}

TZqDBEdit *TfrZunAmkCommni::Edit(const QString &field) const {
  for (TZqDBEdit *e : m_edits)
    if (e->DataField() == field)
      return e;
  return nullptr;
}

QString TfrZunAmkCommni::TestoDurata(const QDate &inizio, const QDate &fine) {
  // A commission of one day (start and end the same) works that day.
  if (!inizio.isValid() || !fine.isValid() || fine < inizio)
    return QString();
  return QStringLiteral("Giorni: ") + QString::number(inizio.daysTo(fine) + 1);
}

void TfrZunAmkCommni::mostraDurata() {
  if (!xqcMain->Active() || xqcMain->IsEmpty()) {
    laDurata->clear();
    return;
  }
  laDurata->setText(TestoDurata(xqcMain->FieldByName(QStringLiteral("DCMMINIZIOPAG"))->AsDate(),
                                xqcMain->FieldByName(QStringLiteral("DCMMFINEPAG"))->AsDate()));
}

QVariant TfrZunAmkCommni::GetIstituto() {
  if (!IstitutoAutomatico)
    IdIstituto = TfmZunIstituti::ScegliIstituto(IdIstituto, IstitutoAutomatico,
                                                QStringLiteral("Scelta istituto a cui appartiene la commissione"));
  return IdIstituto != 0 ? QVariant(IdIstituto) : QVariant();
}

void TfrZunAmkCommni::OpenCommissioni() {
  if (xqcMain->Active())
    return;
  xqcMain->SetSQL(QStringLiteral(
      "SELECT ICMMID, SCMMDENOM, SCMMNUMERO, SCMMCODMECC, DCMMINIZIOPAG, DCMMFINEPAG   FROM TCMM_COMMISSIONI        "
      "                          WHERE (DSTART = :DSTART) AND (DEND = :DEND)  ORDER BY SCMMNUMERO                   "
      "               "));
  xqcMain->SQLInsert = {QStringLiteral(
      "INSERT INTO TCMM_COMMISSIONI   (ICMMID, SCMMDENOM, SCMMNUMERO, SCMMCODMECC, DCMMINIZIOPAG, DCMMFINEPAG, DSTART, "
      "DEND, IDWGID)   VALUES (:ZQGENID, :SCMMDENOM, :SCMMNUMERO, :SCMMCODMECC, :DCMMINIZIOPAG, :DCMMFINEPAG, :DSTART, "
      ":DEND, :IDWGID) ")};
  xqcMain->SQLUpdate = {TZunUtil::GetSql(QStringLiteral("QRY_CMM_UPD"), QStringLiteral("EXECUTE"))};
  xqcMain->SQLDelete = {TZunUtil::GetSql(QStringLiteral("QRY_CMM_DEL"), QStringLiteral("EXECUTE"))};
  xqcMain->SetParam(QStringLiteral("DSTART"), AnnoScolasticoCorrente->DataInizio().date());
  xqcMain->SetParam(QStringLiteral("DEND"), AnnoScolasticoCorrente->DataFine().date());
  xqcMain->Open();
  SetProviderFlags(*xqcMain, pfInUpdate);
  struct Colonna {
    const char *field, *caption;
    int width;
  };
  const Colonna colonne[] = {{"SCMMNUMERO", "Numero romano", 100},
                             {"SCMMDENOM", "Denominazione", 300},
                             {"SCMMCODMECC", "Cod. meccanografico", 130}};
  for (int i = 0; i < xqcMain->FieldCount(); ++i)
    xqcMain->Fields(i)->Def().visible = false;
  for (const Colonna &c : colonne) {
    TZqFieldDef &def = xqcMain->FieldByName(QString::fromLatin1(c.field))->Def();
    def.visible = true;
    def.displayLabel = QString::fromLatin1(c.caption);
    def.displayWidth = c.width;
  }
  emit xqcMain->dataChanged();
  xqcMain->First();
  grDati->Refresh();
  mostraDurata();
}
