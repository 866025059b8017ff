#include "zunRCURighe.h"
#include "MevCExcept.h"
#include "ZqApplication.h"
#include "ZqCtrlGrid.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZunMOreEccedenti.h"
#include "ZunUUtil.h"
#include "zunCCCNL.h"
#include "zunFCUAltriEsami.h"
#include "zunFCUTipoComp.h"
#include "zunFVaesCU.h"
#include "zunMCu.h"
#include "zunRCUStato.h"
#include "zunUNoipaCampo.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using noipa::F;
bool rigaInPreparazione(TZqClientDataSet &ds) {
  return F(ds, "ICURISTATUS")->AsInteger() == STA_CU_NUOVO;
}
} // namespace

TfrzunCURigheBase::TfrzunCURigheBase(QWidget *parent) : TfrzunDBRWCtrlGridES(parent) {
  frStato = new TfrZunCUStato(this);
  BodyLayout()->addWidget(frStato);
  cgDati->SetPanelHeight(84);
  cgDati->SetRowCount(6);
  cgDati->SetPanelFactory([this](QWidget *panel, TZqDataSource *row) { creaPannello(panel, row); });
  connect(xqcMain, &TZqClientDataSet::cursorMoved, this, [this] {
    if (xqcMain->Active() && !xqcMain->IsEmpty())
      frStato->ShowRecord(*xqcMain);
  });
}

void TfrzunCURigheBase::OpenMain(const QString &keyField, const QVariant &key, bool force) {
  if (xqcMain->SQL().isEmpty()) {
    TZunUtil::LoadQueryCollection(QueryName(), *xqcMain);
    Prepara();
  }
  TfrzunDBRWCtrlGridES::OpenMain(keyField, key, force);
  if (xqcMain->Active() && !xqcMain->IsEmpty())
    frStato->ShowRecord(*xqcMain);
}

TZqDBEdit *TfrzunCURigheBase::EditCorrente(const QString &name) const {
  if (!xqcMain->Active())
    return nullptr;
  QWidget *panel = cgDati->Panel(TZqDataSource::CurrentViewRow(*xqcMain) - cgDati->TopRow());
  return panel ? panel->findChild<TZqDBEdit *>(name) : nullptr;
}

namespace {

// Runs `run` when its widget gets the focus or F8 is pressed in it.
class EditHooks : public QObject {
public:
  EditHooks(QWidget *edit, std::function<void()> onF8, std::function<void()> onEnter)
      : QObject(edit), m_f8(std::move(onF8)), m_enter(std::move(onEnter)) {
    edit->installEventFilter(this);
  }
  bool eventFilter(QObject *, QEvent *event) override {
    try {
      if (m_f8 && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F8) {
        m_f8();
        return true;
      }
      if (m_enter && event->type() == QEvent::FocusIn)
        m_enter();
    } catch (...) {
      zqShowException(std::current_exception());
    }
    return false;
  }

private:
  std::function<void()> m_f8, m_enter;
};

} // namespace

