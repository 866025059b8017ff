#include "OruFVproVoci.h"
#include "OruMVproDBQuery.h"
#include "OruUFinestre.h"
#include "OruUFunctions.h"
#include "OruUUtil.h"
#include "OruUVpro.h"
#include "ZqClassRegistry.h"
#include "ZqDBCtrls.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSource.h"
#include "ZqEditLimit.h"
#include "ZqExceptions.h"
#include "ZqFormBuilder.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZunUUtil.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QSplitter>
#include <QTimer>

using namespace OruUUtil;

namespace {

using oru::stop;

const char kFormatoData[] = "Attenzione!\r\nFormato data non valido. \r\nFormato corretto \"gg/mm/aaaa\"";

// A date typed that is no date is refused with the office's own message, the
// focus back on the field, before anything is written.
class TDataVoceEdit : public TZqDBDateEdit {
public:
  TDataVoceEdit(TZqDataSource *source, const QString &field) : TZqDBDateEdit(source, field) {}
  void UpdateRecord() override {
    if (Pending() && !IsValueValid())
      stop(QString::fromUtf8(kFormatoData), this);
    TZqDBDateEdit::UpdateRecord();
  }
};

QString giorno(const QDate &d) {
  return d.toString(QStringLiteral("dd/MM/yyyy"));
}

const char kNessunConto[] = "Attenzione!\r\nAlmeno un conto deve essere selezionato";
const char kCompetenzaResidui[] = "Attenzione!\r\nL'elemento selezionato non può passare da competenza a residuio "
                                  "viceversa, perchè uno o più modelli "
                                  "fanno riferimento ad esso.\r\nE'possibile solamente passare ad entrambi";
const char kCongelati[] = "Attenzione!\r\nL'elemento selezionato non può essere modificato perchè esistono uno o più "
                          "modelli congelati che fanno riferimento ad esso";
const char kAggiornaModelli[] =
    "Attenzione!\r\nAggiornando l'elemento selezionato \r\nsi aggiorneranno automaticamente "
    "anche tutti i modelli che fanno riferimento ad esso.\r\nContinuare?";

using oru::columns;

bool competenza(int corId) {
  return corId == 1 || corId == 3;
}
bool residui(int corId) {
  return corId == 2 || corId == 3;
}

// The grid's "Competenza" and "Residui" follow the boxes as soon as the row is written.
void showConti(TZqDataSource &s, int corId) {
  s.SetValue(QStringLiteral("CONTOCOMPETENZA"), competenza(corId) ? QStringLiteral("SI") : QStringLiteral("NO"));
  s.SetValue(QStringLiteral("CONTORESIDUI"), residui(corId) ? QStringLiteral("SI") : QStringLiteral("NO"));
}

} // namespace

