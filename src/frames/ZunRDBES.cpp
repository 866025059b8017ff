#include "ZunRDBES.h"
#include "MevCExcept.h"
#include "ZqDataSource.h"
#include "ZqDbErrors.h"
#include "ZqDisplayFormat.h"
#include "ZqDmConnection.h"
#include "ZqExceptions.h"
#include "ZqImages.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZunUUtil.h"
#include "zunUProgramma.h"

#include <QAction>
#include <QRegularExpression>
#include <memory>

QString zunDeleteConfirmText() {
  return QStringLiteral("Cancellare l'elemento selezionato?");
}

TfrZunDBES::TfrZunDBES(QWidget *parent) : TfrZqBase(parent) {
  xqcMain = new TZqQueryCollection(this);
  xqcMain->setObjectName(QStringLiteral("xqcMain"));
  if (TzunProgramma::Connessione)
    xqcMain->SetConnection(TzunProgramma::Connessione->Connection());
  xqcMain->AutoApply = true;
  dsMain = new TZqDataSource(this);
  dsMain->setObjectName(QStringLiteral("dsMain"));
  dsMain->SetDataSet(xqcMain);
  AddDataSetActions(dsMain);
  // The delete of the frame: its guards and the text of a refusal.
  SetActionHandler(QStringLiteral("acDelete"), [this] { DeleteMain(); });
  acDuplica = AddAction(QStringLiteral("acDuplica"), QStringLiteral("&Duplica"), QStringLiteral("Duplica riga"),
                        QKeySequence(Qt::Key_F3), [this] { Duplicate(); });
  acDuplica->setIcon(zqDefaultImage(QStringLiteral("DUPLICAZIONE")));
  acDuplica->setVisible(false);
  xqcMain->BeforeDelete = [this](TZqClientDataSet &ds) { beforeDelete(ds); };
  xqcMain->AfterCancel = [this](TZqClientDataSet &) {
    if (!m_deferApply)
      CancelMain();
  };
  connect(dsMain, &TZqDataSource::dataChanged, this, [this] { acDuplica->setEnabled(xqcMain->Active()); });
  acDuplica->setEnabled(false);
}

TfrZunDBES::~TfrZunDBES() {
  disconnect(dsMain, nullptr, this, nullptr);
  xqcMain->BeforeDelete = nullptr;
  xqcMain->AfterCancel = nullptr;
}

void TfrZunDBES::SetDeferApply(bool on) {
  m_deferApply = on;
  xqcMain->AutoApply = !on;
}

void TfrZunDBES::beforeDelete(TZqClientDataSet &ds) {
  if (!SeededKeyField.isEmpty()) {
    const qint64 id = ds.FieldByName(SeededKeyField)->AsLargeInt();
    if (id > 0 && id < 1000000)
      throw EMevWarning(QStringLiteral("Dato precaricato non eliminabile !"));
  }
  if (ZqMessageDlg(zunDeleteConfirmText(), TZqMsgDlgType::Confirmation, mbYes | mbNo, mbNo) != IDYES)
    zqAbort();
}

void TfrZunDBES::DeleteMain() {
  if (!xqcMain->Active() || xqcMain->IsEmpty())
    return;
  // Only rows that others still refer to are "related data"; any other
  // refusal (a row locked by another desk, a check of the rows written with
  // this one) is told as it is.
  try {
    dsMain->Delete();
  } catch (const EZqRowInUse &e) {
    if (m_deferApply)
      throw;
    {
      const auto *detail = dynamic_cast<const TZqEngineDetail *>(&e);
      throw EZqKeyRefused(GetDeleteErrorText() + QStringLiteral("\r\n\r\n") + e.message(),
                          detail ? detail->EngineText() : QString());
    }
  }
}

QString TfrZunDBES::GetDeleteErrorText() {
  return QStringLiteral("Impossibile eseguire la cancellazione in quanto esistono dati correlati:");
}

void TfrZunDBES::ApplyMain() {
  if (!xqcMain->Active() || xqcMain->ChangeCount() == 0)
    return;
  bool deletes = false;
  {
    std::unique_ptr<TZqClientDataSet> delta = xqcMain->Delta();
    for (delta->First(); !delta->Eof() && !deletes; delta->Next())
      deletes = delta->UpdateStatus() == TZqUpdateStatus::Deleted;
  }
  try {
    xqcMain->ApplyUpdates();
  } catch (const EZqRowInUse &e) {
    if (!deletes)
      throw;
    xqcMain->CancelUpdates();
    {
      const auto *detail = dynamic_cast<const TZqEngineDetail *>(&e);
      throw EZqKeyRefused(GetDeleteErrorText() + QStringLiteral("\r\n\r\n") + e.message(),
                          detail ? detail->EngineText() : QString());
    }
  } catch (const EZqError &) {
    if (deletes)
      xqcMain->CancelUpdates();
    throw;
  }
}

void TfrZunDBES::CancelMain() {
  if (xqcMain->Active() && xqcMain->ChangeCount() > 0)
    xqcMain->CancelUpdates();
}

void TfrZunDBES::UseNewIds() {
  xqcMain->BeforeUpdateRecord = [this](TZqQueryCollection &qc, TZqClientDataSet &delta, TZqUpdateKind kind, bool &) {
    if (kind != TZqUpdateKind::Insert || delta.FieldCount() == 0)
      return;
    const qint64 id = qc.GenerateID(Generator);
    delta.Edit();
    delta.Fields(0)->SetValue(id);
    delta.Post();
  };
}

