#include "zunUCuXmlFile.h"
#include "MevCExcept.h"
#include "ZqPaths.h"

#include <QDir>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {
// XML 1.0 carries no control character but tab and line breaks, no lone
// surrogate and neither U+FFFE nor U+FFFF: such a text would make the file
// unreadable for whoever receives it.
bool testoXmlValido(const QString &text) {
  for (int i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    if (c < 0x20 && c != 0x9 && c != 0xA && c != 0xD)
      return false;
    if (c == 0xFFFE || c == 0xFFFF)
      return false;
    if (QChar::isHighSurrogate(c)) {
      if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
        return false;
      ++i;
    } else if (QChar::isLowSurrogate(c)) {
      return false;
    }
  }
  return true;
}
} // namespace

void TXMLNode::Set(const QString &name, const QString &value) {
  if (!testoXmlValido(value))
    throw EMevWarning(
        QStringLiteral("Il valore di \"%1\" contiene un carattere non ammesso in un file XML.").arg(name));
  for (auto &child : m_children)
    if (child.first == name) {
      child.second = value;
      return;
    }
  if (m_children.isEmpty())
    m_children.reserve(8); // a line has at most six elements: one allocation
  m_children.append({name, value});
}

QString TXMLNode::Get(const QString &name) const {
  for (const auto &child : m_children)
    if (child.first == name)
      return child.second;
  return QString();
}

bool TXMLNode::Has(const QString &name) const {
  for (const auto &child : m_children)
    if (child.first == name)
      return true;
  return false;
}

TXMLCompenso &TXMLCompensoList::Add() {
  m_items.push_back(std::make_unique<TXMLCompenso>());
  return *m_items.back();
}

TXMLElenco &TXMLCompetenze::Add() {
  m_items.push_back(std::make_unique<TXMLElenco>());
  return *m_items.back();
}

void TXMLNode::WriteChildren(QXmlStreamWriter &w) const {
  for (const auto &child : m_children)
    w.writeTextElement(child.first, child.second);
}

QString TXMLCompetenze::XML() const {
  // The writer goes on after the declaration line: the text is made once,
  // not copied behind it at the end.
  QString body = QStringLiteral("<?xml version=\"1.0\"?>\n");
  QXmlStreamWriter w(&body);
  w.setAutoFormatting(false);
  w.writeStartElement(QStringLiteral("competenze"));
  for (const auto &elenco : m_items) {
    w.writeStartElement(QStringLiteral("elenco"));
    if (!elenco->Prg_elenco().isNull())
      w.writeAttribute(QStringLiteral("prg_elenco"), elenco->Prg_elenco());
    elenco->WriteChildren(w);
    for (int i = 0; i < elenco->Compenso().Count(); ++i) {
      w.writeStartElement(QStringLiteral("compenso"));
      elenco->Compenso().Item(i).WriteChildren(w);
      w.writeEndElement();
    }
    w.writeEndElement();
  }
  w.writeEndElement();
  return body;
}

void TXMLCompetenze::SaveToFile(const QString &fileName) const {
  zqMakeFilePrivate(fileName);
  QSaveFile file(fileName);
  const QByteArray bytes = XML().toUtf8();
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw EMevWarning(QStringLiteral("Impossibile scrivere il file %1").arg(QDir::toNativeSeparators(fileName)));
}

std::unique_ptr<TXMLCompetenze> zunUCuXmlFile::NewCompetenze() {
  return std::make_unique<TXMLCompetenze>();
}
