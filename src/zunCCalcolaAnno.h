#pragma once
// The per-year rules object of the calculation engine: replaced at every load
// or change of the financial year. Only its life cycle is here; the rules by
// year come with the engine.

class TZunCalcolaAnno {
public:
  explicit TZunCalcolaAnno(int anno) : m_anno(anno) {}
  virtual ~TZunCalcolaAnno() = default;
  int Anno() const { return m_anno; }

  // Frees the current object and makes the one of the year.
  static void CreateForAnno(int anno);
  static void Free();

private:
  int m_anno;
};

// The rules of the current financial year; null before the first year is loaded.
extern TZunCalcolaAnno *CalcolaAnnoCorrente;