TfrVociProgetti::TfrVociProgetti(QWidget *parent) : TfrZqDBRWGrid(parent) {
  setObjectName(QStringLiteral("frFVoci"));
  Caption = QStringLiteral("Voci Progetti");
  xdsMain->SetDataSet(dmVproDBQuery->xqcVoci);
  AddDataSetActions(xdsMain);
  TrashTable = QStringLiteral("TVPRO_VOCIPROGETTI");
  TrashKeyField = QStringLiteral("IVPROID");
  AddTrashActions();
  BeforeTrash = [](TfrZqDBRWGrid &) {
    if (!HasDirittiScrittura())
      zqAbort();
  };
  lkAggregato = new TZqDBLookupEdit(xdsMain, QStringLiteral("IAGGID"));
  // Open-ended aggregates of the flow and kind valid in the year, the school's or everyone's.
  lkAggregato->OnGetSearchSql = [] {
    return QStringLiteral("SELECT TAGG_AGGREGATI.IAGGID, TAGG_AGGREGATI.SAGGDESCS, TAGG_AGGREGATI.SAGGDESCL FROM "
                          "TAGG_AGGREGATI WHERE ##WHERE## AND (TAGG_AGGREGATI.IFLSID = %1) AND (TAGG_AGGREGATI.ITITOID "
                          "= %2) AND (TAGG_AGGREGATI.DSTART <= %3) AND ((TAGG_AGGREGATI.DEND > %4) OR "
                          "(TAGG_AGGREGATI.DEND IS NULL)) AND ((TAGG_AGGREGATI.IDWGID = %5) OR (TAGG_AGGREGATI.IDWGID "
                          "IS NULL)) AND (TAGG_AGGREGATI.DDELETE IS NULL)")
        .arg(OruFWFiltro::FlussoCorrente)
        .arg(OruFWFiltro::TipoTotaleCorrente)
        .arg(SqlDate(DataFineEsercizio), SqlDate(DataInizioEsercizio))
        .arg(IstitutoCorrente);
  };
  lkAggregato->SearchWidth = 600;
  lkAggregato->OnSearchPrepare = [](TfmZqSearch *w) {
    w->setWindowTitle(QStringLiteral("Aggregati"));
    w->SetColumn(1, QStringLiteral("Codice"), 80, true, true);
    w->SetColumn(2, QStringLiteral("Descrizione"), 400, true, true);
  };
  edCodice = new TZqDBEdit(xdsMain, QStringLiteral("SVPROCOD"));
  zqSetEditLimit(edCodice, 5);
  auto *edDescrizione = new TZqDBEdit(xdsMain, QStringLiteral("SVPRODESCS"));
  edInizio = new TDataVoceEdit(xdsMain, QStringLiteral("DSTART"));
  edFine = new TDataVoceEdit(xdsMain, QStringLiteral("DEND"));
  cbCompetenza = new QCheckBox(QStringLiteral("Competenza"));
  cbResidui = new QCheckBox(QStringLiteral("Residui"));
  TZqFormBuilder b(qobject_cast<QBoxLayout *>(tsDetail->layout()));
  b.Field(QStringLiteral("Aggregato "), lkAggregato)
      .Field(QStringLiteral("Codice "), edCodice)
      .Field(QStringLiteral("Descrizione "), edDescrizione)
      .Field(QStringLiteral("Data inizio "), edInizio)
      .Field(QStringLiteral("Data fine "), edFine);
  b.Row({cbCompetenza, cbResidui, nullptr});
  b.Stretch();
  // Insert, edit and trash need the write rights; without them they do nothing.
  for (const char *a : {"acInsert", "acEdit"}) {
    const QString name = QString::fromLatin1(a);
    SetActionHandler(name, [this, name] {
      if (!HasDirittiScrittura())
        return;
      if (name == QLatin1String("acInsert"))
        xdsMain->Insert();
      else
        xdsMain->Edit();
    });
  }
  auto boxChanged = [this] {
    if (m_showing || xdsMain->State() != TZqDataSource::dsBrowse || pcMain->currentWidget() != tsDetail)
      return;
    if (cbCompetenza->isChecked() != dmVproDBQuery->VoceCompetenza ||
        cbResidui->isChecked() != dmVproDBQuery->VoceResidui)
      xdsMain->Edit();
  };
  connect(cbCompetenza, &QCheckBox::toggled, this, boxChanged);
  connect(cbResidui, &QCheckBox::toggled, this, boxChanged);
  connect(xdsMain, &TZqDataSource::cursorMoved, this, [this] { showFlags(); });
  connect(xdsMain, &TZqDataSource::stateChanged, this, [this] {
    if (xdsMain->State() == TZqDataSource::dsInsert) {
      m_showing = true;
      cbCompetenza->setChecked(false);
      cbResidui->setChecked(false);
      cbCompetenza->setEnabled(true);
      cbResidui->setEnabled(true);
      m_showing = false;
      dmVproDBQuery->VoceCompetenza = dmVproDBQuery->VoceResidui = false;
      xdsMain->SetValue(QStringLiteral("DSTART"), DataInizioEsercizio);
      xdsMain->SetValue(QStringLiteral("DEND"), DataFineEsercizio);
    } else if (xdsMain->State() == TZqDataSource::dsBrowse) {
      showFlags();
    }
  });
  // Choosing an aggregate proposes the next code of it.
  connect(xdsMain, &TZqDataSource::dataChanged, this, [this] {
    if (!xdsMain->IsEditing())
      return;
    const QVariant agg = xdsMain->Value(QStringLiteral("IAGGID"));
    if (agg.isNull() || agg == xdsMain->DataSet()->FieldByName(QStringLiteral("IAGGID"))->OldValue() ||
        agg == property("zunAggregato"))
      return;
    setProperty("zunAggregato", agg);
    const int item =
        xdsMain->State() == TZqDataSource::dsInsert ? -1 : xdsMain->Value(QStringLiteral("IVPROID")).toInt();
    xdsMain->SetValue(QStringLiteral("SVPROCOD"), GetNextCodiceVoce(agg.toInt(), item));
  });
  xdsMain->OnUpdateData = [this](TZqDataSource &) { checkPost(); };
}

