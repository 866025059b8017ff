#include "zunRRicerche.h"
#include "ZqApplication.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZqTransaction.h"
#include "ZunRDBES.h"
#include "ZunUUtil.h"
#include "zunFTabella.h"

#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Adds to what the look-up already does before its search window shows.
void prima(TZqDBLookupEdit &edit, std::function<void(TfmZqSearch *)> prepare) {
  edit.OnSearchPrepare = [previous = edit.OnSearchPrepare, prepare = std::move(prepare)](TfmZqSearch *s) {
    if (previous)
      previous(s);
    prepare(s);
  };
}

// The brackets are told apart by their figures, shown in the window: beside
// the code there is nothing to add.
void soloCodice(TZqDBLookupEdit &edit) {
  if (auto *label = edit.findChild<QLabel *>(u"lbDescrizione"_s))
    label->hide();
}

// Ends the wait for a window when it hides (closed, or taken away).
class TAttesaChiusura : public QObject {
public:
  TAttesaChiusura(QWidget *window, QEventLoop &loop) : QObject(window), m_loop(loop) {
    window->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Hide)
      m_loop.quit();
    return false;
  }

private:
  QEventLoop &m_loop;
};

} // namespace

void zunRicerche::ColonneStandard(TZqDBLookupEdit &edit, bool estesa) {
  prima(edit, [estesa](TfmZqSearch *s) { TZunUtil::SetupSearchColumns(s, estesa); });
}

namespace {
// The columns every deduction bracket starts with: its code and income range.
void colonneFascia(TfmZqSearch *s) {
  s->SetColumn(1, u"Codice"_s, 42, true, true);
  s->SetColumn(2, u"Reddito da"_s, 68, true, true);
  s->SetColumn(3, u"Reddito a"_s, 68, true, true);
}
} // namespace

void zunRicerche::ColonneScaglioni(TZqDBLookupEdit &edit) {
  soloCodice(edit);
  edit.SearchWidth = 580;
  prima(edit, [](TfmZqSearch *s) {
    colonneFascia(s);
    s->SetColumn(4, u"Importo"_s, 60, true, true);
  });
}

void zunRicerche::ColonneScaglioniFigli(TZqDBLookupEdit &edit) {
  soloCodice(edit);
  edit.SearchWidth = 580;
  prima(edit, [](TfmZqSearch *s) {
    colonneFascia(s);
    s->SetColumn(4, u"n.Figli"_s, 36, true, true);
    s->SetColumn(5, u"I Figlio"_s, 60, true, true);
    s->SetColumn(6, u"Figli succ."_s, 60, true, true);
    s->SetColumn(7, u"Aum. < 3 anni"_s, 72, true, true);
    s->SetColumn(8, u"Altri"_s, 60, true, true);
    s->SetColumn(9, u"Handicap"_s, 60, true, true);
  });
}

void zunRicerche::ColonneCanone(TZqDBLookupEdit &edit) {
  soloCodice(edit);
  // The type is known by its name, which takes the room of the code.
  edit.Edit()->setMaximumWidth(QWIDGETSIZE_MAX);
  edit.SearchWidth = 400;
  prima(edit, [](TfmZqSearch *s) { s->SetColumn(1, u"Tipologia"_s, 400, true, true); });
  SoloDaFinestra(edit);
}

void zunRicerche::SoloDaFinestra(TZqDBLookupEdit &edit) {
  TZqDBLookupEdit *self = &edit;
  edit.OnKeyPress = [self](QKeyEvent *key) {
    if (key->key() == Qt::Key_Backspace || key->text() == u"."_s) {
      TZqDataSource *src = self->DataSource();
      if (!self->ReadOnly() && src && src->BeginWrite()) {
        src->SetValue(self->DataField(), QVariant());
        self->Refresh();
      }
      return true;
    }
    const QString text = key->text();
    if (!text.isEmpty() && text.at(0).isLetterOrNumber()) {
      self->Search();
      return true;
    }
    // Moving on, and the keys that change nothing, work as usual; any other
    // key would type into the name.
    return !text.isEmpty() && text.at(0).isPrint();
  };
}

void zunRicerche::ColonneAnnoBonus(TZqDBLookupEdit &edit) {
  soloCodice(edit);
  prima(edit, [](TfmZqSearch *s) { s->SetColumn(1, u"Anno"_s, 100, true, true); });
}

