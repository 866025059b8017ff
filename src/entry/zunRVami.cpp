#include "zunRVami.h"
#include "MevCExcept.h"
#include "MevUCalcoli.h"
#include "ZqApplication.h"
#include "ZqDBCtrls.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSource.h"
#include "ZqExitCheck.h"
#include "ZqFormBuilder.h"
#include "ZqQuery.h"
#include "ZqSearch.h"
#include "ZunUUtil.h"
#include "zunMAccCalcola.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QToolBar>

namespace {
const char *const kRidotti[MISS_RIDUZIONI] = {"IVAMIGIORNIALLGRA", "IVAMIGIORNVAGRA", "IVAMIGIORNIALLRIM",
                                              "IVAMIGIORNINAVIGA"};
const char *const kStem[MISS_RIDUZIONI] = {"ALLGRA", "VAGRA", "ALLRIM", "NAVIGA"};
// The reductions as "Quote esenti e riduzioni" calls them.
const char *const kNomi[MISS_RIDUZIONI] = {"Alloggio gratuito", "Vitto e alloggio gratuito (1/2 pensione gratuita)",
                                           "Rimborso spese alloggio ", "Viaggio in nave"};
// The Italy reimbursements: flag field, reduction stem, caption.
struct Rimborso {
  const char *field, *stem, *caption;
};
const Rimborso kRimborsi[] = {{"IVAMIGGDIRALL", "IMQRIDIRALL", "Rimborso spese alloggio "},
                              {"IVAMIGGDIRVIT", "IMQRIDIRVIT", "Rimborso spese vitto"},
                              {"IVAMIGGDIRVA", "IMQRIDIRVA", "Rimborso spese vitto e alloggio "}};
QString F(const char *name) {
  return QString::fromLatin1(name);
}
// An allowance typed below zero would pay a negative mission.
void diariaNonNegativa(Currency diaria) {
  if (diaria < Currency())
    throw EMevWarning(QStringLiteral("La diaria non può essere negativa."));
}
} // namespace

