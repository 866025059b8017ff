#include "zunMRptBase.h"
#include "MevUCalcoliSql.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZqWait.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunFMultiSelect.h"

#include <QApplication>
#include <QSet>

#include <algorithm>

namespace {
TdmZunRptBase::CalcDetrazioniFn &calcDetrazioniPredefinito() {
  static TdmZunRptBase::CalcDetrazioniFn fn;
  return fn;
}
} // namespace

void TdmZunRptBase::SetCalcDetrazioniPredefinito(CalcDetrazioniFn fn) {
  calcDetrazioniPredefinito() = std::move(fn);
}

TdmZunRptBase::TdmZunRptBase(QObject *owner) : TdmZqDataModule(owner), CalcDetrazioni(calcDetrazioniPredefinito()) {
  cdsUnivoco = new TZqClientDataSet(this);
  cdsUnivoco->setObjectName(QStringLiteral("cdsUnivoco"));
  cdsAdet = new TZqClientDataSet(this);
  cdsAdet->setObjectName(QStringLiteral("cdsAdet"));
  defineAdet();
}

void TdmZunRptBase::defineAdet() {
  using T = TZqFieldType;
  struct Def {
    const char *name;
    T type;
    bool required;
  } defs[] = {{"IADETID", T::Integer, true},
              {"IVARMID", T::Integer, false},
              {"IREGSID", T::Integer, false},
              {"IADETMESEINIZIO", T::Integer, false},
              {"LADETLAVDIP", T::Integer, false},
              {"ITDLAID", T::Integer, false},
              {"LADETCONCAR", T::Integer, false},
              {"ITDCOID", T::Integer, false},
              {"IADETFIGLI", T::Integer, false},
              {"ITDFAID", T::Integer, false},
              {"IACOMID", T::Integer, false},
              {"IADETFIGLIMIN3", T::Integer, false},
              {"IADETFIGLIHANDYCAP", T::Integer, false},
              {"FADETPERCFIGLI", T::Float, false},
              {"LADETMANCAGENITORE", T::Integer, false},
              {"IADETALTRI", T::Integer, false},
              {"FADETPERCALTRI", T::Float, false},
              {"LADETDISABILTANTA", T::Integer, false},
              {"FADETIMPLAVDIP", T::Currency, false},
              {"FADETIMPCONCAR", T::Currency, false},
              {"FADETIMPFIGLICAR", T::Currency, false},
              {"FADETIMPALTRICAR", T::Currency, false},
              {"FADETIMPDEDUZIONE1", T::Currency, false},
              {"FADETIMPDEDUZIONE2", T::Currency, false},
              {"FADETIMPLAVAGG", T::Currency, false},
              {"FADETDEDFAMILY", T::Currency, false},
              {"LADETFIGLIO1HANDY", T::Integer, false},
              {"ITDLAUSERCODE", T::Integer, true},
              {"ITDCOUSERCODE", T::Integer, true},
              {"ITDFAUSERCODE", T::Integer, true},
              {"TOTALE_ANNUO", T::Currency, true},
              {"TOTALE_PER_PAGA", T::Currency, true},
              {"FADETDEDFAMILYTEO", T::Currency, true}};
  for (const Def &d : defs)
    cdsAdet->AddFieldDef(QString::fromLatin1(d.name), d.type, 0, d.required);
}

TdmZunRptBase::~TdmZunRptBase() = default;

// The module's queries are prepared on first use: the module is created when
// the program starts, before the SQL texts of a new installation are loaded.
TZqQuery &TdmZunRptBase::Appoggio() {
  if (!qquAppoggio)
    qquAppoggio = std::make_unique<TZqQuery>();
  return *qquAppoggio;
}

TZqQuery &TdmZunRptBase::repa() {
  if (!qquRepa) {
    auto q = std::make_unique<TZqQuery>();
    TZunUtil::LoadSql(QStringLiteral("QRY_REPA_CALC"), *q);
    qquRepa = std::move(q);
  }
  return *qquRepa;
}

