#include "zunRVarrDet.h"
#include "MevCVoci.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "ZqWaitCursor.h"
#include "ZunUUtil.h"
#include "anno/zunUCalcoliAnno.h"
#include "zunFVarmVarr.h"
#include "zunMFondCalcola.h"
#include "zunMVarFond.h"
#include "zunUCalcoli.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
constexpr int kVoceBonus = 10069;
constexpr int kVoceTaglioCuneo = 10078;
constexpr int kGruppoBonus = 4;
constexpr int kGruppoTaglioCuneo = 5;
} // namespace

const QList<TfrzunVarrDet::Tipo> &TfrzunVarrDet::Tipi() {
  // Filled in this order; "Imponibili fiscali" from IRPEF on.
  static const QList<Tipo> tipi = {{2, "INPDAP", "FINPDAPIMPDIP", "FINPDAPIMPAMM", nullptr, false, false},
                                   {5, "OP/TFR", "FOPIMPDIP", "FOPIMPAMM", nullptr, false, false},
                                   {6, "F.C.", "FFCIMPDIP", nullptr, nullptr, false, false},
                                   {1, "IRAP", nullptr, "FIRAPIMPAMM", "IRAPID", false, true},
                                   {3, "INPS O.I.", "FINPSOIIMPDIP", "FINPSOIIMPAMM", "INPSOIID", false, true},
                                   {13, "INPS P.T.", "FINPSPTIMPDIP", "FINPSPTIMPAMM", "INPSPTID", false, true},
                                   {14, "Fondo Pens. fissa", "FFPCFIMPDIP", "FFPCFIMPAMM", "FPCFID", false, false},
                                   {15, "Fondo Pens. agg.", "FFPCVIMPDIP", nullptr, "FPCVID", false, false},
                                   {7, "IRPEF", "FIRPEFIMPDIP", nullptr, "IRPEFID", true, false},
                                   {11, "IRPEF A.M.", "FIRPEFAMIMPDIP", nullptr, "IRPEFAMID", true, false},
                                   {12, "IRPEF T.S.", "FIRPEFTSIMPDIP", nullptr, "IRPEFTSID", true, false},
                                   {8, "Add. comunale", "FADDCOMIMPDIP", nullptr, "ADDCOMID", true, false},
                                   {10, "Add. regionale", "FADDREGIMPDIP", nullptr, "ADDREGID", true, false},
                                   {9, "Add. provinciale", "FADDPROIMPDIP", nullptr, "ADDPROID", true, false}};
  return tipi;
}

TZqDBEdit *TfrzunVarrDet::campo(QWidget *parent, const QString &field) {
  auto *e = new TZqDBEdit(xdsMain, field, parent);
  e->setObjectName(u"xde"_s + field);
  m_campi.insert(field, e);
  return e;
}

