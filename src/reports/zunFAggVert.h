#pragma once
// The modal window of the grids that set one column on many rows: the frame
// named by the caller fills it, an information line and "OK" below. Each
// changed row is written as the user leaves it.

#include "ZqChildDBDA.h"

#include <QEventLoop>
#include <QPointer>

class QLabel;
class QPushButton;
class TZqClientDataSet;
class TfrZunAggVert;

class TfmzunAggVert : public TfmZqChildDBDA {
  Q_OBJECT
public:
  explicit TfmzunAggVert(QWidget *parent = nullptr);
  ~TfmzunAggVert() override;

  // Shows the frame of that class in the window, modally, on the caller's
  // parameter record (its field CAMPOBOOLEANO names a tick column, captioned
  // `titoloSpunta`); the frame's rows are closed when the window closes.
  static void Execute(const QString &caption, const QString &frameClass, const QString &info, TZqClientDataSet *params,
                      const QString &titoloSpunta = QStringLiteral("Spunta"));
  // The window being shown, null when none.
  static TfmzunAggVert *Corrente();

  TfrZunAggVert *Frame() const { return m_frame; }
  QLabel *laInfo;
  QPushButton *buOk;

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  void buildFrame(const QString &frameClass);
  TfrZunAggVert *m_frame = nullptr;
  QWidget *paFrame;
  QPointer<QEventLoop> m_loop;
  bool m_aperto = false;
};
