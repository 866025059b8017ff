#include "zunRCruSuppAlu.h"

#include "ZqCurrency.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqDialog.h"
#include "ZqQuery.h"
#include "ZunUUtil.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

TfrzunCruSuppAlu::TfrzunCruSuppAlu(QWidget *parent) : TfrzunCruBase(parent) {
  Caption = QStringLiteral("Spesa per alunno");
  setToolTip(QStringLiteral("Spesa per alunno"));
  dsCru = new TZqDataSource(this);
  grCru = new TZqDBGrid(dsCru, Body());
  grCru->setObjectName(QStringLiteral("grCru"));
  grCru->SetReadOnly(true);
  BodyLayout()->addWidget(grCru, 1);
  ChiediAlunni = [](TZqDataSource &tipi) { return ExecuteAluTyp(tipi); };
}

TfrzunCruSuppAlu::~TfrzunCruSuppAlu() {
  // The grid reads the rows through its source: both go before the rows.
  delete grCru;
  grCru = nullptr;
  dsCru->SetDataSet(nullptr);
}

void TfrzunCruSuppAlu::Load(TZqClientDataSet &righe) {
  if (cdsCru->Active())
    return;
  CreaTipi();
  {
    TZqQuery tipi;
    tipi.SetSQL(TZunUtil::GetSql(QStringLiteral("QRY_CRU_SUPP_ALU"), QStringLiteral("EXECUTE")));
    tipi.Exec();
    while (tipi.Next()) {
      cdsCru->Append();
      cdsCru->FieldByName(QStringLiteral("ID"))->SetAsInteger(tipi.Value(0).toInt());
      cdsCru->FieldByName(QStringLiteral("TIPO"))->SetAsString(tipi.Value(1).toString());
      cdsCru->Post();
    }
  }
  SommaSpesa(righe);
  const std::pair<const char *, const char *> titoli[] = {
      {"TIPO", "Tipo"}, {"SPESA", "Spesa"}, {"ALUNNI", "Alunni"}, {"SPESA_ALUNNO", "Spesa per alunno"}};
  for (const auto &[campo, titolo] : titoli)
    cdsCru->FieldByName(QString::fromLatin1(campo))->Def().displayLabel = QString::fromLatin1(titolo);
  cdsCru->FieldByName(QStringLiteral("ID"))->Def().visible = false;
  cdsCru->FieldByName(QStringLiteral("ALUNNI"))->Def().displayFormat = QStringLiteral("0");
  dsCru->SetDataSet(cdsCru);
  grCru->setEnabled(false);
  struct Riabilita {
    TfrzunCruSuppAlu &f;
    ~Riabilita() {
      f.grCru->setEnabled(true);
      f.cdsCru->First();
    }
  } riabilita{*this};
  cdsCru->First();
  if (ChiediAlunni)
    ChiediAlunni(*dsCru);
  if (cdsCru->State() != TZqDataSetState::Browse)
    cdsCru->Post();
  CalcolaSpesaAlunno();
}

bool ExecuteAluTyp(TZqDataSource &tipi) {
  TfmZqDialog dlg;
  dlg.setObjectName(QStringLiteral("fmZunAluTyp"));
  dlg.setWindowTitle(QStringLiteral("Numero alunni per tipologia istituto"));
  TZqClientDataSet *ds = tipi.DataSet();
  // Only the pupils are typed; the other columns are hidden while it shows.
  QHash<QString, bool> visibili;
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TZqFieldDef &d = ds->Fields(i)->Def();
    visibili.insert(d.name, d.visible);
    d.visible = d.name == QLatin1String("TIPO") || d.name == QLatin1String("ALUNNI");
  }
  struct Ripristina {
    TZqClientDataSet *ds;
    QHash<QString, bool> &visibili;
    ~Ripristina() {
      for (int i = 0; i < ds->FieldCount(); ++i)
        ds->Fields(i)->Def().visible = visibili.value(ds->Fields(i)->Def().name, true);
    }
  } ripristina{ds, visibili};
  TZqUnlockFields libera(*ds, {QStringLiteral("ALUNNI")});
  auto *grid = new TZqDBGrid(&tipi, dlg.Body());
  grid->setObjectName(QStringLiteral("grAlunni"));
  dlg.Form().Add(grid, 1);
  QPushButton *ok = dlg.AddButton(QStringLiteral("OK"));
  ok->setObjectName(QStringLiteral("buOk"));
  QObject::connect(ok, &QPushButton::clicked, &dlg, [&dlg, ds] {
    if (ds->State() != TZqDataSetState::Browse)
      ds->Post();
    dlg.accept();
  });
  grid->Refresh();
  const bool confermato = dlg.exec() == QDialog::Accepted;
  delete grid;
  return confermato;
}

