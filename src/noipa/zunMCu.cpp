#include "zunMCu.h"
#include "ZqDataSet.h"
#include "ZqDataSetBulk.h"
#include "ZqMessages.h"
#include "ZqPaths.h"
#include "ZqTransaction.h"
#include "ZqWait.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunUCalcoliAnno.h"
#include "zunUCuXmlFile.h"
#include "zunUNoipaCampo.h"
#include "zunUProgramma.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

#include <unordered_map>

TdmZunCu *dmZunCu = nullptr;

namespace {
using noipa::F;

// An integer element of the file from a text column ("026" gives 26).
qint64 intero(const QString &text, const QString &what) {
  bool ok = false;
  const qint64 v = text.trimmed().toLongLong(&ok);
  if (!ok)
    throw EMevWarning(QStringLiteral("%1 non numerico: \"%2\"").arg(what, text));
  return v;
}

// Hides the wait window however the writing ends.
struct WaitScope {
  TZqWait *w;
  explicit WaitScope(int count) : w(fmZqWait()) {
    w->SetTitolo(QStringLiteral("Creazione file"));
    w->SetOperazione(QStringLiteral("Scrittura compensi"));
    w->InitProgressBar(count);
    w->Show();
  }
  ~WaitScope() { w->Hide(); }
};
} // namespace

TdmZunCu::TdmZunCu(QObject *owner)
    : TdmZunCuBase(owner), cdsCompensiFile(new TZqClientDataSet(this)), cdsCuColl(new TZqClientDataSet(this)) {
  setObjectName(QStringLiteral("dmZunCu"));
  cdsCompensiFile->setObjectName(QStringLiteral("cdsCompensiFile"));
  cdsCuColl->setObjectName(QStringLiteral("cdsCuColl"));
  if (!dmZunCu)
    dmZunCu = this;
}

TdmZunCu::~TdmZunCu() {
  if (dmZunCu == this)
    dmZunCu = nullptr;
}

int TdmZunCu::GetTipoScuola() {
  return TzunProgramma::GetPacoField && TzunProgramma::GetPacoField(QStringLiteral("LPACOAFAM"))->AsInteger() == 1 ? 2
                                                                                                                   : 1;
}

QString TdmZunCu::GetCodEnteDefault() {
  return GetTipoScuola() == 2 ? QStringLiteral("34") : QStringLiteral("26");
}

QString TdmZunCu::AdjustQueryName(const QString &name) {
  if (GetTipoScuola() != 1)
    return name + QStringLiteral("_ACC_AFAM");
  const QString out = name + QStringLiteral("_ACC_SCUOLA");
  // The schools' chapters have a text of their own from a year on: the year's rules say which.
  if (out == QLatin1String("QRY_CU_CAP_ACC_SCUOLA") && CalcolaAnnoCorrente)
    return CalcolaAnnoCorrente->GetQueryCu(out);
  return out;
}

QDate TdmZunCu::Oggi() const {
  return m_oggi.isValid() ? m_oggi : QDate::currentDate();
}

// ---- the list record

void TdmZunCu::PreparaElenco() {
  cdsElenco->Close();
  cdsElenco->ClearFieldDefs();
  TZunUtil::LoadSql(QStringLiteral("QRY_CU_ELENCO"), Appoggio(true));
  Appoggio().SetParam(QStringLiteral("ICUELID"), -1);
  Appoggio().SetParam(QStringLiteral("RICE_COD_IRPEF_AM"), int(RICE_COD_IRPEF_AM));
  Appoggio().SetParam(QStringLiteral("RICE_COD_IRPEF_TS"), int(RICE_COD_IRPEF_TS));
  Appoggio().OpenInto(*cdsElenco);
  cdsElenco->Insert();
  F(cdsElenco, "DISPONIBILITA")->SetAsCurrency(Currency());
  LoadUltimoElenco();
  InitElenco();
  AvvisaRigheSenzaCodice();
  if (ParametriDialog && ParametriDialog(*this))
    ScegliCompensi();
  if (!cdsCompensi->Active() || cdsCompensi->IsEmpty())
    throw EMevWarning(QStringLiteral("Nessun compenso scelto"));
}

