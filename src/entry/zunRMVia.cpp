#include "zunRMVia.h"
#include "MevCExcept.h"
#include "ZqApplication.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSource.h"
#include "ZqFormBuilder.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunUCalcoliMissioni.h"
#include "zunUEntryCampi.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {
using entrycampi::F;
// The four times: stem of the minutes field, of the hour and minute fields.
const char *const kOrari[] = {"PARTENZA", "ARRIVO", "CONFAND", "CONFRIT"};

// A field the user does not type (the code, "I/E") given its value.
void imposta(TZqField *field, const QVariant &value) {
  const bool ro = field->Def().readOnly;
  field->Def().readOnly = false;
  field->SetValue(value);
  field->Def().readOnly = ro;
}

QString orarioNonValido() {
  return QStringLiteral("Campo orario non valido.");
}

// The moment of a date field with its hour and minute fields ("24" the next day).
QDateTime momento(TZqClientDataSet &ds, const QString &data, const char *stem) {
  const QString s = QString::fromLatin1(stem);
  return TMevDate::AddTime(F(ds, QStringLiteral("OMVIAORA") + s)->AsString(),
                           F(ds, QStringLiteral("MMVIAORA") + s)->AsString(),
                           QDateTime(F(ds, data)->AsDate(), QTime(0, 0)));
}
} // namespace

TfrzunMvia::TfrzunMvia(QWidget *parent) : TfrZunDBRWGridES(parent) {
  setObjectName(QStringLiteral("frzunMvia"));
  Caption = QStringLiteral("Viaggi/Trasferte");
  Generator = QStringLiteral("TMVIA_VIAGGI");
  auto edit = [this](const char *field, int width, bool date = false) {
    const QString f = QString::fromLatin1(field);
    TZqDBEdit *e = date ? new TZqDBDateEdit(dsMain, f) : new TZqDBEdit(dsMain, f);
    e->setObjectName(QStringLiteral("ed") + f);
    e->setMaximumWidth(width);
    m_edits.insert(f, e);
    return e;
  };
  auto *detail = new QWidget(Body());
  TZqFormBuilder form(detail);
  form.Field(QStringLiteral("Destinazione"), edit("SMVIADESTINAZIONE", 400));
  // The foreign destination is typed by its name or chosen in its search.
  edStatoEstero = new TZqDBLookupEdit(dsMain, QStringLiteral("IMDIAID"), detail);
  edStatoEstero->setObjectName(QStringLiteral("edStatoEstero"));
  edStatoEstero->Edit()->setMaximumWidth(300);
  edStatoEstero->DescriptionColumns.clear();
  edStatoEstero->SetColumn(1, QStringLiteral("Descrizione"), 0, true, true);
  form.Field(QStringLiteral("Stato estero"), edStatoEstero);
  auto riga = [&](const QString &caption, const char *data, const char *stem) {
    const QString s = QString::fromLatin1(stem);
    form.Row({new QLabel(caption, detail), edit(data, 100, true), new QLabel(QStringLiteral("hh"), detail),
              edit(QStringLiteral("OMVIAORA%1").arg(s).toLatin1().constData(), 40),
              new QLabel(QStringLiteral("mm"), detail),
              edit(QStringLiteral("MMVIAORA%1").arg(s).toLatin1().constData(), 40), nullptr});
  };
  riga(QStringLiteral("Partenza"), "DMVIADATAPARTENZA", "PARTENZA");
  riga(QStringLiteral("Pass. al confine"), "DMVIADATACONFAND", "CONFAND");
  riga(QStringLiteral("Pass. al confine"), "DMVIADATACONFRIT", "CONFRIT");
  riga(QStringLiteral("Rientro"), "DMVIADATAARRIVO", "ARRIVO");
  btnRicalcola = new QPushButton(QStringLiteral("Ri&calcola"), detail);
  btnRicalcola->setObjectName(QStringLiteral("btnRicalcola"));
  form.Row({new QLabel(QStringLiteral("Giorni/ore Italia"), detail), edit("IMVIAGIORNIITALIA", 50),
            edit("IMVIAOREITALIA", 50), new QLabel(QStringLiteral("Giorni estero"), detail),
            edit("IMVIAGIORNIESTERO", 50), btnRicalcola, nullptr});
  BodyLayout()->addWidget(detail);
  connect(btnRicalcola, &QPushButton::clicked, this, [this] {
    try {
      Calcola();
    } catch (...) {
      zqShowException(std::current_exception());
    }
  });
  for (const char *f : {"DMVIADATACONFAND", "DMVIADATACONFRIT"})
    m_edits.value(QString::fromLatin1(f))->installEventFilter(this);
  xqcMain->BeforePost = [](TZqClientDataSet &ds) { ControllaViaggio(ds); };
  xqcMain->BeforeUpdateRecord = [this](TZqQueryCollection &qc, TZqClientDataSet &delta, TZqUpdateKind kind, bool &) {
    if (kind != TZqUpdateKind::Insert)
      return;
    const qint64 id = qc.GenerateID(Generator);
    delta.Edit();
    F(delta, QStringLiteral("IMVIAID"))->SetValue(id);
    imposta(F(delta, QStringLiteral("CODICE")), id - 1000000);
    delta.Post();
  };
}

