#include "zunFCruSupp.h"

#include "zunRCruSpesaPer.h"
#include "zunRCruSupp.h"
#include "zunRCruSuppAlu.h"
#include "zunRCruSuppProv.h"

#include "ZqApplication.h"
#include "ZqChart.h"
#include "ZqClassRegistry.h"
#include "ZqCurrency.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqQuery.h"
#include "ZqWaitCursor.h"
#include "ZunUUtil.h"

#include <QSplitter>
#include <QTabWidget>

#include <cmath>

TfmZunCruSupp::TfmZunCruSupp(QWidget *parent) : TfmZqChildGen(parent) {
  setWindowTitle(QStringLiteral("Cruscotto Supplenze"));
  setWindowState(windowState() | Qt::WindowMaximized);
  pcPagine = new QTabWidget(this);
  auto *iperCubi = new QSplitter(Qt::Vertical, pcPagine);
  frSupp = new TfrzunCruSupp(iperCubi);
  m_dsRiep = new TZqDataSource(this);
  grRiep = new TZqDBGrid(m_dsRiep, iperCubi);
  grRiep->SetReadOnly(true);
  iperCubi->addWidget(frSupp);
  iperCubi->addWidget(grRiep);
  iperCubi->setStretchFactor(0, 3);
  iperCubi->setStretchFactor(1, 1);
  pcPagine->addTab(iperCubi, QStringLiteral("Iper-cubi"));
  pcDocenti = new QTabWidget(pcPagine);
  pcDocenti->setDocumentMode(true);
  auto *spesa = new QSplitter(Qt::Vertical, pcDocenti);
  frSpesaMese = new TfrzunCruSpesaPer(spesa);
  frSpesaMateria = new TfrzunCruSpesaPer(spesa);
  spesa->addWidget(frSpesaMese);
  spesa->addWidget(frSpesaMateria);
  frSpesaMese->dbcCru->SetTitle({QStringLiteral("Spesa per mese")});
  frSpesaMateria->dbcCru->SetTitle({QStringLiteral("Spesa per insegnamento")});
  pcDocenti->addTab(spesa, QStringLiteral("Spesa"));
  auto *ripartizioni = new QSplitter(Qt::Vertical, pcDocenti);
  frProv = new TfrzunCruSuppProv(ripartizioni);
  frAlu = new TfrzunCruSuppAlu(ripartizioni);
  ripartizioni->addWidget(frProv);
  ripartizioni->addWidget(frAlu);
  pcDocenti->addTab(ripartizioni, QStringLiteral("Ripartizioni"));
  connect(pcDocenti, &QTabWidget::currentChanged, this, [this](int i) {
    if (i == 1)
      zqRunGuarded([this] { CaricaRipartizioni(); });
  });
  pcPagine->addTab(pcDocenti, QStringLiteral("Docenti"));
  Form().Add(pcPagine, 1);
  connect(pcPagine, &QTabWidget::currentChanged, this, [this](int i) { caricaPagina(i); });
  QMetaObject::invokeMethod(
      this, [this] { caricaPagina(pcPagine->currentIndex()); }, Qt::QueuedConnection);
}

TfmZunCruSupp::~TfmZunCruSupp() {
  // The summary grid and its source read the summary: they go before it.
  delete grRiep;
  grRiep = nullptr;
  delete m_dsRiep;
  m_dsRiep = nullptr;
}

void TfmZunCruSupp::Register() {
  zqRegisterClass(QStringLiteral("TfmZunCruSupp"), [](QWidget *p) { return new TfmZunCruSupp(p); });
}

void TfmZunCruSupp::caricaPagina(int index) {
  zqRunGuarded([&] {
    if (index == 0)
      CaricaIperCubi();
    else if (index == 1) {
      CaricaSpesa();
      if (pcDocenti->currentIndex() == 1)
        CaricaRipartizioni();
    }
  });
}

