#pragma once
// The people registry window: the people of one registry category in a list
// narrowed by the beginning of surname, name and fiscal code; the data of the
// chosen person on the page "Dati anagrafici" (surname, name, sex, birth date,
// birth place chosen through the places search, fiscal code with its check
// shown while it is typed); the pages "Indirizzi", "Telefoni", "e-Mail" and
// "Cittadinanze" with the rows of the person, edited in their grids; the filter
// dialog behind "Filtro...". Every post is written
// at once; a person that fails its checks stays in edit with the message.

#include "ZqAnagrafica.h"
#include "ZqChildDBDA.h"

#include <functional>

class QLabel;
class TfmAnaFilter;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TZqDataSource;
class TZqDBComboBox;
class TZqDBDateEdit;
class TZqDBEdit;
class TZqDBGrid;

class TfmZqAnagrafica : public TfmZqChildDBDA {
  Q_OBJECT
public:
  TfmZqAnagrafica(TZqAnagrafica::SqlTexts texts, TZqConnection *connection = nullptr, QWidget *parent = nullptr);
  ~TfmZqAnagrafica() override;

  TZqAnagrafica *Dati() const { return m_dati; }
  // The category shown and entered; loads the list.
  void Apri(int categoria);

  // ---- what the buttons do
  void Cerca();
  void Nuovo();
  void Salva();
  void Annulla();
  // The places search; the chosen place becomes the birth place.
  void ScegliLuogoNascita();
  // "Filtro...": the filter dialog; on OK its texts become the list's filter.
  void Filtro();
  // Called with the filter dialog whenever it becomes the active window.
  std::function<void(TfmAnaFilter &)> OnFiltroAttivo;

  QLineEdit *FiltroCognome() const { return edFCognome; }
  QLineEdit *FiltroNome() const { return edFNome; }
  QLineEdit *FiltroCodFiscale() const { return edFCodFiscale; }
  TZqDBGrid *Griglia() const { return grPersone; }
  QTabWidget *Pagine() const { return pcDettagli; }
  TZqDBEdit *EditCognome() const { return edCognome; }
  TZqDBEdit *EditNome() const { return edNome; }
  TZqDBEdit *EditCodFiscale() const { return edCodFiscale; }
  TZqDBDateEdit *EditNascita() const { return edNascita; }
  TZqDBComboBox *ComboSesso() const { return cbSesso; }
  QLabel *EsitoCodFiscale() const { return laEsitoCF; }

private:
  void mostraEsitoCF(const QString &text);
  QWidget *paginaRighe(TZqDataSource *source, const QString &name);

  TZqAnagrafica *m_dati;
  TZqDataSource *dsPersone, *dsIndirizzi, *dsTelefoni, *dsEMail, *dsCittadinanze;
  QLineEdit *edFCognome, *edFNome, *edFCodFiscale;
  QPushButton *buCerca, *buFiltro, *buNuovo, *buSalva, *buAnnulla, *buLuogo;
  TZqDBGrid *grPersone;
  QTabWidget *pcDettagli;
  TZqDBEdit *edCognome, *edNome, *edCodFiscale, *edLuogo;
  TZqDBDateEdit *edNascita;
  TZqDBComboBox *cbSesso;
  QLabel *laEsitoCF;
};
