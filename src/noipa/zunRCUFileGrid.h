#pragma once
// The grid of a kind of NoiPA file: one read-only row per file, the file's
// actions on a toolbar above it, the legend of the send states below it, and
// the state column drawn as the state's icon. Files are never typed in: the
// grid's own insert, edit, save and cancel are hidden.

#include "ZunRDBRWGridES.h"

#include <QList>

class QAction;
class QToolBar;
class TfrZunCUStato;

class TfrZunCUFileGrid : public TfrZunDBRWGridES {
  Q_OBJECT
public:
  explicit TfrZunCUFileGrid(QWidget *parent = nullptr);

  QToolBar *tbFile;
  TfrZunCUStato *frLegenda;

protected:
  void AggiungiAzioniFile(const QList<QAction *> &actions);
  // The column of the state field shows the state's icon, no text.
  void MostraIconaStato(const QString &statoField);
};
