#include "ZqImages.h"

#include <QApplication>
#include <QStyle>

namespace {
struct Image {
  const char *name;
  QStyle::StandardPixmap pixmap;
};
// Names in upper case; looked up ignoring letter case.
const Image kImages[] = {
    {"FOLDEROPEN", QStyle::SP_DirOpenIcon},
    {"FOLDER", QStyle::SP_DirClosedIcon},
    {"TABELLA", QStyle::SP_FileDialogDetailedView},
    {"PERSONALE", QStyle::SP_DirHomeIcon},
    {"ANAGRAFICA", QStyle::SP_FileDialogContentsView},
    {"ABILITAZIONI", QStyle::SP_DialogApplyButton},
    {"SERVIZI", QStyle::SP_BrowserReload},
    {"COMPENSI", QStyle::SP_FileIcon},
    {"ACCESSORI", QStyle::SP_FileLinkIcon},
    {"COLLABORATORI", QStyle::SP_DirLinkIcon},
    {"ACCONTI", QStyle::SP_ArrowRight},
    {"CEDOLINI", QStyle::SP_FileDialogListView},
    {"STORICO", QStyle::SP_FileDialogBack},
    {"FILE", QStyle::SP_DriveFDIcon},
    {"GESTIONEFILE", QStyle::SP_DirIcon},
    {"FONDI", QStyle::SP_DriveHDIcon},
    {"STATISTICHE", QStyle::SP_FileDialogInfoView},
    {"PROGRAMMA", QStyle::SP_ComputerIcon},
    {"DENUNCE", QStyle::SP_DriveNetIcon},
    {"CRUSCOTTO", QStyle::SP_DesktopIcon},
    {"PARAMETRI", QStyle::SP_FileDialogNewFolder},
    {"CALENDARIO", QStyle::SP_FileDialogStart},
    {"AGGIORNA", QStyle::SP_BrowserReload},
    {"LOG", QStyle::SP_MessageBoxInformation},
    {"STAMPE", QStyle::SP_DialogSaveButton},
    {"DUPLICAZIONE", QStyle::SP_FileDialogNewFolder},
    {"RICERCA", QStyle::SP_FileDialogContentsView},
};
} // namespace

bool zqHasDefaultImage(const QString &name) {
  for (const Image &i : kImages)
    if (name.compare(QLatin1String(i.name), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

QIcon zqDefaultImage(const QString &name) {
  QStyle::StandardPixmap pixmap = QStyle::SP_FileIcon;
  for (const Image &i : kImages)
    if (name.compare(QLatin1String(i.name), Qt::CaseInsensitive) == 0)
      pixmap = i.pixmap;
  return QApplication::style() ? QApplication::style()->standardIcon(pixmap) : QIcon();
}

QStringList zqDefaultImageNames() {
  QStringList out;
  for (const Image &i : kImages)
    out << QString::fromLatin1(i.name);
  return out;
}
