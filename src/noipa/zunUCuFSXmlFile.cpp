#include "zunUCuFSXmlFile.h"
#include "MevCExcept.h"
#include "ZqPaths.h"

#include <QDir>
#include <QSaveFile>
#include <QXmlStreamWriter>

TXMLAccessorieFuoriSistema &TXMLCompetenzeFS::Add() {
  m_items.push_back(std::make_unique<TXMLAccessorieFuoriSistema>());
  return *m_items.back();
}

TXMLAccessorieFuoriSistema &TXMLCompetenzeFS::Insert(int index) {
  const size_t at = index < 0 ? 0 : std::min(size_t(index), m_items.size());
  return **m_items.insert(m_items.begin() + std::ptrdiff_t(at), std::make_unique<TXMLAccessorieFuoriSistema>());
}

QString TXMLCompetenzeFS::XML() const {
  QString body;
  QXmlStreamWriter w(&body);
  w.setAutoFormatting(false);
  w.writeStartElement(QStringLiteral("competenze"));
  for (const auto &item : m_items) {
    w.writeStartElement(QStringLiteral("accessorieFuoriSistema"));
    for (const auto &child : item->Children())
      w.writeTextElement(child.first, child.second);
    w.writeEndElement();
  }
  w.writeEndElement();
  return QStringLiteral("<?xml version=\"1.0\"?>\n") + body;
}

void TXMLCompetenzeFS::SaveToFile(const QString &fileName) const {
  zqMakeFilePrivate(fileName);
  QSaveFile file(fileName);
  const QByteArray bytes = XML().toUtf8();
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw EMevWarning(QStringLiteral("Impossibile scrivere il file %1").arg(QDir::toNativeSeparators(fileName)));
}

std::unique_ptr<TXMLCompetenzeFS> zunUCuFSXmlFile::NewCompetenze() {
  return std::make_unique<TXMLCompetenzeFS>();
}