void TdmZunCu::AvvisaRigheSenzaCodice() {
  TZqQuery &q = Appoggio(true);
  TZunUtil::LoadSql(QStringLiteral("QRY_CU_RIGHE_SENZA_CODICE"), q);
  q.SetParam(QStringLiteral("STA_CU_NUOVO"), int(STA_CU_NUOVO));
  q.SetParam(QStringLiteral("IANFID"), AnnoFinanziarioCorrente->Id());
  q.Exec();
  QStringList sottoCompensi;
  while (q.Next())
    sottoCompensi << QStringLiteral("%1 (%2 righe)").arg(q.Value(1).toString().trimmed(), q.Value(2).toString());
  if (sottoCompensi.isEmpty())
    return;
  ZqMessageBox(QStringLiteral("Righe in preparazione che non possono entrare in un elenco perché al sottocompenso "
                              "manca il codice NoiPA o il compenso: %1.\nInserire i compensi in \"Compensi NoiPA\" "
                              "e codice e compenso dei sottocompensi in \"Sottocompensi NoiPA\" (pagina "
                              "\"Tabelle\").")
                   .arg(sottoCompensi.join(QStringLiteral(", "))),
               MB_OK | MB_ICONWARNING);
}

void TdmZunCu::LoadUltimoElenco() {
  TZunUtil::LoadSql(QStringLiteral("QRY_CU_ELENCO_ULTIMO"), Appoggio(true));
  Appoggio().SetParam(QStringLiteral("IANFID"), AnnoFinanziarioCorrente->Id());
  Appoggio().Exec();
  if (!Appoggio().Next())
    return;
  const QSqlRecord rec = Appoggio().Raw().record();
  for (int i = 0; i < rec.count(); ++i)
    if (TZqField *f = cdsElenco->FindField(rec.fieldName(i)))
      f->SetValue(TZqQuery::FromDriver(Appoggio().Value(i), int(f->DataType())));
}

void TdmZunCu::InitElenco() {
  const QDate oggi = Oggi();
  const int annoFin = AnnoFinanziarioCorrente->Anno();
  const QDate mese = oggi.year() < annoFin ? QDate(annoFin, 1, 1) : QDate(oggi.year(), oggi.month(), 1);
  F(cdsElenco, "DCUELINICOMPETEN")->SetAsDate(mese);
  F(cdsElenco, "DCUELFINECOMPETEN")->SetAsDate(mese.addMonths(1).addDays(-1));
  F(cdsElenco, "ICUELID")->SetAsInteger(int(TMevUtil::GenerateId(QStringLiteral("TCUEL_ELENCOCU"))));
  F(cdsElenco, "ICUFIID")->SetAsInteger(int(TMevUtil::GenerateId(QStringLiteral("TCUFI_FILECU"))));
  F(cdsElenco, "IANFID")->SetAsInteger(AnnoFinanziarioCorrente->Id());
  F(cdsElenco, "ICUELPROGR")->SetAsInteger(1);
  if (F(cdsElenco, "SCUELCODENTE")->AsString().isEmpty())
    F(cdsElenco, "SCUELCODENTE")->SetAsString(GetCodEnteDefault());
  F(cdsElenco, "ICUELSTATUS")->SetAsInteger(STA_CU_ESPORTATO);
  F(cdsElenco, "ICUELTASSAZIONE")->SetAsInteger(RICE_COD_IRPEF_AM);
  SetNomeElenco();
}

QString TdmZunCu::NomeElenco(const QDate &oggi, int elencoId, const QString &descrizione) {
  QString d = descrizione;
  const int dash = d.indexOf(QStringLiteral(" - "));
  if (dash >= 0)
    d.replace(dash, 3, QStringLiteral("_"));
  // Only letters, digits, "_" and "-" reach the file name: a ":" or "\" of a
  // description must not turn the name into a path or an invalid one.
  static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
  d.replace(unsafe, QStringLiteral("_"));
  // A long description is cut: the name must fit its column (255) and, with
  // ".xml.tmp", a file name of the file system (255 bytes).
  return QStringLiteral("CU_%1_%2_%3")
      .arg(oggi.toString(QStringLiteral("yyyy_MM_dd")))
      .arg(elencoId - 1000000)
      .arg(d)
      .left(NOME_ELENCO_MAX);
}

