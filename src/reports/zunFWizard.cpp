#include "zunFWizard.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZunUUtil.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString kTipo = u"tsTipoCompenso"_s;
const QString kMese = u"tsMeseComp"_s;
const QString kGruppo = u"tsGruppo"_s;
} // namespace

TfmzunWizard::TfmzunWizard(QWidget *parent) : TfmZqWizard(parent) {
  setObjectName(u"fmzunWizard"_s);
  setWindowTitle(u"Wizard"_s);
  QWidget *page = AddPage(kTipo);
  AddPage(kMese);
  AddPage(kGruppo);

  gbTipoCompenso = new QGroupBox(page);
  gbTipoCompenso->setObjectName(u"gbTipoCompenso"_s);
  auto *kinds = new QVBoxLayout(gbTipoCompenso);
  rbTipoCompenso0 = new QRadioButton(u"Compensi fondamentali"_s, gbTipoCompenso);
  rbTipoCompenso1 = new QRadioButton(u"Compensi accessori"_s, gbTipoCompenso);
  rbTipoCompenso2 = new QRadioButton(u"Compensi ai collaboratori"_s, gbTipoCompenso);
  int i = 0;
  for (QRadioButton *rb : {rbTipoCompenso0, rbTipoCompenso1, rbTipoCompenso2}) {
    rb->setObjectName(u"rbTipoCompenso%1"_s.arg(i++));
    kinds->addWidget(rb);
    connect(rb, &QRadioButton::clicked, this, [this] { TipoCompensoClick(); });
  }
  rbTipoCompenso0->setChecked(true);

  gbLIqCorrente = new QGroupBox(page);
  gbLIqCorrente->setObjectName(u"gbLIqCorrente"_s);
  QFont bold = gbLIqCorrente->font();
  bold.setBold(true);
  gbLIqCorrente->setFont(bold);
  auto *cur = new QVBoxLayout(gbLIqCorrente);
  laTitolo = new QLabel(u"Impostare la spunta per continuare con la seguente operazione:"_s, gbLIqCorrente);
  chCompensoCorrente = new QCheckBox(u"Liquidazione Corrente"_s, gbLIqCorrente);
  chCompensoCorrente->setObjectName(u"chCompensoCorrente"_s);
  lbMeseGruppo = new QLabel(u"Mese di - Gruppo"_s, gbLIqCorrente);
  cur->addWidget(laTitolo);
  cur->addWidget(chCompensoCorrente);
  cur->addWidget(lbMeseGruppo);
  gbLIqCorrente->setVisible(false);
  connect(chCompensoCorrente, &QCheckBox::toggled, this, [this](bool on) {
    if (!on)
      return;
    m_applicando = true;
    const int index = TipoCompensoToIndex(m_tipoCorrente);
    QRadioButton *rb = index == 0 ? rbTipoCompenso0 : index == 1 ? rbTipoCompenso1 : rbTipoCompenso2;
    rb->setChecked(true);
    TipoCompensoClick();
    m_applicando = false;
  });

  auto *layout = qobject_cast<QVBoxLayout *>(page->layout());
  layout->addWidget(gbTipoCompenso);
  layout->addWidget(gbLIqCorrente);
  layout->addStretch(1);
}

TfmzunWizard::~TfmzunWizard() = default;

int TfmzunWizard::IndexToTipoCompenso(int index) {
  return index == 0 ? 1 : index == 1 ? 3 : 2;
}

int TfmzunWizard::TipoCompensoToIndex(int kind) {
  return kind == 1 ? 0 : kind == 3 ? 1 : 2;
}

TZqQuery &TfmzunWizard::Appoggio() {
  if (!qquAppoggio)
    qquAppoggio = std::make_unique<TZqQuery>();
  return *qquAppoggio;
}

int TfmzunWizard::GetGruppo() {
  return 1;
}
void TfmzunWizard::SetGruppo(int) {}
void TfmzunWizard::Inizializza() {}

QSet<int> TfmzunWizard::GetTipiLiquidazione() {
  return {1, 2, 3};
}

bool TfmzunWizard::IsInailLul() const {
  if (!ParamDataset)
    return false;
  TZqField *f = ParamDataset->FindField(u"INAIL_LUL"_s);
  return f && !f->IsNull() && f->AsBoolean();
}

int TfmzunWizard::GetTipoCompensoIndex() const {
  if (rbTipoCompenso0->isChecked())
    return 0;
  if (rbTipoCompenso1->isChecked())
    return 1;
  if (rbTipoCompenso2->isChecked())
    return 2;
  return -1;
}

