#include "zunMCuFuoriSistema.h"
#include "ZqBusyCursor.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqPaths.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "ZqWait.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunUCuFSXmlFile.h"
#include "zunUNoipaCampo.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlRecord>

std::function<bool(TdmZunCuFuoriSistema &)> TdmZunCuFuoriSistema::WizardDialog;
std::function<bool(TdmZunCuFuoriSistema &)> TdmZunCuFuoriSistema::SelezioneDialog;
std::function<void(TdmZunCuFuoriSistema &)> TdmZunCuFuoriSistema::ImponibiliDialog;
std::function<bool(QString &)> TdmZunCuFuoriSistema::DescrizioneDialog;

namespace {
constexpr int kFamigliaAccessori = 3;

using noipa::F;

// An amount of a row: only a positive one is kept, anything else leaves the
// column empty.
void SetImporto(TZqField *f, const QVariant &v) {
  const Currency c = v.isValid() && !v.isNull() ? Currency::fromVariant(v) : Currency();
  if (c > Currency())
    f->SetAsCurrency(c);
  else
    f->Clear();
}

struct FuoriSistemaWaitScope {
  TZqWait *w;
  FuoriSistemaWaitScope(const QString &operazione, int count) : w(fmZqWait()) {
    w->SetTitolo(QStringLiteral("Accessori fuori sistema"));
    w->SetOperazione(operazione);
    w->InitProgressBar(count);
    w->Show();
  }
  ~FuoriSistemaWaitScope() { w->Hide(); }
};

// Loads a query's rows into a dataset whose fields carry no provider flags or
// required marks: its changes stay in memory.
void Carica(TZqQuery &q, TZqClientDataSet &ds) {
  ds.Close();
  ds.ClearFieldDefs();
  q.OpenInto(ds);
  for (int i = 0; i < ds.FieldCount(); ++i) {
    ds.Fields(i)->Def().required = false;
    ds.Fields(i)->Def().providerFlags = 0;
  }
}

// The values of a dataset row bound by name to a statement's parameters.
void AssignParams(TZqQuery &q, TZqClientDataSet &ds) {
  for (const QString &p : q.ParamNames())
    if (TZqField *f = ds.FindField(p))
      q.SetParam(p, f->Value());
}
} // namespace

TdmZunCuFuoriSistema::TdmZunCuFuoriSistema(QObject *owner)
    : TdmZunCuBase(owner), cdsFile(new TZqClientDataSet(this)), cdsAccessoriImp(new TZqClientDataSet(this)),
      cdsAFS(new TZqClientDataSet(this)), cdsMappaPosG(new TZqClientDataSet(this)),
      cdsMappaComp(new TZqClientDataSet(this)) {
  setObjectName(QStringLiteral("dmZunCuFuoriSistema"));
  cdsFile->setObjectName(QStringLiteral("cdsFile"));
  cdsAccessoriImp->setObjectName(QStringLiteral("cdsAccessoriImp"));
  cdsAFS->setObjectName(QStringLiteral("cdsAFS"));
  // The choices stay open for the whole job.
  cdsMappaPosG->setObjectName(QStringLiteral("cdsMappaPosG"));
  cdsMappaPosG->Tag = 1;
  cdsMappaComp->setObjectName(QStringLiteral("cdsMappaComp"));
  cdsMappaComp->Tag = 1;
}

TdmZunCuFuoriSistema::~TdmZunCuFuoriSistema() = default;

bool TdmZunCuFuoriSistema::Execute(int mode, int &fileId) {
  TdmZunCuFuoriSistema module;
  return module.RunModeInTransaction(mode, fileId);
}

bool TdmZunCuFuoriSistema::RunModeInTransaction(int mode, int &fileId) {
  TZqTransaction tr;
  if (!tr.StartTransaction())
    return false;
  m_fileId = fileId;
  SetFilePath(QString());
  bool result = false;
  try {
    result = RunModeFS(mode);
    tr.Commit();
  } catch (...) {
    DiscardTempFile();
    throw; // the scope rolls the transaction back
  }
  // The XML takes its name only now that the database holds the export.
  if (result && !FileName().isEmpty())
    PublishFile();
  if (result)
    fileId = m_fileId;
  return result;
}

