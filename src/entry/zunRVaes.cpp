#include "zunRVaes.h"
#include "MevCExcept.h"
#include "ZqApplication.h"
#include "ZqBusyCursor.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZunUUtil.h"
#include "zunFVaesTrasferte.h"
#include "zunUEntryCampi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
using entrycampi::F;
QString importoItaliano(Currency v) {
  return QLocale(QLocale::Italian, QLocale::Italy).toString(v.toDouble(), 'f', 2);
}
} // namespace

namespace {

// A column of codes shown by their texts and chosen from them.
class CodiciDelegate : public QStyledItemDelegate {
public:
  CodiciDelegate(QList<QPair<int, QString>> codici, QObject *parent)
      : QStyledItemDelegate(parent), m_codici(std::move(codici)) {}
  QString displayText(const QVariant &value, const QLocale &) const override {
    for (const auto &c : m_codici)
      if (value.isValid() && !value.isNull() && c.first == value.toInt())
        return c.second;
    return QString();
  }
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override {
    auto *cb = new QComboBox(parent);
    for (const auto &c : m_codici)
      cb->addItem(c.second, c.first);
    return cb;
  }
  void setEditorData(QWidget *editor, const QModelIndex &index) const override {
    auto *cb = static_cast<QComboBox *>(editor);
    cb->setCurrentIndex(cb->findData(index.data(Qt::EditRole).toInt()));
  }
  void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
    model->setData(index, static_cast<QComboBox *>(editor)->currentData(), Qt::EditRole);
  }

private:
  QList<QPair<int, QString>> m_codici;
};

} // namespace

QList<QPair<int, QString>> TfrZunVaes::Ruoli() {
  return {{VAES_PRESIDENTE, QStringLiteral("Presidente")},
          {VAES_INTERNO, QStringLiteral("Commissario Interno")},
          {VAES_ESTERNO, QStringLiteral("Commissario Esterno")}};
}

QList<QPair<int, QString>> TfrZunVaes::CasiParticolari() {
  return {{VAES_NESSUNO, QStringLiteral("(Nessuno)")},
          {VAES_SOST_PRESIDENTE, QStringLiteral("Sost. presidente")},
          {VAES_SOSTEGNO, QStringLiteral("Sostegno")}};
}

void TfrZunVaes::ColonneCodici() {
  const int ruolo = grDati->ColumnOfField(QStringLiteral("PCS_COD"));
  if (ruolo >= 0)
    grDati->setItemDelegateForColumn(ruolo, new CodiciDelegate(Ruoli(), grDati));
  const int caso = grDati->ColumnOfField(QStringLiteral("LVAESSOSPRES"));
  if (caso >= 0)
    grDati->setItemDelegateForColumn(caso, new CodiciDelegate(CasiParticolari(), grDati));
}

