#include "zunRCong2005.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqDisplayFormat.h"
#include "ZqQueryCollection.h"

#include <QGridLayout>
#include <QLabel>
#include <algorithm>

using namespace Qt::StringLiterals;
using namespace campi;

TfrZunCong2005::TfrZunCong2005(QWidget *parent) : TfrZunCongBase(parent) {
  for (const char *f :
       {"FCONGIMPLAVDIP", "FCONGIMPCONCAR", "FCONGIMPFIGLICAR", "FCONGIMPALTRICAR", "FCONGDETRAZIONI", "FCONGRITNETTA"})
    Mostra(QString::fromLatin1(f), false);
  Mostra(u"FCONGTAXFAMILY"_s, true);
  Didascalia(u"FCONGREDDITOCOMP"_s, u"Calcolate su"_s);
  Didascalia(u"FCONGGIORNI"_s, u"per giorni (No Tax Area)"_s);
  Didascalia(u"FCONGIMPDEDUZIONE1"_s, u"Totale deduzioni"_s);
  stNoTax = new QLabel(this);
  stNoTax->setObjectName(u"stNoTax"_s);
  stImpAdd = new QLabel(this);
  stImpAdd->setObjectName(u"stImpAdd"_s);
  const int row = m_destra->rowCount();
  m_destra->addWidget(new QLabel(u"NO TAX Area"_s, this), row, 0);
  m_destra->addWidget(stNoTax, row, 1);
  m_destra->addWidget(new QLabel(u"Imponibile Addizionali"_s, this), row + 1, 0);
  m_destra->addWidget(stImpAdd, row + 1, 1);
  // The net tax is the gross tax: there are no credits to subtract.
}

void TfrZunCong2005::PrimaDiScrivere(TZqQueryProp &prop) {
  TfrZunCongBase::PrimaDiScrivere(prop);
  if (prop.Kind == int(TZqUpdateKind::Update) || prop.Kind == int(TZqUpdateKind::Insert))
    prop.SetValue(u"FCONGRITNETTA"_s, prop.Value(u"FCONGRITLORDA"_s));
}

void TfrZunCong2005::AfterLoad() {
  TZqClientDataSet &ds = *xqcMain;
  if (!ds.Active() || ds.IsEmpty()) {
    stNoTax->clear();
    stImpAdd->clear();
    return;
  }
  const Currency family = curOpt(ds, u"FCONGTAXFAMILY"_s);
  const Currency noTax = std::max(curOpt(ds, u"FCONGIMPDEDUZIONE1"_s) - family, Currency());
  const Currency taxable = std::max(curOpt(ds, u"FCONGIMPONIBILE_T"_s) - family, Currency());
  stNoTax->setText(zqFormatCurrency(noTax, u"#,##0.00"_s));
  stImpAdd->setText(zqFormatCurrency(taxable, u"#,##0.00"_s));
}
