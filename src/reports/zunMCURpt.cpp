#include "zunMCURpt.h"

#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZunUUtil.h"
#include "zunCRpt.h"
#include "zunFCUWizBro.h"
#include "zunFMultiSelect.h"

using namespace Qt::StringLiterals;

TdmZunCURpt *dmZunCURpt = nullptr;

namespace {

// The state labels' order: 0 in preparation, 1 exported, 2 sent, 3 paid.
const char *const kStati[] = {"PREPARAZIONE", "ESPORTATI", "INVIATI", "PAGATI"};

// A client dataset of the module, named for the layouts' error messages.
TZqClientDataSet *dataSet(QObject *owner, const QString &name) {
  auto *ds = new TZqClientDataSet(owner);
  ds->setObjectName(name);
  return ds;
}

// The structure of `source` into `target`, empty and open.
void copiaStruttura(TZqClientDataSet &source, TZqClientDataSet &target) {
  target.Close();
  target.ClearFieldDefs();
  for (int i = 0; i < source.FieldCount(); ++i) {
    TZqFieldDef def = source.Fields(i)->Def();
    def.required = false;
    def.readOnly = false;
    def.calculated = false;
    target.AddFieldDef(def);
  }
  target.CreateDataSet();
  target.SetLogChanges(false);
}

} // namespace

TdmZunCURpt::TdmZunCURpt(QObject *owner) : TdmZunRptBase(owner) {
  setObjectName(u"dmZunCURpt"_s);
  if (!dmZunCURpt)
    dmZunCURpt = this;
  cdsParametri = dataSet(this, u"cdsParametri"_s);
  cdsBroRighe = dataSet(this, u"cdsBroRighe"_s);
  cdsBroRigheDett = dataSet(this, u"cdsBroRigheDett"_s);
  cdsLegenda = dataSet(this, u"cdsLegenda"_s);
  // The parameter record stays open for the layouts' titles.
  frdCuParametri = new TZqfrDBDataSet(u"frdCuParametri"_s, this);
  frdCuParametri->DataSet = cdsParametri;
  frdCuParametri->OpenDataSource = false;
  frdCuParametri->CloseDataSource = false;

  // Accessory listing and file print: the people, each with its rows, then
  // the legend of the totals.
  xrfBroRighe = new TZqfrDBDataSet(u"xrfBroRighe"_s, this);
  xrfBroRighe->DataSet = cdsBroRighe;
  xrfBroRighe->SelectForm = u"TfmzunAnaMultiSelect"_s;
  xrfBroRighe->ShowSelectForm = true;
  xrfBroRighe->OpenDataSource = false;
  xrfBroRighe->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) {
    xrfBroRigheBeforeSelectForm(d, f);
  };
  xrfBroRighe->OnAfterSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) {
    ConfermaSelezione(d, f, cdsBroRigheDett);
  };
  frdBroRigheDett = new TZqfrDBDataSet(u"frdBroRigheDett"_s, this);
  frdBroRigheDett->DataSet = cdsBroRigheDett;
  frdBroRigheDett->OpenDataSource = false;
  frdLegenda = new TZqfrDBDataSet(u"frdLegenda"_s, this);
  frdLegenda->DataSet = cdsLegenda;
  frdLegenda->OpenDataSource = false;
  InstallRowBuilder(cdsBroRighe, u"IACOMID"_s, [this](TZqClientDataSet &person) {
    CaricaDettaglio(person, u"QRY_CU_RPT_BRO"_s, m_filtro, *cdsBroRigheDett,
                    cdsParametri->FieldByName(u"TOTALI"_s)->AsBoolean());
  });

  // The office answers the listing's wizard; tests may answer in its place.
  ChiediBrogliaccio = [](TZqClientDataSet &parametri) {
    return !TfmZunWizBase::ExecuteWizBase(new TfmZunCUWizBro(), &parametri, nullptr, u"Brogliaccio C.U."_s, 0)
                .isEmpty();
  };

  cdsAFS = new TZqQueryCollection(this);
  cdsAFS->setObjectName(u"cdsAFS"_s);
  xrfFuoriSistema = new TZqfrDBDataSet(u"xrfFuoriSistema"_s, this);
  xrfFuoriSistema->DataSet = cdsAFS;
  // The rows of one file print whole: no selection window, the module opens
  // them in the step before it.
  xrfFuoriSistema->ShowSelectForm = true;
  xrfFuoriSistema->OpenDataSource = false;
  xrfFuoriSistema->DoAfterSelect = false;
  xrfFuoriSistema->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) {
    xrfFuoriSistemaBeforeSelectForm(d, f);
  };
  CreaCompensiVari();
  CreaOneriEsame();
}

