#include "zunRCotAcc.h"
#include "MevCExcept.h"
#include "ZqApplication.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZunUUtil.h"
#include "zunCCalcolaAnno.h"
#include "zunCContesto.h"
#include "zunRDBRWGrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace {

// The accessory types are the calculation's family 3.
constexpr int kFondamentaleAccessori = 3;

} // namespace

TfrzunCotAcc::TfrzunCotAcc(QWidget *parent) : TfrZunListaDettaglioES(parent) {
  setObjectName(QStringLiteral("frzunCotAcc"));
  Caption = QStringLiteral("Tipologie compensi accessori");
  xqcMain->OnNewRecord = [this](TZqClientDataSet &ds) {
    ds.FieldByName(QStringLiteral("ICOTUSERCODE"))->SetValue(NewCode());
    ds.FieldByName(QStringLiteral("LCOABABILITATO"))->SetAsInteger(0);
  };
  xqcMain->AfterInsert = [this](TZqClientDataSet &ds) {
    ds.FieldByName(QStringLiteral("ICOSID"))->SetAsInteger(ChooseFamily());
  };
  xqcMain->BeforePost = [this](TZqClientDataSet &ds) { checkRow(ds); };
  AddAction(QStringLiteral("acCercaConto"), QStringLiteral("C&onto"), QStringLiteral("Cerca conto"),
            QKeySequence(Qt::Key_F8), [this] {
              if (suSottoconto())
                CercaSottoconto();
              else
                CercaConto();
            });
  buildDetail();
  xqcMain->BeforeDelete = [](TZqClientDataSet &ds) {
    const qint64 id = ds.FieldByName(QStringLiteral("ICOTID"))->AsLargeInt();
    if (id > 0 && id < 1000000)
      throw EMevWarning(QStringLiteral("Impossibile eliminare i dati precaricaricati"));
    if (ZqMessageDlg(zunDeleteConfirmText(), TZqMsgDlgType::Confirmation, mbYes | mbNo, mbNo) != IDYES)
      zqAbort();
  };
  xqcMain->BeforeExecute = [](TZqQueryCollection &qc, TZqQueryProp &prop) {
    if (prop.Kind == int(TZqUpdateKind::Delete))
      return;
    if (prop.StatementIndex == 0) {
      if (prop.Kind == int(TZqUpdateKind::Insert))
        prop.SetValue(QStringLiteral("AXGENID"), qc.GenerateID(QStringLiteral("TCOT_TIPOCOMP")));
      prop.SetValue(QStringLiteral("ICOTFONDAMENTALE"), kFondamentaleAccessori);
      if (prop.Delta->FieldByName(QStringLiteral("ICOSID"))->IsNull())
        prop.SetValue(QStringLiteral("ICOSID"), FamigliaAccessori);
    } else {
      prop.SetValue(QStringLiteral("IANFID"), zunAnfIdCorrente());
      if (!prop.HasValue(QStringLiteral("ICOABID")) && prop.Delta->FieldByName(QStringLiteral("ICOABID"))->IsNull())
        prop.SetValue(QStringLiteral("ICOABID"), qc.GenerateID(QStringLiteral("TCOAB_ABICOMP")));
    }
  };
  // The new type's grid of the year, before its row of the year.
  xqcMain->AfterExecute = [](TZqQueryCollection &qc, TZqQueryProp &prop) {
    if (prop.Kind != int(TZqUpdateKind::Insert) || prop.StatementIndex != 0)
      return;
    const QVariant id = prop.Value(QStringLiteral("AXGENID"));
    TZqQuery init(qc.Connection());
    init.SetSQL(QStringLiteral("EXECUTE PROCEDURE PZUN_COGR_INIT_COT(:ICOTID,:IANFID)"));
    init.SetParam(QStringLiteral("ICOTID"), id);
    init.SetParam(QStringLiteral("IANFID"), zunAnfIdCorrente());
    init.Exec();
    prop.SetValue(QStringLiteral("ICOTID"), id);
  };
}

