#include "zunMPlusCorvalis.h"
#include "MevCExcept.h"
#include "MevMVers.h"
#include "ZqBusyCursor.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqPaths.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "ZqWait.h"
#include "mevCQueryText.h"
#include "mevUUtil.h"
#include "zunFPlusVersaSel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
QDate &oggiCorvalis() {
  static QDate d;
  return d;
}

QString sqlCorvalis(const char *name) {
  return QueryTextCorrente()->GetSql(QString::fromLatin1(name), QStringLiteral("EXECUTE"));
}

QString testo(TZqQuery &q, const char *column) {
  return q.Value(QString::fromLatin1(column)).toString().trimmed();
}

// A value holding the separator or a line break would shift the fields of its
// line in the accounting product: it is refused, naming whose it is.
void controllaValore(const QString &campo, const QString &valore, const QString &diChi) {
  if (valore.contains(QLatin1Char('|')) || valore.contains(QLatin1Char('\r')) || valore.contains(QLatin1Char('\n')))
    throw EMevWarning(QStringLiteral("Il campo %1 %2 contiene un carattere non ammesso (\"|\" o a capo): %3")
                          .arg(campo, diChi, valore));
}

// Hides the wait window however the run ends.
struct AttesaCorvalis {
  TZqWait *w;
  explicit AttesaCorvalis(int count) : w(fmZqWait()) {
    w->SetTitolo(QStringLiteral("Esportazione per Corvalis"));
    w->SetOperazione(QStringLiteral("Esportazione liquidazioni"));
    w->InitProgressBar(count);
    w->Show();
  }
  ~AttesaCorvalis() { w->Hide(); }
  AttesaCorvalis(const AttesaCorvalis &) = delete;
  AttesaCorvalis &operator=(const AttesaCorvalis &) = delete;
};
} // namespace

void TdmZunPlusCorvalis::SetOggi(const QDate &day) {
  oggiCorvalis() = day;
}

TdmZunPlusCorvalis::TdmZunPlusCorvalis(QObject *owner) : TdmZunPlusVersaBase(owner) {
  setObjectName(QStringLiteral("dmZunPlusCorvalis"));
}

TdmZunPlusCorvalis::~TdmZunPlusCorvalis() = default;

// ---- the settlement list

void TdmZunPlusCorvalis::GetLeftJoin(QString &testo) {
  testo = QStringLiteral(
      "LEFT JOIN TLIQ_LIQUIDAZIONI LIQ ON LIQ.ICOTID = REGS.ICOTID AND LIQ.ILIQANNO = REGS.IANFID + 1969 "
      "AND LIQ.ILIQMESE = REGS.IMESID AND COALESCE(LIQ.IVPROID, 0) = COALESCE(VPRO.IVPROID, 0) "
      "AND LIQ.ILIQGRUPPO = REGS.IREGSGRUPPO");
}

void TdmZunPlusCorvalis::GetCondizione(QString &testo) {
  testo = QStringLiteral(
      " AND (LIQ.ILIQID IS NULL OR NOT EXISTS (SELECT 1 FROM TQOV_LIQUIDAZIONI QOV WHERE QOV.ILIQID = LIQ.ILIQID))");
}

QString TdmZunPlusCorvalis::campoLista(const char *nome) const {
  return xqcLiquidazioni->FieldByName(QString::fromLatin1(nome))->AsString().trimmed();
}

int TdmZunPlusCorvalis::interoLista(const char *nome) const {
  return xqcLiquidazioni->FieldByName(QString::fromLatin1(nome))->AsInteger();
}

// ---- the operations

bool TdmZunPlusCorvalis::Esegui(int operazione, int liqId) {
  if (operazione != OpNuovaEsportazione && operazione != OpEsportaFile)
    return false;
  TMevUtil::CloseDataSets(this);
  m_file.reset();
  TZqTransaction tr;
  if (!tr.StartTransaction())
    return false;
  bool esito = false;
  try {
    esito = operazione == OpNuovaEsportazione ? nuovaEsportazione() : esportaFile(liqId);
    // A selection that ends without exports keeps nothing of the run, not
    // even settlements that its dialog computed before a stop or a failure.
    if (operazione == OpNuovaEsportazione && !esito)
      tr.Rollback();
    else
      tr.Commit();
  } catch (...) {
    m_file.reset(); // the half-written file goes, the old one stays
    TMevUtil::CloseDataSets(this);
    throw;
  }
  if (m_file) {
    // Only a committed export reaches the folder.
    std::unique_ptr<QSaveFile> file = std::move(m_file);
    if (!file->commit())
      throw EMevWarning(
          QStringLiteral("Impossibile scrivere il file %1: %2").arg(file->fileName(), file->errorString()));
    const QFileInfo info(file->fileName());
    ZqMessageBox(QStringLiteral("File %1 creato nella cartella %2").arg(info.completeBaseName(), info.absolutePath()),
                 MB_OK | MB_ICONWARNING);
  }
  return esito;
}

