#include "zunCF24Tracciato.h"

#include "MevCExcept.h"
#include "ZqCurrency.h"
#include "ZqExceptions.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <utility>

namespace {
QString g_cartellaTracciati;
// A section without a row part, in the table of the rows by section.
constexpr int kSenzaRighe = std::numeric_limits<int>::min();

// "ddMMyyyy", or "dd-MM-yyyy" with dashes, as QDate::toString writes them;
// written digit by digit, since a file has a date in every record.
QString TestoData(const QDate &d, bool trattini) {
  const int anno = d.year();
  if (anno < 1 || anno > 9999)
    return d.toString(trattini ? QStringLiteral("dd-MM-yyyy") : QStringLiteral("ddMMyyyy"));
  QString t(trattini ? 10 : 8, Qt::Uninitialized);
  QChar *p = t.data();
  auto due = [&p](int n) {
    *p++ = QLatin1Char(char('0' + n / 10));
    *p++ = QLatin1Char(char('0' + n % 10));
  };
  due(d.day());
  if (trattini)
    *p++ = QLatin1Char('-');
  due(d.month());
  if (trattini)
    *p++ = QLatin1Char('-');
  due(anno / 100);
  due(anno % 100);
  return t;
}

const char *const Colonne[] = {"Ord", "Pos", "Len", "Des", "FieldName", "Valore", "Format", "ColType"};
const char *const ColonneV[] = {"Parte", "Sez", "Righe"};

// "%d", "%4d", "%.2d", "%04d", "%-6d": the integer formats a layout may name.
// Anything else is refused rather than handed to a printf-style routine.
TF24Tracc::FormatoIntero LeggiFormatoIntero(const QString &formato) {
  static const QRegularExpression re(QStringLiteral("^%(-?)(0?)(\\d*)(?:\\.(\\d+))?d$"));
  TF24Tracc::FormatoIntero f;
  const QRegularExpressionMatch m = re.match(formato);
  if (!m.hasMatch())
    return f;
  f.valido = true;
  f.sinistra = !m.captured(1).isEmpty();
  f.zeri = !m.captured(2).isEmpty();
  f.larghezza = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
  f.precisione = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
  return f;
}

// An integer as printf writes it with the field's format (sign, zeros up to
// the precision, the width filled with blanks before it, after it when
// left-aligned, or with zeros after the sign for "%0Nd") into `testo`; its
// length, or -1 when it would not fit in `spazio` characters.
int FormattaInteroIn(const TF24Tracc::FormatoIntero &f, qint64 valore, char *testo, int spazio) {
  char cifre[24];
  int n = 0;
  for (quint64 v = valore < 0 ? 0 - quint64(valore) : quint64(valore); n == 0 || v > 0; v /= 10)
    cifre[n++] = char('0' + v % 10);
  const int conZeri = std::max(n, f.precisione);
  const int segno = valore < 0 ? 1 : 0;
  const int manca = f.larghezza - (segno + conZeri);
  const int totale = segno + conZeri + std::max(manca, 0);
  if (totale > spazio)
    return -1;
  char *p = testo;
  const bool riempiPrima = manca > 0 && !f.sinistra;
  const bool zeriDopoSegno = riempiPrima && f.zeri && f.precisione == 0;
  if (riempiPrima && !zeriDopoSegno)
    p = std::fill_n(p, manca, ' ');
  if (segno)
    *p++ = '-';
  if (zeriDopoSegno)
    p = std::fill_n(p, manca, '0');
  p = std::fill_n(p, conZeri - n, '0');
  for (int i = n - 1; i >= 0; --i)
    *p++ = cifre[i];
  if (manca > 0 && f.sinistra)
    p = std::fill_n(p, manca, ' ');
  return int(p - testo);
}

// A text longer than the stack's buffer of the record writer: the same
// formatting into a buffer as long as the format may ask.
QString FormattaIntero(const TF24Tracc::FormatoIntero &f, qint64 valore) {
  QByteArray testo(1 + 20 + std::max(f.precisione, 0) + std::max(f.larghezza, 0), Qt::Uninitialized);
  const int k = FormattaInteroIn(f, valore, testo.data(), int(testo.size()));
  return QString::fromLatin1(testo.constData(), k);
}

// Cents of an amount, truncated towards zero, from the field's exact value.
qint64 Centesimi(TZqField *f) {
  switch (f->DataType()) {
  case TZqFieldType::Integer:
  case TZqFieldType::LargeInt:
    return f->AsLargeInt() * 100;
  case TZqFieldType::Currency:
    return f->AsCurrency().raw() / (Currency::Scale / 100);
  case TZqFieldType::Float:
    return Currency::fromDouble(f->AsFloat()).raw() / (Currency::Scale / 100);
  default:
    return Currency::parse(f->AsString().trimmed()).raw() / (Currency::Scale / 100);
  }
}
} // namespace