TfrzunMvia::~TfrzunMvia() {
  for (const char *f : {"DMVIADATACONFAND", "DMVIADATACONFRIT"})
    if (TZqDBEdit *e = m_edits.value(QString::fromLatin1(f)))
      e->removeEventFilter(this);
  xqcMain->BeforePost = nullptr;
  xqcMain->BeforeUpdateRecord = nullptr;
}

bool TfrzunMvia::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::FocusIn) {
    const bool andata = watched == m_edits.value(QStringLiteral("DMVIADATACONFAND"));
    if (andata || watched == m_edits.value(QStringLiteral("DMVIADATACONFRIT"))) {
      try {
        presetConfine(andata);
      } catch (...) {
        zqShowException(std::current_exception());
      }
    }
  }
  return TfrZunDBRWGridES::eventFilter(watched, event);
}

void TfrzunMvia::presetConfine(bool andata) {
  if (!xqcMain->Active() || (xqcMain->State() == TZqDataSetState::Browse && xqcMain->IsEmpty()))
    return;
  TZqClientDataSet &ds = *xqcMain;
  TZqField *confine = F(ds, andata ? QStringLiteral("DMVIADATACONFAND") : QStringLiteral("DMVIADATACONFRIT"));
  const QDate data = F(ds, andata ? QStringLiteral("DMVIADATAPARTENZA") : QStringLiteral("DMVIADATAARRIVO"))->AsDate();
  if (!confine->IsNull() || F(ds, QStringLiteral("IMDIAID"))->AsInteger() <= 0 || !data.isValid())
    return;
  if (ds.State() == TZqDataSetState::Browse)
    ds.Edit();
  confine->SetValue(data);
}

void TfrzunMvia::Open(const QDate &inizio, const QDate &fine) {
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(QStringLiteral("QRY_MVIA"), *xqcMain);
  xqcMain->SetParam(QStringLiteral("DINIZIO"), inizio);
  xqcMain->SetParam(QStringLiteral("DFINE"), fine);
  xqcMain->Open();
  SetProviderFlags(*xqcMain, pfInUpdate);
  TZunUtil::LoadLookupSql(QStringLiteral("QRY_MDIA"), *edStatoEstero);
  struct Colonna {
    const char *field, *caption;
    int width;
  };
  const Colonna colonne[] = {{"CODICE", "Codice", 60},           {"SMVIADESTINAZIONE", "Destinazione", 220},
                             {"ITALIA_ESTERO", "I/E", 30},       {"DMVIADATAPARTENZA", "Partenza", 80},
                             {"OMVIAORAPARTENZA", "hh", 30},     {"MMVIAORAPARTENZA", "mm", 30},
                             {"DMVIADATAARRIVO", "Rientro", 80}, {"OMVIAORAARRIVO", "hh", 30},
                             {"MMVIAORAARRIVO", "mm", 30}};
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqFieldDef &def = xqcMain->Fields(i)->Def();
    def.visible = false;
    if (def.name.startsWith(QLatin1Char('O')) || def.name.startsWith(QStringLiteral("MMVIA")))
      def.displayFormat = QStringLiteral("00");
  }
  for (const Colonna &c : colonne) {
    TZqFieldDef &def = xqcMain->FieldByName(QString::fromLatin1(c.field))->Def();
    def.visible = true;
    def.displayLabel = QString::fromLatin1(c.caption);
    // The widths are the register's pixels; a grid lays out characters.
    def.displayWidth = zqCharsFromPixels(c.width);
  }
  for (const char *f : {"CODICE", "ITALIA_ESTERO"})
    xqcMain->FieldByName(QString::fromLatin1(f))->Def().readOnly = true;
  emit xqcMain->dataChanged();
  xqcMain->First();
  grDati->Refresh();
}

