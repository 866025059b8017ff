// The registration history on the demo school after March was registered by
// the payslip run: the three commands open their windows, the overview marks
// its cells and refuses stale ones, a registration entered by hand in an empty
// month gets its rows, IRPEF line and INPS rows in one transaction with its
// header (nothing when a step fails), corrections mark it "Manuale", bad input
// is refused, a LUL-numbered registration is locked until its entry is
// cancelled, the INPDAP and FC flag toggles one variation, and the check of
// imported history repairs all or nothing.
#include "EntryTestSupport.h"
#include "MevCExcept.h"
#include "PavenoTest.h"
#include "RegistroMese.h"
#include "TypeInto.h"
#include "ZqAttItem.h"
#include "ZqConnection.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZqSearch.h"
#include "ZqTransaction.h"
#include "zunCLogAzioni.h"
#include "zunFImportCheck.h"
#include "zunFMain.h"
#include "zunFMultiSelect.h"
#include "zunFRegsBase.h"
#include "zunFRegsPre96.h"
#include "zunFRegsStorico.h"
#include "zunFRegsVarm.h"
#include "zunMCedolini.h"
#include "zunRRegs.h"
#include "zunRRegsDett.h"
#include "zunRRegsStorico.h"
#include "zunRScheda.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace entrytest;
using paveno::test::OnModal;
using paveno::test::TypeInCell;
using paveno::test::TypeInto;

namespace {

constexpr int kCristiani = 1000014; // ATA, FIS of March 800.00
constexpr int kFabbri = 1000015;    // ATA, FIS of March 450.00
constexpr int kFerraresi = 1000001; // teacher, salary of March
constexpr int kValentini = 1000028; // collaborator, April
constexpr int kStipendio = 10001;
constexpr int kCollaborazioni = 1900001;

class LogProva : public TzunLogAzioni {
public:
  void SetActionCode(const QString &code) override { codes << code; }
  bool Write(const QString &description, const QString &) override {
    entries << description;
    return true;
  }
  QStringList codes, entries;
};

class Storico : public EntryTest {
protected:
  void SetUp() override {
    EntryTest::SetUp();
    if (HasFatalFailure())
      return;
    zunRegisterMultiSelectForms();
    previousLog = zunSetLogAzioni(&log);
    rpt = std::make_unique<TdmZqRptFR>();
    rpt->AddReportModule(dmZunCedolini);
    for (int id : {11000, 11040}) {
      QFile layout(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/report/%1.xml").arg(id));
      ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
      TZqRptDefinition d;
      d.id = id;
      d.version = 1;
      d.layout = layout.readAll();
      rpt->WriteDefinition(d, false);
    }
  }
  void TearDown() override {
    TfmzunRegsBase::Iniezione = nullptr;
    TfmZunImportCheck::OnPasso = nullptr;
    if (dmZunCedolini)
      dmZunCedolini->ChiediParametri = nullptr;
    rpt.reset();
    zunSetLogAzioni(previousLog);
    zunUnregisterMultiSelectForms();
    EntryTest::TearDown();
  }

  // The payslip run in execution for a kind, type and month, the people given chosen: it
  // registers them (collaborators through the LUL payslips, which number them in the book).
  void Cedolini(int tipo, int cot, int mese, const QList<int> &persone) {
    dmZunCedolini->ChiediParametri = [=](TdmZunCedolini &m) {
      TZqClientDataSet &p = *m.cdsParametri;
      p.FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->SetAsInteger(tipo);
      p.FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(cot);
      p.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(mese);
      p.FieldByName(QStringLiteral("ITIPOESECUZIONE"))->SetAsInteger(0);
      p.FieldByName(QStringLiteral("RISTAMPA"))->SetAsBoolean(false);
      p.FieldByName(QStringLiteral("IREGSGRUPPO"))->SetAsInteger(1);
      p.FieldByName(QStringLiteral("ICALID"))->SetAsInteger(tipo == 2 ? 6 : 0);
      return QStringLiteral("Calcolo cedolini");
    };
    QObject scope;
    QTimer::singleShot(0, &scope, [persone] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *sel = qobject_cast<TfmzunMultiSelect *>(w); sel && sel->isVisible()) {
          sel->ClearBookmarks();
          TZqClientDataSet *list = sel->List();
          for (int r = 0; r < list->RecordCount(); ++r) {
            list->SetRecNo(r + 1);
            if (persone.contains(list->FieldByName(QStringLiteral("IACOMID"))->AsInteger()))
              sel->MarkRow(r);
          }
          sel->OkButton()->click();
        }
    });
    TZqMessageScript script;
    const int id = tipo == 2 ? 11040 : 11000;
    ASSERT_GT(rpt->ExportReportToPdf(id, Root() + QStringLiteral("/cedolini.pdf")), 0)
        << script.Asked().join(QStringLiteral(" | ")).toStdString();
  }
  int Reg(int acom, int cot, int mese) {
    return Scalar(QStringLiteral("SELECT COALESCE(MAX(IREGSID), 0) FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND "
                                 "ICOTID = %2 AND IMESID = %3")
                      .arg(acom)
                      .arg(cot)
                      .arg(mese))
        .toInt();
  }
  // The overview of a person, on the row of a type with a month selected.
  std::unique_ptr<TfrZunRegsStorico> Quadro(int acom, int cot, int mese) {
    auto fr = std::make_unique<TfrZunRegsStorico>();
    fr->OpenMain(QStringLiteral("IACOMID"), acom, true);
    TZqClientDataSet *ds = fr->MainDataSet();
    EXPECT_TRUE(ds->Locate(QStringLiteral("ICOTID"), cot)) << cot;
    fr->SelezionaCella(ds->RecNo() - 1, mese);
    fr->MeseCorrente = mese;
    return fr;
  }
  static TfmzunRegsBase *Finestra(QWidget *w) {
    auto *f = qobject_cast<TfmzunRegsBase *>(w);
    EXPECT_NE(f, nullptr) << (w ? w->metaObject()->className() : "nessuna finestra");
    return f;
  }

  LogProva log;
  TzunLogAzioni *previousLog = nullptr;
  std::unique_ptr<TdmZqRptFR> rpt;
};

// ---- the commands

TEST_F(Storico, TheThreeCommandsOpenTheirWindows) {
  for (const char *name : {"xafStorico", "xafImpControllo", "xafRegsPre96"})
    EXPECT_TRUE(Item(QString::fromLatin1(name))->IsAvailable()) << name;
  Item(QStringLiteral("xafStorico"))->Choose();
  ASSERT_EQ(fmzunMain->ChildCount(), 1);
  EXPECT_EQ(fmzunMain->ChildWindows()[0]->windowTitle(), QStringLiteral("Storico compensi"));
  QStringList titoli;
  for (const char *name : {"xafImpControllo", "xafRegsPre96"}) {
    OnModal([&](QWidget *w) {
      titoli << w->windowTitle();
      w->close();
    });
    Item(QString::fromLatin1(name))->Choose();
  }
  EXPECT_EQ(titoli, (QStringList{"Controllo dati importati", "Imponibili INPDAP e FC"}));
  // "Imponibili  INPDAP e FC" of the overview opens the command's window on its record.
  auto fr = Quadro(kCristiani, kFis, 3);
  int record = 0;
  OnModal([&](QWidget *w) {
    if (auto *pre96 = qobject_cast<TfmzunRegsPre96 *>(w))
      record = pre96->IACOMID;
    w->close();
  });
  fr->buPre96->click();
  EXPECT_EQ(record, kCristiani);
}

// ---- the overview

TEST_F(Storico, CellMarksFollowTheRegistrationInTheirOrder) {
  Cedolini(3, kFis, 3, {kCristiani, kFabbri});
  const int reg = Reg(kCristiani, kFis, 3);
  ASSERT_GT(reg, 0);
  const struct {
    int multi, irpef, chiusura;
    int stato;
    const char *lettera;
  } casi[] = {{0, 3, 0, 2, ""},   {1, 3, 0, 6, "M"}, {0, 2, 0, 18, "C"},
              {0, 3, 1, 10, "T"}, {1, 2, 1, 6, "M"}, {0, 2, 1, 18, "C"}};
  for (const auto &c : casi) {
    SCOPED_TRACE(c.stato);
    Exec(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET LREGSMULTIPROGETTO = %1, IREGSRIRPID = %2, LREGSCHIUSURA = %3 "
                        "WHERE IREGSID = %4")
             .arg(c.multi)
             .arg(c.irpef)
             .arg(c.chiusura)
             .arg(reg));
    auto fr = Quadro(kCristiani, kFis, 3);
    TZqClientDataSet *ds = fr->MainDataSet();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("IMESID03"))->AsInteger(), c.stato);
    EXPECT_EQ(TfrZunQuadroBase::Lettera(c.stato), QString::fromLatin1(c.lettera));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("IREGSID03"))->AsInteger(), reg);
    EXPECT_EQ(fr->GetClasseForm(), QStringLiteral("TfmZunRegsAltre"));
  }
}

TEST_F(Storico, AStaleCellOpensNothing) {
  Cedolini(3, kFis, 3, {kCristiani, kFabbri});
  TZqMessageScript script;
  bool aperta = false;
  auto chiudi = [&] {
    if (QWidget *w = QApplication::activeModalWidget()) {
      aperta = true;
      w->close();
    }
  };
  // Edit: another desk deleted the registration the grid shows.
  auto fr = Quadro(kCristiani, kFis, 3);
  Exec(QStringLiteral("DELETE FROM TREGS_REGISTROSTIP WHERE IREGSID = %1").arg(Reg(kCristiani, kFis, 3)));
  {
    QObject scope;
    QTimer::singleShot(0, &scope, chiudi);
    try {
      fr->Modifica();
      ADD_FAILURE() << "opened";
    } catch (const EZqError &e) {
      EXPECT_EQ(e.message(), QStringLiteral("Storico non aggiornato. Premere (F5) per refresh."));
    }
  }
  // Insert: another desk registered the month the grid shows empty.
  auto vuoto = Quadro(kCristiani, kFis, 3);
  EXPECT_EQ(vuoto->MainDataSet()->FieldByName(QStringLiteral("IMESID03"))->AsInteger(), 0);
  Cedolini(3, kFis, 3, {kCristiani, kFabbri});
  {
    QObject scope;
    QTimer::singleShot(0, &scope, chiudi);
    try {
      vuoto->Inserisci();
      ADD_FAILURE() << "opened";
    } catch (const EZqError &e) {
      EXPECT_EQ(e.message(), QStringLiteral("Storico non aggiornato. Premere (F5) per refresh."));
    }
  }
  EXPECT_FALSE(aperta);
}

// ---- a month entered by hand

