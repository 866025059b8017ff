#include "zunROetb.h"
#include "MevCExcept.h"
#include "ZqCurrency.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunCContesto.h"
#include "zunUDeltaValue.h"

#include "ZqExceptions.h"
#include "ZqMessages.h"

#include <QAction>
#include <QDate>

namespace {
QString nn(int n) {
  return QString::asprintf("%.2d", n);
}
} // namespace

TfrZunOetb::TfrZunOetb(QWidget *parent) : TfrZunDBRWGridES(parent) {
  setObjectName(QStringLiteral("frZunOetb"));
  acDuplica->setVisible(true);
  SetActionHandler(QStringLiteral("acInsert"), [this] { ScegliQualifica(); });
  xqcMain->BeforeUpdateRecord = [this](TZqQueryCollection &, TZqClientDataSet &delta, TZqUpdateKind kind,
                                       bool &applied) {
    saveRow(delta, int(kind));
    applied = true;
  };
  xqcMain->BeforeDelete = [](TZqClientDataSet &) {
    if (ZqMessageDlg(zunDeleteConfirmText(), TZqMsgDlgType::Confirmation, mbYes | mbNo, mbNo) != IDYES)
      zqAbort();
  };
}

TfrZunOetb::~TfrZunOetb() {
  xqcMain->BeforeUpdateRecord = nullptr;
  xqcMain->BeforeDelete = nullptr;
}

void TfrZunOetb::OpenMain(const QString &keyField, const QVariant &key, bool force) {
  Q_UNUSED(keyField);
  if (!force && xqcMain->Active() && !xqcMain->IsEmpty() && m_key == key)
    return;
  if (xqcMain->Active())
    xqcMain->CheckBrowseMode();
  xqcMain->Close();
  m_key = key;
  TZqQuery cols;
  TZunUtil::LoadSql(QStringLiteral("QRY_OECO_OETB"), cols);
  cols.SetParam(QStringLiteral("IOEPAID"), key);
  cols.Exec();
  QString columns;
  QStringList labels;
  m_colIds.clear();
  while (cols.Next()) {
    const int n = int(m_colIds.size()) + 1;
    m_colIds << cols.Value(0).toInt();
    labels << cols.Value(1).toString();
    columns += QStringLiteral(",") + QString::number(m_colIds.last()) + QStringLiteral(" AS IOECOID") + nn(n) +
               QStringLiteral(",CAST(NULL AS INTEGER) AS IOETBID") + nn(n) +
               QStringLiteral(",CAST(0 As  NUMERIC(11,2)) As FOETBIMPORTO") + nn(n);
  }
  m_colonne = int(m_colIds.size());
  xqcMain->SetSQL(
      TZunUtil::FormatSql(TZunUtil::GetSql(QStringLiteral("QRY_OETB"), QStringLiteral("SELECT")), {columns}));
  xqcMain->SetParam(QStringLiteral("IOEPAID"), key);
  xqcMain->Open();
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqFieldDef &def = xqcMain->Fields(i)->Def();
    def.required = false;
    def.visible = false;
  }
  fillRows();
  TZqFieldDef &desc = xqcMain->FieldByName(QStringLiteral("SQARSDESC"))->Def();
  desc.visible = true;
  desc.readOnly = true;
  desc.displayLabel = QStringLiteral("Qualifica");
  desc.displayWidth = 25;
  for (int n = 1; n <= m_colonne; ++n) {
    TZqFieldDef &def = xqcMain->FieldByName(QStringLiteral("FOETBIMPORTO") + nn(n))->Def();
    def.visible = true;
    def.displayLabel = labels.at(n - 1);
    def.displayWidth = 10;
    def.displayFormat = QStringLiteral("#,###.00");
    def.emptyWhenZero = true;
  }
  xqcMain->SetIndexFieldNames(QStringLiteral("IQARORDINE"));
  xqcMain->First();
  emit xqcMain->dataChanged();
  grDati->Refresh();
}

void TfrZunOetb::CloseMain() {
  xqcMain->Close();
  m_key = QVariant();
}

void TfrZunOetb::fillRows() {
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_OETB_VAL"), q);
  q.SetParam(QStringLiteral("IOEPAID"), m_key);
  q.SetParam(QStringLiteral("DATA"), QDate(zunAnnoCorrente(), 1, 1));
  TZqClientDataSet stored;
  q.OpenInto(stored);
  const bool autoApply = xqcMain->AutoApply;
  xqcMain->AutoApply = false;
  xqcMain->SetLogChanges(false);
  for (xqcMain->First(); !xqcMain->Eof(); xqcMain->Next()) {
    xqcMain->Edit();
    const QVariant qar = xqcMain->FieldByName(QStringLiteral("IQARID"))->Value();
    for (int n = 1; n <= m_colonne; ++n) {
      const QVariantList keys{m_colIds.at(n - 1), qar};
      bool found = false;
      for (stored.First(); !stored.Eof() && !found; stored.Next()) {
        if (stored.FieldByName(QStringLiteral("IOECOID"))->AsInteger() != m_colIds.at(n - 1))
          continue;
        const QVariant sq = stored.FieldByName(QStringLiteral("IQARID"))->Value();
        if ((sq.isNull() || !sq.isValid()) != (qar.isNull() || !qar.isValid()))
          continue;
        if (!sq.isNull() && sq.toInt() != qar.toInt())
          continue;
        found = true;
        xqcMain->FieldByName(QStringLiteral("IOETBID") + nn(n))
            ->SetValue(stored.FieldByName(QStringLiteral("IOETBID"))->Value());
        xqcMain->FieldByName(QStringLiteral("FOETBIMPORTO") + nn(n))
            ->SetAsCurrency(stored.FieldByName(QStringLiteral("FOETBIMPORTO"))->AsCurrency());
      }
      Q_UNUSED(keys);
    }
    xqcMain->Post();
  }
  xqcMain->MergeChangeLog();
  xqcMain->SetLogChanges(true);
  xqcMain->AutoApply = autoApply;
}

