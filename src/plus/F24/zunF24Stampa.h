#pragma once
// The print of one form as the office keeps it on paper: the header (school,
// account, signatory), the rows of each section page by page as the file
// numbers them, each section's debit and credit totals and the balance.

#include <QString>

class TdmZunPlusF24;

class TF24Stampa {
public:
  // The document of form id; the module loads and pages it.
  static QString Html(TdmZunPlusF24 *modulo, int id);
  static void ScriviPdf(TdmZunPlusF24 *modulo, int id, const QString &file);
  // The preview of form id of the kind.
  static void Anteprima(int tipo, int id);
};