void F24SetCartellaTracciati(const QString &cartella) {
  g_cartellaTracciati = cartella;
}

QString F24CartellaTracciati() {
  return g_cartellaTracciati;
}

// ---- TF24Tracc

TF24Tracc::TF24Tracc(const QString &lettera, QObject *parent) : TZqClientDataSet(parent), m_lettera(lettera) {}

TF24Tracc::~TF24Tracc() = default;

void TF24Tracc::AddSorgente(TZqClientDataSet *sorgente) {
  m_sorgenti.append(sorgente);
}

QString TF24Tracc::NomeFile() const {
  QString cartella = g_cartellaTracciati;
  if (!cartella.isEmpty() && !cartella.endsWith(QLatin1Char('/')) && !cartella.endsWith(QLatin1Char('\\')))
    cartella += QLatin1Char('/');
  return cartella + QStringLiteral("F24Tele_") + m_lettera + QStringLiteral(".XML");
}

void TF24Tracc::ErroreTracciato(const QString &motivo, const Campo *campo) const {
  QString testo = QStringLiteral("Tracciato F24 non valido: file \"%1\", record %2").arg(NomeFile(), m_lettera);
  if (campo)
    testo += QStringLiteral(", Ord %1 (%2)").arg(campo->ord).arg(campo->des);
  throw EMevWarning(testo + QStringLiteral(": ") + motivo);
}

void TF24Tracc::LoadTracciato() {
  Close();
  m_differito = false;
  m_filtri.clear();
  m_recenti.clear();
  m_perChiave.clear();
  m_campi.clear();
  m_lunghezza = 0;
  const QString file = NomeFile();
  if (!QFileInfo::exists(file))
    ErroreTracciato(QStringLiteral("il file non esiste"));
  try {
    LoadFromFile(file);
  } catch (const EZqException &e) {
    ErroreTracciato(e.message());
  }
  for (const char *c : Colonne)
    if (FieldIndex(QLatin1String(c)) < 0)
      ErroreTracciato(QStringLiteral("manca la colonna %1").arg(QLatin1String(c)));
  if (FieldIndex(QStringLiteral("Parte")) >= 0 || m_lettera == QLatin1String("V"))
    for (const char *c : ColonneV)
      if (FieldIndex(QLatin1String(c)) < 0)
        ErroreTracciato(QStringLiteral("manca la colonna %1").arg(QLatin1String(c)));
  if (IsEmpty())
    ErroreTracciato(QStringLiteral("il tracciato non ha campi"));
  AddIndex(QStringLiteral("ORD"), QStringLiteral("Ord"));
  SetIndexName(QStringLiteral("ORD"));
  LeggiCampi();
  Last();
  m_lunghezza = FieldByName(QStringLiteral("Pos"))->AsInteger() + FieldByName(QStringLiteral("Len"))->AsInteger() - 1;
  First();
  ControllaTracciato();
  m_controlloPosizione = true;
}