// The salaried window on an empty month of a person without a deductions row:
// the header typed and confirmed; the rows of the type, the zero deductions
// copy with its IRPEF line and the INPS rows 3 and 13 come with it.
TEST_F(Storico, AnEmptyMonthEnteredByHandGetsEverythingARegistrationHas) {
  TZqMessageScript script;
  Exec(QStringLiteral("DELETE FROM TADET_ANADETRAZ WHERE IACOMID = %1").arg(kFerraresi));
  auto fr = Quadro(kFerraresi, kStipendio, 5);
  ASSERT_EQ(fr->GetClasseForm(), QStringLiteral("TfmZunRegsStip"));
  const int righeTipo =
      Scalar(QStringLiteral("SELECT COUNT(*) FROM TCORM_TIPOCOMPRIGHE WHERE ICOTID = %1").arg(kStipendio)).toInt();
  int id = 0;
  OnModal([&](QWidget *w) {
    TfmzunRegsBase *f = Finestra(w);
    if (!f) {
      w->close();
      return;
    }
    TfrzunRegs *h = f->frzunRegs;
    EXPECT_EQ(h->MainDataSet()->State(), TZqDataSetState::Insert);
    EXPECT_EQ(h->MainDataSet()->FieldByName(QStringLiteral("ICNTID"))->Value(),
              fr->MainDataSet()->FieldByName(QStringLiteral("ICNTID"))->Value());
    EXPECT_EQ(h->MainDataSet()->FieldByName(QStringLiteral("LREGSMULTIPROGETTO"))->AsInteger(), 0);
    // "13ma a ratei" as the school's parameter of the year says.
    EXPECT_EQ(
        h->MainDataSet()->FieldByName(QStringLiteral("IREGSRATEI13MA"))->AsInteger(),
        Count(QStringLiteral("SELECT COALESCE(MAX(IPACORATEI13MA), 0) FROM TPACO_PARCOMPENSI WHERE IANFID = 56")) == 1
            ? 1
            : 0);
    // No other page while the header is being entered.
    f->paDati->setCurrentWidget(f->tsRitenute);
    EXPECT_EQ(f->paDati->currentWidget(), f->tsMain);
    EXPECT_EQ(script.Asked().value(0), QStringLiteral("Salvare i dati prima di cambiare pagina"));
    TypeInto(*h->xdeGruppo, QStringLiteral("1"));
    TypeInto(*h->xdeOre, QStringLiteral("2"));
    TypeInto(*h->xdeMinuti, QStringLiteral("30"));
    TypeInto(*h->xdeGiorni, QStringLiteral("20"));
    h->DataSource()->Post();
    id = h->IdRegistrazione;
    EXPECT_EQ(h->MainDataSet()->FieldByName(QStringLiteral("LREGSMODMANUALE"))->AsInteger(), 1);
    // Its periods may settle fewer days than the 20 typed, never more.
    auto *stip = qobject_cast<TfmzunRegsStip *>(f);
    if (!stip) {
      ADD_FAILURE() << "not the salaried window";
      w->close();
      return;
    }
    stip->paDati->setCurrentWidget(stip->tsAltri);
    EXPECT_EQ(stip->frZunRegsVape->PannelloGiorni()->text(), QStringLiteral("Giorni da liquidare: 20"));
    TZqQueryCollection *periodi = stip->frZunRegsVape->MainDataSet();
    auto periodo = [&](int dal, int al) {
      periodi->Append();
      periodi->FieldByName(QStringLiteral("DVAPEDAL"))->SetAsDate(QDate(2025, 5, dal));
      periodi->FieldByName(QStringLiteral("DVAPEAL"))->SetAsDate(QDate(2025, 5, al));
      periodi->FieldByName(QStringLiteral("IVAPEGIORNI"))->SetAsInteger(al - dal + 1);
      try {
        periodi->Post();
      } catch (const EZqException &e) {
        periodi->Cancel();
        return e.message();
      }
      return QString();
    };
    EXPECT_EQ(periodo(1, 15), QString());
    EXPECT_EQ(periodo(16, 22), QStringLiteral("Il totale dei giorni non è congruente con il numero di giorni da "
                                              "liquidare"));
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COALESCE(SUM(IVAPEGIORNI), 0) FROM TVAPE_PERIODIVAR WHERE IREGSID = %1").arg(id)),
        15);
    w->close();
  });
  fr->Inserisci();
  ASSERT_GT(id, 0) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT LREGSMODMANUALE || LREGSCALCOLATA || LREGSIMPORTATO || '/' || "
                                  "IREGSTOTALEORE FROM TREGS_REGISTROSTIP WHERE IREGSID = %1")
                       .arg(id))
                .toString(),
            QStringLiteral("100/150"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IREGSID = %1").arg(id)), righeTipo);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IREGSID = %1 AND IRICEID = 7").arg(id)),
            1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TADET_ANADETRAZ WHERE IREGSID = %1 AND "
                                 "COALESCE(FADETIMPLAVDIP, 0) = 0")
                      .arg(id)),
            1);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(IRICEID) FROM (SELECT IRICEID FROM TVAIN_VARINPS WHERE IREGSID = %1 "
                                  "ORDER BY IRICEID)")
                       .arg(id))
                .toString(),
            QStringLiteral("3,13"));
  // The overview cell took the registration (in memory).
  EXPECT_EQ(fr->MainDataSet()->FieldByName(QStringLiteral("IMESID05"))->AsInteger(), 2);
  EXPECT_EQ(fr->MainDataSet()->FieldByName(QStringLiteral("IREGSID05"))->AsInteger(), id);
}

// Deleting a registration entered by hand empties the cell, closes the window
// and leaves none of its rows.
TEST_F(Storico, DeletingARegistrationEmptiesItsCell) {
  TZqMessageScript script;
  auto fr = Quadro(kFerraresi, kStipendio, 7);
  OnModal([&](QWidget *w) {
    if (TfmzunRegsBase *f = Finestra(w)) {
      TypeInto(*f->frzunRegs->xdeGruppo, QStringLiteral("1"));
      f->frzunRegs->DataSource()->Post();
    }
    w->close();
  });
  fr->Inserisci();
  const int id = Reg(kFerraresi, kStipendio, 7);
  ASSERT_GT(id, 0);
  bool chiusa = false;
  OnModal([&](QWidget *w) {
    if (TfmzunRegsBase *f = Finestra(w)) {
      f->frzunRegs->DataSource()->Delete();
      QApplication::processEvents();
      chiusa = !f->isVisible();
    }
    if (w->isVisible())
      w->close();
  });
  fr->Modifica();
  EXPECT_TRUE(chiusa);
  EXPECT_EQ(fr->MainDataSet()->FieldByName(QStringLiteral("IMESID07"))->AsInteger(), 0);
  EXPECT_TRUE(fr->MainDataSet()->FieldByName(QStringLiteral("IREGSID07"))->IsNull());
  for (const char *t :
       {"TREGS_REGISTROSTIP", "TVACR_VARCOMPRIGHE", "TVARR_VARRITENUTE", "TVAIN_VARINPS", "TADET_ANADETRAZ"})
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IREGSID = %2").arg(QString::fromLatin1(t)).arg(id)),
              0)
        << t;
}

TEST_F(Storico, AFailureAfterTheNewRowsLeavesNoRegistration) {
  TZqMessageScript script;
  auto fr = Quadro(kFerraresi, kStipendio, 6);
  TfmzunRegsBase::Iniezione = [](const QString &passo) {
    if (passo == QStringLiteral("righe"))
      throw EZqError(QStringLiteral("guasto simulato"));
  };
  OnModal([&](QWidget *w) {
    TfmzunRegsBase *f = Finestra(w);
    if (!f) {
      w->close();
      return;
    }
    TypeInto(*f->frzunRegs->xdeGruppo, QStringLiteral("1"));
    try {
      f->frzunRegs->DataSource()->Post();
      ADD_FAILURE() << "written";
    } catch (const EZqError &) {
    }
    // The header stays in insert with what was typed.
    EXPECT_EQ(f->frzunRegs->MainDataSet()->State(), TZqDataSetState::Insert);
    TfmzunRegsBase::Iniezione = nullptr;
    f->frzunRegs->DataSource()->Cancel();
    QApplication::processEvents();
    if (f->isVisible())
      w->close();
  });
  fr->Inserisci();
  EXPECT_EQ(Reg(kFerraresi, kStipendio, 6), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IREGSID IS NOT NULL AND IVARMID IS "
                                 "NULL AND IREGSID NOT IN (SELECT IREGSID FROM TREGS_REGISTROSTIP)")),
            0);
  EXPECT_EQ(fr->MainDataSet()->FieldByName(QStringLiteral("IMESID06"))->AsInteger(), 0);
}

TEST_F(Storico, BadHeaderInputIsRefusedAndNothingIsWritten) {
  const struct {
    const char *campo, *testo, *messaggio;
  } casi[] = {
      {"gruppo", nullptr, "Valore non valido per il campo \"Gruppo\""}, // left empty
      {"gruppo", "0", "Valore non valido per il campo \"Gruppo\""},
      {"gruppo", "1,5", "Valore non valido per il campo \"Gruppo\""},
      {"minuti", "75", "Campo orario non valido."},
      {"dma", "01/05/2025",
       "Il periodo di riferimento deve essere precedente a quello di liquidazione.\r\nPer i "
       "compensi a tassazione separata deve riferirsi ad un anno precedente."},
  };
  for (const auto &c : casi) {
    SCOPED_TRACE(std::string(c.campo) + " " + (c.testo ? c.testo : "(vuoto)"));
    TZqMessageScript script;
    auto fr = Quadro(kFerraresi, kStipendio, 5);
    QString visto;
    OnModal([&](QWidget *w) {
      TfmzunRegsBase *f = Finestra(w);
      if (!f) {
        w->close();
        return;
      }
      TfrzunRegs *h = f->frzunRegs;
      const bool gruppo = c.campo == std::string("gruppo");
      if (!gruppo)
        TypeInto(*h->xdeGruppo, QStringLiteral("1"));
      QWidget *control = c.campo == std::string("gruppo")   ? static_cast<QWidget *>(h->xdeGruppo)
                         : c.campo == std::string("minuti") ? static_cast<QWidget *>(h->xdeMinuti)
                                                            : static_cast<QWidget *>(h->xddDmaDal);
      if (c.testo)
        TypeInto(*control, QString::fromUtf8(c.testo));
      try {
        h->DataSource()->Post();
      } catch (const EZqException &e) {
        visto = e.message();
      }
      EXPECT_NE(h->MainDataSet()->State(), TZqDataSetState::Browse);
      // Cancelling a new registration closes its window.
      h->DataSource()->Cancel();
      QApplication::processEvents();
      EXPECT_FALSE(f->isVisible());
      if (f->isVisible())
        w->close();
    });
    fr->Inserisci();
    // Shown when the control is left, or by the confirmation.
    EXPECT_TRUE(script.Asked().contains(QString::fromUtf8(c.messaggio)) || visto == QString::fromUtf8(c.messaggio))
        << visto.toStdString() << " | " << script.Asked().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Reg(kFerraresi, kStipendio, 5), 0);
  }
}

// ---- corrections