bool TdmZunPlusCorvalis::selezionaLiquidazioni() {
  InitParametri();
  TdmMevVers *vers = dmMevVers;
  ZQ_ASSERT(vers, QStringLiteral("Modulo dei versamenti non creato"));
  // The options dialog offers the separate commitment and the INPS rounding,
  // never the payment month; the options of the settlement module come back
  // however the selection ends.
  struct Opzioni {
    TdmMevVers *vers;
    int prima;
    ~Opzioni() { vers->SetOpzioniParametri(prima); }
  } opzioni{vers, vers->OpzioniParametri()};
  vers->SetOpzioniParametri(TdmMevVers::OpzRitenutaAcconto | TdmMevVers::OpzArrotondamentoINPS);
  const bool ok = TfmZunPlusVersaSel::Execute(this, false);
  if (ok && xqcLiquidazioni->Active() && xqcLiquidazioni->RecordCount() > 0)
    return true;
  ZqMessageBox(QStringLiteral("Nessuna liquidazione da esportare."), MB_OK | MB_ICONERROR);
  return false;
}

bool TdmZunPlusCorvalis::nuovaEsportazione() {
  if (!selezionaLiquidazioni())
    return false;
  TZqBusyCursor busy;
  leggiIbanTesoreria();
  AttesaCorvalis attesa(xqcLiquidazioni->RecordCount());
  int esportate = 0;
  for (xqcLiquidazioni->First(); !xqcLiquidazioni->Eof(); xqcLiquidazioni->Next()) {
    const int anno = TmevAnnoFinanziario::IdToAnno(interoLista("IANFID"));
    TZqQuery q;
    q.SetSQL(sqlCorvalis("QRY_LIQ_GET_ID"));
    q.SetParam(QStringLiteral("ICOTID"), interoLista("ICOTID"));
    q.SetParam(QStringLiteral("ANNO"), anno);
    q.SetParam(QStringLiteral("IMESID"), interoLista("IMESID"));
    q.SetParam(QStringLiteral("GRUPPO"), interoLista("GRUPPO"));
    q.SetParam(QStringLiteral("IVPROID"), interoLista("IVPROID"));
    q.Exec();
    if (!q.Next())
      throw EMevWarning(QStringLiteral("Errore nell'elaborazione della liquidazione: ") + campoLista("COMPENSO"));
    const int liqId = q.Value(0).toInt();
    if (creaEsportazione(liqId, anno, nomeFile(anno)))
      ++esportate;
    attesa.w->StepProgressBar();
  }
  if (esportate == 0) {
    ZqMessageBox(QStringLiteral("Nessun dato da esportare"), MB_OK | MB_ICONERROR);
    return false;
  }
  return true;
}

void TdmZunPlusCorvalis::leggiIbanTesoreria() {
  TZqQuery q;
  q.SetSQL(sqlCorvalis("QRY_TF24_CONTO_TES"));
  q.SetParam(QStringLiteral("TIPO_F24"), 1);
  q.Exec();
  m_ibanTesoreria = q.Next() ? testo(q, "SF24TIBAN") : QString();
}

QString TdmZunPlusCorvalis::nomeFile(int anno) const {
  return QStringLiteral("%1_%2_%3_%4_%5")
      .arg(campoLista("PROGETTO_QOV"))
      .arg(anno)
      .arg(interoLista("IMESID"))
      .arg(interoLista("GRUPPO"))
      .arg(campoLista("COMPENSO_QOV"));
}

// A settlement that pays no one and withholds nothing gives no file: a header
// alone would be booked as an empty commitment.
bool TdmZunPlusCorvalis::creaEsportazione(int liqId, int anno, const QString &stem) {
  const QString testa = rigaTesta(anno);
  m_dettagli.clear();
  caricaNetti(liqId);
  caricaRitenute(liqId);
  if (m_dettagli.isEmpty())
    return false;
  inserisciEsportazione(liqId, anno, componiFile(testa), stem);
  return true;
}

