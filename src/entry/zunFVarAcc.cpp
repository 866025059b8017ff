#include "zunFVarAcc.h"
#include "MevCExcept.h"
#include "ZqApplication.h"
#include "ZqClassRegistry.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "ZqWait.h"
#include "ZqWaitCursor.h"
#include "ZunUUtil.h"
#include "zunFAltriEsami.h"
#include "zunFCollettiva.h"
#include "zunFSceltaDip.h"
#include "zunFVaes.h"
#include "zunFVami.h"
#include "zunFVarmAccVarr.h"
#include "zunMAccCalcola.h"
#include "zunMPrenotazione.h"
#include "zunMVarAcc.h"
#include "zunRVacrAcc.h"
#include "zunRVarmAcc.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace {
// Runs the work of a click or of a signal: what fails is shown, never thrown
// on through Qt.
void guarded(const std::function<void()> &run) {
  try {
    run();
  } catch (...) {
    zqShowException(std::current_exception());
  }
}
} // namespace

TfmZunVarAcc::TfmZunVarAcc(QWidget *parent) : TfmzunVarBase(parent) {
  setObjectName(QStringLiteral("fmZunVarAcc"));
  setWindowTitle(QStringLiteral("Variazioni mensili - Compensi accessori"));
  resize(900, 640);
  auto *split = new QSplitter(Qt::Vertical, paClient);
  frzunVarmAcc = new TfrzunVarmAcc(split);
  frzunVacrAcc = new TfrzunVacrAcc(split);
  split->addWidget(frzunVarmAcc);
  split->addWidget(frzunVacrAcc);
  // The rows take the larger part: six of them show at once.
  split->setStretchFactor(0, 2);
  split->setStretchFactor(1, 3);
  paClient->layout()->addWidget(split);

  paCambiaDip = new QWidget(paTesta);
  paCambiaDip->setObjectName(QStringLiteral("paCambiaDip"));
  auto *nav = new QHBoxLayout(paCambiaDip);
  nav->setContentsMargins(0, 0, 0, 0);
  btnPrior = new QPushButton(QStringLiteral("&Precedente"), paCambiaDip);
  btnPrior->setObjectName(QStringLiteral("btnPrior"));
  btnPrior->setToolTip(QStringLiteral("Elemento precedente"));
  btnNext = new QPushButton(QStringLiteral("&Successivo"), paCambiaDip);
  btnNext->setObjectName(QStringLiteral("btnNext"));
  btnNext->setToolTip(QStringLiteral("Elemento successivo"));
  nav->addWidget(btnPrior);
  nav->addWidget(btnNext);
  paTesta->layout()->addWidget(paCambiaDip);
  paCambiaDip->setVisible(false);
  // Walking the queue reads the next person's variations: what fails there is
  // shown, the window stays as it is.
  connect(btnNext, &QPushButton::clicked, this, [this] { guarded([this] { Successivo(); }); });
  connect(btnPrior, &QPushButton::clicked, this, [this] { guarded([this] { Precedente(); }); });

  TZqDataSource *testata = frzunVarmAcc->DataSource();
  TZqDataSource *voci = frzunVacrAcc->DataSource();
  connect(testata, &TZqDataSource::stateChanged, this, [this] { statoTestata(); });
  connect(voci, &TZqDataSource::stateChanged, this, [this] { statoVoci(); });
  connect(testata, &TZqDataSource::cursorMoved, this, [this] {
    if (m_aperto)
      guarded([this] { frzunVacrAcc->MostraVoci(frzunVarmAcc->MainDataSet()); });
  });
  connect(testata, &TZqDataSource::dataChanged, this, [this] {
    if (m_aperto && frzunVarmAcc->MainDataSet()->State() == TZqDataSetState::Browse)
      guarded([this] { frzunVacrAcc->MostraVoci(frzunVarmAcc->MainDataSet()); });
  });
  frzunVarmAcc->OnInserita = [this](int varmId) {
    // The rows show the new variation's default items.
    frzunVacrAcc->MostraVoci(frzunVarmAcc->MainDataSet());
    frzunVacrAcc->InserisciVociDefault(varmId, IACOMID);
    // Once the variation is stored, a mission or exam type opens its dialog.
    QTimer::singleShot(0, this, [this] {
      try {
        ApriAiuto(nullptr);
      } catch (...) {
        zqShowException(std::current_exception());
      }
    });
  };
  frzunVarmAcc->SetActionHandler(QStringLiteral("acAiuto"), [this] {
    if (frzunVarmAcc->DataSource()->IsEditing())
      frzunVarmAcc->DataSource()->Post();
    ApriAiuto(nullptr);
  });
  frzunVarmAcc->SetActionHandler(QStringLiteral("acAltriEsami"), [this] { ApriAiuto(frzunVarmAcc->acAltriEsami); });
  frzunVarmAcc->SetActionHandler(QStringLiteral("acDuplica"), [this] { GestioneCollettiva(); });
  frzunVacrAcc->MostraBrogliaccio = [](TZqClientDataSet &variation) {
    TFmZunVarmAccVarr::MostraBrogliaccio(variation);
  };
}