// The FIS registration of March made by the run: a gross corrected in the rows
// grid marks the header "Manuale" at once; a row cannot be deleted whatever
// the answer; the variations' window marks both the variation and the
// registration.
TEST_F(Storico, AGrossCorrectedMarksTheRegistrationManual) {
  Cedolini(3, kFis, 3, {kCristiani, kFabbri});
  const int reg = Reg(kFabbri, kFis, 3);
  ASSERT_GT(reg, 0);
  ASSERT_EQ(
      Count(QStringLiteral("SELECT COALESCE(LREGSMODMANUALE, 0) FROM TREGS_REGISTROSTIP WHERE IREGSID = %1").arg(reg)),
      0);
  TZqMessageScript script;
  script.Answer(IDYES); // the row deletion asked, refused anyway
  auto fr = Quadro(kFabbri, kFis, 3);
  OnModal([&](QWidget *w) {
    TfmzunRegsBase *f = Finestra(w);
    if (!f) {
      w->close();
      return;
    }
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Gestione storico"));
    TZqQueryCollection *righe = f->frZunRegsVacr->MainDataSet();
    ASSERT_TRUE(righe->Locate(QStringLiteral("ICOMRID"), 1));
    const int riga = righe->RecNo() - 1;
    TypeInCell(*f->frZunRegsVacr->grDati, riga, f->frZunRegsVacr->grDati->ColumnOfField(QStringLiteral("FVACRLORDO")),
               QStringLiteral("500"));
    f->frZunRegsVacr->MainSource()->Post();
    EXPECT_EQ(f->frzunRegs->MainDataSet()->FieldByName(QStringLiteral("LREGSMODMANUALE"))->AsInteger(), 1);
    const int prima = righe->RecordCount();
    EXPECT_THROW(f->frZunRegsVacr->DeleteMain(), EZqAbort);
    EXPECT_EQ(righe->RecordCount(), prima);
    // "Dettagli": the variation's row.
    auto *altre = qobject_cast<TfmzunRegsAltre *>(f);
    ASSERT_NE(altre, nullptr);
    EXPECT_TRUE(altre->buDettagli->isEnabled());
    Exec(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET LREGSMODMANUALE = 0 WHERE IREGSID = %1").arg(reg));
    OnModal([&](QWidget *v) {
      auto *varm = qobject_cast<TfmzunRegsVarm *>(v);
      if (!varm) {
        v->close();
        return;
      }
      EXPECT_EQ(varm->frzunRegs->MainDataSet()->RecordCount(), 1);
      // The variation's detail shows its account; a reference period in the
      // month of the registration is refused and nothing is written.
      TfrzunRegsVarm *vv = varm->frzunRegs;
      EXPECT_EQ(vv->xdlConto->Edit()->text(), f->frzunRegs->xdlConto->Edit()->text());
      TypeInto(*vv->xddDal, QStringLiteral("01/03/2025"));
      QString rifiuto;
      try {
        vv->DataSource()->Post();
      } catch (const EZqException &e) {
        rifiuto = e.message();
      }
      const QString atteso =
          QStringLiteral("Il periodo di riferimento deve essere precedente a quello di liquidazione.\r\nPer i compensi "
                         "a tassazione separata deve riferirsi ad un anno precedente.");
      EXPECT_TRUE(rifiuto == atteso || script.Asked().contains(atteso))
          << rifiuto.toStdString() << " | " << script.Asked().join(QStringLiteral(" | ")).toStdString();
      if (vv->DataSource()->IsEditing())
        vv->DataSource()->Cancel();
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IREGSID = %1 AND DVARMDMADAL IS "
                                     "NOT NULL")
                          .arg(reg)),
                0);
      // The variation's registered withholding lines, IRPEF apart.
      EXPECT_EQ(varm->frZunRegsVarr->MainDataSet()->RecordCount(),
                Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IREGSID = %1 AND IVARMID IS NOT "
                                     "NULL AND ICOMRID IS NULL AND IRICEID <> 7")
                          .arg(reg)));
      EXPECT_GT(varm->frZunRegsVarr->MainDataSet()->RecordCount(), 0);
      TZqQueryCollection *vr = varm->frZunRegsVacr->MainDataSet();
      ASSERT_TRUE(vr->Locate(QStringLiteral("ICOMRID"), 1));
      TypeInCell(*varm->frZunRegsVacr->grDati, vr->RecNo() - 1,
                 varm->frZunRegsVacr->grDati->ColumnOfField(QStringLiteral("FVACRLORDO")), QStringLiteral("480"));
      try {
        varm->frZunRegsVacr->MainSource()->Post();
      } catch (const EZqException &e) {
        ADD_FAILURE() << e.message().toStdString();
      }
      EXPECT_EQ(vr->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), Currency::fromInt(480))
          << script.Asked().join(QStringLiteral(" | ")).toStdString();
      // A withholding line added here is searched among the variation's types
      // and belongs to the variation, not to the registration alone.
      const int varmId = vv->MainDataSet()->FieldByName(QStringLiteral("IVARMID"))->AsInteger();
      const int tipo = Scalar(QStringLiteral("SELECT MIN(R.IRICEID) FROM TRICE_RITCONTRERA R WHERE R.IRICEID <> 7 AND "
                                             "NOT EXISTS (SELECT 1 FROM TVARR_VARRITENUTE V WHERE V.IRICEID = "
                                             "R.IRICEID AND V.IVARMID = %1)")
                                  .arg(varmId))
                           .toInt();
      ASSERT_GT(tipo, 0);
      TfrZunRegsVarrVarm *rv = varm->frZunRegsVarr;
      QString cercato;
      rv->ScegliRitenuta = [&](const QString &sql) {
        cercato = sql;
        return tipo;
      };
      rv->MainDataSet()->Append();
      rv->MainDataSet()->FieldByName(QStringLiteral("FVARRIMPONIBILEDIP"))->SetAsCurrency(Currency::fromInt(100));
      rv->MainSource()->Post();
      EXPECT_TRUE(cercato.contains(QStringLiteral("VARR.IVARMID = %1").arg(varmId))) << cercato.toStdString();
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IREGSID = %1 AND IVARMID = %2 "
                                     "AND IRICEID = %3 AND FVARRIMPONIBILEDIP = 100")
                          .arg(reg)
                          .arg(varmId)
                          .arg(tipo)),
                1);
      v->close();
    });
    altre->buDettagli->click();
    w->close();
  });
  fr->Modifica();
  // The registration's own row and the variation's registered copy.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(FVACRLORDO) FROM (SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE "
                                  "IREGSID = %1 AND ICOMRID = 1 ORDER BY IVARMID NULLS FIRST)")
                       .arg(reg))
                .toString(),
            QStringLiteral("500.0000,480.0000"));
  EXPECT_EQ(Count(QStringLiteral("SELECT LREGSMODMANUALE FROM TREGS_REGISTROSTIP WHERE IREGSID = %1").arg(reg)), 1);
  EXPECT_EQ(
      Count(
          QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IREGSID = %1 AND LVARMMODMANUALE = 1").arg(reg)),
      1);
}

// "Ril. Oneri" of March's salary registered by the run: a letter opens the
// list of kinds of supply ("Tipo supplenza"), the kind chosen is written as
// its number; other keys change nothing; Backspace takes the kind away. The
// sub-account is also chosen from its search window only.
TEST_F(Storico, TheKindOfSupplyIsChosenFromItsListOnly) {
  Cedolini(1, kStipendio, 3, {kFerraresi});
  const int reg = Reg(kFerraresi, kStipendio, 3);
  ASSERT_GT(reg, 0);
  const QString tipo =
      QStringLiteral("SELECT COALESCE(IREGSSUPPLMAT, 0) FROM TREGS_REGISTROSTIP WHERE IREGSID = %1").arg(reg);
  ASSERT_EQ(Count(tipo), 0);
  TZqMessageScript script;
  auto fr = Quadro(kFerraresi, kStipendio, 3);
  OnModal([&](QWidget *w) {
    TfmzunRegsBase *f = Finestra(w);
    if (!f) {
      w->close();
      return;
    }
    TfrzunRegs *h = f->frzunRegs;
    TZqDBLookupEdit *oneri = h->xdlOneri;
    TfmZqSearch::Column colonna;
    QStringList tipi;
    OnModal([&](QWidget *s) {
      auto *search = qobject_cast<TfmZqSearch *>(s);
      if (!search) {
        s->close();
        return;
      }
      colonna = search->ColumnDef(1);
      TZqClientDataSet *rows = search->Rows();
      for (rows->First(); !rows->Eof(); rows->Next())
        tipi << rows->Fields(1)->AsString();
      search->SelectRow(0);
      search->OkButton()->click();
    });
    QTest::keyClick(oneri->Edit(), 's');
    EXPECT_EQ(colonna.caption, QStringLiteral("Tipo supplenza"));
    EXPECT_EQ(colonna.width, 400);
    EXPECT_FALSE(colonna.indexed);
    EXPECT_EQ(tipi.value(0), QStringLiteral("Supplenza per maternità"));
    EXPECT_EQ(h->MainDataSet()->FieldByName(QStringLiteral("IREGSSUPPLMAT"))->AsInteger(), 1);
    EXPECT_EQ(oneri->Edit()->text(), QStringLiteral("Supplenza per maternità"));
    QTest::keyClick(oneri->Edit(), '-');
    EXPECT_EQ(h->MainDataSet()->FieldByName(QStringLiteral("IREGSSUPPLMAT"))->AsInteger(), 1);
    h->DataSource()->Post();
    EXPECT_EQ(Count(tipo), 1) << script.Asked().join(QStringLiteral(" | ")).toStdString();
    QTest::keyClick(oneri->Edit(), Qt::Key_Backspace);
    EXPECT_TRUE(h->MainDataSet()->FieldByName(QStringLiteral("IREGSSUPPLMAT"))->IsNull());
    EXPECT_TRUE(oneri->Edit()->text().isEmpty());
    h->DataSource()->Post();
    // The sub-account likewise: a letter opens its search window and nothing else.
    const QVariant scnt = h->MainDataSet()->FieldByName(QStringLiteral("ISCNTID"))->Value();
    QString aperta;
    OnModal([&](QWidget *s) {
      aperta = s->metaObject()->className();
      s->close();
    });
    QTest::keyClick(h->xdlSottoConto->Edit(), 'b');
    EXPECT_EQ(aperta, QStringLiteral("TfmZqSearch"));
    EXPECT_EQ(h->MainDataSet()->FieldByName(QStringLiteral("ISCNTID"))->Value(), scnt);
    w->close();
  });
  fr->Modifica();
  EXPECT_EQ(Count(tipo), 0);
}

