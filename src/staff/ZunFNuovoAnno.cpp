#include "ZunFNuovoAnno.h"
#include "MevCExcept.h"
#include "ZqAttShell.h"
#include "ZqBusyCursor.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "zunCAiutoCCNL.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

std::function<void(int, int, int, int, bool)> TfmZunNuovoAnno::CreateCompensiAnno;
std::function<QStringList()> TfmZunNuovoAnno::MancantiCopia;

namespace {

// The tables of the year that the roll-over renews, with their keys.
struct Tabella {
  const char *name, *key;
};
const Tabella kTabelle[] = {
    {"TCOGR_GRIGLIARIT", "ICOGRID"},   {"TRICA_ALIQRITCONT", "IRICAID"},  {"TCOES_COMPESAMI", "ICOESID"},
    {"TADRT_ADDREGTAB", "IADRTID"},    {"TADRE_ADDREGIONI", "IADREID"},   {"TTDED_TABDEDUZIONI", "ITDEDID"},
    {"TTDCO_TABDETCONCAR", "ITDCOID"}, {"TTDLA_TABDETLAVDIP", "ITDLAID"}, {"TTDFA_TABDETFIGLIA", "ITDFAID"},
    {"TIRPF_CURVAIRPEF", "IIRPFID"},   {"TPACA_PARCOMPANNO", "IPACAID"}};

struct Coppia {
  int nuovo, vecchio;
};
const Coppia kGriglia2019[] = {{46, 33}, {47, 34}, {48, 37}, {49, 37}, {50, 38}, {51, 39},
                               {52, 40}, {53, 41}, {54, 42}, {55, 43}, {56, 44}, {57, 45}};
const Coppia kGriglia2008[] = {{10004, 10003}, {10005, 10003}, {10006, 10003},
                               {10007, 10003}, {10008, 10002}, {10009, 10002}};

struct Conti2019 {
  int cot, cnt, ritAmm, scnt; // 0: none
};
const Conti2019 kTipi2019[] = {
    {46, 200001, 200001, 200001}, {47, 200002, 200002, 200009}, {48, 200004, 200004, 200046},
    {49, 200003, 200003, 200024}, {50, 200008, 0, 0},           {51, 200009, 0, 0},
    {52, 200011, 0, 0},           {53, 200012, 0, 0},           {54, 200019, 0, 200142},
    {55, 200028, 200028, 200216}, {56, 200003, 200003, 200025}, {57, 200003, 200003, 200025}};

QVariant orNull(int v) {
  return v == 0 ? QVariant() : QVariant(v);
}

const int kFirstId = 36; // the oldest year a roll-over looks back to

// The runner of the installation, waiting for it.
bool runWithTarnix(int year, const QString &name, int &status, QString &error) {
  const QString path = TzunUfp::GetUfpDir() + QStringLiteral("%1_%2.ufp").arg(year).arg(name);
  if (!QFileInfo(path).isFile())
    return false;
  TZqAttShell shell;
  status = TzunUfp::Execute(shell, path);
  error = shell.ErrorOutput();
  return true;
}

} // namespace

