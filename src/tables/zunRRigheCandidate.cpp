#include "zunRRigheCandidate.h"
#include "MevCExcept.h"
#include "ZqDBGrid.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunUDeltaValue.h"

#include <QAction>

TfrZunRigheCandidate::TfrZunRigheCandidate(const QString &query, const QString &keyField, const QString &generator,
                                           QWidget *parent)
    : TfrZunDBRWGridES(parent), m_query(query), m_keyField(keyField) {
  Generator = generator;
  for (const char *a : {"acInsert", "acDelete"})
    if (QAction *act = Action(QString::fromLatin1(a)))
      act->setVisible(false);
  SetActionHandler(QStringLiteral("acInsert"), [] {});
  SetActionHandler(QStringLiteral("acDelete"), [] {});
  xqcMain->BeforeInsert = [](TZqClientDataSet &) { throw EZqAbort(); };
  xqcMain->BeforeDelete = [](TZqClientDataSet &) { throw EZqAbort(); };
  // A value out of its range never reaches the database: the line stays in edit.
  xqcMain->BeforePost = [this](TZqClientDataSet &ds) { checkRow(ds); };
  xqcMain->BeforeUpdateRecord = [this](TZqQueryCollection &, TZqClientDataSet &delta, TZqUpdateKind kind,
                                       bool &applied) {
    if (kind == TZqUpdateKind::Update)
      saveRow(delta);
    applied = true;
  };
  // A line just inserted keeps its new key: the next change updates it.
  xqcMain->AfterApplyUpdates = [this](TZqClientDataSet &) {
    if (m_newId <= 0)
      return;
    const qint64 id = m_newId;
    m_newId = 0;
    const bool autoApply = xqcMain->AutoApply;
    xqcMain->AutoApply = false;
    xqcMain->SetLogChanges(false);
    TZqFieldDef &def = xqcMain->FieldByName(m_keyField)->Def();
    const bool ro = def.readOnly;
    def.readOnly = false;
    xqcMain->Edit();
    xqcMain->FieldByName(m_keyField)->SetValue(id);
    xqcMain->Post();
    def.readOnly = ro;
    xqcMain->MergeChangeLog();
    xqcMain->SetLogChanges(true);
    xqcMain->AutoApply = autoApply;
  };
}

TfrZunRigheCandidate::~TfrZunRigheCandidate() {
  xqcMain->BeforeInsert = nullptr;
  xqcMain->BeforeDelete = nullptr;
  xqcMain->BeforePost = nullptr;
  xqcMain->BeforeUpdateRecord = nullptr;
  xqcMain->AfterApplyUpdates = nullptr;
}

void TfrZunRigheCandidate::OpenMain(const QString &keyField, const QVariant &key, bool force) {
  if (!force && xqcMain->Active() && !xqcMain->IsEmpty() && m_key == key)
    return;
  if (xqcMain->Active())
    xqcMain->CheckBrowseMode();
  xqcMain->Close();
  m_keyName = keyField;
  m_key = key;
  if (xqcMain->SQL().isEmpty())
    TZunUtil::LoadQueryCollection(m_query, *xqcMain);
  for (auto it = ParametriSelect.constBegin(); it != ParametriSelect.constEnd(); ++it)
    xqcMain->SetParam(it.key(), it.value());
  xqcMain->SetParam(keyField, key);
  xqcMain->Open();
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqFieldDef &def = xqcMain->Fields(i)->Def();
    def.required = false;
    def.visible = false;
    def.readOnly = true;
  }
  for (const Campo &c : std::as_const(Campi)) {
    TZqFieldDef &def = xqcMain->FieldByName(c.field)->Def();
    def.visible = true;
    def.readOnly = !c.edit;
    def.displayLabel = c.label;
    def.displayWidth = c.width;
    if (def.type == TZqFieldType::Currency || def.type == TZqFieldType::Float) {
      def.displayFormat = def.type == TZqFieldType::Currency ? QStringLiteral("#,##0.00") : QStringLiteral("0.##");
      def.emptyWhenZero = true;
    }
  }
  xqcMain->First();
  emit xqcMain->dataChanged();
  grDati->Refresh();
}

void TfrZunRigheCandidate::CloseMain() {
  xqcMain->Close();
  m_key = QVariant();
}

void TfrZunRigheCandidate::checkRow(TZqClientDataSet &ds) {
  for (const Campo &c : std::as_const(Campi)) {
    if (!c.edit || (!c.minimo && !c.massimo))
      continue;
    TZqField *f = ds.FieldByName(c.field);
    if (f->IsNull())
      continue;
    const double v = f->AsFloat();
    const bool sotto = c.minimo && v < *c.minimo;
    const bool sopra = c.massimo && v > *c.massimo;
    if (!sotto && !sopra)
      continue;
    if (c.minimo && c.massimo)
      throw EMevWarning(QStringLiteral("Il valore di \"%1\" deve essere compreso tra %2 e %3.")
                            .arg(c.label, QString::number(*c.minimo), QString::number(*c.massimo)));
    if (c.minimo && *c.minimo == 0)
      throw EMevWarning(QStringLiteral("Il valore di \"%1\" non può essere negativo.").arg(c.label));
    if (c.minimo)
      throw EMevWarning(
          QStringLiteral("Il valore di \"%1\" non può essere minore di %2.").arg(c.label, QString::number(*c.minimo)));
    throw EMevWarning(
        QStringLiteral("Il valore di \"%1\" non può superare %2.").arg(c.label, QString::number(*c.massimo)));
  }
}

void TfrZunRigheCandidate::bindRow(TZqQuery &q, TZqClientDataSet &delta) {
  for (const QString &name : q.ParamNames()) {
    if (ParametriInsert.contains(name)) {
      q.SetParam(name, ParametriInsert.value(name));
      continue;
    }
    const QString field = Alias.value(name, name);
    if (name.compare(m_keyName, Qt::CaseInsensitive) == 0)
      q.SetParam(name, m_key);
    else if (delta.FindField(field))
      q.SetParam(name, zunDeltaValue(delta, field));
  }
}

void TfrZunRigheCandidate::saveRow(TZqClientDataSet &delta) {
  const QVariant id = zunDeltaValue(delta, m_keyField);
  TZqQuery q(xqcMain->Connection());
  if (id.isValid() && !id.isNull() && id.toLongLong() > 0) {
    q.SetSQL(TZunUtil::GetSql(m_query, QStringLiteral("UPDATE")));
    bindRow(q, delta);
    q.SetParam(m_keyField, id);
    q.Exec();
    return;
  }
  const qint64 newId = GenerateId(Generator);
  q.SetSQL(TZunUtil::GetSql(m_query, QStringLiteral("INSERT")));
  bindRow(q, delta);
  q.SetParam(QStringLiteral("AXGENID"), newId);
  q.Exec();
  m_newId = newId;
}
