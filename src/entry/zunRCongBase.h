#pragma once
// The year-end adjustment of a variation or a registration: one row of the
// adjustment table in a detail page, its fields laid out as the rules of the
// fiscal year want them. One frame class per change of the law; the year's
// rules name the class and CreateCongFrame makes it by that name.

#include "zunRDBRWGrid.h"

#include <QHash>

class QGridLayout;
class QGroupBox;
class QLabel;
class TZqDBEdit;
struct TZqQueryProp;

class TfrZunCongBase : public TfrzunDBRWGrid {
  Q_OBJECT
public:
  explicit TfrZunCongBase(QWidget *parent = nullptr);
  ~TfrZunCongBase() override;
  // Registers every adjustment frame class by its name.
  static void Register();
  // The frame of the current fiscal year on the page, filling it; an internal
  // error when the year's class is not registered.
  static TfrZunCongBase *CreateCongFrame(QWidget *page);

  // Opens the adjustment of a variation.
  void ApriVariazione(int varmId);
  // Opens the adjustment of a registration (the registration history windows).
  void OpenRegistrazione(int regsId);
  // The registration history window the frame sits in, if any.
  QWidget *FinestraRegistrazioni() const;
  // Computed texts of a year frame, after every opening.
  virtual void AfterLoad() {}

  TZqDBEdit *Campo(const QString &field) const { return m_campi.value(field); }
  QLabel *Etichetta(const QString &field) const { return m_etichette.value(field); }
  QGroupBox *gbAddizionali;

protected:
  // Before every statement of the row: in a registration history window the
  // payment run of the registration goes first (its failure stops the statement).
  virtual void PrimaDiScrivere(TZqQueryProp &prop);
  // Shows or hides a field with its caption.
  void Mostra(const QString &field, bool visible);
  void Didascalia(const QString &field, const QString &caption);
  // A field added by a year frame, in the right block.
  void Aggiungi(const QString &caption, const QString &field);
  QGridLayout *m_sinistra;
  QGridLayout *m_destra;

private:
  void preparaCampi();
  void aggiungi(QGridLayout *grid, const QString &caption, const QString &field);
  QHash<QString, TZqDBEdit *> m_campi;
  QHash<QString, QLabel *> m_etichette;
};