TdmZunCURpt::~TdmZunCURpt() {
  // The details' links go before their masters.
  cdsBroRigheDett->SetMasterSource(nullptr, QString(), QString());
  if (dmZunCURpt == this)
    dmZunCURpt = nullptr;
}

namespace {
// Forgets the file once its print is over, however it ended.
struct Dimentica {
  int &file;
  int &anno;
  ~Dimentica() {
    file = 0;
    anno = 0;
  }
};
} // namespace

void TdmZunCURpt::PrintFile(int fileId, int anfId, int reportId) {
  if (!zunRpt)
    throw EZqError(u"Modulo dei report non disponibile"_s);
  Dimentica dimentica{m_fileId, m_anfId};
  m_fileId = fileId;
  m_anfId = anfId;
  zunRpt->PreviewReport(reportId);
}

void TdmZunCURpt::PrintFileFuoriSistema(int fileId) {
  if (!zunRpt)
    throw EZqError(u"Modulo dei report non disponibile"_s);
  Dimentica dimentica{m_fileId, m_anfId};
  m_fileId = fileId;
  zunRpt->PreviewReport(kRptFileFuoriSistema);
}

// ---------------------------------------------------------------- parameters and conditions

void TdmZunCURpt::CreaParametri(int fondamentale) {
  using T = TZqFieldType;
  cdsParametri->Close();
  cdsParametri->ClearFieldDefs();
  for (const char *n : {"ICOTID", "IMESID", "IMESIDA"})
    cdsParametri->AddFieldDef(QString::fromLatin1(n), T::Integer);
  cdsParametri->AddFieldDef(u"SMESLDESC"_s, T::String, 50);
  cdsParametri->AddFieldDef(u"SMESLDESCA"_s, T::String, 50);
  for (const char *n : {"ICOTFONDAMENTALE", "Righe", "ANNO", "ICUTCID"})
    cdsParametri->AddFieldDef(QString::fromLatin1(n), T::Integer);
  for (const char *n : {"PREPARAZIONE", "ESPORTATI", "INVIATI", "PAGATI", "TOTALI", "NOTE", "NOMEFILEINTITOLO", "FILE",
                        "PER_DIPENDENTE"})
    cdsParametri->AddFieldDef(QString::fromLatin1(n), T::Boolean);
  cdsParametri->AddFieldDef(u"ICOMRID"_s, T::Integer);
  // The name of the file printed, for the title.
  cdsParametri->AddFieldDef(u"NOMEFILE"_s, T::String, 500);
  cdsParametri->CreateDataSet();
  cdsParametri->Append();
  cdsParametri->FieldByName(u"ICOTFONDAMENTALE"_s)->SetAsInteger(fondamentale);
  for (const char *n : kStati)
    cdsParametri->FieldByName(QString::fromLatin1(n))->SetAsBoolean(true);
  for (const char *n : {"TOTALI", "NOTE", "NOMEFILEINTITOLO", "FILE", "PER_DIPENDENTE"})
    cdsParametri->FieldByName(QString::fromLatin1(n))->SetAsBoolean(false);
  cdsParametri->Post();
}

QString TdmZunCURpt::BuildFiltroStati(const QString &column) const {
  QStringList stati;
  for (int s = 0; s < 4; ++s)
    if (cdsParametri->FieldByName(QString::fromLatin1(kStati[s]))->AsBoolean())
      stati << QString::number(s);
  if (stati.size() == 4)
    return QString();
  if (stati.isEmpty())
    return u" AND 1 = 0"_s;
  return u" AND "_s + column + u" IN ("_s + stati.join(u',') + u')';
}