void TfrVociProgetti::showFlags() {
  if (xdsMain->State() != TZqDataSource::dsBrowse)
    return;
  setProperty("zunAggregato", QVariant());
  TZqClientDataSet *ds = xdsMain->DataSet();
  const bool has = ds && ds->Active() && !ds->IsEmpty();
  const int cor = has ? ds->FieldByName(QStringLiteral("ICORID"))->AsInteger() : 0;
  m_showing = true;
  cbCompetenza->setChecked(competenza(cor));
  cbResidui->setChecked(residui(cor));
  const bool locked = has && ds->FieldByName(QStringLiteral("ILOCKED"))->AsInteger() >= 1;
  cbCompetenza->setEnabled(!locked);
  cbResidui->setEnabled(!locked);
  m_showing = false;
  dmVproDBQuery->VoceCompetenza = competenza(cor);
  dmVproDBQuery->VoceResidui = residui(cor);
}

void TfrVociProgetti::LockWrites(bool lockPost) {
  for (const char *a : {"acInsert", "acEdit", "acDelete", "acTrash"})
    if (QAction *act = Action(QString::fromLatin1(a))) {
      act->setEnabled(false);
      act->setProperty("zqLocked", true);
      act->setVisible(false);
    }
  if (lockPost)
    if (QAction *p = Action(QStringLiteral("acPost")))
      p->setVisible(false);
}

