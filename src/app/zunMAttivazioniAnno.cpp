// The start-up of zun and its year: the year chosen in the parameters loaded,
// prepared and brought up to date with the numbered procedure files of the
// procedure runner, the roll-over cut short offered again, the "Parametri"
// command.
#include "MevCExcept.h"
#include "MevUErrorBox.h"
#include "ZqAttShell.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "ZqUParamManager.h"
#include "ZunFNuovoAnno.h"
#include "ZunUUtil.h"
#include "zunFMain.h"
#include "zunMAddIrpef.h"
#include "zunMAttivazioni.h"
#include "zunMConnessione.h"
#include "zunMIVC.h"
#include "zunMParams.h"

#include <QDir>
#include <QFileInfo>

namespace {

int intParamAnno(const char *name) {
  bool ok = false;
  const int v = xgvmGlobalVar()->GetParams(QString::fromLatin1(name)).toString().trimmed().toInt(&ok);
  return ok ? v : 0;
}

int annoCorrente() {
  return AnnoFinanziarioCorrente->GetAnno().toInt();
}

} // namespace

// ---- start-up and the year

void TdmzunAttivazioni::StartUp() {
  if (dmZunParams) {
    dmZunParams->ParamManager()->Restore();
    AnnoFinanziarioCorrente->SetParams(dmZunParams->ParamManager());
    AnnoScolasticoCorrente->SetParams(dmZunParams->ParamManager());
  }
  if (intParamAnno("ZQUP_AnfId") != 0 && intParamAnno("ZQUP_DwgId") != 0) {
    bool loaded = false;
    try {
      LoadAnno();
      loaded = true;
    } catch (const EZqAbort &) {
      throw;
    } catch (const EZqException &) {
      // The choice kept from an earlier session no longer fits this database
      // (a year or a school removed): it is shown and chosen again, instead of
      // refusing every start from now on.
      TMevErrorBox::Show(std::current_exception());
    }
    // A year kept from an earlier session that cannot be opened is chosen again.
    if (loaded && CheckAnno(annoCorrente())) {
      RiprendiPassaggioAnno();
      return;
    }
  } else {
    ZqMessageBox(QStringLiteral("Impostare i parametri dell'applicazione."), MB_OK | MB_ICONWARNING);
  }
  // The program does not go on without its year: no choice, no start.
  if (!dmZunParams || !dmZunParams->ParamManager()->Execute() || intParamAnno("ZQUP_AnfId") == 0 ||
      intParamAnno("ZQUP_DwgId") == 0)
    throw EMevWarning(QStringLiteral("Impostare i parametri dell'applicazione."));
  LoadAnno();
  if (fmzunMain)
    fmzunMain->RefreshPanels();
  if (!CheckAnno(annoCorrente()))
    throw EMevWarning(QStringLiteral("Impostare i parametri dell'applicazione."));
  RiprendiPassaggioAnno();
}

void TdmzunAttivazioni::RiprendiPassaggioAnno() {
  const int incompleto = TfmZunNuovoAnno::AnnoIncompleto();
  if (incompleto == 0 || !dmZunParams)
    return;
  const int anno = TmevAnnoFinanziario::IdToAnno(incompleto);
  if (ZqMessageBox(QStringLiteral("Il passaggio all'esercizio finanziario %1 non è stato completato: i dati del "
                                  "personale non sono stati copiati nel nuovo anno.\r\nCompletarlo ora?")
                       .arg(anno),
                   MB_YESNO | MB_ICONWARNING) != IDYES) {
    ZqMessageBox(QStringLiteral("Resta in uso l'esercizio finanziario %1. Per completare il passaggio scegliere "
                                "l'esercizio %2 in \"Parametri\".")
                     .arg(annoCorrente())
                     .arg(anno),
                 MB_OK | MB_ICONINFORMATION);
    return;
  }
  const int previous = AnnoFinanziarioCorrente->Id();
  if (previous == incompleto) {
    // The year in use is the one cut short: its copy is done here.
    try {
      ExecuteNuovoAnno();
    } catch (const EZqException &e) {
      ZqMessageBox(e.message(), MB_OK | MB_ICONERROR);
    }
    return;
  }
  // As the office would do it: the year chosen in "Parametri".
  dmZunParams->ParamManager()->SetParams(QStringLiteral("ZQUP_AnfId"), incompleto);
  xafParamsAfterExecute(previous);
}