TfrzunVami::TfrzunVami(QWidget *parent) : TfrZunDBES(parent) {
  setObjectName(QStringLiteral("frzunVami"));
  Caption = QStringLiteral("Missioni");
  Generator = QStringLiteral("TVAMI_VARMISSIONI");
  ToolBar()->hide();
  auto edit = [this](QWidget *parent, const char *field, int width, bool readOnly = false) {
    auto *e = new TZqDBEdit(dsMain, F(field), parent);
    e->setObjectName(QStringLiteral("ed") + F(field));
    e->setMaximumWidth(width);
    e->setReadOnly(readOnly);
    if (readOnly)
      e->setFocusPolicy(Qt::NoFocus);
    m_edits.insert(F(field), e);
    return e;
  };
  edViaggio = new TZqDBLookupEdit(dsMain, QStringLiteral("IMVIAID"), Body());
  edViaggio->setObjectName(QStringLiteral("edViaggio"));
  edViaggio->OnGetSearchSql = [this] { return RicercaViaggi(); };
  TZunUtil::SetupSearchColumnsPartenza(*edViaggio);
  TZqFormBuilder top(static_cast<QBoxLayout *>(BodyLayout()));
  top.Field(QStringLiteral("Viaggio"), edViaggio);

  paDati = new QWidget(Body());
  TZqFormBuilder form(paDati);
  form.Row({new QLabel(QStringLiteral("Partenza"), paDati), edit(paDati, "DMVIADATAPARTENZA", 90, true),
            edit(paDati, "OMVIAORAPARTENZA", 30, true), edit(paDati, "MMVIAORAPARTENZA", 30, true),
            new QLabel(QStringLiteral("Rientro"), paDati), edit(paDati, "DMVIADATAARRIVO", 90, true),
            edit(paDati, "OMVIAORAARRIVO", 30, true), edit(paDati, "MMVIAORAARRIVO", 30, true), nullptr});
  form.Row({new QLabel(QStringLiteral("Italia"), paDati), new QLabel(QStringLiteral("Diaria"), paDati),
            edit(paDati, "FVAMIDIARIAITALIA", 90), new QLabel(QStringLiteral("Giorni"), paDati),
            edit(paDati, "IVAMIGIORNIITALIA", 40), new QLabel(QStringLiteral("Ore"), paDati),
            edit(paDati, "IVAMIOREITALIA", 40), nullptr});
  paRimborsi = new QWidget(paDati);
  auto *hr = new QHBoxLayout(paRimborsi);
  hr->setContentsMargins(0, 0, 0, 0);
  for (const Rimborso &r : kRimborsi) {
    auto *c = new TZqDBCheckBox(QString::fromUtf8(r.caption), dsMain, F(r.field), paRimborsi);
    c->setObjectName(QStringLiteral("ch") + F(r.field));
    Rimborsi.insert(F(r.field), c);
    hr->addWidget(c);
    connect(c, &QCheckBox::clicked, this, [this, field = F(r.field)](bool on) {
      try {
        if (on)
          for (const Rimborso &o : kRimborsi)
            if (F(o.field) != field)
              xqcMain->FieldByName(F(o.field))->SetAsInteger(0);
        CalcImporti();
      } catch (...) {
        zqShowException(std::current_exception());
      }
    });
  }
  form.Add(paRimborsi);
  paRimborsi->hide();

  paEstero = new QGroupBox(QStringLiteral("Estero"), paDati);
  TZqFormBuilder est(paEstero);
  est.Row({new QLabel(QStringLiteral("Pass. al confine"), paEstero), edit(paEstero, "DMVIADATACONFAND", 90, true),
           edit(paEstero, "DMVIADATACONFRIT", 90, true), nullptr});
  est.Row({new QLabel(QStringLiteral("Diaria"), paEstero), edit(paEstero, "FVAMIDIARIAESTERO", 90),
           new QLabel(QStringLiteral("Giorni"), paEstero), edit(paEstero, "IVAMIGIORNIESTERO", 40), nullptr});
  est.Row({new QLabel(QStringLiteral("di cui ridotti per:"), paEstero),
           new QLabel(QStringLiteral("Alloggio gratuito"), paEstero), edit(paEstero, "IVAMIGIORNIALLGRA", 40),
           new QLabel(QStringLiteral("Vitto e alloggio gratuito (1/2 pensione gratuita)"), paEstero),
           edit(paEstero, "IVAMIGIORNVAGRA", 40), new QLabel(QStringLiteral("Rimborso spese alloggio "), paEstero),
           edit(paEstero, "IVAMIGIORNIALLRIM", 40), nullptr});
  est.Row({new QLabel(QStringLiteral("Periodo di navigazione"), paEstero), edit(paEstero, "IVAMIGIORNINAVIGA", 40),
           nullptr});
  est.Row({new QLabel(QStringLiteral("Netto\r\nda lordizzare"), paEstero), edit(paEstero, "FVAMINETTOESTERO", 90),
           new QLabel(QStringLiteral("Quota esente"), paEstero), edit(paEstero, "FVAMIQUOTAESENTE", 90),
           new QLabel(QStringLiteral("Coeff. Lordizzazione"), paEstero), edit(paEstero, "FVAMICOEFFLORDIZZ", 90),
           nullptr});
  form.Add(paEstero);
  btnRicalcola = new QPushButton(QStringLiteral("Ri&calcola"), paDati);
  btnRicalcola->setObjectName(QStringLiteral("btnRicalcola"));
  form.Row({new QLabel(QStringLiteral("Netto Italia"), paDati), edit(paDati, "FVAMINETTOITALIA", 90),
            new QLabel(QStringLiteral("Imponibile"), paDati), edit(paDati, "FVAMIIMPONIBILE", 90),
            new QLabel(QStringLiteral("Lordo missione"), paDati), edit(paDati, "FVAMIMISSIONE", 90), btnRicalcola,
            nullptr});
  BodyLayout()->addWidget(paDati);
  paDati->setEnabled(false);

  auto guarded = [this](std::function<void()> run) {
    return [run] {
      try {
        run();
      } catch (...) {
        zqShowException(std::current_exception());
      }
    };
  };
  connect(btnRicalcola, &QPushButton::clicked, this, guarded([this] {
            if (xqcMain->State() == TZqDataSetState::Browse)
              xqcMain->Edit();
            Ricalcola();
          }));
  // Leaving an edit recomputes what depends on it. A refusal is told once,
  // with the focus back on the edit: the focus the box itself takes (which
  // ends the editing again) is not the office leaving.
  auto onLeave = [this](const char *field, std::function<void()> run) {
    TZqDBEdit *e = m_edits.value(F(field));
    connect(e, &QLineEdit::editingFinished, this, [this, e, run] {
      if (TZqExitCheck::Busy() || !xqcMain->Active() || xqcMain->State() == TZqDataSetState::Browse)
        return;
      try {
        dsMain->UpdateRecord();
        run();
      } catch (...) {
        TZqExitCheck::Refuse(e, std::current_exception());
      }
    });
  };
  for (const char *f : {"FVAMIDIARIAITALIA", "IVAMIGIORNIITALIA", "IVAMIOREITALIA"})
    onLeave(f, [this] { CalcImporti(); });
  for (const char *f : {"FVAMIDIARIAESTERO", "IVAMIGIORNIESTERO", "IVAMIGIORNIALLGRA", "IVAMIGIORNVAGRA",
                        "IVAMIGIORNIALLRIM", "IVAMIGIORNINAVIGA"})
    onLeave(f, [this] { CalcNettoEstero(); });
  for (const char *f : {"FVAMINETTOITALIA", "FVAMINETTOESTERO", "FVAMICOEFFLORDIZZ", "FVAMIQUOTAESENTE"})
    onLeave(f, [this] { CalcLordo(); });
  // A trip chosen (its key changes while the row is edited) is computed at once.
  connect(xqcMain, &TZqClientDataSet::dataChanged, this, guarded([this] {
            if (!xqcMain->Active() || xqcMain->State() == TZqDataSetState::Browse)
              return;
            const qint64 viaggio = xqcMain->FieldByName(QStringLiteral("IMVIAID"))->AsLargeInt();
            if (viaggio == m_ultimoViaggio)
              return;
            m_ultimoViaggio = viaggio;
            ScegliViaggio(viaggio);
          }));

  xqcMain->OnNewRecord = [this](TZqClientDataSet &ds) {
    ds.FieldByName(QStringLiteral("IVARMID"))->SetAsInteger(m_varmId);
    ds.FieldByName(QStringLiteral("ICOMRID"))->SetAsInteger(m_voce);
  };
  xqcMain->BeforePost = [this](TZqClientDataSet &ds) {
    if (ds.FieldByName(QStringLiteral("IMVIAID"))->AsInteger() <= 0)
      throw EMevWarning(QStringLiteral("Il campo è obbligatorio."));
    for (const char *f : {"FVAMIDIARIAITALIA", "FVAMIDIARIAESTERO"})
      diariaNonNegativa(ds.FieldByName(F(f))->AsCurrency());
    // A reduction refused when its edit was left stays typed in the record with
    // the net of before: the net abroad is computed again from what is there,
    // and refused again while the days or the reduction are wrong, so that no
    // row is saved with an amount that does not follow its days.
    CalcNettoEstero();
  };
  xqcMain->BeforeUpdateRecord = [this](TZqQueryCollection &qc, TZqClientDataSet &delta, TZqUpdateKind kind, bool &) {
    if (kind == TZqUpdateKind::Delete)
      return;
    if (kind == TZqUpdateKind::Insert) {
      delta.Edit();
      delta.FieldByName(QStringLiteral("IVAMIID"))->SetValue(qc.GenerateID(Generator));
      delta.Post();
    }
    scriviVoce(qc, delta);
  };
}