void TfrVociProgetti::checkPost() {
  if (!HasDirittiScrittura())
    zqAbort();
  TZqDataSource &s = *xdsMain;
  TZqClientDataSet *ds = s.DataSet();
  const bool inserting = s.State() == TZqDataSource::dsInsert;
  const int id = inserting ? -1 : s.Value(QStringLiteral("IVPROID")).toInt();
  const bool usata = !inserting && IsVoceUsata(id);
  const QDate inizio = s.Value(QStringLiteral("DSTART")).toDate();
  const QDate fine = s.Value(QStringLiteral("DEND")).toDate();
  if (!inizio.isValid())
    stop(QStringLiteral("Attenzione!\r\nCampo obbligatorio \"Data inizio\""), edInizio);
  if (inizio > DataFineEsercizio)
    stop(QStringLiteral("Attenzione!\r\nLa data di avvio della voce non può essere accettata \r\nin quanto non rientra "
                        "nell'esercizio finanziario selezionato \r\nData avvio massima: ") +
             giorno(DataFineEsercizio),
         edInizio);
  if (inserting && inizio < DataInizioEsercizio)
    stop(QStringLiteral("Attenzione!\r\nLa data di avvio della voce non può essere accettata \r\nin quanto non rientra "
                        "nell'esercizio finanziario di inserimento \r\nData avvio minima: ") +
             giorno(DataInizioEsercizio),
         edInizio);
  if (usata && inizio > ds->FieldByName(QStringLiteral("DSTART"))->OldValue().toDate())
    stop(QStringLiteral("Attenzione!\r\nLa data di avvio della voce o progetto non può essere posticipata perchè "
                        "esistono uno o più modelli che fanno riferimento ad essa"),
         edInizio);
  if (fine.isValid()) {
    if (fine <= DataInizioEsercizio)
      stop(
          QStringLiteral("Attenzione!\r\nLa data di chiusura della voce non può essere accettata in quanto non rientra "
                         "nell'esercizio finanziario selezionato.\r\nData chiusura minima: ") +
              giorno(DataInizioEsercizio.addDays(1)),
          edFine);
    if (usata) {
      const QDate ultimo = GetInizioUltimoModello(id);
      if (ultimo.isValid() && fine <= ultimo)
        stop(QStringLiteral("Attenzione ! \r\nLa data di chiusura della voce o progetto deve essere posticipata perchè "
                            "esistono uno o più modelli che fanno riferimento ad essa.\r\nData chiusura minima: ") +
                 giorno(ultimo.addDays(1)),
             edFine);
    }
    if (inizio > fine)
      stop(QStringLiteral("Attenzione!\r\nLa data di fine deve essere maggiore o uguale alla data d'inizio"), edFine);
  }
  if (!cbCompetenza->isChecked() && !cbResidui->isChecked())
    stop(QString::fromUtf8(kNessunConto));
  if (usata && ((dmVproDBQuery->VoceCompetenza && !cbCompetenza->isChecked()) ||
                (dmVproDBQuery->VoceResidui && !cbResidui->isChecked())))
    stop(QString::fromUtf8(kCompetenzaResidui));
  const QVariant agg = s.Value(QStringLiteral("IAGGID"));
  if (agg.isNull())
    stop(QStringLiteral("Attenzione! \r\nCampo obbligatorio \"Aggregato\""), lkAggregato);
  const QString code = s.Value(QStringLiteral("SVPROCOD")).toString().trimmed().toUpper();
  if (code.isEmpty())
    stop(QStringLiteral("Attenzione!\r\nCampo obbligatorio \"Codice\""), edCodice);
  if (usata) {
    const bool codice = code != ds->FieldByName(QStringLiteral("SVPROCOD"))->OldValue().toString().trimmed();
    const bool aggregato = agg != ds->FieldByName(QStringLiteral("IAGGID"))->OldValue();
    if (IsVoceBloccata(id) && (codice || aggregato))
      stop(QString::fromUtf8(kCongelati));
    if (ZqMessageBox(QString::fromUtf8(kAggiornaModelli), MB_YESNO | MB_ICONWARNING, QStringLiteral("Attenzione !")) !=
        IDYES)
      zqAbort();
    if (aggregato)
      stop(QStringLiteral(
          "Attenzione!\r\nImpossibile cambiare l'aggregato della voce o progetto perchè ci sono uno o più "
          "modelli che fanno riferimento ad essa"));
  }
  if (!IsCodiceVoceLibero(id, agg.toInt(), code, DataFineEsercizio, DataInizioEsercizio))
    stop(QStringLiteral("Attenzione!\r\nEsiste una voce o progetto con lo stesso codice.Cambiare codice o data di fine "
                        "del progetto."),
         edCodice);
  s.SetValue(QStringLiteral("SVPROCOD"), code);
  dmVproDBQuery->TckId = (agg.toInt() == 13 || agg.toInt() == 14) ? 2 : -1;
  const int cor = TdmVproDBQuery::CorId(cbCompetenza->isChecked(), cbResidui->isChecked());
  dmVproDBQuery->CorIdVoce = cor;
  dmVproDBQuery->SetUpdateVoci(cor);
  s.SetValue(QStringLiteral("ICORID"), cor);
  showConti(s, cor);
  dmVproDBQuery->VoceCompetenza = cbCompetenza->isChecked();
  dmVproDBQuery->VoceResidui = cbResidui->isChecked();
}

