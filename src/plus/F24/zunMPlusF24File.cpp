// The telematic file of a form: the record builders, the records in their
// order, the folder and the writing of the .T24 file.
//
// The V record of the F24 form is composed slot by slot. Instead of filtering
// the rows dataset once per slot (a scan of every row each time), the rows are
// read once into a table by section, page and row, and each slot copies its
// row into a one-record dataset that the builder reads.
#include "MevCExcept.h"
#include "ZqCurrency.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqPaths.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "ZqWait.h"
#include "ZunUUtil.h"
#include "zunCF24Tracciato.h"
#include "zunMParams.h"
#include "zunMPlusF24.h"
#include "zunMPlusF24EP.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>

#include <exception>
#include <filesystem>
#include <initializer_list>
#include <utility>

namespace {

QString CartellaLayout(const QString &tipo) {
  QString etc = zqReferenceDir();
  if (etc.isEmpty())
    etc = zqRootPath(QStringLiteral("etc/zun"));
  return etc + QLatin1Char('/') + tipo + QLatin1Char('/');
}

void Definisci(TZqClientDataSet *ds, std::initializer_list<std::pair<const char *, TZqFieldType>> campi) {
  ds->Close();
  ds->ClearFieldDefs();
  for (const auto &c : campi)
    ds->AddFieldDef(QLatin1String(c.first), c.second, c.second == TZqFieldType::String ? 20 : 0);
  ds->CreateDataSet();
}

// The wait window for the records of the pages: shown while they are built,
// hidden however the building ends.
class TAttesaPagine {
public:
  TAttesaPagine(int pagine) : m_wait(fmZqWait()) {
    m_wait->SetOperazione(QStringLiteral("Creazione del file telematico F24"));
    m_wait->InitProgressBar(pagine);
    m_wait->Show();
  }
  ~TAttesaPagine() { m_wait->Hide(); }
  void Passo() { m_wait->StepProgressBar(); }

private:
  TZqWait *m_wait;
};

struct TotaleSezione {
  Currency debito, credito;
};

qint64 ChiaveSlot(int sezione, int pagina, int riga) {
  return (qint64(sezione) * 1000000 + pagina) * 1000 + riga;
}

} // namespace

void TdmZunPlusF24::TFileTemporaneo::Sposta() {
  std::error_code err;
  std::filesystem::rename(QFile::encodeName(temp).toStdString(), QFile::encodeName(finale).toStdString(), err);
  const QFileInfo fi(finale);
  if (err) {
    // The form was committed as exported with these lines: without its file
    // it goes back to modifiable, to be exported again.
    try {
      zqInTransaction([&] {
        TZqQuery q;
        q.SetSQL(QStringLiteral("UPDATE TF24T_TESTAF24 SET IF24TSTATO = 0, BF24TFILE = NULL WHERE IF24TID = :IF24TID "
                                "AND IF24TSTATO = 1"));
        q.SetParam(QStringLiteral("IF24TID"), id);
        q.Exec();
      });
    } catch (...) {
    }
    throw EMevWarning(
        QStringLiteral("Impossibile creare il file %1 nella cartella %2").arg(fi.fileName(), fi.absolutePath()));
  }
  temp.clear();
  ZqMessageBox(QStringLiteral("File %1 creato nella cartella %2").arg(fi.fileName(), fi.absolutePath()),
               MB_ICONINFORMATION);
}

TdmZunPlusF24::TFileTemporaneo::~TFileTemporaneo() {
  if (temp.isEmpty())
    return;
  // The file goes into place only when the operation ended well and its
  // update is committed: the database must hold these very lines.
  bool registrato = false;
  if (std::uncaught_exceptions() == 0 && !TZqTransaction::InTransaction()) {
    try {
      TZqQuery q;
      q.SetSQL(QStringLiteral("SELECT BF24TFILE FROM TF24T_TESTAF24 WHERE IF24TID = :IF24TID AND IF24TSTATO = 1"));
      q.SetParam(QStringLiteral("IF24TID"), id);
      q.Exec();
      registrato = q.Next() && q.Value(0).toByteArray() == testo;
    } catch (...) {
      registrato = false;
    }
  }
  if (registrato) {
    try {
      Sposta();
    } catch (...) {
    }
  }
  if (!temp.isEmpty())
    QFile::remove(temp);
}