void TdmzunAttivazioni::LoadAnno() {
  TZunUtil::ChangeAnno();
  SetDataStampe();
}

void TdmzunAttivazioni::SetDataStampe() {
  const QVariant today = xgvmGlobalVar()->GetParams(QStringLiteral("ZUNP_ReportToday"));
  const QString t = today.toString().trimmed();
  const bool useToday = today.metaType().id() == QMetaType::Bool
                            ? today.toBool()
                            : (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1"));
  QDate date;
  if (!useToday) {
    const QVariant d = xgvmGlobalVar()->GetParams(QStringLiteral("ZUNP_ReportDate"));
    date = d.toDate();
    if (!date.isValid())
      date = QDate::fromString(d.toString().trimmed(), Qt::ISODate);
  }
  m_dataStampe = date.isValid() ? date : QDate::currentDate();
}

bool TdmzunAttivazioni::runProcedureFile(const QString &fileName, TEsito &esito) {
  const QString path = TzunUfp::GetUfpDir() + fileName;
  if (!QFileInfo(path).isFile()) {
    esito = TEsito::Assente;
    return false;
  }
  const QString failed =
      QStringLiteral("Aggiornamento dei dati non riuscito: la procedura \"%1\" non è stata applicata.").arg(fileName);
  if (!QFileInfo(TzunUfp::RunnerPath()).isFile()) {
    ZqMessageBox(failed + QStringLiteral("\r\nManca il programma delle procedure \"%1\".")
                              .arg(QDir::toNativeSeparators(TzunUfp::RunnerPath())),
                 MB_OK | MB_ICONERROR);
    esito = TEsito::Fallito;
    return true;
  }
  const int status = TzunUfp::Execute(*xasTarnix, path);
  if (status == 0) {
    esito = TEsito::Eseguito;
    return true;
  }
  // The runner names the statement that failed, and why, on its error output.
  const QString why = xasTarnix->ErrorOutput();
  ZqMessageBox(
      failed + QStringLiteral("\r\n") +
          (why.isEmpty() ? QStringLiteral("Il programma delle procedure è terminato con codice %1.").arg(status) : why),
      MB_OK | MB_ICONERROR);
  esito = TEsito::Fallito;
  return true;
}

bool TdmzunAttivazioni::EseguiProcedura(const QString &fileName) {
  TEsito esito = TEsito::Assente;
  runProcedureFile(fileName, esito);
  return esito != TEsito::Fallito;
}

TdmzunAttivazioni::TEsito TdmzunAttivazioni::RunYearFile(int anno, const QString &name) {
  TEsito esito = TEsito::Assente;
  runProcedureFile(QStringLiteral("%1_%2.ufp").arg(anno).arg(name), esito);
  return esito;
}

bool TdmzunAttivazioni::CheckAnno(int anno) {
  const int id = TmevAnnoFinanziario::AnnoToId(anno);
  if (!dmzunConnessione->IsAnnoCorretto(id))
    RunYearFile(anno, QStringLiteral("AGG"));
  if (dmzunConnessione->IsAnnoCorretto(id)) {
    RunAggiornamenti(anno);
    return true;
  }
  ZqMessageBox(QStringLiteral("Passaggio anno non effettuato correttamente. Contattare l'assistenza."),
               MB_OK | MB_ICONERROR);
  return false;
}

bool TdmzunAttivazioni::RunAggiornamenti(int anno) {
  const int level = dmzunConnessione->GetDataVersion(anno);
  bool advanced = false;
  for (int step = level + 1;; ++step) {
    if (RunAggiornamentoAnno(anno, step) != TEsito::Eseguito)
      break;
    // Each step is kept as soon as it is done: a later failure must not make
    // it run a second time.
    dmzunConnessione->GetDataVersion(anno);
    dmzunConnessione->SetDataVersion(anno, step);
    advanced = true;
  }
  dmzunConnessione->CloseDataVersion();
  ControllaCodiciTabelle();
  // The IVC item of the salary data (2008 only) comes from the IVC module.
  if (dmZunIvc) {
    try {
      dmZunIvc->UpdateIVCDatiStipendiali();
    } catch (const EZqException &e) {
      ZqMessageBox(e.message(), MB_OK | MB_ICONERROR);
    }
  }
  // A municipal-surcharge file newer than the stored table: once it is stored,
  // the office brings the payroll records up to date with it. The archive
  // remembers an update not done yet (a start killed after the import, a
  // window closed without "Aggiorna"): every start offers it until it is.
  if (dmZunAddIrpef) {
    bool offer = dmZunAddIrpef->LoadAddizionaliComunali();
    try {
      offer = offer || dmZunAddIrpef->AggiornamentoDovuto();
    } catch (const EZqException &e) {
      ZqMessageBox(e.message(), MB_OK | MB_ICONERROR);
    }
    if (offer)
      Execute(QStringLiteral("xafAggAddCom"));
  }
  return advanced;
}

void TdmzunAttivazioni::ControllaCodiciTabelle() {
  // The names are the program's own, never typed by the office.
  struct Tabella {
    const char *caption, *table, *column, *key;
  };
  static const Tabella tabelle[] = {
      {"Mansioni", "TMANS_MANSIONI", "IMANSUSERCODE", "UQ_MANS_USERCODE"},
      {"Insegnamenti", "TMATI_MATERIE", "IMATIUSERCODE", "UQ_MATI_USERCODE"},
      {"Uffici", "TUFF_UFFICI", "IUFFUSERCODE", "UQ_UFF_USERCODE"},
      {"Dipartimenti", "TDIPA_DIPARTIMENTI", "IDIPAUSERCODE", "UQ_DIPA_USERCODE"},
  };
  QStringList doppi;
  for (const Tabella &t : tabelle) {
    const QString table = QString::fromLatin1(t.table), column = QString::fromLatin1(t.column),
                  key = QString::fromLatin1(t.key);
    try {
      TZqQuery has;
      has.SetSQL(QStringLiteral("SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = :KEY"));
      has.SetParam(QStringLiteral("KEY"), key);
      has.Exec();
      if (has.Next())
        continue;
      TZqQuery twice;
      twice.SetSQL(QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE %1 IS NOT NULL GROUP BY %1 HAVING COUNT(*) > 1 "
                                  "ORDER BY %1")
                       .arg(column, table));
      twice.Exec();
      if (twice.Next()) {
        doppi << QStringLiteral("Nella tabella \"%1\" il codice %2 è dato a più righe")
                     .arg(QString::fromLatin1(t.caption), twice.Value(0).toString());
        continue;
      }
      zqInTransaction([&] {
        TZqQuery alter;
        alter.SetSQL(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 UNIQUE (%3)").arg(table, key, column));
        alter.Exec();
      });
    } catch (const EZqException &) {
      // The table in use at another desk: the key comes at a later start, and
      // until then the window refuses nothing it did not refuse before.
    }
  }
  if (!doppi.isEmpty())
    ZqMessageBox(doppi.join(QStringLiteral(";\r\n")) +
                     QStringLiteral(": cambiarlo in una di esse (menu \"Tabelle\") e riavviare il programma."),
                 MB_OK | MB_ICONWARNING);
}

TdmzunAttivazioni::TEsito TdmzunAttivazioni::RunAggiornamentoAnno(int anno, int passo) {
  const QString name = QStringLiteral("AGG_%1").arg(passo);
  QString question;
  if (anno == 2006 && passo == 2)
    question =
        QStringLiteral("SI ACCETTA L'IMPOSTAZIONE DELLE GRIGLIE RITENUTE CON L'ASSOGGETTAMENTO ALL'INPDAP DELL'IND. "
                       "DI MATERNITÀ SCOPERTA DA NOMINA?");
  else if (anno == 2008 && passo == 3)
    question =
        QStringLiteral("Si vuole riportare, per i supplenti brevi e saltuari, la base imponibile INPDAP e FC della "
                       "IIS al 100% ?\r\n(nota operativa INPDAP n.20 del 23/05/08)");
  // Refused, the step is settled: it is not asked again at the next start.
  if (!question.isEmpty() && ZqMessageBox(question, MB_YESNO | MB_ICONWARNING) == IDNO)
    return TEsito::Eseguito;
  const TEsito esito = RunYearFile(anno, name);
  if (esito != TEsito::Eseguito)
    return esito;
  // The step is done only with its follow-up: a failed one leaves the step to
  // run again at the next start.
  try {
    if (anno == 2010 && passo == 4) {
      Execute(QStringLiteral("xafAggAddReg"));
    } else if (anno == 2010 && passo == 2) {
      // The INPS rate of 2010 in the payroll records of the year.
      TZqQuery q(dmzunConnessione->Connection());
      q.SetSQL(QStringLiteral("UPDATE  TACOM_COMPENSI ACOM SET ACOM.FACOMINPS=26.72 WHERE ACOM.FACOMINPS=25.72 AND "
                              "ACOM.IANFID=41        "));
      q.Exec();
    }
  } catch (const EZqException &e) {
    ZqMessageBox(e.message(), MB_OK | MB_ICONERROR);
    return TEsito::Fallito;
  }
  return esito;
}

void TdmzunAttivazioni::xafParamsBeforeExecute() {
  const int previous = AnnoFinanziarioCorrente->Id();
  CheckNoChildOpen();
  if (!dmZunParams || !dmZunParams->ParamManager()->Execute())
    return;
  xafParamsAfterExecute(previous);
}

void TdmzunAttivazioni::xafParamsAfterExecute(int previousAnfId) {
  if (dmZunParams) {
    AnnoFinanziarioCorrente->SetParams(dmZunParams->ParamManager());
    AnnoScolasticoCorrente->SetParams(dmZunParams->ParamManager());
  }
  if (intParamAnno("ZQUP_AnfId") == 0 || intParamAnno("ZQUP_DwgId") == 0)
    return;
  LoadAnno();
  if (fmzunMain)
    fmzunMain->RefreshPanels();
  if (AnnoFinanziarioCorrente->Id() == previousAnfId || previousAnfId == 0)
    return;
  // The new year is remembered for the next start only once it is usable: a
  // roll-over cut short (the program killed, the computer off) starts again on
  // the year that was working.
  const int nuovo = AnnoFinanziarioCorrente->Id();
  dmZunParams->ParamManager()->StoreParams(QStringLiteral("ZQUP_AnfId"), previousAnfId);
  // The new year gets what it lacks of its tables and staff first; a roll-over
  // that failed or was stopped leaves the year unmarked, and the program goes
  // back to the year it was working on (changing year again retries it).
  bool rolledOver = true;
  try {
    ExecuteNuovoAnno();
  } catch (const EZqException &e) {
    ZqMessageBox(e.message(), MB_OK | MB_ICONERROR);
    rolledOver = false;
  }
  if (rolledOver && CheckAnno(annoCorrente())) {
    dmZunParams->ParamManager()->StoreParams(QStringLiteral("ZQUP_AnfId"), nuovo);
    return;
  }
  // A year that cannot be opened is not kept: the next start would fail on it again.
  // The program goes back to the year it was working on.
  dmZunParams->ParamManager()->SetParams(QStringLiteral("ZQUP_AnfId"), previousAnfId);
  AnnoFinanziarioCorrente->SetParams(dmZunParams->ParamManager());
  LoadAnno();
  if (fmzunMain)
    fmzunMain->RefreshPanels();
  ZqMessageBox(QStringLiteral("Resta in uso l'esercizio finanziario %1.").arg(annoCorrente()),
               MB_OK | MB_ICONINFORMATION);
}