TZqQuery &TdmZunRptBase::anaAbt() {
  if (!qquAnaAbt) {
    auto q = std::make_unique<TZqQuery>();
    TZunUtil::LoadSql(QStringLiteral("QRY_ANAABT"), *q);
    q->SetParam(QStringLiteral("IANAID"), -1);
    q->SetParam(QStringLiteral("ILOCID"), -1);
    qquAnaAbt = std::move(q);
  }
  return *qquAnaAbt;
}

// ---------------------------------------------------------------- the report flow

void TdmZunRptBase::AfterSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  if (!form || form->ModalResult() != IDOK)
    zqAbort();
  // A window skipped by the module carries no choice: the module prepared
  // the report data itself, and an empty list must not replace them.
  if (form->SelectionSkipped()) {
    ElencoId.clear();
    if (OnSelezione)
      OnSelezione(dataSet, form);
    return;
  }
  FillElencoId(dynamic_cast<TfmzunMultiSelect *>(form));
  if (OnSelezione)
    OnSelezione(dataSet, form);
  CopySelezione(dataSet, form);
}

void TdmZunRptBase::NienteDaStampare(TZqRptSelectForm *form) {
  ZqMessageDlg(QStringLiteral("Niente da stampare!"), TZqMsgDlgType::Warning, mbOK, mbOK);
  if (form)
    form->CancelSelection();
}

bool TdmZunRptBase::CaricaElencoSelezione(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form,
                                          const TElencoSelezione &elenco) {
  auto *window = dynamic_cast<TfmzunMultiSelect *>(form);
  if (!window)
    throw EZqError(
        QStringLiteral("%1: la finestra di selezione non è una scelta dei dipendenti").arg(dataSet.objectName()));
  TZqQueryCollection &list = *window->List();
  list.Close();
  // The filter is built by the module from integers and fixed fragments only.
  QString sql = TMevSql::Text(elenco.query, QStringLiteral("EXECUTE"), elenco.markers);
  if (!elenco.filtro.isEmpty())
    sql += QLatin1Char('\n') + elenco.filtro;
  list.SetSQL(sql);
  for (const auto &[name, value] : elenco.params)
    list.SetParam(name, value);
  if (!elenco.ordine.isEmpty())
    list.SetIndexFieldNames(elenco.ordine);
  list.Open();
  if (list.IsEmpty()) {
    NienteDaStampare(form);
    return false;
  }
  return true;
}

void TdmZunRptBase::AvanzaAttesa(TZqClientDataSet &list, int id, const QString &operazione, int totale) {
  TZqWait *wait = fmZqWait();
  if (AttesaFatti.isEmpty()) {
    wait->SetOperazione(operazione);
    // Only the chosen rows are reached (every row when nobody was chosen).
    if (totale <= 0)
      totale = ElencoId.isEmpty() ? list.RecordCount() : int(ElencoId.size());
    wait->InitProgressBar(totale);
    wait->Show();
  }
  if (AttesaFatti.contains(id))
    return;
  AttesaFatti.insert(id);
  try {
    wait->StepProgressBar();
  } catch (...) {
    wait->Hide();
    zqAbort();
  }
  if (wait->Position() >= wait->Maximum())
    wait->Hide();
}

void TdmZunRptBase::FillElencoId(TfmzunMultiSelect *form) {
  ElencoId.clear();
  if (!form)
    return;
  TZqClientDataSet *list = form->List();
  const QList<TZqBookmark> marks = form->Bookmarks();
  if (marks.isEmpty() || !list->Active())
    return;
  for (auto it = marks.crbegin(); it != marks.crend(); ++it) {
    list->GotoBookmark(*it);
    ElencoId << list->Fields(0)->AsInteger();
  }
}