// The year is always the settlement's own (its financial year): a settlement
// computed in the same run has no year in the list yet.
QString TdmZunPlusCorvalis::rigaTesta(int anno) const {
  const QString progetto = campoLista("PROGETTO_QOV");
  const QString compenso = campoLista("COMPENSO_QOV");
  controllaValore(QStringLiteral("Compenso"), compenso, QStringLiteral("del compenso ") + campoLista("COMPENSO"));
  const QDate day = oggiCorvalis().isValid() ? oggiCorvalis() : QDate::currentDate();
  const QStringList campi{QStringLiteral("BIL"),
                          compenso,
                          progettoDellaLiquidazione(progetto),
                          anno < day.year() ? QStringLiteral("RES") : QStringLiteral("COMP"),
                          QString::number(interoLista("IMESID")),
                          QString::number(anno),
                          QStringLiteral("%1_%2_%3_%4_%5")
                              .arg(anno)
                              .arg(progetto)
                              .arg(interoLista("ICOTID"))
                              .arg(interoLista("IMESID"))
                              .arg(interoLista("GRUPPO"))};
  return QStringLiteral("TESTA|") + campi.join(QLatin1Char('|'));
}

// A refused code names the settlement it belongs to, so that the office knows
// which budget item to mend among the month's settlements.
QString TdmZunPlusCorvalis::progettoDellaLiquidazione(const QString &progetto) const {
  try {
    return FormattaProgetto(progetto);
  } catch (const EMevWarning &) {
    const QString codice = progetto.isEmpty() ? QStringLiteral("(nessuna voce di bilancio)") : progetto;
    throw EMevWarning(QStringLiteral("Codice progetto non corretto: %1 (liquidazione \"%2\", mese %3, gruppo %4)")
                          .arg(codice, campoLista("COMPENSO"))
                          .arg(interoLista("IMESID"))
                          .arg(interoLista("GRUPPO")));
  }
}

void TdmZunPlusCorvalis::caricaNetti(int liqId) {
  TZqQuery q;
  q.SetSQL(sqlCorvalis("QRY_PLUS_VERSA_QOV_NETTI"));
  q.SetParam(QStringLiteral("ILIQID"), liqId);
  q.Exec();
  while (q.Next()) {
    const QString nome = testo(q, "BENEFICIARIO");
    Dettaglio d;
    d.tipo = 1;
    d.iban = testo(q, "IBAN");
    if (d.iban.isEmpty())
      throw EMevWarning(QStringLiteral("IBAN non impostato per beneficiario: ") + nome);
    TZqQuery a;
    a.SetSQL(QueryTextCorrente()->GetSql(QStringLiteral("QRY_ANAABT"), QStringLiteral("EXECUTE")));
    a.SetParam(QStringLiteral("IANAID"), q.Value(QStringLiteral("IANAID")));
    a.SetParam(QStringLiteral("ILOCID"), 2);
    a.Exec();
    if (a.Next()) {
      d.citta = testo(a, "SCOMDESC");
      d.indirizzo = testo(a, "SABTINDIRIZZO");
      d.provincia = testo(a, "SPROSIGLA");
      d.cap = testo(a, "SABTCAP");
    }
    d.pianoConti = testo(q, "PIANOCONTI");
    d.codiceFiscale = testo(q, "CODICEFISCALE");
    d.beneficiario = nome;
    d.tipoPagamento = QStringLiteral("B");
    d.importo = Currency::fromVariant(q.Value(QStringLiteral("IMPORTO")));
    const QString diChi = QStringLiteral("del beneficiario ") + nome;
    const std::pair<const char *, const QString *> campi[] = {{"PianoConti", &d.pianoConti},
                                                              {"CodiceFiscale", &d.codiceFiscale},
                                                              {"Beneficiario", &d.beneficiario},
                                                              {"Citta", &d.citta},
                                                              {"Indirizzo", &d.indirizzo},
                                                              {"Provincia", &d.provincia},
                                                              {"Cap", &d.cap},
                                                              {"IBAN", &d.iban}};
    for (const auto &[campo, valore] : campi)
      controllaValore(QString::fromLatin1(campo), *valore, diChi);
    m_dettagli.append(d);
  }
}

