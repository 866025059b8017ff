#include "zunMProgrammiEsterni.h"
#include "MevCExcept.h"
#include "ZqAttShell.h"
#include "ZqConnection.h"
#include "ZqPaths.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunUComandi.h"

#include <QFileInfo>

namespace {

QString cartellaProgrammi() {
  return zqRootPath(QStringLiteral("bin")) + QLatin1Char('/');
}

int annoDeiProgrammi() {
  return AnnoFinanziarioCorrente->GetAnno().toInt();
}

// The three connection values of an outside program: the database, the user and,
// left empty, the password, which travels with the user in the program's
// environment (ISC_USER, ISC_PASSWORD) where other users of the machine cannot
// read it, as they can read any command line.
QString parametriConnessione() {
  const TZqConnection *c = qqoZqGlobConn;
  return QStringLiteral("\"%1\" \"%2\" \"\"").arg(c ? c->Database() : QString(), c ? c->User() : QString());
}

// What the companion program receives of the open connection: the one place
// that decides how the connection values reach it.
QString parametriConnessioneVub() {
  return parametriConnessione();
}

void impostaProgramma(TZqAttShell &shell, const QString &fileName, bool everyTime) {
  if (!everyTime && !shell.Directory.isEmpty())
    return;
  shell.Directory = cartellaProgrammi();
  shell.FileName = fileName;
  shell.Param = parametriConnessione();
  shell.Environment = qqoZqGlobConn ? qqoZqGlobConn->ChildEnvironment() : QMap<QString, QString>();
}

// The program of the year in use, or of the year before it.
void programmaAnnuale(TZqAttShell &shell, const QString &prefix) {
  const QString anno = AnnoFinanziarioCorrente->GetAnno();
  const int n = TMevString::Mid(anno, 3, 2).toInt();
  for (int year : {n, n - 1}) {
    const QString file = prefix + QString::asprintf("%.2d.EXE", year);
    if (QFileInfo(cartellaProgrammi() + file).isFile()) {
      impostaProgramma(shell, file, true);
      return;
    }
  }
  throw EMevWarning(QStringLiteral("Programma non installato o non compatiblie con E.F. ") + anno);
}

void registraProgrammiFissi(TzunComandi &comandi) {
  comandi.Before("xasTFR", [](TZqAttItem &i, bool &) {
    auto &s = static_cast<TZqAttShell &>(i);
    impostaProgramma(s, s.property("zunProgramma").toString(), false);
    if (!QFileInfo(s.FullPath()).isFile())
      throw EMevWarning(
          QStringLiteral("Il programma del TFR non è presente: va installato con l'aggiornamento rapido.\r\n"
                         "Il programma del TFR degli anni precedenti si avvia dal menu Start, "
                         "cartella \"Paveno\", voce \"TFR\"."));
  });
  comandi.Before("xasBridge", [&comandi](TZqAttItem &i, bool &) {
    if (annoDeiProgrammi() > 2010 && !comandi.IsExtendedMode())
      throw EMevWarning(
          QStringLiteral("Utilizzare la funzione \"Accessori Fuori Sistema\" nel menu \"Cedolino Unico\"."));
    auto &s = static_cast<TZqAttShell &>(i);
    impostaProgramma(s, s.property("zunProgramma").toString(), false);
    if (!QFileInfo(s.FullPath()).isFile())
      throw EMevWarning(QStringLiteral("Programma non installato"));
  });
  struct Fixed {
    const char *item;
    bool everyTime;
  };
  for (const Fixed &f : {Fixed{"xasDis", false}, Fixed{"xasuniEMens", true}})
    comandi.Before(f.item, [everyTime = f.everyTime](TZqAttItem &i, bool &) {
      auto &s = static_cast<TZqAttShell &>(i);
      impostaProgramma(s, s.property("zunProgramma").toString(), everyTime);
      if (!QFileInfo(s.FullPath()).isFile())
        throw EMevWarning(QStringLiteral("Programma non installato"));
    });
  // The companion program is built beside this one: its file in bin/, the
  // connection values on its command line.
  comandi.Before("xasPlus", [](TZqAttItem &i, bool &) {
    auto &s = static_cast<TZqAttShell &>(i);
    s.Directory = cartellaProgrammi();
    s.FileName = QStringLiteral("vub");
    s.Param = parametriConnessioneVub();
    // The user and the password travel in the child's environment, never on
    // its command line, which other users of the machine can read.
    s.Environment = qqoZqGlobConn ? qqoZqGlobConn->ChildEnvironment() : QMap<QString, QString>();
    if (!QFileInfo(s.FullPath()).isFile())
      throw EMevWarning(QStringLiteral("Programma non installato"));
    // The companion runs beside this one on the same database: a server serves
    // both, and the installation's embedded engine shares the file.
    s.WaitEndOfProcess = false;
    s.EventsWhileWaiting = false;
  });
}

void registraProgrammiAnnuali(TzunComandi &comandi) {
  struct ByYear {
    const char *item, *before2008, *from2008;
  };
  for (const ByYear &b : {ByYear{"xasDma", "JUB.EXE", "JUBDB.EXE"}, ByYear{"xasEMens", "YEM.EXE", "YEMDB.EXE"}})
    comandi.Before(b.item, [b](TZqAttItem &i, bool &) {
      auto &s = static_cast<TZqAttShell &>(i);
      impostaProgramma(s, QString::fromLatin1(annoDeiProgrammi() < 2008 ? b.before2008 : b.from2008), true);
      if (!QFileInfo(s.FullPath()).isFile())
        throw EMevWarning(QStringLiteral("Programma non installato"));
    });
  for (const char *n : {"xas770", "xasCUD", "xasIRAP"})
    comandi.Before(n, [](TZqAttItem &i, bool &) {
      auto &s = static_cast<TZqAttShell &>(i);
      programmaAnnuale(s, s.property("zunProgramma").toString());
    });
}

void registraDocumenti(TzunComandi &comandi) {
  comandi.Setup([](TzunComandi &c) {
    if (auto *s = qobject_cast<TZqAttShell *>(c.Item("xasNoteImport"))) {
      s->Document = true;
      s->BeforeExecute = [](TZqAttItem &i, bool &) {
        auto &sh = static_cast<TZqAttShell &>(i);
        if (sh.Directory.isEmpty()) {
          sh.Directory = TZunUtil::GetDocDir();
          sh.FileName = sh.property("zunProgramma").toString();
        }
      };
    }
    if (auto *s = qobject_cast<TZqAttShell *>(c.Item("xasLog"))) {
      s->Document = true;
      s->Directory = TZunUtil::GetLogDir();
    }
  });
}

} // namespace

void zunRegistraProgrammiEsterni(TzunComandi &comandi) {
  registraProgrammiFissi(comandi);
  registraProgrammiAnnuali(comandi);
  registraDocumenti(comandi);
}