TfrZunVaes::TfrZunVaes(QWidget *parent) : TfrZunDBRWGridES(parent) {
  setObjectName(QStringLiteral("frZunVaes"));
  Generator = QStringLiteral("TVAES_VARESAMI");
  auto *totali = new QWidget(this);
  auto *h = new QHBoxLayout(totali);
  h->setContentsMargins(0, 0, 0, 0);
  cbTrasferta = new QComboBox(totali);
  cbTrasferta->setObjectName(QStringLiteral("cbTrasferta"));
  const char *tipi[] = {"Nel comune di servizio/residenza o raggiungibile entro 30 minuti",
                        "Fuori del proprio comune in sede raggiungibile tra 31 e 60 minuti",
                        "Fuori del proprio comune in sede raggiungibile tra 61 e 100 minuti",
                        "Fuori del proprio comune in sede raggiungibile in più di 100 minuti"};
  for (int i = 0; i < 4; ++i)
    cbTrasferta->addItem(QString::fromUtf8(tipi[i]), i + 1);
  cbTrasferta->addItem(QStringLiteral("Trasferta su più sedi"), int(VAES_PIU_SEDI));
  PiuSediDialog = [](const TZunTabellaEsami &t, TZunTotaliEsami &tot, int giorni) {
    return TfmZunETrasferte::Execute(t, tot, giorni);
  };
  chParitaria = new QCheckBox(QStringLiteral("Commissione paritaria"), totali);
  chParitaria->setObjectName(QStringLiteral("chParitaria"));
  laFunzione = new QLabel(totali);
  laTrasferta = new QLabel(totali);
  laImponibile = new QLabel(totali);
  h->addWidget(new QLabel(QStringLiteral("Trasferte e rimborsi"), totali));
  h->addWidget(cbTrasferta, 1);
  h->addWidget(chParitaria);
  h->addWidget(laFunzione);
  h->addWidget(laTrasferta);
  h->addWidget(laImponibile);
  BodyLayout()->addWidget(totali);
  connect(cbTrasferta, &QComboBox::activated, this, [this](int index) {
    try {
      ScegliTrasferta(cbTrasferta->itemData(index).toInt());
    } catch (...) {
      zqShowException(std::current_exception());
    }
  });
  connect(chParitaria, &QCheckBox::toggled, this, [this](bool on) { Totali.tipoComm = on ? 1 : 0; });
  connect(xqcMain, &TZqClientDataSet::dataChanged, this, [this] { ruoloCambiato(); });
  // The totals were worked out without the row being deleted; when the
  // delete is refused the row is back, and so are its amounts.
  SetActionHandler(QStringLiteral("acDelete"), [this] {
    try {
      DeleteMain();
    } catch (...) {
      Ricalcola();
      throw;
    }
  });
}

void TfrZunVaes::OpenTabelle() {
  Tabella = TZunTabellaEsami::Load(AnnoFinanziarioCorrente->Id());
}

int TfrZunVaes::GetRuolo(TZqClientDataSet &row) {
  return TZunCalcEsami::GetRuolo(F(row, "LVAESPRESIDENTE")->AsInteger());
}

void TfrZunVaes::SetBusy(bool busy) {
  Occupato = busy;
}

bool TfrZunVaes::IsOpen() const {
  return xqcMain->Active();
}

QList<TZunRigaEsame> TfrZunVaes::Righe() {
  QList<TZunRigaEsame> out;
  if (!xqcMain->Active())
    return out;
  TZqClientDataSet &ds = *xqcMain;
  const int iPres = ds.FieldIndex(QStringLiteral("LVAESPRESIDENTE"));
  const int iCaso = ds.FieldIndex(QStringLiteral("LVAESSOSPRES"));
  const int iCls = ds.FieldIndex(QStringLiteral("IVAESCLASSI"));
  const int iDur = ds.FieldIndex(QStringLiteral("IVAESDURATA"));
  const int iTot = ds.FieldIndex(QStringLiteral("IVAESDURATATOT"));
  const int iEsa = ds.FieldIndex(QStringLiteral("IVAESESAMINATI"));
  const int iCand = ds.FieldIndex(QStringLiteral("IVAESTOTALECAND"));
  for (int row = 0; row < ds.RecordCount(); ++row) {
    TZunRigaEsame r;
    r.ruolo = TZunCalcEsami::GetRuolo(ds.ValueAt(row, iPres).toInt());
    r.casoParticolare = ds.ValueAt(row, iCaso).toInt();
    r.classi = ds.ValueAt(row, iCls).toInt();
    r.durata = ds.ValueAt(row, iDur).toInt();
    r.durataTot = ds.ValueAt(row, iTot).toInt();
    r.esaminati = ds.ValueAt(row, iEsa).toInt();
    r.totaleCand = ds.ValueAt(row, iCand).toInt();
    out << r;
  }
  return out;
}

void TfrZunVaes::Ricalcola() {
  TZunCalcEsami::CalcCompensi(Tabella, Righe(), Totali);
  MostraTotali();
}