void TdmZunPlusF24::CreateTracciati() {
  CartellaTracciati = CartellaLayout(GetTipoModello());
  F24SetCartellaTracciati(CartellaTracciati);
  m_linee.clear();
  for (QObject *o : std::initializer_list<QObject *>{m_traccA, m_traccM, m_traccV, m_traccZ, cdsSlot, cdsTotSez,
                                                     cdsTotPag, cdsTotFile})
    delete o;
  cdsSlot = new TZqClientDataSet(this);
  cdsTotSez = new TZqClientDataSet(this);
  Definisci(cdsTotSez, {{"F24TOTDEBITO", TZqFieldType::Currency},
                        {"F24TOTCREDITO", TZqFieldType::Currency},
                        {"F24TOTSEGNO", TZqFieldType::String},
                        {"F24TOTSALDO", TZqFieldType::Currency}});
  cdsTotPag = new TZqClientDataSet(this);
  Definisci(cdsTotPag, {{"F24SALDOMODELLO", TZqFieldType::Currency}});
  cdsTotFile = new TZqClientDataSet(this);
  Definisci(cdsTotFile, {{"F24NUMV", TZqFieldType::Integer},
                         {"F24NUMM", TZqFieldType::Integer},
                         {"F24TOTALEFILE", TZqFieldType::String}});
  m_traccA = new TF24Tracc(QStringLiteral("A"), this);
  m_traccA->AddSorgente(cdsF24Testa);
  m_traccM = new TF24Tracc(QStringLiteral("M"), this);
  m_traccM->AddSorgente(cdsF24Testa);
  m_traccM->AddSorgente(cdsTotFile);
  m_traccV = new TF24TraccV(this);
  m_traccV->AddSorgente(cdsSlot);
  m_traccV->AddSorgente(cdsF24Testa);
  m_traccV->AddSorgente(cdsTotSez);
  m_traccV->AddSorgente(cdsTotPag);
  m_traccZ = new TF24Tracc(QStringLiteral("Z"), this);
  m_traccZ->AddSorgente(cdsTotFile);
}

int TdmZunPlusF24::RigheSezione(int sezione) {
  if (!m_traccV)
    CreateTracciati();
  if (!m_traccV->Active())
    m_traccV->LoadTracciato();
  return m_traccV->RigheSezione(sezione);
}

QString TdmZunPlusF24::CartellaImpostata() {
  // From the archive, not from the parameters read at start: the other program
  // (the folder set in "Impostazioni generali" while this one is open, or the
  // reverse) must not need a restart.
  if (AnnoFinanziarioCorrente && AnnoFinanziarioCorrente->Id() > 0) {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT SPACOF24DIR FROM TPACO_PARCOMPENSI WHERE IANFID = :IANFID"));
    q.SetParam(QStringLiteral("IANFID"), AnnoFinanziarioCorrente->Id());
    q.Exec();
    return q.Next() ? q.Value(0).toString().trimmed() : QString();
  }
  if (dmZunParams)
    if (TZqField *f = dmZunParams->GetPacoField(QStringLiteral("SPACOF24DIR")))
      return f->AsString().trimmed();
  return QString();
}

QString TdmZunPlusF24::GetCartellaF24() const {
  QString cartella = CartellaImpostata();
  const bool predefinita = cartella.isEmpty();
  if (predefinita)
    cartella = GetCartellaDefault();
  cartella.replace(QLatin1Char('\\'), QLatin1Char('/'));
  cartella = QDir::cleanPath(cartella);
  if (predefinita && !QDir().mkpath(cartella))
    throw EMevWarning(QStringLiteral("Impossibile creare la cartella %1 per i file F24: impostare un'altra cartella "
                                     "in \"Parametri\" del programma dei versamenti o in \"Impostazioni generali\", "
                                     "riquadro \"F24\".")
                          .arg(QDir::toNativeSeparators(cartella)));
  return cartella;
}

void TdmZunPlusF24::ScriviFileTelematico() {
  const QString cartella = GetCartellaF24();
  m_linee.clear();
  ApriTesta();
  ApriRighe();
  ImpaginaRighe();
  // A form stored with the cents of its INPS rows takes the whole euros the
  // file pays, so that the form and its file never differ.
  TZqClientDataSet *r = cdsF24Righe;
  for (r->First(); !r->Eof(); r->Next())
    if (r->FieldByName(QStringLiteral("IF24RSEZIONEF24"))->AsInteger() == 2) {
      TZqQuery q;
      q.SetSQL(QStringLiteral("UPDATE TF24R_RIGHEF24 SET FF24RDEBITO = :DEBITO, FF24RCREDITO = :CREDITO "
                              "WHERE IF24RID = :ID"));
      q.SetParam(QStringLiteral("DEBITO"), r->FieldByName(QStringLiteral("FF24RDEBITO"))->Value());
      q.SetParam(QStringLiteral("CREDITO"), r->FieldByName(QStringLiteral("FF24RCREDITO"))->Value());
      q.SetParam(QStringLiteral("ID"), r->FieldByName(QStringLiteral("IF24RID"))->AsInteger());
      q.Exec();
    }
  ScriviFile(cartella);
}