bool TdmZunCuFuoriSistema::RunModeFS(int mode) {
  TZqBusyCursor busy;
  cdsFile->Close();
  cdsAccessoriImp->Close();
  cdsAFS->Close();
  cdsAccessoriImp->SetFiltered(false);
  switch (mode) {
  case 1: {
    if (!ScegliAccessori())
      return false;
    QString descrizione;
    if (!AskNomeFile(descrizione))
      return false;
    InsertFile(descrizione);
    BuildAccessori();
    return true;
  }
  case 2:
    // Rows added to a file already exported would never reach NoiPA.
    OpenFile(m_fileId);
    if (cdsFile->IsEmpty() || F(cdsFile, "ICFSFSTATUS")->AsInteger() != STA_FS_NUOVO)
      throw EMevWarning(QStringLiteral("Il file è già stato creato."));
    if (!ScegliAccessori())
      return false;
    BuildAccessori();
    return true;
  case 3:
    CreateFileFS();
    return true;
  default:
    return false;
  }
}

// ---- choices

QString TdmZunCuFuoriSistema::FilePosGiu() const {
  return TZunUtil::GetEtcDir() + QStringLiteral("BriPosGiu.cds");
}

QString TdmZunCuFuoriSistema::FileCompensi() const {
  return TZunUtil::GetEtcDir() + QStringLiteral("BriCompensi.cds");
}

QString TdmZunCuFuoriSistema::GetFiltroPosGiu() const {
  QString out;
  if (!cdsMappaPosG->Active())
    return out;
  TZqBookmark b = cdsMappaPosG->GetBookmark();
  for (int r = 1; r <= cdsMappaPosG->RecordCount(); ++r) {
    cdsMappaPosG->SetRecNo(r);
    if (F(cdsMappaPosG, "LPASSA")->AsInteger() == 1)
      out += QLatin1Char(',') + QString::number(F(cdsMappaPosG, "ITNOID")->AsInteger());
  }
  if (cdsMappaPosG->BookmarkValid(b))
    cdsMappaPosG->GotoBookmark(b);
  if (!out.isEmpty())
    out[0] = QLatin1Char(' ');
  return out;
}

QString TdmZunCuFuoriSistema::GetFiltroVarm() const {
  TZqClientDataSet *ds = cdsAccessoriImp;
  if (!ds->Active())
    return QString();
  const int scelti = ds->RecordCount();
  const bool filtrato = ds->Filtered();
  ds->SetFiltered(false);
  const int tutti = ds->RecordCount();
  ds->SetFiltered(filtrato);
  if (!filtrato || scelti == tutti)
    return QString();
  QString ids;
  ds->First();
  while (!ds->Eof()) {
    ids += QLatin1Char(',') + QString::number(F(ds, "IVARMID")->AsInteger());
    ds->Next();
  }
  if (!ids.isEmpty())
    ids[0] = QLatin1Char(' ');
  else
    ids = QStringLiteral(" 0"); // nothing chosen matches nothing
  return QStringLiteral(" AND VARM.IVARMID IN (") + ids + QStringLiteral(") ");
}

void TdmZunCuFuoriSistema::ApplyTipoCompenso(TZqClientDataSet &ds) const {
  const bool mappa = cdsMappaComp->Active();
  ds.First();
  while (!ds.Eof()) {
    QString tipo;
    if (mappa) {
      const QVariant t =
          cdsMappaComp->Lookup(QStringLiteral("ICOTID"), {F(&ds, "ICOTID")->AsInteger()}, QStringLiteral("TIPO"));
      tipo = t.toString().trimmed();
    }
    if (tipo.isEmpty() || tipo == QLatin1String("---")) {
      ds.Delete();
      continue;
    }
    if (TZqField *f = ds.FindField(QStringLiteral("TIPO_COMPENSO"))) {
      ds.Edit();
      f->SetAsString(tipo);
      ds.Post();
    }
    ds.Next();
  }
  ds.First();
}

void TdmZunCuFuoriSistema::LoadScelte() {
  // A missing or unreadable choice file is no error: the wizard shows the
  // queries' values and writes the file at its first save.
  auto carica = [](TZqClientDataSet *ds, const QString &file) {
    if (ds->Active() || !QFileInfo::exists(file))
      return;
    try {
      ds->LoadFromFile(file);
    } catch (const EZqError &) {
      ds->Close();
    }
  };
  carica(cdsMappaPosG, FilePosGiu());
  carica(cdsMappaComp, FileCompensi());
}

