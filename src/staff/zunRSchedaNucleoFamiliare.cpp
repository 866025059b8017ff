// "&Nucleo familiare": the family unit's members and income, the automatic
// family allowance and the check of its amount for a month.

#include "zunRSchedaCampi.h"

#include "MevCExcept.h"
#include "ZqApplication.h"
#include "ZqDataSource.h"
#include "ZqDateEdit.h"
#include "ZqDisplayFormat.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunUCalcNucleoFam.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using T = TZunCampoScheda;

TfrZunScheda *zunPagine::CreaNucleoFamiliare(QWidget *parent) {
  auto *f = new TfrZunScheda(u"TfrZunNucFam"_s, u"QRY_AAF"_s,
                             {campo("Genitori :", "IAAFNRCON", T::Intero, 2),
                              campo("di cui inabili :", "IAAFNRCONDIS", T::Intero, 2),
                              campo("Figli minorenni :", "IAAFNRFIGLMIN", T::Intero, 2),
                              campo("di cui inabili :", "IAAFNRFIGLMINDIS", T::Intero, 2),
                              campo("Altri minorenni :", "IAAFNRALTRIMIN", T::Intero, 2),
                              campo("di cui inabili :", "IAAFNRALTRIMINDIS", T::Intero, 2),
                              campo("Figli maggiorenni inabili :", "IAAFNRFIGLMAGDIS", T::Intero, 2),
                              campo("Altri maggiorenni inabili :", "IAAFNRALTRIMAGDIS", T::Intero, 2),
                              campo("Reddito familiare:", "FAAFREDDITO", T::Importo),
                              campo("Abilita calcolo automatico assegno nucleo familiare", "LAAFUSEASSNUC", T::Spunta)},
                             u"TAAF_ANAASSNUCFAM"_s, false, parent);
  // The counts, in pairs of number and disabled ones, under "Composizione".
  if (auto *area = f->findChild<QScrollArea *>()) {
    auto *composizione = new QGroupBox(u"Composizione"_s);
    composizione->setObjectName(u"gbComposizione"_s);
    auto *cl = new QVBoxLayout(composizione);
    auto *intestazione = new QHBoxLayout;
    intestazione->addWidget(new QLabel(u"Numero :"_s));
    intestazione->addWidget(new QLabel(u"di cui inabili :"_s));
    cl->addLayout(intestazione);
    const int at = f->BodyLayout()->indexOf(area);
    f->BodyLayout()->removeWidget(area);
    cl->addWidget(area);
    f->BodyLayout()->insertWidget(at < 0 ? 0 : at, composizione);
  }
  auto *nota = new QLabel(u"Se il numero dei genitori è 0 il nucleo familiare verrà considerato un nucleo orfanile"_s);
  auto *totale = new QLabel;
  totale->setObjectName(u"lbTotaleComponenti"_s);
  auto *inabili = new QLabel;
  inabili->setObjectName(u"lbTotaleInabili"_s);
  f->BodyLayout()->addWidget(nota);
  auto *riepilogo = new QGroupBox(u"Riepilogo Nucleo familiare"_s);
  riepilogo->setObjectName(u"gbRiepilogo"_s);
  auto *rl = new QVBoxLayout(riepilogo);
  rl->addWidget(totale);
  rl->addWidget(inabili);
  f->BodyLayout()->addWidget(riepilogo);
  // The allowance of the record for a month, as the payroll would pay it.
  auto *verifiche = new QGroupBox(u"Verifiche"_s);
  verifiche->setObjectName(u"gbVerifiche"_s);
  auto *vl = new QHBoxLayout(verifiche);
  // Any day of the month, typed whole as every date of the program (or chosen
  // with F8): its month and year are the ones verified.
  auto *mese = new TZqDateEdit;
  mese->setObjectName(u"edMeseAnno"_s);
  mese->Caption = u"Mese/Anno"_s;
  mese->AllowEmpty = false;
  mese->setDate(QDate::currentDate());
  auto *meseLabel = new QLabel(u"Mese/Anno:"_s);
  meseLabel->setBuddy(mese);
  auto *verifica = new QPushButton(u"Verifica importo"_s);
  verifica->setObjectName(u"btVerificaImporto"_s);
  vl->addWidget(meseLabel);
  vl->addWidget(mese);
  vl->addWidget(verifica);
  vl->addStretch(1);
  f->BodyLayout()->addWidget(verifiche);
  QObject::connect(verifica, &QPushButton::clicked, f, [f, mese] {
    zqRunGuarded([f, mese] {
      if (const QString refused = mese->Check(); !refused.isEmpty()) {
        ZqMessageBox(refused, MB_OK | MB_ICONERROR);
        mese->setFocus();
        mese->selectAll();
        return;
      }
      TZqClientDataSet *ds = f->MainDataSet();
      if (ds->Active() && ds->State() != TZqDataSetState::Browse)
        f->MainSource()->Post();
      const QDate d = mese->date();
      ZqMessageBox(TestoVerificaAssegno(f->Key(), d.year(), d.month()), MB_OK | MB_ICONINFORMATION);
    });
  });
  auto aggiorna = [f, totale, inabili] {
    TZqClientDataSet *ds = f->MainDataSet();
    int membri = 0, disabili = 0;
    if (ds->Active() && !ds->IsEmpty())
      TotaliNucleo(*ds, membri, disabili);
    totale->setText(u"Totale componenti nucleo familiare : %1"_s.arg(membri));
    inabili->setText(u"di cui inabili : %1"_s.arg(disabili));
  };
  QObject::connect(f->MainSource(), &TZqDataSource::dataChanged, totale, aggiorna);
  QObject::connect(f->MainSource(), &TZqDataSource::cursorMoved, totale, aggiorna);
  f->OnCheck = CheckNucleo;
  // With the allowance computed automatically, an amount typed by hand in the
  // salary data would be paid as well: it goes with the write that ticks the
  // box, in its transaction, and the salary data are read again afterwards.
  auto rimosse = std::make_shared<bool>(false);
  f->MainDataSet()->AfterExecute = [f, rimosse](TZqQueryCollection &qc, TZqQueryProp &prop) {
    if (prop.Kind == int(TZqUpdateKind::Delete) || !prop.Delta)
      return;
    *rimosse = false;
    TZqField *automatico = prop.Delta->FindField(u"LAAFUSEASSNUC"_s);
    if (!automatico || automatico->AsInteger() != 1)
      return;
    TZqQuery sel(qc.Connection());
    TZunUtil::LoadSql(u"QRY_AAF_MANUALI_SEL"_s, sel);
    sel.SetParam(u"IACOMID"_s, f->Key());
    sel.Exec();
    if (!sel.Next())
      return;
    TZqQuery del(qc.Connection());
    TZunUtil::LoadSql(u"QRY_AAF_MANUALI_DEL"_s, del);
    del.SetParam(u"IACOMID"_s, f->Key());
    del.Exec();
    *rimosse = true;
  };
  f->MainDataSet()->AfterApplyUpdates = [f, rimosse](TZqClientDataSet &) {
    if (!*rimosse)
      return;
    *rimosse = false;
    emit f->StipendialiCambiati();
  };
  f->Osserva(u"LAAFUSEASSNUC"_s, [](TZqClientDataSet &ds) {
    if (ds.FieldByName(u"LAAFUSEASSNUC"_s)->AsInteger() == 0)
      ZqMessageBox(u"Il calcolo automatico verrà abilitato solo quando l'opzione \"Abilita\r\ncalcolo automatico "
                   "assegno nucleo familiare\" sarà attivata."_s,
                   MB_OK | MB_ICONINFORMATION);
  });
  return f;
}