// The account of March's FIS registered by the run reads by its name in the
// header and in the variation's detail (its short name, kept behind, is not
// shown cut in a narrow box); it is the type's, never typed: a letter changes
// nothing and opens no search, Tab skips it. The header's totals read as
// amounts, and the detail lists the variations once.
TEST_F(Storico, TheAccountShowsItsDescriptionAndIsNeverTyped) {
  Cedolini(3, kFis, 5, {kFabbri});
  const int reg = Reg(kFabbri, kFis, 5);
  ASSERT_GT(reg, 0);
  const QString conto = QStringLiteral("SELECT CNT.SCNTDESCS || '|' || CNT.SCNTDESC FROM TREGS_REGISTROSTIP R JOIN "
                                       "TCNT_CONTI CNT ON CNT.ICNTID = R.ICNTID WHERE R.IREGSID = %1")
                            .arg(reg);
  const QStringList atteso = Scalar(conto).toString().split(QLatin1Char('|'));
  ASSERT_EQ(atteso.size(), 2) << "the run registered no account";
  ASSERT_FALSE(atteso[1].isEmpty());
  TZqMessageScript script;
  auto fr = Quadro(kFabbri, kFis, 5);
  bool dettaglio = false;
  auto guarda = [&](TZqDBLookupEdit *l, TZqClientDataSet *ds) {
    EXPECT_EQ(l->Edit()->text(), atteso[0]);
    EXPECT_EQ(l->Description(), atteso[1]);
    EXPECT_TRUE(l->Edit()->isHidden());
    EXPECT_TRUE(l->ReadOnly());
    EXPECT_EQ(l->Edit()->focusPolicy(), Qt::NoFocus);
    const QVariant prima = ds->FieldByName(QStringLiteral("ICNTID"))->Value();
    // A search window opened by a key would be closed from its own loop.
    bool aperta = false;
    for (const auto tasto : {Qt::Key_B, Qt::Key_F8}) {
      QObject attesa;
      QTimer::singleShot(0, &attesa, [&] {
        if (auto *s = qobject_cast<TfmZqSearch *>(QApplication::activeModalWidget())) {
          aperta = true;
          s->close();
        }
      });
      QTest::keyClick(l->Edit(), tasto);
    }
    EXPECT_FALSE(aperta);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("ICNTID"))->Value(), prima);
    EXPECT_EQ(ds->State(), TZqDataSetState::Browse);
    EXPECT_EQ(l->Edit()->text(), atteso[0]);
  };
  OnModal([&](QWidget *w) {
    TfmzunRegsBase *f = Finestra(w);
    if (!f) {
      w->close();
      return;
    }
    guarda(f->frzunRegs->xdlConto, f->frzunRegs->MainDataSet());
    const QRegularExpression importo(QStringLiteral("^\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
    for (TZqDBEdit *e : {f->frzunRegs->xdeLordo, f->frzunRegs->xdeNetto, f->frzunRegs->xdeRitVarie})
      EXPECT_TRUE(importo.match(e->text()).hasMatch())
          << e->objectName().toStdString() << ": " << e->text().toStdString();
    auto *altre = qobject_cast<TfmzunRegsAltre *>(f);
    if (!altre) {
      ADD_FAILURE() << "not the window of the other families";
      w->close();
      return;
    }
    OnModal([&](QWidget *v) {
      if (auto *varm = qobject_cast<TfmzunRegsVarm *>(v)) {
        dettaglio = true;
        guarda(varm->frzunRegs->xdlConto, varm->frzunRegs->MainDataSet());
        const QList<TZqDBGrid *> elenco =
            varm->frzunRegs->findChild<QWidget *>(QStringLiteral("tsGrid"))->findChildren<TZqDBGrid *>();
        ASSERT_EQ(elenco.size(), 1);
        // The project's name whole.
        const int progetto = elenco[0]->ColumnOfField(QStringLiteral("SVPRODESCS"));
        EXPECT_GE(elenco[0]->columnWidth(progetto),
                  static_cast<QAbstractItemView *>(elenco[0])->sizeHintForColumn(progetto));
      } else
        ADD_FAILURE() << v->metaObject()->className();
      v->close();
    });
    altre->buDettagli->click();
    w->close();
  });
  fr->Modifica();
  EXPECT_TRUE(dettaglio);
  EXPECT_EQ(Scalar(conto).toString(), atteso.join(QLatin1Char('|')));
}

// The withholdings of March's FIS registered by the run (Fabbri, 450.00), as
// the grid shows them: rates with three decimals, amounts with two and
// thousands grouped, a zero as an empty cell.
TEST_F(Storico, TheWithholdingsGridShowsRatesAmountsAndEmptyZeros) {
  Cedolini(3, kFis, 3, {kCristiani, kFabbri});
  TZqMessageScript script;
  auto fr = Quadro(kFabbri, kFis, 3);
  QStringList righe;
  int fisse = 0;
  OnModal([&](QWidget *w) {
    if (TfmzunRegsBase *f = Finestra(w)) {
      f->paDati->setCurrentWidget(f->tsRitenute);
      TZqDBGrid *g = f->frZunRegsVarr->grDati;
      fisse = g->FixedColumns();
      QAbstractItemModel *m = g->model();
      for (int r = 0; r < m->rowCount(); ++r) {
        QStringList celle;
        for (const char *campo : {"SRICESDESC", "FVARRIMPONIBILEDIP", "FVARRALIQUOTADIP", "FVARRRITDIP",
                                  "FVARRIMPONIBILEAMM", "FVARRALIQUOTAAMM", "FVARRRITAMM"})
          celle << m->data(m->index(r, g->ColumnOfField(QString::fromLatin1(campo))), Qt::DisplayRole).toString();
        righe << celle.join(QLatin1Char('|'));
      }
    }
    w->close();
  });
  fr->Modifica();
  EXPECT_EQ(fisse, 1);
  // 450.00 at 8.80% and 24.20% (INPDAP), 0.35% (credit fund), IRAP 8.50% on
  // the employer's side; IRPEF at 23% on 450.00 - 39.60 - 1.58 = 408.82.
  const QStringList attese = {
      QStringLiteral("IRAP||||450,00|8,500|38,25"),
      QStringLiteral("INPDAP|450,00|8,800|39,60|450,00|24,200|108,90"),
      QStringLiteral("Fondo Credito|450,00|0,350|1,58|||"),
      QStringLiteral("IRPEF aliq. max|408,82|23,000|94,03|||"),
  };
  EXPECT_EQ(righe, attese);
}

// "Aggiungi Righe" on March's FIS registered by the run, which holds the
// fee row only: the type's other item row (the advance) is added with no
// amount and the fee keeps its gross; a second time adds nothing. The action
// waits while the header is being edited.
TEST_F(Storico, AddRowsAddsOnlyTheMissingItemRows) {
  Cedolini(3, kFis, 3, {kFabbri});
  const int reg = Reg(kFabbri, kFis, 3);
  ASSERT_GT(reg, 0);
  const QString righe = QStringLiteral("SELECT LIST(ICOMRID || ':' || CAST(COALESCE(FVACRLORDO, 0) AS NUMERIC(18,2))) "
                                       "FROM (SELECT ICOMRID, FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IREGSID = %1 "
                                       "AND IVARMID IS NULL ORDER BY ICOMRID)")
                            .arg(reg);
  ASSERT_EQ(Scalar(righe).toString(), QStringLiteral("1:450.00"));
  TZqMessageScript script;
  auto aggiungi = [&] {
    auto fr = Quadro(kFabbri, kFis, 3);
    OnModal([&](QWidget *w) {
      TfmzunRegsBase *f = Finestra(w);
      if (!f) {
        w->close();
        return;
      }
      QAction *a = f->frZunRegsVacr->acAggiungiRighe;
      f->frzunRegs->DataSource()->Edit();
      EXPECT_FALSE(a->isEnabled());
      f->frzunRegs->DataSource()->Cancel();
      EXPECT_TRUE(a->isEnabled());
      a->trigger();
      EXPECT_EQ(f->frZunRegsVacr->MainDataSet()->RecordCount(), 2);
      w->close();
    });
    fr->Modifica();
  };
  for (int volta = 1; volta <= 2; ++volta) {
    SCOPED_TRACE(volta);
    aggiungi();
    EXPECT_EQ(Scalar(righe).toString(), QStringLiteral("1:450.00,2:0.00"))
        << script.Asked().join(QStringLiteral(" | ")).toStdString();
  }
}

// "Dati particolari ex Enpals" only for a person the year's rules count as ex-ENPALS.
TEST_F(Storico, TheExEnpalsActionOnlyForAnExEnpalsPerson) {
  Cedolini(3, kFis, 3, {kCristiani, kFabbri});
  IscriviExEnpals(kFabbri);
  for (const auto &[acom, visibile] : {std::pair{kCristiani, false}, std::pair{kFabbri, true}}) {
    SCOPED_TRACE(acom);
    TZqMessageScript script;
    auto fr = Quadro(acom, kFis, 3);
    bool visto = !visibile;
    OnModal([&](QWidget *w) {
      if (TfmzunRegsBase *f = Finestra(w)) {
        f->paDati->setCurrentWidget(f->tsRitenute);
        visto = f->frZunRegsVarr->acEnpals->isVisible();
      }
      w->close();
    });
    fr->Modifica();
    EXPECT_EQ(visto, visibile);
  }
}

// A collaborators' group enters the statement's text only as a whole number.
TEST_F(Storico, OnlyAWholeGroupFiltersTheCollaboratorsItems) {
  TfrZunRegsVacr righe;
  const struct {
    QVariant gruppo;
    const char *atteso;
  } casi[] = {{2, "COMR.ICOMRGRUPPO = 2"},
              {QStringLiteral(" 3 "), "COMR.ICOMRGRUPPO = 3"},
              {QStringLiteral("1 OR 1=1"), ""},
              {QStringLiteral(""), ""},
              {QVariant(), ""}};
  for (const auto &c : casi) {
    SCOPED_TRACE(c.gruppo.toString().toStdString());
    righe.SetFiltroGruppo(c.gruppo);
    EXPECT_EQ(righe.FiltroGruppo.trimmed().remove(QStringLiteral("AND ")), QString::fromLatin1(c.atteso));
  }
}

// The search windows of the withholding types and of the various withholdings
// to add show the columns the office searches by.
TEST_F(Storico, TheWithholdingSearchesShowTheirColumns) {
  TfrZunRegsVarr varr;
  TfrZunRegsRerv rerv;
  TfmZqSearch perVarr, perRerv;
  ASSERT_TRUE(varr.BeforeSearch(false, &perVarr));
  ASSERT_TRUE(rerv.BeforeSearch(false, &perRerv));
  const struct {
    TfmZqSearch *search;
    int col;
    const char *caption;
    int width;
    bool indexed, visible;
  } casi[] = {{&perVarr, 1, "Descrizione", 400, true, true},
              {&perVarr, 2, "Ordine", 0, false, false},
              {&perRerv, 1, "Codice", 50, true, true},
              {&perRerv, 2, "Sigla", 80, true, true},
              {&perRerv, 3, "Descrizione", 400, false, true}};
  for (const auto &c : casi) {
    SCOPED_TRACE(c.caption);
    const TfmZqSearch::Column col = c.search->ColumnDef(c.col);
    EXPECT_EQ(col.caption, QString::fromLatin1(c.caption));
    EXPECT_EQ(col.width, c.width);
    EXPECT_EQ(col.indexed, c.indexed);
    EXPECT_EQ(col.visible, c.visible);
  }
}

TEST(StoricoDetrazioni, TheLineTakesTheFourCreditsAtMostTheGrossTax) {
  auto e = [](const char *t) { return Currency::parse(QString::fromLatin1(t)); };
  const struct {
    const char *lav, *con, *fig, *alt, *lorda, *attese;
  } casi[] = {
      {"300", "0", "0", "0", "250", "250"}, {"100", "50", "25", "10", "250", "185"}, {"0", "0", "0", "0", "250", "0"}};
  for (const auto &c : casi)
    EXPECT_EQ(TfrzunRegsDet::Detrazioni(e(c.lav), e(c.con), e(c.fig), e(c.alt), e(c.lorda)), e(c.attese));
}

// The salary of March registered by the run: the IRPEF data show the line's
// figures; deductions above the taxable leave 0; credits 300 on a gross tax
// of 250 write 250 on the line, and the registration becomes "Manuale".
TEST_F(Storico, IrpefDataAreMirroredIntoTheIrpefLine) {
  Cedolini(1, kStipendio, 3, {kFerraresi});
  const int reg = Reg(kFerraresi, kStipendio, 3);
  ASSERT_GT(reg, 0);
  TZqMessageScript script;
  auto fr = Quadro(kFerraresi, kStipendio, 3);
  OnModal([&](QWidget *w) {
    auto *f = qobject_cast<TfmzunRegsStip *>(w);
    if (!f) {
      ADD_FAILURE() << "not the salaried window";
      {
        w->close();
        return;
      }
    }
    // 2025 has no extraordinary bonus: its page is hidden and never opened.
    EXPECT_FALSE(f->frzunRegsBonus->isVisibleTo(f));
    EXPECT_FALSE(f->frzunRegsBonus->Pagina()->MainDataSet()->Active());
    TfrzunRegsDet *d = f->frzunRegsDet;
    EXPECT_EQ(d->MainDataSet()->FieldByName(QStringLiteral("FIRPEFIMPDIP"))->AsCurrency().toString(2),
              QStringLiteral("2221.25"));
    f->paDati->setCurrentWidget(f->tsRitenute);
    TypeInto(*d->xdeImponibile, QStringLiteral("1000"));
    TypeInto(*d->xdeDeduzioni, QStringLiteral("1200"));
    TypeInto(*d->xdeLorda, QStringLiteral("250"));
    TypeInto(*d->xdeLavDip, QStringLiteral("300"));
    TypeInto(*d->xdeConiuge, QStringLiteral("0"));
    TypeInto(*d->xdeFigli, QStringLiteral("0"));
    TypeInto(*d->xdeAltri, QStringLiteral("0"));
    d->DataSource()->Post();
    EXPECT_EQ(d->MainDataSet()->FieldByName(QStringLiteral("FIRPEFIMPLORDODIP"))->AsCurrency(), Currency());
    w->close();
  });
  fr->Modifica();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT FVARRIMPONIBILEDIP || '/' || FVARRRITDIP || '/' || FVARRDETRAZIONI FROM "
                                  "TVARR_VARRITENUTE WHERE IREGSID = %1 AND IRICEID = 7 AND ICOMRID IS NULL")
                       .arg(reg))
                .toString(),
            QStringLiteral("1000.0000/250.0000/250.0000"));
  EXPECT_EQ(Count(QStringLiteral("SELECT LREGSMODMANUALE FROM TREGS_REGISTROSTIP WHERE IREGSID = %1").arg(reg)), 1);
}

