// "&Fiscali/Diversi": region, payment mode and bank coordinates, taxable
// amounts, rates and the year's boxes, with the checks before the row is written.

#include "zunRSchedaCampi.h"

#include "AbiCBankClass.h"
#include "AbiUIBAN.h"
#include "MevCExcept.h"
#include "MevUCalcoli.h"
#include "ZqDBLookupEdit.h"
#include "ZqMessages.h"
#include "ZunUIBAN.h"
#include "anno/zunUCalcoliAnno.h"
#include "zunCContesto.h"
#include "zunRAnaFisc.h"
#include "zunRRicerche.h"

#include <QGridLayout>
#include <QLabel>

using namespace Qt::StringLiterals;
using T = TZunCampoScheda;

void zunPagine::CheckEnpals(TZqClientDataSet &ds) {
  const int categoria = ds.FieldByName(u"IACOMSOGGENPALS"_s)->AsInteger();
  if (categoria == 0)
    return;
  if (!TMevCalcola::IsLavoratoreAutonomo(ds.FieldByName(u"ITNOID"_s)->AsInteger()))
    throw EMevWarning(u"Solo lavoratori autonomi possono essere soggetti ad ex ENPALS"_s);
  if (ds.FieldByName(u"FACOMINPS"_s)->AsFloat() > 0)
    throw EMevWarning(u"Non è possibile essere soggetti ad ex ENPALS ed INPS contemporaneamente"_s);
}

// A waiver of the substitute tax on accessory pay counts from its date: one
// without it cannot be placed.
void zunPagine::CheckRinunciaSostitutiva(TZqClientDataSet &ds) {
  TZqField *rinuncia = ds.FindField(u"LACOMSOSTACCRINUNCIA"_s);
  TZqField *data = ds.FindField(u"DACOMSOSTACCRINUNCIA"_s);
  if (rinuncia && data && rinuncia->AsInteger() == 1 && data->IsNull())
    throw EMevWarning(u"Indicare la data della rinuncia all'imposta sostitutiva sul trattamento accessorio."_s);
}

void zunPagine::CheckINPSAggiuntiva(TZqClientDataSet &ds, TZunCalcolaAnno *anno) {
  // The box is writable only in the years that have the additional rate.
  if (!anno || anno->GetAliquotaINPSAggiuntiva() <= 0)
    return;
  TZqField *agg = ds.FindField(u"LACOMINPSAGG"_s);
  if (!agg || agg->AsInteger() != 1)
    return;
  if (!anno->IsAggINPSDefault(ds.FieldByName(u"ITNOID"_s)->AsInteger(), ds.FieldByName(u"FACOMINPS"_s)->AsFloat()))
    throw EMevWarning(u"Aliquota INPS aggiuntiva solo se collaboratore con aliquota al 32,72%"_s);
}

