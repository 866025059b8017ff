#include "zunMComandiEntry.h"
#include "ZqExceptions.h"
#include "zunFAcconti.h"
#include "zunFETabCompensi.h"
#include "zunFMvia.h"
#include "zunFRegsStorico.h"
#include "zunFVaes.h"
#include "zunFVarAcc.h"
#include "zunFVarColl.h"
#include "zunFVarFond.h"
#include "zunFVarQuadro.h"
#include "zunRCongBase.h"
#include "zunRRegsStorico.h"
#include "zunUComandi.h"

namespace {

// The exam tables' window run as modal: a window of its own, hidden until
// shown; run from the menu, a table window of the "Tabelle" page.
void esamiInizializzata(TzunComandi &comandi, TZqAttForm &item, QWidget *form) {
  comandi.SetTabellaCaption(form);
  if (!item.ModalForm)
    return;
  // A child window of the work area cannot be shown modally: run as modal it
  // becomes a window of its own, hidden until the modal show.
  form->setWindowFlags(Qt::Window);
  form->hide();
}

// An exam without the session's table of its year: the table's window opens
// for the office to fill it in, then the exam dialog tries again.
void apriEsamiModale(TzunComandi &comandi) {
  auto *f = qobject_cast<TZqAttForm *>(comandi.Item("xafCoes"));
  ZQ_ASSERT(f, QStringLiteral("Comando \"xafCoes\" inesistente"));
  const bool was = f->ModalForm;
  f->ModalForm = true;
  struct Reset {
    TZqAttForm *f;
    bool was;
    ~Reset() { f->ModalForm = was; }
  } reset{f, was};
  f->Run();
}

} // namespace

void zunRegistraComandiEntry(TzunComandi &comandi) {
  TfmZunVarQuadro::Register();
  TfmZunVarAcc::Register();
  TfmZunVarFond::Register();
  TfmZunVarColl::Register();
  TfrZunCongBase::Register();
  TfmZunAcconti::Register();
  TfmzunMvia::Register();
  TfmZunETabCompensi::Register();
  TfmZunRegsStorico::Register();
  TfrZunRegsStorico::ComandoPre96 = [] {
    return TzunComandi::Programma ? qobject_cast<TZqAttForm *>(TzunComandi::Programma->Item("xafRegsPre96")) : nullptr;
  };
  comandi.ProgramHook([&comandi] { TfmZunVaesBase::OpenEsamiModal = [&comandi] { apriEsamiModale(comandi); }; },
                      [] { TfmZunVaesBase::OpenEsamiModal = nullptr; });

  // The pay windows of the funds and of the collaborators, for the years the
  // pay calculation supports.
  for (const char *n : {"xafVarFond", "xafVarCoCoCo"})
    comandi.BeforeAnnoAbilitato(n);
  comandi.Initialized("xafCoes", [&comandi](TZqAttForm &it, QWidget *form) { esamiInizializzata(comandi, it, form); });
}
