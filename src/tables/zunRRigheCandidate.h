#pragma once
// A grid that lists every candidate line (every salary row, withholding or
// qualification) with or without a stored row: a changed line with a stored
// row is updated; one without is inserted with a new key, which the line then
// keeps. Lines are neither added nor removed here.

#include "ZunRDBRWGridES.h"

#include <QVariantMap>
#include <functional>
#include <optional>

class TZqQuery;

class TfrZunRigheCandidate : public TfrZunDBRWGridES {
  Q_OBJECT
public:
  struct Campo {
    QString field, label;
    int width; // in characters
    bool edit;
    // The accepted range of an editable number (none: any value).
    std::optional<double> minimo = std::nullopt, massimo = std::nullopt;
  };
  // `query`: the statement set (SELECT, INSERT with :AXGENID, UPDATE);
  // `keyField`: the stored row's key; `generator`: new keys.
  TfrZunRigheCandidate(const QString &query, const QString &keyField, const QString &generator,
                       QWidget *parent = nullptr);
  ~TfrZunRigheCandidate() override;

  QList<Campo> Campi;
  // Parameters of the SELECT besides the key; of the INSERT besides the line's fields.
  QVariantMap ParametriSelect;
  QVariantMap ParametriInsert;
  // The INSERT's parameters named after the line's fields ("ICOMRID" from "COMR_ICOMRID").
  QMap<QString, QString> Alias;

  void OpenMain(const QString &keyField, const QVariant &key, bool force) override;
  void CloseMain() override;
  QVariant CurrentKey() const { return m_key; }

private:
  void checkRow(TZqClientDataSet &ds);
  void saveRow(TZqClientDataSet &delta);
  void bindRow(TZqQuery &q, TZqClientDataSet &delta);
  QString m_query, m_keyField;
  QVariant m_key;
  QString m_keyName;
  qint64 m_newId = 0;
};
