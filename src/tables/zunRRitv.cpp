#include "zunRRitv.h"
#include "MevCExcept.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunCFamiglieCompenso.h"

#include <QAction>

namespace {

// The accounting kind of the various withholdings the office adds.
constexpr int kTvcoAltreRitenute = 4;

const char *const kRateFields[] = {"FRITVALIQUOTA", "LRITVDECRIMPIRPEF", "LRITVSINDACALE"};

} // namespace

TfrzunRitv::TfrzunRitv(QWidget *parent) : TfrZunListaDettaglioES(parent) {
  setObjectName(QStringLiteral("frzunRitv"));
  Caption = QStringLiteral("Ritenute varie");
  AddDetailEdit(QStringLiteral("IRITVUSERCODE"), QStringLiteral("Codice"), 80);
  AddDetailEdit(QStringLiteral("SRITVSDESC"), QStringLiteral("Sigla"), 200);
  AddDetailEdit(QStringLiteral("SRITVLDESC"), QStringLiteral("Descrizione"), 480);
  AddDetailEdit(QStringLiteral("FRITVALIQUOTA"), QStringLiteral("Aliquota %"), 80)->setAlignment(Qt::AlignRight);
  AddDetailCheck(QStringLiteral("LRITVDECRIMPIRPEF"), QStringLiteral("Decrementa imponibile IRPEF"));
  AddDetailCheck(QStringLiteral("LRITVSINDACALE"), QStringLiteral("Sindacale"));
  Detail().Stretch();
  Generator = QStringLiteral("TRITV_RITVARIE");
  SeededKeyField = QStringLiteral("IRITVID");
  xqcMain->OnNewRecord = [this](TZqClientDataSet &ds) {
    // A new type is the office's own: its rate and flags are free.
    for (const char *f : kRateFields)
      ds.FieldByName(QString::fromLatin1(f))->Def().readOnly = false;
    ds.FieldByName(QStringLiteral("IRITVUSERCODE"))->SetAsInteger(NewCode());
    ds.FieldByName(QStringLiteral("ITVCOID"))->SetAsInteger(kTvcoAltreRitenute);
    ds.FieldByName(QStringLiteral("LRITVDECRIMPIRPEF"))->SetAsInteger(0);
    ds.FieldByName(QStringLiteral("LRITVSINDACALE"))->SetAsInteger(0);
  };
  xqcMain->AfterInsert = [this](TZqClientDataSet &) { lockSeeded(); };
  xqcMain->AfterScroll = [this](TZqClientDataSet &) {
    lockSeeded();
    emit TipoCambiato();
  };
  xqcMain->AfterPost = [this](TZqClientDataSet &) { emit TipoCambiato(); };
  xqcMain->BeforePost = [this](TZqClientDataSet &ds) { checkRow(ds); };
  xqcMain->BeforeExecute = [](TZqQueryCollection &, TZqQueryProp &prop) {
    if (prop.Kind == int(TZqUpdateKind::Insert))
      prop.SetValue(QStringLiteral("ITVCOID"), kTvcoAltreRitenute);
  };
}

void TfrzunRitv::OpenTable() {
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(QStringLiteral("QRY_RITV"), *xqcMain);
  UseNewIds();
  xqcMain->Open();
  SetProviderFlags(*xqcMain, pfInUpdate);
  SetListColumns({{"IRITVUSERCODE", "Codice", 70}, {"SRITVSDESC", "Sigla", 140}, {"SRITVLDESC", "Descrizione", 320}});
  const struct {
    const char *field, *caption;
  } labels[] = {{"FRITVALIQUOTA", "Aliquota %"},
                {"LRITVDECRIMPIRPEF", "Decrementa imponibile IRPEF"},
                {"LRITVSINDACALE", "Sindacale"}};
  for (const auto &l : labels)
    xqcMain->FieldByName(QString::fromLatin1(l.field))->Def().displayLabel = QString::fromLatin1(l.caption);
  TZqFieldDef &rate = xqcMain->FieldByName(QStringLiteral("FRITVALIQUOTA"))->Def();
  rate.displayFormat = QStringLiteral("0.000");
  rate.emptyWhenZero = true;
  emit xqcMain->dataChanged();
  xqcMain->First();
  lockSeeded();
  grDati->Refresh();
  emit TipoCambiato();
}

bool TfrzunRitv::RateEditable() const {
  if (!xqcMain->Active() || xqcMain->IsEmpty())
    return false;
  return xqcMain->State() == TZqDataSetState::Insert ||
         !IsSeeded(xqcMain->FieldByName(QStringLiteral("IRITVID"))->AsLargeInt());
}

void TfrzunRitv::lockSeeded() {
  const bool editable = RateEditable();
  for (const char *f : kRateFields)
    xqcMain->FieldByName(QString::fromLatin1(f))->Def().readOnly = !editable;
  // The detail shows which of them can be changed.
  if (auto *rate = qobject_cast<TZqDBEdit *>(DetailControl(QStringLiteral("FRITVALIQUOTA"))))
    rate->setReadOnly(!editable);
  for (const char *f : {"LRITVDECRIMPIRPEF", "LRITVSINDACALE"})
    if (auto *check = qobject_cast<TZqDBCheckBox *>(DetailControl(QString::fromLatin1(f))))
      check->SetReadOnly(!editable);
}