void zunPagine::SetupFiscali(TfrZunScheda &f) {
  TZunCalcolaAnno *r = CalcolaAnnoCorrente;
  auto show = [&f](const char *field, bool on) {
    if (QWidget *w = f.Control(QString::fromLatin1(field)))
      w->setVisible(on);
  };
  show("LACOMDISABILTANTA", r && r->HasDeduzioni());
  show("LACOMDEDBASEPROP", r && r->HasDeduzioni());
  show("IACOMBONUS66ECC", r && r->HasBonus66());
  show("LACOMBONUS2002022", r && r->HasBonus2022());
  show("LACOMBONUS1502022", r && r->HasBonus2022());
  show("LACOMDISESONEROIVS", r && r->HasEsoneroIVS() && !r->HasDecontribuzione());
  show("LACOMANTICIPOIVC", r && r->HasAnticipoContratto2023());
  for (const char *field : {"LACOMSOSTACCRINUNCIA", "DACOMSOSTACCRINUNCIA", "FACOMREDDLAVDIPPREC"})
    show(field, r && r->HasImpostaSostitutivaAccessorio());
  // The contract advance takes the place of the bonus of 200, which the years
  // that have the advance no longer show.
  QWidget *anticipo = f.Control(u"LACOMANTICIPOIVC"_s), *bonus = f.Control(u"LACOMBONUS2002022"_s);
  if (r && r->HasAnticipoContratto2023() && anticipo && bonus && !f.property("zunAnticipoSpostato").toBool()) {
    if (auto *grid = qobject_cast<QGridLayout *>(anticipo->parentWidget()->layout())) {
      int ra = 0, ca = 0, rb = 0, cb = 0, rs = 0, cs = 0;
      grid->getItemPosition(grid->indexOf(anticipo), &ra, &ca, &rs, &cs);
      grid->getItemPosition(grid->indexOf(bonus), &rb, &cb, &rs, &cs);
      grid->removeWidget(anticipo);
      grid->removeWidget(bonus);
      grid->addWidget(anticipo, rb, cb, 1, 2);
      grid->addWidget(bonus, ra, ca, 1, 2);
      f.setProperty("zunAnticipoSpostato", true);
    }
  }
  if (QWidget *w = f.Control(u"LACOMINPSAGG"_s))
    w->setEnabled(r && r->GetAliquotaINPSAggiuntiva() > 0);
  // The two taxable amounts are named by their years.
  const int anno = zunAnnoCorrente();
  QWidget *prec = f.Control(u"FACOMIMPPREC"_s), *prec2 = f.Control(u"FACOMIMPPREC2"_s);
  QWidget *redditoPrec = f.Control(u"FACOMREDDLAVDIPPREC"_s);
  for (QLabel *l : f.findChildren<QLabel *>()) {
    if (prec && l->buddy() == prec)
      l->setText(u"Imponibile %1"_s.arg(anno - 1));
    else if (prec2 && l->buddy() == prec2)
      l->setText(u"Imponibile %1"_s.arg(anno - 2));
    else if (redditoPrec && l->buddy() == redditoPrec)
      l->setText(u"Reddito lav. dipendente %1"_s.arg(anno - 1));
  }
}

QString zunPagine::PadNumCC(const QString &conto) {
  const QString t = conto.trimmed();
  return t.isEmpty() ? t : t.rightJustified(12, u'0');
}

bool zunPagine::IsPagamentoBancario(int mpgId) {
  return mpgId == 3 || mpgId == 5;
}

bool zunPagine::HasCoordinate(TZqClientDataSet &ds) {
  for (const char *f : {"SACOMSTATO", "SACOMCININT", "SACOMCIN", "SACOMNUMCC", "SACOMIBAN"})
    if (!ds.FieldByName(QString::fromLatin1(f))->AsString().trimmed().isEmpty())
      return true;
  return ds.FieldByName(u"ISPRID"_s)->AsInteger() > 0 || ds.FieldByName(u"LACOMBANESTERA"_s)->AsInteger() == 1;
}

void zunPagine::ClearCoordinate(TZqClientDataSet &ds) {
  ds.FieldByName(u"LACOMBANESTERA"_s)->SetAsInteger(0);
  for (const char *f : {"SACOMCIN", "SACOMCININT", "SACOMSTATO", "SACOMIBAN", "ISPRID", "SACOMNUMCC"})
    ds.FieldByName(QString::fromLatin1(f))->Clear();
}

