#include "zunFAssNucFam.h"
#include "ZqApplication.h"
#include "ZqClassRegistry.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunFAnfPeriodo.h"
#include "zunRAssNucFam.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kComune =
    QStringLiteral("Importo complessivo mensile dell'assegno per livello di reddito e numero componenti il nucleo");
const QString kNotaMonoparentale = QStringLiteral(
    "(*) Richiedente celibe\\nubile, separato\\a, divorziato\\a, vedovo\\a, abbandonato\\a, straniero\\a con coniuge "
    "residente in un Paese estero non convenzionato");
const QString kNotaConiugi =
    QStringLiteral("(*) Solo coniugi o entrambi i coniugi e almeno un fratello, sorella o nipote");

QString notaFratelli(const char *primo, const char *altri, const char *aumento) {
  return QStringLiteral("Nei nuclei in cui siano presenti anche fratelli, sorelle o nipoti l'assegno è ridotto: con un "
                        "solo figlio, di %1 euro per il primo di essi e di %2 euro per ciascuno dei successivi; con "
                        "almeno due figli, di %2 euro per ciascuno di essi.\nPer i nuclei con più di 12 componenti "
                        "l'importo della colonna 12 è aumentato del 15 % e di %3 euro per ogni componente oltre il "
                        "dodicesimo.")
      .arg(QLatin1String(primo), QLatin1String(altri), QLatin1String(aumento));
}

const QString kNotaOrfani =
    QStringLiteral("Per i nuclei con più di 12 componenti l'importo della colonna 12 è aumentato del 10 % e di 67,95 "
                   "euro per ogni componente oltre il dodicesimo.");

} // namespace

QString TfmZunAssNucFam::Testo(const QString &t) {
  struct Voce {
    const char *name;
    QString first, note, after;
  };
  const Voce voci[] = {
      {"T11",
       QStringLiteral("NUCLEI FAMILIARI CON ENTRAMBI I GENITORI E ALMENO UN FIGLIO MINORE IN CUI NON SIANO PRESENTI  "
                      "COMPONENTI INABILI"),
       QString(), notaFratelli("10,42", "54,17", "55,00")},
      {"T12",
       QStringLiteral("NUCLEI FAMILIARI CON UN SOLO GENITORE E ALMENO UN FIGLIO MINORE IN CUI NON SIANO PRESENTI  "
                      "COMPONENTI INABILI"),
       QString(), notaFratelli("10,42", "54,17", "55,00")},
      {"T13", QStringLiteral("NUCLEI FAMILIARI ORFANILI COMPOSTI SOLO DA MINORI NON INABILI"), QString(), kNotaOrfani},
      {"T14",
       QStringLiteral("NUCLEI FAMILIARI CON ENTRAMBI I GENITORI E ALMENO UN FIGLIO MINORE IN CUI  SIA PRESENTE ALMENO "
                      "UN  COMPONENTE INABILE \nE NUCLEI FAMILIARI CON ENTRAMBI I GENITORI, SENZA FIGLI MINORI E CON "
                      "ALMENO UN FIGLIO MAGGIORENNE INABILE"),
       QString(), notaFratelli("11,00", "60,83", "62,50")},
      {"T15",
       QStringLiteral("NUCLEI FAMILIARI CON UN SOLO GENITORE E ALMENO UN FIGLIO MINORE IN CUI  SIA PRESENTE ALMENO UN  "
                      "COMPONENTE INABILE \nE NUCLEI FAMILIARI CON UN SOLO GENITORE, SENZA FIGLI MINORI E CON ALMENO "
                      "UN FIGLIO MAGGIORENNE INABILE"),
       QString(), notaFratelli("11,00", "60,83", "62,50")},
      {"T16",
       QStringLiteral("NUCLEI FAMILIARI ORFANILI COMPOSTI DA ALMENO UN MINORE IN CUI SIA PRESENTE ALMENO UN COMPONENTE "
                      "INABILE"),
       QString(), kNotaOrfani},
      {"T19", QStringLiteral("NUCLEI FAMILIARI ORFANILI COMPOSTI SOLO DA MAGGIORENNI INABILI"), QString(), kNotaOrfani},
      {"T20A",
       QStringLiteral("NUCLEI FAMILIARI CON ENTRAMBI I CONIUGI E SENZA FIGLI (IN CUI SIA PRESENTE ALMENO UN FRATELLO, "
                      "SORELLA O NIPOTE INABILE)"),
       QString(), QString()},
      {"T20B",
       QStringLiteral("NUCLEI MONOPARENTALI (*) SENZA FIGLI (IN CUI SIA PRESENTE ALMENO UN FRATELLO, SORELLA O NIPOTE "
                      "INABILE) "),
       kNotaMonoparentale, QString()},
      {"T21A", QStringLiteral("NUCLEI FAMILIARI (*) SENZA FIGLI (IN CUI NON SIANO PRESENTI  COMPONENTI  INABILI)"),
       kNotaConiugi, QString()},
      {"T21B",
       QStringLiteral("NUCLEI MONOPARENTALI (*) SENZA FIGLI CON ALMENO UN FRATELLO, SORELLA O NIPOTE (IN CUI NON SIANO "
                      "PRESENTI  COMPONENTI  INABILI)"),
       kNotaMonoparentale, QString()},
      {"T21C",
       QStringLiteral("NUCLEI FAMILIARI (*) SENZA FIGLI (IN CUI SIA PRESENTE ALMENO UN CONIUGE INABILE E NESSUN ALTRO "
                      "COMPONENTE INABILE)"),
       kNotaConiugi, QString()},
      {"T21D",
       QStringLiteral("NUCLEI MONOPARENTALI (*) SENZA FIGLI CON ALMENO UN FRATELLO, SORELLA O NIPOTE (IN CUI SOLO IL "
                      "RICHIEDENTE SIA INABILE)"),
       kNotaMonoparentale, QString()},
  };
  for (const Voce &v : voci) {
    if (t.trimmed().compare(QLatin1String(v.name), Qt::CaseInsensitive) != 0)
      continue;
    QString text = v.first + QLatin1Char('\n');
    if (!v.note.isEmpty())
      text += v.note + QLatin1Char('\n');
    text += kComune;
    if (!v.after.isEmpty())
      text += QStringLiteral("\n\n") + v.after;
    return text;
  }
  return QString();
}

