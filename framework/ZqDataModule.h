#pragma once
// Base of the program's data modules: a named object that owns its datasets and
// queries (as children) and lives as long as its owner keeps it.

#include <QObject>

class TdmZqDataModule : public QObject {
  Q_OBJECT
public:
  explicit TdmZqDataModule(QObject *owner = nullptr) : QObject(owner) {}
};
