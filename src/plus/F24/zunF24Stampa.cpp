#include "zunF24Stampa.h"
#include "ZqDataSet.h"
#include "ZqPaths.h"
#include "zunMPlusF24.h"
#include "zunMPlusF24EP.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <memory>

namespace {
QString esc(const QString &s) {
  return s.toHtmlEscaped();
}

QString importo(Currency c) {
  return c.isZero() ? QString() : c.toDisplay(2);
}

QString riga(const QStringList &celle, const char *tag = "td") {
  QString out = QStringLiteral("<tr>");
  for (int i = 0; i < celle.size(); ++i)
    out += QStringLiteral("<%1%2>%3</%1>")
               .arg(QString::fromLatin1(tag), i >= celle.size() - 2 ? QStringLiteral(" align=\"right\"") : QString(),
                    esc(celle[i]));
  return out + QStringLiteral("</tr>");
}

// What a row shows in the columns "Codice", "Riferimento", "Periodo".
QStringList estremi(TZqClientDataSet *r, int sezione) {
  auto s = [r](const char *n) { return r->FieldByName(QString::fromLatin1(n))->AsString(); };
  switch (sezione) {
  case 2:
    return {s("SF24RSEDEINPS") + QLatin1Char(' ') + s("SF24RCAUSCONTR"), s("SF24RMATRICOLA"),
            s("SF24RAMESE") + QLatin1Char('/') + s("SF24RAANNO")};
  case 3:
    return {s("SF24RCODICETRIBUTO"), QStringLiteral("Regione ") + s("SF24RCODREGIONE"),
            s("SF24RRATAREGIONE") + QLatin1Char(' ') + s("SF24RANNO")};
  case 4:
    return {s("SF24RCODICETRIBUTO"), QStringLiteral("Ente ") + s("SF24RCODENTE"),
            s("SF24RRATAREGIONE") + QLatin1Char(' ') + s("SF24RANNO")};
  case 6:
    return {s("SF24RALTRO") + QLatin1Char(' ') + s("SF24RCAUSCONTR"), s("SF24RPROVINCIA"),
            s("SF24RDAMESE") + QLatin1Char('/') + s("SF24RDAANNO") + QStringLiteral(" - ") + s("SF24RAMESE") +
                QLatin1Char('/') + s("SF24RAANNO")};
  default:
    return {s("SF24RCODICETRIBUTO"), s("SF24RRATAREGIONE"), s("SF24RANNO")};
  }
}
} // namespace