qint64 TfrZunDBES::GenerateId(const QString &generator) {
  return xqcMain->GenerateID(generator);
}

bool TfrZunDBES::IsKeyField(TZqField *field) {
  if (!field)
    return false;
  return (field->Def().providerFlags & pfInKey) || field->Index() == 0;
}

bool TfrZunDBES::CanDuplicateField(TZqField *field) {
  // A copied key would point the next row at this row's record: keys never go.
  return field && !field->FieldName().isEmpty() && (field->Def().providerFlags & pfInUpdate) && !IsKeyField(field);
}

void TfrZunDBES::Duplicate() {
  if (!xqcMain->Active())
    return;
  if (xqcMain->State() != TZqDataSetState::Browse)
    dsMain->Post();
  if (xqcMain->IsEmpty())
    return;
  QList<QPair<QString, QVariant>> kept;
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqField *f = xqcMain->Fields(i);
    if (CanDuplicateField(f))
      kept << qMakePair(f->FieldName(), f->Value());
  }
  if (!DuplicateTarget())
    return;
  for (const auto &k : std::as_const(kept))
    xqcMain->FieldByName(k.first)->SetValue(k.second);
}

bool TfrZunDBES::DuplicateTarget() {
  if (DuplicateAsNew()) {
    xqcMain->Insert();
    return true;
  }
  if (xqcMain->RecNo() >= xqcMain->RecordCount())
    return false;
  xqcMain->Next();
  xqcMain->Edit();
  return true;
}

void TfrZunDBES::OpenMain(const QString &keyField, const QVariant &key, bool force) {
  TMevDataSet::OpenByKey(*xqcMain, keyField, force, key);
}

void TfrZunDBES::CloseMain() {
  xqcMain->Close();
}

bool TfrZunDBES::BeforeSearch(bool ask, TfmZqSearch *search) {
  Q_UNUSED(ask);
  TZunUtil::SetupSearchColumns(search, false);
  return true;
}

QString TfrZunDBES::SearchText(const QString &sql) {
  QString text = sql;
  static const QRegularExpression orderBy(QStringLiteral("\\bORDER\\s+BY\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression where(QStringLiteral("\\bWHERE\\s+##WHERE##"),
                                        QRegularExpression::CaseInsensitiveOption);
  QRegularExpressionMatch m = orderBy.match(text);
  if (m.hasMatch())
    text.truncate(m.capturedStart());
  m = where.match(text);
  if (m.hasMatch())
    text.truncate(m.capturedStart());
  return text.trimmed() + QStringLiteral(" ORDER BY ##ORDERBY##");
}

qint64 TfrZunDBES::ShowSearch(const QString &sql, qint64 currentId, TfmZqSearch *search, bool ask) {
  std::unique_ptr<TfmZqSearch> own;
  if (!search) {
    own = std::make_unique<TfmZqSearch>(this);
    search = own.get();
  }
  search->SetConnection(xqcMain->Connection());
  search->SetSQL(SearchText(sql));
  search->SetSearchWidth(600);
  search->SetCurrentId(currentId);
  if (!BeforeSearch(ask, search))
    return -1;
  if (!search->Execute())
    return -1;
  bool ok = false;
  const qint64 key = search->Result().toLongLong(&ok);
  if (!ok)
    return -1;
  if (ask && key > 0 && xqcMain->State() == TZqDataSetState::Browse)
    xqcMain->Edit();
  return key;
}

void TfrZunDBES::SetProviderFlags(TZqClientDataSet &ds, int flags) {
  for (int i = 0; i < ds.FieldCount(); ++i) {
    TZqFieldDef &def = ds.Fields(i)->Def();
    def.providerFlags = flags;
    def.required = false;
  }
  if (ds.FieldCount() > 0)
    ds.Fields(0)->Def().providerFlags |= pfInUpdate | pfInWhere | pfInKey;
}

void TfrZunDBES::SetCurrencyFormat(TZqClientDataSet &ds) {
  for (int i = 0; i < ds.FieldCount(); ++i) {
    TZqFieldDef &def = ds.Fields(i)->Def();
    if (def.type == TZqFieldType::Currency) {
      def.displayFormat = QStringLiteral("#,##0.00");
      def.emptyWhenZero = true;
    }
  }
}

QString TfrZunDBES::GetTestoImporto(const TZqField *field) {
  if (!field || field->IsNull())
    return QString();
  const TZqFieldDef &def = field->Def();
  const QString format = def.displayFormat.isEmpty() ? QStringLiteral("#,##0.00") : def.displayFormat;
  if (def.type == TZqFieldType::Currency) {
    const Currency v = field->AsCurrency();
    return v.isZero() ? QString() : zqFormatCurrency(v, format);
  }
  const double v = field->AsFloat();
  return v == 0 ? QString() : zqFormatFloat(v, format);
}

void TfrZunDBES::NoThousandsSetText(TZqField *field, const QString &text) {
  QString t = text;
  t.remove(QLatin1Char('.'));
  if (t.trimmed().isEmpty())
    field->Clear();
  else
    field->SetValue(t);
}
