// The pages of the record's contribution arrangements: "Ex Enpals" and
// "Decontribuzione" (the relief chosen and the children's fiscal codes).

#include "zunRSchedaCampi.h"

#include "MevCExcept.h"
#include "ZqCodiceFiscale.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "anno/zunUCalcoliAnno.h"
#include "zunRAnaFisc.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using T = TZunCampoScheda;

TfrZunScheda *zunPagine::CreaEnpals(QWidget *parent) {
  auto *f = new TfrZunScheda(u"TfrzunAnaEnpals"_s, u"QRY_ENPA"_s,
                             {campo("N. retribuzioni annue", "IENPANUMRETRIBUZIONI", T::Intero, 2),
                              campo("Giorni lavorati retribuzione", "IENPANUMGIORNI", T::Intero, 2),
                              campo("Tipo lavoratore", "SENPATIPOLAVORATORE", T::Testo, 2),
                              campo("Tipo rapporto di lavoro", "SENPATIPORAPPLAV", T::Testo, 2),
                              campo("Codice qualifica", "SENPACODICEQUALIFICA", T::Testo, 3),
                              campo("Codice contratto", "SENPACODICECONTRATTO", T::Testo, 4)},
                             u"TENPA_DATIENPALS"_s, false, parent);
  auto *notaRetribuzioni = new QLabel(u"(Per iscritto a forme pensionistiche dopo il 1995)"_s);
  notaRetribuzioni->setObjectName(u"lbNotaRetribuzioni"_s);
  f->Affianca(u"IENPANUMRETRIBUZIONI"_s, notaRetribuzioni);
  auto *notaGiorni = new QLabel(u"(Modificabile in variazione.)"_s);
  notaGiorni->setObjectName(u"lbNotaGiorni"_s);
  f->Affianca(u"IENPANUMGIORNI"_s, notaGiorni);
  zunAnaFisc::CollegaEnpals(*f);
  return f;
}

TfrZunScheda *zunPagine::CreaDecontribuzione(QWidget *parent) {
  auto *f = new TfrZunScheda(u"TfrzunAnaDecontribuzione"_s, u"QRY_ANAFISC"_s,
                             {campo("Codice fiscale primo figlio", "SACOMDECMADCFFIG1", T::Testo, 16),
                              campo("Codice fiscale secondo figlio", "SACOMDECMADCFFIG2", T::Testo, 16),
                              campo("Codice fiscale terzo figlio", "SACOMDECMADCFFIG3", T::Testo, 16)},
                             QString(), false, parent);
  auto *box = new QGroupBox(u" Decontribuzione "_s);
  box->setObjectName(u"rgDecontribuzione"_s);
  auto *boxLayout = new QVBoxLayout(box);
  auto *gruppo = new QButtonGroup(box);
  const QStringList voci{u"Esonero IVS L.197/2022"_s, u"Decontribuzione madri L.213/2023"_s,
                         u"Disabilita esonero IVS"_s};
  for (int i = 0; i < voci.size(); ++i) {
    auto *r = new QRadioButton(voci.at(i), box);
    r->setObjectName(u"rbDecontribuzione%1"_s.arg(i));
    gruppo->addButton(r, i);
    boxLayout->addWidget(r);
  }
  f->BodyLayout()->insertWidget(0, box);
  // The children's codes of the mothers' relief, with the note on when to leave them out.
  auto *madri = new QGroupBox(u" Decontribuzione madri L... "_s);
  madri->setObjectName(u"gbDecontribuzioneMadri"_s);
  f->Raggruppa(madri, {{u"SACOMDECMADCFFIG1"_s, u"Codice fiscale primo figlio"_s},
                       {u"SACOMDECMADCFFIG2"_s, u"Codice fiscale secondo figlio"_s},
                       {u"SACOMDECMADCFFIG3"_s, u"Codice fiscale terzo figlio"_s}});
  auto *nota = new QLabel(u"Non compilare i codici fiscali dei figli se comunicati ad INPS"_s);
  nota->setObjectName(u"lbNotaMadri"_s);
  if (auto *righe = qobject_cast<QFormLayout *>(madri->layout()))
    righe->insertRow(0, nota);
  // The boxes follow the stored value without putting the row in edit; the
  // children's codes are open only for the mothers' relief.
  auto mostra = [f, gruppo, madri] {
    TZqClientDataSet *ds = f->MainDataSet();
    if (!ds->Active() || ds->IsEmpty())
      return;
    const int indice = DecontribuzioneIndice(ds->FieldByName(u"LACOMDISESONEROIVS"_s)->AsInteger());
    if (QAbstractButton *b = gruppo->button(indice); b && !b->isChecked()) {
      const QSignalBlocker block(gruppo);
      b->setChecked(true);
    }
    madri->setEnabled(indice == 1);
  };
  QObject::connect(f->MainSource(), &TZqDataSource::dataChanged, box, mostra);
  QObject::connect(f->MainSource(), &TZqDataSource::cursorMoved, box, mostra);
  QObject::connect(gruppo, &QButtonGroup::idClicked, box, [f, mostra](int indice) {
    ImpostaDecontribuzione(*f, indice);
    mostra();
  });
  f->OnCheck = CheckDecontribuzione;
  return f;
}

int zunPagine::DecontribuzioneIndice(int valore) {
  return valore == 2 ? 1 : valore == 1 ? 2 : 0;
}

int zunPagine::DecontribuzioneValore(int indice) {
  return indice == 1 ? 2 : indice == 2 ? 1 : 0;
}

bool zunPagine::ImpostaDecontribuzione(TfrZunScheda &f, int indice) {
  TZqClientDataSet *ds = f.MainDataSet();
  if (!ds->Active() || ds->IsEmpty())
    return false;
  const int valore = DecontribuzioneValore(indice);
  if (valore == 2 && CalcolaAnnoCorrente) {
    QString message;
    if (!CalcolaAnnoCorrente->CheckDecontribuzioneMadri(*ds, message)) {
      // Refused: the boxes go back to what is stored.
      ZqMessageBox(message, MB_OK | MB_ICONWARNING);
      emit f.MainSource()->dataChanged();
      return false;
    }
  }
  if (!f.MainSource()->IsEditing())
    f.MainSource()->Edit();
  ds->FieldByName(u"LACOMDISESONEROIVS"_s)->SetAsInteger(valore);
  return true;
}

void zunPagine::CheckDecontribuzione(TZqClientDataSet &ds) {
  for (const char *f : {"SACOMDECMADCFFIG1", "SACOMDECMADCFFIG2", "SACOMDECMADCFFIG3"}) {
    const QString cf = ds.FieldByName(QString::fromLatin1(f))->AsString().trimmed().toUpper();
    if (!cf.isEmpty() && (cf.size() != 16 || !ControlCodiceFiscale(cf)))
      throw EMevWarning(u"Codice fiscale non impostato correttamente."_s);
  }
}
