#include "zunMComandiStaff.h"
#include "JuvfAbilitazioni.h"
#include "ZqBusyCursor.h"
#include "ZqDmConnection.h"
#include "ZqExceptions.h"
#include "ZqFAnaFilter.h"
#include "ZqFAnagrafica.h"
#include "ZqMessages.h"
#include "ZunFAComGrid.h"
#include "ZunFNuovoAnno.h"
#include "ZunMAbilitazioni.h"
#include "ZunUUtil.h"
#include "mevCQueryText.h"
#include "zunRScheda.h"
#include "zunUComandi.h"
#include "zunUProgramma.h"

namespace {

// The registry command is given its allowed categories as a set, 8 = {3}:
// category 3, the staff.
constexpr int kCategoriaAnagraficaStaff = 3;

// "Dati Anagrafici": the people registry window of the people the office
// enables; one window, shown again when open.
void apriAnagraficaStaff(TZqAttItem &item) {
  if (auto *open = qobject_cast<TfmZqAnagrafica *>(TzunComandi::FindFormByCaption(item.Caption))) {
    TzunComandi::ToFront(open);
    return;
  }
  auto texts = [](const QString &name, const QString &kind) { return QueryTextCorrente()->Statements(name, kind); };
  auto *w = new TfmZqAnagrafica(texts, TzunProgramma::Connessione ? TzunProgramma::Connessione->Connection() : nullptr);
  w->setWindowTitle(item.Caption);
  w->setWindowIcon(item.Icon);
  w->setProperty("HelpContext", item.HelpContext);
  // The registry's people here have no qualification of the staff product to
  // filter on: its filter dialog never shows that choice. The hook goes with
  // the window.
  w->OnFiltroAttivo = [](TfmAnaFilter &filter) {
    for (const char *name : {"cbQualif", "laPerQuaf"})
      if (auto *control = filter.findChild<QWidget *>(QLatin1String(name)))
        control->setVisible(false);
  };
  try {
    w->Apri(kCategoriaAnagraficaStaff);
  } catch (...) {
    delete w;
    throw;
  }
  if (TzunProgramma::MainWindow) {
    w->ShowChild(TzunProgramma::MainWindow, true);
  } else {
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->showMaximized();
  }
}

} // namespace

void zunRegistraComandiStaff(TzunComandi &comandi) {
  TfmZunAComGrid::Register();
  TfmJuvAbilita::Register();
  // The deductions totals of the payroll record follow the support view.
  comandi.ProgramHook([] {
    zunPagine::ModalitaEstesa() = [] { return TzunComandi::Programma && TzunComandi::Programma->IsExtendedMode(); };
  });

  // The enabling module does for the roll-over what its library cannot reach
  // by itself.
  comandi.Setup([](TzunComandi &) {
    TfmZunNuovoAnno::CreateCompensiAnno = [](int anaPerId, int stato, int anfId, int acomIdAp, bool stipendio) {
      ZQ_ASSERT(dmZunAbilitazioni, QStringLiteral("Modulo delle abilitazioni non creato"));
      dmZunAbilitazioni->CreateCompensiAnno(anaPerId, stato, anfId, acomIdAp, stipendio);
    };
    TfmZunNuovoAnno::MancantiCopia = [] {
      return dmZunAbilitazioni ? dmZunAbilitazioni->MancantiCopia() : QStringList();
    };
  });
  comandi.Job("xafAnagrafPersonale", [](TZqAttItem &it) { apriAnagraficaStaff(it); });

  // The salary grid of 2019 written into the year in use.
  comandi.Before("xacCogr2019", [](TZqAttItem &, bool &goOn) {
    if (AnnoFinanziarioCorrente->GetAnno().toInt() < 2019) {
      ZqMessageBox(QStringLiteral("L'anno impostato attualmente nei parametri non deve essere inferiore al 2019."),
                   MB_OK | MB_ICONWARNING);
      goOn = false;
    }
  });
  comandi.Job("xacCogr2019", [](TZqAttItem &) {
    {
      TZqBusyCursor busy;
      TfmZunNuovoAnno w;
      w.SetGriglia2019(AnnoFinanziarioCorrente->Id());
    }
    ZqMessageBox(QStringLiteral("Operazione terminata"), MB_OK | MB_ICONINFORMATION);
  });
}