void TdmZunRptBase::CopySelezione(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  auto *ana = dynamic_cast<TfmzunAnaMultiSelect *>(form);
  if (!ana)
    throw EZqError(QStringLiteral("Conversione di tipo non valida: la finestra di selezione di %1 non è una scelta "
                                  "dei dipendenti")
                       .arg(dataSet.objectName()));
  TZqClientDataSet *report = dataSet.DataSet;
  if (!report)
    throw EZqError(QStringLiteral("%1: nessun dataset del report").arg(dataSet.objectName()));
  QApplication::setOverrideCursor(Qt::BusyCursor);
  try {
    TZqClientDataSet *list = ana->List();
    // The whole list goes over, then the filter: the report prints exactly
    // the rows the window showed.
    report->Close();
    report->LoadFromBytes(list->SaveToBytes(), dataSet.objectName());
    report->SetFilter(list->Filter());
    report->SetFiltered(list->Filtered());
    ana->SetOrdineStampa(report);
    report->First();
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
}

bool TdmZunRptBase::InElenco(int id) const {
  return ElencoId.isEmpty() || ElencoId.contains(id);
}

void TdmZunRptBase::InstallRowBuilder(TZqClientDataSet *report, const QString &idField,
                                      std::function<void(TZqClientDataSet &)> build) {
  // The ids already built are the builder's own, not the public set of
  // AddUnivoco, which a module may fill while it builds; they count while the
  // report dataset stays open (the engine may pass over it twice).
  auto builtIds = std::make_shared<QSet<int>>();
  report->AfterOpen = [builtIds, previous = report->AfterOpen](TZqClientDataSet &ds) {
    builtIds->clear();
    if (previous)
      previous(ds);
  };
  report->AfterScroll = [this, idField, builtIds, build = std::move(build)](TZqClientDataSet &ds) {
    if (!ds.Active() || ds.IsEmpty() || ds.Eof())
      return;
    const int id = ds.FieldByName(idField)->AsInteger();
    if (InElenco(id) && !builtIds->contains(id)) {
      builtIds->insert(id);
      build(ds);
    }
  };
}

// ---------------------------------------------------------------- helpers

bool TdmZunRptBase::AddUnivoco(int id) {
  if (!cdsUnivoco->Active()) {
    cdsUnivoco->ClearFieldDefs();
    cdsUnivoco->AddFieldDef(QStringLiteral("ID"), TZqFieldType::Integer);
    cdsUnivoco->CreateDataSet();
  }
  if (cdsUnivoco->Locate(QStringLiteral("ID"), id))
    return false;
  cdsUnivoco->Append();
  cdsUnivoco->FieldByName(QStringLiteral("ID"))->SetAsInteger(id);
  cdsUnivoco->Post();
  return true;
}

void TdmZunRptBase::BuildFiltroMesi(TZqClientDataSet &params, const QString &alias) {
  FiltroMesi.clear();
  struct Part {
    const char *column, *op, *field;
    bool ownAlias;
  } parts[] = {{"IMESID", ">=", "IMESID", true},
               {"IMESID", "<=", "IMESIDA", true},
               {"IMVIAID", "=", "IMVIAID", false},
               {"IVPROID", "=", "IVPROID", true}};
  for (const Part &p : parts) {
    TZqField *f = params.FindField(QString::fromLatin1(p.field));
    if (!f || f->IsNull() || f->AsInteger() <= 0)
      continue;
    FiltroMesi += QStringLiteral(" AND ") + (p.ownAlias ? alias : QStringLiteral("VAMI")) + QLatin1Char('.') +
                  QString::fromLatin1(p.column) + QString::fromLatin1(p.op) + QString::number(f->AsInteger());
  }
}

// ---------------------------------------------------------------- fields of a report row

void TdmZunRptBase::LoadAssenzeRegistrazione(TZqClientDataSet &row, TZqClientDataSet &source, const QString &idField,
                                             bool fixedSlots, TZqQuery &query) {
  loadAssenze(row, source, idField, fixedSlots, query, true);
}

void TdmZunRptBase::LoadAssenzePeriodo(TZqClientDataSet &row, TZqClientDataSet &source, const QString &idField,
                                       bool fixedSlots, TZqQuery &query) {
  loadAssenze(row, source, idField, fixedSlots, query, false);
}

void TdmZunRptBase::loadAssenze(TZqClientDataSet &row, TZqClientDataSet &source, const QString &idField,
                                bool fixedSlots, TZqQuery &query, bool registrazione) {
  const QString join =
      registrazione ? QStringLiteral("INNER JOIN TREGS_REGISTROSTIP REGS ON REGS.IREGSID=VAPE.IREGSID") : QString();
  // The id field is a column name of ours, never user text.
  const QString condition =
      (registrazione ? QStringLiteral("REGS.%1=:ID") : QStringLiteral("VAPE.%1=:ID")).arg(idField);
  TZunUtil::LoadSql(QStringLiteral("QRY_VARD_TACO_SUM"), query);
  query.SetSQL(TZunUtil::FormatSql(query.SQL(), {join, condition}));
  query.SetParam(QStringLiteral("ID"), source.FieldByName(idField)->Value());
  query.Exec();
  QList<AssenzaSomma> assenze;
  while (query.Next())
    assenze.append({query.Value(QStringLiteral("ITACOID")).toInt(),
                    query.Value(QStringLiteral("STACOSIGLA")).toString(),
                    query.Value(QStringLiteral("ITACOTIPOCALCOLO")).toInt(), query.Value(QStringLiteral("SOMMA"))});
  SetAssenze(row, fixedSlots, assenze);
}

void TdmZunRptBase::SetAssenze(TZqClientDataSet &row, bool fixedSlots, const QList<AssenzaSomma> &assenze) {
  int slot = 1;
  for (const AssenzaSomma &a : assenze) {
    const QVariant &somma = a.somma;
    if (somma.isNull() || somma.toDouble() <= 0)
      continue;
    const QString &sigla = a.sigla;
    switch (a.tipoCalcolo) {
    case 0: {
      QString nn;
      if (fixedSlots) {
        // The columns of the pre-printed paper: types 1-4 and 8 have their
        // own, every other type shares the last one with its short code.
        switch (a.tacoId) {
        case 1:
          nn = QStringLiteral("01");
          break;
        case 2:
          nn = QStringLiteral("02");
          break;
        case 3:
          nn = QStringLiteral("03");
          break;
        case 4:
          nn = QStringLiteral("04");
          break;
        case 8:
          nn = QStringLiteral("05");
          break;
        default:
          nn = QStringLiteral("06");
          row.FieldByName(QStringLiteral("Assenza_Rid_06"))->SetValue(sigla);
        }
      } else {
        nn = QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0'));
        row.FieldByName(QStringLiteral("Assenza_Rid_") + nn)->SetValue(sigla);
        ++slot;
      }
      row.FieldByName(QStringLiteral("Assenza_GG_") + nn)->SetValue(somma);
      break;
    }
    case 1:
      row.FieldByName(QStringLiteral("Sciopero_GG"))->SetValue(somma);
      break;
    case 2:
      row.FieldByName(QStringLiteral("Sciopero_HH"))->SetValue(somma);
      break;
    case 3:
      if (TZqField *msn = row.FindField(QStringLiteral("MSN_GG")))
        msn->SetValue(somma);
      break;
    default:
      break;
    }
  }
}

void TdmZunRptBase::LoadDatiFiscali(TZqClientDataSet &row) {
  TZqQuery &q = Appoggio();
  TZunUtil::LoadSql(QStringLiteral("QRY_ANAFISC"), q, 0, QStringLiteral("SELECT"));
  q.SetParam(QStringLiteral("IACOMID"), row.FieldByName(QStringLiteral("IACOMID"))->Value());
  q.Exec();
  QVariant repaId, anaId;
  if (q.Next())
    repaId = q.Value(QStringLiteral("IREPAID"));
  // A person without a region prints none.
  QVariant regione;
  if (!repaId.isNull()) {
    TZqQuery &r = repa();
    r.SetParam(QStringLiteral("IREPAID"), repaId);
    r.Exec();
    if (r.Next())
      regione = r.Value(QStringLiteral("SREPADESCRIZIONE"));
  }
  row.FieldByName(QStringLiteral("REGIONE_PA"))->SetValue(regione);
  row.FieldByName(QStringLiteral("ES_FIN"))
      ->SetAsString(AnnoFinanziarioCorrente ? AnnoFinanziarioCorrente->GetAnno() : QString());
  TZqQuery &a = anaAbt();
  a.SetParam(QStringLiteral("IANAID"), row.FieldByName(QStringLiteral("IANAID"))->Value());
  a.SetParam(QStringLiteral("ILOCID"), 2); // the residence
  a.Exec();
  row.FieldByName(QStringLiteral("COMUNE_RESIDENZA"))
      ->SetValue(a.Next() ? a.Value(QStringLiteral("SCOMDESC")) : QVariant());
}

void TdmZunRptBase::LoadInpsRegistrazione(TZqClientDataSet &row) {
  TZqQuery &q = Appoggio();
  TZunUtil::LoadSql(QStringLiteral("QRY_VAIN"), q, 0, QStringLiteral("SELECT"));
  q.SetSQL(TZunUtil::FormatSql(q.SQL(), {QStringLiteral("VAIN.IREGSID=:IREGSID")}));
  q.SetParam(QStringLiteral("IREGSID"), row.FieldByName(QStringLiteral("IREGSID"))->Value());
  setInpsFields(row, q);
}

void TdmZunRptBase::LoadInpsAnno(TZqClientDataSet &row) {
  TZqQuery &q = Appoggio();
  TZunUtil::LoadSql(QStringLiteral("QRY_VAIN_ANNO"), q, 0, QStringLiteral("SELECT"));
  q.SetParam(QStringLiteral("IACOMID"), row.FieldByName(QStringLiteral("IACOMID"))->Value());
  setInpsFields(row, q);
}

void TdmZunRptBase::setInpsFields(TZqClientDataSet &row, TZqQuery &q) {
  q.Exec();
  while (q.Next())
    SetInps(row, q.Value(QStringLiteral("IRICEID")).toInt(), q.Value(QStringLiteral("IVAINSETTIMANE")),
            q.Value(QStringLiteral("IVAINGIORNI")), q.Value(QStringLiteral("FVAINORE")));
}

void TdmZunRptBase::SetInps(TZqClientDataSet &row, int riceId, const QVariant &settimane, const QVariant &giorni,
                            const QVariant &ore) {
  if (riceId == 3) {
    row.FieldByName(QStringLiteral("INPS_OI_SETT"))->SetValue(settimane);
    row.FieldByName(QStringLiteral("INPS_OI_GIORNI"))->SetValue(giorni);
  } else {
    row.FieldByName(QStringLiteral("INPS_PT_SETT"))->SetValue(settimane);
    row.FieldByName(QStringLiteral("INPS_PT_GIORNI"))->SetValue(giorni);
    row.FieldByName(QStringLiteral("INPS_PT_ORE"))->SetValue(ore.isNull() ? QVariant() : QVariant(int(ore.toDouble())));
  }
}

void TdmZunRptBase::OpenDetrazioni(TZqClientDataSet &row) {
  // A module made before the program installed the calculation takes it now.
  if (!CalcDetrazioni)
    CalcDetrazioni = calcDetrazioniPredefinito();
  if (!CalcDetrazioni)
    throw EZqError(QStringLiteral("Calcolo delle detrazioni non disponibile"));
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_ADET_ANA"), q);
  q.SetParam(QStringLiteral("IACOMID"), row.FieldByName(QStringLiteral("IACOMID"))->Value());
  cdsAdet->Close();
  q.OpenInto(*cdsAdet);
  // Read as they come: the codes of rows without a bracket are null.
  for (int i = 0; i < cdsAdet->FieldCount(); ++i)
    cdsAdet->Fields(i)->Def().required = false;
  for (cdsAdet->First(); !cdsAdet->Eof(); cdsAdet->Next()) {
    cdsAdet->Edit();
    Currency annuo, perPaga;
    CalcDetrazioni(*cdsAdet, row, annuo, perPaga);
    cdsAdet->FieldByName(QStringLiteral("TOTALE_ANNUO"))->SetAsCurrency(annuo);
    cdsAdet->FieldByName(QStringLiteral("TOTALE_PER_PAGA"))->SetAsCurrency(perPaga);
    cdsAdet->Post();
  }
  cdsAdet->First();
}
