#include "zunMCuBase.h"
#include "ZqBusyCursor.h"
#include "ZqCodiceFiscale.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqStopPoint.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// ---- TCuUtil

void TCuUtil::CheckCodiceFiscale(const QString &code) {
  if (code.length() != 16 || !ControlCodiceFiscale(code))
    throw EzunCuCodFiscale(
        QStringLiteral("Codice fiscale non impostato correttamente. Modificare l'anagrafica del dipendente."));
}

void TCuUtil::CheckNumeroPartita(const QString &number) {
  if (number.isEmpty())
    return;
  bool digits = number.length() <= 8;
  for (QChar c : number)
    digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
  if (!digits)
    throw EMevWarning(QStringLiteral("Numero partita spesa fissa deve essere numerico e non più lungo di 8."));
}

QString TCuUtil::GetStatoDescr(int state) {
  switch (state) {
  case STA_CU_NUOVO:
    return QStringLiteral(" In preparazione ");
  case STA_CU_ESPORTATO:
    return QStringLiteral("    Esportato    ");
  case STA_CU_INVIATO:
    return QStringLiteral("     Inviato     ");
  case STA_CU_PAGATO:
    return QStringLiteral("      Pagato     ");
  default:
    return QString();
  }
}

// ---- TdmZunCuBase

TdmZunCuBase::TdmZunCuBase(QObject *owner)
    : TdmZqDataModule(owner), cdsElenco(new TZqClientDataSet(this)), cdsCompensi(new TZqClientDataSet(this)) {
  cdsElenco->setObjectName(QStringLiteral("cdsElenco"));
  cdsCompensi->setObjectName(QStringLiteral("cdsCompensi"));
}

TdmZunCuBase::~TdmZunCuBase() = default;

TZqQuery &TdmZunCuBase::Appoggio(bool fresh) {
  if (fresh || !m_appoggio)
    m_appoggio = std::make_unique<TZqQuery>();
  return *m_appoggio;
}

namespace {
TdmZunCuBase::TStepHook &stepHook() {
  static TdmZunCuBase::TStepHook hook;
  return hook;
}
void reached(TdmZunCuBase::TFileStep step) {
  if (stepHook())
    stepHook()(step);
  static constexpr const char16_t *names[] = {u"Written", u"Stored", u"Committed"};
  zqStopPoint(u"noipa", names[int(step)]);
}
} // namespace

void TdmZunCuBase::SetStepHook(TStepHook hook) {
  stepHook() = std::move(hook);
}

bool TdmZunCuBase::ExecuteFile(int mode) {
  TZqTransaction tr;
  if (!tr.StartTransaction()) {
    ZqMessageBox(QStringLiteral("Impossibile avviare la transazione sul database: il file non è stato creato."),
                 MB_OK | MB_ICONERROR);
    return false;
  }
  m_fileName.clear();
  bool result = false;
  try {
    result = RunMode(mode);
    reached(TFileStep::Stored);
    tr.Commit();
  } catch (...) {
    DiscardTempFile();
    throw; // the scope rolls the transaction back
  }
  reached(TFileStep::Committed);
  if (result && !m_fileName.isEmpty())
    PublishFile();
  return result;
}

bool TdmZunCuBase::RunMode(int mode) {
  ResetDataSets();
  bool result = false;
  try {
    if (mode == 1) {
      CreateFile();
      result = true;
    }
  } catch (...) {
    ResetDataSets();
    throw;
  }
  ResetDataSets();
  return result;
}

void TdmZunCuBase::ResetDataSets() {
  TMevUtil::CloseDataSets(this);
  cdsCompensi->SetFiltered(false);
}

void TdmZunCuBase::CreateFile() {
  PreparaElenco();
  {
    TZqBusyCursor busy;
    GenerateXml();
  }
  reached(TFileStep::Written);
  SaveElenco();
}

void TdmZunCuBase::GenerateXml() {
  m_dipendente.clear();
  try {
    WriteXmlFile();
  } catch (const EMevUserAbort &) {
    throw; // a stop from the wait window needs no error box
  } catch (const EZqAbort &) {
    throw;
  } catch (const std::exception &e) {
    const auto *z = dynamic_cast<const EZqException *>(&e);
    const QString message = z ? z->message() : QString::fromUtf8(e.what());
    ZqMessageBox(
        QStringLiteral("Errore nella generazione del file, operazione non conclusasi con successo\n\n%1\n***  %2")
            .arg(m_dipendente, message),
        MB_OK | MB_ICONERROR);
    throw EZqAbort();
  }
}

void TdmZunCuBase::SetFilePath(const QString &path) {
  m_fileName = path;
}