void zunPagine::CheckCoordinate(TZqClientDataSet &ds) {
  auto text = [&ds](const char *f) { return ds.FieldByName(QString::fromLatin1(f))->AsString().trimmed(); };
  if (!IsPagamentoBancario(ds.FieldByName(u"IMPGID"_s)->AsInteger())) {
    if (HasCoordinate(ds) &&
        ZqMessageBox(u"La modalità di pagamento scelta non prevede le coordinate bancarie. Eliminarle ?"_s,
                     MB_YESNO | MB_ICONWARNING) == IDYES)
      ClearCoordinate(ds);
    return;
  }
  if (ds.FieldByName(u"LACOMBANESTERA"_s)->AsInteger() == 1) {
    for (const char *f : {"SACOMCININT", "SACOMSTATO", "SACOMNUMCC", "ISPRID"})
      ds.FieldByName(QString::fromLatin1(f))->Clear();
    return;
  }
  const int spr = ds.FieldByName(u"ISPRID"_s)->AsInteger();
  const QString conto = PadNumCC(text("SACOMNUMCC"));
  if (spr <= 0 || conto.isEmpty()) {
    if (ZqMessageBox(u"Coordinate bancarie non corrette. Eliminarle ?"_s, MB_YESNO | MB_ICONWARNING) == IDYES)
      ClearCoordinate(ds);
    return;
  }
  // The codes of the branch: without them no IBAN can be built, and an IBAN
  // of empty parts would send the salary nowhere.
  const QString abi = TZunIBAN::GetAbi(spr).trimmed(), cab = TZunIBAN::GetCab(spr).trimmed();
  if (abi.isEmpty() || cab.isEmpty())
    throw EMevWarning(
        u"Lo sportello scelto non ha i codici ABI e CAB: impossibile comporre l'IBAN. Scegliere un altro sportello "
        u"o inserire l'IBAN."_s);
  ds.FieldByName(u"SACOMNUMCC"_s)->SetAsString(conto);
  const QString iban = ComposeIBAN(abi, cab, conto);
  TCustomBBAN *bban = GlobalIBAN->DomesticBBAN();
  const QString paese = bban->CountryCode(), cinInt = GlobalIBAN->CheckDigits(), cin = bban->CheckDgt();
  const QString stato = text("SACOMSTATO"), typedCinInt = text("SACOMCININT"), typedCin = text("SACOMCIN");
  if (stato.toUpper() == paese && typedCinInt == cinInt && typedCin.toUpper() == cin) {
    ds.FieldByName(u"SACOMIBAN"_s)->SetAsString(iban);
    return;
  }
  if (ZqMessageBox(u"Coordinate bancarie IBAN non valide. Correggerle ?"_s, MB_YESNO | MB_ICONWARNING) == IDYES) {
    ds.FieldByName(u"SACOMSTATO"_s)->SetAsString(paese);
    ds.FieldByName(u"SACOMCININT"_s)->SetAsString(cinInt);
    ds.FieldByName(u"SACOMCIN"_s)->SetAsString(cin);
    ds.FieldByName(u"SACOMIBAN"_s)->SetAsString(iban);
  } else {
    ds.FieldByName(u"SACOMIBAN"_s)->SetAsString(stato + typedCinInt + typedCin + abi + cab + conto);
  }
}

