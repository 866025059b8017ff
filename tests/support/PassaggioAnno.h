#pragma once
// The demo school rolled over into 2026 as the main program rolls it: the
// outside procedure runner installed, the year's delivered procedure file in
// place, the staff copied through the enabling module, "Nuovo anno" run with
// the question about substitutes answered "No". The fixture loads the year
// (LoadDemoYear(57)) between Prepara and Esegui.
#include "ZqMessages.h"
#include "ZunFNuovoAnno.h"
#include "ZunMAbilitazioni.h"
#include "ZunUUtil.h"

#include <QApplication>
#include <QFile>
#include <QFileDevice>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace passaggio_anno {

class PassaggioAnno2026 {
public:
  // `root` the installation's folder; `writeFile` the fixture's file writer.
  PassaggioAnno2026(const QString &root, const std::function<void(const QString &, const QByteArray &)> &writeFile) {
    const QString runner = root + QStringLiteral("/bin/tarnix");
    QFile::remove(runner);
    QFile::copy(QStringLiteral(PAVENO_BINARY_DIR "/bin/tarnix"), runner);
    QFile::setPermissions(runner, QFile::permissions(runner) | QFileDevice::ExeOwner);
    QFile consegnato(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/Tarnix/2026_AGG.ufp"));
    if (consegnato.open(QIODevice::ReadOnly))
      writeFile(TzunUfp::GetUfpDir() + QStringLiteral("2026_AGG.ufp"), consegnato.readAll());
    abilitazioni = std::make_unique<TdmZunAbilitazioni>();
    TfmZunNuovoAnno::CreateCompensiAnno = [this](int anaPerId, int stato, int anfId, int acomIdAp, bool stip) {
      abilitazioni->CreateCompensiAnno(anaPerId, stato, anfId, acomIdAp, stip);
    };
    TfmZunNuovoAnno::MancantiCopia = [this] { return abilitazioni->MancantiCopia(); };
  }
  ~PassaggioAnno2026() {
    TfmZunNuovoAnno::CreateCompensiAnno = nullptr;
    TfmZunNuovoAnno::MancantiCopia = nullptr;
    QList<QPointer<QWidget>> finestre;
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("fmZunNuovoAnno"))
        finestre << w;
    for (const QPointer<QWidget> &w : finestre)
      delete w.data();
  }
  PassaggioAnno2026(const PassaggioAnno2026 &) = delete;
  PassaggioAnno2026 &operator=(const PassaggioAnno2026 &) = delete;

  // The roll-over of the year loaded; the questions it asked.
  QStringList Esegui() {
    TZqMessageScript msg;
    msg.Answer(IDNO);
    ExecuteNuovoAnno();
    return msg.Asked();
  }

  std::unique_ptr<TdmZunAbilitazioni> abilitazioni;
};

} // namespace passaggio_anno