void TfrzunCURigheBase::creaPannello(QWidget *panel, TZqDataSource *row) {
  auto *grid = new QGridLayout(panel);
  grid->setContentsMargins(4, 2, 4, 2);
  grid->setVerticalSpacing(1);
  auto *titolo = new TZqDBEdit(row, QStringLiteral("DESCRIZIONE"), panel);
  titolo->setObjectName(QStringLiteral("edDescrizione"));
  titolo->setReadOnly(true);
  titolo->setFrame(false);
  QFont bold = titolo->font();
  bold.setBold(true);
  titolo->setFont(bold);
  titolo->setFocusPolicy(Qt::NoFocus);
  grid->addWidget(titolo, 0, 0, 1, 10);
  struct Col {
    const char *caption, *field, *name;
    int width;
    bool date, readOnly;
    void (TfrzunCURigheBase::*button)();
  } cols[] = {
      {"Ore", "ORE", "edOre", 40, false, false, nullptr},
      {"Minuti", "MINUTI", "edMinuti", 40, false, false, nullptr},
      {"Imp. Orario", "FVACRIMPORTOORARIO", "edImportoOrario", 70, false, false,
       &TfrzunCURigheBase::ImportoOrarioButton},
      {"Importo", "FVACRLORDO", "edLordo", 80, false, false, nullptr},
      {"Comp.", "SCUTCCODICE", "edCompenso", 50, false, true, nullptr},
      {"Sotto C.", "SCUTSCODICE", "edSottoCompenso", 50, false, true, &TfrzunCURigheBase::SottoCompensoButton},
      {"Competenza dal", "DVACRRIFDAL", "edRifDal", 80, true, false, nullptr},
      {"Competenza al", "DVACRRIFAL", "edRifAl", 80, true, false, nullptr},
      {"Note", "SCURINOTECOMPENSO", "edNote", 160, false, false, nullptr},
      {"N.Partita", "SCURINPARTITA", "edNPartita", 70, false, false, &TfrzunCURigheBase::NumeroPartitaButton},
  };
  int c = 0;
  QWidget *minuti[2] = {nullptr, nullptr};
  for (const Col &col : cols) {
    auto *caption = new QLabel(QString::fromUtf8(col.caption), panel);
    grid->addWidget(caption, 1, c);
    TZqDBEdit *ed = col.date ? new TZqDBDateEdit(row, QString::fromLatin1(col.field), panel)
                             : new TZqDBEdit(row, QString::fromLatin1(col.field), panel);
    ed->setObjectName(QString::fromLatin1(col.name));
    ed->setMinimumWidth(col.width);
    ed->setReadOnly(col.readOnly);
    QWidget *cell = ed;
    if (col.button) {
      cell = new QWidget(panel);
      auto *h = new QHBoxLayout(cell);
      h->setContentsMargins(0, 0, 0, 0);
      h->setSpacing(0);
      h->addWidget(ed, 1);
      auto *bu = new QToolButton(cell);
      bu->setObjectName(QStringLiteral("bu") + QString::fromLatin1(col.name).mid(2));
      bu->setText(QStringLiteral("..."));
      h->addWidget(bu);
      auto run = [this, method = col.button] {
        try {
          (this->*method)();
        } catch (...) {
          zqShowException(std::current_exception());
        }
      };
      connect(bu, &QToolButton::clicked, this, run);
      const bool importo = col.button == &TfrzunCURigheBase::ImportoOrarioButton;
      if (col.button != &TfrzunCURigheBase::SottoCompensoButton)
        new EditHooks(
            ed, [this, method = col.button] { (this->*method)(); },
            importo ? std::function<void()>([this] { ImportoOrarioEnter(); }) : std::function<void()>());
    }
    grid->addWidget(cell, 2, c);
    if (qstrcmp(col.field, "MINUTI") == 0) {
      minuti[0] = caption;
      minuti[1] = cell;
    }
    ++c;
  }
  // Minutes belong to amount types only.
  auto mostraMinuti = [row, minuti] {
    const bool visibile = row->Value(QStringLiteral("LCUTCQUANTITA")).toInt() == 0;
    minuti[0]->setVisible(visibile);
    minuti[1]->setVisible(visibile);
  };
  // The title takes the colours of the row's send state.
  auto colora = [row, titolo] {
    const QVariant v = row->Value(QStringLiteral("ICURISTATUS"));
    if (!v.isValid() || v.isNull())
      return;
    const int s = v.toInt();
    QPalette pal = titolo->palette();
    pal.setColor(QPalette::Base, TfrZunCUStato::Sfondo(s));
    pal.setColor(QPalette::Text, TfrZunCUStato::Testo(s));
    titolo->setPalette(pal);
  };
  for (auto signal : {&TZqDataSource::dataChanged, &TZqDataSource::cursorMoved}) {
    connect(row, signal, panel, mostraMinuti);
    connect(row, signal, panel, colora);
  }
  mostraMinuti();
  colora();
}

// ---- the search state of a new row

void TDatiRicerca::LoadVoce(int id) {
  voce = id;
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_CU_COMR_ID"), q);
  q.SetParam(QStringLiteral("ICOMRID"), id);
  q.Exec();
  if (!q.Next())
    return;
  voceDesc = q.Value(0).toString();
  aiuto = q.Value(1).toInt();
  orario = q.Value(2).toInt() == 1;
}