void TfmzunWizard::CheckTipoCompenso(int index) {
  QRadioButton *rb = index == 0 ? rbTipoCompenso0 : index == 1 ? rbTipoCompenso1 : rbTipoCompenso2;
  rb->setChecked(true);
  TipoCompensoClick();
}

void TfmzunWizard::StoreTipoCompenso() {
  if (ParamDataset && ParamDataset->FindField(u"ICOTFONDAMENTALE"_s))
    ParamDataset->FieldByName(u"ICOTFONDAMENTALE"_s)->SetAsInteger(IndexToTipoCompenso(GetTipoCompensoIndex()));
}

void TfmzunWizard::TipoCompensoClick() {
  StoreTipoCompenso();
  if (!m_applicando)
    chCompensoCorrente->setChecked(false);
}

void TfmzunWizard::ShowLiquidazioneCorrente() {
  try {
    const QSet<int> kinds = IsInailLul() ? QSet<int>{2} : GetTipiLiquidazione();
    QString desc;
    ParametriUtente->GetLiquidazioneDesc(Appoggio(), VerificaGruppo, kinds, desc);
    if (desc.isEmpty())
      return;
    m_tipoCorrente = ParametriUtente->Famiglia();
    chCompensoCorrente->setText(desc);
    lbMeseGruppo->setText(u"Mese di %1 - Gruppo %2"_s.arg(TZunUtil::GetMeseDesc(ParametriUtente->GetMese(), Appoggio()))
                              .arg(ParametriUtente->GetGruppo()));
    gbLIqCorrente->setVisible(true);
  } catch (const std::exception &e) {
    ZqMessageBox(u"Errore nella lettura della liquidazione corrente:\r\n"_s + QString::fromUtf8(e.what()),
                 MB_OK | MB_ICONWARNING);
  }
}

void TfmzunWizard::CheckButtons() {
  TfmZqWizard::CheckButtons();
  buPrior->setEnabled(false);
  const QString page = CurrentPageName();
  if (page.compare(kMese, Qt::CaseInsensitive) == 0 && Quadro) {
    Quadro->OpenTipoCompenso(ParamDataset ? ParamDataset->FieldByName(u"ICOTFONDAMENTALE"_s)->AsInteger()
                                          : IndexToTipoCompenso(GetTipoCompensoIndex()));
    if (chCompensoCorrente->isChecked()) {
      Quadro->SetSelezione(ParametriUtente->GetTipoCompenso(), ParametriUtente->GetMese());
      if (m_percorrendo)
        return; // "Applica" is walking the pages itself
      // The page passes by itself: the grid's button was pressed.
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (CurrentPageName().compare(kMese, Qt::CaseInsensitive) != 0)
              return;
            if (buOk->isEnabled() && IsLastPage())
              buOk->click();
            else
              Next();
          },
          Qt::QueuedConnection);
    }
  } else if (page.compare(kTipo, Qt::CaseInsensitive) == 0) {
    ShowLiquidazioneCorrente();
  } else if (page.compare(kGruppo, Qt::CaseInsensitive) == 0) {
    if (chCompensoCorrente->isChecked() && buOk->isEnabled()) {
      SetGruppo(ParametriUtente->GetGruppo());
      if (!m_percorrendo)
        QMetaObject::invokeMethod(buOk, &QPushButton::click, Qt::QueuedConnection);
    }
  }
}

bool TfmzunWizard::PrepareAccept() {
  // "Applica" with the current liquidation ticked gives what walking the pages
  // gives: each page left out still fills its answers and checks them (the
  // payslip's descriptions, category and project, the bank list's payment date,
  // the DM10's company number and month). A page that refuses keeps the wizard
  // on it, with its reason.
  if (!chCompensoCorrente->isChecked() || !isVisible())
    return true;
  m_percorrendo = true;
  struct Fine {
    bool &flag;
    ~Fine() { flag = false; }
  } fine{m_percorrendo};
  while (!IsLastPage())
    if (!Next())
      return false;
  return true;
}

void TfmzunWizard::PageShow(const QString &page) {
  if (page.compare(kGruppo, Qt::CaseInsensitive) == 0) {
    SetGruppo(GetGruppoMax());
    m_gruppoMostrato = true;
  }
}

