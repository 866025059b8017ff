// "&Detrazioni" with its children ("Casi particolari") and "&Deduzioni
// famiglia": the pages of the record's deductions row, their shared rules and
// the totals worked out as the basic pay does them.

#include "zunRSchedaCampi.h"

#include "MevCExcept.h"
#include "ZqCodiceFiscale.h"
#include "ZqDBGrid.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSource.h"
#include "ZqDisplayFormat.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "ZqWaitCursor.h"
#include "ZunUUtil.h"
#include "anno/zunUCalcoliAnno.h"
#include "zunMFondCalcola.h"
#include "zunRRicerche.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using T = TZunCampoScheda;

namespace {

// Runs a rule of the page as the office enters one of its fields, while the
// row is being edited.
class TAllIngresso : public QObject {
public:
  TAllIngresso(TfrZunScheda &f, QWidget *control, std::function<void(TZqClientDataSet &)> rule)
      : QObject(control), m_f(f), m_rule(std::move(rule)) {
    control->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::FocusIn && m_f.MainSource()->IsEditing())
      m_rule(*m_f.MainDataSet());
    return false;
  }

private:
  TfrZunScheda &m_f;
  std::function<void(TZqClientDataSet &)> m_rule;
};

// The month columns of the children's rows: the month's name shown and
// chosen, its id stored. The list is read once, the first time it is needed.
class TMesiDelegate : public QStyledItemDelegate {
public:
  TMesiDelegate(const QString &lista, QObject *parent) : QStyledItemDelegate(parent), m_lista(lista) {}
  QString displayText(const QVariant &value, const QLocale &locale) const override {
    if (value.isNull())
      return QString();
    for (const auto &[id, nome] : mesi())
      if (id == value.toInt())
        return nome;
    return QStyledItemDelegate::displayText(value, locale);
  }
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override {
    auto *cb = new QComboBox(parent);
    for (const auto &[id, nome] : mesi())
      cb->addItem(nome, id);
    return cb;
  }
  void setEditorData(QWidget *editor, const QModelIndex &index) const override {
    auto *cb = static_cast<QComboBox *>(editor);
    cb->setCurrentIndex(cb->findData(index.data(Qt::EditRole).toInt()));
  }
  void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
    auto *cb = static_cast<QComboBox *>(editor);
    if (cb->currentIndex() >= 0)
      model->setData(index, cb->currentData(), Qt::EditRole);
  }

private:
  const QList<QPair<int, QString>> &mesi() const {
    if (!m_letti) {
      TZqQuery q;
      TZunUtil::LoadSql(m_lista, q, 0, u"EXECUTE"_s);
      q.Exec();
      while (q.Next())
        m_mesi.append({q.Value(1).toInt(), q.Value(0).toString()});
      m_letti = true;
    }
    return m_mesi;
  }
  QString m_lista;
  mutable QList<QPair<int, QString>> m_mesi;
  mutable bool m_letti = false;
};

void AllIngresso(TfrZunScheda &f, const char *field, std::function<void(TZqClientDataSet &)> rule) {
  if (QWidget *control = f.Control(QString::fromLatin1(field)))
    new TAllIngresso(f, control, std::move(rule));
}

} // namespace

void zunPagine::CheckDetrazioni(TZqClientDataSet &ds) {
  auto n = [&ds](const char *f) {
    TZqField *fld = ds.FindField(QString::fromLatin1(f));
    return fld ? fld->AsInteger() : 0;
  };
  if (n("LADETCONCAR") == 1 && n("LADETMANCAGENITORE") == 1)
    throw EMevWarning(
        u"Impossibile selezionare \"Coniuge a carico\" e \"Mancanza altro genitore\" contemporaneamente"_s);
  // A child may be both under three and handicapped: each count on its own
  // must not pass the children declared.
  const int figli = n("IADETFIGLI");
  const int oltre = std::max(n("IADETFIGLIMIN3"), n("IADETFIGLIHANDYCAP"));
  if (oltre > figli)
    throw EMevWarning(u"Numero dei figli inferiore a %1"_s.arg(oltre));
  TZqField *perc = ds.FindField(u"FADETPERCFIGLI"_s);
  if (figli > 0 && perc) {
    if (perc->AsFloat() <= 0)
      throw EMevWarning(u"Impostare la percentuale figli a carico"_s);
    if (TZunCalcolaAnno *anno = CalcolaAnnoCorrente) {
      // The year's rule reads the percentage as typed.
      QObject typed;
      typed.setProperty("text", QString::number(perc->AsFloat()));
      bool valid = true;
      QString message;
      anno->CheckPercFigli(&typed, valid, message);
      if (!valid)
        throw EMevWarning(message);
    }
  }
}

