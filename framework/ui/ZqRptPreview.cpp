#include "ZqRptPreview.h"
#include "ZqApplication.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

TfmZqRptPreview::TfmZqRptPreview(const TZqRptMemorySink &document, QWidget *parent)
    : QDialog(parent), m_document(document), m_printer(QPrinter::ScreenResolution) {
  setObjectName(QStringLiteral("fmZqRptPreview"));
  const QString title = document.Info().title;
  setWindowTitle(title.isEmpty() ? QStringLiteral("Anteprima di stampa")
                                 : QStringLiteral("Anteprima di stampa - %1").arg(title));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  m_printer.setFullPage(true);
  zqRptSetupDevice(m_printer, document.Info().page);

  auto *bar = new QToolBar(this);
  auto add = [&](const QString &text, const QKeySequence &key, auto slot) {
    QAction *a = bar->addAction(text);
    a->setShortcut(key);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  add(QStringLiteral("Prima pagina"), QKeySequence(Qt::CTRL | Qt::Key_Home), &TfmZqRptPreview::FirstPage);
  add(QStringLiteral("Pagina precedente"), QKeySequence(Qt::Key_PageUp), &TfmZqRptPreview::PriorPage);
  m_pageLabel = new QLabel(bar);
  bar->addWidget(m_pageLabel);
  add(QStringLiteral("Pagina successiva"), QKeySequence(Qt::Key_PageDown), &TfmZqRptPreview::NextPage);
  add(QStringLiteral("Ultima pagina"), QKeySequence(Qt::CTRL | Qt::Key_End), &TfmZqRptPreview::LastPage);
  bar->addSeparator();
  add(QStringLiteral("Zoom +"), QKeySequence::ZoomIn, &TfmZqRptPreview::ZoomIn);
  add(QStringLiteral("Zoom -"), QKeySequence::ZoomOut, &TfmZqRptPreview::ZoomOut);
  add(QStringLiteral("Adatta alla larghezza"), QKeySequence(), &TfmZqRptPreview::FitToWidth);
  add(QStringLiteral("Pagina intera"), QKeySequence(), &TfmZqRptPreview::FitInView);
  bar->addSeparator();
  add(QStringLiteral("Stampa..."), QKeySequence::Print, &TfmZqRptPreview::Print);
  add(QStringLiteral("Salva PDF..."), QKeySequence::Save, qOverload<>(&TfmZqRptPreview::SaveAsPdf));
  add(QStringLiteral("Chiudi"), QKeySequence(Qt::Key_Escape), &QDialog::accept);

  m_view = new QPrintPreviewWidget(&m_printer, this);
  connect(m_view, &QPrintPreviewWidget::paintRequested, this, &TfmZqRptPreview::paintPages);
  connect(m_view, &QPrintPreviewWidget::previewChanged, this, &TfmZqRptPreview::updatePageLabel);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(bar);
  layout->addWidget(m_view, 1);
  resize(900, 1000);
  m_view->updatePreview();
  m_view->fitToWidth();
  updatePageLabel();
}

TfmZqRptPreview::~TfmZqRptPreview() = default;

namespace {
QGraphicsView *pagesView(const QPrintPreviewWidget *view) {
  return view->findChild<QGraphicsView *>();
}
} // namespace

void TfmZqRptPreview::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (m_opened)
    return;
  m_opened = true;
  // The window manager sizes the window after it is shown (maximized, or to
  // the room it has), and the view, fitted again to each new width, kept a
  // scroll of the size before: the title of the first page was out of sight.
  // Until the office moves in the document itself, each new size shows the
  // first page from its top.
  if (QGraphicsView *pages = pagesView(m_view)) {
    pages->viewport()->installEventFilter(this);
    connect(pages->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { m_keepTop = false; });
    connect(pages->horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { m_keepTop = false; });
  }
  QTimer::singleShot(0, this, &TfmZqRptPreview::showTop);
}

bool TfmZqRptPreview::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::Wheel || event->type() == QEvent::MouseButtonPress)
    m_keepTop = false;
  else if (event->type() == QEvent::Resize && m_keepTop)
    QTimer::singleShot(0, this, &TfmZqRptPreview::showTop);
  return QDialog::eventFilter(watched, event);
}

void TfmZqRptPreview::showTop() {
  QGraphicsView *pages = pagesView(m_view);
  if (!m_keepTop || !pages)
    return;
  pages->verticalScrollBar()->setValue(pages->verticalScrollBar()->minimum());
  pages->horizontalScrollBar()->setValue(pages->horizontalScrollBar()->minimum());
}