void TF24Tracc::LeggiCampi() {
  TZqField *fOrd = FieldByName(QStringLiteral("Ord"));
  TZqField *fPos = FieldByName(QStringLiteral("Pos"));
  TZqField *fLen = FieldByName(QStringLiteral("Len"));
  TZqField *fDes = FieldByName(QStringLiteral("Des"));
  TZqField *fNome = FieldByName(QStringLiteral("FieldName"));
  TZqField *fValore = FieldByName(QStringLiteral("Valore"));
  TZqField *fFormat = FieldByName(QStringLiteral("Format"));
  TZqField *fTipo = FieldByName(QStringLiteral("ColType"));
  TZqField *fParte = FindField(QStringLiteral("Parte"));
  TZqField *fSez = FindField(QStringLiteral("Sez"));
  TZqField *fRighe = FindField(QStringLiteral("Righe"));
  for (First(); !Eof(); Next()) {
    Campo c;
    if (fOrd->IsNull() || fPos->IsNull() || fLen->IsNull()) {
      c.ord = fOrd->AsInteger();
      c.des = fDes->AsString();
      ErroreTracciato(QStringLiteral("Ord, Pos e Len sono obbligatori"), &c);
    }
    c.ord = fOrd->AsInteger();
    c.pos = fPos->AsInteger();
    c.len = fLen->AsInteger();
    c.des = fDes->AsString();
    c.fieldName = fNome->AsString().trimmed();
    c.valore = fValore->AsString();
    c.format = fFormat->AsString().trimmed();
    if (c.format.endsWith(QLatin1Char('d')))
      c.intero = LeggiFormatoIntero(c.format);
    c.numerico = fTipo->AsString().trimmed().compare(QLatin1String("NU"), Qt::CaseInsensitive) == 0;
    if (c.format == QLatin1String("D"))
      c.formato = Formato::Data;
    else if (c.format.startsWith(QLatin1String("COPY(@,")) && c.format.size() >= 8)
      c.formato = Formato::Copia;
    else if (c.numerico && c.format == QLatin1String("E0"))
      c.formato = Formato::Importo;
    else if (c.numerico && c.format == QLatin1String("E"))
      c.formato = Formato::Decimale;
    else if (!c.numerico && c.format == QLatin1String("00"))
      c.formato = Formato::Zeri;
    else if (!c.numerico && c.format.endsWith(QLatin1Char('d')))
      c.formato = Formato::Intero;
    if (fParte) {
      c.parte = fParte->AsString().trimmed();
      c.totale = c.parte == QLatin1String("T");
      c.sez = fSez->AsInteger();
      c.righe = fRighe->AsInteger();
    }
    if (!m_campi.isEmpty() && m_campi.last().ord == c.ord)
      ErroreTracciato(QStringLiteral("Ord ripetuto"), &c);
    if (c.pos < 1 || c.len < 1)
      ErroreTracciato(QStringLiteral("posizione %1 e lunghezza %2 non ammesse").arg(c.pos).arg(c.len), &c);
    c.fineRiga = c.valore == QLatin1String(FineRiga);
    // A number longer than its field keeps failing when the record is built.
    if (!c.valore.isEmpty() && !c.fineRiga && (!c.numerico || c.valore.size() <= c.len)) {
      AppendPadded(c.fisso, c, c.valore);
      c.fissoPronto = true;
    }
    AppendPadded(c.vuoto, c, QString());
    m_campi.append(c);
  }
  const Campo &fine = m_campi.last();
  if (fine.valore != QLatin1String(FineRiga) || fine.len != 2)
    ErroreTracciato(QStringLiteral("l'ultimo campo deve essere il fine riga (Valore \\n, Len 2)"), &fine);
  for (int i = 0; i + 1 < m_campi.size(); ++i)
    if (m_campi[i].valore == QLatin1String(FineRiga))
      ErroreTracciato(QStringLiteral("il fine riga deve essere l'ultimo campo"), &m_campi[i]);
}