void zunRicerche::ColonneCondizioneBonus(TZqDBLookupEdit &edit) {
  soloCodice(edit);
  // The condition is known by its text, which takes the room of the code.
  edit.Edit()->setMaximumWidth(QWIDGETSIZE_MAX);
  edit.SearchWidth = 480;
  prima(edit, [](TfmZqSearch *s) {
    s->SetColumn(1, u"Condizione"_s, 400, true, true);
    s->SetColumn(2, u"Importo"_s, 50, true, true);
  });
  SoloDaFinestra(edit);
}

void zunRicerche::ColonneModalitaPagamento(TZqDBLookupEdit &edit) {
  edit.SearchWidth = 500;
  prima(edit, [](TfmZqSearch *s) {
    s->setWindowTitle(u"Modalità di pagamento"_s);
    s->SetColumn(1, u"Codice"_s, 80, true, true);
    s->SetColumn(2, u"Descrizione"_s, 350, true, true);
  });
}

void zunRicerche::PermettiNuovo(TZqDBLookupEdit &edit, const QString &lookup) {
  const QString frameClass = u"TfrZun"_s + lookup.mid(4);
  prima(edit, [frameClass](TfmZqSearch *s) {
    QPushButton *nuovo = s->AddButton(u"Nuovo"_s);
    nuovo->setObjectName(u"buNuovo"_s);
    QObject::connect(nuovo, &QPushButton::clicked, s, [s, frameClass] {
      try {
        const QVariant key = AggiungiRiga(frameClass, s);
        if (!key.isValid() || key.isNull())
          return;
        // The list read again, the new row chosen as if the user had.
        s->Search(QString());
        TZqClientDataSet *rows = s->Rows();
        if (rows->FieldCount() > 0 && rows->Locate(rows->Fields(0)->FieldName(), key)) {
          s->SelectRow(rows->RecNo() - 1);
          s->OkButton()->click();
        }
      } catch (...) {
        zqShowException(std::current_exception());
      }
    });
  });
}

QVariant zunRicerche::AggiungiRiga(const QString &frameClass, QWidget *parent) {
  TZqTransaction tr;
  tr.Start();
  TfmZunTabella window(parent);
  window.BuildFrame(frameClass, true);
  auto *frame = qobject_cast<TfrZunDBES *>(window.Frame());
  ZQ_ASSERT(frame, u"La tabella \"%1\" non accetta nuove righe"_s.arg(frameClass));
  window.setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  new TAttesaChiusura(&window, loop);
  window.show(); // the table opens as the window shows
  TZqQueryCollection *rows = frame->MainDataSet();
  // The key a new row gets as it is written; it counts once the write went
  // through.
  QVariant scritta, nuova;
  const auto primaScrittura = rows->BeforeUpdateRecord;
  const auto dopoScrittura = rows->AfterApplyUpdates;
  rows->BeforeUpdateRecord = [previous = primaScrittura, &scritta](TZqQueryCollection &qc, TZqClientDataSet &delta,
                                                                   TZqUpdateKind kind, bool &done) {
    if (previous)
      previous(qc, delta, kind, done);
    if (kind == TZqUpdateKind::Insert && delta.FieldCount() > 0)
      scritta = delta.Fields(0)->Value();
  };
  rows->AfterApplyUpdates = [previous = dopoScrittura, &scritta, &nuova](TZqClientDataSet &ds) {
    if (previous)
      previous(ds);
    if (scritta.isValid())
      nuova = scritta;
    scritta = QVariant();
  };
  if (rows->Active())
    frame->MainSource()->Insert();
  if (window.isVisible())
    loop.exec();
  rows->BeforeUpdateRecord = primaScrittura;
  rows->AfterApplyUpdates = dopoScrittura;
  tr.Commit();
  return nuova;
}

void zunRicerche::ColonneFondoPensione(TZqDBLookupEdit &edit) {
  soloCodice(edit);
  // The fund is known by its name, which takes the room of the code.
  edit.Edit()->setMaximumWidth(QWIDGETSIZE_MAX);
  edit.SearchWidth = 420;
  prima(edit, [](TfmZqSearch *s) { s->SetColumn(1, u"Fondo pensione"_s, 400, true, true); });
  SoloDaFinestra(edit);
}