void TdmZunPlusF24::BuildRecords() {
  for (TF24Tracc *t : {m_traccA, m_traccM, static_cast<TF24Tracc *>(m_traccV), m_traccZ})
    t->LoadTracciato();

  // The rows once, by section, page and row; the totals of each section on
  // each page and the balance of each page.
  cdsF24Righe->SetFiltered(false);
  cdsSlot->Close();
  cdsSlot->ClearFieldDefs();
  for (const TZqFieldDef &d : cdsF24Righe->FieldDefs())
    cdsSlot->AddFieldDef(d.name, d.type, d.size);
  cdsSlot->CreateDataSet();
  QVector<QVector<QVariant>> valori;
  QHash<qint64, int> slot;
  QMap<QPair<int, int>, TotaleSezione> totali;
  int pagine = std::max(m_pagine, m_traccV->MaxPagine());
  {
    TZqField *fSez = cdsF24Righe->FieldByName(QStringLiteral("IF24RSEZIONEF24"));
    TZqField *fPag = cdsF24Righe->FieldByName(QStringLiteral("IF24RPAGINA"));
    TZqField *fRiga = cdsF24Righe->FieldByName(QStringLiteral("IF24RRIGA"));
    TZqField *fDeb = cdsF24Righe->FieldByName(QStringLiteral("FF24RDEBITO"));
    TZqField *fCre = cdsF24Righe->FieldByName(QStringLiteral("FF24RCREDITO"));
    for (cdsF24Righe->First(); !cdsF24Righe->Eof(); cdsF24Righe->Next()) {
      QVector<QVariant> v;
      for (int i = 0; i < cdsF24Righe->FieldCount(); ++i)
        v.append(cdsF24Righe->Fields(i)->Value());
      const int sez = fSez->AsInteger(), pag = fPag->AsInteger();
      slot.insert(ChiaveSlot(sez, pag, fRiga->AsInteger()), int(valori.size()));
      valori.append(v);
      TotaleSezione &t = totali[qMakePair(sez, pag)];
      t.debito = t.debito + fDeb->AsCurrency();
      t.credito = t.credito + fCre->AsCurrency();
      pagine = std::max(pagine, pag);
    }
  }
  QVector<Currency> saldoPagina(pagine + 1);
  Currency saldoFile;
  for (auto it = totali.cbegin(); it != totali.cend(); ++it)
    if (it.key().second >= 1 && it.key().second <= pagine)
      saldoPagina[it.key().second] = saldoPagina[it.key().second] + it->debito - it->credito;
  for (int p = 1; p <= pagine; ++p) {
    // The published record wants a balance of the form that is not negative.
    if (saldoPagina[p] < Currency())
      throw EMevWarning(
          QStringLiteral("Il saldo della pagina %1 del modello è negativo (%2): il file non può essere creato")
              .arg(p)
              .arg(saldoPagina[p].toDisplay(2)));
    saldoFile = saldoFile + saldoPagina[p];
  }
  cdsTotFile->EmptyDataSet();
  cdsTotFile->Append();
  cdsTotFile->FieldByName(QStringLiteral("F24NUMV"))->SetAsInteger(pagine);
  cdsTotFile->FieldByName(QStringLiteral("F24NUMM"))->SetAsInteger(1);
  cdsTotFile->FieldByName(QStringLiteral("F24TOTALEFILE"))->SetAsString(saldoFile.toDisplay(2));
  cdsTotFile->Post();

  auto aggiungi = [this](TF24Tracc *t, const QString &record) {
    t->CheckLunghezza(record);
    m_linee.append(record);
  };
  auto caricaSlot = [&](int sez, int pag, int riga) {
    cdsSlot->EmptyDataSet();
    const auto it = slot.constFind(ChiaveSlot(sez, pag, riga));
    if (it == slot.cend())
      return;
    cdsSlot->Append();
    const QVector<QVariant> &v = valori[*it];
    for (int i = 0; i < v.size(); ++i)
      cdsSlot->Fields(i)->SetValue(v[i]);
    cdsSlot->Post();
  };

  aggiungi(m_traccA, m_traccA->BuildRecord());
  aggiungi(m_traccM, m_traccM->BuildRecord());
  if (pagine > 0) {
    TAttesaPagine attesa(pagine);
    for (int p = 1; p <= pagine; ++p) {
      // The V record's parts are written one after the other into one text.
      QString record;
      record.reserve(m_traccV->LunghezzaRecord());
      m_traccV->FiltraRighe(m_traccV->PrimaSezione());
      m_traccV->AppendRecord(record);
      for (int sez = 1; sez <= 6; ++sez) {
        caricaSlot(sez, p, 1);
        m_traccV->FiltraIntestazione(sez);
        m_traccV->AppendRecord(record);
        m_traccV->FiltraRighe(sez);
        const int righe = m_traccV->RigheSezione(sez);
        for (int r = 1; r <= righe; ++r) {
          caricaSlot(sez, p, r);
          m_traccV->AppendRecord(record);
        }
        m_traccV->FiltraTotale(sez);
        m_traccV->AppendRecord(record);
        cdsTotSez->EmptyDataSet();
        const auto t = totali.constFind(qMakePair(sez, p));
        if (t != totali.cend()) {
          const bool positivo = !(t->debito < t->credito);
          cdsTotSez->Append();
          cdsTotSez->FieldByName(QStringLiteral("F24TOTDEBITO"))->SetAsCurrency(t->debito);
          cdsTotSez->FieldByName(QStringLiteral("F24TOTCREDITO"))->SetAsCurrency(t->credito);
          cdsTotSez->FieldByName(QStringLiteral("F24TOTSEGNO"))
              ->SetAsString(positivo ? QStringLiteral("P") : QStringLiteral("N"));
          cdsTotSez->FieldByName(QStringLiteral("F24TOTSALDO"))
              ->SetAsCurrency(positivo ? t->debito - t->credito : t->credito - t->debito);
          cdsTotSez->Post();
        }
        m_traccV->FiltraSaldo(sez);
        m_traccV->AppendRecord(record);
      }
      cdsTotPag->EmptyDataSet();
      cdsTotPag->Append();
      cdsTotPag->FieldByName(QStringLiteral("F24SALDOMODELLO"))->SetAsCurrency(saldoPagina[p]);
      cdsTotPag->Post();
      m_traccV->FiltraRighe(m_traccV->UltimaSezione());
      m_traccV->AppendRecord(record);
      aggiungi(m_traccV, record);
      attesa.Passo();
    }
  }
  aggiungi(m_traccZ, m_traccZ->BuildRecord());
}

