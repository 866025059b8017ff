#pragma once
// What the main blocks of both programs share: the identity of the application
// and of its database, and the list of the global modules and windows, made in
// a fixed order (the connection and parameters modules first) and freed in the
// opposite one when the program ends.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

// Application name and title, the program identity the SQL texts are checked
// against, the reference folder and the default database.
void zunInitApplication(const QString &title);

class TzunModuliGlobali {
public:
  // Forgets the order of an earlier start and makes the connection and the
  // parameters modules, which every other module opens the database through.
  void CreateConnessione();
  // Makes each of the classes given, in their order.
  template <typename... T> void Make() { (MakeOne<T>(), ...); }
  // The engine's modules live as long as the program and are made on first
  // use: the main block makes them in their place of the order.
  template <typename T> void Touch(T *(*accessor)(), const char *name) {
    accessor();
    order_ << QString::fromLatin1(name);
  }
  // Frees what Make made, the last first.
  void FreeAll();
  // Object names of the created objects, in order of creation.
  QStringList Order() const { return order_; }

private:
  template <typename T> void MakeOne() {
    T *o = new T(nullptr);
    created_ << QPointer<QObject>(o);
    order_ << o->objectName();
  }

  QList<QPointer<QObject>> created_;
  QStringList order_;
};