TfmZunNuovoAnno::TfmZunNuovoAnno(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmZunNuovoAnno"));
  setWindowTitle(QStringLiteral("Nuovo anno"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  lbOperazione = new QLabel;
  lbOperazione->setObjectName(QStringLiteral("lbOperazione"));
  lbOperazione->setMinimumWidth(420);
  pbAvanzamento = new QProgressBar;
  pbAvanzamento->setObjectName(QStringLiteral("pbAvanzamento"));
  btStop = new QPushButton(QStringLiteral("Interrompi"));
  btStop->setObjectName(QStringLiteral("btStop"));
  btOK = new QPushButton(QStringLiteral("OK"));
  btOK->setObjectName(QStringLiteral("btOK"));
  btOK->setEnabled(false);
  auto *l = new QVBoxLayout(this);
  l->addWidget(lbOperazione);
  lbMancanti = new QLabel;
  lbMancanti->setObjectName(QStringLiteral("lbMancanti"));
  lbMancanti->setWordWrap(true);
  lbMancanti->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lbMancanti->hide();
  l->addWidget(lbMancanti);
  l->addWidget(pbAvanzamento);
  auto *bar = new QHBoxLayout;
  bar->addStretch();
  bar->addWidget(btStop);
  bar->addWidget(btOK);
  l->addLayout(bar);
  connect(btStop, &QPushButton::clicked, this, [this] { m_stop = true; });
  connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
  m_anfId = AnnoFinanziarioCorrente->Id();
  m_anno = AnnoFinanziarioCorrente->GetAnno().toInt();
}

TfmZunNuovoAnno::~TfmZunNuovoAnno() = default;

void TfmZunNuovoAnno::closeEvent(QCloseEvent *event) {
  // Only OK closes the window, and OK only once the work is over.
  if (!btOK->isEnabled())
    event->ignore();
  else
    QDialog::closeEvent(event);
}

void TfmZunNuovoAnno::reject() {
  if (btOK->isEnabled())
    QDialog::reject();
}

void TfmZunNuovoAnno::SetProgress(const QString &operation, int position, int maximum) {
  m_operazione = operation;
  if (maximum >= 0)
    pbAvanzamento->setMaximum(maximum);
  if (position < 0)
    pbAvanzamento->setValue(pbAvanzamento->value() + 1);
  else
    pbAvanzamento->setValue(position);
  lbOperazione->setText(operation +
                        QStringLiteral(" (%1 su %2)").arg(pbAvanzamento->value()).arg(pbAvanzamento->maximum()));
  QApplication::processEvents();
  if (m_stop) {
    m_stop = false;
    throw EMevUserAbort();
  }
}

void TfmZunNuovoAnno::exec(const QString &name, const QVariantList &params) {
  TZqQuery q;
  TZunUtil::LoadSql(name, q);
  const QStringList names = q.ParamNames();
  for (int i = 0; i < params.size() && i < names.size(); ++i)
    q.SetParam(names.at(i), params.at(i));
  q.Exec();
}

bool TfmZunNuovoAnno::IsAnnoVuoto() {
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_NAF_ACOM"), q);
  q.SetParam(QStringLiteral("IANFID"), m_anfId);
  q.SetParam(QStringLiteral("IDWGID"), TZunUtil::GetIstitutoId());
  q.Exec();
  return !q.Next();
}

int TfmZunNuovoAnno::GetAnnoPrecedente() {
  TZqQuery q;
  for (int id = m_anfId - 1; id >= kFirstId; --id)
    if (TZunUtil::HasNuovoAnno(q, id))
      return id;
  return kFirstId - 1;
}

void TfmZunNuovoAnno::runFile(const QString &name, bool required) {
  int status = 0;
  QString error;
  if (!runWithTarnix(m_anno, name, status, error)) {
    if (required)
      throw EMevWarning(
          QStringLiteral("Impossibile effettuare passaggio anno, INIT mancante. Contattare l'assistenza."));
    return;
  }
  if (status != 0)
    throw EMevWarning(QStringLiteral("Passaggio anno non effettuato: la procedura \"%1_%2.ufp\" non è riuscita.\r\n%3")
                          .arg(m_anno)
                          .arg(name, error.isEmpty() ? QStringLiteral("Codice di uscita %1.").arg(status) : error));
}

void TfmZunNuovoAnno::PassaggioAnno() {
  const int previous = GetAnnoPrecedente();
  const bool gap = previous + 1 < m_anfId;
  // Before anything is written: a gap needs the year's INIT file.
  if (gap && !QFileInfo(TzunUfp::GetUfpDir() + QStringLiteral("%1_INIT.ufp").arg(m_anno)).isFile())
    throw EMevWarning(QStringLiteral("Impossibile effettuare passaggio anno, INIT mancante. Contattare l'assistenza."));
  {
    TZqTransaction tr;
    tr.Start();
    CopiaTabelle(previous, gap);
    tr.Commit();
  }
  if (gap)
    runFile(QStringLiteral("INIT"), true);
  runFile(QStringLiteral("AGG"), false);
  TZqTransaction tr;
  tr.Start();
  if (m_anfId >= 50 && gap)
    SetGriglia2019(m_anfId);
  exec(QStringLiteral("QRY_NAF_MARCA"), {m_anfId});
  tr.Commit();
}

void TfmZunNuovoAnno::CopiaTabelle(int previous, bool gap) {
  const QString text = QStringLiteral("Formazione tabelle per il nuovo anno");
  // Every statement below moves the bar by one: its end is their number on
  // the way the year takes.
  const int griglia = int(std::size(kGriglia2008));
  const int tipi = 2 * int(std::size(kTipi2019));
  int passi = int(std::size(kTabelle)) + 7;
  if (m_anfId == 39)
    passi += griglia;
  else if (m_anfId >= 50 && gap)
    passi += 1 + griglia + tipi;
  else if (m_anfId >= 40 && gap)
    passi += 1 + griglia;
  else
    passi += 2;
  SetProgress(text, 0, passi);
  const QString pulisci = TZunUtil::GetSql(QStringLiteral("QRY_NAF_PULISCI"), QStringLiteral("EXECUTE"));
  for (const Tabella &t : kTabelle) {
    TZqQuery q;
    q.SetSQL(TZunUtil::FormatSql(pulisci, {QString::fromLatin1(t.name), QString::fromLatin1(t.key)}));
    q.SetParam(QStringLiteral("IANFID"), m_anfId);
    q.Exec();
    SetProgress(text, -1);
  }
  auto copy = [&](const char *name, int from) {
    exec(QString::fromLatin1(name), {m_anfId, from});
    SetProgress(text, -1);
  };
  if (m_anfId == 39) {
    DuplicaGriglia2008(previous);
  } else if (m_anfId >= 50 && gap) {
    copy("QRY_NAF_COAB_FOND_CO", 39);
    DuplicaGriglia2008(previous);
    SetTipiCompenso2019();
  } else if (m_anfId >= 40 && gap) {
    copy("QRY_NAF_COAB", 39);
    DuplicaGriglia2008(previous);
  } else {
    copy("QRY_NAF_COAB", previous);
    copy("QRY_NAF_COGR", previous);
  }
  for (const char *name :
       {"QRY_NAF_COAT", "QRY_NAF_RICA", "QRY_NAF_COES", "QRY_NAF_ADRT", "QRY_NAF_ADRE", "QRY_NAF_IRPF", "QRY_NAF_PACA"})
    copy(name, previous);
}

void TfmZunNuovoAnno::DuplicaGriglia2008(int fromAnfId) {
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_COGR_DUP"), q);
  for (const Coppia &c : kGriglia2008) {
    q.SetParam(QStringLiteral("NEW_IANFID"), m_anfId);
    q.SetParam(QStringLiteral("OLD_IANFID"), fromAnfId);
    q.SetParam(QStringLiteral("NEW_ICOTID"), c.nuovo);
    q.SetParam(QStringLiteral("OLD_ICOTID"), c.vecchio);
    q.Exec();
    SetProgress(m_operazione, -1);
  }
}

void TfmZunNuovoAnno::SetTipiCompenso2019() {
  for (const Conti2019 &t : kTipi2019) {
    TZqQuery q;
    TZunUtil::LoadSql(QStringLiteral("QRY_NAF_COT2019_UPD"), q);
    q.SetParam(QStringLiteral("ICOTID"), t.cot);
    q.SetParam(QStringLiteral("ICNTID"), t.cnt);
    q.SetParam(QStringLiteral("ICNTID_RITAMM"), orNull(t.ritAmm));
    q.SetParam(QStringLiteral("ISCNTID"), orNull(t.scnt));
    q.Exec();
    SetProgress(m_operazione, -1);
    TZqQuery ins;
    TZunUtil::LoadSql(QStringLiteral("QRY_NAF_COAB2019_INS"), ins);
    ins.SetParam(QStringLiteral("ICOTID"), t.cot);
    ins.SetParam(QStringLiteral("IANFID"), m_anfId);
    ins.Exec();
    SetProgress(m_operazione, -1);
  }
}

bool TfmZunNuovoAnno::SetGriglia2019(int fromAnfId) {
  TZqQuery test;
  TZunUtil::LoadSql(QStringLiteral("QRY_NAF_GRIGLIA2019"), test);
  test.SetParam(QStringLiteral("IANFID"), m_anfId);
  test.Exec();
  if (test.Next()) {
    ZqMessageBox(QStringLiteral("Griglia ritenute già impostata per il %1").arg(m_anno), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  const int from = fromAnfId == 0 ? GetAnnoPrecedente() : fromAnfId;
  TZqTransaction tr;
  tr.Start();
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_COGR_DUP"), q);
  for (const Coppia &c : kGriglia2019) {
    q.SetParam(QStringLiteral("NEW_IANFID"), m_anfId);
    q.SetParam(QStringLiteral("OLD_IANFID"), from);
    q.SetParam(QStringLiteral("NEW_ICOTID"), c.nuovo);
    q.SetParam(QStringLiteral("OLD_ICOTID"), c.vecchio);
    q.Exec();
  }
  tr.Commit();
  return true;
}

void TfmZunNuovoAnno::CopiaPersonale(bool copiaSupplenti) {
  struct Record {
    int acomId, anaPerId, tnoId;
    QString nome;
  };
  QList<Record> records;
  {
    TZqQuery q;
    TZunUtil::LoadSql(QStringLiteral("QRY_NAF_ACOM"), q);
    q.SetParam(QStringLiteral("IANFID"), m_anfId - 1);
    q.SetParam(QStringLiteral("IDWGID"), TZunUtil::GetIstitutoId());
    q.Exec();
    while (q.Next())
      records << Record{q.Value(0).toInt(), q.Value(1).toInt(), q.Value(2).toInt(), q.Value(3).toString()};
  }
  const QString text = QStringLiteral("Copia dati del personale per il nuovo anno");
  SetProgress(text, 0, int(records.size()));
  ZQ_ASSERT(CreateCompensiAnno, QStringLiteral("Copia dei dati del personale non collegata"));
  TZqTransaction tr;
  tr.Start();
  int n = 0;
  QStringList mancanti;
  for (const Record &r : records) {
    // Temporary substitutes (legal position 8) keep their salary rows only when asked.
    CreateCompensiAnno(r.anaPerId, 1, m_anfId, r.acomId, copiaSupplenti || r.tnoId != 8);
    if (MancantiCopia)
      if (const QStringList missing = MancantiCopia(); !missing.isEmpty())
        mancanti << QStringLiteral("%1: %2").arg(r.nome, TZunAiutoCCNL::Riassunto(missing).join(QStringLiteral("; ")));
    SetProgress(text, ++n);
  }
  // The roll-over is complete with its staff, in the same transaction.
  exec(QStringLiteral("QRY_NAF_COMPLETA"), {m_anfId});
  tr.Commit();
  // The copied amounts were kept as the year before had them: the office
  // learns whose, and which table to load.
  if (!mancanti.isEmpty()) {
    lbMancanti->setText(QStringLiteral("Importi stipendiali copiati e lasciati come erano, perché manca la tabella "
                                       "del CCNL:\n%1")
                            .arg(mancanti.join(QLatin1Char('\n'))));
    lbMancanti->show();
  }
}

int TfmZunNuovoAnno::AnnoIncompleto() {
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_NAF_INCOMPLETO"), q);
  q.Exec();
  return q.Next() ? q.Value(0).toInt() : 0;
}

void TfmZunNuovoAnno::Completa() {
  exec(QStringLiteral("QRY_NAF_COMPLETA"), {m_anfId});
}

void ExecuteNuovoAnno() {
  if (AnnoFinanziarioCorrente->GetAnno().toInt() < 2005)
    return;
  auto *w = new TfmZunNuovoAnno(QApplication::activeWindow());
  w->setAttribute(Qt::WA_DeleteOnClose);
  bool done = false;
  {
    TZqQuery q;
    done = TZunUtil::HasNuovoAnno(q, AnnoFinanziarioCorrente->Id());
  }
  const bool empty = w->IsAnnoVuoto();
  if (done && !empty) {
    // Staff present: a roll-over left without its completion is complete now.
    w->Completa();
    delete w;
    return;
  }
  bool supplenti = false;
  if (empty)
    supplenti = ZqMessageBox(QStringLiteral("Copiare i dati stipendiali dall'anno precedente anche per i supplenti "
                                            "temporanei ?"),
                             MB_YESNO | MB_ICONQUESTION) == IDYES;
  w->show();
  struct Ending {
    TfmZunNuovoAnno *w;
    ~Ending() {
      w->btOK->setEnabled(true);
      w->btStop->setEnabled(false);
    }
  } ending{w};
  TZqBusyCursor busy;
  if (!done)
    w->PassaggioAnno();
  if (empty)
    w->CopiaPersonale(supplenti);
  if (!done && !empty) {
    w->Completa();
    w->SetProgress(QStringLiteral("Dati del personale già presenti nel nuovo anno."), 1, 1);
  }
}