bool TdmZunCuFuoriSistema::ScegliAccessori() {
  cdsAccessoriImp->Close();
  LoadScelte();
  if (WizardDialog && WizardDialog(*this))
    LoadAccessori();
  if (cdsAccessoriImp->Active() && !cdsAccessoriImp->IsEmpty()) {
    if (SelezioneDialog)
      SelezioneDialog(*this);
    cdsAccessoriImp->SetFilter(QStringLiteral("iChecked=1"));
    cdsAccessoriImp->SetFiltered(true);
    if (!cdsAccessoriImp->IsEmpty()) {
      if (ImponibiliDialog)
        ImponibiliDialog(*this);
      UpdatePre96();
    }
  }
  if (!cdsAccessoriImp->Active() || cdsAccessoriImp->IsEmpty()) {
    ZqMessageBox(QStringLiteral("Nessun compenso accessorio scelto"), MB_OK | MB_ICONWARNING);
    return false;
  }
  return true;
}

void TdmZunCuFuoriSistema::LoadAccessori() {
  // With no legal position marked the list of positions would be empty and
  // the statement broken: the office is told what to do instead.
  const QString posGiu = GetFiltroPosGiu();
  if (posGiu.trimmed().isEmpty())
    throw EMevWarning(QStringLiteral("Selezionare almeno una posizione giuridica da esportare."));
  TZqQuery &q = Appoggio(true);
  q.SetSQL(TZunUtil::FormatSql(TZunUtil::GetSql(QStringLiteral("QRY_CUFS_ACCESSORI_IMP"), QStringLiteral("EXECUTE")),
                               {posGiu}));
  q.SetParam(QStringLiteral("IANFID"), AnnoFinanziarioCorrente->Id());
  q.SetParam(QStringLiteral("ICOTFONDAMENTALE"), kFamigliaAccessori);
  Carica(q, *cdsAccessoriImp);
  ApplyTipoCompenso(*cdsAccessoriImp);
}

void TdmZunCuFuoriSistema::UpdatePre96() {
  TZqQuery &q = Appoggio(true);
  q.SetSQL(TZunUtil::FormatSql(TZunUtil::GetSql(QStringLiteral("QRY_CUFS_VARM"), QStringLiteral("EXECUTE")),
                               {GetFiltroPosGiu()}));
  q.SetParam(QStringLiteral("IANFID"), AnnoFinanziarioCorrente->Id());
  q.SetParam(QStringLiteral("ICOTFONDAMENTALE"), kFamigliaAccessori);
  q.Exec();
  while (q.Next()) {
    if (!cdsAccessoriImp->Locate(QStringLiteral("IVARMID"), q.Value(0)))
      continue;
    cdsAccessoriImp->Edit();
    F(cdsAccessoriImp, "LVARMPRE96")->SetAsInteger(q.Value(1).toInt());
    cdsAccessoriImp->Post();
  }
  cdsAccessoriImp->First();
}

// ---- the file row

bool TdmZunCuFuoriSistema::DescrizioneValida(const QString &descrizione) {
  for (QChar c : descrizione) {
    const char16_t u = c.unicode();
    const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_';
    if (!ok)
      return false;
  }
  return true;
}

QString TdmZunCuFuoriSistema::NomeFile(int anno, int fileId, const QString &descrizione) {
  const QString d = descrizione.isEmpty() ? QString() : QStringLiteral("_") + descrizione;
  return QStringLiteral("ACC_FS_%1_%2%3").arg(anno, 4, 10, QLatin1Char('0')).arg(fileId - 1000000).arg(d);
}

bool TdmZunCuFuoriSistema::AskNomeFile(QString &descrizione) {
  for (;;) {
    if (!DescrizioneDialog || !DescrizioneDialog(descrizione))
      return false;
    if (DescrizioneValida(descrizione))
      return true;
    ZqMessageBox(QStringLiteral("Il campo \"Descrizione file\" può contenere solo caratteri alfanumerici e \"_\"."),
                 MB_OK | MB_ICONWARNING);
  }
}

void TdmZunCuFuoriSistema::InsertFile(const QString &descrizione) {
  m_fileId = int(TMevUtil::GenerateId(QStringLiteral("TCFSF_FILE")));
  OpenFile(-1);
  cdsFile->Append();
  F(cdsFile, "ICFSFID")->SetAsInteger(m_fileId);
  F(cdsFile, "SCFSFNOMEFILE")->SetAsString(NomeFile(AnnoFinanziarioCorrente->Anno(), m_fileId, descrizione));
  F(cdsFile, "IANFID")->SetAsInteger(AnnoFinanziarioCorrente->Id());
  F(cdsFile, "ICFSFSTATUS")->SetAsInteger(STA_FS_NUOVO);
  cdsFile->Post();
  TZunUtil::LoadSql(QStringLiteral("QRY_CUFS_FILE_INS"), Appoggio(true));
  AssignParams(Appoggio(), *cdsFile);
  Appoggio().Exec();
}

