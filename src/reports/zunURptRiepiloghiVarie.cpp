// The summary of the various withholdings: the employees of each withholding
// of the page.
#include "zunURptRiepiloghiComune.h"

using namespace Qt::StringLiterals;

void TzunRiepiloghiLiq::OpenDipendentiRitenutaVaria(const QVariant &project) {
  const int ritvId = cdsRiepGenRit->FieldByName(u"IRICEID"_s)->AsInteger();
  creaDipendenti();
  TZqQuery &q = query(u"QRY_RIEP_ACOM_RIT_VARIE"_s, project);
  q.SetParam(u"IRITVID"_s, ritvId);
  q.OpenInto(*cdsDipendenti);
  TZqClientDataSet &d = *cdsDipendenti;
  for (d.First(); !d.Eof(); d.Next())
    calcDipendenteRitenutaVaria(d, project, ritvId);
  d.SetIndexFieldNames(u"Codice_regione;SANACOGNOME;SANANOME"_s);
  d.First();
}

void TzunRiepiloghiLiq::calcDipendenteRitenutaVaria(TZqClientDataSet &d, const QVariant &project, int ritvId) {
  TZqQuery &q = query(u"QRY_RIEP_ACOM_RERV"_s, project);
  q.SetParam(u"IACOMID"_s, d.FieldByName(u"IACOMID"_s)->AsInteger());
  q.SetParam(u"IRITVID"_s, ritvId);
  q.Exec();
  const bool found = q.Next();
  d.Edit();
  riep::codiciDipendente(d);
  d.FieldByName(u"Codice_regione"_s)->SetAsInteger(0);
  if (found) {
    riep::setCur(d, u"ImponibileDip"_s, riep::curVal(q, u"IMPONIBILEDIP"_s));
    riep::setCur(d, u"Carico_Dipendente"_s, riep::curVal(q, u"CARICODIP"_s));
    const double aliquota = q.Value(u"ALIQUOTADIP"_s).toDouble();
    d.FieldByName(u"Aliquota_Dipendente"_s)->SetAsFloat(aliquota);
    d.FieldByName(u"Ali_Perc_Dipendente"_s)->SetAsString(riep::testoAliquota(aliquota));
    d.FieldByName(u"Dal"_s)->SetValue(q.Value(u"DAL"_s));
    d.FieldByName(u"Al"_s)->SetValue(q.Value(u"AL"_s));
  }
  d.Post();
}