void TfrZunVaes::MostraTotali() {
  laFunzione->setText(QStringLiteral("Funzione: ") + importoItaliano(Totali.funzione));
  laTrasferta->setText(QStringLiteral("Trasferta: ") + importoItaliano(Totali.trasferta));
  laImponibile->setText(QStringLiteral("di cui imponibile: ") + importoItaliano(Totali.impTrasferta));
  const int i = cbTrasferta->findData(Totali.tipoTrasferta);
  const QSignalBlocker b(cbTrasferta);
  cbTrasferta->setCurrentIndex(i);
  const QSignalBlocker c(chParitaria);
  chParitaria->setChecked(Totali.tipoComm == 1);
}

void TfrZunVaes::SalvaVoci() {
  // Function items take the same amount as taxable and gross.
  SalvaImportoVoce(48, Totali.funzioneG, Totali.funzioneG);
  SalvaImportoVoce(57, Totali.funzioneI, Totali.funzioneI);
  SalvaImportoVoce(58, Totali.funzioneE, Totali.funzioneE);
  SalvaImportoVoce(59, Totali.funzioneP, Totali.funzioneP);
  SalvaImportoVoce(50, Totali.impTrasf[0], Totali.trasf[0]);
  for (int b = 1; b <= 4; ++b)
    SalvaImportoVoce(59 + b, Totali.impTrasf[b], Totali.trasf[b]);
  SalvaTipoTrasferta();
}

int TfrZunVaes::CercaCommissione() {
  const QString sql = TZunUtil::FormatSql(TZunUtil::GetSql(QStringLiteral("QRY_CU_CMM"), QStringLiteral("RICERCA")),
                                          {AnnoScolasticoCorrente->DataInizio().date().toString(Qt::ISODate),
                                           AnnoScolasticoCorrente->DataFine().date().toString(Qt::ISODate)});
  {
    TZqQuery q;
    q.SetSQL(sql);
    q.Exec();
    if (!q.Next())
      return -1; // no commission this school year: a row without one
  }
  const qint64 id = ShowSearch(sql, 0, nullptr, false);
  if (id <= 0)
    return -1;
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_CU_CMM_ID"), q);
  q.SetParam(QStringLiteral("ICMMID"), id);
  q.Exec();
  if (!q.Next())
    return -1;
  m_commissione.commissione = q.Value(QStringLiteral("COMMISSIONE"));
  m_commissione.codMecc = q.Value(QStringLiteral("SCMMCODMECC"));
  m_commissione.inizio = q.Value(QStringLiteral("DCMMINIZIOPAG")).toDate();
  m_commissione.fine = q.Value(QStringLiteral("DCMMFINEPAG")).toDate();
  return int(id);
}

bool TfrZunVaes::BeforeSearch(bool ask, TfmZqSearch *search) {
  Q_UNUSED(ask);
  search->ClearColumns();
  search->SetColumn(1, QStringLiteral("Numero romano"), 80, true, true);
  search->SetColumn(2, QStringLiteral("Denominazione"), 250, true, true);
  search->SetColumn(3, QStringLiteral("Cod. meccanografico"), 120, true, true);
  for (int i = 4; i <= 6; ++i)
    search->SetColumn(i, QString(), 0, false, false);
  return true;
}

void TfrZunVaes::RigaBeforePost(TZqClientDataSet &ds) {
  const int ruolo = GetRuolo(ds);
  if (F(ds, "IVAESCLASSI")->AsInteger() > 1 && F(ds, "IVAESTOTALECAND")->AsInteger() > 0 && ruolo == VAES_INTERNO)
    throw EMevWarning(
        QStringLiteral("Le classi articolate per commissari interni devono essere inserite una per riga."));
  if (F(ds, "IVAESDURATATOT")->AsInteger() == 0)
    throw EMevWarning(QStringLiteral("La durata totale della commissione è obbligatoria (\"su giorni\")."));
  if (F(ds, "LVAESSOSPRES")->AsInteger() == VAES_SOSTEGNO && ruolo != VAES_INTERNO)
    throw EMevWarning(QStringLiteral("Solo il commissiario interno può essere di sostegno"));
  if (F(ds, "IVAESTOTALECAND")->AsInteger() == 0)
    F(ds, "IVAESESAMINATI")->Clear();
}