bool TdmZunPlusF24::ScriviFile(const QString &cartellaF24) {
  m_linee.clear();
  // The paging creates the builders only when the form has rows.
  if (!m_traccA)
    CreateTracciati();
  BuildRecords();
  QString cartella = cartellaF24;
  cartella.replace(QLatin1Char('\\'), QLatin1Char('/'));
  cartella = QDir::cleanPath(cartella);
  const QString nome =
      cdsF24Testa->FieldByName(QStringLiteral("SF24TITOLO"))->AsString().trimmed() + QStringLiteral(".T24");
  const QString percorso = QDir::cleanPath(cartella + QLatin1Char('/') + nome);
  if (QFileInfo::exists(percorso) &&
      ZqMessageDlg(QStringLiteral("Il file %1 esiste già nella cartella %2. Sovrascriverlo ?").arg(nome, cartella),
                   TZqMsgDlgType::Confirmation, mbYes | mbNo) != IDYES)
    return false;

  QByteArray testo;
  for (const QString &l : m_linee)
    testo += l.toLatin1() + "\r\n";
  // The file is written beside its final name and moved there only after the
  // commit, so that a failure of the database update leaves no file behind.
  const QString temp = percorso + QStringLiteral(".tmp");
  zqMakeFilePrivate(temp);
  QFile f(temp);
  if (!QDir(cartella).exists() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      f.write(testo) != testo.size() || !f.flush()) {
    f.close();
    QFile::remove(temp);
    throw EMevWarning(QStringLiteral("Impossibile creare il file %1 nella cartella %2").arg(nome, cartella));
  }
  f.close();
  m_fileTelematico.temp = temp;
  m_fileTelematico.finale = percorso;
  m_fileTelematico.id = cdsF24Testa->FieldByName(QStringLiteral("IF24TID"))->AsInteger();
  m_fileTelematico.testo = testo;

  TZqQuery q;
  q.SetSQL(QStringLiteral("UPDATE TF24T_TESTAF24 SET BF24TFILE = :BF24TFILE, IF24TSTATO = 1 WHERE IF24TID = :IF24TID"));
  q.SetParam(QStringLiteral("BF24TFILE"), testo);
  q.SetParam(QStringLiteral("IF24TID"), cdsF24Testa->FieldByName(QStringLiteral("IF24TID"))->AsInteger());
  q.Exec();
  return true;
}