TfrzunVarrDet::TfrzunVarrDet(QWidget *parent) : TfrzunDBRWGrid(parent) {
  setObjectName(u"frzunVarrdet"_s);
  xdsMain->KeepEditState = false;
  xqcMain->AutoApply = true;
  pcMain->setTabVisible(pcMain->indexOf(tsGrid), false);
  pcMain->setCurrentWidget(tsDetail);
  for (const char *name : {"acFirst", "acPrior", "acNext", "acLast", "acInsert", "acDelete"})
    if (QAction *a = Action(QString::fromLatin1(name)))
      a->setVisible(false);
  acControlla =
      AddAction(u"acControlla"_s, u"Ritenute"_s, u"Brogliaccio ritenute"_s, QKeySequence(), [this] { Ritenute(); });

  auto *blocks = new QHBoxLayout;
  auto *prev = new QGroupBox(u" Imponibili Prev/Ass"_s, tsDetail);
  auto *pg = new QGridLayout(prev);
  pg->addWidget(new QLabel(u"Dipendente"_s, prev), 0, 1);
  pg->addWidget(new QLabel(u"Amministrazione"_s, prev), 0, 2);
  auto *fisc = new QGroupBox(u"Imponibili fiscali"_s, tsDetail);
  auto *fg = new QGridLayout(fisc);
  for (const Tipo &t : Tipi()) {
    const bool fiscale = t.rice == 7 || t.rice == 11 || t.rice == 12 || (t.rice >= 8 && t.rice <= 10);
    QGridLayout *g = fiscale ? fg : pg;
    QWidget *box = fiscale ? static_cast<QWidget *>(fisc) : prev;
    const int row = g->rowCount();
    auto *label = new QLabel(QString::fromUtf8(t.caption), box);
    g->addWidget(label, row, 0);
    if (t.dip) {
      m_etichette.insert(QString::fromLatin1(t.dip), label);
      g->addWidget(campo(box, QString::fromLatin1(t.dip)), row, 1);
    }
    if (t.amm)
      g->addWidget(campo(box, QString::fromLatin1(t.amm)), row, 2);
  }
  auto *ded = new QLabel(u"Deduzioni"_s, fisc);
  m_etichette.insert(u"FADETIMPDEDUZIONE1"_s, ded);
  int row = fg->rowCount();
  fg->addWidget(ded, row, 0);
  fg->addWidget(campo(fisc, u"FADETIMPDEDUZIONE1"_s), row, 1);
  auto *fam = new QLabel(u"(di cui per oneri fam.)"_s, fisc);
  m_etichette.insert(u"FADETDEDFAMILY"_s, fam);
  row = fg->rowCount();
  fg->addWidget(fam, row, 0);
  fg->addWidget(campo(fisc, u"FADETDEDFAMILY"_s), row, 1);

  gbDetrazioni = new QGroupBox(u" Detrazioni "_s, tsDetail);
  auto *dg = new QGridLayout(gbDetrazioni);
  const char *detr[][2] = {{"Lavoro dip.", "FADETIMPLAVDIP"},
                           {"Coniuge", "FADETIMPCONCAR"},
                           {"Figli", "FADETIMPFIGLICAR"},
                           {"Altri", "FADETIMPALTRICAR"},
                           {"di cui\r\nult. det.", "FADETIMPLAVAGG"}};
  for (const auto &d : detr) {
    const int r = dg->rowCount();
    auto *l = new QLabel(QString::fromUtf8(d[0]), gbDetrazioni);
    m_etichette.insert(QString::fromLatin1(d[1]), l);
    dg->addWidget(l, r, 0);
    dg->addWidget(campo(gbDetrazioni, QString::fromLatin1(d[1])), r, 1);
  }
  auto *altri = new QGridLayout;
  for (const auto &[caption, field] :
       {std::pair{"Bonus Irpef", "BONUS66"}, std::pair{"Taglio  cuneo fiscale ", "TAGLIO_CUNEO_FISCALE"}}) {
    const int r = altri->rowCount();
    auto *l = new QLabel(QString::fromUtf8(caption), tsDetail);
    m_etichette.insert(QString::fromLatin1(field), l);
    altri->addWidget(l, r, 0);
    altri->addWidget(campo(tsDetail, QString::fromLatin1(field)), r, 1);
  }
  auto *destra = new QVBoxLayout;
  destra->addWidget(fisc);
  destra->addWidget(gbDetrazioni);
  destra->addLayout(altri);
  destra->addStretch();
  blocks->addWidget(prev, 0, Qt::AlignTop);
  blocks->addLayout(destra);
  auto *detailLayout = qobject_cast<QVBoxLayout *>(tsDetail->layout());
  if (!detailLayout)
    detailLayout = new QVBoxLayout(tsDetail);
  detailLayout->addLayout(blocks);
  detailLayout->addStretch();

  // What may be typed: the taxable amounts the rules let the office fix, the
  // deductions, the credit and the wedge cut.
  for (const Tipo &t : Tipi()) {
    if (t.dip)
      m_campi.value(QString::fromLatin1(t.dip))->setReadOnly(!t.dipEditabile);
    if (t.amm)
      m_campi.value(QString::fromLatin1(t.amm))->setReadOnly(!t.ammEditabile);
  }

  MostraBrogliaccio = [](int varmId) { TfmzunVarmVarr::Execute(varmId); };
  xqcMain->BeforeInsert = [](TZqClientDataSet &) { zqAbort(); };
  xqcMain->BeforeDelete = [](TZqClientDataSet &) { zqAbort(); };
  xqcMain->BeforeUpdateRecord = [this](TZqQueryCollection &, TZqClientDataSet &delta, TZqUpdateKind kind,
                                       bool &applied) {
    if (kind == TZqUpdateKind::Update)
      salva(delta);
    applied = true;
  };
}