TfrzunVami::~TfrzunVami() {
  xqcMain->OnNewRecord = nullptr;
  xqcMain->BeforePost = nullptr;
  xqcMain->BeforeUpdateRecord = nullptr;
}

void TfrzunVami::scriviVoce(TZqQueryCollection &qc, TZqClientDataSet &delta) {
  // In the mission row's transaction: both are written or neither.
  TZqQuery q(qc.Connection());
  TZunUtil::LoadSql(QStringLiteral("QRY_VACR_ACC_UPD"), q);
  q.SetParam(QStringLiteral("IVARMID"), delta.FieldByName(QStringLiteral("IVARMID"))->Value());
  q.SetParam(QStringLiteral("ICOMRID"), delta.FieldByName(QStringLiteral("ICOMRID"))->Value());
  q.SetParam(QStringLiteral("FVACRLORDO"), delta.FieldByName(QStringLiteral("FVAMIMISSIONE"))->Value());
  q.SetParam(QStringLiteral("FVACRIMPONIBILE"), delta.FieldByName(QStringLiteral("FVAMIIMPONIBILE"))->Value());
  q.Exec();
  if (q.RowsAffected() > 0)
    return;
  TZqQuery d(qc.Connection());
  TZunUtil::LoadSql(QStringLiteral("QRY_VACR_ACC_VOCE"), d);
  d.SetParam(QStringLiteral("ICOMRID"), delta.FieldByName(QStringLiteral("ICOMRID"))->Value());
  d.Exec();
  const QString voce = d.Next() ? d.Value(0).toString().trimmed() : QString::number(m_voce);
  throw EMevCalcola(QStringLiteral("La voce \"%1\" non esiste.\r\nCancellare la variazione e ricrearla.").arg(voce));
}