int TfrzunCruSuppAlu::GetTipoIstituto(int iqarid, int oreSettimanali) {
  switch (iqarid) {
  case 5:
    return oreSettimanali == 25 ? 1 : 2;
  case 14:
    return 2;
  case 8:
    return 3;
  case 7:
  case 9:
  case 10:
  case 12:
    return 4;
  default:
    return 0;
  }
}

void TfrzunCruSuppAlu::CreaTipi() {
  cdsCru->SetReadOnly(false);
  cdsCru->Close();
  cdsCru->ClearFieldDefs();
  cdsCru->AddFieldDef(QStringLiteral("ID"), TZqFieldType::Integer);
  cdsCru->AddFieldDef(QStringLiteral("TIPO"), TZqFieldType::String, 80);
  for (const char *f : {"SPESA", "ALUNNI", "SPESA_ALUNNO"})
    cdsCru->AddFieldDef(QString::fromLatin1(f), TZqFieldType::Float);
  cdsCru->CreateDataSet();
  for (const char *f : {"SPESA", "ALUNNI", "SPESA_ALUNNO"})
    cdsCru->FieldByName(QString::fromLatin1(f))->Def().displayFormat = QStringLiteral("#,##0.00");
}

namespace {

double valore(TZqField *f) {
  const QVariant v = f->Value();
  if (!v.isValid() || v.isNull())
    return 0;
  return v.userType() == qMetaTypeId<Currency>() ? v.value<Currency>().toDouble() : v.toDouble();
}

} // namespace

void TfrzunCruSuppAlu::SommaSpesa(TZqClientDataSet &righe) {
  righe.SetFilter(QStringLiteral("IDCTID=1"));
  righe.SetFiltered(true);
  struct Togli {
    TZqClientDataSet &ds;
    ~Togli() { ds.SetFiltered(false); }
  } togli{righe};
  TZqField *spesa = righe.FieldByName(QStringLiteral("SPESA"));
  TZqField *qualifica = righe.FieldByName(QStringLiteral("IQARID"));
  TZqField *ore = righe.FieldByName(QStringLiteral("IACOMOREPREVISTE"));
  for (righe.First(); !righe.Eof(); righe.Next()) {
    const int tipo = GetTipoIstituto(qualifica->AsInteger(), ore->AsInteger());
    if (cdsCru->Locate(QStringLiteral("ID"), tipo)) {
      cdsCru->Edit();
    } else {
      cdsCru->Append();
      cdsCru->FieldByName(QStringLiteral("ID"))->SetAsInteger(tipo);
    }
    TZqField *somma = cdsCru->FieldByName(QStringLiteral("SPESA"));
    somma->SetAsFloat(valore(somma) + valore(spesa));
    cdsCru->Post();
  }
  cdsCru->First();
  while (!cdsCru->Eof()) {
    if (valore(cdsCru->FieldByName(QStringLiteral("SPESA"))) == 0)
      cdsCru->Delete();
    else
      cdsCru->Next();
  }
}

void TfrzunCruSuppAlu::CalcolaSpesaAlunno() {
  for (cdsCru->First(); !cdsCru->Eof(); cdsCru->Next()) {
    const double alunni = valore(cdsCru->FieldByName(QStringLiteral("ALUNNI")));
    if (alunni <= 0)
      continue;
    cdsCru->Edit();
    const double perAlunno = valore(cdsCru->FieldByName(QStringLiteral("SPESA"))) / alunni;
    cdsCru->FieldByName(QStringLiteral("SPESA_ALUNNO"))->SetAsFloat(std::round(perAlunno * 10000.0) / 10000.0);
    cdsCru->Post();
  }
}