void TfrZunVaes::InstallaGestori() {
  xqcMain->BeforePost = [this](TZqClientDataSet &ds) { RigaBeforePost(ds); };
  xqcMain->BeforeInsert = [this](TZqClientDataSet &) {
    if (!Occupato)
      CommissioneScelta = CercaCommissione();
  };
  xqcMain->OnNewRecord = [this](TZqClientDataSet &ds) {
    if (Occupato)
      return;
    if (CommissioneScelta > 0) {
      F(ds, "ICMMID")->SetAsInteger(CommissioneScelta);
      TZqField *commissione = F(ds, "COMMISSIONE");
      const bool ro = commissione->Def().readOnly;
      commissione->Def().readOnly = false;
      commissione->SetValue(m_commissione.commissione);
      commissione->Def().readOnly = ro;
      F(ds, "SCMMCODMECC")->SetValue(m_commissione.codMecc);
      // The commission's working days, when its dates say them.
      const QDate a = m_commissione.inizio, b = m_commissione.fine;
      const int giorni = a.isValid() && b.isValid() && a <= b ? int(a.daysTo(b)) + 1 : 0;
      F(ds, "IVAESDURATATOT")->SetAsInteger(TZunCalcEsami::GetDurataDefault(giorni, Tabella));
      F(ds, "IVAESDURATA")->SetAsInteger(F(ds, "IVAESDURATATOT")->AsInteger());
    }
    F(ds, "PCS_COD")->SetAsInteger(VAES_INTERNO);
    F(ds, "LVAESPRESIDENTE")->SetAsInteger(0);
    F(ds, "LVAESSOSPRES")->SetAsInteger(VAES_NESSUNO);
    F(ds, "IVAESTIPOTRASFERTA")->SetAsInteger(Totali.tipoTrasferta);
    F(ds, "IVAESCLASSI")->SetAsInteger(1);
  };
  // A row that already knows its days is written at once.
  xqcMain->AfterInsert = [this](TZqClientDataSet &ds) {
    if (!Occupato && F(ds, "IVAESDURATATOT")->AsInteger() > 0)
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (xqcMain->State() == TZqDataSetState::Insert)
              dsMain->Post();
          },
          Qt::QueuedConnection);
  };
  // Every written row, in the same transaction as the row: the totals of the
  // rows as they will be, the subclass's preparation, the new id and travel
  // type, and the totals written where the subclass keeps them.
  xqcMain->BeforeUpdateRecord = [this](TZqQueryCollection &qc, TZqClientDataSet &delta, TZqUpdateKind kind, bool &) {
    Ricalcola();
    PreparaAggiornamento(delta);
    if (kind != TZqUpdateKind::Delete) {
      delta.Edit();
      if (kind == TZqUpdateKind::Insert)
        F(delta, "IVAESID")->SetValue(qc.GenerateID(Generator));
      F(delta, "IVAESTIPOTRASFERTA")->SetAsInteger(Totali.tipoTrasferta);
      delta.Post();
    }
    SalvaVoci();
  };
}

