#include "zunMAttOru.h"
#include "AbiFBan.h"
#include "AbiUBan.h"
#include "OruFModPag.h"
#include "OruFTabMovIstCassiere.h"
#include "OruFVproVoci.h"
#include "OruMPag.h"
#include "OruUTabMov.h"
#include "OruUUtil.h"
#include "OruUVpro.h"
#include "ZqAttItem.h"
#include "ZqDmConnection.h"
#include "ZqMessages.h"
#include "ZqSQLConnection.h"
#include "ZunUUtil.h"
#include "zunFWizProgetti.h"
#include "zunUProgramma.h"

namespace {

struct Command {
  const char *name, *caption;
  int order, image;
  const char *window;
};

// None modal, one window each, no help context of their own.
const Command kCommands[] = {
    {"xafBanche", "Banche", 120, 1, "TfmBanche"},
    {"xafVoci", "Voci", 130, 19, "TfmVoci"},
    {"xafIstCassiere", "Ist. Cassiere", 1, 17, "TfmIstCassiere"},
    {"xafModPagamento", "Modalità di pagamento", 5, 5, "TfmModPagamento"},
};

} // namespace

bool TdmZunAttOru::Disponibile(bool created) {
  if (!created)
    ZqMessageBox(QStringLiteral("Funzionalità non disponibile."), MB_OK | MB_ICONERROR);
  return created;
}

bool TdmZunAttOru::CanOpenVoci() {
  OruUUtil::DirittiUtente =
      TzunProgramma::Connessione ? TzunProgramma::Connessione->Connection()->UserRights : kAllRights;
  if (TZunUtil::HasContabilita() &&
      ZqMessageBox(QStringLiteral("Si consiglia di inserire/modificare i progetti dal programma Contabilità.\r\nSi "
                                  "vuole entrare comunque nella gestione progetti ?"),
                   MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2) != IDYES)
    return false;
  OruUUtil::IstitutoCorrente = TZunUtil::GetIstitutoId();
  OruUUtil::UsaDateIstituto = false;
  if (!Disponibile(CreateVproDBQuery()))
    return false;
  return !ExecuteWizProgetti || ExecuteWizProgetti();
}

TdmZunAttOru::TdmZunAttOru(QObject *owner) : TdmZqDataModule(owner) {
  setObjectName(QStringLiteral("dmZunAttOru"));
  TfmBanche::Register();
  TfmModPagamento::Register();
  TfmIstCassiere::Register();
  TfmVoci::Register();
  if (!ExecuteWizProgetti)
    ExecuteWizProgetti = [] { return ::ExecuteWizProgetti(); };
}

QStringList TdmZunAttOru::CommandNames() {
  QStringList out;
  for (const Command &c : kCommands)
    out << QString::fromLatin1(c.name);
  return out;
}

TZqAttForm *TdmZunAttOru::CreateCommand(const QString &name) const {
  for (const Command &c : kCommands) {
    if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) != 0)
      continue;
    auto *f = new TZqAttForm;
    f->setObjectName(QString::fromLatin1(c.name));
    f->Caption = QString::fromUtf8(c.caption);
    f->Order = c.order;
    f->ImageIndex = c.image;
    f->ClasseForm = QString::fromLatin1(c.window);
    f->ModalForm = false;
    f->MultipleInstance = false;
    const QString n = f->objectName();
    if (n == QLatin1String("xafBanche"))
      f->BeforeExecute = [](TZqAttItem &, bool &goOn) { goOn = Disponibile(CreateDataModuleAbi()); };
    else if (n == QLatin1String("xafVoci"))
      f->BeforeExecute = [](TZqAttItem &, bool &goOn) { goOn = CanOpenVoci(); };
    else if (n == QLatin1String("xafIstCassiere"))
      f->BeforeExecute = [](TZqAttItem &, bool &goOn) {
        OruUUtil::AnnoEsercizio = AnnoFinanziarioCorrente->GetAnno().toInt();
        OruUUtil::IstitutoCorrente = TZunUtil::GetIstitutoId();
        OruUUtil::UsaDateIstituto = false;
        goOn = Disponibile(CreateTabMovQuery());
      };
    else if (n == QLatin1String("xafModPagamento"))
      f->BeforeExecute = [](TZqAttItem &, bool &goOn) { goOn = Disponibile(CreateDmModPag()); };
    // The cashier institutes are kept here without their cash (the accounting
    // product's part).
    if (n == QLatin1String("xafVoci"))
      f->OnInitializedForm = [](TZqAttForm &, QWidget *form) {
        if (auto *w = qobject_cast<TfmVoci *>(form))
          w->frFSottoVoci->hide();
      };
    if (n == QLatin1String("xafIstCassiere"))
      f->OnInitializedForm = [](TZqAttForm &, QWidget *form) {
        if (auto *w = qobject_cast<TfmIstCassiere *>(form))
          w->frFCassa->hide();
      };
    return f;
  }
  return nullptr;
}