bool TdmZunPlusF24::ConcludiFileTelematico() {
  if (m_fileTelematico.temp.isEmpty())
    return false;
  m_fileTelematico.Sposta();
  return true;
}

// ---- F24 EP: the rows and the page totals read straight from the form's
// datasets; an M and a V record per page.

void TdmZunPlusF24EP::CreateTracciati() {
  TdmZunPlusF24::CreateTracciati();
  delete m_traccM;
  delete m_traccV;
  m_traccM = new TF24Tracc(QStringLiteral("M"), this);
  m_traccM->AddSorgente(cdsF24Testa);
  m_traccM->AddSorgente(cdsF24Righe);
  m_traccM->AddSorgente(cdsTot);
  m_traccM->AddSorgente(cdsTotFile);
  m_traccV = new TF24TraccV(this);
  m_traccV->AddSorgente(cdsF24Righe);
  m_traccV->AddSorgente(cdsF24Testa);
  m_traccV->AddSorgente(cdsTot);
}

void TdmZunPlusF24EP::BuildRecords() {
  for (TF24Tracc *t : {m_traccA, m_traccM, static_cast<TF24Tracc *>(m_traccV), m_traccZ})
    t->LoadTracciato();
  int pagine = std::max(m_pagine, m_traccV->MaxPagine());
  Currency totale;
  cdsF24Righe->SetFiltered(false);
  if (cdsTot->Active()) {
    cdsTot->SetFiltered(false);
    for (cdsTot->First(); !cdsTot->Eof(); cdsTot->Next()) {
      pagine = std::max(pagine, cdsTot->FieldByName(QStringLiteral("Pagina"))->AsInteger());
      totale = totale + Currency::fromDouble(cdsTot->FieldByName(QStringLiteral("fTotDebito"))->AsFloat());
    }
  }
  if (cdsF24Righe->IsEmpty())
    pagine = 0;
  cdsTotFile->EmptyDataSet();
  cdsTotFile->Append();
  cdsTotFile->FieldByName(QStringLiteral("F24NUMV"))->SetAsInteger(pagine);
  cdsTotFile->FieldByName(QStringLiteral("F24NUMM"))->SetAsInteger(pagine);
  cdsTotFile->FieldByName(QStringLiteral("F24TOTALEFILE"))->SetAsString(totale.toDisplay(2));
  cdsTotFile->Post();

  auto aggiungi = [this](TF24Tracc *t, const QString &record) {
    t->CheckLunghezza(record);
    m_linee.append(record);
  };
  auto filtra = [](TZqClientDataSet *ds, const QString &filtro) {
    ds->SetFilter(filtro);
    ds->SetFiltered(true);
  };
  aggiungi(m_traccA, m_traccA->BuildRecord());
  if (pagine > 0) {
    TAttesaPagine attesa(pagine);
    const int slot = m_traccV->RigheSezione(1);
    for (int p = 1; p <= pagine; ++p) {
      filtra(cdsF24Righe, QStringLiteral("IF24RPAGINA=%1").arg(p));
      if (cdsTot->Active())
        filtra(cdsTot, QStringLiteral("PAGINA=%1").arg(p));
      aggiungi(m_traccM, m_traccM->BuildRecord());

      // The V record's parts are written one after the other into one text.
      QString record;
      record.reserve(m_traccV->LunghezzaRecord());
      m_traccV->FiltraRighe(m_traccV->PrimaSezione());
      m_traccV->AppendRecord(record);
      m_traccV->FiltraRighe(1);
      for (int r = 1; r <= slot; ++r) {
        filtra(cdsF24Righe, QStringLiteral("(IF24RPAGINA=%1 AND IF24RRIGA=%2)").arg(p).arg(r));
        if (!cdsF24Righe->IsEmpty())
          m_traccV->FiltraRighe(cdsF24Righe->FieldByName(QStringLiteral("IF24RSEZIONEF24"))->AsInteger());
        m_traccV->AppendRecord(record);
      }
      m_traccV->FiltraRighe(m_traccV->UltimaSezione());
      m_traccV->AppendRecord(record);
      aggiungi(m_traccV, record);
      attesa.Passo();
    }
  }
  cdsF24Righe->SetFiltered(false);
  if (cdsTot->Active())
    cdsTot->SetFiltered(false);
  aggiungi(m_traccZ, m_traccZ->BuildRecord());
}