// The rows of one withholding of a registration, as "code item taxable withheld" lines: the whole
// line first (item 0), then its item lines.
QString RigheRitenutaStorico(int reg, int tipo) {
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT COALESCE(ICOMRID, 0), FVARRIMPONIBILEDIP, FVARRRITDIP FROM TVARR_VARRITENUTE "
                          "WHERE IREGSID = %1 AND IVARMID IS NULL AND IRICEID = %2 ORDER BY 1")
               .arg(reg)
               .arg(tipo));
  q.Exec();
  QStringList out;
  while (q.Next())
    out << QStringLiteral("%1 %2 %3")
               .arg(q.Value(0).toInt())
               .arg(Currency::fromVariant(q.Value(1)).toString(2), Currency::fromVariant(q.Value(2)).toString(2));
  return out.join(QStringLiteral(" | "));
}

// The teacher's pension line corrected by hand in "Ritenute": 2,000.00 taxable and 176.00 withheld
// instead of 2,500.00 and 220.00. Its item lines, salary 1,950.00 and IIS 550.00 of the 2,500.00,
// share out the new amounts as they shared the old: 2,000.00 x 1,950 / 2,500 = 1,560.00 and
// 176.00 x 0.78 = 137.28 on the salary, the IIS the rest, 440.00 and 38.72. When writing the item
// lines fails, the correction is not written either.
TEST_F(Storico, AWholeLineCorrectedTakesItsItemLinesWithIt) {
  Cedolini(1, kStipendio, 3, {kFerraresi});
  const int reg = Reg(kFerraresi, kStipendio, 3);
  ASSERT_GT(reg, 0);
  ASSERT_EQ(RigheRitenutaStorico(reg, 2),
            QStringLiteral("0 2500.00 220.00 | 10001 1950.00 171.60 | 10002 550.00 48.40"));
  const auto correggi = [&](const char *imponibile, const char *ritenuta) {
    auto fr = Quadro(kFerraresi, kStipendio, 3);
    OnModal([&](QWidget *w) {
      if (TfmzunRegsBase *f = Finestra(w)) {
        f->paDati->setCurrentWidget(f->tsRitenute);
        TZqQueryCollection *r = f->frZunRegsVarr->MainDataSet();
        EXPECT_TRUE(r->Locate(QStringLiteral("IRICEID"), 2));
        r->Edit();
        r->FieldByName(QStringLiteral("FVARRIMPONIBILEDIP"))
            ->SetAsCurrency(Currency::parse(QString::fromLatin1(imponibile)));
        r->FieldByName(QStringLiteral("FVARRRITDIP"))->SetAsCurrency(Currency::parse(QString::fromLatin1(ritenuta)));
        try {
          f->frZunRegsVarr->MainSource()->Post();
        } catch (const EZqException &) {
          f->frZunRegsVarr->MainSource()->Cancel();
        }
      }
      w->close();
    });
    fr->Modifica();
  };
  {
    TZqMessageScript script;
    correggi("2000", "176");
  }
  EXPECT_EQ(RigheRitenutaStorico(reg, 2),
            QStringLiteral("0 2000.00 176.00 | 10001 1560.00 137.28 | 10002 440.00 38.72"));

  Exec(QStringLiteral("CREATE EXCEPTION EX_VOCI_PROVA 'riga di voce rifiutata'"));
  Exec(QStringLiteral("CREATE TRIGGER TR_VOCI_PROVA FOR TVARR_VARRITENUTE BEFORE UPDATE AS BEGIN "
                      "IF (NEW.ICOMRID IS NOT NULL) THEN EXCEPTION EX_VOCI_PROVA; END"));
  {
    TZqMessageScript script;
    correggi("1000", "88");
  }
  EXPECT_EQ(RigheRitenutaStorico(reg, 2),
            QStringLiteral("0 2000.00 176.00 | 10001 1560.00 137.28 | 10002 440.00 38.72"));
}

// The first value of a statement, as text.
QString Testo(const QString &sql) {
  TZqQuery q;
  q.SetSQL(sql);
  q.Exec();
  return q.Next() ? q.Value(0).toString() : QString();
}

// A registration's withholding of a code as the register's reader gives it (DM10, IRAP, the
// summaries, Modello M): "taxable/withheld" of each line, "-" when there is none.
QString LetturaRegistro(int reg, int tipo) {
  return Testo(QStringLiteral("SELECT COALESCE(LIST(CAST(FVARRIMPONIBILEDIP AS NUMERIC(18,2)) || '/' || "
                              "CAST(FVARRRITDIP AS NUMERIC(18,2)), ' '), '-') FROM VVARR_REGISTRO WHERE IREGSID = %1 "
                              "AND IRICEID = %2")
                   .arg(reg)
                   .arg(tipo));
}

// The same withholding as the accessory settlement reads it, from the register's copies of the
// variations' lines: their sum.
QString LetturaLiquidazione(int reg, int tipo) {
  return Testo(QStringLiteral("SELECT COALESCE(CAST(SUM(FVARRIMPONIBILEDIP) AS NUMERIC(18,2)) || '/' || "
                              "CAST(SUM(FVARRRITDIP) AS NUMERIC(18,2)), '-') FROM VVARR_REGISTRO_VARIAZIONI WHERE "
                              "IREGSID = %1 AND IRICEID = %2")
                   .arg(reg)
                   .arg(tipo));
}

// The register's copy of a variation's line corrected in the variation's window ("Dettagli"): the
// variation's own line and the registration's own line take the same figures, and a line deleted
// there goes from all three.
TEST_F(Storico, AVariationsLineCorrectedInTheRegisterChangesItsOwnLine) {
  Cedolini(3, kFis, 3, {kCristiani});
  const int reg = Reg(kCristiani, kFis, 3);
  ASSERT_GT(reg, 0);
  const int varm =
      Scalar(QStringLiteral("SELECT MIN(IVARMID) FROM TVARM_VARIAZIONI WHERE IREGSID = %1").arg(reg)).toInt();
  const auto copie = [varm](int tipo) {
    return Scalar(QStringLiteral(
                      "SELECT LIST(R, ' ') FROM (SELECT TRIM(IIF(IREGSID IS NULL, 'propria', 'copia')) || '=' || "
                      "CAST(FVARRRITDIP AS NUMERIC(18,2)) AS R FROM TVARR_VARRITENUTE WHERE IVARMID = %1 AND "
                      "IRICEID = %2 AND ICOMRID IS NULL AND IVACRID IS NULL ORDER BY IREGSID NULLS FIRST)")
                      .arg(varm)
                      .arg(tipo))
        .toString();
  };
  // Pension 8.80 % of 800.00 = 70.40 on both.
  ASSERT_EQ(copie(2), QStringLiteral("propria=70.40 copia=70.40"));
  TZqMessageScript script;
  script.Answer(IDYES);
  auto fr = Quadro(kCristiani, kFis, 3);
  OnModal([&](QWidget *w) {
    TfmzunRegsBase *f = Finestra(w);
    auto *altre = qobject_cast<TfmzunRegsAltre *>(f);
    if (altre) {
      OnModal([&](QWidget *v) {
        if (auto *dett = qobject_cast<TfmzunRegsVarm *>(v)) {
          TZqQueryCollection *r = dett->frZunRegsVarr->MainDataSet();
          EXPECT_TRUE(r->Locate(QStringLiteral("IRICEID"), 2));
          r->Edit();
          r->FieldByName(QStringLiteral("FVARRRITDIP"))->SetAsCurrency(Currency::fromInt(60));
          dett->frZunRegsVarr->MainSource()->Post();
          EXPECT_TRUE(r->Locate(QStringLiteral("IRICEID"), 6));
          dett->frZunRegsVarr->DeleteMain();
        }
        v->close();
      });
      altre->buDettagli->click();
    }
    w->close();
  });
  fr->Modifica();
  EXPECT_EQ(copie(2), QStringLiteral("propria=60.00 copia=60.00"));
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1 AND IRICEID = 6").arg(varm)), 0);
  // The registration's own lines, which DM10, IRAP and the summaries read, went with them.
  EXPECT_EQ(LetturaRegistro(reg, 2), QStringLiteral("800.00/60.00"));
  EXPECT_EQ(LetturaRegistro(reg, 6), QStringLiteral("-"));
  EXPECT_EQ(LetturaLiquidazione(reg, 2), LetturaRegistro(reg, 2));
}

