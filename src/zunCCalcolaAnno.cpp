#include "zunCCalcolaAnno.h"

TZunCalcolaAnno *CalcolaAnnoCorrente = nullptr;

void TZunCalcolaAnno::CreateForAnno(int anno) {
  delete CalcolaAnnoCorrente;
  CalcolaAnnoCorrente = nullptr;
  CalcolaAnnoCorrente = new TZunCalcolaAnno(anno);
}

void TZunCalcolaAnno::Free() {
  delete CalcolaAnnoCorrente;
  CalcolaAnnoCorrente = nullptr;
}
