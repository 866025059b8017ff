#include "zunFPlusVarmMultiSelect.h"

#include "MevCExcept.h"
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "mevCQueryText.h"
#include "zunMPlusVarm.h"
#include "zunUPlusUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
constexpr int kTnoSupplentiTemporanei = 8;
constexpr int kCalSupplentiTemporanei = 4;
} // namespace

TfmzunPlusVarmMultiSelect::TfmzunPlusVarmMultiSelect(QWidget *parent) : TfmzunFiscImpMultiSelect(parent) {
  auto *riga = new QWidget(pnlTop);
  riga->setObjectName(u"pnlVarm"_s);
  auto *box = new QHBoxLayout(riga);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(new QLabel(u"Nel mese di"_s, riga));
  cbMese = new QComboBox(riga);
  cbMese->setObjectName(u"cbMese"_s);
  box->addWidget(cbMese);
  auto *colonna = new QVBoxLayout;
  chSupplenti = new QCheckBox(u"Solo supplenti temporanei"_s, riga);
  chSupplenti->setObjectName(u"chSupplenti"_s);
  lbRegionali = new QLabel(u"(Ist. Regionali non impostare) "_s, riga);
  colonna->addWidget(chSupplenti);
  colonna->addWidget(lbRegionali);
  box->addLayout(colonna);
  box->addStretch();
  pnlTop->layout()->addWidget(riga);
}

TfmzunPlusVarmMultiSelect::~TfmzunPlusVarmMultiSelect() = default;

void TfmzunPlusVarmMultiSelect::LoadElenco() {
  TZqClientDataSet &o = *Opzioni();
  auto intero = [&o](const QString &name) {
    TZqField *f = o.FindField(name);
    return f && !f->IsNull() ? f->AsInteger() : 0;
  };
  const int annoDa = intero(u"ANNO_DA"_s);
  const int annoA = intero(u"ANNO_A"_s);
  const int periodo1 = intero(u"PERIODO1"_s);
  const int periodo2 = intero(u"PERIODO2"_s);
  m_varm = std::make_unique<TdmZunPlusVarm>();
  m_varm->Imposta(annoDa, annoA, intero(u"ICOSID"_s));
  QString da, a;
  if (periodo1 <= 0) {
    da = TZunPlusUtil::GetContesto(u"ART"_s, annoDa - 1969);
    a = TZunPlusUtil::GetContesto(u"ART"_s, annoA - 1969);
  } else {
    if (annoDa != annoA)
      throw EZqError(u"Arretrati per periodi ammessi per un solo anno"_s);
    m_varm->Periodo1().SetPeriodo(annoDa, periodo1);
    m_varm->Periodo2().SetPeriodo(annoDa, periodo2);
    da = TZunPlusUtil::GetContesto(u"ART"_s + m_varm->Periodo1().GetSuffissoContesto(), annoDa - 1969);
    a = TZunPlusUtil::GetContesto(u"ART"_s + m_varm->Periodo2().GetSuffissoContesto(), annoDa - 1969);
  }
  auto &l = *xqcMultiSelect;
  l.Close();
  l.SetSQL(TMevSql::Text(u"QRY_PLUS_ARR_VARM_ELE"_s));
  l.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  l.SetParam(u"IYAPPID"_s, TZunPlusUtil::IYAPPID_ARRETRATI);
  l.SetParam(u"SANABLOBCONTESTO_DA"_s, da);
  l.SetParam(u"SANABLOBCONTESTO_A"_s, a);
  l.Open();
  caricaMesi();
  aggiornaTitolo();
}

void TfmzunPlusVarmMultiSelect::aggiornaTitolo() {
  if (!m_varm)
    return;
  QString titolo = m_varm->AnnoDa() == m_varm->AnnoA()
                       ? u"Crea variazioni anno %1"_s.arg(m_varm->AnnoA())
                       : u"Crea variazioni anni %1 e %2"_s.arg(m_varm->AnnoDa()).arg(m_varm->AnnoA());
  if (m_varm->Famiglia() == TdmZunPlusVarm::ICOSID_TASSAZIONE_SEPARATA)
    titolo += u" (Tassazione separata)"_s;
  setWindowTitle(titolo);
}

void TfmzunPlusVarmMultiSelect::showEvent(QShowEvent *event) {
  TfmzunFiscImpMultiSelect::showEvent(event);
  caricaMesi();
  aggiornaTitolo();
}

void TfmzunPlusVarmMultiSelect::caricaMesi() {
  if (m_mesiCaricati)
    return;
  m_mesiCaricati = true;
  TZqQuery q;
  TMevSql::Load(q, u"QRY_MES_COMBO"_s);
  q.Exec();
  while (q.Next())
    cbMese->addItem(q.Value(0).toString(), q.Value(1));
  const int i = cbMese->findData(QDate::currentDate().month());
  if (i >= 0)
    cbMese->setCurrentIndex(i);
}

int TfmzunPlusVarmMultiSelect::GetMese() {
  return cbMese->currentData().toInt();
}

void TfmzunPlusVarmMultiSelect::BeforeImport() {
  ZQ_ASSERT(m_varm, u"Elenco delle variazioni non caricato"_s);
  if (GetMese() < 1)
    throw EMevWarning(u"Scegliere il mese di pagamento"_s);
  if (m_varm->Famiglia() == TdmZunPlusVarm::ICOSID_ANNO_CORRENTE && cbMese->currentIndex() == 0)
    throw EZqError(u"Non è possibile liquidare gli arretrati a gennaio"_s);
  const bool supplenti = chSupplenti->isChecked();
  m_varm->SetPosizioneRichiesta(supplenti ? kTnoSupplentiTemporanei : 0);
  m_varm->SetCategoriaRichiesta(supplenti ? kCalSupplentiTemporanei : 0);
}

QString TfmzunPlusVarmMultiSelect::TestoNessunDato() {
  if (!m_varm)
    return TfmzunFiscImpMultiSelect::TestoNessunDato();
  const QString anni = m_varm->AnnoDa() == m_varm->AnnoA()
                           ? u"dell'anno %1"_s.arg(m_varm->AnnoDa())
                           : u"degli anni dal %1 al %2"_s.arg(m_varm->AnnoDa()).arg(m_varm->AnnoA());
  return u"Nessun arretrato calcolato %1: non ci sono variazioni da creare.\r\nCalcolare prima gli arretrati di "
         "ogni anno (le finestre \"Anno ...\" della stessa pagina), poi creare le variazioni."_s.arg(anni);
}

void TfmzunPlusVarmMultiSelect::ShowFine() {
  if (Importati() > 0) {
    TfmzunFiscImpMultiSelect::ShowFine();
    return;
  }
  // Each person that failed was told; the close says that nothing was made.
  ZqMessageBox(u"Nessuna variazione creata."_s, MB_OK | MB_ICONWARNING);
}

void TfmzunPlusVarmMultiSelect::ImportDipendente() {
  m_varm->CreaVariazione(*xqcMultiSelect, GetMese(), ModoSovrascrittura());
}
