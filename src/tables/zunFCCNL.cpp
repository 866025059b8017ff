#include "zunFCCNL.h"
#include "ZqApplication.h"
#include "ZqClassRegistry.h"
#include "ZqFormBuilder.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunCCCNL.h"
#include "zunFCCNLColonna.h"
#include "zunFCCNLPeriodo.h"
#include "zunFTabCCNL.h"
#include "zunRCCNL.h"
#include "zunRCCNU.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TfmZunCCNL::TfmZunCCNL(int tipo, const QString &caption, QWidget *parent)
    : TfmZunTabellaAnno(caption, parent), m_frame(new TfrZunCCNL(this)), m_tipo(tipo) {
  build(caption);
}

TfmZunCCNL::TfmZunCCNL(TfrZunCCNL *frame, const QString &caption, QWidget *parent)
    : TfmZunTabellaAnno(caption, parent), m_frame(frame) {
  m_frame->setParent(this);
  build(caption);
}

void TfmZunCCNL::build(const QString &caption) {
  setObjectName(QStringLiteral("fmZunCCNL"));
  Q_UNUSED(caption);
  gbTabelle = new QGroupBox(QStringLiteral(" Inizio validità tabella"));
  gbTabelle->setObjectName(QStringLiteral("gbTabelle"));
  auto *row = new QHBoxLayout(gbTabelle);
  cbTabelle = new QComboBox;
  cbTabelle->setObjectName(QStringLiteral("cbTabelle"));
  btImposta = new QPushButton(QStringLiteral("Imposta"));
  btImposta->setObjectName(QStringLiteral("btImposta"));
  row->addWidget(cbTabelle, 1);
  row->addWidget(btImposta);
  Form().Add(gbTabelle);
  // The agreements' amounts are not delivered with the program: the office
  // creates the tables and their columns and types the amounts.
  auto *nuovi = new QWidget;
  auto *nl = new QHBoxLayout(nuovi);
  nl->setContentsMargins(0, 0, 0, 0);
  laAvviso = new QLabel;
  laAvviso->setObjectName(QStringLiteral("laAvviso"));
  laAvviso->setWordWrap(true);
  QFont bold = laAvviso->font();
  bold.setBold(true);
  laAvviso->setFont(bold);
  btNuovoPeriodo = new QPushButton(QStringLiteral("Nuovo periodo"));
  btNuovoPeriodo->setObjectName(QStringLiteral("btNuovoPeriodo"));
  btNuovaColonna = new QPushButton(QStringLiteral("Nuova colonna"));
  btNuovaColonna->setObjectName(QStringLiteral("btNuovaColonna"));
  nl->addWidget(laAvviso, 1);
  nl->addWidget(btNuovoPeriodo);
  nl->addWidget(btNuovaColonna);
  Form().Add(nuovi);
  AddFrame(m_frame);
  connect(cbTabelle, &QComboBox::currentIndexChanged, this, [this] { apriScelta(); });
  connect(btImposta, &QPushButton::clicked, this, &TfmZunCCNL::ImpostaTabella);
  connect(btNuovoPeriodo, &QPushButton::clicked, this, [this] {
    try {
      CreaPeriodo();
    } catch (...) {
      zqShowException(std::current_exception());
    }
  });
  connect(btNuovaColonna, &QPushButton::clicked, this, [this] {
    try {
      CreaColonna();
    } catch (...) {
      zqShowException(std::current_exception());
    }
  });
}

QList<QPair<QString, int>> TfmZunCCNL::Voci() const {
  QList<QPair<QString, int>> out;
  for (int i = 0; i < cbTabelle->count(); ++i)
    out << qMakePair(cbTabelle->itemText(i), cbTabelle->itemData(i).toInt());
  return out;
}

void TfmZunCCNL::CaricaTabelle() {
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_CCNL_TABELLE"), q);
  q.Exec();
  while (q.Next())
    cbTabelle->addItem(q.Value(0).toString(), q.Value(1).toInt());
}

int TfmZunCCNL::TabellaIniziale() {
  // The table of the year's last month, or the one fixed for the calculations.
  return CCNLCorrente->SetMeseAnno(12);
}

void TfmZunCCNL::Apri() {
  m_frame->SetTipo(m_tipo);
  carica(TabellaIniziale());
  // An empty database shows no blank window: it says why and offers the table.
  if (cbTabelle->count() == 0 && btNuovoPeriodo->isVisibleTo(this) &&
      ZqMessageBox(QStringLiteral("Nel database non c'è nessuna tabella CCNL: gli importi stipendiali del contratto "
                                  "non sono forniti con il programma.\r\nCreare ora la prima tabella con \"Nuovo "
                                  "periodo\"?"),
                   MB_YESNO | MB_ICONQUESTION) == IDYES)
    CreaPeriodo();
}

