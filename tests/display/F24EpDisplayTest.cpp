// The companion program's "Nuovo F24" of an F24 EP on a display, as the office
// makes it from March's settlement: the payment lines' descriptions whole in
// "Selezione versamenti", the file name and the account whole in the "F24 EP"
// header, and the forms' status shown by its dot alone.
#include "AppTest.h"
#include "DisplaySupport.h"
#include "MevFVersaPar.h"
#include "RegistroMese.h"
#include "VubInProcesso.h"
#include "ZqAttItem.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqOkCancDlg.h"
#include "ZunF24ScegliOrigine.h"
#include "zunF24EPTesta.h"
#include "zunF24FileTele.h"
#include "zunF24RFileTele.h"
#include "zunF24WizVersa.h"
#include "zunFPlusMain.h"
#include "zunFPlusVersaSel.h"
#include "zunMParams.h"
#include "zunMPlusAtt.h"
#include "zunMPlusF24.h"
#include "zunUPlusMainBlock.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QPaintEngine>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

#include <climits>
#include <memory>

using namespace paveno::test;

namespace {

// A device that keeps what is painted on it: the texts, and how many pictures.
class Dipinto : public QPaintDevice {
public:
  explicit Dipinto(QSize size) : m_size(size), m_engine(this) {}
  QPaintEngine *paintEngine() const override { return &m_engine; }
  const QStringList &Testi() const { return m_engine.testi; }
  int Immagini() const { return m_engine.immagini; }

protected:
  int metric(PaintDeviceMetric m) const override {
    const int dpi = qRound(QApplication::primaryScreen()->logicalDotsPerInch());
    switch (m) {
    case PdmWidth:
      return m_size.width();
    case PdmHeight:
      return m_size.height();
    case PdmWidthMM:
      return m_size.width() * 254 / (10 * dpi);
    case PdmHeightMM:
      return m_size.height() * 254 / (10 * dpi);
    case PdmNumColors:
      return INT_MAX;
    case PdmDepth:
      return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return dpi;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      return int(devicePixelRatioFScale());
    default:
      return 0;
    }
  }

private:
  struct Motore : QPaintEngine {
    explicit Motore(Dipinto *) : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { ++immagini; }
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override { ++immagini; }
    void drawTextItem(const QPointF &, const QTextItem &t) override { testi << t.text(); }
    // The engine's own fall-backs for shapes call one another.
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    Type type() const override { return QPaintEngine::User; }
    QStringList testi;
    int immagini = 0;
  };
  QSize m_size;
  mutable Motore m_engine;
};

// Answers each modal window as it comes, once the window manager has made it
// the active one.
class Pilota : public QObject {
public:
  explicit Pilota(std::function<void(QWidget *)> handler) : m_handler(std::move(handler)) {
    connect(&m_timer, &QTimer::timeout, this, [this] {
      QWidget *w = QApplication::activeModalWidget();
      if (!w || w == m_last || !w->isActiveWindow())
        return;
      m_last = w;
      titoli << w->windowTitle();
      m_handler(w);
    });
    m_timer.start(20);
  }
  QStringList titoli;

private:
  std::function<void(QWidget *)> m_handler;
  QTimer m_timer;
  QPointer<QWidget> m_last;
};

// What a line edit shows beyond its text: its hint is 17 "x" wide plus its
// frame and margins.
int Cornice(const QLineEdit *ed) {
  return ed->sizeHint().width() - 17 * ed->fontMetrics().horizontalAdvance(QLatin1Char('x'));
}

class F24EpDisplay : public AppRootTest {
protected:
  void SetUp() override {
    AppRootTest::SetUp();
    if (HasFatalFailure())
      return;
    m_boxes = std::make_unique<OwnBoxes>();
  }
  void TearDown() override {
    m_boxes.reset();
    TzunPlusMainBlock::FreeModules();
    TfmzunPlusMain::SetArguments({});
    TdmZunPlusF24::SetOggi(QDate());
    AppRootTest::TearDown();
  }
  bool Start() { return AvviaVub(Db(), QSize(1200, 800)); }
  std::unique_ptr<OwnBoxes> m_boxes;
};

TEST_F(F24EpDisplay, TheSettledMonthsLinesTheHeaderAndTheStatusReadWhole) {
  ASSERT_TRUE(Start()) << m_boxes->Texts().join(QStringLiteral(" | ")).toStdString();
  // The school pays with the F24 EP; its main seat is in Bologna.
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACOF24EP = 1, IPACOVERSPAG = 0 WHERE IANFID = 56"));
  dmZunParams->LoadAnno(56);
  registro::SedeBologna();
  // March's FIS registered as the payslip run registers it, a tenured and a
  // supply teacher: income tax, INPS, IRAP, pension and credit fund lines.
  registro::SvuotaRegistro();
  registro::FisDiMarzo(1000001, 1, "1000");
  registro::FisDiMarzo(1000002, 8, "500");
  registro::Registro::Paga(registro::kFis, 3, QDate(2025, 3, 27));
  TdmZunPlusF24::SetOggi(QDate(2025, 4, 16));

  dmZunPlusAtt->FindItem(QStringLiteral("axfF24EP"))->Choose();
  TfmZunF4FileTele *ep = nullptr;
  for (QWidget *w : fmzunPlusMain->ChildWindows())
    if (auto *f = qobject_cast<TfmZunF4FileTele *>(w); f && f->Tipo() == 1)
      ep = f;
  ASSERT_NE(ep, nullptr);

  QStringList righe, tagliate, campi, stretti;
  Pilota pilota([&](QWidget *w) {
    if (auto *origine = qobject_cast<TfmZunF24ScegliOrigine *>(w))
      origine->rbLiquidazioni->setChecked(true);
    if (auto *versa = qobject_cast<TfmZunF24WizVersa *>(w)) {
      QTreeWidget *lista = versa->liElenco;
      WaitUntil([lista] { return lista->topLevelItemCount() > 0; });
      const QFontMetrics fm = lista->fontMetrics();
      for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        const QString descrizione = lista->topLevelItem(i)->text(1);
        righe << descrizione;
        if (fm.horizontalAdvance(descrizione) > lista->columnWidth(1))
          tagliate << descrizione;
      }
      // Every column's widest text with the view's own margins (the tick in the first).
      for (int c = 0; c < lista->columnCount(); ++c)
        if (static_cast<QAbstractItemView *>(lista)->sizeHintForColumn(c) > lista->columnWidth(c))
          tagliate << lista->headerItem()->text(c);
      // The amount only as wide as its figures (or its caption): the room is the description's.
      const int importo =
          qMax(static_cast<QAbstractItemView *>(lista)->sizeHintForColumn(2), lista->header()->sectionSizeHint(2));
      if (lista->columnWidth(2) > importo)
        tagliate << QStringLiteral("Importo largo %1").arg(lista->columnWidth(2));
    }
    if (auto *testa = qobject_cast<TfmZunF24EPTesta *>(w)) {
      for (QLineEdit *ed :
           {static_cast<QLineEdit *>(testa->edTitolo), testa->findChild<QLineEdit *>(QStringLiteral("edSF24TIBAN"))}) {
        if (!ed) {
          stretti << QStringLiteral("edSF24TIBAN mancante");
          continue;
        }
        campi << ed->text();
        if (ed->fontMetrics().horizontalAdvance(ed->text()) + Cornice(ed) > ed->width())
          stretti << ed->objectName();
      }
    }
    QMetaObject::invokeMethod(
        w,
        [w] {
          if (auto *dlg = qobject_cast<TfmZqOkCancDlg *>(w))
            dlg->OkButton()->click();
          if (auto *par = qobject_cast<TfmMevVersaPar *>(w))
            par->btOk->click();
        },
        Qt::QueuedConnection);
  });
  ep->Elenco()->acNuovo->trigger();
  QStringList titoli = pilota.titoli;
  titoli.removeDuplicates();
  EXPECT_EQ(titoli, (QStringList{"Acquisizione da", "Seleziona liquidazioni", "Scelta parametri",
                                 "Selezione versamenti", "F24 EP"}));
  EXPECT_TRUE(m_boxes->Texts().isEmpty()) << m_boxes->Texts().join(QStringLiteral(" | ")).toStdString();
  // Income tax, INPS, IRAP, pension and credit fund: each line by its description.
  EXPECT_GE(righe.size(), 5) << righe.join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(tagliate, QStringList()) << righe.join(QStringLiteral(" | ")).toStdString();
  // The composed file name and the school's account, 27 characters.
  EXPECT_EQ(stretti, QStringList()) << campi.join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(campi.value(1).size(), 27) << campi.join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(campi.value(0).startsWith(QStringLiteral("F24EP_2025_04_"))) << campi.value(0).toStdString();

  // The new form in the list: its status cell paints the dot and no code.
  TZqDBGrid *grid = ep->Elenco()->Grid();
  ASSERT_EQ(grid->model()->rowCount(), 1);
  const int stato = grid->ColumnOfField(QStringLiteral("IF24TSTATO"));
  ASSERT_GE(stato, 0);
  ASSERT_TRUE(WaitUntil([grid] { return grid->isVisible(); }));
  grid->scrollTo(grid->model()->index(0, stato));
  const QRect cella = grid->visualRect(grid->model()->index(0, stato));
  ASSERT_TRUE(cella.isValid());
  Dipinto dipinto(grid->viewport()->size());
  grid->viewport()->render(&dipinto, QPoint(), QRegion(cella), QWidget::DrawChildren);
  EXPECT_EQ(dipinto.Testi(), QStringList());
  EXPECT_GE(dipinto.Immagini(), 1);
}

} // namespace