TfmZunAssNucFam::TfmZunAssNucFam(QWidget *parent)
    : TfmZunTabellaAnno(QStringLiteral("Tabelle assegno nucleo familiare"), parent) {
  setObjectName(QStringLiteral("fmZunAssNucFam"));
  cbInValTb = new QComboBox;
  cbInValTb->setObjectName(QStringLiteral("cbInValTb"));
  cbTable = new QComboBox;
  cbTable->setObjectName(QStringLiteral("cbTable"));
  auto *row = new QWidget;
  auto *rl = new QHBoxLayout(row);
  rl->setContentsMargins(0, 0, 0, 0);
  rl->addWidget(new QLabel(QStringLiteral("Periodo validità tabelle:")));
  rl->addWidget(cbInValTb, 1);
  btnNuovoPeriodo = new QPushButton(QStringLiteral("Nuovo periodo"));
  btnNuovoPeriodo->setObjectName(QStringLiteral("btnNuovoPeriodo"));
  rl->addWidget(btnNuovoPeriodo);
  rl->addWidget(new QLabel(QStringLiteral("Tabella : ")));
  rl->addWidget(cbTable);
  Form().Add(row);
  meNote = new QPlainTextEdit;
  meNote->setObjectName(QStringLiteral("meNote"));
  meNote->setReadOnly(true);
  meNote->setMaximumHeight(110);
  Form().Add(meNote);
  m_frame = new TfrZunAssNucFam(this);
  AddFrame(m_frame);
  connect(cbInValTb, &QComboBox::currentIndexChanged, this, [this] { periodoCambiato(); });
  connect(cbTable, &QComboBox::currentIndexChanged, this, [this] { tabellaCambiata(); });
  connect(btnNuovoPeriodo, &QPushButton::clicked, this, [this] { nuovoPeriodo(); });
}

void TfmZunAssNucFam::nuovoPeriodo() {
  try {
    if (m_frame->MainDataSet()->Active())
      m_frame->MainDataSet()->CheckBrowseMode();
    const int id = TfmZunAnfPeriodo::Execute(this);
    if (id <= 0)
      return;
    Apri();
    const int i = cbInValTb->findData(id);
    if (i >= 0)
      cbInValTb->setCurrentIndex(i);
  } catch (...) {
    zqShowException(std::current_exception());
  }
}

void TfmZunAssNucFam::Apri() {
  const QSignalBlocker block(cbInValTb);
  cbInValTb->clear();
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_ANF_PERIODIVAL"), q);
  q.Exec();
  while (q.Next())
    cbInValTb->addItem(q.Value(0).toString(), q.Value(1).toInt());
  cbInValTb->setCurrentIndex(cbInValTb->count() > 0 ? 0 : -1);
  periodoCambiato();
  if (cbInValTb->count() > 0)
    return;
  // An empty database shows no blank window: it says why and offers a period.
  meNote->setPlainText(QStringLiteral("Nessun periodo di validità delle tabelle dell'assegno per il nucleo familiare "
                                      "nel database. Premere \"Nuovo periodo\" per crearne uno."));
  if (ZqMessageBox(QStringLiteral("Nel database non ci sono tabelle dell'assegno per il nucleo familiare.\r\n"
                                  "Creare ora il primo periodo con \"Nuovo periodo\"?"),
                   MB_YESNO | MB_ICONQUESTION) == IDYES)
    nuovoPeriodo();
}

void TfmZunAssNucFam::Chiudi() {
  m_frame->CloseMain();
}

void TfmZunAssNucFam::periodoCambiato() {
  const QSignalBlocker block(cbTable);
  cbTable->clear();
  if (cbInValTb->currentIndex() >= 0) {
    TZqQuery q;
    TZunUtil::LoadSql(QStringLiteral("QRY_ANF_TB_ELENCO"), q);
    q.SetParam(QStringLiteral("IAFMID"), cbInValTb->currentData().toInt());
    q.Exec();
    while (q.Next())
      cbTable->addItem(q.Value(0).toString());
  }
  cbTable->setCurrentIndex(cbTable->count() > 0 ? 0 : -1);
  tabellaCambiata();
}

void TfmZunAssNucFam::tabellaCambiata() {
  const QString name = cbTable->currentText();
  meNote->setPlainText(Testo(name));
  if (name.isEmpty()) {
    m_frame->MainDataSet()->Close();
    return;
  }
  m_frame->Apri(cbInValTb->currentData().toInt(), name);
}

void TfmZunAssNucFam::Register() {
  zqRegisterClass(QStringLiteral("TfmZunAssNucFam"), [](QWidget *parent) { return new TfmZunAssNucFam(parent); });
}
