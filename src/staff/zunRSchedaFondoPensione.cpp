// "Fondo &pensione": the record's one membership of a pension fund, its
// percentage and dates.

#include "zunRSchedaCampi.h"

#include "MevCExcept.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSource.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunRRicerche.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using T = TZunCampoScheda;

TfrZunScheda *zunPagine::CreaFondoPensione(QWidget *parent) {
  auto *f = new TfrZunScheda(
      u"TfrzunAnaFpc"_s, u"QRY_ANAFPC"_s,
      {campo("Fondo pensione", "IFPCID", T::Intero), campo("Data sottoscrizione", "DAFPADESIONE", T::Data),
       campo("Inizio rapporto", "DAFPINIZIORAPP", T::Data),
       formato(campo("Percentuale aggiuntiva", "FAFPPERCVAR", T::Aliquota, 2), "#0"),
       campo("Data sospensione", "DAFPSOSPENSIONE", T::Data), campo("Data cessazione", "DAFPCESSAZIONE", T::Data),
       campo("Data riattivazione", "DAFPRIATTIVAZIONE", T::Data),
       campo("Una tantum applicata", "LAFPUNATANTUM", T::Intero, 1)},
      u"TAFP_ADESIONIFONDI"_s, true, parent);
  f->Bandiere({u"LAFPUNATANTUM"_s});
  // The fund of the row is chosen by its name in its search window.
  auto *riga = new QWidget;
  auto *rigaLayout = new QHBoxLayout(riga);
  rigaLayout->setContentsMargins(0, 0, 0, 0);
  auto *fondo = new TZqDBLookupEdit(f->MainSource(), u"IFPCID"_s, riga);
  fondo->setObjectName(u"xdlFondoPensione"_s);
  auto *fondoLabel = new QLabel(u"Fondo pensione"_s, riga);
  fondoLabel->setBuddy(fondo);
  rigaLayout->addWidget(fondoLabel);
  rigaLayout->addWidget(fondo, 1);
  f->BodyLayout()->addWidget(riga);
  zunRicerche::ColonneFondoPensione(*fondo);
  f->OnOpened = [fondo] {
    if (fondo->SearchSQL.isEmpty()) {
      TZunUtil::LoadLookupSql(u"QRY_FPC"_s, *fondo);
      fondo->Refresh();
    }
  };
  f->MainDataSet()->BeforeInsert = [](TZqClientDataSet &ds) {
    if (!ds.IsEmpty())
      throw EMevWarning(u"È possibile inserire un solo Fondo Pensione"_s);
  };
  f->OnNuovaRiga = [f](TZqClientDataSet &ds) {
    ds.FieldByName(u"IFPCID"_s)->SetAsInteger(1);
    TZqClientDataSet *list = f->ListDataSet();
    if (list && list->Active() && !list->IsEmpty())
      if (TZqField *start = list->FindField(u"DACOMINIRAPP"_s); start && !start->IsNull())
        ds.FieldByName(u"DAFPINIZIORAPP"_s)->SetAsDate(start->AsDate());
  };
  f->OnCheck = CheckFondoPensione;
  // Which relationship "Inizio rapporto" means.
  auto *nota = new QLabel(u"Il rapporto a tempo determinato nel quale è stata \npresentata la "
                          u"domanda di adesione al fondo"_s);
  nota->setObjectName(u"lbNotaInizioRapporto"_s);
  f->BodyLayout()->addWidget(nota);
  return f;
}

void zunPagine::CheckFondoPensione(TZqClientDataSet &ds) {
  TZqField *perc = ds.FieldByName(u"FAFPPERCVAR"_s);
  if (!perc->IsNull() && (perc->AsFloat() < 0 || perc->AsFloat() > 10))
    throw EMevWarning(u"Il valore deve essere compreso tra 0 e 10"_s);
  const QDate inizio = ds.FieldByName(u"DAFPINIZIORAPP"_s)->AsDate();
  const QDate adesione = ds.FieldByName(u"DAFPADESIONE"_s)->AsDate();
  // The office is told which date is missing, by the caption it reads on the page.
  if (!inizio.isValid())
    throw EMevWarning(u"Campo obbligatorio \"Inizio rapporto\""_s);
  if (!adesione.isValid())
    throw EMevWarning(u"Campo obbligatorio \"Data sottoscrizione\""_s);
  if (adesione < inizio)
    throw EMevWarning(u"La data di adesione non può essere antecedente all'inizio del rapporto."_s);
  const struct {
    const char *field;
    const char *text;
  } dopo[] = {
      {"DAFPSOSPENSIONE", "La data di sospesione non può essere antecedente alla sottoscrizione."},
      {"DAFPCESSAZIONE", "La data di cessazione non può essere antecedente alla sottoscrizione."},
      {"DAFPRIATTIVAZIONE", "La data di riattivazione non può essere antecedente alla sottoscrizione."},
  };
  // A date on the day of the subscription is refused too: the membership
  // would never have been in force.
  for (const auto &d : dopo) {
    const QDate date = ds.FieldByName(QString::fromLatin1(d.field))->AsDate();
    if (date.isValid() && date <= adesione)
      throw EMevWarning(QString::fromUtf8(d.text));
  }
}