void TdmZunCu::SetNomeElenco() {
  TMevUtil::EditIfBrowsing(cdsElenco);
  F(cdsElenco, "SCUELNOMEELENCO")
      ->SetAsString(
          NomeElenco(Oggi(), F(cdsElenco, "ICUELID")->AsInteger(), F(cdsElenco, "DESCR_COMPENSO")->AsString()));
}

bool TdmZunCu::IsMeseIntero(const QDate &start, const QDate &end) {
  return start.isValid() && end.isValid() && start.day() == 1 && end.year() == start.year() &&
         end.month() == start.month() && end.day() == end.daysInMonth();
}

void TdmZunCu::CheckCompetenza(bool quantita, const QDate &start, const QDate &end) {
  if (quantita) {
    if (!IsMeseIntero(start, end))
      throw EMevWarning(QStringLiteral("Nel caso di compensi a quantità l'inizio e fine competenza devono "
                                       "corrispondere con l'inizio e la fine del mese."));
    return;
  }
  if (start > end)
    throw EMevWarning(QStringLiteral("La fine competenza deve essere successiva all'inizio."));
  if (start.year() != end.year())
    throw EMevWarning(QStringLiteral("L'inizio e fine competenza devono essere nello stesso anno."));
}

void TdmZunCu::OpenTipoCompenso(int tipoId) {
  TZunUtil::LoadSql(QStringLiteral("QRY_CU_CUTC"), Appoggio(true));
  Appoggio().SetParam(QStringLiteral("ICUTCID"), tipoId);
  Appoggio().Exec();
}

bool TdmZunCu::IsCompensoQuantita(int tipoId) {
  OpenTipoCompenso(tipoId);
  return Appoggio().Next() && Appoggio().Value(QStringLiteral("LCUTCQUANTITA")).toInt() == 1;
}

void TdmZunCu::OpenFondo(int fundId, TZqQuery &query) {
  TZunUtil::LoadSql(QStringLiteral("QRY_CU_FONDI_ID"), query);
  query.SetParam(QStringLiteral("ICUFOID"), fundId);
}

void TdmZunCu::AfterLoadFondo() {
  OpenTipoCompenso(F(cdsElenco, "ICUTCID")->AsInteger());
  F(cdsElenco, "SCUTCCODICE")
      ->SetAsString(Appoggio().Next() ? Appoggio().Value(QStringLiteral("SCUTCCODICE")).toString() : QString());
}

void TdmZunCu::ScegliCompensi() {
  cdsElenco->CheckBrowseMode();
  cdsCompensi->Close();
  cdsCompensi->ClearFieldDefs();
  TZunUtil::LoadSql(QStringLiteral("QRY_CU_RIGHE_EXPORT"), Appoggio(true));
  Appoggio().SetParam(QStringLiteral("IANFID"), F(cdsElenco, "IANFID")->AsInteger());
  Appoggio().SetParam(QStringLiteral("ICUTCID"), F(cdsElenco, "ICUTCID")->AsInteger());
  Appoggio().SetParam(QStringLiteral("STA_CU_NUOVO"), int(STA_CU_NUOVO));
  Appoggio().SetParam(QStringLiteral("DINI"), F(cdsElenco, "DCUELINICOMPETEN")->AsDate());
  Appoggio().SetParam(QStringLiteral("DFINE"), F(cdsElenco, "DCUELFINECOMPETEN")->AsDate());
  Appoggio().OpenInto(*cdsCompensi);
  LoadFondo();
  cdsElenco->CheckBrowseMode();
  if (SelezioneDialog)
    SelezioneDialog(*this, F(cdsElenco, "DISPONIBILITA")->AsCurrency());
  cdsCompensi->SetFilter(QStringLiteral("iChecked=1"));
  cdsCompensi->SetFiltered(true);
}

// ---- aggregation and the file

