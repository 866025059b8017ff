#include "zunRMqri.h"
#include "MevCExcept.h"
#include "ZqCurrency.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Line caption and the stem of its fraction fields (stem + "NUM" / "DEN").
struct Linea {
  const char *caption, *diaria, *quota;
};
const Linea kEstero[] = {{"Alloggio gratuito", "IMQRIDIAALLGRA", "IMQRIESEALLGRA"},
                         {"Vitto e alloggio gratuito (1/2 pensione gratuita)", "IMQRIDIAVAGRA", "IMQRIESEVAGRA"},
                         {"Rimborso spese alloggio ", "IMQRIDIAALLRIM", "IMQRIESEALLRIM"},
                         {"Viaggio in nave", "IMQRIDIANAVIGA", "IMQRIESENAVIGA"}};
const Linea kDirigenti[] = {{"Rimborso spese alloggio ", "IMQRIDIRALL", nullptr},
                            {"Rimborso spese vitto", "IMQRIDIRVIT", nullptr},
                            {"Rimborso spese vitto e alloggio ", "IMQRIDIRVA", nullptr}};
const char *const kDenominatori[] = {"IMQRIDIAALLGRADEN", "IMQRIDIAVAGRADEN", "IMQRIDIAALLRIMDEN", "IMQRIDIANAVIGADEN",
                                     "IMQRIESEALLGRADEN", "IMQRIESEVAGRADEN", "IMQRIESEALLRIMDEN", "IMQRIESENAVIGADEN",
                                     "IMQRIDIRALLDEN",    "IMQRIDIRVITDEN",   "IMQRIDIRVADEN",     "IMQRIDIAITADEN"};
} // namespace

TfrZunMqri::TfrZunMqri(QWidget *parent) : TfrZunDBES(parent) {
  setObjectName(QStringLiteral("frZunMqri"));
  Caption = QStringLiteral("Quote esenti e riduzioni");
  Generator = QStringLiteral("TMQRI_QUOTERIDUZIONI");
  for (const char *a : {"acInsert", "acDelete"})
    if (QAction *act = Action(QString::fromLatin1(a)))
      act->setVisible(false);
  auto edit = [this](const QString &field) {
    auto *e = new TZqDBEdit(dsMain, field);
    e->setObjectName(QStringLiteral("ed") + field);
    e->setMaximumWidth(field.startsWith(QLatin1Char('F')) ? 100 : 40);
    m_edits.insert(field, e);
    return e;
  };
  auto fraction = [edit](QGridLayout *g, int row, int col, const char *stem) {
    if (!stem)
      return;
    const QString s = QString::fromLatin1(stem);
    g->addWidget(edit(s + QStringLiteral("NUM")), row, col);
    g->addWidget(new QLabel(QStringLiteral("/")), row, col + 1);
    g->addWidget(edit(s + QStringLiteral("DEN")), row, col + 2);
  };
  auto *esenti = new QGroupBox(QStringLiteral(" Quote esenti "));
  auto *ge = new QGridLayout(esenti);
  ge->addWidget(new QLabel(QStringLiteral("Italia")), 0, 0);
  ge->addWidget(edit(QStringLiteral("FMQRIESENTEITALIA")), 0, 1);
  ge->addWidget(new QLabel(QStringLiteral("Estero")), 1, 0);
  ge->addWidget(edit(QStringLiteral("FMQRIESENTEESTERO")), 1, 1);
  BodyLayout()->addWidget(esenti);

  auto *estero = new QGroupBox(QStringLiteral(" Riduzione delle diarie e delle quote esenti  ESTERO"));
  auto *gx = new QGridLayout(estero);
  gx->addWidget(new QLabel(QStringLiteral("Diarie")), 0, 1, 1, 3);
  gx->addWidget(new QLabel(QStringLiteral("Quote esenti")), 0, 4, 1, 3);
  int row = 1;
  for (const Linea &l : kEstero) {
    gx->addWidget(new QLabel(QString::fromUtf8(l.caption)), row, 0);
    fraction(gx, row, 1, l.diaria);
    fraction(gx, row, 4, l.quota);
    ++row;
  }
  BodyLayout()->addWidget(estero);

  auto *dir = new QGroupBox(QStringLiteral(" Riduzione delle diarie per dirigenti  "));
  auto *gd = new QGridLayout(dir);
  gd->addWidget(new QLabel(QStringLiteral("Diarie")), 0, 1, 1, 3);
  row = 1;
  for (const Linea &l : kDirigenti) {
    gd->addWidget(new QLabel(QString::fromUtf8(l.caption)), row, 0);
    fraction(gd, row, 1, l.diaria);
    ++row;
  }
  BodyLayout()->addWidget(dir);
  BodyLayout()->addStretch();
  xqcMain->BeforePost = [](TZqClientDataSet &ds) { CheckRiga(ds); };
}

TfrZunMqri::~TfrZunMqri() {
  xqcMain->BeforePost = nullptr;
}

void TfrZunMqri::CheckRiga(TZqClientDataSet &ds) {
  for (const char *den : kDenominatori) {
    const QString name = QString::fromLatin1(den);
    TZqField *f = ds.FieldByName(name);
    // A reduction left blank is no reduction; a numerator without its
    // denominator is a fraction that cannot be worked out.
    TZqField *num = ds.FieldByName(name.left(name.size() - 3) + QStringLiteral("NUM"));
    if ((!f->IsNull() && f->AsInteger() <= 0) || (f->IsNull() && !num->IsNull()))
      throw EMevWarning(QStringLiteral("Il denominatore deve essere un numero intero maggiore di 0."));
  }
  for (const char *amount : {"FMQRIESENTEITALIA", "FMQRIESENTEESTERO"})
    if (ds.FieldByName(QString::fromLatin1(amount))->AsCurrency() < Currency())
      throw EMevWarning(QStringLiteral("Le quote esenti non possono essere negative."));
}

void TfrZunMqri::OpenTable() {
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(QStringLiteral("QRY_MQRI"), *xqcMain);
  UseNewIds();
  xqcMain->Open();
  for (int i = 0; i < xqcMain->FieldCount(); ++i)
    xqcMain->Fields(i)->Def().required = false;
  for (const char *amount : {"FMQRIESENTEITALIA", "FMQRIESENTEESTERO"})
    xqcMain->FieldByName(QString::fromLatin1(amount))->Def().displayFormat = QStringLiteral("#,##0.00");
  if (xqcMain->IsEmpty())
    dsMain->Insert();
  emit xqcMain->dataChanged();
}

void TfrZunMqri::CloseMain() {
  xqcMain->Close();
}