void TfrVociProgetti::LayoutColumns() {
  columns(xdsMain->DataSet(), {{"SVPROCOD", QStringLiteral("Codice"), 70},
                               {"SVPRODESCS", QStringLiteral("Descrizione"), 300},
                               {"SAGGDESCL", QStringLiteral("Aggregato"), 200},
                               {"CONTOCOMPETENZA", QStringLiteral("Competenza"), 80},
                               {"CONTORESIDUI", QStringLiteral("Residui"), 70}});
  showFlags();
}

TfrSottoVoci::TfrSottoVoci(QWidget *parent) : TfrZqDBRWGrid(parent) {
  setObjectName(QStringLiteral("frFSottoVoci"));
  Caption = QStringLiteral("Sottovoci");
  xdsMain->SetDataSet(dmVproDBQuery->xqcSottoVoci);
  AddDataSetActions(xdsMain);
  edCodice = new TZqDBEdit(xdsMain, QStringLiteral("SSVODESCS"));
  auto *edDescrizione = new TZqDBEdit(xdsMain, QStringLiteral("SSVODESCL"));
  cbCompetenza = new QCheckBox(QStringLiteral("Competenza"));
  cbResidui = new QCheckBox(QStringLiteral("Residui"));
  TZqFormBuilder b(qobject_cast<QBoxLayout *>(tsDetail->layout()));
  b.Field(QStringLiteral("Codice"), edCodice).Field(QStringLiteral("Descrizione"), edDescrizione);
  b.Row({cbCompetenza, cbResidui, nullptr});
  b.Stretch();
  // Ticking a box so that it differs from the stored flag starts an insert
  // (an empty list) or an edit.
  auto boxChanged = [this] {
    if (xdsMain->State() != TZqDataSource::dsBrowse || !cbCompetenza->isEnabled())
      return;
    if (cbCompetenza->isChecked() == dmVproDBQuery->SottoVoceCompetenza &&
        cbResidui->isChecked() == dmVproDBQuery->SottoVoceResidui)
      return;
    const bool c = cbCompetenza->isChecked(), r = cbResidui->isChecked();
    TZqClientDataSet *ds = xdsMain->DataSet();
    if (ds->Active() && ds->IsEmpty())
      xdsMain->Insert();
    else
      xdsMain->Edit();
    cbCompetenza->setChecked(c);
    cbResidui->setChecked(r);
  };
  connect(cbCompetenza, &QCheckBox::clicked, this, boxChanged);
  connect(cbResidui, &QCheckBox::clicked, this, boxChanged);
  connect(xdsMain, &TZqDataSource::cursorMoved, this, [this] { ApplyFlags(); });
  connect(xdsMain, &TZqDataSource::stateChanged, this, [this] {
    if (xdsMain->State() == TZqDataSource::dsInsert)
      xdsMain->SetValue(QStringLiteral("SSVODESCS"), GetNextCodiceSottoVoce(dmVproDBQuery->VoceCorrente));
    ApplyFlags();
  });
  xdsMain->OnUpdateData = [this](TZqDataSource &) { checkPost(); };
}

void TfrSottoVoci::ApplyFlags() {
  if (xdsMain->State() == TZqDataSource::dsEdit)
    return;
  TZqClientDataSet *ds = xdsMain->DataSet();
  // The boxes are free only under an item of both kinds.
  TZqClientDataSet *voci = dmVproDBQuery->xqcVoci;
  const int corVoce = voci->Active() && !voci->IsEmpty() ? voci->FieldByName(QStringLiteral("ICORID"))->AsInteger() : 0;
  const bool both = corVoce == 3;
  const bool has = ds && ds->Active() && !ds->IsEmpty() && xdsMain->State() == TZqDataSource::dsBrowse;
  const int cor = has ? ds->FieldByName(QStringLiteral("ICORID"))->AsInteger() : 0;
  const bool locked = has && ds->FieldByName(QStringLiteral("ILOCKED"))->AsInteger() > 0;
  if (!both) {
    cbCompetenza->setChecked(competenza(corVoce));
    cbResidui->setChecked(residui(corVoce));
  } else if (has) {
    cbCompetenza->setChecked(competenza(cor));
    cbResidui->setChecked(residui(cor));
  }
  cbCompetenza->setEnabled(both && !locked);
  cbResidui->setEnabled(both && !locked);
  dmVproDBQuery->SottoVoceCompetenza = competenza(cor);
  dmVproDBQuery->SottoVoceResidui = residui(cor);
}