bool TfmZqRptPreview::ShowsTopOfFirstPage() const {
  const QGraphicsView *pages = pagesView(m_view);
  return pages && CurrentPage() == 1 && pages->verticalScrollBar()->value() == pages->verticalScrollBar()->minimum();
}

void TfmZqRptPreview::paintPages(QPrinter *printer) {
  TZqRptPainterSink sink(printer);
  zqRptReplay(m_document, sink);
}

int TfmZqRptPreview::PageCount() const {
  return m_view->pageCount();
}
int TfmZqRptPreview::CurrentPage() const {
  return m_view->currentPage();
}

void TfmZqRptPreview::SetCurrentPage(int page) {
  m_keepTop = false;
  m_view->setCurrentPage(std::clamp(page, 1, std::max(1, PageCount())));
  updatePageLabel();
}

void TfmZqRptPreview::FirstPage() {
  SetCurrentPage(1);
}
void TfmZqRptPreview::PriorPage() {
  SetCurrentPage(CurrentPage() - 1);
}
void TfmZqRptPreview::NextPage() {
  SetCurrentPage(CurrentPage() + 1);
}
void TfmZqRptPreview::LastPage() {
  SetCurrentPage(PageCount());
}
double TfmZqRptPreview::ZoomFactor() const {
  return m_view->zoomFactor();
}
void TfmZqRptPreview::ZoomIn() {
  m_keepTop = false;
  m_view->zoomIn(1.25);
}
void TfmZqRptPreview::ZoomOut() {
  m_keepTop = false;
  m_view->zoomOut(1.25);
}
void TfmZqRptPreview::FitToWidth() {
  m_view->fitToWidth();
}
void TfmZqRptPreview::FitInView() {
  m_view->fitInView();
}

QString TfmZqRptPreview::PageLabelText() const {
  return m_pageLabel->text();
}

void TfmZqRptPreview::updatePageLabel() {
  m_pageLabel->setText(QStringLiteral(" Pagina %1 di %2 ").arg(CurrentPage()).arg(PageCount()));
}

void TfmZqRptPreview::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setFullPage(true);
  zqRptSetupDevice(printer, m_document.Info().page);
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(QStringLiteral("Stampa"));
  if (dialog.exec() != QDialog::Accepted)
    return;
  TZqRptPainterSink sink(&printer);
  zqRptReplay(m_document, sink);
}

namespace {
QString g_lastPdfFolder; // where the office saved a print last, in this session
}

QString TfmZqRptPreview::PdfFolder() {
  // The office's own documents, or the folder it chose last: never the
  // working folder, which for a program started from its icon is the
  // installation's.
  if (!g_lastPdfFolder.isEmpty() && QDir(g_lastPdfFolder).exists())
    return g_lastPdfFolder;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

void TfmZqRptPreview::SaveAsPdf() {
  const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Salva PDF"), PdfFolder(),
                                                    QStringLiteral("Documenti PDF (*.pdf)"));
  if (file.isEmpty())
    return;
  try {
    SaveAsPdf(file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? file : file + QStringLiteral(".pdf"));
    g_lastPdfFolder = QFileInfo(file).absolutePath();
  } catch (const EZqException &e) {
    ZqMessageBox(e.message(), MB_OK | MB_ICONERROR);
  }
}

void TfmZqRptPreview::SaveAsPdf(const QString &fileName) {
  TZqRptPdfSink sink(fileName);
  zqRptReplay(m_document, sink);
}

void TZqRptWidgetPresenter::Preview(const TZqRptMemorySink &document, int) {
  TfmZqRptPreview window(document, zqOwnerWindow());
  window.setWindowState(window.windowState() | Qt::WindowMaximized);
  window.exec();
}

bool TZqRptWidgetPresenter::Print(const QString &title, const QString &printerName, bool ask,
                                  const std::function<int(TZqRptPageSink &)> &render) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setFullPage(true);
  printer.setDocName(title);
  if (!printerName.isEmpty()) {
    if (!QPrinterInfo::availablePrinterNames().contains(printerName))
      throw EZqError(QStringLiteral("Stampante \"%1\" non trovata").arg(printerName));
    printer.setPrinterName(printerName);
  }
  if (ask) {
    QPrintDialog dialog(&printer, zqOwnerWindow());
    dialog.setWindowTitle(QStringLiteral("Stampa"));
    if (dialog.exec() != QDialog::Accepted)
      return false;
  }
  TZqRptPainterSink sink(&printer);
  render(sink);
  return true;
}

void zqInstallRptWidgetPresenter() {
  static TZqRptWidgetPresenter presenter;
  zqSetRptPresenter(&presenter);
}