void TdmZunCu::AggregaCompensi() {
  cdsCompensiFile->Close();
  cdsCompensiFile->ClearFieldDefs();
  cdsCompensiFile->AddFieldDefs(cdsCompensi->FieldDefs());

  TZqField *const cf = cdsCompensi->FieldByName(QStringLiteral("SANACODFISCALE"));
  TZqField *const cod = cdsCompensi->FieldByName(QStringLiteral("SCUTSCODICE"));
  TZqField *const min = cdsCompensi->FieldByName(QStringLiteral("MINUTI_QTA"));
  TZqField *const lordo = cdsCompensi->FieldByName(QStringLiteral("FVACRLORDO"));
  TZqField *const qta = cdsCompensi->FieldByName(QStringLiteral("QUANTITA"));
  // One line per (fiscal code, sub-compensation), exact match, in the order of
  // the first row of each pair; a hash keeps it linear in the rows. A line's
  // quantity is the hours of its rows' minutes added up, so that the minutes
  // of several rows make whole hours instead of being lost row by row.
  struct Linea {
    TZqBookmark prima; // the line is this row with its sums
    qint64 minuti;
    Currency lordo;
  };
  QHash<QString, int> lineOf;
  std::vector<Linea> lines;
  cdsCompensi->First();
  while (!cdsCompensi->Eof()) {
    const QString key = cf->AsString() + QChar(0x1f) + cod->AsString();
    const auto it = lineOf.constFind(key);
    if (it == lineOf.constEnd()) {
      lineOf.insert(key, int(lines.size()));
      lines.push_back({cdsCompensi->GetBookmark(), min->AsLargeInt(), lordo->AsCurrency()});
    } else {
      Linea &l = lines[size_t(*it)];
      l.minuti += min->AsLargeInt();
      l.lordo += lordo->AsCurrency();
    }
    cdsCompensi->Next();
  }
  // Each line goes in as a copy of its first row with the sums in place.
  const int somme[] = {min->Index(), qta->Index(), lordo->Index()};
  cdsCompensiFile->BeginBulkLoad();
  for (const Linea &l : lines) {
    const QVariant valori[] = {qlonglong(l.minuti), QVariant::fromValue(OreDaMinuti(l.minuti)),
                               QVariant::fromValue(l.lordo)};
    zqBulkAppendCopy(*cdsCompensiFile, *cdsCompensi, l.prima, somme, valori, 3);
  }
  cdsCompensiFile->EndBulkLoad();
  cdsCompensiFile->First();
}

void TdmZunCu::CalcTotali() {
  // The total quantity is the sum of the quantities the lines carry, so that
  // the file adds up as it is read.
  TZqField *const quantita = F(cdsCompensiFile, "LCUTCQUANTITA");
  TZqField *const qta = F(cdsCompensiFile, "QUANTITA");
  TZqField *const lordo = F(cdsCompensiFile, "FVACRLORDO");
  Currency totQta;
  Currency totImp;
  int n = 0;
  cdsCompensiFile->First();
  while (!cdsCompensiFile->Eof()) {
    ++n;
    if (quantita->AsInteger() == 1)
      totQta += qta->AsCurrency();
    else
      totImp += lordo->AsCurrency();
    cdsCompensiFile->Next();
  }
  TMevUtil::EditIfBrowsing(cdsElenco);
  F(cdsElenco, "ICUELNUMRECORD")->SetAsInteger(n);
  F(cdsElenco, "FCUELTOTQUANTITA")->SetAsCurrency(totQta);
  F(cdsElenco, "FCUELTOTIMPORTO")->SetAsCurrency(totImp);
  cdsElenco->Post();
}

void TdmZunCu::SetFileName() {
  const QString folder = QDir::cleanPath(zqRootPath(QStringLiteral("usr/CedolinoUnico")));
  if (!QDir().mkpath(folder))
    throw EMevWarning(QStringLiteral("Impossibile creare la cartella %1").arg(QDir::toNativeSeparators(folder)));
  SetFilePath(folder + QLatin1Char('/') + F(cdsElenco, "SCUELNOMEELENCO")->AsString() + QStringLiteral(".xml"));
}