void TfrSottoVoci::checkPost() {
  TZqDataSource &s = *xdsMain;
  const bool inserting = s.State() == TZqDataSource::dsInsert;
  const int id = inserting ? -1 : s.Value(QStringLiteral("ISVOID")).toInt();
  const bool usata = !inserting && IsSottoVoceUsata(id);
  if (!cbCompetenza->isChecked() && !cbResidui->isChecked())
    stop(QString::fromUtf8(kNessunConto));
  if (usata && ((dmVproDBQuery->SottoVoceCompetenza && !cbCompetenza->isChecked()) ||
                (dmVproDBQuery->SottoVoceResidui && !cbResidui->isChecked())))
    stop(QString::fromUtf8(kCompetenzaResidui));
  const QString code = s.Value(QStringLiteral("SSVODESCS")).toString().trimmed();
  if (code.isEmpty())
    stop(QStringLiteral("Attenzione!\r\nCampo obbligatorio \"Codice\""), edCodice);
  if (usata) {
    if (IsSottoVoceBloccata(id) &&
        code != s.DataSet()->FieldByName(QStringLiteral("SSVODESCS"))->OldValue().toString().trimmed())
      stop(QString::fromUtf8(kCongelati));
    if (ZqMessageBox(QString::fromUtf8(kAggiornaModelli), MB_YESNO | MB_ICONWARNING, QStringLiteral("Attenzione !")) !=
        IDYES)
      zqAbort();
  }
  dmVproDBQuery->CorIdSottoVoce = TdmVproDBQuery::CorId(cbCompetenza->isChecked(), cbResidui->isChecked());
  s.SetValue(QStringLiteral("ICORID"), dmVproDBQuery->CorIdSottoVoce);
  showConti(s, dmVproDBQuery->CorIdSottoVoce);
}

void TfrSottoVoci::LayoutColumns() {
  columns(xdsMain->DataSet(), {{"SSVODESCS", QStringLiteral("Codice"), 70},
                               {"SSVODESCL", QStringLiteral("Descrizione"), 300},
                               {"CONTOCOMPETENZA", QStringLiteral("Competenza"), 80},
                               {"CONTORESIDUI", QStringLiteral("Residui"), 70}});
}

