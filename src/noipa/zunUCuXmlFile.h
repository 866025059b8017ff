#pragma once
// The NoiPA accessory compensation document. Each property becomes a child
// element (or attribute) of the same name at its first write, so the order of
// the writes is the order of the elements, and a property never written leaves
// no element at all. The text declares version 1.0 only; its bytes are UTF-8,
// which is what a declaration without encoding means.

#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <vector>

class QXmlStreamWriter;

// Ordered child elements of one node: the first write of a name places it.
class TXMLNode {
public:
  // EMevWarning naming the element when the text has a character that XML
  // cannot carry.
  void Set(const QString &name, const QString &value);
  QString Get(const QString &name) const;
  bool Has(const QString &name) const;
  const QList<QPair<QString, QString>> &Children() const { return m_children; }
  // The children as text elements, in their order.
  void WriteChildren(QXmlStreamWriter &w) const;

private:
  QList<QPair<QString, QString>> m_children;
};

class TXMLCompenso : public TXMLNode {
public:
  void SetCodicefiscale(const QString &v) { Set(QStringLiteral("codicefiscale"), v); }
  void SetIscrizione(const QString &v) { Set(QStringLiteral("iscrizione"), v); }
  void SetCodiceSottocompenso(const QString &v) { Set(QStringLiteral("codiceSottocompenso"), v); }
  void SetQuantita(const QString &v) { Set(QStringLiteral("quantita"), v); }
  void SetImporto(const QString &v) { Set(QStringLiteral("importo"), v); }
  void SetNote(const QString &v) { Set(QStringLiteral("note"), v); }
};

class TXMLCompensoList {
public:
  TXMLCompenso &Add();
  int Count() const { return int(m_items.size()); }
  const TXMLCompenso &Item(int i) const { return *m_items[size_t(i)]; }

private:
  std::vector<std::unique_ptr<TXMLCompenso>> m_items;
};

class TXMLElenco : public TXMLNode {
public:
  void SetPrg_elenco(int v) { m_prgElenco = QString::number(v); }
  QString Prg_elenco() const { return m_prgElenco; }
  void SetCodEnte(qint64 v) { Set(QStringLiteral("codEnte"), QString::number(v)); }
  void SetCodUfficioResponsabile(const QString &v) { Set(QStringLiteral("codUfficioResponsabile"), v); }
  void SetCodUfficioServizio(const QString &v) { Set(QStringLiteral("codUfficioServizio"), v); }
  void SetCapitolo(qint64 v) { Set(QStringLiteral("capitolo"), QString::number(v)); }
  void SetPianoGestionale(const QString &v) { Set(QStringLiteral("pianoGestionale"), v); }
  void SetCodiceCompenso(const QString &v) { Set(QStringLiteral("codiceCompenso"), v); }
  void SetDataInizioCompetenza(const QString &v) { Set(QStringLiteral("dataInizioCompetenza"), v); }
  void SetDataFineCompetenza(const QString &v) { Set(QStringLiteral("dataFineCompetenza"), v); }
  void SetTassazioneDaApplicare(const QString &v) { Set(QStringLiteral("tassazioneDaApplicare"), v); }
  void SetNomeElenco(const QString &v) { Set(QStringLiteral("nomeElenco"), v); }
  void SetNoteElenco(const QString &v) { Set(QStringLiteral("noteElenco"), v); }
  void SetNumeroRecords(qint64 v) { Set(QStringLiteral("numeroRecords"), QString::number(v)); }
  void SetTotaleQuantita(const QString &v) { Set(QStringLiteral("totaleQuantita"), v); }
  void SetTotaleImporti(const QString &v) { Set(QStringLiteral("totaleImporti"), v); }
  TXMLCompensoList &Compenso() { return m_compensi; }
  const TXMLCompensoList &Compenso() const { return m_compensi; }

private:
  QString m_prgElenco;
  TXMLCompensoList m_compensi;
};

// The root "competenze": a collection of "elenco" items.
class TXMLCompetenze {
public:
  TXMLElenco &Add();
  int Count() const { return int(m_items.size()); }
  const TXMLElenco &Item(int i) const { return *m_items[size_t(i)]; }
  // The declaration line and the document on one line, joined by a line break.
  QString XML() const;
  // The text as UTF-8 bytes into the file; EMevWarning naming the file when it
  // cannot be written.
  void SaveToFile(const QString &fileName) const;

private:
  std::vector<std::unique_ptr<TXMLElenco>> m_items;
};

namespace zunUCuXmlFile {
std::unique_ptr<TXMLCompetenze> NewCompetenze();
}