void TfrZunVaes::ruoloCambiato() {
  if (Occupato || !xqcMain->Active())
    return;
  const TZqDataSetState st = xqcMain->State();
  if (st != TZqDataSetState::Edit && st != TZqDataSetState::Insert)
    return;
  TZqClientDataSet &ds = *xqcMain;
  // The role shown follows the stored one; when they differ the user chose
  // another role (the first change of a row counts as much as the next ones).
  TZqField *codice = F(ds, "PCS_COD");
  if (codice->IsNull())
    return;
  const int ruolo = codice->AsInteger();
  if (ruolo != VAES_PRESIDENTE && ruolo != VAES_INTERNO && ruolo != VAES_ESTERNO)
    return;
  if (ruolo == GetRuolo(ds))
    return;
  if (ruolo == VAES_PRESIDENTE || ruolo == VAES_ESTERNO) {
    F(ds, "LVAESPRESIDENTE")->SetAsInteger(ruolo);
    F(ds, "IVAESCLASSI")->SetAsInteger(2);
  } else {
    F(ds, "LVAESPRESIDENTE")->SetAsInteger(0);
    F(ds, "IVAESCLASSI")->SetAsInteger(1);
  }
  const int caso = F(ds, "LVAESSOSPRES")->AsInteger();
  if (ruolo == VAES_PRESIDENTE || (ruolo == VAES_ESTERNO && caso == VAES_SOSTEGNO))
    F(ds, "LVAESSOSPRES")->SetAsInteger(VAES_NESSUNO);
}

void TfrZunVaes::ScegliTrasferta(int tipo) {
  if (!xqcMain->Active() || xqcMain->IsEmpty()) {
    Totali.tipoTrasferta = tipo;
    return;
  }
  if (xqcMain->State() == TZqDataSetState::Browse)
    xqcMain->Edit();
  if (tipo == VAES_PIU_SEDI) {
    TZunTotaliEsami t = Totali;
    if (!PiuSediDialog || !PiuSediDialog(Tabella, t, F(*xqcMain, "IVAESDURATATOT")->AsInteger())) {
      MostraTotali(); // the type it had
      return;
    }
    Totali = t;
  }
  Totali.tipoTrasferta = tipo;
  // The current row takes the type and is written again, which recomputes.
  F(*xqcMain, "IVAESTIPOTRASFERTA")->SetAsInteger(tipo);
  dsMain->Post();
}

void TfrZunVaes::LoadCommissioniDocente(int acom) {
  TZqQuery q;
  {
    TZqBusyCursor busy;
    TZunUtil::LoadSql(QStringLiteral("QRY_VAES_CMM_SEL"), q);
    q.SetParam(QStringLiteral("IACOMID"), acom);
    q.SetParam(QStringLiteral("DSTART"), AnnoScolasticoCorrente->DataInizio().date());
    q.SetParam(QStringLiteral("DEND"), AnnoScolasticoCorrente->DataFine().date());
    q.Exec();
  }
  if (!q.Next())
    return;
  if (ZqMessageDlg(QStringLiteral("Si vogliono impostare in automatico le commissioni cui partecipa il docente ?"),
                   TZqMsgDlgType::Confirmation, mbYes | mbNo) != IDYES)
    return;
  SetBusy(true);
  struct Reset {
    TfrZunVaes *f;
    ~Reset() { f->SetBusy(false); }
  } reset{this};
  do {
    TZqClientDataSet &ds = *xqcMain;
    const int presidente = q.Value(QStringLiteral("LVAESPRESIDENTE")).toInt();
    const int ruolo = TZunCalcEsami::GetRuolo(presidente);
    if (ds.Locate(QStringLiteral("SCMMNUMERO;SCMMCODMECC;LVAESPRESIDENTE;LVAESSOSPRES"),
                  {q.Value(QStringLiteral("SCMMNUMERO")), q.Value(QStringLiteral("SCMMCODMECC")), presidente,
                   q.Value(QStringLiteral("LVAESSOSPRES"))})) {
      ds.Edit();
    } else {
      ds.Append();
      F(ds, "ICMMID")->SetValue(q.Value(QStringLiteral("ICMMID")));
      TZqField *commissione = F(ds, "COMMISSIONE");
      commissione->Def().readOnly = false;
      commissione->SetValue(q.Value(QStringLiteral("COMMISSIONE")));
      commissione->Def().readOnly = true;
      F(ds, "SCMMNUMERO")->SetValue(q.Value(QStringLiteral("SCMMNUMERO")));
      F(ds, "SCMMCODMECC")->SetValue(q.Value(QStringLiteral("SCMMCODMECC")));
      F(ds, "LVAESPRESIDENTE")->SetAsInteger(presidente);
      F(ds, "LVAESSOSPRES")->SetAsInteger(q.Value(QStringLiteral("LVAESSOSPRES")).toInt());
      const int giorni = TZunCalcEsami::GetDurataDefault(q.Value(QStringLiteral("IVAESDURATATOT")).toInt(), Tabella);
      F(ds, "IVAESDURATATOT")->SetAsInteger(giorni);
      F(ds, "IVAESDURATA")->SetAsInteger(giorni);
      F(ds, "PCS_COD")->SetAsInteger(ruolo);
      F(ds, "IVAESTIPOTRASFERTA")->SetAsInteger(Totali.tipoTrasferta);
    }
    // An internal commissioner counts one class a row, the others the commission's.
    int classi = F(ds, "IVAESCLASSI")->AsInteger() +
                 (ruolo == VAES_INTERNO ? 1 : q.Value(QStringLiteral("IVAESCLASSI")).toInt());
    F(ds, "IVAESCLASSI")->SetAsInteger(classi == 0 ? 1 : classi);
    dsMain->Post();
  } while (q.Next());
  xqcMain->First();
  MostraTotali();
}

