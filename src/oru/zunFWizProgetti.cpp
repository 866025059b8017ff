#include "zunFWizProgetti.h"
#include "OruUUtil.h"
#include "ZqParams.h"
#include "ZqQuery.h"
#include "ZunUUtil.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString kEsercizio = u"Esercizio finanziario"_s;
}

TfmZunWizProgetti::TfmZunWizProgetti(QWidget *parent) : TfmWFiltro(parent) {
  setObjectName(u"fmZunWizProgetti"_s);
  setWindowTitle(u"Progetti"_s);
  QWidget *page = AddPage(kEsercizio);
  auto *layout = static_cast<QVBoxLayout *>(page->layout());
  layout->addWidget(new QLabel(kEsercizio, page));
  cbEsercizio = new QComboBox(page);
  cbEsercizio->setObjectName(u"cbEsercizio"_s);
  layout->addWidget(cbEsercizio);
  layout->addStretch();
  AddPath(u"Compensi"_s, {kEsercizio});
  SetActivePath(u"Compensi"_s);
  if (lbFlussi->count() > 1)
    lbFlussi->setCurrentRow(1);
}

int TfmZunWizProgetti::Esercizio() const {
  return cbEsercizio->currentIndex() < 0 ? 0 : cbEsercizio->currentText().toInt();
}

void TfmZunWizProgetti::PageShow(const QString &name) {
  TfmWFiltro::PageShow(name);
  if (name.compare(kEsercizio, Qt::CaseInsensitive) != 0 || m_anniCaricati)
    return;
  m_anniCaricati = true;
  const int anno = AnnoFinanziarioCorrente ? AnnoFinanziarioCorrente->GetAnno().toInt() : 0;
  QStringList anni;
  LoadEnumValues(anni, TZunUtil::FormatSql(TZunUtil::GetSql(u"QRY_ANF"_s, u"EXECUTE"_s),
                                           {QString::number(anno - 1), QString::number(anno)}));
  cbEsercizio->addItems(anni);
  cbEsercizio->setCurrentIndex(int(anni.size()) - 1);
}

void TfmZunWizProgetti::CheckButtons() {
  TfmWFiltro::CheckButtons();
  // Without a year there is nothing the window could show.
  OkButton()->setEnabled(cbEsercizio->currentIndex() >= 0);
}

bool ExecuteWizProgetti() {
  TfmZunWizProgetti wizard;
  if (wizard.exec() != QDialog::Accepted || wizard.Esercizio() == 0)
    return false;
  OruUUtil::AnnoEsercizio = wizard.Esercizio();
  return true;
}