TfmZunVarAcc::~TfmZunVarAcc() {
  m_aperto = false;
  disconnect(frzunVarmAcc->DataSource(), nullptr, this, nullptr);
  disconnect(frzunVacrAcc->DataSource(), nullptr, this, nullptr);
}

void TfmZunVarAcc::Register() {
  zqRegisterClass(QStringLiteral("TfmZunVarAcc"), [](QWidget *parent) { return new TfmZunVarAcc(parent); });
}

void TfmZunVarAcc::Apri() {
  TZqWaitCursor wait;
  paCambiaDip->setVisible(dmZunPrenotazione && !dmZunPrenotazione->IsEmpty());
  frzunVarmAcc->ApriVariazioni(Mese, IACOMID, ICOTID);
  m_aperto = true;
  frzunVacrAcc->MostraVoci(frzunVarmAcc->MainDataSet());
  frzunVarmAcc->setEnabled(true);
  frzunVacrAcc->setEnabled(true);
  frzunVarmAcc->setFocus();
  // No variation yet for this record, type and month: a new one.
  if (frzunVarmAcc->MainDataSet()->IsEmpty() && ICOTID > 0)
    frzunVarmAcc->DataSource()->Append();
}

void TfmZunVarAcc::statoTestata() {
  TZqClientDataSet *ds = frzunVarmAcc->MainDataSet();
  if (ds->State() == TZqDataSetState::Insert && frzunVarmAcc->DataSource()->IsEditing())
    frzunVarmAcc->SetDefaultFinestra();
  frzunVacrAcc->setEnabled(!frzunVarmAcc->DataSource()->IsEditing());
}

void TfmZunVarAcc::statoVoci() {
  frzunVarmAcc->setEnabled(!frzunVacrAcc->DataSource()->IsEditing());
}

void TfmZunVarAcc::CaricaDipendente() {
  if (!dmZunPrenotazione || dmZunPrenotazione->IsEmpty())
    return;
  IACOMID = dmZunPrenotazione->Corrente();
  ShowDipendente();
  m_aperto = false;
  Apri();
}

bool TfmZunVarAcc::ConfermaCambio() {
  if (!IsModified())
    return true;
  const int r = ZqMessageBox(QStringLiteral("Salvare le modifiche prima di cambiare dipendente ?"),
                             MB_YESNOCANCEL | MB_ICONQUESTION, windowTitle());
  if (r == IDYES) {
    PostAll();
    return true;
  }
  if (r == IDNO) {
    CancelAll();
    return true;
  }
  return false;
}

void TfmZunVarAcc::Successivo() {
  if (!dmZunPrenotazione || dmZunPrenotazione->IsEmpty() || dmZunPrenotazione->cdsVarAcc->Eof())
    return;
  if (!ConfermaCambio())
    return;
  if (dmZunPrenotazione->Successivo())
    CaricaDipendente();
}

void TfmZunVarAcc::Precedente() {
  if (!dmZunPrenotazione || dmZunPrenotazione->IsEmpty() || dmZunPrenotazione->cdsVarAcc->Bof())
    return;
  if (!ConfermaCambio())
    return;
  if (dmZunPrenotazione->Precedente())
    CaricaDipendente();
}