void TfmZunCruSupp::CaricaIperCubi() {
  CaricaIperCubi(AnnoFinanziarioCorrente->Id(), TZunUtil::GetIstitutoId());
}

void TfmZunCruSupp::CaricaIperCubi(int anfId, int dwgId) {
  TZqWaitCursor attesa;
  frSupp->Load(anfId, dwgId);
  if (!cdsRiep) {
    auto riep = CreaRiepilogo();
    AddRiepilogo(*riep, *frSupp->cdsCru, 1);
    AddRiepilogo(*riep, *frSupp->cdsCru, 2);
    const std::pair<const char *, const char *> titoli[] = {{"Tipo", "Tipo"},
                                                            {"DurataMinima", "Durata Minima"},
                                                            {"DurataMassima", "Durata Massima"},
                                                            {"DurataMedia", "Durata Media"},
                                                            {"SpesaMinima", "Spesa Minima"},
                                                            {"SpesaMassima", "Spesa Massima"},
                                                            {"SpesaMedia", "Spesa Media"}};
    for (const auto &[campo, titolo] : titoli)
      riep->FieldByName(QString::fromLatin1(campo))->Def().displayLabel = QString::fromLatin1(titolo);
    riep->First();
    cdsRiep = std::move(riep);
    m_dsRiep->SetDataSet(cdsRiep.get());
  }
  frSupp->Show();
}

std::unique_ptr<TZqClientDataSet> TfmZunCruSupp::CreaRiepilogo() {
  auto r = std::make_unique<TZqClientDataSet>();
  r->AddFieldDef(QStringLiteral("Tipo"), TZqFieldType::String, 80);
  for (const char *f : {"DurataMinima", "DurataMassima", "DurataMedia"})
    r->AddFieldDef(QString::fromLatin1(f), TZqFieldType::Integer);
  for (const char *f : {"SpesaMinima", "SpesaMassima", "SpesaMedia"})
    r->AddFieldDef(QString::fromLatin1(f), TZqFieldType::Float);
  r->CreateDataSet();
  for (const char *f : {"SpesaMinima", "SpesaMassima", "SpesaMedia"})
    r->FieldByName(QString::fromLatin1(f))->Def().displayFormat = QStringLiteral("#,##0.00");
  return r;
}

namespace {

double numero(TZqField *f) {
  const QVariant v = f->Value();
  if (!v.isValid() || v.isNull())
    return 0;
  return v.userType() == qMetaTypeId<Currency>() ? v.value<Currency>().toDouble() : v.toDouble();
}

} // namespace

void TfmZunCruSupp::AddRiepilogo(TZqClientDataSet &riep, TZqClientDataSet &righe, int tipo) {
  struct Ripristina {
    TZqClientDataSet &ds;
    ~Ripristina() {
      ds.SetFiltered(false);
      ds.SetIndexFieldNames(QString());
    }
  } ripristina{righe};
  righe.SetFilter(QStringLiteral("IDCTID=%1").arg(tipo));
  righe.SetFiltered(true);
  const int n = righe.RecordCount();
  if (n == 0)
    return;
  TZqField *giorni = righe.FieldByName(QStringLiteral("GIORNI"));
  TZqField *spesa = righe.FieldByName(QStringLiteral("SPESA"));
  riep.Append();
  righe.SetIndexFieldNames(QStringLiteral("GIORNI"));
  righe.First();
  riep.FieldByName(QStringLiteral("Tipo"))
      ->SetAsString(righe.FieldByName(QStringLiteral("CLASSIFICAZIONE"))->AsString());
  riep.FieldByName(QStringLiteral("DurataMinima"))->SetAsInteger(giorni->AsInteger());
  qint64 giorniTotali = 0;
  double spesaTotale = 0;
  for (; !righe.Eof(); righe.Next()) {
    giorniTotali += giorni->AsInteger();
    spesaTotale += numero(spesa);
  }
  righe.Last();
  riep.FieldByName(QStringLiteral("DurataMassima"))->SetAsInteger(giorni->AsInteger());
  riep.FieldByName(QStringLiteral("DurataMedia"))->SetAsInteger(int(giorniTotali / n));
  righe.SetIndexFieldNames(QStringLiteral("SPESA"));
  righe.First();
  riep.FieldByName(QStringLiteral("SpesaMinima"))->SetAsFloat(numero(spesa));
  righe.Last();
  riep.FieldByName(QStringLiteral("SpesaMassima"))->SetAsFloat(numero(spesa));
  riep.FieldByName(QStringLiteral("SpesaMedia"))->SetAsFloat(std::round(spesaTotale / n * 10000.0) / 10000.0);
  riep.Post();
}