// Every field starts where the previous one ended: over the whole record for
// A, M and Z, within each part (head, section header, row, total, tail) for V,
// whose row parts are repeated and so cannot be checked against the record.
void TF24Tracc::ControllaTracciato() {
  QHash<QString, int> fine; // part -> last position written
  const bool perParti = FieldIndex(QStringLiteral("Parte")) >= 0;
  int primaSez = 0;
  if (perParti) {
    primaSez = m_campi.first().sez;
    for (const Campo &c : m_campi)
      primaSez = std::min(primaSez, c.sez);
  }
  for (const Campo &c : m_campi) {
    const QString parte = perParti ? c.parte + QLatin1Char('|') + QString::number(c.sez) : QString();
    auto it = fine.find(parte);
    if (it == fine.end()) {
      const bool testa = !perParti || (c.parte.isEmpty() && c.sez == primaSez);
      if (testa && c.pos != 1)
        ErroreTracciato(QStringLiteral("il primo campo deve iniziare alla posizione 1, non alla %1").arg(c.pos), &c);
      fine.insert(parte, c.pos + c.len - 1);
      continue;
    }
    if (c.pos != *it + 1)
      ErroreTracciato(QStringLiteral("il campo inizia alla posizione %1 invece che alla %2").arg(c.pos).arg(*it + 1),
                      &c);
    *it = c.pos + c.len - 1;
  }
}

void TF24Tracc::FiltraDifferito(const QString &filtro, int chiave) {
  m_filtroDifferito = filtro;
  m_chiaveDifferita = chiave;
  m_differito = true;
}

void TF24Tracc::ApplicaFiltro() {
  if (!m_differito)
    return;
  m_differito = false;
  if (Filtered() && Filter() == m_filtroDifferito)
    return;
  SetFilter(m_filtroDifferito);
  SetFiltered(true);
}

const TF24Tracc::Righe &TF24Tracc::RigheVisibili() {
  const int nome = m_differito ? m_chiaveDifferita : -1;
  if (nome >= 0 && size_t(nome) < m_perChiave.size() && m_perChiave[size_t(nome)])
    return *m_perChiave[size_t(nome)];
  // The filter's text is copied only when it has to be asked of the dataset.
  QString attivo;
  const QString *testoFiltro = &m_filtroDifferito;
  if (!m_differito) {
    if (Filtered()) {
      attivo = Filter();
      testoFiltro = &attivo;
    } else {
      testoFiltro = &m_nessunFiltro;
    }
  }
  const QString &chiave = *testoFiltro;
  // A builder asks for a few filters in turn, with the same texts each time.
  for (const Recente &r : m_recenti)
    if (r.filtro.constData() == chiave.constData() && r.filtro.size() == chiave.size())
      return *r.righe;
  auto it = m_filtri.find(chiave);
  if (it == m_filtri.end()) {
    const QString testo = chiave;
    ApplicaFiltro();
    Righe righe;
    TZqField *fOrd = FieldByName(QStringLiteral("Ord"));
    for (First(); !Eof(); Next()) {
      const int ord = fOrd->AsInteger();
      const auto c =
          std::lower_bound(m_campi.cbegin(), m_campi.cend(), ord, [](const Campo &a, int o) { return a.ord < o; });
      righe.campi.append(int(c - m_campi.cbegin()));
      righe.lunghezza += c->fineRiga ? 0 : c->len;
    }
    First();
    PreparaModello(righe);
    it = m_filtri.insert(testo, righe);
    m_recenti.clear(); // the hash may have moved its values
    m_perChiave.clear();
  }
  if (nome >= 0) {
    if (size_t(nome) >= m_perChiave.size())
      m_perChiave.resize(size_t(nome) + 1, nullptr);
    m_perChiave[size_t(nome)] = &*it;
  }
  if (m_recenti.size() >= 32)
    m_recenti.clear();
  m_recenti.push_back({it.key(), &*it});
  return *it;
}