QString TfrzunVami::RicercaViaggi() const {
  QString sql = TZunUtil::GetSql(QStringLiteral("QRY_MVIA"), QStringLiteral("RICERCA"));
  const QString estero =
      Estero() ? QStringLiteral(" AND MVIA.IMDIAID IS NOT NULL") : QStringLiteral(" AND MVIA.IMDIAID IS NULL");
  const QString anno = QStringLiteral("MVIA.DMVIADATAPARTENZA BETWEEN '%1' AND '%2'")
                           .arg(AnnoScolasticoCorrente->DataInizio().date().toString(Qt::ISODate),
                                AnnoScolasticoCorrente->DataFine().date().toString(Qt::ISODate));
  sql.replace(QStringLiteral("##WHERE##"), anno + estero + QStringLiteral(" AND ##WHERE##"));
  return sql;
}

void TfrzunVami::Open(TZqClientDataSet &variazione) {
  m_variazione = &variazione;
  m_varmId = variazione.FieldByName(QStringLiteral("IVARMID"))->AsInteger();
  m_acomId = variazione.FieldByName(QStringLiteral("IACOMID"))->AsInteger();
  m_aiuto = variazione.FieldByName(QStringLiteral("ICOSAIUTOID"))->AsInteger();
  m_voce = m_aiuto == 1 ? 5 : m_aiuto == 4 ? 35 : 11;
  paEstero->setVisible(Estero());
  for (QWidget *w : paEstero->findChildren<QWidget *>())
    w->setFocusPolicy(Estero() ? w->focusPolicy() : Qt::NoFocus);
  {
    TZqQuery q;
    TZunUtil::LoadSql(QStringLiteral("QRY_ACOM_ANAPER"), q);
    q.SetParam(QStringLiteral("IACOMID"), m_acomId);
    q.Exec();
    if (q.Next()) {
      m_tno = q.Value(QStringLiteral("ITNOID")).toInt();
      m_qar = q.Value(QStringLiteral("IQARID")).toInt();
    }
  }
  {
    m_mqri.Close();
    TZqQuery q;
    q.SetSQL(TZunUtil::GetSql(QStringLiteral("QRY_MQRI"), QStringLiteral("SELECT")));
    q.OpenInto(m_mqri);
    m_mqri.First();
  }
  paRimborsi->setVisible(!Estero() && m_qar == 11);
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(QStringLiteral("QRY_VAMI"), *xqcMain);
  xqcMain->SetParam(QStringLiteral("IVARMID"), m_varmId);
  xqcMain->SetParam(QStringLiteral("ICOMRID"), m_voce);
  xqcMain->Open();
  SetProviderFlags(*xqcMain, pfInUpdate);
  SetCurrencyFormat(*xqcMain);
  xqcMain->FieldByName(QStringLiteral("FVAMICOEFFLORDIZZ"))->Def().displayFormat = QStringLiteral("#0.000000");
  if (xqcMain->IsEmpty())
    xqcMain->Append();
  m_ultimoViaggio = xqcMain->FieldByName(QStringLiteral("IMVIAID"))->AsLargeInt();
  paDati->setEnabled(m_ultimoViaggio > 0);
}

void TfrzunVami::ScegliViaggio(qint64 viaggio) {
  paDati->setEnabled(viaggio > 0);
  if (viaggio > 0)
    Ricalcola();
}

Currency TfrzunVami::cur(const char *field) const {
  return xqcMain->FieldByName(F(field))->AsCurrency();
}

int TfrzunVami::num(const char *field) const {
  return xqcMain->FieldByName(F(field))->AsInteger();
}

void TfrzunVami::setCur(const char *field, Currency v) {
  xqcMain->FieldByName(F(field))->SetAsCurrency(v);
}

TZunRiduzione TfrzunVami::riduzione(const QString &stem, const QString &nome) const {
  TZunRiduzione r;
  r.nome = nome;
  if (m_mqri.Active() && !m_mqri.IsEmpty()) {
    auto &m = const_cast<TZqClientDataSet &>(m_mqri);
    r.num = m.FieldByName(stem + QStringLiteral("NUM"))->AsInteger();
    r.den = m.FieldByName(stem + QStringLiteral("DEN"))->AsInteger();
  }
  return r;
}