bool TDatiRicerca::LoadSottoCompenso(int id) {
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_CU_CUTS_ID"), q);
  q.SetParam(QStringLiteral("ICUTSID"), id);
  q.Exec();
  if (!q.Next())
    return false;
  sottoCompenso = id;
  codSottoCompenso = q.Value(0).toString();
  descSottoCompenso = q.Value(1).toString();
  codCompenso = q.Value(2).toString();
  descCompenso = q.Value(3).toString();
  quantita = q.Value(4).toInt() == 1;
  return true;
}

QString TDatiRicerca::GetDescrizione() const {
  QString d = descCompenso + QStringLiteral(" - ") + descSottoCompenso;
  if (voce > 0)
    d += QStringLiteral(" (") + voceDesc + QLatin1Char(')');
  return d;
}

// ---- the rows editor

TfrzunCURighe::TfrzunCURighe(QWidget *parent) : TfrzunCURigheBase(parent) {
  setObjectName(QStringLiteral("frzunCURighe"));
  Generator = QStringLiteral("TCURI_RIGHECU");
  connect(xqcMain, &TZqClientDataSet::dataChanged, this, [this] { dataChanged(); });
  TipoCompDialog = [](int &tipo) { return ExecuteTipoComp(tipo); };
  AltriEsamiDialog = [](Currency &importo) { return ExecuteCuAltriEsami(importo); };
  EsamiDialog = [](int gruppo, int acomId) { ApriEsami(gruppo, acomId); };
  AddAction(QStringLiteral("acCalcolo"), QStringLiteral("Calcolo"), QStringLiteral("Calcolo"), QKeySequence(),
            [this] { Calcolo(); });
  AddAction(QStringLiteral("acSottoCompenso"), QStringLiteral("Sotto compenso"), QStringLiteral("Sotto compenso"),
            QKeySequence(), [this] { CambiaSottoCompenso(); });
  AddAction(QStringLiteral("acNumeroPartita"), QStringLiteral("N.Partita"), QStringLiteral("N.Partita"), QKeySequence(),
            [this] { ImpostaNumeroPartita(); });
  UpdateActions();
}

void TfrzunCURighe::Prepara() {
  {
    xqcMain->BeforeEdit = [](TZqClientDataSet &ds) {
      if (!rigaInPreparazione(ds))
        throw EZqAbort(); // a row in a file stays as it is
    };
    xqcMain->BeforePost = [this](TZqClientDataSet &ds) { RigaBeforePost(ds); };
    m_confermaDelete = xqcMain->BeforeDelete;
    xqcMain->BeforeDelete = [this](TZqClientDataSet &ds) {
      if (!rigaInPreparazione(ds))
        throw EZqAbort();
      const int gruppo = F(ds, "ICUCOID")->AsInteger();
      if (gruppo > 0 && dmZunCu && dmZunCu->IsCollegamentoModificabile(gruppo)) {
        const int r = ZqMessageBox(QStringLiteral("La voce fa parte di un compenso per esame di stato. Si vogliono "
                                                  "eliminare anche le voci collegate ?"),
                                   MB_YESNOCANCEL | MB_ICONQUESTION);
        if (r == IDYES) {
          dmZunCu->DeleteCollegamento(gruppo);
          QMetaObject::invokeMethod(
              this, [this] { OpenMain(QStringLiteral("IACOMID"), m_acom, true); }, Qt::QueuedConnection);
          throw EZqAbort();
        }
        if (r != IDNO)
          throw EZqAbort();
        return; // only this row, no second question
      }
      if (m_confermaDelete)
        m_confermaDelete(ds);
    };
    // A new row gets its pay row id and its own id, and is born in preparation.
    xqcMain->BeforeUpdateRecord = [](TZqQueryCollection &qc, TZqClientDataSet &delta, TZqUpdateKind kind, bool &) {
      if (kind != TZqUpdateKind::Insert)
        return;
      delta.Edit();
      F(delta, "IVACRID")->SetValue(qc.GenerateID(QStringLiteral("TVACR_VARCOMPRIGHE")));
      F(delta, "ICURIID")->SetValue(qc.GenerateID(QStringLiteral("TCURI_RIGHECU")));
      F(delta, "ICURISTATUS")->SetAsInteger(STA_CU_NUOVO);
      delta.Post();
    };
  }
}