void TfrzunCotAcc::buildDetail() {
  AddDetailEdit(QStringLiteral("ICOTUSERCODE"), QStringLiteral("Codice"), 80);
  AddDetailEdit(QStringLiteral("SCOTLDESC"), QStringLiteral("Descrizione"), 480);
  AddDetailEdit(QStringLiteral("SCOTSDESC"), QStringLiteral("Breve"), 240);
  // An account field with its search button beside it.
  const auto conQuery = [this](const char *field, const char *caption, std::function<void()> search, QLabel *&desc) {
    auto *row = new QWidget(tsDetail);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    const QString name = QString::fromLatin1(field);
    auto *e = new TZqDBEdit(dsMain, name, row);
    e->setObjectName(QStringLiteral("ed") + name);
    e->setMaximumWidth(100);
    l->addWidget(e);
    auto *bt = new QToolButton(row);
    bt->setObjectName(QStringLiteral("bt") + name);
    bt->setText(QStringLiteral("..."));
    bt->setFocusPolicy(Qt::NoFocus);
    connect(bt, &QToolButton::clicked, this, [search] {
      try {
        search();
      } catch (...) {
        zqShowException(std::current_exception());
      }
    });
    l->addWidget(bt);
    desc = new QLabel(row);
    desc->setObjectName(QStringLiteral("lb") + name);
    l->addWidget(desc, 1);
    Detail().Field(QString::fromLatin1(caption), row);
    return e;
  };
  conQuery(
      "ICNTID", "Conto", [this] { CercaConto(); }, m_descConto);
  TZqDBEdit *sotto = conQuery(
      "ISCNTID", "Sotto conto", [this] { CercaSottoconto(); }, m_descSottoconto);
  // Chosen from its list only: a letter or digit opens it, nothing typed reaches the field.
  sotto->setReadOnly(true);
  sotto->installEventFilter(this);
  // Written only by the choice of the account.
  auto *ammRow = new QWidget(tsDetail);
  auto *ammLayout = new QHBoxLayout(ammRow);
  ammLayout->setContentsMargins(0, 0, 0, 0);
  auto *amm = new TZqDBEdit(dsMain, QStringLiteral("ICNTID_RITAMM"), ammRow);
  amm->setObjectName(QStringLiteral("edICNTID_RITAMM"));
  amm->setMaximumWidth(100);
  amm->setReadOnly(true);
  amm->setFocusPolicy(Qt::NoFocus);
  ammLayout->addWidget(amm);
  m_descContoAmm = new QLabel(ammRow);
  m_descContoAmm->setObjectName(QStringLiteral("lbICNTID_RITAMM"));
  ammLayout->addWidget(m_descContoAmm, 1);
  Detail().Field(QStringLiteral("Conto contributi amm."), ammRow);
  // The ids alone say nothing to the office: each account shows its description.
  connect(xqcMain, &TZqClientDataSet::dataChanged, this, [this] { mostraDescrizioni(); });
  connect(xqcMain, &TZqClientDataSet::cursorMoved, this, [this] { mostraDescrizioni(); });
  AddDetailCheck(QStringLiteral("LCOABABILITATO"), QStringLiteral("Abilitato"));
  Detail().Stretch();
}

void TfrzunCotAcc::OpenTable() {
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(QStringLiteral("QRY_COT_ACC"), *xqcMain);
  xqcMain->SetParam(QStringLiteral("IANFID"), zunAnfIdCorrente());
  xqcMain->Open();
  SetProviderFlags(*xqcMain, pfInUpdate);
  SetListColumns({{"ICOTUSERCODE", "Codice", 70}, {"SCOTLDESC", "Descrizione", 420}});
  const struct {
    const char *field, *caption;
  } labels[] = {{"SCOTSDESC", "Breve"},
                {"ICNTID", "Conto"},
                {"ISCNTID", "Sotto conto"},
                {"ICNTID_RITAMM", "Conto contributi amm."},
                {"LCOABABILITATO", "Abilitato"}};
  for (const auto &l : labels)
    xqcMain->FieldByName(QString::fromLatin1(l.field))->Def().displayLabel = QString::fromLatin1(l.caption);
  emit xqcMain->dataChanged();
  xqcMain->First();
  grDati->Refresh();
}