void TdmZunPlusCorvalis::caricaRitenute(int liqId) {
  TZqQuery q;
  q.SetSQL(sqlCorvalis("QRY_PLUS_VERSA_QOV_RITENUTE"));
  q.SetParam(QStringLiteral("ILIQID"), liqId);
  q.Exec();
  while (q.Next()) {
    const QString ritenuta = testo(q, "RITENUTA");
    const QVariant sezione = q.Value(QStringLiteral("ILIQVSEZIONEF24"));
    if (sezione.isNull() || sezione.toInt() < 1 || sezione.toInt() > 6)
      throw EMevWarning(QStringLiteral("Sezione F24 non impostata correttamente per ritenuta ") + ritenuta);
    Dettaglio d;
    d.codiceTributo = testo(q, "CODICETRIBUTO");
    if (d.codiceTributo.isEmpty())
      throw EMevWarning(QStringLiteral("Codice tributo non impostato correttamente per ritenuta ") + ritenuta);
    // An F24 EP line without the treasury account could not be paid.
    if (m_ibanTesoreria.isEmpty())
      throw EMevWarning(QStringLiteral("IBAN del conto di tesoreria non impostato: indicarlo in un modello F24 EP "
                                       "prima di esportare la ritenuta ") +
                        ritenuta);
    d.tipo = q.Value(QStringLiteral("TIPO")).toInt();
    d.pianoConti = testo(q, "PIANOCONTI");
    d.tipoPagamento = QStringLiteral("F24EP");
    d.iban = m_ibanTesoreria;
    d.importo = Currency::fromVariant(q.Value(QStringLiteral("IMPORTO")));
    d.sezioneF24 = QString::number(sezione.toInt());
    d.subCodiceTributo = testo(q, "SUBCODICETRIBUTO");
    const QString diChi = QStringLiteral("della ritenuta ") + ritenuta;
    controllaValore(QStringLiteral("PianoConti"), d.pianoConti, diChi);
    controllaValore(QStringLiteral("IBAN"), d.iban, diChi);
    controllaValore(QStringLiteral("CodiceTributo"), d.codiceTributo, diChi);
    controllaValore(QStringLiteral("SubCodiceTributo"), d.subCodiceTributo, diChi);
    m_dettagli.append(d);
  }
}

QStringList TdmZunPlusCorvalis::componiFile(const QString &testa) const {
  QStringList righe{testa};
  static const char *const prefissi[] = {"", "BENEF", "PREV", "FISC", "ONERI"};
  for (int tipo = 1; tipo <= 4; ++tipo) {
    for (const Dettaglio &d : m_dettagli) {
      if (d.tipo != tipo)
        continue;
      QStringList campi{QString::fromLatin1(prefissi[tipo]),
                        FormattaCampo(QStringLiteral("PianoConti"), d.pianoConti),
                        d.codiceFiscale,
                        d.beneficiario,
                        d.citta,
                        d.indirizzo,
                        d.provincia,
                        d.cap,
                        d.tipoPagamento,
                        d.iban,
                        d.ibanBic,
                        FormattaImporto(d.importo)};
      if (tipo > 1)
        campi << d.sezioneF24 << d.codiceTributo << d.subCodiceTributo;
      righe << campi.join(QLatin1Char('|'));
    }
  }
  return righe;
}

void TdmZunPlusCorvalis::inserisciEsportazione(int liqId, int anno, const QStringList &righe, const QString &stem) {
  m_ultimoId = static_cast<int>(TMevUtil::GenerateId(QStringLiteral("TQOV_LIQUIDAZIONI")));
  QString contenuto;
  for (const QString &r : righe)
    contenuto += r + QStringLiteral("\r\n");
  TZqQuery q;
  q.SetSQL(QStringLiteral("INSERT INTO TQOV_LIQUIDAZIONI (IQOVID, ILIQID, IQOVANNO, IQOVSTATO, BQOVFILE, "
                          "SQOVNOMEFILE, DQOVCREAZIONE) VALUES (:IQOVID, :ILIQID, :IQOVANNO, 0, :BQOVFILE, "
                          ":SQOVNOMEFILE, :DQOVCREAZIONE)"));
  q.SetParam(QStringLiteral("IQOVID"), m_ultimoId);
  q.SetParam(QStringLiteral("ILIQID"), liqId);
  q.SetParam(QStringLiteral("IQOVANNO"), anno);
  q.SetParam(QStringLiteral("BQOVFILE"), contenuto);
  q.SetParam(QStringLiteral("SQOVNOMEFILE"), stem);
  q.SetParam(QStringLiteral("DQOVCREAZIONE"), QDate::currentDate());
  q.Exec();
}