void TfmZunCCNL::carica(int selezione) {
  {
    const QSignalBlocker block(cbTabelle);
    cbTabelle->clear();
    CaricaTabelle();
    const int at = cbTabelle->findData(selezione);
    cbTabelle->setCurrentIndex(at >= 0 ? at : cbTabelle->count() - 1);
    gbTabelle->setVisible(cbTabelle->count() > 1);
  }
  apriScelta();
}

void TfmZunCCNL::apriScelta() {
  if (cbTabelle->currentIndex() >= 0)
    m_frame->OpenMain(KeyField(), cbTabelle->currentData().toInt(), false);
  else
    m_frame->CloseMain();
  avviso();
}

void TfmZunCCNL::avviso() {
  QString text;
  if (cbTabelle->count() == 0)
    text = QStringLiteral("Nessuna tabella CCNL nel database: gli importi del contratto non sono forniti con il "
                          "programma. Premere \"Nuovo periodo\" per crearne una.");
  else if (m_frame->ColonneCount() == 0)
    text = QStringLiteral("La tabella non ha colonne per le voci di questa finestra: premere \"Nuova colonna\" "
                          "per crearle.");
  laAvviso->setText(text);
  laAvviso->setVisible(!text.isEmpty());
  btNuovaColonna->setEnabled(cbTabelle->currentIndex() >= 0);
}

void TfmZunCCNL::CreaPeriodo() {
  if (m_frame->MainDataSet()->Active())
    m_frame->MainDataSet()->CheckBrowseMode();
  const int id = TfmZunCCNLPeriodo::Execute(this);
  if (id > 0)
    carica(id);
}

void TfmZunCCNL::CreaColonna() {
  if (cbTabelle->currentIndex() < 0)
    return;
  if (m_frame->MainDataSet()->Active())
    m_frame->MainDataSet()->CheckBrowseMode();
  const int id = cbTabelle->currentData().toInt();
  if (!TfmZunCCNLColonna::Execute(id, m_tipo, this))
    return;
  m_frame->OpenMain(KeyField(), id, true);
  avviso();
}

void TfmZunCCNL::ImpostaTabella() {
  const QList<QPair<QString, int>> voci = Voci();
  CCNLCorrente->SetTabellaScelta(SelectTabellaCCNL(true, &voci));
}

void TfmZunCCNL::Register() {
  const struct {
    const char *cls;
    int tipo;
    const char *caption;
  } kinds[] = {{"TfmZunCCNLStip", 1, "Tabella CCNL Stipendi - IIS  (12 mensilità)"},
               {"TfmZunCCNLCIA", 3, "Tabella CCNL C.I.A. (mensile)"},
               {"TfmZunCCNLRPD", 4, "Tabella CCNL R.P.D. (mensile)"},
               {"TfmZunCCNLPER", 7, "Tabella CCNL Elemento perequativo (mensile)"}};
  for (const auto &k : kinds) {
    const int tipo = k.tipo;
    const QString caption = QString::fromUtf8(k.caption);
    zqRegisterClass(QString::fromLatin1(k.cls),
                    [tipo, caption](QWidget *parent) { return new TfmZunCCNL(tipo, caption, parent); });
  }
  zqRegisterClass(QStringLiteral("TfmZunCCNV"), [](QWidget *parent) { return new TfmZunCCNV(parent); });
  zqRegisterClass(QStringLiteral("TfmZunCCNU"), [](QWidget *parent) { return new TfmZunCCNU(parent); });
}

// ---- IVC

TfmZunCCNV::TfmZunCCNV(QWidget *parent)
    : TfmZunCCNL(new TfrZunCCNV, QStringLiteral("Tabella Indennità di vacanza contrattuale"), parent) {
  setObjectName(QStringLiteral("fmZunCCNV"));
  btImposta->setVisible(false);
  // The IVC versions come with the basic pay.
  btNuovoPeriodo->setVisible(false);
  btNuovaColonna->setVisible(false);
}

void TfmZunCCNV::CaricaTabelle() {
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_CCNV_TABELLE"), q);
  q.Exec();
  while (q.Next())
    cbTabelle->addItem(q.Value(0).toString(), q.Value(1).toInt());
}

int TfmZunCCNV::TabellaIniziale() {
  return cbTabelle->count() > 0 ? cbTabelle->itemData(cbTabelle->count() - 1).toInt() : 0;
}

// ---- one-off amounts

TfmZunCCNU::TfmZunCCNU(QWidget *parent) : TfmZunTabellaAnno(QStringLiteral("Una tantum CCNL"), parent) {
  setObjectName(QStringLiteral("fmZunCCNU"));
  m_frame = new TfrZunCCNU(this);
  AddFrame(m_frame);
}