QString TdmZunCURpt::BuildFiltroBrogliaccio() const {
  if (m_fileId > 0)
    return u" AND EL.ICUFIID = %1"_s.arg(m_fileId);
  QString filtro;
  const auto valore = [this](const char *name) {
    TZqField *f = cdsParametri->FieldByName(QString::fromLatin1(name));
    return f->IsNull() ? 0 : f->AsInteger();
  };
  if (const int tipo = valore("ICUTCID"); tipo > 0)
    filtro += u" AND CUTS.ICUTCID = %1"_s.arg(tipo);
  if (const int voce = valore("ICOMRID"); voce > 0)
    filtro += u" AND VACR.ICOMRID = %1"_s.arg(voce);
  // The month of the sending: a row never sent is left out.
  if (const int mese = valore("IMESID"); mese > 0)
    filtro += u" AND EXTRACT(MONTH FROM FI.DCUFIINVIO) = %1"_s.arg(mese);
  return filtro + BuildFiltroStati(u"CURI.ICURISTATUS"_s);
}

// ---------------------------------------------------------------- before the selection

void TdmZunCURpt::PreparaElenco(TZqRptSelectForm *form, const QString &query, const QString &filtro,
                                const QString &titolo) {
  const int anf = m_fileId > 0 ? m_anfId : (AnnoFinanziarioCorrente ? AnnoFinanziarioCorrente->Id() : 0);
  cdsParametri->Edit();
  if (cdsParametri->FieldByName(u"SMESLDESC"_s)->AsString().isEmpty())
    cdsParametri->FieldByName(u"SMESLDESC"_s)->SetAsString(u"GENNAIO"_s);
  if (cdsParametri->FieldByName(u"SMESLDESCA"_s)->AsString().isEmpty())
    cdsParametri->FieldByName(u"SMESLDESCA"_s)->SetAsString(u"DICEMBRE"_s);
  cdsParametri->FieldByName(u"ANNO"_s)->SetAsInteger(anf + 1969);
  if (m_fileId > 0) {
    cdsParametri->FieldByName(u"NOMEFILEINTITOLO"_s)->SetAsBoolean(true);
    cdsParametri->FieldByName(u"NOTE"_s)->SetAsBoolean(true);
    cdsParametri->FieldByName(u"NOMEFILE"_s)->SetAsString(titolo);
  }
  cdsParametri->Post();
  m_filtro = filtro;
  auto *window = dynamic_cast<TfmzunMultiSelect *>(form);
  if (!window)
    return;
  TZqQueryCollection &list = *window->List();
  list.Close();
  TZunUtil::LoadCommandText(query, list, u"EXECUTE"_s);
  TZunUtil::FormatCollectionSql(list, {m_filtro});
  list.SetParam(u"IANFID"_s, anf);
}

void TdmZunCURpt::xrfBroRigheBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  NomeReport = dataSet.objectName();
  cdsLegenda->Close();
  CreaParametri(3);
  if (m_fileId <= 0) {
    // The listing asks its conditions first; without them nothing prints.
    if (!ChiediBrogliaccio || !ChiediBrogliaccio(*cdsParametri)) {
      if (form)
        form->CancelSelection();
      return;
    }
    if (cdsParametri->State() != TZqDataSetState::Browse)
      cdsParametri->Post();
  }
  QString nome;
  if (m_fileId > 0) {
    TZqQuery &q = Appoggio();
    TZunUtil::LoadSql(u"QRY_CU_RPT_FILE_NOME"_s, q);
    q.SetParam(u"ICUFIID"_s, m_fileId);
    q.Exec();
    if (q.Next())
      nome = q.Value(0).toString();
  }
  PreparaElenco(form, u"QRY_CU_RPT_BRO_ELE"_s, BuildFiltroBrogliaccio(), nome);
}

// ---------------------------------------------------------------- after the selection

void TdmZunCURpt::ConfermaSelezione(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form, TZqClientDataSet *detail) {
  if (!form || form->ModalResult() != IDOK)
    zqAbort();
  // The rows of every person printed gather here; the layout sees those of
  // the current person through the link.
  detail->SetMasterSource(nullptr, QString(), QString());
  detail->Close();
  TZqQueryCollection shape;
  TZunUtil::LoadCommandText(u"QRY_CU_RPT_BRO"_s, shape, u"EXECUTE"_s);
  TZunUtil::FormatCollectionSql(shape, {u" AND 1 = 0"_s});
  shape.SetParam(u"IACOMID"_s, -1);
  shape.Open();
  copiaStruttura(shape, *detail);
  copiaStruttura(shape, *cdsLegenda);
  cdsLegenda->SetIndexFieldNames(u"COD_COMPENSO;COD_SOTTOCOMPENSO"_s);
  detail->SetIndexFieldNames(u"COD_COMPENSO;COD_SOTTOCOMPENSO"_s);
  AfterSelectForm(dataSet, form);
  detail->SetMasterSource(dataSet.DataSet, u"IACOMID"_s, u"IACOMID"_s);
}

