// "&Bonus straordinario": the extraordinary bonus kept on the record's
// deductions row, its amount by condition, shown only once paid.

#include "zunRSchedaCampi.h"

#include "MevCExcept.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "anno/zunUCalcoliAnno.h"
#include "zunRRicerche.h"

#include <QAction>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using T = TZunCampoScheda;

Currency zunPagine::ImportoCondizioneBonus(int condizione) {
  if (condizione <= 0)
    return Currency();
  QString sql = TZunUtil::GetSql(u"QRY_ADET_BF_COND"_s, u"RICERCA"_s);
  sql.replace(u"##WHERE##"_s, u"C.INUM = %1"_s.arg(condizione)).replace(u"##ORDERBY##"_s, u"1"_s);
  TZqQuery q;
  q.SetSQL(sql);
  q.Exec();
  return q.Next() ? Currency::fromVariant(q.Value(u"IMPORTO"_s)) : Currency();
}

TfrZunScheda *zunPagine::CreaBonus(QWidget *parent) {
  auto *f = new TfrZunScheda(u"TfrzunAnaBonus"_s, u"QRY_ADET"_s,
                             {campo("Anno di riferimento", "IADETBFANNO", T::Ricerca, 0, "QRY_ADET_BF_ANNO"),
                              campo("Condizione", "IADETBFCOND", T::Ricerca, 0, "QRY_ADET_BF_COND"),
                              campo("Mese di liquidazione", "IADETBFMESE", T::Ricerca, 0, "QRY_MES"),
                              campo("Importo", "FADETBFIMPORTO", T::Importo)},
                             QString(), false, parent);
  zunRicerche::ColonneAnnoBonus(*f->Ricerca(u"IADETBFANNO"_s));
  zunRicerche::ColonneCondizioneBonus(*f->Ricerca(u"IADETBFCOND"_s));
  zunRicerche::ColonneStandard(*f->Ricerca(u"IADETBFMESE"_s), false);
  auto *liquidato = new QLabel(u"LIQUIDATO"_s);
  liquidato->setObjectName(u"lbLiquidato"_s);
  liquidato->hide();
  f->BodyLayout()->insertWidget(0, liquidato);
  f->OnCheck = CheckBonus;
  // The amount is the chosen condition's; no condition, no amount.
  f->Osserva(u"IADETBFCOND"_s, [](TZqClientDataSet &ds) {
    ds.FieldByName(u"FADETBFIMPORTO"_s)
        ->SetAsCurrency(ImportoCondizioneBonus(ds.FieldByName(u"IADETBFCOND"_s)->AsInteger()));
  });
  // A bonus already paid is shown, never changed.
  f->OnOpened = [f, liquidato] {
    const bool pagato = IsBonusLiquidato(*f);
    liquidato->setVisible(pagato);
    f->setProperty("zunLiquidato", pagato);
  };
  f->MainDataSet()->BeforeEdit = [f](TZqClientDataSet &) {
    if (f->property("zunLiquidato").toBool())
      zqAbort();
  };
  // "Delete" empties the bonus: the row is the record's deductions row.
  if (QAction *del = f->Action(u"acDelete"_s))
    del->setVisible(true);
  f->SetActionHandler(u"acDelete"_s, [f] { SvuotaBonus(*f); });
  return f;
}

void zunPagine::CheckBonus(TZqClientDataSet &ds) {
  if (ds.FieldByName(u"IADETBFMESE"_s)->AsInteger() <= 0)
    return;
  if (ds.FieldByName(u"IADETBFANNO"_s)->AsInteger() <= 0 || ds.FieldByName(u"IADETBFCOND"_s)->AsInteger() <= 0 ||
      ds.FieldByName(u"FADETBFIMPORTO"_s)->AsCurrency() <= Currency())
    throw EMevWarning(u"Prima di assegnare il mese di liquidazione è necessario impostare tutti i dati"_s);
}

bool zunPagine::IsBonusLiquidato(TfrZunScheda &f) {
  TZunCalcolaAnno *anno = CalcolaAnnoCorrente;
  if (!anno || f.Key() <= 0)
    return false;
  TZqQueryCollection work;
  return anno->IsBonusStraordinarioLiquidato(work, f.Key(), -1, -1);
}

void zunPagine::SvuotaBonus(TfrZunScheda &f) {
  TZqQueryCollection *ds = f.MainDataSet();
  if (!ds->Active() || ds->IsEmpty())
    return;
  if (!f.MainSource()->IsEditing())
    f.MainSource()->Edit();
  for (const char *field : {"IADETBFANNO", "IADETBFCOND", "IADETBFMESE"})
    ds->FieldByName(QString::fromLatin1(field))->Clear();
  ds->FieldByName(u"FADETBFIMPORTO"_s)->SetAsCurrency(Currency());
  f.MainSource()->Post();
}