TfrZunScheda *zunPagine::CreaFiscali(QWidget *parent) {
  auto *f = new TfrZunScheda(u"TfrzunAnaFisc"_s, u"QRY_ANAFISC"_s,
                             {campo("Regione/Pr. aut.", "IREPAID", T::Ricerca, 0, "QRY_REPA"),
                              sola(campo("Tab. add. regionale", "IACOMTABIRPEFREG", T::Intero, 1)),
                              campo("Modalità pagamento", "IMPGID", T::Ricerca, 0, "QRY_MPG"),
                              campo("Stato", "SACOMSTATO", T::Testo, 2),
                              campo("CIN Int.", "SACOMCININT", T::Testo, 2),
                              campo("CIN", "SACOMCIN", T::Testo, 1),
                              campo("Banca", "ISPRID", T::Intero),
                              campo("N.ro conto corrente", "SACOMNUMCC", T::Testo, 12),
                              sola(campo("IBAN:", "SACOMIBAN", T::Testo, 34)),
                              sola(campo("Banca &Estera", "LACOMBANESTERA", T::Spunta)),
                              campo("Imponibile anno precedente", "FACOMIMPPREC", T::Importo),
                              campo("Imponibile due anni prima", "FACOMIMPPREC2", T::Importo),
                              campo("Aliquota media", "FACOMALIQUOTAMED", T::Aliquota),
                              campo("Aliquota massima", "FACOMALIQUOTAMAX", T::Aliquota),
                              campo("Add. comunale", "FACOMADDIRPEFCOM", T::Aliquota),
                              campo("Add. provinciale", "FACOMADDIRPEFPRO", T::Aliquota),
                              campo("Add. regionale", "FACOMADDIRPEFREG", T::Aliquota),
                              campo("Scaglione INPDAP", "IACOMSCAINPDAP", T::Intero, 1),
                              campo("Reddito complessivo", "FACOMREDDITOCOMP", T::Importo),
                              campo("Oneri deducibili", "FACOMONERIDEDUC", T::Importo),
                              campo("Credito d'imposta", "FACOMCREDITOIMP", T::Importo),
                              campo("Aliquota INPS", "FACOMINPS", T::Aliquota),
                              formato(sola(campo("", "IACOMCOPASS", T::Intero, 3)), "###"),
                              campo("Aliquota INAIL", "FACOMINAIL", T::Aliquota),
                              campo("Aliquota IRAP", "FACOMIRAP", T::Aliquota),
                              campo("Tipo IRPEF", "IACOMRIRPID", T::Ricerca, 0, "QRY_RIRP_COLL"),
                              campo("Compensi da altri datori di lavoro", "FACOMIMPINPSALTRI", T::Importo),
                              sola(campo("Tipologia ex ENPALS", "IACOMSOGGENPALS", T::Intero, 2)),
                              campo("Disabilita No Tax Area", "LACOMDISABILTANTA", T::Spunta),
                              campo("Deduzione base in proporzione", "LACOMDEDBASEPROP", T::Spunta),
                              campo("Disabilita Bonus Irpef/Ult. detraz.", "IACOMBONUS66ECC", T::Spunta),
                              campo("Aliquota aggiuntiva INPS da luglio 2017", "LACOMINPSAGG", T::Spunta),
                              campo("Regime contributivo dopo il 1995", "IACOMREGIMEPOST95", T::Spunta),
                              campo("Abilita Bonus 200 (luglio 2022)", "LACOMBONUS2002022", T::Spunta),
                              campo("Abilita Bonus 150 (nov. 2022)", "LACOMBONUS1502022", T::Spunta),
                              campo("Disabilita esonero IVS ", "LACOMDISESONEROIVS", T::Spunta),
                              campo("Anticipo contratto 2023 liquidato", "LACOMANTICIPOIVC", T::Spunta),
                              campo("Lavoratore socialmente utile (LSU)", "LACOMCATTEDRA", T::Spunta),
                              campo("Regime dei minimi", "LACOMMINIMI", T::Spunta),
                              campo("Borsa studio dottorato", "LACOMBORSADOTTORATO", T::Spunta),
                              campo("Rinuncia imposta sostitutiva accessorio", "LACOMSOSTACCRINUNCIA", T::Spunta),
                              campo("Data rinuncia", "DACOMSOSTACCRINUNCIA", T::Data),
                              campo("Reddito lav. dipendente anno precedente", "FACOMREDDLAVDIPPREC", T::Importo)},
                             QString(), false, parent);
  zunRicerche::ColonneStandard(*f->Ricerca(u"IREPAID"_s), false);
  zunRicerche::ColonneModalitaPagamento(*f->Ricerca(u"IMPGID"_s));
  // A record's IRPEF treatment is brackets, maximum rate or separate
  // taxation: the year-end adjustment is the calculation's own.
  TZqDBLookupEdit *rirp = f->Ricerca(u"IACOMRIRPID"_s);
  rirp->setProperty("zunRicercaArgomenti", QStringList{u"(%1,%2,%3)"_s.arg(1).arg(3).arg(4)});
  zunRicerche::ColonneStandard(*rirp, false);
  f->OnCheck = [](TZqClientDataSet &ds) {
    CheckEnpals(ds);
    CheckINPSAggiuntiva(ds, CalcolaAnnoCorrente);
    CheckCoordinate(ds);
    CheckRinunciaSostitutiva(ds);
  };
  // A payment mode without bank data clears them at once; an INPS rate set
  // back to 0 drops its coverage code.
  f->Osserva(u"IMPGID"_s, [](TZqClientDataSet &ds) {
    if (!IsPagamentoBancario(ds.FieldByName(u"IMPGID"_s)->AsInteger()))
      ClearCoordinate(ds);
  });
  f->Osserva(u"FACOMINPS"_s, [](TZqClientDataSet &ds) {
    if (ds.FieldByName(u"FACOMINPS"_s)->AsFloat() == 0)
      ds.FieldByName(u"IACOMCOPASS"_s)->Clear();
  });
  f->OnOpened = [f] { SetupFiscali(*f); };
  zunAnaFisc::Collega(*f);
  // The coverage code is shown beside the INPS rate it was picked with; the
  // ex-ENPALS category by its description only.
  if (QWidget *copertura = f->Control(u"IACOMCOPASS"_s)) {
    for (QLabel *l : f->findChildren<QLabel *>())
      if (l->buddy() == copertura)
        delete l;
    if (auto *grid = qobject_cast<QGridLayout *>(copertura->parentWidget()->layout()))
      grid->removeWidget(copertura);
    f->Affianca(u"FACOMINPS"_s, copertura);
  }
  if (QWidget *enpals = f->Control(u"IACOMSOGGENPALS"_s))
    enpals->hide();
  return f;
}