void zunPagine::RegoleDetrazioni(TfrZunScheda &f) {
  // A count of dependants without a share means all of them: 100 %.
  auto cento = [](const char *count, std::initializer_list<const char *> percs) {
    return [count, percs = std::vector<const char *>(percs)](TZqClientDataSet &ds) {
      if (ds.FieldByName(QString::fromLatin1(count))->AsInteger() <= 0)
        return;
      for (const char *p : percs)
        if (TZqField *fld = ds.FindField(QString::fromLatin1(p)); fld && fld->AsFloat() == 0)
          fld->SetAsFloat(100);
    };
  };
  f.Osserva(u"IADETFIGLI"_s, cento("IADETFIGLI", {"FADETPERCFIGLI"}));
  f.Osserva(u"IADETALTRI"_s, cento("IADETALTRI", {"FADETPERCALTRI", "FADETPERCCANONE", "FADETPERCFAMNUM"}));
  // Every child handicapped: the first one is.
  auto primo = [](TZqClientDataSet &ds) {
    TZqField *flag = ds.FindField(u"LADETFIGLIO1HANDY"_s);
    const int figli = ds.FieldByName(u"IADETFIGLI"_s)->AsInteger();
    if (flag && figli > 0 && figli == ds.FieldByName(u"IADETFIGLIHANDYCAP"_s)->AsInteger())
      flag->SetAsInteger(1);
  };
  f.Osserva(u"IADETFIGLI"_s, primo);
  f.Osserva(u"IADETFIGLIHANDYCAP"_s, primo);
  // The same defaults as the office reaches a share or the first child's
  // box: a count read with the row never went through a change.
  AllIngresso(f, "FADETPERCFIGLI", cento("IADETFIGLI", {"FADETPERCFIGLI"}));
  for (const char *perc : {"FADETPERCALTRI", "FADETPERCCANONE", "FADETPERCFAMNUM"})
    AllIngresso(f, perc, cento("IADETALTRI", {perc}));
  AllIngresso(f, "LADETFIGLIO1HANDY", primo);
  if (f.MainDataSet()->FindField(u"ITDLAID"_s) || f.Control(u"ITDLAID"_s)) {
    // The employment bracket and its box go together.
    f.Osserva(u"ITDLAID"_s, [](TZqClientDataSet &ds) {
      if (!ds.FieldByName(u"ITDLAID"_s)->IsNull())
        ds.FieldByName(u"LADETLAVDIP"_s)->SetAsInteger(1);
    });
    f.Osserva(u"LADETLAVDIP"_s, [](TZqClientDataSet &ds) {
      if (ds.FieldByName(u"LADETLAVDIP"_s)->AsInteger() == 0)
        ds.FieldByName(u"ITDLAID"_s)->Clear();
    });
  }
}