bool TdmZunPlusCorvalis::esportaFile(int liqId) {
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT QOV.IQOVID, QOV.BQOVFILE, QOV.SQOVNOMEFILE FROM TQOV_LIQUIDAZIONI QOV "
                          "JOIN TLIQ_LIQUIDAZIONI LIQ ON LIQ.ILIQID = QOV.ILIQID "
                          "JOIN TCOT_TIPOCOMP COT ON COT.ICOTID = LIQ.ICOTID "
                          "JOIN TVPRO_VOCIPROGETTI VPRO ON VPRO.IVPROID = LIQ.IVPROID "
                          "WHERE QOV.ILIQID = :ILIQID ORDER BY QOV.IQOVID"));
  q.SetParam(QStringLiteral("ILIQID"), liqId);
  q.Exec();
  if (!q.Next())
    throw EMevWarning(QStringLiteral("Esportazione non trovata per la liquidazione %1").arg(liqId));
  m_ultimoId = q.Value(0).toInt();
  const QString contenuto = q.Value(1).toString();
  const QString stem = PulisciNome(q.Value(2).toString());

  const QString cartella = Cartella();
  if (!QDir().mkpath(cartella))
    throw EMevWarning(QStringLiteral("Impossibile creare la cartella %1").arg(cartella));
  const QString percorso = QStringLiteral("%1/%2.txt").arg(cartella, stem);
  if (QFile::exists(percorso) &&
      ZqMessageBox(QStringLiteral("Il file %1 esiste già nella cartella %2. Sovrascriverlo ?").arg(stem, cartella),
                   MB_YESNO | MB_ICONWARNING) != IDYES)
    return true;
  // Every stored line already ends with CR LF.
  zqMakeFilePrivate(percorso);
  auto file = std::make_unique<QSaveFile>(percorso);
  if (!file->open(QIODevice::WriteOnly) || file->write(contenuto.toUtf8()) < 0)
    throw EMevWarning(QStringLiteral("Impossibile scrivere il file %1: %2").arg(percorso, file->errorString()));
  TZqQuery u;
  u.SetSQL(QStringLiteral("UPDATE TQOV_LIQUIDAZIONI SET IQOVSTATO = 1 WHERE IQOVID = :IQOVID"));
  u.SetParam(QStringLiteral("IQOVID"), m_ultimoId);
  u.Exec();
  m_file = std::move(file);
  return true;
}

// ---- formats

QString TdmZunPlusCorvalis::Cartella() {
  return QDir::cleanPath(zqRootPath(QStringLiteral("usr/Corvalis")));
}

QString TdmZunPlusCorvalis::PulisciNome(const QString &stem) {
  QString out;
  for (const QChar c : stem)
    if (!QStringLiteral("\"*/:?\\|").contains(c))
      out += c;
  out.replace(QLatin1Char(' '), QLatin1Char('-'));
  return out;
}

QString TdmZunPlusCorvalis::FormattaImporto(Currency importo) {
  QString s = importo.toString(4);
  s.replace(QLatin1Char(','), QLatin1Char('.'));
  if (s.contains(QLatin1Char('.'))) {
    while (s.endsWith(QLatin1Char('0')))
      s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
      s.chop(1);
  }
  return s;
}

QString TdmZunPlusCorvalis::FormattaPianoConti(const QString &codice) {
  const QStringList parti = codice.split(QLatin1Char('.'));
  QStringList out;
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    const int n = i < parti.size() ? parti[i].trimmed().toInt(&ok) : 0;
    out << QString::number(ok ? n : 0);
  }
  return out.join(QLatin1Char('.'));
}

QString TdmZunPlusCorvalis::FormattaProgetto(const QString &codice) {
  const auto rifiuta = [&codice] { return EMevWarning(QStringLiteral("Codice progetto non corretto: ") + codice); };
  if (codice.size() < 3)
    throw rifiuta();
  bool ok = false;
  const int numero = codice.mid(1, 2).toInt(&ok);
  if (!ok || numero == 0)
    throw rifiuta();
  QString out = codice.left(1) + QString::number(numero);
  if (codice.size() > 3) {
    const int sotto = codice.mid(3).toInt(&ok);
    if (!ok || sotto == 0)
      throw rifiuta();
    out += QLatin1Char('/') + QString::number(sotto);
  }
  return out;
}

QString TdmZunPlusCorvalis::FormattaCampo(const QString &campo, const QString &valore) {
  if (campo.compare(QLatin1String("Importo"), Qt::CaseInsensitive) == 0)
    return FormattaImporto(Currency::parse(valore));
  if (campo.compare(QLatin1String("PianoConti"), Qt::CaseInsensitive) == 0)
    return FormattaPianoConti(valore);
  if (campo.compare(QLatin1String("PROGETTO_QOV"), Qt::CaseInsensitive) == 0)
    return FormattaProgetto(valore);
  return valore;
}