void TdmZunCuFuoriSistema::OpenFile(int fileId) {
  TZunUtil::LoadSql(QStringLiteral("QRY_CUFS_FILE_BYID"), Appoggio(true));
  Appoggio().SetParam(QStringLiteral("ICFSFID"), fileId);
  Carica(Appoggio(), *cdsFile);
}

void TdmZunCuFuoriSistema::OpenAccessori(int fileId) {
  Appoggio(true).SetSQL(TZunUtil::GetSql(QStringLiteral("QRY_CUFS_AFS"), QStringLiteral("SELECT")));
  Appoggio().SetParam(QStringLiteral("ICFSFID"), fileId);
  Carica(Appoggio(), *cdsAFS);
}

// ---- rows

void TdmZunCuFuoriSistema::BuildAccessori() {
  OpenAccessori(-1);
  FuoriSistemaWaitScope wait(QStringLiteral("Creazione accessori"), cdsAccessoriImp->RecordCount());
  cdsAccessoriImp->First();
  while (!cdsAccessoriImp->Eof()) {
    BuildAccessorio();
    wait.w->StepProgressBar();
    cdsAccessoriImp->Next();
  }
}

void TdmZunCuFuoriSistema::BuildAccessorio() {
  TZqClientDataSet *acc = cdsAccessoriImp;
  TZqQuery varr;
  varr.SetSQL(TZunUtil::FormatSql(
      TZunUtil::GetSql(QStringLiteral("QRY_BRI_VARR"), QStringLiteral("EXECUTE")),
      {QString::asprintf("%d,%d,%d,%d,%d,%d,%d", int(RICE_FS_INPDAP), int(RICE_FS_FONDO_CREDITO), int(RICE_FS_IRAP),
                         int(RICE_FS_INPS), int(RICE_FS_INAIL), int(RICE_FS_IRPEF_AC), int(RICE_FS_IRPEF_AP))}));
  varr.SetParam(QStringLiteral("IVARMID"), F(acc, "IVARMID")->AsInteger());
  TZqClientDataSet linee;
  varr.OpenInto(linee);
  // The first line of a code, as the query gives them.
  auto linea = [&linee](int code) { return linee.Locate(QStringLiteral("IRICEID"), code); };
  auto v = [&linee](const char *name) { return linee.FieldByName(QString::fromLatin1(name))->Value(); };
  auto zero = [&linee](const char *name) {
    return linee.FieldByName(QString::fromLatin1(name))->AsCurrency().isZero();
  };
  const bool pre96 = F(acc, "LVARMPRE96")->AsInteger() == 1;

  TZqClientDataSet *r = cdsAFS;
  r->Append();
  if (linea(RICE_FS_INPDAP)) {
    SetImporto(F(r, "FCFSAIMPONPENS"),
               zero("FVARRIMPONIBILEAMM") && pre96 ? v("FVARRIMPONIBILE") : v("FVARRIMPONIBILEAMM"));
    SetImporto(F(r, "FCFSARITPENS"), v("FVARRRITDIP"));
    SetImporto(F(r, "FCFSACONTRAMMPENS"), v("FVARRRITAMM"));
  }
  if (linea(RICE_FS_FONDO_CREDITO)) {
    SetImporto(F(r, "FCFSAIMPONFONDOC"),
               zero("FVARRIMPONIBILEDIP") && pre96 ? v("FVARRIMPONIBILE") : v("FVARRIMPONIBILEDIP"));
    SetImporto(F(r, "FCFSARITFONDOC"), v("FVARRRITDIP"));
  }
  if (linea(RICE_FS_IRAP)) {
    SetImporto(F(r, "FCFSAIMPONIRAP"), v("FVARRIMPONIBILEAMM"));
    SetImporto(F(r, "FCFSACONTRAMMIRAP"), v("FVARRRITAMM"));
  }
  const int annoLiq = F(acc, "ANNO_LIQ")->AsInteger();
  F(r, "ICFSAANNOLIQUIDAZ")->SetAsInteger(annoLiq);
  F(r, "ICFSAMESELIQUIDAZ")->SetAsInteger(F(acc, "IMESID")->AsInteger());
  F(r, "ICFSAANNOCOMPET")->SetAsInteger(annoLiq);
  F(r, "ICFSAMESECOMPET")->SetAsInteger(F(acc, "IMESID")->AsInteger());
  bool irpefAC = false;
  if (linea(RICE_FS_IRPEF_AC)) {
    SetImporto(F(r, "FCFSAIMPONAC"), v("FVARRIMPONIBILEDIP"));
    SetImporto(F(r, "FCFSAIRPEFAC"), v("FVARRRITDIP"));
    irpefAC = F(r, "FCFSAIMPONAC")->AsCurrency() > Currency() || F(r, "FCFSAIRPEFAC")->AsCurrency() > Currency();
  }
  if (linea(RICE_FS_IRPEF_AP)) {
    SetImporto(F(r, "FCFSAIMPONAP"), v("FVARRIMPONIBILEDIP"));
    SetImporto(F(r, "FCFSAIRPEFAP"), v("FVARRRITDIP"));
    // Previous-years IRPEF withheld, or previous-years taxable alone, belongs
    // to an earlier year.
    if ((!irpefAC && F(r, "FCFSAIMPONAP")->AsCurrency() > Currency()) ||
        F(r, "FCFSAIRPEFAP")->AsCurrency() > Currency())
      SetCompetenzaAP(*r, F(acc, "DVARMDMAAL")->AsDate());
  }
  F(r, "ICFSAID")->SetAsInteger(int(TMevUtil::GenerateId(QStringLiteral("TCFSA_ACCESORI"))));
  F(r, "ICFSFID")->SetAsInteger(m_fileId);
  F(r, "IVARMID")->SetAsInteger(F(acc, "IVARMID")->AsInteger());
  F(r, "SCSFTIIPOCOMPENSO")->SetAsString(F(acc, "TIPO_COMPENSO")->AsString());
  r->Post();
  TZunUtil::LoadSql(QStringLiteral("QRY_CUFS_AFS_INS"), Appoggio(true));
  AssignParams(Appoggio(), *r);
  Appoggio().Exec();
}