bool TfrzunCotAcc::suSottoconto() const {
  const QWidget *focus = QApplication::focusWidget();
  return focus && focus == DetailControl(QStringLiteral("ISCNTID"));
}

// A letter or digit typed on "Sotto conto" opens its list, as F8 does; no key reaches the field.
bool TfrzunCotAcc::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress && watched->objectName() == QLatin1String("edISCNTID")) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
      try {
        CercaSottoconto();
      } catch (...) {
        zqShowException(std::current_exception());
      }
      return true;
    }
  }
  return TfrZunListaDettaglioES::eventFilter(watched, event);
}

void TfrzunCotAcc::CercaSottoconto() {
  if (!xqcMain->Active() || xqcMain->State() == TZqDataSetState::Browse)
    return;
  TZqField *conto = xqcMain->FieldByName(QStringLiteral("ICNTID"));
  if (conto->IsNull())
    return;
  if (!m_searchScnt) {
    m_searchScnt = new TfmZqSearch(this);
    m_searchScnt->setObjectName(QStringLiteral("fmSearchScnt"));
  }
  const QString sql = TZunUtil::GetSottocontiSqlDate(
      TZunUtil::GetSql(QStringLiteral("QRY_SCNT_NETTI"), QStringLiteral("RICERCA")), conto->AsInteger(),
      AnnoFinanziarioCorrente->DataInizio().date(), AnnoFinanziarioCorrente->DataFine().date());
  const qint64 id = TfrzunDBRWGrid::RunSearch(
      xqcMain->Connection(), sql, xqcMain->FieldByName(QStringLiteral("ISCNTID"))->AsLargeInt(), m_searchScnt,
      [](TfmZqSearch *s) { TZunUtil::SetupSearchColumns(s, true); }, nullptr);
  if (id > 0)
    xqcMain->FieldByName(QStringLiteral("ISCNTID"))->SetValue(id);
}

QVariant TfrzunCotAcc::NewCode() {
  try {
    TZqQuery q(xqcMain->Connection());
    TZunUtil::LoadSql(QStringLiteral("QRY_COT_ACC_NEW_CODE"), q);
    q.SetParam(QStringLiteral("IANFID"), zunAnfIdCorrente());
    q.Exec();
    return (q.Next() ? q.Value(0).toInt() : 0) + 1;
  } catch (const EZqException &) {
    return QVariant();
  }
}

int TfrzunCotAcc::ChooseFamily() {
  if (!m_searchCos) {
    m_searchCos = new TfmZqSearch(this);
    m_searchCos->setObjectName(QStringLiteral("fmSearchCos"));
  }
  const qint64 id = TfrzunDBRWGrid::RunSearch(
      xqcMain->Connection(), TZunUtil::GetSql(QStringLiteral("QRY_COS_ACC"), QStringLiteral("EXECUTE")), -1,
      m_searchCos, [](TfmZqSearch *s) { TZunUtil::SetupSearchColumns(s, true); }, nullptr);
  return id > 0 ? int(id) : FamigliaAccessori;
}

void TfrzunCotAcc::CercaConto() {
  if (!xqcMain->Active() || xqcMain->State() == TZqDataSetState::Browse)
    return;
  if (!m_searchCnt) {
    m_searchCnt = new TfmZqSearch(this);
    m_searchCnt->setObjectName(QStringLiteral("fmSearchCnt"));
  }
  const QString sql =
      TZunUtil::FormatSql(TZunUtil::GetSql(QStringLiteral("QRY_COT_ACC_CNT"), QStringLiteral("RICERCA")),
                          {QString::number(TZunUtil::GetIstitutoId()), AnnoFinanziarioCorrente->DataFineStr(),
                           AnnoFinanziarioCorrente->DataInizioStr()});
  const qint64 id = TfrzunDBRWGrid::RunSearch(
      xqcMain->Connection(), sql, xqcMain->FieldByName(QStringLiteral("ICNTID"))->AsLargeInt(), m_searchCnt,
      [](TfmZqSearch *s) { TZunUtil::SetupSearchColumns(s, true); }, nullptr);
  if (id <= 0)
    return;
  xqcMain->FieldByName(QStringLiteral("ICNTID"))->SetValue(id);
  ApplicaSottoconto();
  ApplicaContoAmm();
}

