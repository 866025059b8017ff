#include "zunUCvXmlFile.h"
#include "MevCExcept.h"
#include "ZqPaths.h"

#include <QDir>
#include <QSaveFile>
#include <QXmlStreamWriter>

QString TXMLCompensiVari::XML() const {
  QString body;
  QXmlStreamWriter w(&body);
  w.setAutoFormatting(false);
  w.writeStartElement(QStringLiteral("compensiVari"));
  w.writeStartElement(QStringLiteral("elenco"));
  m_elenco.WriteChildren(w);
  for (int i = 0; i < m_elenco.Contratto().Count(); ++i) {
    const TXMLContratto &c = m_elenco.Contratto().Item(i);
    w.writeStartElement(QStringLiteral("contratto"));
    c.WriteChildren(w);
    for (int j = 0; j < c.Assegno().Count(); ++j) {
      w.writeStartElement(QStringLiteral("assegno"));
      c.Assegno().Item(j).WriteChildren(w);
      w.writeEndElement();
    }
    w.writeEndElement();
  }
  w.writeEndElement();
  w.writeEndElement();
  return QStringLiteral("<?xml version=\"1.0\"?>\n") + body;
}

void TXMLCompensiVari::SaveToFile(const QString &fileName) const {
  zqMakeFilePrivate(fileName);
  QSaveFile file(fileName);
  const QByteArray bytes = XML().toUtf8();
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw EMevWarning(QStringLiteral("Impossibile scrivere il file %1").arg(QDir::toNativeSeparators(fileName)));
}

std::unique_ptr<TXMLCompensiVari> zunUCvXmlFile::NewCompensiVari() {
  return std::make_unique<TXMLCompensiVari>();
}
