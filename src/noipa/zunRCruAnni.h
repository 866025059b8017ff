#pragma once
// The staff dashboard's charts of whole years: age (from the birth date) and
// years in service (from the start of the relationship), counted into classes
// for men, women and everyone, with the mean, the means by sex and the
// standard deviation below.

#include "zunRCruChart.h"

#include <QDate>

class QLabel;

class TfrzunCruAnni : public TfrzunCruChart {
  Q_OBJECT
public:
  // Whole calendar years from `da` to `oggi`: 30 on the 30th birthday.
  static int AnniInteri(const QDate &da, const QDate &oggi);

  // Loads the teachers' (or the other staff's) chart of the current year and
  // institute, once per frame.
  void Load(bool docenti);
  void Load(bool docenti, int anfId, int dwgId, const QDate &oggi);

  // The class table as counted: everyone, men, women.
  std::unique_ptr<TZqClientDataSet> Classi[3];
  QLabel *laMedia, *laMaschi, *laFemmine, *laDevStd;
  // The people left out for want of the date the years are counted from, and
  // the line below the chart that says so (hidden when there are none).
  int Esclusi = 0;
  QLabel *laEsclusi;

protected:
  struct Classe {
    const char *filtro, *intervallo;
  };
  // `senzaData`: what a person left out lacks ("data di nascita").
  TfrzunCruAnni(const QString &query, const QString &campoData, const QString &campoAnni, const QString &titolo,
                const QString &etichettaMedia, const QString &senzaData, const QVector<Classe> &classi,
                QWidget *parent);

private:
  QString m_query, m_campoData, m_campoAnni, m_titolo, m_senzaData;
  QVector<Classe> m_classi;
  bool m_caricato = false;
};

class TfrzunCruEta : public TfrzunCruAnni {
  Q_OBJECT
public:
  explicit TfrzunCruEta(QWidget *parent = nullptr);
};

class TfrzunCruStab : public TfrzunCruAnni {
  Q_OBJECT
public:
  explicit TfrzunCruStab(QWidget *parent = nullptr);
};