QString zunPagine::TestoVerificaAssegno(int acomId, int year, int month) {
  TAnfDati d;
  TzunCalcNucleoFam::CalcAssegno(year, month, d, acomId);
  QString periodo;
  TzunCalcNucleoFam::GetPeriodoValidita(d.IdTabella, periodo);
  QString testo = periodo + u"\r\n"_s +
                  u"Tabella di riferimento: %1 \r\nClasse (fascia di reddito): %2\r\nNumero componenti: "
                  u"%3\r\nImporto spettante: %4"_s.arg(d.NomeTabella)
                      .arg(d.Classe)
                      .arg(d.Componenti)
                      .arg(zqFormatCurrency(d.Importo, u"0.00"_s));
  if (!d.Nota.isEmpty())
    testo += u"\r\nMaggiorazione: %1"_s.arg(d.Nota);
  return testo;
}

void zunPagine::TotaliNucleo(TZqClientDataSet &ds, int &membri, int &inabili) {
  auto n = [&ds](const char *f) { return ds.FieldByName(QString::fromLatin1(f))->AsInteger(); };
  membri = n("IAAFNRCON") + n("IAAFNRFIGLMIN") + n("IAAFNRFIGLMAGDIS") + n("IAAFNRALTRIMIN") + n("IAAFNRALTRIMAGDIS");
  inabili = n("IAAFNRCONDIS") + n("IAAFNRFIGLMINDIS") + n("IAAFNRFIGLMAGDIS") + n("IAAFNRALTRIMINDIS") +
            n("IAAFNRALTRIMAGDIS");
}

void zunPagine::CheckNucleo(TZqClientDataSet &ds) {
  auto n = [&ds](const char *f) { return ds.FieldByName(QString::fromLatin1(f))->AsInteger(); };
  if (n("IAAFNRCON") > 2)
    throw EMevWarning(u"I coniugi possono essere al massimo 2."_s);
  if (n("IAAFNRCONDIS") > 2 || n("IAAFNRCONDIS") > n("IAAFNRCON"))
    throw EMevWarning(u"\r\n1- I coniugi inabili possono essere al massimo 2\r\n2- Il numero di coniugi inabili non "
                      "può essere maggiore del numero totale di coniugi."_s);
  if (n("IAAFNRFIGLMINDIS") > n("IAAFNRFIGLMIN"))
    throw EMevWarning(u"Il numero di figli minorenni inabili non può essere maggiore del numero totale di figli "
                      "minorenni."_s);
  if (n("IAAFNRALTRIMINDIS") > n("IAAFNRALTRIMIN"))
    throw EMevWarning(u"Il numero di altri minorenni inabili non può essere maggiore del numero totale di altri "
                      "minorenni."_s);
}