// Cristiani's two variations of March, the demo's 800.00 and 200.00 more, registered by the run:
// the registration's own pension line is their sum, 1,000.00 taxable and 70.40 + 17.60 = 88.00
// withheld (8.80 %). The first variation's line corrected in "Dettagli" to 700.00 and 61.60
// (8.80 % of 700.00) makes it 900.00 and 79.20; the second variation's line deleted there leaves
// the first's, 700.00 and 61.60; the first's deleted too, no pension at all. The register's reader
// (DM10, IRAP, summaries) and the settlement's (the copies by variation) say the same each time.
// When the registration's own line cannot be written, neither the correction nor the deletion is.
TEST_F(Storico, TheRegistrationsOwnLineIsTheSumOfItsVariationsLinesCorrectedInTheRegister) {
  registro::Variazione(kCristiani, kFis, 3, {{1, "200"}}, 0, 1000201);
  Cedolini(3, kFis, 3, {kCristiani});
  const int reg = Reg(kCristiani, kFis, 3);
  ASSERT_GT(reg, 0);
  const int prima =
      Scalar(QStringLiteral("SELECT MIN(IVARMID) FROM TVARM_VARIAZIONI WHERE IREGSID = %1").arg(reg)).toInt();
  const int seconda =
      Scalar(QStringLiteral("SELECT MAX(IVARMID) FROM TVARM_VARIAZIONI WHERE IREGSID = %1").arg(reg)).toInt();
  ASSERT_NE(prima, seconda);
  ASSERT_EQ(LetturaRegistro(reg, 2), QStringLiteral("1000.00/88.00"));
  ASSERT_EQ(LetturaLiquidazione(reg, 2), QStringLiteral("1000.00/88.00"));
  // In the variation's window of the registration: `azione` on the variation's pension line.
  const auto dettagli = [&](int varm, const std::function<void(TfmzunRegsVarm &, TZqQueryCollection &)> &azione) {
    TZqMessageScript script;
    for (int i = 0; i < 4; ++i)
      script.Answer(IDYES);
    auto fr = Quadro(kCristiani, kFis, 3);
    OnModal([&](QWidget *w) {
      if (auto *altre = qobject_cast<TfmzunRegsAltre *>(w)) {
        OnModal([&](QWidget *v) {
          if (auto *dett = qobject_cast<TfmzunRegsVarm *>(v)) {
            EXPECT_TRUE(dett->frzunRegs->MainDataSet()->Locate(QStringLiteral("IVARMID"), varm));
            TZqQueryCollection *r = dett->frZunRegsVarr->MainDataSet();
            EXPECT_TRUE(r->Locate(QStringLiteral("IRICEID"), 2));
            try {
              azione(*dett, *r);
            } catch (const EZqException &) {
              dett->frZunRegsVarr->MainSource()->Cancel();
            }
          }
          v->close();
        });
        altre->buDettagli->click();
      }
      w->close();
    });
    fr->Modifica();
  };
  const auto correggi = [](TfmzunRegsVarm &dett, TZqQueryCollection &r) {
    r.Edit();
    r.FieldByName(QStringLiteral("FVARRIMPONIBILEDIP"))->SetAsCurrency(Currency::fromInt(700));
    r.FieldByName(QStringLiteral("FVARRRITDIP"))->SetAsCurrency(Currency::parse(QStringLiteral("61.60")));
    dett.frZunRegsVarr->MainSource()->Post();
  };
  const auto elimina = [](TfmzunRegsVarm &dett, TZqQueryCollection &) { dett.frZunRegsVarr->DeleteMain(); };

  Exec(QStringLiteral("CREATE EXCEPTION EX_TOTALE_PROVA 'riga della registrazione rifiutata'"));
  Exec(QStringLiteral("CREATE TRIGGER TR_TOTALE_PROVA FOR TVARR_VARRITENUTE BEFORE UPDATE OR DELETE AS BEGIN "
                      "IF (OLD.IREGSID IS NOT NULL AND OLD.IVARMID IS NULL AND OLD.ICOMRID IS NULL AND "
                      "OLD.IVACRID IS NULL) THEN EXCEPTION EX_TOTALE_PROVA; END"));
  dettagli(prima, correggi);
  dettagli(seconda, elimina);
  EXPECT_EQ(LetturaLiquidazione(reg, 2), QStringLiteral("1000.00/88.00"));
  EXPECT_EQ(LetturaRegistro(reg, 2), QStringLiteral("1000.00/88.00"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM VVARR_VARIAZIONI_PROPRIE WHERE IVARMID IN (%1, %2) AND "
                                 "IRICEID = 2 AND FVARRRITDIP IN (70.40, 17.60)")
                      .arg(prima)
                      .arg(seconda)),
            2);
  Exec(QStringLiteral("DROP TRIGGER TR_TOTALE_PROVA"));

  dettagli(prima, correggi);
  EXPECT_EQ(LetturaRegistro(reg, 2), QStringLiteral("900.00/79.20"));
  EXPECT_EQ(LetturaLiquidazione(reg, 2), QStringLiteral("900.00/79.20"));
  dettagli(seconda, elimina);
  EXPECT_EQ(LetturaRegistro(reg, 2), QStringLiteral("700.00/61.60"));
  EXPECT_EQ(LetturaLiquidazione(reg, 2), QStringLiteral("700.00/61.60"));
  dettagli(prima, elimina);
  EXPECT_EQ(LetturaRegistro(reg, 2), QStringLiteral("-"));
  EXPECT_EQ(LetturaLiquidazione(reg, 2), QStringLiteral("-"));
}

// An accessory registration's own pension line corrected by hand in "Ritenute": 900.00 taxable and
// 79.20 withheld instead of 1,000.00 and 88.00 (8.80 %). Cristiani's two variations of March, the
// demo's 800.00 and 200.00 more, share it out as they made it: 900.00 x 800 / 1,000 = 720.00 and
// 79.20 x 0.8 = 63.36 on the first, the rest, 180.00 and 15.84, on the second; each variation's own
// line follows the register's copy of it.
TEST_F(Storico, AnAccessoryRegistrationsLineCorrectedIsSharedByItsVariations) {
  registro::Variazione(kCristiani, kFis, 3, {{1, "200"}}, 0, 1000201);
  Cedolini(3, kFis, 3, {kCristiani});
  const int reg = Reg(kCristiani, kFis, 3);
  ASSERT_GT(reg, 0);
  const auto righe = [reg] {
    return Scalar(QStringLiteral("SELECT LIST(R, ' | ') FROM (SELECT TRIM(IIF(IREGSID IS NULL, 'propria', 'copia')) "
                                 "|| ' ' || CAST(FVARRIMPONIBILEDIP AS NUMERIC(18,2)) || ' ' || "
                                 "CAST(FVARRRITDIP AS NUMERIC(18,2)) AS R FROM TVARR_VARRITENUTE WHERE IVARMID IN "
                                 "(SELECT IVARMID FROM TVARM_VARIAZIONI WHERE IREGSID = %1) AND IRICEID = 2 AND "
                                 "ICOMRID IS NULL AND IVACRID IS NULL ORDER BY IVARMID, IREGSID NULLS FIRST)")
                      .arg(reg))
        .toString();
  };
  ASSERT_EQ(righe(), QStringLiteral("propria 800.00 70.40 | copia 800.00 70.40 | propria 200.00 17.60 | "
                                    "copia 200.00 17.60"));
  auto fr = Quadro(kCristiani, kFis, 3);
  OnModal([&](QWidget *w) {
    if (TfmzunRegsBase *f = Finestra(w)) {
      f->paDati->setCurrentWidget(f->tsRitenute);
      TZqQueryCollection *r = f->frZunRegsVarr->MainDataSet();
      EXPECT_TRUE(r->Locate(QStringLiteral("IRICEID"), 2));
      EXPECT_EQ(r->FieldByName(QStringLiteral("FVARRRITDIP"))->AsCurrency(), Currency::parse(QStringLiteral("88")));
      r->Edit();
      r->FieldByName(QStringLiteral("FVARRIMPONIBILEDIP"))->SetAsCurrency(Currency::fromInt(900));
      r->FieldByName(QStringLiteral("FVARRRITDIP"))->SetAsCurrency(Currency::parse(QStringLiteral("79.20")));
      f->frZunRegsVarr->MainSource()->Post();
    }
    w->close();
  });
  {
    TZqMessageScript script;
    fr->Modifica();
  }
  EXPECT_EQ(righe(), QStringLiteral("propria 720.00 63.36 | copia 720.00 63.36 | propria 180.00 15.84 | "
                                    "copia 180.00 15.84"));
}

// An accessory registration's own pension line deleted in "Ritenute": Cristiani's 70.40 of March
// is gone from the register's reader (DM10, IRAP, summaries), which would otherwise take the
// register's copy of the variation's line in its place, from the settlement and from the
// variation's own figures.
TEST_F(Storico, AnAccessoryRegistrationsLineDeletedTakesItsVariationsLinesWithIt) {
  Cedolini(3, kFis, 3, {kCristiani});
  const int reg = Reg(kCristiani, kFis, 3);
  ASSERT_GT(reg, 0);
  ASSERT_EQ(LetturaRegistro(reg, 2), QStringLiteral("800.00/70.40"));
  TZqMessageScript script;
  script.Answer(IDYES).Answer(IDYES);
  auto fr = Quadro(kCristiani, kFis, 3);
  OnModal([&](QWidget *w) {
    if (TfmzunRegsBase *f = Finestra(w)) {
      f->paDati->setCurrentWidget(f->tsRitenute);
      EXPECT_TRUE(f->frZunRegsVarr->MainDataSet()->Locate(QStringLiteral("IRICEID"), 2));
      f->frZunRegsVarr->DeleteMain();
    }
    w->close();
  });
  fr->Modifica();
  EXPECT_EQ(LetturaRegistro(reg, 2), QStringLiteral("-"));
  EXPECT_EQ(LetturaLiquidazione(reg, 2), QStringLiteral("-"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM VVARR_VARIAZIONI_PROPRIE WHERE IVARMID IN (SELECT IVARMID "
                                 "FROM TVARM_VARIAZIONI WHERE IREGSID = %1) AND IRICEID = 2")
                      .arg(reg)),
            0);
}

// A registration without its IRPEF line (as an import may leave it) opens with
// an Italian message naming it and an empty IRPEF page.
TEST_F(Storico, ARegistrationWithoutItsIrpefLineSaysSo) {
  Cedolini(1, kStipendio, 3, {kFerraresi});
  const int reg = Reg(kFerraresi, kStipendio, 3);
  ASSERT_GT(reg, 0);
  Exec(QStringLiteral("DELETE FROM TVARR_VARRITENUTE WHERE IREGSID = %1 AND IRICEID = 7").arg(reg));
  TZqMessageScript script;
  auto fr = Quadro(kFerraresi, kStipendio, 3);
  bool aperta = false;
  OnModal([&](QWidget *w) {
    if (auto *f = qobject_cast<TfmzunRegsStip *>(w)) {
      aperta = true;
      EXPECT_FALSE(f->frzunRegsDet->MainDataSet()->Active());
      EXPECT_TRUE(f->frZunRegsVarr->MainDataSet()->Active());
    }
    w->close();
  });
  fr->Modifica();
  EXPECT_TRUE(aperta);
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("La registrazione %1 non ha la riga della ritenuta IRPEF: i "
                                                       "dati IRPEF non possono essere mostrati.")
                                            .arg(reg)});
}

// ---- the LUL lock