void TF24Tracc::PreparaModello(Righe &righe) const {
  righe.modello = QString(righe.lunghezza, Qt::Uninitialized);
  QChar *out = righe.modello.data();
  int scritti = 0;
  for (int i : std::as_const(righe.campi)) {
    const Campo &c = m_campi[i];
    const bool fisso = !c.valore.isEmpty();
    if (c.fineRiga) {
      // writes nothing
    } else if (fisso && c.fissoPronto) {
      std::copy_n(c.fisso.constData(), c.len, out + scritti);
    } else {
      // A field that takes a value starts from its filling, so that one
      // left empty has nothing more to write.
      std::copy_n(c.vuoto.constData(), c.len, out + scritti);
      const bool sorgente = !fisso && !c.fieldName.isEmpty() && !c.totale;
      if (fisso || sorgente)
        righe.variabili.push_back({i, scritti});
      righe.conSorgenti = righe.conSorgenti || sorgente;
    }
    scritti += c.fineRiga ? 0 : c.len;
    const int fine = c.pos + c.len - 1;
    if (fine != m_lunghezza && fine != scritti)
      righe.posizioniBuone = false;
  }
}

void TF24Tracc::VerificaSorgenti() {
  bool cambiate = m_formeSorgenti.size() != size_t(m_sorgenti.size());
  if (cambiate)
    m_formeSorgenti.assign(size_t(m_sorgenti.size()), -1);
  for (size_t i = 0; i < m_formeSorgenti.size(); ++i) {
    const qint64 forma = m_sorgenti.at(qsizetype(i))->ShapeId();
    if (forma != m_formeSorgenti[i]) {
      m_formeSorgenti[i] = forma;
      cambiate = true;
    }
  }
  if (cambiate)
    ++m_versioneSorgenti;
}

const TF24Tracc::Righe &TF24Tracc::PreparaRecord() {
  if (!Active())
    ErroreTracciato(QStringLiteral("il tracciato non è stato caricato"));
  const Righe &righe = RigheVisibili();
  // Rows that read no source (a header, a total) leave the sources unasked;
  // a change of their fields is still seen by the next record that reads them.
  if (righe.conSorgenti) {
    VerificaSorgenti();
    // Nothing changes the sources while a record is built: whether each is
    // empty is asked once per record, not once per field.
    m_sorgentiVuote.assign(size_t(m_sorgenti.size()), -1);
  }
  return righe;
}

void TF24Tracc::ScriviCampi(const Righe &righe, QChar *out) {
  if (!m_controlloPosizione || righe.posizioniBuone) {
    std::copy_n(righe.modello.constData(), righe.lunghezza, out);
    for (const Variabile &v : righe.variabili)
      ScriviValore(out + v.inizio, std::as_const(m_campi)[v.campo], true);
    return;
  }
  int scritti = 0;
  for (int i : righe.campi) {
    const Campo &c = m_campi[i];
    scritti += ScriviValore(out + scritti, c);
    CheckPosizione(c, scritti);
  }
}

void TF24Tracc::BuildRecord(QString &testo) {
  if (!Active())
    testo.resize(0);
  const Righe &righe = PreparaRecord();
  // Every field but the line end writes exactly its length: the record is
  // written in place into a text of its final length, the caller's own when
  // it has the room, a new one made at that length otherwise.
  if (testo.isDetached() && testo.capacity() >= righe.lunghezza)
    testo.resize(righe.lunghezza);
  else
    testo = QString(righe.lunghezza, Qt::Uninitialized);
  ScriviCampi(righe, testo.data());
}

QString TF24Tracc::BuildRecord() {
  QString testo;
  BuildRecord(testo);
  return testo;
}