void TfrzunVami::Ricalcola() {
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_VAMI_MVIA"), q);
  q.SetParam(QStringLiteral("IMVIAID"), xqcMain->FieldByName(QStringLiteral("IMVIAID"))->Value());
  q.Exec();
  ZQ_ASSERT(q.Next(), QStringLiteral("Viaggio inesistente"));
  auto set = [this, &q](const char *field, const QVariant &v) {
    TZqField *f = xqcMain->FieldByName(F(field));
    const bool ro = f->Def().readOnly;
    f->Def().readOnly = false;
    f->SetValue(v);
    f->Def().readOnly = ro;
  };
  set("DMVIADATAPARTENZA", q.Value(QStringLiteral("DMVIADATAPARTENZA")));
  set("DMVIADATAARRIVO", q.Value(QStringLiteral("DMVIADATAARRIVO")));
  set("DMVIADATACONFAND", q.Value(QStringLiteral("DMVIADATACONFAND")));
  set("DMVIADATACONFRIT", q.Value(QStringLiteral("DMVIADATACONFRIT")));
  for (const char *stem : {"PARTENZA", "ARRIVO"}) {
    const int minuti = q.Value(QStringLiteral("IMVIAORA") + F(stem)).toInt();
    set(QStringLiteral("OMVIAORA%1").arg(F(stem)).toLatin1().constData(), minuti / 60);
    set(QStringLiteral("MMVIAORA%1").arg(F(stem)).toLatin1().constData(), minuti % 60);
  }
  xqcMain->FieldByName(QStringLiteral("IVAMIGIORNIITALIA"))->SetValue(q.Value(QStringLiteral("IMVIAGIORNIITALIA")));
  xqcMain->FieldByName(QStringLiteral("IVAMIOREITALIA"))->SetValue(q.Value(QStringLiteral("IMVIAOREITALIA")));
  xqcMain->FieldByName(QStringLiteral("IVAMIGIORNIESTERO"))->SetValue(q.Value(QStringLiteral("IMVIAGIORNIESTERO")));
  if (Estero())
    CalcCoeffLordizzazione();
  CalcDiariaItalia();
  if (Estero())
    CalcDiariaEstero();
  CalcImporti();
}

void TfrzunVami::CalcCoeffLordizzazione() {
  TZqClientDataSet persona;
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_ACOM_CALC"), q);
  q.SetParam(QStringLiteral("IACOMID"), m_acomId);
  q.OpenInto(persona);
  persona.First();
  TZqClientDataSet righe;
  // The lines of the variation's type for the person, on a pay of 100.00: the
  // shares of the pay each withholding takes.
  const int irpef = m_variazione->FindField(QStringLiteral("IVARMRIRPID"))
                        ? m_variazione->FieldByName(QStringLiteral("IVARMRIRPID"))->AsInteger()
                        : 3;
  righe.LoadFromBytes(dmZunAccCalcola->CalcRitenute(m_variazione->FieldByName(QStringLiteral("ICOTID"))->AsInteger(),
                                                    persona, irpef > 0 ? irpef : 3));
  double contributi = 0, aliquota = -1;
  for (righe.First(); !righe.Eof(); righe.Next()) {
    const double perc = righe.FieldByName(QStringLiteral("FVARRPERCIMPDIP"))->AsFloat();
    const double rate = righe.FieldByName(QStringLiteral("FVARRALIQUOTADIP"))->AsFloat();
    if (TMevCalcola::IsRitenutaPrevidenziale(righe))
      contributi += TMevCalcola::ApplyPercentuale(perc, rate);
    if (righe.FieldByName(QStringLiteral("IRICEID"))->AsInteger() == 11 && perc == 100.0)
      aliquota = rate;
  }
  if (aliquota < 0)
    throw EMevCalcola(QStringLiteral("Le missioni devono essere assoggettate ad IRPEF aliquota massima"));
  xqcMain->FieldByName(QStringLiteral("FVAMICOEFFLORDIZZ"))
      ->SetAsFloat(TzunCalcolaMissioni::CoeffLordizzazione(contributi, aliquota));
}