TEST_F(Storico, ALulNumberedRegistrationIsLockedUntilItsEntryIsCancelled) {
  Cedolini(2, kCollaborazioni, 4, {kValentini});
  const int reg = Reg(kValentini, kCollaborazioni, 4);
  ASSERT_GT(reg, 0);
  const int numero =
      Scalar(QStringLiteral("SELECT MAX(ILULPROG) FROM TLUL_LIBROUNICO WHERE IREGSID = %1").arg(reg)).toInt();
  ASSERT_GT(numero, 0);
  const QString avviso = QStringLiteral(
      "La liquidazione non è modificabile poiché collegata ad una registrazione del \"Libro Unico del Lavoro\"");
  {
    TZqMessageScript script;
    script.Answer(IDOK).Answer(IDYES); // the warning, the cancellation question
    auto fr = Quadro(kValentini, kCollaborazioni, 4);
    ASSERT_EQ(fr->GetClasseForm(), QStringLiteral("TfmZunRegsColl"));
    OnModal([&](QWidget *w) {
      auto *f = qobject_cast<TfmzunRegsColl *>(w);
      if (!f) {
        ADD_FAILURE() << "not the collaborators' window";
        {
          w->close();
          return;
        }
      }
      EXPECT_THROW(f->frzunRegs->MainDataSet()->Edit(), EZqError);
      EXPECT_THROW(f->frZunRegsVacr->MainDataSet()->Edit(), EZqError);
      EXPECT_THROW(f->frZunRegsVarr->MainDataSet()->Edit(), EZqError);
      EXPECT_TRUE(f->paDati->isTabVisible(f->paDati->indexOf(f->tsLul)));
      EXPECT_EQ(f->frZunRegsLul->xdeNumero->text(), QString::number(numero));
      f->paDati->setCurrentWidget(f->tsLul);
      f->frZunRegsLul->buAnnulla->click();
      // Still locked in this window.
      EXPECT_THROW(f->frzunRegs->MainDataSet()->Edit(), EZqError);
      w->close();
    });
    fr->Modifica();
    EXPECT_EQ(script.Asked().count(avviso), 1);
    EXPECT_EQ(log.codes.count(QStringLiteral("DEL_LUL_INAIL")), 1);
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TLUL_LIBROUNICO WHERE IREGSID = %1").arg(reg)), 0);
  TZqMessageScript again;
  auto fr = Quadro(kValentini, kCollaborazioni, 4);
  OnModal([&](QWidget *w) {
    if (auto *f = qobject_cast<TfmzunRegsBase *>(w)) {
      EXPECT_NO_THROW(f->frzunRegs->MainDataSet()->Edit());
      f->frzunRegs->MainDataSet()->Cancel();
    }
    w->close();
  });
  fr->Modifica();
  EXPECT_FALSE(again.Asked().contains(avviso));
}

// ---- INPDAP and FC

TEST_F(Storico, ValidoTogglesOneVariationOnly) {
  Cedolini(3, kFis, 3, {kCristiani, kFabbri});
  const int varm = Scalar(QStringLiteral("SELECT MIN(IVARMID) FROM TVARM_VARIAZIONI WHERE IACOMID = %1 AND "
                                         "IREGSID IS NOT NULL")
                              .arg(kCristiani))
                       .toInt();
  ASSERT_GT(varm, 0);
  auto pre96 = [&] {
    return Scalar(QStringLiteral("SELECT COALESCE(LVARMPRE96, 0) FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(varm))
        .toInt();
  };
  const int valide = Count(QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE LVARMPRE96 = 1"));
  TfmzunRegsPre96 w;
  w.SetIdCompenso(kCristiani);
  w.show();
  TfrZuNRegsPre96 *f = w.frZuNRegsPre96;
  TZqQueryCollection *ds = f->MainDataSet();
  ASSERT_TRUE(ds->Locate(QStringLiteral("IVARMID"), varm));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("FVARRIMPONIBILE"))->AsCurrency().toString(2), QStringLiteral("800.00"));
  TZqDBGrid *g = f->grDati;
  const int riga = ds->RecNo() - 1;
  auto cella = [&](const char *campo) {
    return g->visualRect(g->model()->index(riga, g->ColumnOfField(QString::fromLatin1(campo)))).center();
  };
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cella("LVARMPRE96"));
  EXPECT_EQ(pre96(), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE LVARMPRE96 = 1")), valide + 1);
  // Any other column, or typing: nothing.
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cella("FVARRIMPONIBILE"));
  g->setCurrentIndex(g->model()->index(riga, g->ColumnOfField(QStringLiteral("LVARMPRE96"))));
  QTest::keyClicks(g, QStringLiteral("0x"));
  EXPECT_EQ(pre96(), 1);
  // The space bar clears it again.
  QTest::keyClick(g, Qt::Key_Space);
  EXPECT_EQ(pre96(), 0);
  // A record without liquidated variations: an empty grid.
  TfmzunRegsPre96 vuota;
  vuota.SetIdCompenso(kFerraresi);
  vuota.show();
  EXPECT_TRUE(vuota.frZuNRegsPre96->MainDataSet()->IsEmpty());
}

// The INPDAP taxable of a liquidated variation is its own whole line, Cristiani's 800.00 of March,
// also when the variation holds its item's part of the line beside it, as an imported history leaves
// it (the item line of the compensation, 800.00 too): 800.00, never the 1,600.00 of both.
TEST_F(Storico, ThePre96TaxableIsTheVariationsWholeLineNotItsItemLines) {
  Cedolini(3, kFis, 3, {kCristiani});
  const int varm = Scalar(QStringLiteral("SELECT MIN(IVARMID) FROM TVARM_VARIAZIONI WHERE IACOMID = %1 AND "
                                         "IREGSID IS NOT NULL")
                              .arg(kCristiani))
                       .toInt();
  ASSERT_GT(varm, 0);
  Exec(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, ICOMRID, IRICEID, FVARRIMPONIBILE, "
                      "FVARRIMPONIBILEDIP, FVARRIMPONIBILEAMM, FVARRRITDIP, FVARRRITAMM) SELECT "
                      "GEN_ID(TVARR_VARRITENUTE, 1), IVARMID, 1, IRICEID, FVARRIMPONIBILE, FVARRIMPONIBILEDIP, "
                      "FVARRIMPONIBILEAMM, FVARRRITDIP, FVARRRITAMM FROM TVARR_VARRITENUTE WHERE IVARMID = %1 AND "
                      "IREGSID IS NULL AND IRICEID = 2 AND ICOMRID IS NULL AND IVACRID IS NULL")
           .arg(varm));
  ASSERT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM VVARR_VOCI_VARIAZIONI WHERE IVARMID = %1 AND IRICEID = 2").arg(varm)),
      1);
  TfmzunRegsPre96 w;
  w.SetIdCompenso(kCristiani);
  w.show();
  TZqQueryCollection *ds = w.frZuNRegsPre96->MainDataSet();
  ASSERT_TRUE(ds->Locate(QStringLiteral("IVARMID"), varm));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("FVARRIMPONIBILE"))->AsCurrency().toString(2), QStringLiteral("800.00"));
}

// ---- the check of imported history

class ImportCheck : public Storico {
protected:
  // March of basic pay and of the school fund registered, then marked as
  // imported as the import of an earlier program leaves them: without
  // periods, the teacher's flagged multi-project on one project.
  void Importa() {
    Cedolini(1, kStipendio, 3, {kFerraresi});
    Cedolini(3, kFis, 3, {kCristiani, kFabbri});
    Exec(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET LREGSIMPORTATO = 1, LREGSCALCOLATA = 0"));
    Exec(QStringLiteral("DELETE FROM TVAPE_PERIODIVAR WHERE IREGSID IS NOT NULL"));
    Exec(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET LREGSMULTIPROGETTO = 1 WHERE IACOMID = %1").arg(kCristiani));
  }
  int Periodi() { return Count(QStringLiteral("SELECT COUNT(*) FROM TVAPE_PERIODIVAR WHERE IREGSID IS NOT NULL")); }
};

TEST_F(ImportCheck, RepairsOnceAndASecondRunFindsNothing) {
  Importa();
  ASSERT_EQ(Periodi(), 0);
  const int stipendi = Count(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP REGS JOIN TCOT_TIPOCOMP COT ON "
                                            "COT.ICOTID = REGS.ICOTID WHERE COT.ICOSID = 10001 AND "
                                            "REGS.IREGSGIORNI BETWEEN 1 AND 30"));
  ASSERT_GT(stipendi, 0);
  TZqMessageScript script;
  {
    TfmZunImportCheck d;
    d.show();
    d.buEsegui->click();
    EXPECT_FALSE(d.buEsegui->isEnabled()); // once per opening
    EXPECT_TRUE(d.buChiudi->isEnabled());
  }
  EXPECT_EQ(Periodi(), stipendi);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE LREGSMULTIPROGETTO = 1")), 0);
  TfmZunImportCheck second;
  second.show();
  second.buEsegui->click();
  EXPECT_EQ(Periodi(), stipendi);
  EXPECT_EQ(script.Asked(),
            (QStringList{"Operazione eseguita con successo (1).", "Operazione eseguita con successo (0)."}));
}

// A database that cannot start the check's transaction: the office is told,
// nothing runs and "Esegui" stays available.
// An item line of the teacher's pension edited by hand (100.00 instead of 171.60, the whole line
// not) and the school fund variation's own pension and IRPEF lines apart from the register's copies
// (1.00 instead of 70.40, and 2.00): the check counts the three lines among its repairs and brings
// them in step, the item lines sharing out the whole line again (171.60 and 48.40 of 220.00) and the
// variation's own line taking the register's figures; it names the two registrations to the office,
// each once, and a second run finds nothing.
TEST_F(ImportCheck, CopiesThatDisagreeAreBroughtInStep) {
  Importa();
  const int stip = Reg(kFerraresi, kStipendio, 3);
  const int varm =
      Scalar(
          QStringLiteral("SELECT MIN(IVARMID) FROM TVARM_VARIAZIONI WHERE IREGSID = %1").arg(Reg(kCristiani, kFis, 3)))
          .toInt();
  ASSERT_GT(stip, 0);
  ASSERT_GT(varm, 0);
  Exec(QStringLiteral("UPDATE TVARR_VARRITENUTE SET FVARRRITDIP = 100 WHERE IREGSID = %1 AND IVARMID IS NULL AND "
                      "IRICEID = 2 AND ICOMRID = 10001")
           .arg(stip));
  const QString propria = QStringLiteral("SELECT CAST(FVARRRITDIP AS NUMERIC(18,2)) FROM TVARR_VARRITENUTE WHERE "
                                         "IVARMID = %1 AND IREGSID IS NULL AND IRICEID = 2 AND ICOMRID IS NULL AND "
                                         "IVACRID IS NULL")
                              .arg(varm);
  for (const char *modifica : {"FVARRRITDIP = 1 WHERE IRICEID = 2", "FVARRRITDIP = 2 WHERE IRICEID = 7"})
    Exec(QStringLiteral("UPDATE TVARR_VARRITENUTE SET %1 AND IVARMID = %2 AND IREGSID IS NULL AND ICOMRID IS NULL "
                        "AND IVACRID IS NULL")
             .arg(QString::fromLatin1(modifica))
             .arg(varm));
  const QString modificate = QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1 AND IREGSID IS "
                                            "NULL AND ICOMRID IS NULL AND IVACRID IS NULL AND FVARRRITDIP IN (1, 2)")
                                 .arg(varm);
  ASSERT_EQ(Count(modificate), 2);
  TZqMessageScript script;
  for (int volta = 0; volta < 2; ++volta) {
    TfmZunImportCheck d;
    d.show();
    d.buEsegui->click();
  }
  EXPECT_EQ(script.Asked(),
            (QStringList{"Ritenute discordanti riallineate nelle registrazioni importate:\r\n\r\n"
                         "CRISTIANI ROBERTA - Marzo 2025 - Fondo dell'istituzione scolastica\r\n"
                         "FERRARESI MARCO - Marzo 2025 - Stipendio",
                         "Operazione eseguita con successo (4).", "Operazione eseguita con successo (0)."}));
  EXPECT_EQ(RigheRitenutaStorico(stip, 2),
            QStringLiteral("0 2500.00 220.00 | 10001 1950.00 171.60 | 10002 550.00 48.40"));
  EXPECT_EQ(Currency::fromVariant(Scalar(propria)).toString(2), QStringLiteral("70.40"));
  EXPECT_EQ(Count(modificate), 0);
}

