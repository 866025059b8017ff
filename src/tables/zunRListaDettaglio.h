#pragma once
// A table frame in two pages: the list of the rows ("Elenco", a read-only
// grid of a few columns) and the detail of the current row ("Dettaglio",
// one labelled control per field). A double click on a row, or a new row,
// shows the detail; every post and delete is written at once, as in the
// other table frames.

#include "ZqFormBuilder.h"
#include "ZunRDBRWGridES.h"

class QTabWidget;
class TZqDBCheckBox;
class TZqDBEdit;

class TfrZunListaDettaglioES : public TfrZunDBRWGridES {
  Q_OBJECT
public:
  explicit TfrZunListaDettaglioES(QWidget *parent = nullptr);

  QTabWidget *PageControl() const { return pcMain; }
  QWidget *GridPage() const { return tsGrid; }
  QWidget *DetailPage() const { return tsDetail; }
  void ShowDetail();
  void ShowGrid();
  // The detail control of a field (null when the detail has none).
  QWidget *DetailControl(const QString &field) const;

protected:
  TZqFormBuilder &Detail() { return m_detail; }
  // A labelled edit of a field on the detail page (named "ed" + field).
  TZqDBEdit *AddDetailEdit(const QString &field, const QString &caption, int width);
  // A check box of a flag field on the detail page (named "ch" + field).
  TZqDBCheckBox *AddDetailCheck(const QString &field, const QString &caption);
  // Shows only these fields as list columns, with their captions and widths.
  struct Colonna {
    const char *field, *caption;
    int width;
  };
  void SetListColumns(const QList<Colonna> &columns);

  QTabWidget *pcMain;
  QWidget *tsGrid;
  QWidget *tsDetail;

private:
  TZqFormBuilder m_detail;
};