void TdmZunCuFuoriSistema::SetCompetenzaAP(TZqClientDataSet &row, const QDate &dmaAl) {
  const int annoLiq = F(&row, "ICFSAANNOLIQUIDAZ")->AsInteger();
  int anno = dmaAl.isValid() ? dmaAl.year() : 0;
  if (anno == 0 || anno >= annoLiq)
    anno = annoLiq - 1;
  F(&row, "ICFSAANNOCOMPET")->SetAsInteger(anno);
  F(&row, "ICFSAMESECOMPET")->Clear();
}

// ---- checks

void TdmZunCuFuoriSistema::CheckAnni(int annoLiquidazione, int annoCompetenza) {
  if (annoLiquidazione <= 2010)
    throw EMevWarning(QStringLiteral("L'anno di liquidazione non può essere inferiore al 2011"));
  if (annoCompetenza > annoLiquidazione)
    throw EMevWarning(QStringLiteral("L'anno di competenza non può superare quello di liquidazione"));
}

void TdmZunCuFuoriSistema::CheckAnniFuoriSistema(TZqClientDataSet &row) {
  CheckAnni(F(&row, "ICFSAANNOLIQUIDAZ")->AsInteger(), F(&row, "ICFSAANNOCOMPET")->AsInteger());
}

// ---- export

void TdmZunCuFuoriSistema::CreateFileFS() {
  OpenFile(m_fileId);
  if (cdsFile->IsEmpty())
    throw EMevWarning(QStringLiteral("Il file non esiste più."));
  if (F(cdsFile, "ICFSFSTATUS")->AsInteger() != STA_FS_NUOVO)
    throw EMevWarning(QStringLiteral("Il file è già stato creato."));
  GenerateXml();
}