void TfmZunCruSupp::LoadSpesa() {
  LoadSpesa(AnnoFinanziarioCorrente->Id(), TZunUtil::GetIstitutoId());
}

void TfmZunCruSupp::LoadSpesa(int anfId, int dwgId) {
  if (cdsSpesa) {
    cdsSpesa->SetFiltered(false);
    return;
  }
  TZqQuery q;
  q.SetSQL(TZunUtil::GetSql(QStringLiteral("QRY_CRU_SUPP_SPESA"), QStringLiteral("EXECUTE")));
  q.SetParam(QStringLiteral("RICE_COD_OP"), 5);
  q.SetParam(QStringLiteral("COS_STIPENDIO"), 10001);
  q.SetParam(QStringLiteral("IANFID"), anfId);
  q.SetParam(QStringLiteral("IDWGID"), dwgId);
  auto righe = std::make_unique<TZqClientDataSet>();
  q.OpenInto(*righe);
  righe->SetReadOnly(false);
  for (int i = 0; i < righe->FieldCount(); ++i)
    righe->Fields(i)->Def().required = false;
  {
    TZqUnlockFields libera(*righe, {QStringLiteral("SPESA")});
    TZqField *spesa = righe->FieldByName(QStringLiteral("SPESA"));
    for (righe->First(); !righe->Eof(); righe->Next()) {
      righe->Edit();
      spesa->SetAsCurrency(righe->FieldByName(QStringLiteral("FREGSTOTALELORDO"))->AsCurrency() +
                           righe->FieldByName(QStringLiteral("FREGSTOTRITPAAMM"))->AsCurrency() -
                           righe->FieldByName(QStringLiteral("FVARRRITDIP"))->AsCurrency());
      righe->Post();
    }
  }
  righe->First();
  cdsSpesa = std::move(righe);
}

void TfmZunCruSupp::CaricaSpesa() {
  CaricaSpesa(AnnoFinanziarioCorrente->Id(), TZunUtil::GetIstitutoId());
}

void TfmZunCruSupp::CaricaRipartizioni() {
  CaricaRipartizioni(AnnoFinanziarioCorrente->Id(), TZunUtil::GetIstitutoId());
}

void TfmZunCruSupp::CaricaRipartizioni(int anfId, int dwgId) {
  TZqWaitCursor attesa;
  LoadSpesa(anfId, dwgId);
  frProv->Load(*cdsSpesa, dwgId);
  frAlu->Load(*cdsSpesa);
}

void TfmZunCruSupp::CaricaSpesa(int anfId, int dwgId) {
  TZqWaitCursor attesa;
  LoadSpesa(anfId, dwgId);
  const auto sql = [](const char *nome) {
    return TZunUtil::GetSql(QString::fromLatin1(nome), QStringLiteral("EXECUTE"))
        .replace(QStringLiteral("%d"), QStringLiteral("10001"));
  };
  frSpesaMese->Init(true, *cdsSpesa, QStringLiteral("Id"), true, sql("QRY_CRU_SUPP_MES_ELE"), QStringLiteral("IMESID"),
                    anfId, dwgId);
  frSpesaMateria->Init(true, *cdsSpesa, QString(), false, sql("QRY_CRU_SUPP_MATI_ELE"), QStringLiteral("IMATIID"),
                       anfId, dwgId);
}