void TF24Tracc::AppendRecord(QString &record) {
  const Righe &righe = PreparaRecord();
  const qsizetype inizio = record.size();
  record.resize(inizio + righe.lunghezza);
  try {
    ScriviCampi(righe, record.data() + inizio);
  } catch (...) {
    record.resize(inizio);
    throw;
  }
}

void TF24Tracc::CheckPosizione(const Campo &c, int lunghezzaTesto) const {
  if (!m_controlloPosizione)
    return;
  const int fine = c.pos + c.len - 1;
  if (fine == m_lunghezza || fine == lunghezzaTesto)
    return;
  throw EMevWarning(QStringLiteral("%1 - %2:%3. ").arg(m_lettera).arg(c.ord).arg(c.des));
}

void TF24Tracc::CheckLunghezza(const QString &testo) const {
  if (testo.size() != m_lunghezza - 2)
    throw EMevWarning(QStringLiteral("Record %1 del file F24 di %2 caratteri invece di %3")
                          .arg(m_lettera)
                          .arg(testo.size())
                          .arg(m_lunghezza - 2));
}

int TF24Tracc::GetRighe() {
  ApplicaFiltro();
  return FieldByName(QStringLiteral("Righe"))->AsInteger();
}

TZqField *TF24Tracc::FindSorgente(const Campo &c) {
  m_haValore = false;
  if (c.totale)
    return nullptr;
  // The field's place among the sources is looked up by name once, and again
  // only after a source changed its fields.
  if (c.versione != m_versioneSorgenti) {
    c.sorgente = c.campo = -1;
    for (int i = 0; i < m_sorgenti.size(); ++i) {
      const int campo = m_sorgenti[i]->FieldIndex(c.fieldName);
      if (campo >= 0) {
        c.sorgente = i;
        c.campo = campo;
        break;
      }
    }
    c.versione = m_versioneSorgenti;
  }
  if (c.sorgente < 0)
    return nullptr;
  TZqClientDataSet *ds = std::as_const(m_sorgenti)[c.sorgente];
  signed char &vuota = m_sorgentiVuote[size_t(c.sorgente)];
  if (vuota < 0)
    vuota = ds->IsEmpty() ? 1 : 0;
  m_haValore = vuota == 0;
  return ds->Fields(c.campo);
}