void TfrzunCotAcc::mostraDescrizioni() {
  const auto descrizione = [this](const char *query, const char *field) {
    if (!xqcMain->Active())
      return QString();
    const QVariant id = xqcMain->FieldByName(QString::fromLatin1(field))->Value();
    if (id.isNull())
      return QString();
    TZqQuery q(xqcMain->Connection());
    TZunUtil::LoadSql(QString::fromLatin1(query), q);
    q.SetParam(QStringLiteral("ID"), id);
    q.Exec();
    return q.Next() ? q.Value(0).toString() : QString();
  };
  m_descConto->setText(descrizione("QRY_CNT_DESC", "ICNTID"));
  m_descSottoconto->setText(descrizione("QRY_SCNT_DESC", "ISCNTID"));
  m_descContoAmm->setText(descrizione("QRY_CNT_DESC", "ICNTID_RITAMM"));
}

void TfrzunCotAcc::ApplicaContoAmm() {
  TZqField *amm = xqcMain->FieldByName(QStringLiteral("ICNTID_RITAMM"));
  const QVariant conto = xqcMain->FieldByName(QStringLiteral("ICNTID"))->Value();
  QVariant found;
  if (!conto.isNull()) {
    const QString name = CalcolaAnnoCorrente ? CalcolaAnnoCorrente->GetQueryContiAmm(QStringLiteral("QRY_CNT_AMM"))
                                             : QStringLiteral("QRY_CNT_AMM");
    TZqQuery q(xqcMain->Connection());
    TZunUtil::LoadSql(name, q);
    q.SetParam(QStringLiteral("ICNTID"), conto);
    q.Exec();
    if (q.Next())
      found = q.Value(0);
  }
  if (found.isNull())
    amm->Clear();
  else
    amm->SetValue(found);
}

void TfrzunCotAcc::ApplicaSottoconto() {
  TZqField *sotto = xqcMain->FieldByName(QStringLiteral("ISCNTID"));
  sotto->Clear();
  TZqField *conto = xqcMain->FieldByName(QStringLiteral("ICNTID"));
  if (conto->IsNull())
    return;
  TZqQuery q(xqcMain->Connection());
  TZunUtil::LoadSql(QStringLiteral("QRY_COT_ACC_SCNT"), q);
  q.SetParam(QStringLiteral("ICNTID"), conto->Value());
  q.SetParam(QStringLiteral("DSTART"), AnnoFinanziarioCorrente->DataInizio().date());
  q.SetParam(QStringLiteral("DEND"), AnnoFinanziarioCorrente->DataFine().date());
  q.Exec();
  QVariantList found;
  while (q.Next() && found.size() < 2)
    found << q.Value(0);
  if (found.size() == 1)
    sotto->SetValue(found.first());
}

void TfrzunCotAcc::checkRow(TZqClientDataSet &ds) {
  // An account typed rather than chosen brings its sub-account and its
  // employer-contribution account as well.
  if (!zqIsUnassigned(ds.FieldByName(QStringLiteral("ICNTID"))->NewValue())) {
    if (zqIsUnassigned(ds.FieldByName(QStringLiteral("ISCNTID"))->NewValue()))
      ApplicaSottoconto();
    if (zqIsUnassigned(ds.FieldByName(QStringLiteral("ICNTID_RITAMM"))->NewValue()))
      ApplicaContoAmm();
  }
  for (const char *field : {"SCOTLDESC", "SCOTSDESC"})
    if (ds.FieldByName(QString::fromLatin1(field))->AsString().trimmed().isEmpty())
      throw EMevWarning(QStringLiteral("Campo obbligatorio"));
  if (ds.FieldByName(QStringLiteral("LCOABABILITATO"))->AsInteger() != 0 &&
      ds.FieldByName(QStringLiteral("ICNTID"))->IsNull())
    throw EMevWarning(QStringLiteral("Il campo è obbligatorio."));
}
