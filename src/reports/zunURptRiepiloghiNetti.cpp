// The net summary: each employee's gross, withholdings and net on the page.
#include "zunURptRiepiloghiComune.h"

using namespace Qt::StringLiterals;

void TzunRiepiloghiLiq::OpenDipendentiNetti(const QVariant &project) {
  creaDipendenti();
  query(NomeQuery(u"QRY_RIEP_ACOM_NETTI"_s), project).OpenInto(*cdsDipendenti);
  TZqClientDataSet &d = *cdsDipendenti;
  for (d.First(); !d.Eof(); d.Next())
    calcDipendenteNetto(d, project);
  d.First();
}

void TzunRiepiloghiLiq::calcDipendenteNetto(TZqClientDataSet &d, const QVariant &project) {
  const int acomId = d.FieldByName(u"IACOMID"_s)->AsInteger();
  TZqQuery &q = query(NomeQuery(u"QRY_RIEP_ACOM_LORDO_NETTO"_s), project);
  q.SetParam(u"IACOMID"_s, acomId);
  q.Exec();
  const bool found = q.Next();
  d.Edit();
  riep::codiciDipendente(d);
  if (found) {
    riep::setCur(d, u"Lordo"_s, riep::curVal(q, u"LORDO"_s));
    riep::setCur(d, u"Netto"_s, riep::curVal(q, u"NETTO"_s));
  }
  if (accessorio()) {
    TZqQuery &r = query(u"QRY_RIEP_ACOM_VARR_DIP"_s, project);
    r.SetParam(u"IACOMID"_s, acomId);
    r.SetParam(u"ITVCOIDDIP"_s, 2);
    riep::setCur(d, u"Ritenute_PA_Dipendente"_s, totale(r, u"RITENUTE"_s));
    r.SetParam(u"ITVCOIDDIP"_s, 3);
    riep::setCur(d, u"Ritenute_Erariali_Dipendente"_s, totale(r, u"RITENUTE"_s));
  } else if (found) {
    const Currency pa = riep::curVal(q, u"FREGSTOTRITPADIP"_s);
    const Currency era = riep::curVal(q, u"FREGSTOTRITERA"_s);
    const Currency varie = riep::curVal(q, u"FREGSTOTRITVARIE"_s);
    riep::setCur(d, u"Ritenute_PA_Dipendente"_s, pa);
    riep::setCur(d, u"Ritenute_Erariali_Dipendente"_s, era);
    riep::setCur(d, u"Ritenute_Varie"_s, varie);
    riep::setCur(d, u"Lordo_RitDip"_s, riep::curVal(q, u"LORDO"_s) - pa - era - varie);
    riep::setCur(d, u"Bonus66"_s, riep::curVal(q, u"BONUS66"_s));
  }
  d.Post();
}