void TfrZunOetb::saveRow(TZqClientDataSet &delta, int kind) {
  QVariant qar = zunDeltaValue(delta, QStringLiteral("IQARID"));
  if (qar.isValid() && !qar.isNull() && qar.toInt() == 0)
    qar = QVariant();
  for (int n = 1; n <= m_colonne; ++n) {
    const QVariant idv = zunDeltaValue(delta, QStringLiteral("IOETBID") + nn(n));
    const int id = idv.isValid() && !idv.isNull() ? idv.toInt() : 0;
    TZqQuery q(xqcMain->Connection());
    if (kind == int(TZqUpdateKind::Delete)) {
      if (id < 1)
        continue;
      q.SetSQL(TZunUtil::GetSql(QStringLiteral("QRY_OETB"), QStringLiteral("DELETE")));
      q.SetParam(QStringLiteral("IOETBID"), id);
      q.Exec();
      continue;
    }
    const QVariant v = zunDeltaValue(delta, QStringLiteral("FOETBIMPORTO") + nn(n));
    const Currency amount = v.isValid() && !v.isNull() ? v.value<Currency>() : Currency();
    if (amount < Currency())
      throw EMevWarning(QStringLiteral("L'importo orario non può essere negativo."));
    if (id < 1) {
      if (amount <= Currency())
        continue;
      const qint64 newId = xqcMain->GenerateID(QStringLiteral("TOETB_TABOREECC"));
      q.SetSQL(TZunUtil::GetSql(QStringLiteral("QRY_OETB"), QStringLiteral("INSERT")));
      q.SetParam(QStringLiteral("IOETBID"), newId);
      q.SetParam(QStringLiteral("IOECOID"), m_colIds.at(n - 1));
      q.SetParam(QStringLiteral("IQARID"), qar);
      q.SetParam(QStringLiteral("FOETBIMPORTO"), QVariant::fromValue(amount));
      q.Exec();
    } else {
      q.SetSQL(TZunUtil::GetSql(QStringLiteral("QRY_OETB"), QStringLiteral("UPDATE")));
      q.SetParam(QStringLiteral("IOETBID"), id);
      q.SetParam(QStringLiteral("FOETBIMPORTO"), QVariant::fromValue(amount));
      q.Exec();
    }
  }
}

void TfrZunOetb::AggiungiQualifica(int qarId, const QString &desc) {
  dsMain->Append();
  xqcMain->FieldByName(QStringLiteral("IQARID"))->SetAsInteger(qarId);
  TZqFieldDef &d = xqcMain->FieldByName(QStringLiteral("SQARSDESC"))->Def();
  const bool ro = d.readOnly;
  d.readOnly = false;
  xqcMain->FieldByName(QStringLiteral("SQARSDESC"))->SetAsString(desc);
  d.readOnly = ro;
  for (int n = 1; n <= m_colonne; ++n)
    xqcMain->FieldByName(QStringLiteral("IOECOID") + nn(n))->SetAsInteger(m_colIds.at(n - 1));
  grDati->setFocus();
}

bool TfrZunOetb::CanDuplicateField(TZqField *field) {
  // Only the amounts: the qualification is chosen anew, and an id of a stored
  // amount copied would have the copy overwrite the original's amounts.
  return field && field->FieldName().startsWith(QStringLiteral("FOETBIMPORTO"), Qt::CaseInsensitive);
}

bool TfrZunOetb::ScegliQualifica() {
  if (!m_key.isValid())
    return false;
  const QString sql = TZunUtil::FormatSql(TZunUtil::GetSql(QStringLiteral("QRY_OETB_QAR"), QStringLiteral("RICERCA")),
                                          {QString::number(m_key.toInt())});
  const qint64 id = ShowSearch(sql, -1, nullptr, false);
  if (id <= 0)
    return false;
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT SQARSDESC FROM TQAR_QUALIFICHE WHERE IQARID = :IQARID"));
  q.SetParam(QStringLiteral("IQARID"), id);
  q.Exec();
  AggiungiQualifica(int(id), q.Next() ? q.Value(0).toString() : QString());
  return true;
}