bool TfmzunWizard::PageLeave(const QString &page, bool) {
  if (page.compare(kMese, Qt::CaseInsensitive) == 0 && Quadro) {
    const QString base = property("zunCaption").toString();
    if (chCompensoCorrente->isChecked())
      setWindowTitle(base + u": "_s + chCompensoCorrente->text() + u" di "_s +
                     TZunUtil::GetMeseDesc(Quadro->MeseScelto(), Appoggio()));
    else
      setWindowTitle(Quadro->GetDescrSelezione(base));
  }
  return true;
}

int TfmzunWizard::GetGruppoMax() {
  if (!Quadro)
    return 1;
  TZqQuery &q = Appoggio();
  TZunUtil::LoadSql(u"QRY_REGS_GRUPPO_MAX"_s, q);
  q.SetParam(u"ICOTID"_s, Quadro->CotScelto());
  q.SetParam(u"IMESID"_s, Quadro->MeseScelto());
  q.SetParam(u"IANFID"_s, AnnoFinanziarioCorrente->Id());
  q.Exec();
  const int max = q.Next() ? q.Value(0).toInt() : 0;
  return max > 0 ? max : 1;
}

void TfmzunWizard::LoadGruppi(QStringList &list) {
  if (!list.isEmpty() || !Quadro)
    return;
  const QString sql = TZunUtil::FormatSql(TZunUtil::GetSql(u"QRY_REGS_GRUPPI"_s, u"EXECUTE"_s),
                                          {QString::number(Quadro->CotScelto()), QString::number(Quadro->MeseScelto()),
                                           QString::number(AnnoFinanziarioCorrente->Id())});
  LoadEnumValues(list, sql);
}

void TfmzunWizard::SalvaParametri() {
  if (!ParamDataset)
    return;
  // "Applica" with the current liquidation ticked takes that liquidation,
  // also from the first page, before the month grid was ever shown.
  const bool corrente = Quadro && chCompensoCorrente->isChecked();
  const int mese = corrente ? ParametriUtente->GetMese() : Quadro ? Quadro->MeseScelto() : 0;
  const int cot = corrente ? ParametriUtente->GetTipoCompenso() : Quadro ? Quadro->CotScelto() : 0;
  if (Quadro) {
    ParamDataset->FieldByName(u"IMESID"_s)->SetAsInteger(mese);
    ParamDataset->FieldByName(u"ICOTID"_s)->SetAsInteger(cot);
  }
  if (ParamDataset->FindField(u"IREGSGRUPPO"_s)) {
    const int group = corrente ? ParametriUtente->GetGruppo() : GetGruppo();
    ParamDataset->FieldByName(u"IREGSGRUPPO"_s)->SetAsInteger(group);
    // A wizard closed without a liquidation chosen leaves the current one as it is.
    if (Quadro && !corrente && mese > 0 && cot > 0) {
      ParametriUtente->SetMese(mese);
      ParametriUtente->SetTipoCompenso(cot);
      ParametriUtente->SetGruppo(group);
    }
  }
}

bool TfmzunWizard::CanAccept() {
  // "Applica" pressed before the group page was reached takes the group that
  // page would have proposed; only a group the office cleared is refused.
  if (ControlloGruppo && GetGruppo() == 0 && !m_gruppoMostrato)
    SetGruppo(GetGruppoMax());
  if (ControlloGruppo && GetGruppo() == 0) {
    if (ControlloGruppo->isEnabled() && ControlloGruppo->isVisible())
      ControlloGruppo->setFocus();
    throw EZqWarning(u"Gruppo non impostato."_s);
  }
  return true;
}

QString TfmzunWizard::ExecuteWizard(TfmzunWizard *wizard, TZqClientDataSet *params, TZqClientDataSet *detail,
                                    int helpContext) {
  std::unique_ptr<TfmzunWizard> w(wizard);
  w->setProperty("HelpContext", helpContext);
  w->ParamDataset = params;
  w->DettaglioDataset = detail;
  w->Inizializza();
  w->VerificaGruppo = true;
  w->setProperty("zunCaption", w->windowTitle());
  if (w->IsInailLul()) {
    // Collaborators only: the kind is chosen and fixed, with its pages
    // (category and project) on the wizard's path.
    w->rbTipoCompenso2->setChecked(true);
    w->TipoCompensoClick();
    w->gbTipoCompenso->setEnabled(false);
  } else {
    w->TipoCompensoClick();
  }
  if (w->exec() != QDialog::Accepted)
    return QString();
  w->SalvaParametri();
  return w->windowTitle();
}