std::unique_ptr<TXMLCompetenze> TdmZunCu::CreaDocumento() {
  AggregaCompensi();
  CalcTotali();

  auto doc = zunUCuXmlFile::NewCompetenze();
  TXMLElenco &el = doc->Add();
  el.SetPrg_elenco(F(cdsElenco, "ICUELPROGR")->AsInteger());
  el.SetCodEnte(intero(F(cdsElenco, "SCUELCODENTE")->AsString(), QStringLiteral("Codice ente")));
  el.SetCodUfficioResponsabile(F(cdsElenco, "SCUELCODUFFRESP")->AsString());
  el.SetCodUfficioServizio(F(cdsElenco, "SCUELCODUFFSERV")->AsString());
  el.SetCapitolo(intero(F(cdsElenco, "SCUFOCAPITOLO")->AsString(), QStringLiteral("Capitolo")));
  el.SetPianoGestionale(F(cdsElenco, "SCUFOPIANOGES")->AsString());
  el.SetCodiceCompenso(F(cdsElenco, "SCUTCCODICE")->AsString());
  el.SetDataInizioCompetenza(FormatData(F(cdsElenco, "DCUELINICOMPETEN")->AsDate()));
  el.SetDataFineCompetenza(FormatData(F(cdsElenco, "DCUELFINECOMPETEN")->AsDate()));
  el.SetTassazioneDaApplicare(GetTassazione(F(cdsElenco, "ICUELTASSAZIONE")->AsInteger()));
  el.SetNomeElenco(F(cdsElenco, "SCUELNOMEELENCO")->AsString());
  if (!F(cdsElenco, "SCUELNOTEELENCO")->AsString().isEmpty())
    el.SetNoteElenco(F(cdsElenco, "SCUELNOTEELENCO")->AsString());
  el.SetNumeroRecords(F(cdsElenco, "ICUELNUMRECORD")->AsInteger());
  const Currency totQta = F(cdsElenco, "FCUELTOTQUANTITA")->AsCurrency();
  const Currency totImp = F(cdsElenco, "FCUELTOTIMPORTO")->AsCurrency();
  if (totQta > Currency())
    el.SetTotaleQuantita(FormatQuantita(totQta));
  if (totImp > Currency())
    el.SetTotaleImporti(FormatImporto(totImp));
  if (!(totQta > Currency()) && !(totImp > Currency()))
    throw EMevWarning(QStringLiteral("Le quantità e gli importi dell'elenco sono tutti pari a zero."));

  WriteCompensi(*doc);
  return doc;
}

void TdmZunCu::WriteXmlFile() {
  SetFileName();
  const auto doc = CreaDocumento();
  doc->SaveToFile(TempFileName());
  SaveFile(doc->XML());
}

void TdmZunCu::WriteCompensi(TXMLCompetenze &doc) {
  TXMLElenco &el = const_cast<TXMLElenco &>(doc.Item(0));
  TZqField *const dipendente = F(cdsCompensiFile, "DIPENDENTE");
  TZqField *const codFiscale = F(cdsCompensiFile, "SANACODFISCALE");
  TZqField *const numPartita = F(cdsCompensiFile, "SCURINPARTITA");
  TZqField *const sottocompenso = F(cdsCompensiFile, "SCUTSCODICE");
  TZqField *const aQuantita = F(cdsCompensiFile, "LCUTCQUANTITA");
  TZqField *const quantita = F(cdsCompensiFile, "QUANTITA");
  TZqField *const lordo = F(cdsCompensiFile, "FVACRLORDO");
  TZqField *const noteCompenso = F(cdsCompensiFile, "SCURINOTECOMPENSO");
  WaitScope wait(cdsCompensiFile->RecordCount());
  cdsCompensiFile->First();
  while (!cdsCompensiFile->Eof()) {
    SetDipendente(dipendente->AsString());
    const QString cf = codFiscale->AsString();
    const QString partita = numPartita->AsString();
    TCuUtil::CheckCodiceFiscale(cf);
    TCuUtil::CheckNumeroPartita(partita);
    TXMLCompenso &c = el.Compenso().Add();
    c.SetCodicefiscale(cf);
    if (!partita.isEmpty())
      c.SetIscrizione(partita);
    c.SetCodiceSottocompenso(sottocompenso->AsString());
    if (aQuantita->AsInteger() == 1)
      c.SetQuantita(FormatQuantita(quantita->AsCurrency()));
    else
      c.SetImporto(FormatImporto(lordo->AsCurrency()));
    const QString note = noteCompenso->AsString();
    if (!note.isEmpty())
      c.SetNote(note);
    wait.w->StepProgressBar();
    cdsCompensiFile->Next();
  }
}