void TfrzunCURighe::OpenMain(const QString &keyField, const QVariant &key, bool force) {
  m_acom = key.toInt();
  TfrzunCURigheBase::OpenMain(keyField, key, force);
}

Currency TfrzunCURighe::CalcImportoOre(int ore, int minuti, Currency orario) {
  if (minuti != 0)
    return orario.mulDiv(ore * 60 + minuti, 60, 2);
  return (orario * ore).rounded(2);
}

void TfrzunCURighe::dataChanged() {
  if (m_calcolo || !xqcMain->Active())
    return;
  const TZqDataSetState st = xqcMain->State();
  if (st != TZqDataSetState::Edit && st != TZqDataSetState::Insert) {
    m_ultimaOre = -1;
    return;
  }
  const int ore = F(*xqcMain, "ORE")->AsInteger();
  const int minuti = F(*xqcMain, "MINUTI")->AsInteger();
  const Currency orario = F(*xqcMain, "FVACRIMPORTOORARIO")->AsCurrency();
  if (m_ultimaOre == -1) { // the values the edit started from
    m_ultimaOre = ore;
    m_ultimiMinuti = minuti;
    m_ultimoOrario = orario;
    if (st == TZqDataSetState::Edit)
      return;
  }
  if (ore == m_ultimaOre && minuti == m_ultimiMinuti && orario == m_ultimoOrario)
    return; // the gross itself was typed: it stays
  m_ultimaOre = ore;
  m_ultimiMinuti = minuti;
  m_ultimoOrario = orario;
  m_calcolo = true;
  F(*xqcMain, "IVACRORE")->SetAsInteger(ore * 60 + minuti);
  if (!orario.isZero())
    F(*xqcMain, "FVACRLORDO")->SetAsCurrency(CalcImportoOre(ore, minuti, orario));
  m_calcolo = false;
}

void TfrzunCURighe::RigaBeforePost(TZqClientDataSet &ds) {
  F(ds, "IVACRORE")->SetAsInteger(F(ds, "ORE")->AsInteger() * 60 + F(ds, "MINUTI")->AsInteger());
  if (!(F(ds, "FVACRLORDO")->AsCurrency() > Currency()))
    throw EMevWarning(QStringLiteral("Importo lordo obbligatorio"));
  const bool quantita = F(ds, "LCUTCQUANTITA")->AsInteger() == 1;
  if (quantita && F(ds, "IVACRORE")->AsInteger() < 1)
    throw EMevWarning(QStringLiteral("Numero di ore obbligatorio per questo tipo di compenso"));
  if (F(ds, "IVACRID")->IsNull())
    F(ds, "IVACRID")->SetAsInteger(0);
  const QDate dal = F(ds, "DVACRRIFDAL")->AsDate(), al = F(ds, "DVACRRIFAL")->AsDate();
  if (dal.isValid() || al.isValid()) {
    // An empty date counts as no date at all: one date alone is refused.
    if (!dal.isValid() || !al.isValid())
      TdmZunCu::CheckCompetenza(quantita, dal.isValid() ? dal : QDate(1, 1, 1), al.isValid() ? al : QDate(1, 1, 1));
    TdmZunCu::CheckCompetenza(quantita, dal, al);
  }
  TCuUtil::CheckNumeroPartita(F(ds, "SCURINPARTITA")->AsString());
}