void TdmZunCURpt::CaricaDettaglio(TZqClientDataSet &person, const QString &query, const QString &filtro,
                                  TZqClientDataSet &detail, bool legenda) {
  TZqQueryCollection righe;
  TZunUtil::LoadCommandText(query, righe, u"EXECUTE"_s);
  TZunUtil::FormatCollectionSql(righe, {filtro});
  righe.SetParam(u"IACOMID"_s, person.FieldByName(u"IACOMID"_s)->AsInteger());
  righe.Open();
  for (righe.First(); !righe.Eof(); righe.Next()) {
    detail.Append();
    for (int i = 0; i < righe.FieldCount(); ++i) {
      TZqField *f = righe.Fields(i);
      if (TZqField *t = detail.FindField(f->FieldName()))
        t->SetValue(f->IsNull() ? QVariant() : f->Value());
    }
    detail.Post();
    // The row as read: the detail's cursor follows its order and link.
    if (legenda)
      AccumulaLegenda(righe);
  }
}

void TdmZunCURpt::AccumulaLegenda(TZqClientDataSet &row) {
  if (!cdsLegenda->Active()) {
    copiaStruttura(row, *cdsLegenda);
    cdsLegenda->SetIndexFieldNames(u"COD_COMPENSO;COD_SOTTOCOMPENSO"_s);
  }
  const auto F = [](TZqClientDataSet &ds, const char *name) { return ds.FieldByName(QString::fromLatin1(name)); };
  const Currency lordo = F(row, "FVACRLORDO")->AsCurrency();
  const int tipo = F(row, "ICUTCID")->AsInteger();
  const int sotto = F(row, "ICUTSID")->AsInteger();
  // The sub-compensation's line, then its type's total, which "ZZZZ" sorts
  // after the type's sub-compensations.
  for (const int chiave : {sotto, 0}) {
    if (!cdsLegenda->Locate(u"ICUTCID;ICUTSID"_s, {tipo, chiave})) {
      cdsLegenda->Append();
      F(*cdsLegenda, "ICUTCID")->SetAsInteger(tipo);
      F(*cdsLegenda, "ICUTSID")->SetAsInteger(chiave);
      F(*cdsLegenda, "COD_COMPENSO")->SetAsString(F(row, "COD_COMPENSO")->AsString());
      F(*cdsLegenda, "DESC_COMPENSO")->SetAsString(F(row, "DESC_COMPENSO")->AsString());
      F(*cdsLegenda, "COD_SOTTOCOMPENSO")->SetAsString(chiave ? F(row, "COD_SOTTOCOMPENSO")->AsString() : u"ZZZZ"_s);
      F(*cdsLegenda, "DESC_SOTTOCOMPENSO")
          ->SetAsString(chiave ? F(row, "DESC_SOTTOCOMPENSO")->AsString() : u"Totale"_s);
      F(*cdsLegenda, "FVACRLORDO")->SetAsCurrency(Currency());
    } else {
      cdsLegenda->Edit();
    }
    F(*cdsLegenda, "FVACRLORDO")->SetAsCurrency(F(*cdsLegenda, "FVACRLORDO")->AsCurrency() + lordo);
    cdsLegenda->Post();
  }
}

// ---------------------------------------------------------------- outside-system file

void TdmZunCURpt::xrfFuoriSistemaBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  NomeReport = dataSet.objectName();
  cdsAFS->Close();
  TZunUtil::LoadCommandText(u"QRY_CUFS_AFS"_s, *cdsAFS, u"SELECT"_s);
  cdsAFS->SetParam(u"ICFSFID"_s, m_fileId);
  cdsAFS->Open();
  if (cdsAFS->IsEmpty())
    TdmZqRptFR::NienteDaStampare();
  if (form)
    form->SkipSelection();
}