int TfrzunRitv::NewCode() {
  TZqQuery q(xqcMain->Connection());
  TZunUtil::LoadSql(QStringLiteral("QRY_RITV_NEW_CODE"), q);
  q.Exec();
  return (q.Next() ? q.Value(0).toInt() : 0) + 10;
}

void TfrzunRitv::checkRow(TZqClientDataSet &ds) {
  if (ds.FieldByName(QStringLiteral("IRITVUSERCODE"))->IsNull())
    throw EMevWarning(QStringLiteral("Il campo è obbligatorio."));
  const double rate = ds.FieldByName(QStringLiteral("FRITVALIQUOTA"))->AsFloat();
  if (!(rate >= 0.0 && rate <= 100.0))
    throw EMevWarning(QStringLiteral("Il campo \"Aliquota %\" deve essere compreso tra 0 e 100."));
}

// ---- the salary items of a type

TfrZunRiva::TfrZunRiva(QWidget *parent) : TfrZunDBRWGridES(parent) {
  setObjectName(QStringLiteral("frZunRiva"));
  Generator = QStringLiteral("TRIVA_APPLRITVARIE");
  for (const char *name : {"acInsert", "acDelete"})
    if (QAction *a = Action(QString::fromLatin1(name))) {
      a->setVisible(false);
      a->setEnabled(false);
    }
  xqcMain->BeforeInsert = [](TZqClientDataSet &) { zqAbort(); };
  xqcMain->BeforeDelete = [](TZqClientDataSet &) { zqAbort(); };
  // A line without its stored row gets one; the others are updated.
  xqcMain->BeforeUpdateRecord = [this](TZqQueryCollection &qc, TZqClientDataSet &delta, TZqUpdateKind kind,
                                       bool &applied) {
    if (kind != TZqUpdateKind::Update)
      return;
    applied = true;
    QVariant applicata = delta.FieldByName(QStringLiteral("LRIVAAPPLICATA"))->NewValue();
    if (zqIsUnassigned(applicata))
      applicata = delta.FieldByName(QStringLiteral("LRIVAAPPLICATA"))->OldValue();
    const qint64 id = delta.FieldByName(QStringLiteral("IRIVAID"))->OldValue().toLongLong();
    TZqQuery q(qc.Connection());
    if (id > 0) {
      TZunUtil::LoadSql(QStringLiteral("QRY_RIVA"), q, 0, QStringLiteral("UPDATE"));
      q.SetParam(QStringLiteral("IRIVAID"), id);
    } else {
      const qint64 newId = GenerateId(Generator);
      TZunUtil::LoadSql(QStringLiteral("QRY_RIVA"), q, 0, QStringLiteral("INSERT"));
      q.SetParam(QStringLiteral("AXGENID"), newId);
      q.SetParam(QStringLiteral("ICOMRID"), delta.FieldByName(QStringLiteral("COMR_ICOMRID"))->OldValue());
      q.SetParam(QStringLiteral("IRITVID"), delta.FieldByName(QStringLiteral("IRITVID"))->OldValue());
      delta.Edit();
      delta.FieldByName(QStringLiteral("IRIVAID"))->SetValue(newId);
      delta.Post();
    }
    q.SetParam(QStringLiteral("LRIVAAPPLICATA"), applicata.isNull() ? QVariant(0) : applicata);
    q.Exec();
  };
}

void TfrZunRiva::OpenMain(const QString &keyField, const QVariant &key, bool force) {
  if (xqcMain->Active() && xqcMain->State() != TZqDataSetState::Browse) {
    if (ZqMessageDlg(QStringLiteral("Salvare le modifiche correnti ?"), TZqMsgDlgType::Confirmation, mbYes | mbNo,
                     mbYes) == IDYES)
      dsMain->Post();
    else
      dsMain->Cancel();
  }
  if (!key.isValid() || key.isNull()) {
    xqcMain->Close();
    return;
  }
  if (xqcMain->SQL().isEmpty())
    TZunUtil::LoadQueryCollection(QStringLiteral("QRY_RIVA"), *xqcMain);
  xqcMain->SetParam(QStringLiteral("ICOSID"), COS_STIPENDIO);
  TfrZunDBRWGridES::OpenMain(keyField, key, force);
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqFieldDef &def = xqcMain->Fields(i)->Def();
    def.required = false;
    def.visible = false;
  }
  // Only the item and the tick are written.
  TZqFieldDef &desc = xqcMain->FieldByName(QStringLiteral("SCOMRLDESC"))->Def();
  desc.visible = true;
  desc.readOnly = true;
  desc.displayLabel = QStringLiteral("Voce stipendiale");
  desc.displayWidth = 45;
  TZqFieldDef &tick = xqcMain->FieldByName(QStringLiteral("LRIVAAPPLICATA"))->Def();
  tick.visible = true;
  tick.displayLabel = QStringLiteral("Applica ritenuta");
  tick.displayWidth = 14;
  emit xqcMain->dataChanged();
  xqcMain->First();
  grDati->Refresh();
}
