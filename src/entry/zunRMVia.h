#pragma once
// The trips register: destination, departure and return with their times,
// for a trip abroad the foreign destination and the border crossings, and
// the durations in Italy and abroad, computed ("Ri&calcola") and open to
// correction. Times are kept in minutes and edited as hours and minutes.
// Entering an empty border date of a trip abroad presets it.

#include "ZunRDBRWGridES.h"

#include <QDate>
#include <QMap>

class QPushButton;
class TZqDBEdit;
class TZqDBLookupEdit;

class TfrzunMvia : public TfrZunDBRWGridES {
  Q_OBJECT
public:
  explicit TfrzunMvia(QWidget *parent = nullptr);
  ~TfrzunMvia() override;
  // The trips departing from the first to the last day.
  void Open(const QDate &inizio, const QDate &fine);
  // The durations of the current trip from its dates and times.
  void Calcola();
  TZqDBEdit *Edit(const QString &field) const { return m_edits.value(field); }
  TZqDBLookupEdit *edStatoEstero;
  QPushButton *btnRicalcola;

  // The checks of a trip about to be written (EMevWarning), its times back
  // in minutes; a new trip without durations gets them computed.
  static void ControllaViaggio(TZqClientDataSet &ds);
  static void CalcolaDurate(TZqClientDataSet &ds);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // Entering an empty border date of a trip abroad presets it: the way out to
  // the departure date, the way back to the return date.
  void presetConfine(bool andata);
  QMap<QString, TZqDBEdit *> m_edits;
};