TfrZunScheda *zunPagine::CreaDetrazioni(QWidget *parent) {
  auto *f = new TfrZunScheda(u"TfrzunAdet"_s, u"QRY_ADET"_s,
                             {campo("Lavoro dipendente", "LADETLAVDIP", T::Spunta),
                              campo("Coniuge a carico", "LADETCONCAR", T::Spunta),
                              campo("Mancanza altro genitore", "LADETMANCAGENITORE", T::Spunta),
                              campo("Numero figli", "IADETFIGLI", T::Intero, 2),
                              campo("di cui minori di 3 anni", "IADETFIGLIMIN3", T::Intero, 2),
                              campo("di cui con handicap", "IADETFIGLIHANDYCAP", T::Intero, 2),
                              campo("Percentuale", "FADETPERCFIGLI", T::Aliquota),
                              campo("Primo figlio ?", "LADETFIGLIO1HANDY", T::Spunta),
                              campo("Numero altri a carico", "IADETALTRI", T::Intero, 2),
                              campo("Percentuale", "FADETPERCALTRI", T::Aliquota),
                              campo("Codice fiscale", "SADETCFCONCAR", T::Testo, 16),
                              campo("Cod. fisc. primo familiare", "SADETCFALTRICAR1", T::Testo, 16),
                              campo("Cod. fisc. secondo familiare", "SADETCFALTRICAR2", T::Testo, 16),
                              campo("Percentuale", "FADETPERCCANONE", T::Aliquota),
                              campo("Tipo", "IADETTIPCANONE", T::Ricerca, 0, "QRY_ADET_CANONE"),
                              campo("Giorni", "IADETGGCANONE", T::Intero, 3),
                              campo("Percentuale\nfamiglie\nnumerose", "FADETPERCFAMNUM", T::Aliquota),
                              campo("Fascia detrazioni", "ITDLAID", T::Ricerca, 0, "QRY_TDLA"),
                              campo("Fascia detrazioni", "ITDCOID", T::Ricerca, 0, "QRY_TDCO"),
                              campo("Fascia detrazioni", "ITDFAID", T::Ricerca, 0, "QRY_TDFA")},
                             QString(), false, parent);
  zunRicerche::ColonneScaglioni(*f->Ricerca(u"ITDLAID"_s));
  zunRicerche::ColonneScaglioni(*f->Ricerca(u"ITDCOID"_s));
  zunRicerche::ColonneScaglioniFigli(*f->Ricerca(u"ITDFAID"_s));
  zunRicerche::ColonneCanone(*f->Ricerca(u"IADETTIPCANONE"_s));
  // Rent and large family: closed until the year's rules open them (the
  // years that have those credits).
  auto *canone = new QGroupBox(u" Canone di locazione "_s);
  canone->setObjectName(u"gbCanone"_s);
  f->Raggruppa(
      canone,
      {{u"FADETPERCCANONE"_s, u"Percentuale"_s}, {u"IADETTIPCANONE"_s, u"Tipo"_s}, {u"IADETGGCANONE"_s, u"Giorni"_s}});
  canone->setEnabled(false);
  auto *famNum = new QWidget;
  famNum->setObjectName(u"paFamNum"_s);
  f->Raggruppa(famNum, {{u"FADETPERCFAMNUM"_s, u"Percentuale\nfamiglie\nnumerose"_s}});
  famNum->setEnabled(false);
  // The names the year's rules know the bracket pickers by: the rules of the
  // years with the income-based credits hide them.
  const struct {
    const char *field, *control, *label;
  } pickers[] = {{"ITDLAID", "xdlTdla", "Label1"}, {"ITDCOID", "xdlTdco", "Label2"}, {"ITDFAID", "xdlTdfa", "Label3"}};
  for (const auto &p : pickers) {
    QWidget *control = f->Control(QString::fromLatin1(p.field));
    control->setObjectName(QString::fromLatin1(p.control));
    for (QLabel *l : f->findChildren<QLabel *>())
      if (l->buddy() == control)
        l->setObjectName(QString::fromLatin1(p.label));
  }
  f->OnCheck = CheckDetrazioni;
  RegoleDetrazioni(*f);
  // The deductions of the year and of one payment, worked out as the basic
  // pay does them.
  auto *totali = new QGroupBox(u"Totali"_s);
  totali->setObjectName(u"gbTotali"_s);
  auto *righe = new QFormLayout(totali);
  auto *annuale = new QLabel(u"0.00"_s);
  annuale->setObjectName(u"lbAnnuale"_s);
  auto *perPaga = new QLabel(u"0.00"_s);
  perPaga->setObjectName(u"lbPerPaga"_s);
  righe->addRow(u"Annuale"_s, annuale);
  righe->addRow(u"Per paga"_s, perPaga);
  f->BodyLayout()->addWidget(totali);
  auto impostata = std::make_shared<bool>(false);
  auto ultimo = std::make_shared<int>(0);
  f->OnOpened = [f, impostata, ultimo] {
    if (!*impostata) {
      *impostata = true;
      if (CalcolaAnnoCorrente)
        CalcolaAnnoCorrente->SetupDetrazioniFrame(f, ModalitaEstesa()());
    }
    if (f->Key() != *ultimo) {
      *ultimo = f->Key();
      CalcTotali(*f);
    }
  };
  // The row is written at once: the totals follow each write.
  f->MainDataSet()->AfterApplyUpdates = [f](TZqClientDataSet &) { CalcTotali(*f); };
  return f;
}