TfrzunVarrDet::~TfrzunVarrDet() {
  xqcMain->BeforeUpdateRecord = nullptr;
  xqcMain->BeforeInsert = nullptr;
  xqcMain->BeforeDelete = nullptr;
}

void TfrzunVarrDet::CloseTotali() {
  xqcMain->Close();
}

void TfrzunVarrDet::OpenTotali(int varmId, bool forced, TZqClientDataSet &person, TdmZunFondCalcola &fond) {
  m_persona = &person;
  m_fond = &fond;
  if (!m_preparato) {
    m_preparato = true;
    TZunUtil::LoadQueryCollection(u"QRY_VARR_DET"_s, *xqcMain);
    TZunUtil::FormatCollectionSql(*xqcMain, {QString::number(kVoceBonus), QString::number(kVoceTaglioCuneo)});
  }
  // What the year shows.
  TZunCalcolaAnno *anno = CalcolaAnnoCorrente;
  const bool bonus = anno && anno->HasBonus66();
  const bool taglio = anno && anno->HasTaglioCuneoFiscale();
  const bool deduzioni = anno && anno->HasDeduzioni();
  const bool detrazioni = anno && anno->HasDetrazioni();
  for (const auto &[field, on] :
       {std::pair{u"BONUS66"_s, bonus}, std::pair{u"TAGLIO_CUNEO_FISCALE"_s, taglio},
        std::pair{u"FADETIMPDEDUZIONE1"_s, deduzioni}, std::pair{u"FADETDEDFAMILY"_s, !detrazioni}}) {
    m_campi.value(field)->setVisible(on);
    m_etichette.value(field)->setVisible(on);
  }
  m_etichette.value(u"FIRPEFIMPDIP"_s)->setText(deduzioni ? u"IRPEF (al lordo \r\ndelle  Deduzioni)"_s : u"IRPEF"_s);
  gbDetrazioni->setVisible(detrazioni);

  if (!forced && xqcMain->Active() && IVARMID == varmId)
    return;
  IVARMID = varmId;
  xqcMain->Close();
  if (varmId <= 0)
    return;
  xqcMain->SetParam(u"IVARMID"_s, varmId);
  xqcMain->Open();
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqFieldDef &def = xqcMain->Fields(i)->Def();
    def.required = false;
    def.readOnly = false;
    if (def.type == TZqFieldType::Currency || def.name.startsWith(QLatin1Char('F')))
      def.displayFormat = u"#,##0.00"_s;
  }
  riempi();
  emit xqcMain->dataChanged();
}

void TfrzunVarrDet::riempi() {
  if (xqcMain->IsEmpty())
    return;
  TZqClientDataSet lines;
  {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_VARM_VARR"_s, QString(), {u"RICE.LRICEFONDAMENTALI=1"_s});
    q.SetParam(u"IVARMID"_s, IVARMID);
    TMevSql::Open(q, lines);
  }
  // The record's columns are the lines' figures, not changes of the office.
  const bool log = xqcMain->LogChanges();
  xqcMain->SetLogChanges(false);
  xqcMain->Edit();
  for (const Tipo &t : Tipi()) {
    const bool found =
        TMevCalcola::LocateCodice(lines, u"IRICEID"_s, t.rice) && !lines.FieldByName(u"IVARRID"_s)->IsNull();
    if (t.id)
      xqcMain->FieldByName(QString::fromLatin1(t.id))
          ->SetAsInteger(found ? lines.FieldByName(u"IVARRID"_s)->AsInteger() : -1);
    if (t.dip)
      xqcMain->FieldByName(QString::fromLatin1(t.dip))
          ->SetAsCurrency(found ? lines.FieldByName(u"FVARRIMPONIBILEDIP"_s)->AsCurrency() : Currency());
    if (t.amm)
      xqcMain->FieldByName(QString::fromLatin1(t.amm))
          ->SetAsCurrency(found ? lines.FieldByName(u"FVARRIMPONIBILEAMM"_s)->AsCurrency() : Currency());
  }
  xqcMain->Post();
  xqcMain->MergeChangeLog();
  xqcMain->SetLogChanges(log);
}

