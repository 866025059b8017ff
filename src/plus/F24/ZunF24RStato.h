#pragma once
// The status bar of the forms list: the three coloured status labels, the
// current form's title and where its rows came from.

#include <QIcon>
#include <QWidget>

class QLabel;
class TZqClientDataSet;

class TfrZunF24Stato : public QWidget {
  Q_OBJECT
public:
  explicit TfrZunF24Stato(QWidget *parent = nullptr);
  // Follows the list (which must be open).
  void Collega(TZqClientDataSet *elenco);
  void Aggiorna();
  // "(da mandato,da liquidazione)", "(da versamento IVA)", "()".
  static QString TestoOrigine(int daMandati, int daLiquidazioni, int daIva);
  // The icon of a status 0, 1, 2.
  static QIcon Icona(int stato);
  // Its name, as the legend says it ("Modificabile", "Esportato", "Inviato").
  static QString Nome(int stato);

  QLabel *lbModificabile, *lbEsportato, *lbInviato, *lbTitolo, *lbOrigine;

private:
  TZqClientDataSet *m_elenco = nullptr;
};