void zunPagine::CalcTotali(TfrZunScheda &f) {
  auto *box = f.findChild<QGroupBox *>(u"gbTotali"_s);
  auto *annuale = f.findChild<QLabel *>(u"lbAnnuale"_s);
  auto *perPaga = f.findChild<QLabel *>(u"lbPerPaga"_s);
  if (!box || box->isHidden() || !annuale || !perPaga)
    return;
  TZqQueryCollection *ds = f.MainDataSet();
  Currency total, sum;
  if (CalcolaAnnoCorrente && ds->Active() && !ds->IsEmpty() && f.Key() > 0) {
    TZqWaitCursor busy;
    // Copies of the stored rows: the calculation writes its amounts on the
    // deductions row, which must never reach the database from here.
    TZqQueryCollection detrazioni, persona;
    detrazioni.SetSQL(TZunUtil::GetSql(u"QRY_ADET_TOTALI"_s, u"SELECT"_s));
    detrazioni.SetParam(u"IADETID"_s, ds->FieldByName(u"IADETID"_s)->Value());
    detrazioni.Open();
    persona.SetSQL(TZunUtil::GetSql(u"QRY_ADET_TOTALI_ACOM"_s, u"SELECT"_s));
    persona.SetParam(u"IACOMID"_s, f.Key());
    persona.Open();
    if (detrazioni.IsEmpty() || persona.IsEmpty()) {
      annuale->setText(QString());
      perPaga->setText(QString());
      return;
    }
    for (TZqClientDataSet *c :
         {static_cast<TZqClientDataSet *>(&detrazioni), static_cast<TZqClientDataSet *>(&persona)})
      for (int i = 0; i < c->FieldCount(); ++i) {
        c->Fields(i)->Def().required = false;
        c->Fields(i)->Def().readOnly = false;
      }
    TdmZunFondCalcola calcolo;
    try {
      calcolo.OpenFamiliari(detrazioni);
      calcolo.CalcDetrazioniPagamento(detrazioni, calcolo.Familiari(), nullptr, total, sum, nullptr, nullptr, nullptr,
                                      persona);
    } catch (const EZqException &) {
      // A record that cannot be computed (no payments, say) shows no figure
      // rather than a false zero.
      annuale->setText(QString());
      perPaga->setText(QString());
      return;
    }
  }
  annuale->setText(zqFormatCurrency(sum, u"0.00"_s));
  perPaga->setText(zqFormatCurrency(total, u"0.00"_s));
}

std::function<bool()> &zunPagine::ModalitaEstesa() {
  static std::function<bool()> estesa = [] { return false; };
  return estesa;
}

void zunPagine::AssicuraDetrazioni(TfrZunScheda &f, int acomId) {
  TZqTransaction tr;
  tr.Start();
  TZqQuery q;
  TZunUtil::LoadSql(u"QRY_ADET_NUOVA"_s, q);
  q.SetParam(u"IADETID"_s, f.GenerateId(u"TADET_ANADETRAZ"_s));
  q.SetParam(u"IACOMID"_s, acomId);
  q.Exec();
  tr.Commit();
}

TfrZunScheda *zunPagine::CreaFigli(QWidget *parent) {
  auto *f = new TfrZunScheda(
      u"TfrZunAdef"_s, u"QRY_ADEF"_s,
      {campo("Figlio", "IADEFORDINE", T::Intero, 2), campo("dal mese", "IMESDAL", T::Scelta, 0, "QRY_MES_COMBO"),
       campo("al mese", "IMESAL", T::Scelta, 0, "QRY_MES_COMBO"), campo("Minore di 3 anni", "LADEFMIN3", T::Intero, 1),
       campo("Handicap", "LADEFHANDYCAP", T::Intero, 1), campo("Percentuale", "FDEFPERC", T::Aliquota),
       campo("Codice fiscale", "SADEFCODFISC", T::Testo, 16), campo("Affido 100%", "LADEFAFFIDO100", T::Intero, 1)},
      u"TADEF_ANADETFIGLI"_s, true, parent);
  // A new child follows the ones declared, with the percentage of the row
  // that was current (50 for the first).
  auto percentuale = std::make_shared<double>(50);
  auto righe = std::make_shared<int>(0);
  f->MainDataSet()->BeforeInsert = [percentuale, righe](TZqClientDataSet &ds) {
    TZqField *p = ds.FieldByName(u"FDEFPERC"_s);
    *percentuale = ds.IsEmpty() || p->IsNull() ? 50 : p->AsFloat();
    *righe = ds.IsEmpty() ? 0 : ds.RecordCount();
  };
  f->OnNuovaRiga = [percentuale, righe](TZqClientDataSet &ds) {
    ds.FieldByName(u"IADEFORDINE"_s)->SetAsInteger(*righe + 1);
    ds.FieldByName(u"IMESDAL"_s)->SetAsInteger(1);
    ds.FieldByName(u"IMESAL"_s)->SetAsInteger(2);
    ds.FieldByName(u"FDEFPERC"_s)->SetAsFloat(*percentuale);
  };
  f->OnCheck = CheckFiglio;
  f->Bandiere({u"LADEFMIN3"_s, u"LADEFHANDYCAP"_s, u"LADEFAFFIDO100"_s});
  // The months by their names, in the columns of the two month fields only.
  TZqDBGrid *grid = f->GridControl();
  auto *mesi = new TMesiDelegate(u"QRY_MES_COMBO"_s, grid);
  for (const char *field : {"IMESDAL", "IMESAL"})
    grid->SetFieldDelegate(QString::fromLatin1(field), mesi);
  return f;
}

