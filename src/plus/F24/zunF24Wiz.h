#pragma once
// The check-list in which the user ticks the payment orders or payment lines
// to put on a form: the program's check-list dialog, whose ticks are recorded
// by the page's key field.

#include "zunFCUWiz.h"

#include <functional>

class TfmZunF24Wiz : public TfmZunFCUWiz {
  Q_OBJECT
public:
  explicit TfmZunF24Wiz(const QString &campoChiave, QWidget *parent = nullptr);

  // Records the ticks in iChecked (1 ticked, 0 not) by the key of each item.
  void SalvaSelezione();

  // Modal choice; afterwards the dataset is filtered on the ticked records.
  // True when confirmed with at least one ticked.
  static bool Scegli(const std::function<TfmZunF24Wiz *()> &pagina, TZqClientDataSet *ds);
  // The same without the user: the page filled (its hook runs) and confirmed.
  static bool ScegliTutti(const std::function<TfmZunF24Wiz *()> &pagina, TZqClientDataSet *ds);

protected:
  bool CanAccept() override;
  // Every column as wide as its texts, `elastica` taking the room left; the
  // list never narrower than its columns, the window widening for them within
  // the screen, so that no text is cut.
  void AdattaColonne(int elastica);

private:
  QString m_chiave;
};