namespace {
// The sub-compensation columns and the title of the current row.
void scriviSottoCompenso(TZqClientDataSet &ds, const TDatiRicerca &r) {
  F(ds, "ICUTSID")->SetAsInteger(r.sottoCompenso);
  F(ds, "SCUTSCODICE")->SetAsString(r.codSottoCompenso);
  F(ds, "SCUTSDESCRIZIONE")->SetAsString(r.descSottoCompenso);
  F(ds, "SCUTCCODICE")->SetAsString(r.codCompenso);
  F(ds, "SCUTCDESCRIZIONE")->SetAsString(r.descCompenso);
  F(ds, "LCUTCQUANTITA")->SetAsInteger(r.quantita ? 1 : 0);
  F(ds, "DESCRIZIONE")->SetAsString(r.GetDescrizione());
}
} // namespace

void TfrzunCURighe::NuovaRiga(int sottoCompenso, int voce) {
  TDatiRicerca r = m_ricerca;
  if (voce > 0 && r.voce != voce)
    r.LoadVoce(voce);
  if (voce <= 0)
    r.voce = 0;
  if (!r.LoadSottoCompenso(sottoCompenso))
    return;
  m_ricerca = r;
  xqcMain->Append();
  TZqClientDataSet &ds = *xqcMain;
  F(ds, "IACOMID")->SetAsInteger(m_acom);
  F(ds, "ICURISTATUS")->SetAsInteger(STA_CU_NUOVO);
  scriviSottoCompenso(ds, r);
  if (voce > 0) {
    F(ds, "ICOMRID")->SetAsInteger(voce);
    F(ds, "SCOMRSDESC")->SetAsString(r.voceDesc);
    F(ds, "ICOMRAIUTOID")->SetAsInteger(r.aiuto);
    F(ds, "ICOSAIUTOID")->SetAsInteger(r.aiuto);
    F(ds, "LVACRORARIO")->SetAsInteger(r.orario ? 1 : 0);
  }
  m_inserita = true;
  if (r.orario)
    if (TZqDBEdit *ore = EditCorrente(QStringLiteral("edOre")))
      ore->setFocus();
  // The preliminary exams' amount comes from its dialog at once.
  if (voce == COMR_ESAMI_PRELIMINARI)
    CalcAltriEsami();
}

bool TfrzunCURighe::ScegliNuovaRiga(int &sottoCompenso, int &voce) {
  m_ricerca = TDatiRicerca();
  sottoCompenso = voce = 0;
  int tipo = CU_TIPO_ORARI;
  if (!TipoCompDialog || !TipoCompDialog(tipo))
    return false;
  switch (tipo) {
  case CU_TIPO_ORARI:
    voce = CercaVoce();
    if (voce <= 0)
      return false;
    m_ricerca.LoadVoce(voce);
    sottoCompenso = ScegliSottoCompenso(voce);
    break;
  case CU_TIPO_ESAMI_STATO:
    // The State-exam dialog writes the group's rows itself.
    if (!EsamiDialog)
      throw EMevWarning(QStringLiteral("Funzione non ancora disponibile"));
    EsamiDialog(0, m_acom);
    OpenMain(QStringLiteral("IACOMID"), m_acom, true);
    return false;
  case CU_TIPO_PRELIMINARI:
    voce = COMR_ESAMI_PRELIMINARI;
    m_ricerca.LoadVoce(voce);
    sottoCompenso = ScegliSottoCompenso(voce);
    break;
  default:
    sottoCompenso = CercaSottoCompenso();
    break;
  }
  return sottoCompenso > 0;
}

int TfrzunCURighe::ScegliSottoCompenso(int voce) {
  if (voce > 0) {
    TZqQuery q;
    TZunUtil::LoadSql(QStringLiteral("QRY_CU_COMR_ID"), q);
    q.SetParam(QStringLiteral("ICOMRID"), voce);
    q.Exec();
    if (q.Next() && q.Value(3).toInt() > 0)
      return q.Value(3).toInt(); // the item names its own
  }
  return CercaSottoCompenso();
}

int TfrzunCURighe::CercaVoce() {
  m_cercando = 1;
  const QString sql = TZunUtil::FormatSql(TZunUtil::GetSql(QStringLiteral("QRY_CU_COMR"), QStringLiteral("RICERCA")),
                                          {QStringLiteral("4")});
  const qint64 id = ShowSearch(sql, 0, nullptr, false);
  m_cercando = 0;
  m_ricerca.ricerca = 1;
  return id > 0 ? int(id) : 0;
}