void zunPagine::CheckFiglio(TZqClientDataSet &ds) {
  if (ds.FieldByName(u"IADEFORDINE"_s)->AsInteger() <= 0)
    throw EMevWarning(u"Figlio campo obbligatorio"_s);
  const int dal = ds.FieldByName(u"IMESDAL"_s)->AsInteger(), al = ds.FieldByName(u"IMESAL"_s)->AsInteger();
  if (dal <= 0 || (al > 0 && al < dal))
    throw EMevWarning(u"I mesi devono essere impostati e \"al mese\" non deve essere precedente di \"dal mese\"."_s);
  const QString cf = ds.FieldByName(u"SADEFCODFISC"_s)->AsString().trimmed();
  if (!cf.isEmpty() && !ControlCodiceFiscale(cf.toUpper()))
    throw EMevWarning(u"Codice fiscale non impostato correttamente."_s);
  TZqField *perc = ds.FieldByName(u"FDEFPERC"_s);
  if (ds.FieldByName(u"LADEFAFFIDO100"_s)->AsInteger() == 1)
    perc->SetAsFloat(100);
  if (perc->AsFloat() != 50 && perc->AsFloat() != 100)
    throw EMevWarning(u"La percentuale può essere 50 o 100"_s);
}

TfrZunScheda *zunPagine::CreaDeduzioni(QWidget *parent) {
  auto *f = new TfrZunScheda(u"TfrzunAded"_s, u"QRY_ADET"_s,
                             {campo("Coniuge a carico", "LADETCONCAR", T::Spunta),
                              campo("Mancanza altro genitore", "LADETMANCAGENITORE", T::Spunta),
                              campo("Numero figli", "IADETFIGLI", T::Intero, 2),
                              campo("di cui minori di 3 anni", "IADETFIGLIMIN3", T::Intero, 2),
                              campo("di cui con handicap", "IADETFIGLIHANDYCAP", T::Intero, 2),
                              campo("Percentuale", "FADETPERCFIGLI", T::Aliquota),
                              campo("Numero altri a carico", "IADETALTRI", T::Intero, 2),
                              campo("Percentuale", "FADETPERCALTRI", T::Aliquota),
                              campo("Deduzione teorica", "FADETDEDFAMILYTEO", T::Importo)},
                             QString(), false, parent);
  RegoleDetrazioni(*f);
  // A change of what the theoretical deduction rests on writes it as 0, so
  // that it is worked out again from the new data; typing it keeps it.
  auto cambiata = std::make_shared<bool>(false);
  for (const char *field : {"LADETCONCAR", "LADETMANCAGENITORE", "LADETFIGLIO1HANDY", "IADETFIGLI", "IADETFIGLIMIN3",
                            "IADETFIGLIHANDYCAP", "FADETPERCFIGLI", "IADETALTRI", "FADETPERCALTRI"})
    f->Osserva(QString::fromLatin1(field), [cambiata](TZqClientDataSet &) { *cambiata = true; });
  f->Osserva(u"FADETDEDFAMILYTEO"_s, [cambiata](TZqClientDataSet &) { *cambiata = false; });
  f->OnCheck = [cambiata](TZqClientDataSet &ds) {
    CheckDetrazioni(ds);
    if (*cambiata)
      ds.FieldByName(u"FADETDEDFAMILYTEO"_s)->SetAsCurrency(Currency());
    *cambiata = false;
  };
  f->MainDataSet()->AfterCancel = [cambiata](TZqClientDataSet &) { *cambiata = false; };
  f->OnOpened = [f] { FillDeduzioneTeorica(*f); };
  return f;
}

void zunPagine::FillDeduzioneTeorica(TfrZunScheda &f) {
  TZqQueryCollection *ds = f.MainDataSet();
  TZunCalcolaAnno *anno = CalcolaAnnoCorrente;
  if (!anno || !ds->Active() || ds->IsEmpty() || ds->State() != TZqDataSetState::Browse ||
      !ds->FieldByName(u"FADETDEDFAMILYTEO"_s)->AsCurrency().isZero())
    return;
  TZqWaitCursor busy;
  TZqClientDataSet nessuno;
  TZqClientDataSet *list = f.ListDataSet();
  TZqQueryCollection work;
  const Currency teorica = anno->CalcDeduzioneFamiglia(list ? *list : nessuno, *ds, work);
  if (teorica.isZero())
    return;
  f.MainSource()->Edit();
  ds->FieldByName(u"FADETDEDFAMILYTEO"_s)->SetAsCurrency(teorica);
  f.MainSource()->Post();
}