int TF24Tracc::ScriviValore(QChar *out, const Campo &c, bool riempito) {
  if (!c.valore.isEmpty()) {
    if (c.fineRiga)
      return 0;
    if (c.fissoPronto)
      std::copy_n(c.fisso.constData(), c.len, out);
    else
      ScriviPadded(out, c, c.valore);
    return c.len;
  }
  TZqField *f = c.fieldName.isEmpty() ? nullptr : FindSorgente(c);
  if (!f || !m_haValore || f->IsNull()) {
    if (!riempito)
      std::copy_n(c.vuoto.constData(), c.len, out);
    return c.len;
  }

  QString valore;
  if (c.formato == Formato::Data) {
    const QDate d = f->AsDate();
    if (d.isValid()) {
      if (c.len != 8 && c.len != 10)
        ErroreTracciato(QStringLiteral("una data vuole 8 o 10 caratteri, non %1").arg(c.len), &c);
      valore = TestoData(d, c.len == 10);
    }
  } else if (c.formato == Formato::Copia) {
    // COPY(@,start,length): start and length run up to the next comma or to
    // the closing parenthesis, which is not part of them.
    const QString argomenti = c.format.mid(7, c.format.size() - 8);
    const QStringList parti = argomenti.split(QLatin1Char(','));
    bool ok1 = false, ok2 = false;
    const int inizio = parti.value(0).trimmed().toInt(&ok1);
    const int quanti = parti.value(1).trimmed().toInt(&ok2);
    if (!ok1 || !ok2 || inizio <= 0 || quanti <= 0)
      ErroreTracciato(QStringLiteral("formato \"%1\" non valido").arg(c.format), &c);
    valore = f->AsString().mid(inizio - 1, quanti);
  } else if (c.numerico) {
    if (c.formato == Formato::Importo) {
      qint64 cent = 0;
      try {
        cent = Centesimi(f);
      } catch (const EZqException &) {
        ErroreTracciato(QStringLiteral("il valore \"%1\" non è un importo").arg(f->AsString()), &c);
      }
      if (cent < 0)
        ErroreTracciato(QStringLiteral("l'importo %1 è negativo").arg(f->AsString()), &c);
      // Every amount of a file passes here: its digits go straight into the
      // record, zero-filled on the left; one too long for its field keeps
      // the refusal below.
      char cifre[20];
      int n = 0;
      for (qint64 v = cent; n == 0 || v > 0; v /= 10)
        cifre[n++] = char('0' + v % 10);
      if (n <= c.len) {
        std::fill_n(out, c.len - n, QLatin1Char('0'));
        for (int i = 0; i < n; ++i)
          out[c.len - 1 - i] = QLatin1Char(cifre[i]);
        return c.len;
      }
      valore = QString::number(cent);
    } else if (c.formato == Formato::Decimale) {
      valore = f->AsString();
      const int punto = int(valore.indexOf(QLatin1Char('.')));
      if (punto >= 0)
        valore[punto] = QLatin1Char(',');
    } else if (f->DataType() == TZqFieldType::String || f->DataType() == TZqFieldType::Memo) {
      valore = f->AsString();
    } else {
      valore = QString::number(f->AsLargeInt());
    }
  } else {
    valore = f->AsString();
    if (!valore.isEmpty()) {
      if (c.formato == Formato::Zeri) {
        valore = QStringLiteral("00") + valore;
      } else if (c.formato == Formato::Intero) {
        bool ok = false;
        const qint64 n = QStringView(valore).trimmed().toLongLong(&ok);
        if (!ok)
          ErroreTracciato(QStringLiteral("\"%1\" non è un numero intero").arg(valore), &c);
        if (!c.intero.valido)
          ErroreTracciato(QStringLiteral("formato \"%1\" non valido").arg(c.format), &c);
        // A year or a count in every record: formatted on the stack, and cut
        // or blank-filled as any text field.
        char testo[64];
        const int k = FormattaInteroIn(c.intero, n, testo, int(sizeof testo));
        if (k >= 0) {
          const int scritti = std::min(k, c.len);
          for (int i = 0; i < scritti; ++i)
            out[i] = QLatin1Char(testo[i]);
          std::fill_n(out + scritti, c.len - scritti, QLatin1Char(' '));
          return c.len;
        }
        valore = FormattaIntero(c.intero, n);
      }
    }
  }
  ScriviPadded(out, c, valore);
  return c.len;
}

// A numeric field is zero-filled on the left, a text field blank-filled on
// the right. A text longer than its field is cut; a number is never cut, since
// losing its last digits would put a wrong figure into a payment file.
void TF24Tracc::AppendPadded(QString &testo, const Campo &c, const QString &valore) const {
  QString campo(c.len, QLatin1Char(' '));
  ScriviPadded(campo.data(), c, valore);
  testo += campo;
}

void TF24Tracc::ScriviPadded(QChar *out, const Campo &c, const QString &valore) const {
  const qsizetype n = valore.size();
  if (n <= c.len) {
    const qsizetype riempi = c.len - n;
    if (c.numerico) {
      std::fill_n(out, riempi, QLatin1Char('0'));
      std::copy_n(valore.constData(), n, out + riempi);
    } else {
      std::copy_n(valore.constData(), n, out);
      std::fill_n(out + n, riempi, QLatin1Char(' '));
    }
    return;
  }
  if (c.numerico)
    throw EMevWarning(
        QStringLiteral("Record %1 del file F24, campo %2 (%3): il valore \"%4\" supera le %5 cifre del campo")
            .arg(m_lettera, c.des, c.fieldName.isEmpty() ? QStringLiteral("Ord %1").arg(c.ord) : c.fieldName, valore)
            .arg(c.len));
  std::copy_n(valore.constData(), c.len, out);
}