int TfrzunCURighe::CercaSottoCompenso() {
  {
    TZqQuery q;
    TZunUtil::LoadSql(QStringLiteral("QRY_CU_CUTS_CON_COMPENSO"), q);
    q.Exec();
    if (!q.Next() || q.Value(0).toInt() == 0)
      throw EMevWarning(QStringLiteral("Nessun sottocompenso NoiPA con il suo compenso: inserire i compensi in "
                                       "\"Compensi NoiPA\" e i sottocompensi, con codice e compenso, in "
                                       "\"Sottocompensi NoiPA\" (pagina \"Tabelle\")."));
  }
  m_cercando = 2;
  const qint64 id =
      ShowSearch(TZunUtil::GetSql(QStringLiteral("QRY_CU_CUTS"), QStringLiteral("RICERCA")), 0, nullptr, false);
  m_cercando = 0;
  m_ricerca.ricerca = 2;
  return id > 0 ? int(id) : 0;
}

bool TfrzunCURighe::BeforeSearch(bool ask, TfmZqSearch *search) {
  if (m_cercando == 0)
    return TfrzunCURigheBase::BeforeSearch(ask, search);
  search->ClearColumns();
  if (m_cercando == 1) {
    search->SetSearchWidth(480);
    search->SetColumn(1, QStringLiteral("Voce"), 200, true, true);
    search->SetColumn(2, QStringLiteral("Descrizione"), 260, true, true);
    return true;
  }
  search->SetSearchWidth(700);
  search->SetColumn(1, QStringLiteral("Compenso"), 55, true, true, QStringLiteral("ORDINE"));
  search->SetColumn(2, QStringLiteral("Descrizione"), 250, true, true);
  search->SetColumn(3, QStringLiteral("Sotto c."), 55, false, true);
  search->SetColumn(4, QStringLiteral("Descrizione"), 330, false, true);
  search->SetColumn(5, QString(), 0, false, false);
  return true;
}

void TfrzunCURighe::ApriEsami(int gruppo, int acomId, const std::function<void(TfmZunVaesCU &)> &prepara) {
  if (!dmZunCu)
    return;
  TZqClientDataSet *record = dmZunCu->OpenCollegamento(gruppo);
  struct Closer {
    TZqClientDataSet *ds;
    ~Closer() { ds->Close(); }
  } closer{record};
  if (record->IsEmpty()) {
    record->Append();
    F(*record, "IACOMID")->SetAsInteger(acomId);
    if (gruppo > 0)
      F(*record, "ICUCOID")->SetAsInteger(gruppo);
    record->Post();
  }
  record->First();
  int risultato = 0;
  ExecuteVaesCU(*record, risultato, prepara);
}

void TfrzunCURighe::CalcAltriEsami() {
  if (!xqcMain->Active() || xqcMain->IsEmpty() || !AltriEsamiDialog)
    return;
  Currency importo;
  if (!AltriEsamiDialog(importo))
    return;
  if (xqcMain->State() == TZqDataSetState::Browse)
    xqcMain->Edit();
  F(*xqcMain, "FVACRLORDO")->SetAsCurrency(importo);
}

bool TfrzunCURighe::IsEsameModificabile() {
  if (!xqcMain->Active() || xqcMain->IsEmpty())
    return false;
  const int gruppo = F(*xqcMain, "ICUCOID")->AsInteger();
  return gruppo > 0 && F(*xqcMain, "ICOSAIUTOID")->AsInteger() == 6 && dmZunCu &&
         dmZunCu->IsCollegamentoModificabile(gruppo);
}

void TfrzunCURighe::Calcolo() {
  if (!xqcMain->Active() || xqcMain->IsEmpty() || !rigaInPreparazione(*xqcMain))
    return;
  if (F(*xqcMain, "ICOMRID")->AsInteger() == COMR_ESAMI_PRELIMINARI) {
    CalcAltriEsami();
    return;
  }
  if (!IsEsameModificabile())
    return;
  if (!EsamiDialog)
    throw EMevWarning(QStringLiteral("Funzione non ancora disponibile"));
  EsamiDialog(F(*xqcMain, "ICUCOID")->AsInteger(), m_acom);
  OpenMain(QStringLiteral("IACOMID"), m_acom, true);
}