void TdmZunCu::SaveFile(const QString &xml) {
  TZunUtil::LoadSql(QStringLiteral("QRY_CU_FILE_INS"), Appoggio(true));
  Appoggio().SetParam(QStringLiteral("ICUFIID"), F(cdsElenco, "ICUFIID")->AsInteger());
  Appoggio().SetParam(QStringLiteral("SCUFINOMEFILE"), F(cdsElenco, "SCUELNOMEELENCO")->AsString());
  Appoggio().SetParam(QStringLiteral("BCUFIFILE"), xml.toUtf8());
  Appoggio().Exec();
}

void TdmZunCu::SaveElenco() {
  cdsElenco->CheckBrowseMode();
  TZunUtil::LoadSql(QStringLiteral("QRY_CU_ELENCO_INS"), Appoggio(true));
  for (const QString &p : Appoggio().ParamNames())
    Appoggio().SetParam(p, cdsElenco->FieldByName(p)->Value());
  Appoggio().Exec();
  TdmZunCuBase::SaveElenco();
}

void TdmZunCu::UpdateRiga() {
  TZunUtil::LoadSql(QStringLiteral("QRY_CU_RIGHE_UPD"), Appoggio(true));
  Appoggio().SetParam(QStringLiteral("ICUELID"), F(cdsElenco, "ICUELID")->AsInteger());
  Appoggio().SetParam(QStringLiteral("ICURISTATUS"), F(cdsElenco, "ICUELSTATUS")->AsInteger());
  Appoggio().SetParam(QStringLiteral("ICURIID"), F(cdsCompensi, "ICURIID")->AsInteger());
  Appoggio().Exec();
  // A row that left preparation since it was offered (another list took it)
  // must not be sent twice.
  if (Appoggio().RowsAffected() != 1)
    throw EMevWarning(QStringLiteral("La voce di %1 non è più in preparazione: è già in un altro file. "
                                     "Il file non è stato creato.")
                          .arg(F(cdsCompensi, "DIPENDENTE")->AsString()));
}

// ---- link groups

int TdmZunCu::InsertCollegamento(int tipo) {
  const int id = int(TMevUtil::GenerateId(QStringLiteral("TCUCO_COLLEGACU")));
  TZunUtil::LoadSql(QStringLiteral("QRY_CU_COLL_INS"), Appoggio(true));
  Appoggio().SetParam(QStringLiteral("ICUCOID"), id);
  Appoggio().SetParam(QStringLiteral("ICUCOTIPO"), tipo);
  Appoggio().Exec();
  return id;
}

TZqClientDataSet *TdmZunCu::OpenCollegamento(int id) {
  cdsCuColl->Close();
  cdsCuColl->ClearFieldDefs();
  TZunUtil::LoadSql(QStringLiteral("QRY_CU_COLLEGAMENTI"), Appoggio(true));
  Appoggio().SetParam(QStringLiteral("ICUCOID"), id);
  Appoggio().OpenInto(*cdsCuColl);
  return cdsCuColl;
}

bool TdmZunCu::IsCollegamentoModificabile(int id) {
  TZunUtil::LoadSql(QStringLiteral("QRY_CU_COLL_AGG"), Appoggio(true));
  Appoggio().SetParam(QStringLiteral("ICUCOID"), id);
  Appoggio().SetParam(QStringLiteral("IN_PREPARAZIONE"), int(STA_CU_NUOVO));
  Appoggio().Exec();
  return !Appoggio().Next() || Appoggio().Value(0).toInt() == 0;
}