void TfrzunVarrDet::salva(TZqClientDataSet &delta) {
  const auto nuovo = [&delta](const char *f) {
    TZqField *field = delta.FieldByName(QString::fromLatin1(f));
    return zqIsUnassigned(field->NewValue()) ? field->OldValue() : field->NewValue();
  };
  const auto cambiato = [&delta](const char *f) {
    if (!f)
      return false;
    TZqField *field = delta.FieldByName(QString::fromLatin1(f));
    return !zqIsUnassigned(field->NewValue()) &&
           Currency::fromVariant(field->NewValue()) != Currency::fromVariant(field->OldValue());
  };
  TZqWaitCursor wait;
  // The deductions, the fixed lines, the items and the new withholdings: all or nothing.
  TZqTransaction tr;
  tr.Start();
  {
    TZqQuery q;
    TZunUtil::LoadSql(u"QRY_VARR_DET"_s, q, 0, u"UPDATE"_s);
    for (const QString &p : q.ParamNames())
      q.SetParam(p, p == u"IVARMID"_s ? QVariant(IVARMID) : nuovo(p.toLatin1().constData()));
    q.Exec();
  }
  {
    TZqQuery q;
    TZunUtil::LoadSql(u"QRY_VACR_FOND_UPD"_s, q);
    for (const Tipo &t : Tipi()) {
      if (!t.dipEditabile && !t.ammEditabile)
        continue;
      if (!cambiato(t.dip) && !cambiato(t.amm))
        continue;
      const int id = nuovo(t.id).toInt();
      if (id <= 0)
        continue;
      q.SetParam(u"IVARRID"_s, id);
      q.SetParam(u"FVARRIMPONIBILEDIP"_s,
                 QVariant::fromValue(t.dip ? Currency::fromVariant(nuovo(t.dip)) : Currency()));
      q.SetParam(u"FVARRIMPONIBILEAMM"_s,
                 QVariant::fromValue(t.amm ? Currency::fromVariant(nuovo(t.amm)) : Currency()));
      q.SetParam(u"LVARRIMPFISSATI"_s, 1);
      q.Exec();
    }
  }
  auto variation = TzunVarFond::LeggiVariazione(IVARMID);
  {
    TZqQuery q;
    if (cambiato("BONUS66"))
      TzunCalcola::InsertVoceVariazione(q, *variation, -1.0, Currency::fromVariant(nuovo("BONUS66")), kGruppoBonus,
                                        m_persona ? TzunCalcola::GetVoceBonus(*m_persona) : kVoceBonus);
    if (cambiato("TAGLIO_CUNEO_FISCALE"))
      TzunCalcola::InsertVoceVariazione(q, *variation, -1.0, Currency::fromVariant(nuovo("TAGLIO_CUNEO_FISCALE")),
                                        kGruppoTaglioCuneo, kVoceTaglioCuneo);
  }
  if (m_fond && m_persona) {
    TZqClientDataSet rows;
    {
      TZqQuery q;
      TMevSql::Load(q, u"QRY_VACR"_s, u"SELECT"_s);
      q.SetParam(u"IVARMID"_s, IVARMID);
      TMevSql::Open(q, rows);
    }
    m_fond->CloseDataSets();
    m_fond->CalcRitenuteVariazione(*variation, rows, 1, nullptr, *m_persona);
  }
  tr.Commit();
  if (OnRicalcolato)
    OnRicalcolato();
}

void TfrzunVarrDet::Ritenute() {
  if (xqcMain->Active() && xqcMain->State() != TZqDataSetState::Browse)
    xdsMain->Post();
  if (IVARMID > 0 && MostraBrogliaccio)
    MostraBrogliaccio(IVARMID);
}