void TdmZunCuFuoriSistema::WriteXmlFile() {
  const QString folder = QDir::cleanPath(zqRootPath(QStringLiteral("usr/AccessorieFuoriSistema")));
  if (!QDir().mkpath(folder))
    throw EMevWarning(QStringLiteral("Impossibile creare la cartella %1").arg(QDir::toNativeSeparators(folder)));
  SetFilePath(folder + QLatin1Char('/') + F(cdsFile, "SCFSFNOMEFILE")->AsString() + QStringLiteral(".xml"));
  OpenAccessori(m_fileId);
  if (cdsAFS->IsEmpty())
    throw EMevWarning(QStringLiteral("ATTENZIONE: deve esserci almeno un compenso accesorio"));
  auto doc = zunUCuFSXmlFile::NewCompetenze();
  FuoriSistemaWaitScope wait(QStringLiteral("Scrittura accessori"), cdsAFS->RecordCount());
  static const char *const importi[][2] = {{"FCFSAIMPONPENS", "imponPensionistico"},
                                           {"FCFSARITPENS", "ritPensionistico"},
                                           {"FCFSACONTRAMMPENS", "contribAmmPensionistico"},
                                           {"FCFSAIMPONFONDOC", "imponFondoCredito"},
                                           {"FCFSARITFONDOC", "ritFondoCredito"},
                                           {"FCFSAIMPONIRAP", "imponIrap"},
                                           {"FCFSACONTRAMMIRAP", "contribAmmIrap"},
                                           {"FCFSAIMPONOPERAP", "imponOperaPrevidenza"},
                                           {"FCFSARITDIPOPERAP", "ritDipOperaPrevidenza"},
                                           {"FCFSARITAMMOPERAP", "ritAmmOperaPrevidenza"},
                                           {"FCFSAIMPONDISOCC", "imponDisoccupazione"},
                                           {"FCFSARITDISOCC", "ritDisoccupazione"},
                                           {"FCFSAIMPONAC", "imponAC"},
                                           {"FCFSAIRPEFAC", "irpefAC"},
                                           {"FCFSAIRPEFSOSPAC", "irpefSospesaAC"},
                                           {"FCFSAIMPONAP", "imponAP"},
                                           {"FCFSAIRPEFAP", "irpefAP"},
                                           {"FCFSAIRPEFSOSPAP", "irpefSospesaAP"}};
  cdsAFS->First();
  while (!cdsAFS->Eof()) {
    SetDipendente(F(cdsAFS, "DIPENDENTE")->AsString());
    const QString cf = F(cdsAFS, "SANACODFISCALE")->AsString();
    TCuUtil::CheckCodiceFiscale(cf);
    CheckAnniFuoriSistema(*cdsAFS);
    TXMLAccessorieFuoriSistema &item = doc->Add();
    item.Set_CodiceFiscale(cf);
    item.Set_TipoCompenso(F(cdsAFS, "SCSFTIIPOCOMPENSO")->AsString());
    item.Set_AnnoLiquidazione(F(cdsAFS, "ICFSAANNOLIQUIDAZ")->AsInteger());
    item.Set_MeseLiquidazione(QString::asprintf("%.2d", F(cdsAFS, "ICFSAMESELIQUIDAZ")->AsInteger()));
    item.Set_AnnoCompetenza(F(cdsAFS, "ICFSAANNOCOMPET")->AsInteger());
    const int meseComp = F(cdsAFS, "ICFSAMESECOMPET")->AsInteger();
    if (meseComp > 0)
      item.Set_MeseCompetenza(QString::asprintf("%.2d", meseComp));
    for (const auto &imp : importi) {
      const Currency c = F(cdsAFS, imp[0])->AsCurrency();
      if (c > Currency())
        item.SetImporto(QString::fromLatin1(imp[1]), FormatImporto(c));
    }
    wait.w->StepProgressBar();
    cdsAFS->Next();
  }
  // Written under its temporary name: the file takes its own name only once
  // the database has the export.
  doc->SaveToFile(TempFileName());
  TZunUtil::LoadSql(QStringLiteral("QRY_CUFS_FILE_UPD"), Appoggio(true));
  Appoggio().SetParam(QStringLiteral("ICFSFID"), m_fileId);
  Appoggio().SetParam(QStringLiteral("BCFSFFILE"), doc->XML().toUtf8());
  Appoggio().SetParam(QStringLiteral("ICFSFSTATUS"), int(STA_FS_CREATO));
  Appoggio().SetParam(QStringLiteral("DCFSFCREAZIONE"), m_oggi.isValid() ? m_oggi : QDate::currentDate());
  Appoggio().Exec();
  if (Appoggio().RowsAffected() != 1)
    throw EMevWarning(QStringLiteral("Il file è già stato creato."));
}

void TdmZunCuFuoriSistema::SetFileProviderFlags(TZqClientDataSet &ds) {
  for (int i = 0; i < ds.FieldCount(); ++i)
    ds.Fields(i)->Def().providerFlags = 0;
  ds.FieldByName(QStringLiteral("ICFSFID"))->Def().providerFlags = pfInUpdate | pfInWhere | pfInKey;
  for (const char *f : {"IANFID", "DCFSFCREAZIONE", "DCFSFINVIO", "ICFSFSTATUS"})
    ds.FieldByName(QString::fromLatin1(f))->Def().providerFlags = pfInUpdate;
}