void TdmZunCu::CheckCollegamento(int id) {
  if (!IsCollegamentoModificabile(id))
    throw EMevWarning(
        QStringLiteral("Impossibile aggiornare automaticamente i dati. Alcuni voci sono già state esportare/inviate."));
}

void TdmZunCu::DeleteVociCollegate(int id) {
  CheckCollegamento(id);
  for (int i : {0, 1}) {
    TZunUtil::LoadSql(QStringLiteral("QRY_CU_COLL_DEL_VACR"), Appoggio(true), i);
    Appoggio().SetParam(QStringLiteral("ICUCOID"), id);
    Appoggio().Exec();
  }
}

void TdmZunCu::DeleteCollegamento(int id) {
  // Rows, group and its exam rows go together or not at all.
  zqInTransaction([&] {
    DeleteVociCollegate(id);
    for (const char *name : {"QRY_CU_COLL_DEL", "QRY_CU_COLL_DEL_VAES"}) {
      TZunUtil::LoadSql(QString::fromLatin1(name), Appoggio(true));
      Appoggio().SetParam(QStringLiteral("ICUCOID"), id);
      Appoggio().Exec();
    }
  });
}

void TdmZunCu::PreparaGruppoEsame(int &gruppo) {
  if (gruppo > 0)
    DeleteVociCollegate(gruppo);
  else
    gruppo = InsertCollegamento(CUCO_TIPO_ESAMI);
}

void TdmZunCu::ScriviTotaleEsame(int gruppo, int acomId, int sottoCompenso, int voce, Currency imponibile,
                                 Currency lordo) {
  if (!(lordo > Currency()))
    return;
  auto riga = [&](int cuts, Currency importo) {
    const int vacr = int(TMevUtil::GenerateId(QStringLiteral("TVACR_VARCOMPRIGHE")));
    TZunUtil::LoadSql(QStringLiteral("QRY_CU_RIGHE_INS_VACR"), Appoggio(true));
    Appoggio().SetParam(QStringLiteral("IVACRID"), vacr);
    Appoggio().SetParam(QStringLiteral("FVACRLORDO"), QVariant::fromValue(importo));
    Appoggio().SetParam(QStringLiteral("ICOMRID"), voce);
    Appoggio().Exec();
    TZunUtil::LoadSql(QStringLiteral("QRY_CU_RIGHE_INS"), Appoggio(true));
    Appoggio().SetParam(QStringLiteral("ICURIID"), int(TMevUtil::GenerateId(QStringLiteral("TCURI_RIGHECU"))));
    Appoggio().SetParam(QStringLiteral("IVACRID"), vacr);
    Appoggio().SetParam(QStringLiteral("IACOMID"), acomId);
    Appoggio().SetParam(QStringLiteral("ICUCOID"), gruppo);
    Appoggio().SetParam(QStringLiteral("ICUTSID"), cuts);
    Appoggio().SetParam(QStringLiteral("ICURISTATUS"), int(STA_CU_NUOVO));
    Appoggio().Exec();
  };
  if (imponibile.isZero()) {
    riga(CUTS_QUOTA_ESENTE, lordo);
  } else if (imponibile == lordo) {
    riga(sottoCompenso, lordo);
  } else {
    riga(sottoCompenso, imponibile);
    if (lordo > imponibile)
      riga(CUTS_QUOTA_ESENTE, lordo - imponibile);
  }
}

void TdmZunCu::ScriviTotaliEsame(int gruppo, int acomId, const QList<TotaleEsame> &totali) {
  const int cuts = GetSottoCompensoEsame(acomId);
  for (const TotaleEsame &t : totali)
    ScriviTotaleEsame(gruppo, acomId, cuts, t.voce, t.imponibile, t.lordo);
}

int TdmZunCu::GetSottoCompensoEsame(int acomId) {
  TZunUtil::LoadSql(QStringLiteral("QRY_ACOM_ANAPER"), Appoggio(true));
  Appoggio().SetParam(QStringLiteral("IACOMID"), acomId);
  Appoggio().Exec();
  const int cal = Appoggio().Next() ? Appoggio().Value(QStringLiteral("ICALID")).toInt() : 0;
  return cal < CAL_PRIMA_ESTRANEI ? CUTS_ESAMI_STATO_SCUOLA : CUTS_ESAMI_STATO_ESTRANEI;
}

