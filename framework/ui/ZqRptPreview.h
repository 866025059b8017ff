#pragma once
// The report preview window: the rendered pages with zoom, paging, print and
// save as PDF; and the presenter that gives the report module its windows.

#include "ZqRptFR.h"

#include <QDialog>
#include <QPrinter>

class QLabel;
class QPrintPreviewWidget;

class TfmZqRptPreview : public QDialog {
  Q_OBJECT
public:
  // The document must outlive the window.
  explicit TfmZqRptPreview(const TZqRptMemorySink &document, QWidget *parent = nullptr);
  ~TfmZqRptPreview() override;

  int PageCount() const;
  int CurrentPage() const; // 1-based
  void SetCurrentPage(int page);
  void FirstPage();
  void PriorPage();
  void NextPage();
  void LastPage();
  double ZoomFactor() const;
  void ZoomIn();
  void ZoomOut();
  void FitToWidth();
  void FitInView();
  // Asks for a printer, then prints every page.
  void Print();
  // Asks for a file name, then saves.
  void SaveAsPdf();
  // The folder the file name is asked in: the last one saved in, else the
  // user's documents.
  static QString PdfFolder();
  // EZqError when the file cannot be written.
  void SaveAsPdf(const QString &fileName);
  QString PageLabelText() const;
  // The top of the first page is in view: true once the window opened.
  bool ShowsTopOfFirstPage() const;

protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void paintPages(QPrinter *printer);
  void updatePageLabel();

  const TZqRptMemorySink &m_document;
  QPrinter m_printer;
  QPrintPreviewWidget *m_view = nullptr;
  QLabel *m_pageLabel = nullptr;
  void showTop();
  bool m_opened = false;
  bool m_keepTop = true; // until the office moves in the document
};

// Preview in a modal TfmZqRptPreview; print on a system printer.
class TZqRptWidgetPresenter : public TZqRptPresenter {
public:
  void Preview(const TZqRptMemorySink &document, int mode) override;
  bool Print(const QString &title, const QString &printerName, bool ask,
             const std::function<int(TZqRptPageSink &)> &render) override;
};

// Installs the window presenter for the program's reports.
void zqInstallRptWidgetPresenter();
