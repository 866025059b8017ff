#include "zunMComandiAbiban.h"
#include "MevCExcept.h"
#include "ZqAttShell.h"
#include "ZqMessages.h"
#include "ZunUIBAN.h"
#include "ZunUUtil.h"
#include "zunUComandi.h"

#include <QDir>
#include <QFileInfo>

namespace {

void aggiornaIban(TzunComandi &comandi) {
  if (ZqMessageBox(QStringLiteral("Premere \"SI\" per aggiornare in automatico l'IBAN nei dati retributivi dei "
                                  "dipendenti.\r\nSI CONSIGLIA DI ESEGUIRE UN BACKUP PRIMA DI EFFETTUARE "
                                  "L'OPERAZIONE."),
                   MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  if (!UpdateIBANDipendenti()) {
    ZqMessageBox(QStringLiteral("Operazione Completata!"), MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (ZqMessageBox(QStringLiteral("Operazione Completata con errori!\r\nVuoi aprire il file di log generato in ") +
                       QDir::toNativeSeparators(TZunUtil::GetLogDir()) + QStringLiteral("IBANError.txt?"),
                   MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  if (auto *log = qobject_cast<TZqAttShell *>(comandi.Item("xasLog"))) {
    log->Document = true;
    log->Directory = TZunUtil::GetLogDir();
    log->FileName = QStringLiteral("IBANError.txt");
    log->Execute();
  }
}

// The branches of SanPaolo taken into Intesa-SanPaolo: two procedure files,
// the second resting on the first.
void aggiornaIntesa(TzunComandi &comandi) {
  if (ZqMessageBox(QStringLiteral("Premere \"SI\" per variare in automatico le coordinate bancarie (ABI/CAB) nei dati "
                                  "retributivi relative agli sportelli ex SanPaolo assorbiti in Intesa-SanPaolo.\r\n"
                                  "SI CONSIGLIA DI ESEGUIRE UN BACKUP PRIMA DI EFFETTUARE L'OPERAZIONE."),
                   MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  const QStringList files = {QStringLiteral("INTESASANPAOLO_1.UFP"), QStringLiteral("INTESASANPAOLO_2.UFP")};
  // Both or none: the second file rests on the first.
  QStringList missing;
  for (const QString &f : files)
    if (!QFileInfo(TzunUfp::GetUfpDir() + f).isFile())
      missing << QStringLiteral("\"%1\"").arg(f);
  if (!missing.isEmpty())
    throw EMevWarning(
        QStringLiteral("Le coordinate bancarie non sono state variate: %1 %2 nella cartella \"%3\".")
            .arg(missing.size() == 1 ? QStringLiteral("manca la procedura") : QStringLiteral("mancano le procedure"),
                 missing.join(QStringLiteral(" e ")), QDir::toNativeSeparators(TzunUfp::GetUfpDir())));
  for (const QString &f : files)
    if (!comandi.EseguiProcedura(f))
      return; // the second file rests on the first
}

} // namespace

void zunRegistraComandiAbiban(TzunComandi &comandi) {
  comandi.Job("xacIBAN", [&comandi](TZqAttItem &) { aggiornaIban(comandi); });
  comandi.Job("xacIntesa", [&comandi](TZqAttItem &) { aggiornaIntesa(comandi); });
}