void TdmZunCu::NormalizzaEsami() {
  bool dividi = false, quota = false;
  if (!NormalizzaDialog || !NormalizzaDialog(dividi, quota))
    return;
  QStringList parti;
  // Both corrections or neither: a failure of the second must not leave the
  // first applied alone.
  TZqTransaction tr;
  tr.Start();
  if (dividi) {
    TZunUtil::LoadSql(QStringLiteral("QRY_CU_RIGHE_CUTS_ESAMI_UPD"), Appoggio(true));
    Appoggio().SetParam(QStringLiteral("ICURISTATUS"), int(STA_CU_NUOVO));
    Appoggio().SetParam(QStringLiteral("CUTS_ESAMI_STATO_ESTRANEI"), int(CUTS_ESAMI_STATO_ESTRANEI));
    Appoggio().SetParam(QStringLiteral("CUTS_ESAMI_STATO_SCUOLA"), int(CUTS_ESAMI_STATO_SCUOLA));
    Appoggio().SetParam(QStringLiteral("ICALID"), CAL_PRIMA_ESTRANEI - 1);
    Appoggio().Exec();
    parti << QStringLiteral("Modifiche voci Esami di stato nr.: %1").arg(Appoggio().RowsAffected());
  }
  if (quota) {
    TZunUtil::LoadSql(QStringLiteral("QRY_CU_RIGHE_CUTS_UPD"), Appoggio(true));
    Appoggio().SetParam(QStringLiteral("ICURISTATUS"), int(STA_CU_NUOVO));
    Appoggio().SetParam(QStringLiteral("ICUTSID_NEW"), int(CUTS_QUOTA_ESENTE));
    Appoggio().SetParam(QStringLiteral("ICUTSID_OLD"), int(CUTS_QUOTA_ESENTE_VECCHIA));
    Appoggio().Exec();
    parti << QStringLiteral("Modifiche quota esente nr.: %1").arg(Appoggio().RowsAffected());
  }
  tr.Commit();
  ZqMessageBox(parti.join(QStringLiteral("; ")), MB_OK | MB_ICONINFORMATION);
}

// ---- the file list

void TdmZunCu::ApplyFileUpdate(TZqClientDataSet &delta, TZqUpdateKind kind, bool &applied) {
  auto stato = [this, &delta](const QString &name, int value) {
    TZunUtil::LoadSql(name, Appoggio(true));
    Appoggio().SetParam(QStringLiteral("ICUELID"), TMevUtil::GetFieldValue(F(&delta, "ICUELID")));
    Appoggio().SetParam(QStringLiteral("STATO"), value);
    Appoggio().Exec();
  };
  switch (kind) {
  case TZqUpdateKind::Update: {
    const int value = TMevUtil::GetFieldValue(F(&delta, "ICUELSTATUS")).toInt();
    stato(QStringLiteral("QRY_CU_FILE_STATO_ELENCO"), value);
    stato(QStringLiteral("QRY_CU_FILE_STATO_RIGHE"), value);
    // The send date, when it changed, is written by the list's own update.
    applied = zqIsUnassigned(F(&delta, "DCUFIINVIO")->NewValue());
    break;
  }
  case TZqUpdateKind::Delete:
    stato(QStringLiteral("QRY_CU_FILE_STATO_RIGHE"), STA_CU_NUOVO);
    break;
  case TZqUpdateKind::Insert:
    applied = true;
    break;
  }
}

void TdmZunCu::SetFileProviderFlags(TZqClientDataSet &ds) {
  for (int i = 0; i < ds.FieldCount(); ++i)
    ds.Fields(i)->Def().providerFlags = 0;
  ds.FieldByName(QStringLiteral("ICUELID"))->Def().providerFlags = pfInUpdate | pfInWhere | pfInKey;
  ds.FieldByName(QStringLiteral("DCUFIINVIO"))->Def().providerFlags = pfInUpdate;
}
