#include "MevFMostraSer.h"

#include <QTableView>

using namespace Qt::StringLiterals;

TfmMevMostraSer::TfmMevMostraSer(QWidget *parent) : TfmMevMostra(parent) {
  setWindowTitle(u"Servizi di"_s);
  SetColonne({{u"INIZIORETR"_s, u"Dal"_s, 72},
              {u"FINERETR"_s, u"Al"_s, 72},
              {u"SQARLDESC"_s, u"Qualifica"_s, 200},
              {u"Giorni"_s, u"Giorni"_s, 0, true},
              {u"ORE"_s, u"Ore"_s, 44},
              {u"ORECATTEDRA"_s, u"su Ore"_s, 44},
              {u"STNOLDESC"_s, u"Posizione giuridica"_s, 160}});
  resize(633, height());
}

bool TfmMevMostraSer::ColonnaPosizioneVisibile() const {
  const int c = ColonnaDi(u"STNOLDESC"_s);
  return c >= 0 && !grMostra->isColumnHidden(c);
}