void TfrzunVami::CalcDiariaItalia() {
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_MDQU_QAR"), q);
  q.SetParam(QStringLiteral("IQARID"), m_qar);
  q.Exec();
  const bool riga = q.Next();
  const QDate partenza = xqcMain->FieldByName(QStringLiteral("DMVIADATAPARTENZA"))->AsDate();
  const bool dovuta = (partenza.isValid() && partenza.year() <= 2005) || m_qar == 11;
  Currency diaria;
  if (dovuta && riga)
    diaria = Currency::fromVariant(
        q.Value(m_tno == 1 ? QStringLiteral("FMDQUDIARIAITALIAR") : QStringLiteral("FMDQUDIARIAITALIAS")));
  setCur("FVAMIDIARIAITALIA", diaria);
  m_fascia = riga ? q.Value(QStringLiteral("SMDQUFASCIAESTERO")).toString().trimmed() : QString();
}

void TfrzunVami::CalcDiariaEstero() {
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_MDIA_MVIA"), q);
  q.SetParam(QStringLiteral("IMVIAID"), xqcMain->FieldByName(QStringLiteral("IMVIAID"))->Value());
  q.Exec();
  if (!q.Next() || m_fascia.isEmpty())
    return;
  const QString colonna = QStringLiteral("FMDIAFASCIA_") + m_fascia;
  if (q.Raw().record().indexOf(colonna) < 0)
    return;
  setCur("FVAMIDIARIAESTERO",
         TzunCalcolaMissioni::DiariaEstero(Currency::fromVariant(q.Value(colonna)),
                                           xqcMain->FieldByName(QStringLiteral("DMVIADATAARRIVO"))->AsDate()));
}

void TfrzunVami::CalcImporti() {
  CalcNettoItalia();
  CalcNettoEstero();
}

void TfrzunVami::CalcNettoItalia() {
  diariaNonNegativa(cur("FVAMIDIARIAITALIA"));
  const TZunRiduzione *rimborso = nullptr;
  TZunRiduzione r;
  for (const Rimborso &k : kRimborsi)
    if (num(k.field) == 1 && paRimborsi->isVisibleTo(this)) {
      r = riduzione(F(k.stem), QString::fromUtf8(k.caption));
      rimborso = &r;
    }
  setCur("FVAMINETTOITALIA", TzunCalcolaMissioni::NettoItalia(cur("FVAMIDIARIAITALIA"), num("IVAMIGIORNIITALIA"),
                                                              num("IVAMIOREITALIA"), Estero(), rimborso));
  if (!Estero())
    CalcLordo();
}

void TfrzunVami::CalcNettoEstero() {
  if (!Estero())
    return;
  diariaNonNegativa(cur("FVAMIDIARIAESTERO"));
  int ridotti[MISS_RIDUZIONI];
  TZunRiduzione diarie[MISS_RIDUZIONI], quote[MISS_RIDUZIONI];
  for (int k = 0; k < MISS_RIDUZIONI; ++k) {
    ridotti[k] = num(kRidotti[k]);
    diarie[k] = riduzione(QStringLiteral("IMQRIDIA") + F(kStem[k]), QString::fromUtf8(kNomi[k]));
    quote[k] = riduzione(QStringLiteral("IMQRIESE") + F(kStem[k]), QString::fromUtf8(kNomi[k]));
  }
  const Currency esenteGiorno = m_mqri.Active() && !m_mqri.IsEmpty()
                                    ? m_mqri.FieldByName(QStringLiteral("FMQRIESENTEESTERO"))->AsCurrency()
                                    : Currency();
  Currency netto, esente;
  TzunCalcolaMissioni::NettoEstero(cur("FVAMIDIARIAESTERO"), esenteGiorno, num("IVAMIGIORNIESTERO"), ridotti, diarie,
                                   quote, netto, esente);
  setCur("FVAMINETTOESTERO", netto);
  setCur("FVAMIQUOTAESENTE", esente);
  CalcLordo();
}

void TfrzunVami::CalcLordo() {
  Currency imponibile, lordo;
  TzunCalcolaMissioni::CalcLordo(cur("FVAMINETTOITALIA"), cur("FVAMINETTOESTERO"), cur("FVAMIQUOTAESENTE"),
                                 xqcMain->FieldByName(QStringLiteral("FVAMICOEFFLORDIZZ"))->AsFloat(), imponibile,
                                 lordo);
  setCur("FVAMIIMPONIBILE", imponibile);
  setCur("FVAMIMISSIONE", lordo);
}