// ---- TF24TraccV

TF24TraccV::TF24TraccV(QObject *parent) : TF24Tracc(QStringLiteral("V"), parent) {}

void TF24TraccV::LoadTracciato() {
  if (Active())
    SetFiltered(false);
  TF24Tracc::LoadTracciato();
  SetControlloPosizione(false);
  m_primaSezione = Campi().first().sez;
  m_ultimaSezione = m_primaSezione;
  for (const Campo &c : Campi()) {
    m_primaSezione = std::min(m_primaSezione, c.sez);
    m_ultimaSezione = std::max(m_ultimaSezione, c.sez);
  }
  m_righeSezione.clear();
  for (const Campo &c : Campi())
    if (c.parte.isEmpty() && c.sez != m_primaSezione && c.sez != m_ultimaSezione && c.sez >= 0 && c.sez < 64) {
      if (size_t(c.sez) >= m_righeSezione.size())
        m_righeSezione.resize(size_t(c.sez) + 1, kSenzaRighe);
      // The first row of the section tells, as a scan of the layout would.
      if (m_righeSezione[size_t(c.sez)] == kSenzaRighe)
        m_righeSezione[size_t(c.sez)] = c.righe;
    }
}

namespace {
QString TestoFiltroParte(char parte, int sezione) {
  return parte == ' ' ? QStringLiteral("Parte IS NULL and Sez=%1").arg(sezione)
                      : QStringLiteral("Parte='%1' and Sez=%2").arg(QLatin1Char(parte)).arg(sezione);
}
} // namespace

void TF24TraccV::FiltraParte(char parte, int sezione) {
  // The four parts of the sections a layout may have are kept by their
  // place; any other section by its text.
  const int quale = parte == 'I' ? 0 : parte == ' ' ? 1 : parte == 'T' ? 2 : 3;
  if (sezione < 0 || sezione >= 64) {
    const int chiave = sezione * 256 + parte;
    auto it = m_testiFiltro.find(chiave);
    if (it == m_testiFiltro.end())
      it = m_testiFiltro.insert(chiave, TestoFiltroParte(parte, sezione));
    FiltraDifferito(*it);
    return;
  }
  const size_t chiave = size_t(sezione) * 4 + size_t(quale);
  if (chiave >= m_filtriParte.size())
    m_filtriParte.resize(chiave + 1);
  QString &testo = m_filtriParte[chiave];
  if (testo.isNull())
    testo = TestoFiltroParte(parte, sezione);
  FiltraDifferito(testo, int(chiave));
}

void TF24TraccV::FiltraIntestazione(int sezione) {
  FiltraParte('I', sezione);
}

void TF24TraccV::FiltraRighe(int sezione) {
  FiltraParte(' ', sezione);
}

void TF24TraccV::FiltraTotale(int sezione) {
  FiltraParte('T', sezione);
}

void TF24TraccV::FiltraSaldo(int sezione) {
  FiltraParte('S', sezione);
}

void TF24TraccV::SetMaxPagine(int n) {
  if (n > m_maxPagine)
    m_maxPagine = n;
}

int TF24TraccV::RigheSezione(int sezione) const {
  if (sezione >= 0 && sezione < 64) {
    const int n = size_t(sezione) < m_righeSezione.size() ? m_righeSezione[size_t(sezione)] : kSenzaRighe;
    return n == kSenzaRighe ? 0 : n;
  }
  for (const Campo &c : Campi())
    if (c.parte.isEmpty() && c.sez == sezione && c.sez != m_primaSezione && c.sez != m_ultimaSezione)
      return c.righe;
  return 0;
}