QString TF24Stampa::Html(TdmZunPlusF24 *m, int id) {
  m->SetIdModello(id);
  m->ApriTesta();
  m->ApriRighe();
  m->ImpaginaRighe();
  TZqClientDataSet *t = m->F24Testa();
  TZqClientDataSet *r = m->F24Righe();
  const bool ep = qobject_cast<TdmZunPlusF24EP *>(m) != nullptr;
  auto h = [t](const char *n) { return t->IsEmpty() ? QString() : t->FieldByName(QString::fromLatin1(n))->AsString(); };
  auto d = [t](const char *n) {
    return t->IsEmpty() ? QString()
                        : t->FieldByName(QString::fromLatin1(n))->AsDate().toString(QStringLiteral("dd/MM/yyyy"));
  };
  QString html = QStringLiteral("<html><body style=\"font-family: sans-serif; font-size: 9pt\">");
  html += QStringLiteral("<h2>Modello %1 - %2</h2>")
              .arg(ep ? QStringLiteral("F24 EP") : QStringLiteral("F24"), esc(h("SF24TITOLO")));
  html += QStringLiteral("<p><b>Contribuente:</b> %1<br>Codice fiscale: %2<br>%3 - %4 %5 (%6)</p>")
              .arg(esc(h("SSEDNOMLDESC")), esc(h("SSEDNOMCODICEFISC")), esc(h("SSEDINDINDIRIZZO")),
                   esc(h("SED_SCAPVALUE")), esc(h("SED_SCOMDESC")), esc(h("SED_SPROSIGLA")));
  html += QStringLiteral("<p>%1: %2<br>%3: %4</p>")
              .arg(ep ? QStringLiteral("Data addebito") : QStringLiteral("Data versamento"), d("DF24TVERSAMENTO"),
                   ep ? QStringLiteral("Conto addebito") : QStringLiteral("IBAN Addebito"), esc(h("SF24TIBAN")));
  if (!ep)
    html += QStringLiteral("<p><b>Rappresentante legale:</b> %1 %2 - Codice fiscale %3<br>Nato il %4 a %5<br>"
                           "Domicilio fiscale: %6, %7 %8</p>")
                .arg(esc(h("SF24FIRMACOGNOME")), esc(h("SF24FIRMANOME")), esc(h("SF24FIRMACF")), d("DF24FIRMANASCITA"),
                     esc(h("FIR_NAS_SCOMPROV")), esc(h("SF24FIRMARESIND")), esc(h("SF24FIRMARESCAP")),
                     esc(h("FIR_RES_SCOMPROV")));
  Currency totDebito, totCredito;
  for (int p = 1; p <= m->Pagine(); ++p) {
    html += QStringLiteral("<h3>Pagina %1</h3>").arg(p);
    for (int sezione = 1; sezione <= 6; ++sezione) {
      r->SetFilter(QStringLiteral("IF24RSEZIONEF24=%1 AND IF24RPAGINA=%2").arg(sezione).arg(p));
      r->SetFiltered(true);
      r->SetIndexFieldNames(QStringLiteral("IF24RRIGA"));
      if (r->IsEmpty())
        continue;
      html += QStringLiteral("<p><b>Sezione %1</b></p><table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" "
                             "width=\"100%\">")
                  .arg(esc(m->GetNomeSezione(sezione)));
      html += riga({QStringLiteral("Riga"), QStringLiteral("Codice"), QStringLiteral("Riferimento"),
                    QStringLiteral("Periodo"), QStringLiteral("Debito"), QStringLiteral("Credito")},
                   "th");
      Currency debito, credito;
      for (r->First(); !r->Eof(); r->Next()) {
        const Currency deb = r->FieldByName(QStringLiteral("FF24RDEBITO"))->AsCurrency();
        const Currency cre = r->FieldByName(QStringLiteral("FF24RCREDITO"))->AsCurrency();
        debito += deb;
        credito += cre;
        html += riga(QStringList{QString::number(r->FieldByName(QStringLiteral("IF24RRIGA"))->AsInteger())} +
                     estremi(r, sezione) + QStringList{importo(deb), importo(cre)});
      }
      html += riga({QString(), QString(), QString(), QStringLiteral("Totale sezione"), debito.toDisplay(2),
                    credito.toDisplay(2)});
      html += QStringLiteral("</table>");
      totDebito += debito;
      totCredito += credito;
    }
  }
  r->SetFiltered(false);
  if (m->Pagine() == 0)
    html += QStringLiteral("<p>Nessuna riga nel modello.</p>");
  html += QStringLiteral("<p><b>Totale a debito:</b> %1<br><b>Totale a credito:</b> %2<br><b>Saldo finale:</b> %3</p>")
              .arg(totDebito.toDisplay(2), totCredito.toDisplay(2), (totDebito - totCredito).toDisplay(2));
  return html + QStringLiteral("</body></html>");
}

void TF24Stampa::ScriviPdf(TdmZunPlusF24 *modulo, int id, const QString &file) {
  QTextDocument doc;
  doc.setHtml(Html(modulo, id));
  zqMakeFilePrivate(file);
  QPdfWriter writer(file);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  doc.print(&writer);
}

void TF24Stampa::Anteprima(int tipo, int id) {
  std::unique_ptr<TdmZunPlusF24> modulo(TdmZunPlusF24::Crea(tipo));
  QTextDocument doc;
  doc.setHtml(Html(modulo.get(), id));
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  QPrintPreviewDialog preview(&printer, QApplication::activeWindow());
  preview.setWindowTitle(QStringLiteral("Stampa modello"));
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&doc](QPrinter *p) { doc.print(p); });
  preview.exec();
}