void TfrzunCURighe::CambiaSottoCompenso() {
  if (!xqcMain->Active() || (xqcMain->State() == TZqDataSetState::Browse && xqcMain->IsEmpty()))
    return;
  if (xqcMain->State() == TZqDataSetState::Browse) {
    try {
      xqcMain->Edit();
    } catch (const EZqAbort &) {
      return; // a row in a file keeps its sub-compensation
    }
  }
  m_ricerca = TDatiRicerca();
  const int cuts = ScegliSottoCompenso(0);
  if (cuts <= 0 || !m_ricerca.LoadSottoCompenso(cuts))
    return;
  // The item stays the row's own.
  m_ricerca.voce = F(*xqcMain, "ICOMRID")->AsInteger();
  m_ricerca.voceDesc = F(*xqcMain, "SCOMRSDESC")->AsString();
  scriviSottoCompenso(*xqcMain, m_ricerca);
  // A quantity type hides the minutes: what it hides goes, so that the row's
  // time (and the gross computed from it) is what the office sees.
  if (m_ricerca.quantita && F(*xqcMain, "MINUTI")->AsInteger() != 0)
    F(*xqcMain, "MINUTI")->SetAsInteger(0);
}

void TfrzunCURighe::ImpostaNumeroPartita() {
  if (!xqcMain->Active() || xqcMain->IsEmpty() || !rigaInPreparazione(*xqcMain) || !dmZunCu)
    return;
  const QString numero = dmZunCu->GetNumeroPartita(F(*xqcMain, "IACOMID")->AsInteger());
  if (numero.isEmpty())
    return;
  if (xqcMain->State() == TZqDataSetState::Browse)
    xqcMain->Edit();
  F(*xqcMain, "SCURINPARTITA")->SetAsString(numero);
}

void TfrzunCURighe::CalcImportoOrario(bool chiesta) {
  if (!xqcMain->Active() || xqcMain->IsEmpty() || !rigaInPreparazione(*xqcMain))
    return;
  const QDate dal = F(*xqcMain, "DVACRRIFDAL")->AsDate();
  const QDate rif = dal.isValid() ? dal : QDate::currentDate();
  // The button always answers: a rate in the field, or why there is none.
  const bool calcola = m_inserita || F(*xqcMain, "ICOMRAIUTOID")->AsInteger() == 3;
  dmZunOreEccedenti()->ProponiImportoOrario(*xqcMain, rif, calcola, chiesta, [this, rif] {
    if (CCNLCorrente)
      CCNLCorrente->SetMeseAnno(rif.month(), rif.year());
    if (xqcMain->State() == TZqDataSetState::Browse)
      xqcMain->Edit();
  });
}

void TfrzunCURighe::ImportoOrarioEnter() {
  // An hourly amount still missing for hours already given is looked up at once.
  if (xqcMain->Active() && !xqcMain->IsEmpty() && F(*xqcMain, "FVACRIMPORTOORARIO")->AsCurrency().isZero() &&
      F(*xqcMain, "IVACRORE")->AsInteger() > 0)
    CalcImportoOrario(false);
}

void TfrzunCURighe::UpdateActions() {
  TfrzunCURigheBase::UpdateActions();
  QAction *calcolo = Action(QStringLiteral("acCalcolo"));
  if (!calcolo)
    return;
  const bool riga = xqcMain->Active() && !xqcMain->IsEmpty() && rigaInPreparazione(*xqcMain);
  // A State-exam row is recomputed only while its whole group can be rebuilt.
  calcolo->setEnabled(riga && (F(*xqcMain, "ICOMRID")->AsInteger() == COMR_ESAMI_PRELIMINARI || IsEsameModificabile()));
  Action(QStringLiteral("acNumeroPartita"))->setEnabled(riga);
  Action(QStringLiteral("acSottoCompenso"))->setEnabled(riga);
}