void TdmZunCuBase::DiscardTempFile() {
  if (!m_fileName.isEmpty())
    QFile::remove(TempFileName());
}

void TdmZunCuBase::PublishFile() {
  const QString temp = TempFileName();
  if (QFileInfo::exists(m_fileName))
    QFile::remove(m_fileName);
  if (!QFile::rename(temp, m_fileName))
    throw EMevWarning(QStringLiteral("Il file %1 è stato registrato nel database ma non è stato possibile salvarlo "
                                     "nella cartella; il testo resta disponibile nella gestione dei file.")
                          .arg(QDir::toNativeSeparators(m_fileName)));
  const QFileInfo info(m_fileName);
  ZqMessageBox(QStringLiteral("File %1 creato nella cartella %2")
                   .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath())),
               MB_OK | MB_ICONWARNING);
}

void TdmZunCuBase::LoadFondo() {
  TMevUtil::EditIfBrowsing(cdsElenco);
  const int fundId = cdsElenco->FieldByName(QStringLiteral("ICUFOID"))->AsInteger();
  QString capitolo, piano;
  Currency disponibile;
  if (fundId != 0) {
    TZqClientDataSet fund;
    OpenFondo(fundId, Appoggio(true));
    Appoggio().OpenInto(fund);
    if (!fund.IsEmpty()) {
      capitolo = fund.FieldByName(QStringLiteral("SCUFOCAPITOLO"))->AsString();
      piano = fund.FieldByName(QStringLiteral("SCUFOPIANOGES"))->AsString();
      disponibile = CalcDisponibilita(fund);
    }
  }
  cdsElenco->FieldByName(QStringLiteral("SCUFOCAPITOLO"))->SetAsString(capitolo);
  cdsElenco->FieldByName(QStringLiteral("SCUFOPIANOGES"))->SetAsString(piano);
  cdsElenco->FieldByName(QStringLiteral("DISPONIBILITA"))->SetAsCurrency(disponibile);
  AfterLoadFondo();
}

Currency TdmZunCuBase::GetSpesa(int fundId) {
  if (fundId == 0)
    return Currency();
  TZqClientDataSet fund;
  OpenFondo(fundId, Appoggio(true));
  Appoggio().OpenInto(fund);
  return fund.IsEmpty() ? Currency() : fund.FieldByName(QStringLiteral("SPESA"))->AsCurrency();
}

Currency TdmZunCuBase::CalcDisponibilita(TZqClientDataSet &fund) {
  return fund.FieldByName(QStringLiteral("FCUFODOTAZIONE"))->AsCurrency() -
         fund.FieldByName(QStringLiteral("FCUFOPAGATOSPT"))->AsCurrency() -
         fund.FieldByName(QStringLiteral("SPESA"))->AsCurrency();
}

QString TdmZunCuBase::GetNumeroPartita(int acomId) {
  TZunUtil::LoadSql(QStringLiteral("QRY_CU_ACOM_NPARTITA"), Appoggio(true));
  Appoggio().SetParam(QStringLiteral("IACOMID"), acomId);
  Appoggio().Exec();
  return Appoggio().Next() ? Appoggio().Value(0).toString() : QString();
}

QStringList TdmZunCuBase::LoadPickList(const QString &generic) {
  TZunUtil::LoadSql(NomeQuery(generic), Appoggio(true));
  Appoggio().Exec();
  QStringList out;
  while (Appoggio().Next())
    out << Appoggio().Value(0).toString();
  return out;
}

void TdmZunCuBase::UpdateRighe() {
  cdsCompensi->First();
  while (!cdsCompensi->Eof()) {
    UpdateRiga();
    cdsCompensi->Next();
  }
}

QString TdmZunCuBase::GetTassazione(int code) {
  return code == 12 ? QStringLiteral("TS") : QStringLiteral("TC");
}

QString TdmZunCuBase::FormatImporto(Currency v) {
  return v.rounded(2).toString(2);
}

QString TdmZunCuBase::FormatQuantita(Currency ore) {
  // To the cent of an hour, with as many decimals as its digits need: the
  // rounded figure is exact at that many, so it is written, not rounded again.
  const Currency r = ore.rounded(2);
  const int64_t centesimi = r.raw() / (Currency::Scale / 100);
  return r.toString(centesimi % 100 == 0 ? 0 : (centesimi % 10 == 0 ? 1 : 2));
}

Currency TdmZunCuBase::OreDaMinuti(qint64 minuti) {
  return Currency::fromInt(minuti).mulDiv(1, 60, 2);
}

QString TdmZunCuBase::FormatData(const QDate &d) {
  return d.toString(QStringLiteral("dd/MM/yyyy"));
}