// The register's item lines of a payment are one set, never two to add: a basic-pay registration
// writes its own item lines and takes no copies (the teacher's pension on 2,500.00, 8.80 % = 220.00
// and 24.20 % = 605.00, as 1,950.00 x 8.80 % = 171.60 and 550.00 x 8.80 % = 48.40); an accessory one
// takes the copies of its variations' lines, which are whole lines (the school fund's 800.00, 8.80 %
// = 70.40 and 24.20 % = 193.60), and has no item line at all, of its own or copied. The check finds
// them in step and leaves them so.
TEST_F(ImportCheck, TheRegistersItemLinesOfAPaymentAreOneSet) {
  Importa();
  const int stip = Reg(kFerraresi, kStipendio, 3), fis = Reg(kCristiani, kFis, 3);
  ASSERT_GT(stip, 0);
  ASSERT_GT(fis, 0);
  const auto righe = [this](int reg, const char *quali) {
    return Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IREGSID = %1 AND %2")
                     .arg(reg)
                     .arg(QString::fromLatin1(quali)));
  };
  const char *voce = "(ICOMRID IS NOT NULL OR IVACRID IS NOT NULL)";
  // Employee and employer pension of a registration in a view.
  const auto pensione = [this](const char *vista, int reg) {
    QStringList out;
    for (const char *campo : {"FVARRRITDIP", "FVARRRITAMM"})
      out << Currency::fromVariant(Scalar(QStringLiteral("SELECT SUM(%1) FROM %2 WHERE IREGSID = %3 AND IRICEID = 2")
                                              .arg(QString::fromLatin1(campo), QString::fromLatin1(vista))
                                              .arg(reg)))
                 .toString(2);
    return out.join(QStringLiteral(" "));
  };
  TZqMessageScript script;
  for (int volta = 0; volta < 2; ++volta) {
    SCOPED_TRACE(volta);
    EXPECT_GT(righe(stip, voce), 0);
    EXPECT_EQ(righe(stip, "IVARMID IS NOT NULL"), 0);
    EXPECT_EQ(righe(fis, voce), 0);
    EXPECT_GT(righe(fis, "IVARMID IS NOT NULL"), 0);
    EXPECT_EQ(RigheRitenutaStorico(stip, 2),
              QStringLiteral("0 2500.00 220.00 | 10001 1950.00 171.60 | 10002 550.00 48.40"));
    EXPECT_EQ(pensione("VVARR_VOCI_REGISTRO", stip), QStringLiteral("220.00 605.00"));
    EXPECT_EQ(pensione("VVARR_REGISTRO", fis), QStringLiteral("70.40 193.60"));
    EXPECT_EQ(pensione("VVARR_VOCI_REGISTRO", fis), QStringLiteral("0.00 0.00"));
    if (volta == 0) {
      TfmZunImportCheck d;
      d.show();
      d.buEsegui->click();
    }
  }
  // Only the multi-project flag of the school fund's registration is put right.
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Operazione eseguita con successo (1).")});
}

// An imported school fund registration whose own pension line is not the sum of the register's
// copies of its variations' lines: Cristiani's 800.00 and 200.00 of March withhold 70.40 + 17.60 =
// 88.00 on 1,000.00 (8.80 %), the import left 1,100.00 and 96.80. The check names the registration
// as it names the others it brings in step, counts the line among its repairs and makes it the sum
// again, so that the register's reader (DM10, IRAP, summaries) says what the settlement says; a
// second run finds nothing.
TEST_F(ImportCheck, AnAccessoryRegistrationsOwnLineIsMadeTheSumOfItsCopiesAgain) {
  registro::Variazione(kCristiani, kFis, 3, {{1, "200"}}, 0, 1000201);
  Importa();
  const int reg = Reg(kCristiani, kFis, 3);
  ASSERT_GT(reg, 0);
  Exec(QStringLiteral("UPDATE TVARR_VARRITENUTE SET FVARRIMPONIBILE = 1100, FVARRIMPONIBILEDIP = 1100, FVARRRITDIP "
                      "= 96.80 WHERE IREGSID = %1 AND IVARMID IS NULL AND IRICEID = 2 AND ICOMRID IS NULL AND "
                      "IVACRID IS NULL")
           .arg(reg));
  ASSERT_EQ(LetturaRegistro(reg, 2), QStringLiteral("1100.00/96.80"));
  ASSERT_EQ(LetturaLiquidazione(reg, 2), QStringLiteral("1000.00/88.00"));
  TZqMessageScript script;
  for (int volta = 0; volta < 2; ++volta) {
    TfmZunImportCheck d;
    d.show();
    d.buEsegui->click();
  }
  EXPECT_EQ(script.Asked(),
            (QStringList{"Ritenute discordanti riallineate nelle registrazioni importate:\r\n\r\n"
                         "CRISTIANI ROBERTA - Marzo 2025 - Fondo dell'istituzione scolastica",
                         "Operazione eseguita con successo (2).", "Operazione eseguita con successo (0)."}));
  EXPECT_EQ(LetturaRegistro(reg, 2), QStringLiteral("1000.00/88.00"));
  EXPECT_EQ(LetturaLiquidazione(reg, 2), QStringLiteral("1000.00/88.00"));
}

TEST_F(ImportCheck, ACheckThatCannotStartItsTransactionSaysSo) {
  Importa();
  TfmZunImportCheck d;
  d.show();
  TZqMessageScript script;
  TZqConnection chiusa;
  TZqConnection *aperta = qqoZqGlobConn;
  qqoZqGlobConn = &chiusa;
  d.buEsegui->click();
  qqoZqGlobConn = aperta;
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Impossibile avviare la transazione sul database: il controllo "
                                                       "non è stato eseguito.")});
  EXPECT_TRUE(d.buEsegui->isEnabled());
  EXPECT_TRUE(d.buChiudi->isEnabled());
  EXPECT_EQ(Periodi(), 0);
}

TEST_F(ImportCheck, AFailureInTheThirdStepLeavesNothing) {
  Importa();
  TfmZunImportCheck::OnPasso = [](int passo) {
    if (passo == 3)
      throw EZqError(QStringLiteral("guasto simulato"));
  };
  TZqMessageScript script;
  TfmZunImportCheck d;
  d.show();
  EXPECT_THROW(d.Esegui(), EZqError);
  EXPECT_TRUE(d.buChiudi->isEnabled());
  EXPECT_EQ(Periodi(), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE LREGSMULTIPROGETTO = 1")), 1);
}

TEST_F(ImportCheck, InconsistentProjectsStopEverythingAndClosingWaitsForTheRun) {
  Importa();
  // A withholding line of one registration naming another registration's variation.
  const int a = Reg(kCristiani, kFis, 3), b = Reg(kFabbri, kFis, 3);
  Exec(QStringLiteral("UPDATE TVARR_VARRITENUTE SET IREGSID = %1 WHERE IVARRID = (SELECT MIN(IVARRID) FROM "
                      "TVARR_VARRITENUTE WHERE IREGSID = %2 AND IVARMID IS NOT NULL)")
           .arg(a)
           .arg(b));
  TZqMessageScript script;
  TfmZunImportCheck d;
  d.show();
  // Closing refused while the check runs.
  bool chiusuraRifiutata = false;
  TfmZunImportCheck::OnPasso = [&](int) {
    d.close();
    chiusuraRifiutata = d.isVisible();
  };
  d.Esegui();
  EXPECT_TRUE(chiusuraRifiutata);
  EXPECT_EQ(script.Asked(),
            QStringList{"Riscontrata incongruenza sui dati importati.\r\nRilanciare l'import dello storico"});
  EXPECT_EQ(Periodi(), 0);
}

} // namespace

namespace {

// One fixture per repair, on the teacher's March salary registered by the run
// and marked as an imported closing: its surcharge lines added by hand in the
// window's "Ritenute" (municipal without a withholding, regional withheld),
// its deductions copy gone, and the school fund's periods without a
// qualification.
TEST_F(ImportCheck, EachRepairOnItsFixture) {
  Importa();
  const int stip = Reg(kFerraresi, kStipendio, 3);
  ASSERT_GT(stip, 0);
  Exec(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET LREGSCHIUSURA = 1 WHERE IREGSID = %1").arg(stip));
  {
    TZqMessageScript script;
    auto fr = Quadro(kFerraresi, kStipendio, 3);
    OnModal([&](QWidget *w) {
      TfmzunRegsBase *f = Finestra(w);
      if (f) {
        f->paDati->setCurrentWidget(f->tsRitenute);
        TfrZunRegsVarr *r = f->frZunRegsVarr;
        auto riga = [&](int tipo, const char *imponibile, const char *ritenuta) {
          r->ScegliRitenuta = [tipo](const QString &sql) {
            // Only the types not on the registration yet, IRPEF never.
            EXPECT_FALSE(sql.contains(QStringLiteral("%d")));
            return tipo;
          };
          r->MainDataSet()->Append();
          r->MainDataSet()
              ->FieldByName(QStringLiteral("FVARRIMPONIBILEDIP"))
              ->SetAsCurrency(Currency::parse(QString::fromLatin1(imponibile)));
          r->MainDataSet()
              ->FieldByName(QStringLiteral("FVARRRITDIP"))
              ->SetAsCurrency(Currency::parse(QString::fromLatin1(ritenuta)));
          r->MainDataSet()->Post();
        };
        riga(8, "100", "0");
        riga(9, "100", "0.90");
        riga(10, "100", "1.23");
        // Nothing chosen in the search: no line.
        r->ScegliRitenuta = [](const QString &) { return 0; };
        const int righe = r->MainDataSet()->RecordCount();
        EXPECT_THROW(r->MainDataSet()->Append(), EZqAbort);
        EXPECT_EQ(r->MainDataSet()->RecordCount(), righe);
      }
      w->close();
    });
    fr->Modifica();
  }
  const QString irpef = Scalar(QStringLiteral("SELECT FVARRIMPONIBILEDIP FROM TVARR_VARRITENUTE WHERE IREGSID = %1 "
                                              "AND IVARMID IS NULL AND ICOMRID IS NULL AND IRICEID = 7")
                                   .arg(stip))
                            .toString();
  ASSERT_FALSE(irpef.isEmpty());
  Exec(QStringLiteral("DELETE FROM TADET_ANADETRAZ WHERE IREGSID = %1").arg(stip));
  // The school fund's registrations keep a period each, without a qualification.
  const int fis = Reg(kCristiani, kFis, 3);
  TZqMessageScript script;
  TfmZunImportCheck d;
  d.show();
  d.buEsegui->click();
  auto imponibile = [&](int tipo) {
    return Scalar(QStringLiteral("SELECT FVARRIMPONIBILEDIP FROM TVARR_VARRITENUTE WHERE IREGSID = %1 AND IRICEID = "
                                 "%2 AND IVARMID IS NULL")
                      .arg(stip)
                      .arg(tipo))
        .toString();
  };
  // No earlier payment since the previous closing: the closing's own IRPEF taxable.
  EXPECT_EQ(imponibile(8), QStringLiteral("100")); // nothing withheld: unchanged
  EXPECT_EQ(imponibile(9), QStringLiteral("100")); // the provincial line is never changed
  EXPECT_EQ(imponibile(10), irpef);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TADET_ANADETRAZ WHERE IREGSID = %1").arg(stip)), 1);
  EXPECT_EQ(
      Count(
          QStringLiteral("SELECT COUNT(*) FROM TVAPE_PERIODIVAR WHERE IREGSID = %1 AND IQARID IS NOT NULL").arg(stip)),
      1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVAPE_PERIODIVAR WHERE IREGSID = %1").arg(fis)), 0);
}

TEST_F(ImportCheck, PeriodsWithoutAQualificationTakeTheRegistrations) {
  Importa();
  const int stip = Reg(kFerraresi, kStipendio, 3);
  {
    TZqMessageScript script;
    TfmZunImportCheck d;
    d.show();
    d.buEsegui->click();
  }
  Exec(QStringLiteral("UPDATE TVAPE_PERIODIVAR SET IQARID = NULL WHERE IREGSID = %1").arg(stip));
  TZqMessageScript script;
  TfmZunImportCheck d;
  d.show();
  d.buEsegui->click();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVAPE_PERIODIVAR VAPE JOIN TREGS_REGISTROSTIP REGS ON "
                                 "REGS.IREGSID = VAPE.IREGSID WHERE VAPE.IREGSID = %1 AND VAPE.IQARID = REGS.IQARID")
                      .arg(stip)),
            1);
}

} // namespace