TfmVoci::TfmVoci(QWidget *parent) : TfmZqChildGen(parent) {
  CreateVproDBQuery();
  setObjectName(QStringLiteral("fmVoci"));
  setWindowTitle(QStringLiteral("Voci e Progetti"));
  setMinimumSize(640, 480);
  auto *split = new QSplitter(Qt::Vertical);
  frFVoci = new TfrVociProgetti(split);
  frFSottoVoci = new TfrSottoVoci(split);
  Form().Add(split, 1);
  // While one frame inserts or edits, the other's account boxes (and the
  // item's dates) stay as they are.
  connect(frFSottoVoci->DataSource(), &TZqDataSource::stateChanged, this, [this] {
    const bool free = !frFSottoVoci->DataSource()->IsEditing();
    for (QWidget *w : {static_cast<QWidget *>(frFVoci->cbCompetenza), static_cast<QWidget *>(frFVoci->cbResidui),
                       static_cast<QWidget *>(frFVoci->edInizio), static_cast<QWidget *>(frFVoci->edFine)})
      w->setEnabled(free);
  });
  connect(frFVoci->DataSource(), &TZqDataSource::cursorMoved, this, [this] { frFSottoVoci->ApplyFlags(); });
  connect(frFVoci->DataSource(), &TZqDataSource::stateChanged, this, [this] {
    if (frFVoci->DataSource()->IsEditing()) {
      frFSottoVoci->cbCompetenza->setEnabled(false);
      frFSottoVoci->cbResidui->setEnabled(false);
    } else {
      frFSottoVoci->ApplyFlags();
    }
  });
  if (OruFWFiltro::FlussoCorrente == 2 && !HasDirittiScrittura()) {
    ZqMessageBox(QStringLiteral("Attenzione!\r\nL'utente non ha i diritti di scrittura e modifica."),
                 MB_OK | MB_ICONINFORMATION);
    frFVoci->LockWrites(true);
  }
  if (!CheckContesto(AnnoEsercizio, IstitutoCorrente)) {
    QTimer::singleShot(0, this, &QWidget::close);
    return;
  }
  m_ready = true;
  setup();
  frFVoci->ShowGrid();
  frFSottoVoci->ShowGrid();
}

void TfmVoci::setup() {
  m_anno = AnnoEsercizio;
  m_istituto = IstitutoCorrente;
  GetDateEsercizio(AnnoEsercizio, IstitutoCorrente, DataInizioEsercizio, DataFineEsercizio);
  frFVoci->Caption =
      QStringLiteral("Voci Progetti - %1 - %2")
          .arg(OruFWFiltro::FlussoCorrente == 1 ? QStringLiteral("Entrate") : QStringLiteral("Uscite"),
               OruFWFiltro::TipoTotaleCorrente == 1 ? QStringLiteral("In totale") : QStringLiteral("Fuori totale"));
  if (OruFWFiltro::FlussoCorrente == 1)
    frFVoci->LockWrites(false);
  setWindowTitle(QStringLiteral("Voci e Progetti - Esercizio Finanziario : %1").arg(AnnoEsercizio));
  dmVproDBQuery->SetupVoci(OruFWFiltro::FlussoCorrente, OruFWFiltro::TipoTotaleCorrente, DataInizioEsercizio,
                           DataFineEsercizio);
  dmVproDBQuery->xqcVoci->Open();
  frFVoci->LayoutColumns();
  if (dmVproDBQuery->xqcSottoVoci->Active())
    frFSottoVoci->LayoutColumns();
}

bool TfmVoci::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate && m_ready) {
    if (!m_activated) {
      m_activated = true;
    } else if (!CheckContesto(AnnoEsercizio, IstitutoCorrente)) {
      frFVoci->DataSource()->Cancel();
      frFSottoVoci->DataSource()->Cancel();
      QTimer::singleShot(0, this, &QWidget::close);
    } else if (m_anno != AnnoEsercizio || m_istituto != IstitutoCorrente) {
      setup();
    } else {
      GetDateEsercizio(AnnoEsercizio, IstitutoCorrente, DataInizioEsercizio, DataFineEsercizio);
    }
  }
  return TfmZqChildGen::event(e);
}

bool TfmVoci::FormCloseQuery() {
  for (TfrZqDBRWGrid *f : {static_cast<TfrZqDBRWGrid *>(frFVoci), static_cast<TfrZqDBRWGrid *>(frFSottoVoci)}) {
    TZqDataSource *s = f->DataSource();
    if (!ConfermaSalvataggio(
            s, windowTitle(), 0, [s] { s->Cancel(); }, [s] { s->Post(); }))
      return false;
  }
  return true;
}

void TfmVoci::FormClose() {
  if (dmVproDBQuery) {
    dmVproDBQuery->xqcSottoVoci->Close();
    dmVproDBQuery->xqcVoci->Close();
  }
}

void TfmVoci::Register() {
  zqRegisterClass(QStringLiteral("TfmVoci"), [](QWidget *parent) { return new TfmVoci(parent); });
}