void TfrzunMvia::ControllaViaggio(TZqClientDataSet &ds) {
  const QString obbligatorio = QStringLiteral("Il campo è obbligatorio.");
  if (F(ds, QStringLiteral("DMVIADATAPARTENZA"))->IsNull() || F(ds, QStringLiteral("DMVIADATAARRIVO"))->IsNull())
    throw EMevWarning(obbligatorio);
  for (const char *stem : kOrari) {
    const QString s = QString::fromLatin1(stem);
    TZqField *ore = F(ds, QStringLiteral("OMVIAORA") + s), *minuti = F(ds, QStringLiteral("MMVIAORA") + s);
    const int o = ore->AsInteger(), m = minuti->AsInteger();
    if (o < 0 || o > 24 || m < 0 || m > 59 || (o == 24 && m != 0))
      throw EMevWarning(orarioNonValido());
  }
  const int oreItalia = F(ds, QStringLiteral("IMVIAOREITALIA"))->AsInteger();
  if (oreItalia < 0 || oreItalia > 23)
    throw EMevWarning(orarioNonValido());
  const QDateTime partenza = momento(ds, QStringLiteral("DMVIADATAPARTENZA"), "PARTENZA");
  const QDateTime rientro = momento(ds, QStringLiteral("DMVIADATAARRIVO"), "ARRIVO");
  if (!(partenza < rientro))
    throw EMevWarning(QStringLiteral("Data di rientro deve essere superiore a quella di partenza"));
  if (F(ds, QStringLiteral("IMDIAID"))->AsInteger() > 0) {
    TZqField *andata = F(ds, QStringLiteral("DMVIADATACONFAND")), *ritorno = F(ds, QStringLiteral("DMVIADATACONFRIT"));
    if (andata->IsNull() || ritorno->IsNull())
      throw EMevWarning(obbligatorio);
    if (andata->AsDate() < partenza.date())
      throw EMevWarning(QStringLiteral("Data di passaggio confine deve essere superiore a quella di partenza"));
    if (ritorno->AsDate() < andata->AsDate())
      throw EMevWarning(QStringLiteral("Data di passaggio confine ritorno deve essere superiore a quella di andata"));
    if (ritorno->AsDate() > F(ds, QStringLiteral("DMVIADATAARRIVO"))->AsDate())
      throw EMevWarning(QStringLiteral("Data di passaggio confine deve essere inferiore a quella di rientro"));
    imposta(F(ds, QStringLiteral("ITALIA_ESTERO")), QStringLiteral("E"));
  } else {
    imposta(F(ds, QStringLiteral("ITALIA_ESTERO")), QStringLiteral("I"));
  }
  // The times are stored in minutes; a border time only with its date.
  for (const char *stem : kOrari) {
    const QString s = QString::fromLatin1(stem);
    TZqField *minuti = F(ds, QStringLiteral("IMVIAORA") + s);
    const bool conData = s == QLatin1String("PARTENZA") || s == QLatin1String("ARRIVO") ||
                         !F(ds, QStringLiteral("DMVIADATA") + s)->IsNull();
    if (conData)
      minuti->SetAsInteger(TMevDate::ToMinutes(F(ds, QStringLiteral("OMVIAORA") + s)->AsString(),
                                               F(ds, QStringLiteral("MMVIAORA") + s)->AsString()));
    else
      minuti->Clear();
  }
  if (ds.State() == TZqDataSetState::Insert && F(ds, QStringLiteral("IMVIAGIORNIITALIA"))->AsInteger() == 0 &&
      F(ds, QStringLiteral("IMVIAOREITALIA"))->AsInteger() == 0 &&
      F(ds, QStringLiteral("IMVIAGIORNIESTERO"))->AsInteger() == 0)
    CalcolaDurate(ds);
}

void TfrzunMvia::CalcolaDurate(TZqClientDataSet &ds) {
  int oreItalia = 0, giorniEstero = 0;
  TzunCalcolaMissioni::CalcolaDurata(momento(ds, QStringLiteral("DMVIADATAPARTENZA"), "PARTENZA"),
                                     momento(ds, QStringLiteral("DMVIADATAARRIVO"), "ARRIVO"),
                                     F(ds, QStringLiteral("DMVIADATACONFAND"))->AsDate(),
                                     F(ds, QStringLiteral("DMVIADATACONFRIT"))->AsDate(), oreItalia, giorniEstero);
  F(ds, QStringLiteral("IMVIAGIORNIITALIA"))->SetAsInteger(oreItalia / 24);
  F(ds, QStringLiteral("IMVIAOREITALIA"))->SetAsInteger(oreItalia % 24);
  F(ds, QStringLiteral("IMVIAGIORNIESTERO"))->SetAsInteger(giorniEstero);
}

void TfrzunMvia::Calcola() {
  if (!xqcMain->Active())
    return;
  if (xqcMain->State() == TZqDataSetState::Browse) {
    if (xqcMain->IsEmpty())
      return;
    xqcMain->Edit();
  }
  dsMain->UpdateRecord();
  TZqClientDataSet &ds = *xqcMain;
  if (F(ds, QStringLiteral("DMVIADATAPARTENZA"))->IsNull() || F(ds, QStringLiteral("DMVIADATAARRIVO"))->IsNull())
    throw EMevWarning(QStringLiteral("Il campo è obbligatorio."));
  for (const char *stem : kOrari) {
    const QString s = QString::fromLatin1(stem);
    const int o = F(ds, QStringLiteral("OMVIAORA") + s)->AsInteger(),
              m = F(ds, QStringLiteral("MMVIAORA") + s)->AsInteger();
    if (o < 0 || o > 24 || m < 0 || m > 59 || (o == 24 && m != 0))
      throw EMevWarning(orarioNonValido());
  }
  CalcolaDurate(ds);
}
