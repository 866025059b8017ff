// "&Professionali": category, legal position, qualification, service and the
// collaboration's dates, with the defaults that follow what the office picks.

#include "zunRSchedaCampi.h"

#include "ZqDBLookupEdit.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "anno/zunUCalcoliAnno.h"
#include "zunRAnaFisc.h"
#include "zunRRicerche.h"
#include "zunUCalcoli.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using T = TZunCampoScheda;

void zunPagine::SetNumPagheDefault(TZqClientDataSet &ds) {
  TZqField *paghe = ds.FieldByName(u"IACOMNUMPAGHE"_s);
  TZqField *tno = ds.FieldByName(u"ITNOID"_s);
  if (paghe->AsInteger() == 0 && !tno->IsNull())
    paghe->SetAsInteger(TzunCalcola::GetNumPagheDefault(tno->AsInteger()));
}

void zunPagine::SetOrarioQualifica(TZqClientDataSet &ds) {
  TZqField *qar = ds.FieldByName(u"IQARID"_s);
  if (qar->IsNull())
    return;
  TZqQuery q;
  TZunUtil::LoadSql(u"QRY_ANAPROF_QAR_ORE"_s, q);
  q.SetParam(u"IQARID"_s, qar->AsInteger());
  q.Exec();
  const int ore = q.Next() ? q.Value(0).toInt() : 0;
  if (ore > 0)
    ds.FieldByName(u"IACOMOREPREVISTE"_s)->SetAsInteger(ore);
}

void zunPagine::SetDurataRapporto(TZqClientDataSet &ds) {
  const QDate from = ds.FieldByName(u"DACOMINIRAPP"_s)->AsDate(), to = ds.FieldByName(u"DACOMFINERAPP"_s)->AsDate();
  if (ds.FieldByName(u"ICALID"_s)->AsInteger() == 6 && from.isValid() && to.isValid())
    ds.FieldByName(u"IACOMDURATARAPP"_s)->SetAsInteger(int(from.daysTo(to)) + 1);
}

TfrZunScheda *zunPagine::CreaProfessionali(QWidget *parent) {
  auto *f = new TfrZunScheda(
      u"TfrZunAnaProf"_s, u"QRY_ANAPROF"_s,
      {campo("Categoria", "ICALID", T::Ricerca, 0, "QRY_CAL"),
       campo("Pos. giuridica", "ITNOID", T::Ricerca, 0, "QRY_TNO"),
       campo("Qualifica", "IQARID", T::Ricerca, 0, "QRY_QAR"), campo("Servizio", "ISTABID", T::Ricerca, 0, "QRY_STAB"),
       campo("Orario intero", "IACOMOREPREVISTE", T::Intero, 2),
       campo("Ferie spettanti", "IACOMDENFERIE", T::Intero, 2), campo("Stipendi annui", "IACOMNUMPAGHE", T::Intero, 2),
       campo("Inizio rapporto", "DACOMINIRAPP", T::Data), campo("Fine rapporto", "DACOMFINERAPP", T::Data),
       campo("Durata rapporto", "IACOMDURATARAPP", T::Intero, 3),
       campo("Insegnamento", "IMATIID", T::Ricerca, 0, "QRY_MATI"),
       campo("Mansione", "IMANSID", T::Ricerca, 0, "QRY_MANS"),
       campo("Dipartimento", "IDIPAID", T::Ricerca, 0, "QRY_DIPA"),
       campo("Ufficio", "IUFFID", T::Ricerca, 0, "QRY_UFF"),
       campo("Codice attività", "ICOATID", T::Ricerca, 0, "QRY_COAT"),
       campo("Partita spesa fissa", "SANAPERNSPESAFISSA", T::Testo, 60),
       campo("Inquadramento", "SACOMINQUADRAMENTO", T::Testo, 60)},
      QString(), false, parent);
  // Category, legal position, qualification and state with the long
  // description in their windows; the activity code without it; the code
  // tables also take a new row from their windows.
  for (const char *field : {"ICALID", "ITNOID", "IQARID", "ISTABID"})
    zunRicerche::ColonneStandard(*f->Ricerca(QString::fromLatin1(field)), true);
  zunRicerche::ColonneStandard(*f->Ricerca(u"ICOATID"_s), false);
  for (const auto &[field, lookup] : {std::pair{"IMATIID", "QRY_MATI"}, std::pair{"IMANSID", "QRY_MANS"},
                                      std::pair{"IDIPAID", "QRY_DIPA"}, std::pair{"IUFFID", "QRY_UFF"}}) {
    TZqDBLookupEdit *lk = f->Ricerca(QString::fromLatin1(field));
    zunRicerche::ColonneStandard(*lk, false);
    zunRicerche::PermettiNuovo(*lk, QString::fromLatin1(lookup));
  }
  // Length and activity code concern collaborators only: the note beside
  // each says whom.
  for (const auto &[field, nota] :
       {std::pair{"IACOMDURATARAPP", "Solo Co.Co.Co"}, std::pair{"ICOATID", "Co.Co.Co e autonomi occasionali"}}) {
    auto *l = new QLabel(QString::fromUtf8(nota));
    l->setObjectName(u"lbNota"_s + QString::fromLatin1(field));
    f->Affianca(QString::fromLatin1(field), l);
  }
  f->Osserva(u"ITNOID"_s, SetNumPagheDefault);
  f->Osserva(u"IQARID"_s, SetOrarioQualifica);
  f->Osserva(u"DACOMINIRAPP"_s, SetDurataRapporto);
  f->Osserva(u"DACOMFINERAPP"_s, SetDurataRapporto);
  // Entering edit gives the payments their default too.
  f->MainDataSet()->AfterEdit = [](TZqClientDataSet &ds) { SetNumPagheDefault(ds); };
  auto *volte = new QLabel;
  volte->setObjectName(u"lbNVolte"_s);
  volte->hide();
  f->BodyLayout()->addWidget(volte);
  auto aggiorna = [f, volte] {
    TZqClientDataSet *ds = f->MainDataSet();
    if (ds->Active() && ds->State() != TZqDataSetState::Browse)
      return; // the figure is that of the row as stored
    const int n = ds->Active() && !ds->IsEmpty() ? NumPagheEffettive(*ds) : 0;
    volte->setText(u"(Nr. paghe effettive arrotondate: %1)"_s.arg(n));
    volte->setVisible(n > 0);
  };
  QObject::connect(f->MainSource(), &TZqDataSource::dataChanged, volte, aggiorna);
  f->OnOpened = aggiorna;
  zunAnaFisc::CollegaInquadramento(*f);
  return f;
}

int zunPagine::NumPagheEffettive(TZqClientDataSet &ds) {
  TZqField *tno = ds.FindField(u"ITNOID"_s);
  if (!tno || tno->AsInteger() != 11)
    return 0;
  try {
    return TZunCalcolaAnno::GetNumPaghe(ds);
  } catch (const EZqException &) {
    // A record without its number of payments shows no figure.
    return 0;
  }
}
