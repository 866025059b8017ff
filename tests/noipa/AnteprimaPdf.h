#pragma once
// The preview of a report written to a PDF file instead of a window, and the
// printed text read back through pdftotext, for the print tests of the NoiPA
// files.
#include "ZqRptFR.h"
#include "ZqRptPage.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class AnteprimaInPdf : public TZqRptPresenter {
public:
  explicit AnteprimaInPdf(QString file) : m_file(std::move(file)) { m_prima = zqRptPresenter(); }
  ~AnteprimaInPdf() override = default;
  // Takes the presenter's place until Ripristina (the fixture's tear-down).
  void Installa() { zqSetRptPresenter(this); }
  void Ripristina() { zqSetRptPresenter(m_prima); }
  void Preview(const TZqRptMemorySink &document, int) override {
    TZqRptPdfSink pdf(m_file);
    pdf.Begin(document.Info());
    for (TZqRptPage page : document.Pages())
      pdf.AddPage(page);
    pdf.End();
    ++previews;
  }
  bool Print(const QString &, const QString &, bool, const std::function<int(TZqRptPageSink &)> &) override {
    return false;
  }
  // The printed lines, blanks squeezed, empty lines left out.
  QStringList Righe() const {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), m_file, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
      return {};
    QStringList righe;
    for (const QString &r : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
      if (!r.trimmed().isEmpty())
        righe << r.simplified();
    return righe;
  }
  // The n-th printed line holding `parte`, empty when there is none.
  static QString Riga(const QStringList &righe, const QString &parte, int n = 0) {
    for (const QString &r : righe)
      if (r.contains(parte) && n-- == 0)
        return r;
    return QString();
  }
  int previews = 0;

private:
  QString m_file;
  TZqRptPresenter *m_prima = nullptr;
};