void TfmZunVarAcc::ApriAiuto(QAction *action) {
  const int aiuto = frzunVarmAcc->AiutoCorrente();
  TZqQueryCollection *testata = frzunVarmAcc->MainDataSet();
  QVariant risultato;
  if (aiuto == 1 || aiuto == 2 || aiuto == 4) {
    TfmzunVami::Execute(*testata, risultato);
  } else if (aiuto == 6 && action && action == frzunVarmAcc->acAltriEsami) {
    int confermato = 0;
    TfmZunAltriEsami::Execute(*testata, confermato);
    if (confermato == 1)
      risultato = confermato;
  } else if (aiuto == 6) {
    int confermato = 0;
    bool scritte = false;
    TfmzunVaes::ShowEsami(*testata, confermato, scritte);
    if (confermato == 1) {
      risultato = confermato;
    } else if (scritte) {
      // Cancelled after rows were written: the rows show their amounts.
      frzunVacrAcc->Riapri();
      return;
    }
  }
  if (!risultato.isValid())
    return;
  // The variation is prepared and computed on the amounts the dialog wrote, as
  // its own calculation computes it: its lines and totals with the flag, or
  // none of them. The rows show the amounts written either way.
  try {
    TZqTransaction tr;
    tr.Start();
    dmZunAccCalcola->UpdatePreparata(testata->FieldByName(QStringLiteral("IVARMID"))->AsInteger());
    dmZunAccCalcola->OpenVociVariazione(*testata, true);
    tr.Commit();
  } catch (...) {
    frzunVacrAcc->Riapri();
    throw;
  }
  frzunVacrAcc->Riapri();
}

void TfmZunVarAcc::GestioneCollettiva() {
  TZqQueryCollection *testata = frzunVarmAcc->MainDataSet();
  if (!testata->Active() || testata->IsEmpty() || testata->State() != TZqDataSetState::Browse)
    return;
  int mese = testata->FieldByName(QStringLiteral("IMESID"))->AsInteger();
  const int modo = TfmZunCollettiva::ScegliModo(mese);
  const int cot = testata->FieldByName(QStringLiteral("ICOTID"))->AsInteger();
  const int meseVar = testata->FieldByName(QStringLiteral("IMESID"))->AsInteger();
  frzunVarmAcc->ModoCollettiva = modo;
  frzunVarmAcc->MeseCollettiva = mese;
  if (modo == TzunVarAcc::StessoTipo) {
    dmZunPrenotazione->Carica(*testata);
  } else {
    dmZunPrenotazione->Svuota();
    QString sql;
    std::function<void(TZqClientDataSet &)> filtro;
    QString caption;
    if (modo == TzunVarAcc::Acconti) {
      sql = TZunUtil::FormatSql(TZunUtil::GetSql(QStringLiteral("QRY_ACCO_ACOM_GRID"), QStringLiteral("SELECT")),
                                {QString::number(cot), QString::number(mese)});
      // Only the employees with a variation of the type in the variation's month, which the advance goes into.
      filtro = [cot, meseVar](TZqClientDataSet &rows) { TzunVarAcc::FiltraAcconti(rows, cot, meseVar); };
      caption = QStringLiteral("Scelta dipendenti a cui assegnare gli acconti ...");
    } else {
      sql = TZunUtil::GetSql(QStringLiteral("QRY_ACOM_GRID"), QStringLiteral("SELECT"));
      const int at = sql.lastIndexOf(QStringLiteral("ORDER BY"), -1, Qt::CaseInsensitive);
      const QString cond = QStringLiteral(" AND ACOM.IACOMID <> %1 ").arg(IACOMID);
      if (at >= 0)
        sql.insert(at, cond + QLatin1Char('\n'));
      else
        sql += cond;
      caption = modo == TzunVarAcc::CopiaVariazione
                    ? QStringLiteral("Scelta dipendenti a cui assegnare la variazione in corso ...")
                    : QStringLiteral("Scelta dipendenti da prenotare ...");
    }
    TfmZunSceltaDip::ScegliDipendenti(
        sql, modo == TzunVarAcc::Acconti, filtro,
        [modo, testata](TZqClientDataSet &list, const QList<int> &rows) {
          return TzunVarAcc::EseguiCollettiva(modo, *testata, list, rows, fmZqWait());
        },
        caption);
    dmZunPrenotazione->Aggiungi(IACOMID);
  }
  dmZunPrenotazione->Posiziona(IACOMID);
  paCambiaDip->setVisible(dmZunPrenotazione && !dmZunPrenotazione->IsEmpty());
  frzunVarmAcc->MainDataSet()->Refresh();
  frzunVacrAcc->Riapri();
}

void TfmZunVarAcc::FormClose() {
  TfmzunVarBase::FormClose();
  m_aperto = false;
  frzunVarmAcc->CloseFrame();
  frzunVacrAcc->CloseFrame();
}