void TfrZunVaes::ImpostaVociTotali(TZqQuery &q) {
  q.SetParam(QStringLiteral("ICOMRID_F"), 48);
  q.SetParam(QStringLiteral("ICOMRID_T"), 50);
  for (int b = 1; b <= 4; ++b)
    q.SetParam(QStringLiteral("ICOMRID_T%1").arg(b), 59 + b);
}

void TfrZunVaes::LeggiTotali(TZqQuery &q) {
  Totali = TZunTotaliEsami();
  q.Exec();
  if (q.Next()) {
    Totali.tipoTrasferta = q.Value(0).toInt();
    Totali.tipoComm = q.Value(1).toInt();
    Totali.funzioneG = Currency::fromVariant(q.Value(2));
    for (int b = 0; b <= 4; ++b) {
      Totali.trasf[b] = Currency::fromVariant(q.Value(3 + 2 * b));
      Totali.impTrasf[b] = Currency::fromVariant(q.Value(4 + 2 * b));
      if (b > 0) {
        Totali.trasferta += Totali.trasf[b];
        Totali.impTrasferta += Totali.impTrasf[b];
      }
    }
  }
  if (Totali.tipoTrasferta == 0)
    Totali.tipoTrasferta = 1;
}

void TfrZunVaes::ImpostaColonneCommissioni(TZqClientDataSet &ds, const char *chiave) {
  SetProviderFlags(ds, 0);
  for (const char *name : {chiave, "ICMMID", "LVAESPRESIDENTE", "IVAESCLASSI", "LVAESSOSPRES", "IVAESTIPOTRASFERTA",
                           "IVAESDURATA", "IVAESDURATATOT", "IVAESESAMINATI", "IVAESTOTALECAND"})
    F(ds, name)->Def().providerFlags = pfInUpdate;
  struct Col {
    const char *field, *caption;
  } cols[] = {{"COMMISSIONE", "Commissione"},  {"PCS_COD", "Pres./Comm."},      {"LVAESSOSPRES", "Casi particolari"},
              {"IVAESCLASSI", "N. Classi"},    {"IVAESDURATA", "per giorni"},   {"IVAESDURATATOT", "su giorni"},
              {"IVAESESAMINATI", "Esaminati"}, {"IVAESTOTALECAND", "Candidati"}};
  for (int i = 0; i < ds.FieldCount(); ++i)
    ds.Fields(i)->Def().visible = false;
  for (const Col &c : cols) {
    F(ds, c.field)->Def().visible = true;
    F(ds, c.field)->Def().displayLabel = QString::fromUtf8(c.caption);
  }
  F(ds, "COMMISSIONE")->Def().readOnly = true;
}
