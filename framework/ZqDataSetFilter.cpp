#include "ZqDataSetFilter.h"
#include "ZqDataSetData.h"
#include "ZqExceptions.h"

#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

enum class Tri : uint8_t { False, True, Unknown };

Tri triNot(Tri t) {
  return t == Tri::Unknown ? t : (t == Tri::True ? Tri::False : Tri::True);
}

// The kinds of value a filter compares.
enum class Domain : uint8_t { None, Num, Text, Time };

enum class NumKind : uint8_t { Int, Cur, Dbl };

struct Num {
  NumKind kind = NumKind::Int;
  int64_t v = 0; // Int: the integer; Cur: ten-thousandths
  double d = 0;
};

int cmpNum(const Num &a, const Num &b) {
  auto c3 = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
  if (a.kind == b.kind && a.kind != NumKind::Dbl)
    return c3(a.v, b.v);
  if (a.kind != NumKind::Dbl && b.kind != NumKind::Dbl) {
    // One integer, one amount: the integer scaled, when it fits.
    const Num &i = a.kind == NumKind::Int ? a : b;
    if (std::llabs(i.v) < 900000000000000LL) {
      const int64_t ai = a.kind == NumKind::Int ? a.v * Currency::Scale : a.v;
      const int64_t bi = b.kind == NumKind::Int ? b.v * Currency::Scale : b.v;
      return c3(ai, bi);
    }
  }
  const double x =
      a.kind == NumKind::Dbl ? a.d : (a.kind == NumKind::Cur ? double(a.v) / Currency::Scale : double(a.v));
  const double y =
      b.kind == NumKind::Dbl ? b.d : (b.kind == NumKind::Cur ? double(b.v) / Currency::Scale : double(b.v));
  return c3(x, y);
}

struct Operand {
  int field = -1; // -1: a constant
  Domain domain = Domain::None;
  bool isNull = false; // constant NULL
  Num num;
  QString text;
  int64_t time = 0; // wall-clock milliseconds from Julian day 0
};

Domain domainOf(TZqFieldType t) {
  switch (t) {
  case TZqFieldType::Integer:
  case TZqFieldType::LargeInt:
  case TZqFieldType::Currency:
  case TZqFieldType::Float:
  case TZqFieldType::Boolean:
    return Domain::Num;
  case TZqFieldType::String:
  case TZqFieldType::Memo:
    return Domain::Text;
  case TZqFieldType::Date:
  case TZqFieldType::DateTime:
    return Domain::Time;
  case TZqFieldType::Blob:
    break;
  }
  return Domain::None;
}

enum class Cmp : uint8_t { Eq, Ne, Lt, Le, Gt, Ge };

enum class LikeMode : uint8_t { Exact, Prefix, Suffix, Contains, General };

} // namespace

struct TZqFilterExpr::Node {
  enum Kind : uint8_t { Or, And, Not, Compare, IsNull, In, Like, Truthy, Const } kind;
  std::vector<std::unique_ptr<Node>> kids;
  Operand a, b;
  Cmp cmp = Cmp::Eq;
  bool negate = false;
  bool caseIns = false;
  std::vector<Operand> list;
  LikeMode likeMode = LikeMode::Exact;
  QString pattern;
  Tri constValue = Tri::False;
  // A Compare of a stored whole-number, amount, boolean or date field with a
  // constant, worked out once per compile into the field's own units: a row is
  // then asked with one read from the field's slot and an integer comparison,
  // instead of both sides made into values. Only where that comparison is the
  // one cmpNum makes; nullByte < 0 otherwise.
  struct Slot {
    int nullByte = -1;
    uint8_t nullMask = 0;
    uint8_t width = 0; // 1 (boolean), 4 (whole number, date) or 8
    Cmp cmp = Cmp::Eq; // with the field on the left
    int offset = 0;
    int64_t scale = 1; // the stored value times this is in the constant's units
    int64_t constant = 0;
  } slot;
  explicit Node(Kind k) : kind(k) {}
};

namespace {

using Node = TZqFilterExpr::Node;

// ---- evaluation

struct Value {
  bool null = true;
  Num num;
  QStringView text;
  int64_t time = 0;
};

Value readOperand(const TZqLayout &L, const uint8_t *r, const Operand &o) {
  Value v;
  if (o.field < 0) {
    v.null = o.isNull;
    v.num = o.num;
    v.text = o.text;
    v.time = o.time;
    return v;
  }
  const int f = o.field;
  if (L.IsNull(r, f))
    return v;
  v.null = false;
  switch (L.defs[f].type) {
  case TZqFieldType::Integer:
    v.num = {NumKind::Int, L.GetInt32(r, f), 0};
    break;
  case TZqFieldType::LargeInt:
    v.num = {NumKind::Int, L.GetInt64(r, f), 0};
    break;
  case TZqFieldType::Boolean:
    v.num = {NumKind::Int, L.GetBool(r, f) ? 1 : 0, 0};
    break;
  case TZqFieldType::Currency:
    v.num = {NumKind::Cur, L.GetInt64(r, f), 0};
    break;
  case TZqFieldType::Float:
    v.num = {NumKind::Dbl, 0, L.GetDouble(r, f)};
    break;
  case TZqFieldType::String:
  case TZqFieldType::Memo:
    v.text = L.GetText(r, f);
    break;
  case TZqFieldType::Date:
    v.time = int64_t(L.GetInt32(r, f)) * 86400000LL;
    break;
  case TZqFieldType::DateTime:
    v.time = L.GetInt64(r, f);
    break;
  case TZqFieldType::Blob:
    break;
  }
  return v;
}

int compareValues(Domain d, const Value &x, const Value &y, bool caseIns) {
  switch (d) {
  case Domain::Num:
    return cmpNum(x.num, y.num);
  case Domain::Text: {
    const int c = x.text.compare(y.text, caseIns ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  case Domain::Time:
    return x.time < y.time ? -1 : (x.time > y.time ? 1 : 0);
  case Domain::None:
    break;
  }
  return 0;
}

// % any run, _ one character.
bool wildMatch(QStringView s, QStringView p, Qt::CaseSensitivity cs) {
  qsizetype si = 0, pi = 0, starP = -1, starS = 0;
  auto same = [cs](QChar a, QChar b) {
    return cs == Qt::CaseSensitive ? a == b : a.toCaseFolded() == b.toCaseFolded();
  };
  while (si < s.size()) {
    if (pi < p.size() && p[pi] == QLatin1Char('%')) {
      starP = pi++;
      starS = si;
    } else if (pi < p.size() && (p[pi] == QLatin1Char('_') || same(p[pi], s[si]))) {
      ++pi;
      ++si;
    } else if (starP >= 0) {
      pi = starP + 1;
      si = ++starS;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == QLatin1Char('%'))
    ++pi;
  return pi == p.size();
}

Tri evalSlot(const Node::Slot &s, const uint8_t *r) {
  if (r[s.nullByte] & s.nullMask)
    return Tri::Unknown;
  int64_t x;
  if (s.width == 8) {
    std::memcpy(&x, r + s.offset, 8);
  } else if (s.width == 4) {
    int32_t v;
    std::memcpy(&v, r + s.offset, 4);
    x = v;
  } else {
    x = r[s.offset] != 0;
  }
  x *= s.scale;
  bool res = false;
  switch (s.cmp) {
  case Cmp::Eq:
    res = x == s.constant;
    break;
  case Cmp::Ne:
    res = x != s.constant;
    break;
  case Cmp::Lt:
    res = x < s.constant;
    break;
  case Cmp::Le:
    res = x <= s.constant;
    break;
  case Cmp::Gt:
    res = x > s.constant;
    break;
  case Cmp::Ge:
    res = x >= s.constant;
    break;
  }
  return res ? Tri::True : Tri::False;
}

Tri eval(const TZqLayout &L, const uint8_t *r, const Node &n) {
  switch (n.kind) {
  case Node::Or: {
    Tri out = Tri::False;
    for (const auto &k : n.kids) {
      const Tri t = eval(L, r, *k);
      if (t == Tri::True)
        return Tri::True;
      if (t == Tri::Unknown)
        out = Tri::Unknown;
    }
    return out;
  }
  case Node::And: {
    Tri out = Tri::True;
    for (const auto &k : n.kids) {
      const Tri t = eval(L, r, *k);
      if (t == Tri::False)
        return Tri::False;
      if (t == Tri::Unknown)
        out = Tri::Unknown;
    }
    return out;
  }
  case Node::Not:
    return triNot(eval(L, r, *n.kids[0]));
  case Node::Const:
    return n.constValue;
  case Node::IsNull: {
    const bool isNull = n.a.field >= 0 ? L.IsNull(r, n.a.field) : n.a.isNull;
    return (isNull != n.negate) ? Tri::True : Tri::False;
  }
  case Node::Compare: {
    if (n.slot.nullByte >= 0)
      return evalSlot(n.slot, r);
    const Value x = readOperand(L, r, n.a), y = readOperand(L, r, n.b);
    if (x.null || y.null)
      return Tri::Unknown;
    const int c = compareValues(n.a.domain, x, y, n.caseIns);
    bool res = false;
    switch (n.cmp) {
    case Cmp::Eq:
      res = c == 0;
      break;
    case Cmp::Ne:
      res = c != 0;
      break;
    case Cmp::Lt:
      res = c < 0;
      break;
    case Cmp::Le:
      res = c <= 0;
      break;
    case Cmp::Gt:
      res = c > 0;
      break;
    case Cmp::Ge:
      res = c >= 0;
      break;
    }
    return res ? Tri::True : Tri::False;
  }
  case Node::In: {
    const Value x = readOperand(L, r, n.a);
    if (x.null)
      return Tri::Unknown;
    bool sawNull = false;
    for (const Operand &o : n.list) {
      if (o.isNull) {
        sawNull = true;
        continue;
      }
      if (compareValues(n.a.domain, x, readOperand(L, r, o), n.caseIns) == 0)
        return n.negate ? Tri::False : Tri::True;
    }
    if (sawNull)
      return Tri::Unknown;
    return n.negate ? Tri::True : Tri::False;
  }
  case Node::Like: {
    const Value x = readOperand(L, r, n.a);
    if (x.null)
      return Tri::Unknown;
    const Qt::CaseSensitivity cs = n.caseIns ? Qt::CaseInsensitive : Qt::CaseSensitive;
    bool m = false;
    switch (n.likeMode) {
    case LikeMode::Exact:
      m = x.text.compare(n.pattern, cs) == 0;
      break;
    case LikeMode::Prefix:
      m = x.text.startsWith(n.pattern, cs);
      break;
    case LikeMode::Suffix:
      m = x.text.endsWith(n.pattern, cs);
      break;
    case LikeMode::Contains:
      m = x.text.contains(n.pattern, cs);
      break;
    case LikeMode::General:
      m = wildMatch(x.text, n.pattern, cs);
      break;
    }
    return (m != n.negate) ? Tri::True : Tri::False;
  }
  case Node::Truthy: {
    const Value x = readOperand(L, r, n.a);
    if (x.null)
      return Tri::Unknown;
    switch (n.a.domain) {
    case Domain::Num:
      return cmpNum(x.num, Num{}) != 0 ? Tri::True : Tri::False;
    case Domain::Text:
      return x.text.isEmpty() ? Tri::False : Tri::True;
    default:
      return Tri::True;
    }
  }
  }
  return Tri::False;
}

// ---- parsing

enum class Tok : uint8_t { End, Ident, Str, Number, LParen, RParen, Comma, Op, Minus };

struct Token {
  Tok kind = Tok::End;
  QString text; // identifier (as written), string value, number text, operator
  int pos = 0;
  bool quotedIdent = false;
};

// How deep brackets and NOT may nest: parsing, evaluating and freeing a filter
// recurse that deep, and a hostile text would otherwise exhaust the stack.
constexpr int kMaxNesting = 200;

class Parser {
public:
  Parser(const QString &text, const TZqLayout &layout, bool caseIns)
      : m_text(text), m_layout(layout), m_caseIns(caseIns) {
    tokenize();
  }

  std::unique_ptr<Node> parseAll() {
    if (m_toks.size() == 1)
      fail(QStringLiteral("espressione vuota"));
    auto n = parseOr();
    if (cur().kind != Tok::End)
      fail(QStringLiteral("testo inatteso \"%1\"").arg(cur().text));
    return n;
  }

private:
  [[noreturn]] void fail(const QString &why, int pos = -1) const {
    const int at = pos >= 0 ? pos : (m_i < m_toks.size() ? m_toks[m_i].pos : m_text.size());
    throw EZqError(QStringLiteral("Filtro non valido: \"%1\" (%2, posizione %3)").arg(m_text, why).arg(at + 1));
  }

  void tokenize() {
    const QString &s = m_text;
    const int n = s.size();
    int i = 0;
    while (i < n) {
      const QChar c = s[i];
      if (c.isSpace()) {
        ++i;
        continue;
      }
      Token t;
      t.pos = i;
      if (c == QLatin1Char('\'')) {
        QString v;
        ++i;
        bool closed = false;
        while (i < n) {
          if (s[i] == QLatin1Char('\'')) {
            if (i + 1 < n && s[i + 1] == QLatin1Char('\'')) {
              v += QLatin1Char('\'');
              i += 2;
              continue;
            }
            closed = true;
            ++i;
            break;
          }
          v += s[i++];
        }
        if (!closed)
          fail(QStringLiteral("testo tra apici non chiuso"), t.pos);
        t.kind = Tok::Str;
        t.text = v;
      } else if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
        const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
        const int end = s.indexOf(close, i + 1);
        if (end < 0)
          fail(QStringLiteral("nome di campo non chiuso"), t.pos);
        t.kind = Tok::Ident;
        t.text = s.mid(i + 1, end - i - 1);
        t.quotedIdent = true;
        i = end + 1;
      } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
        int j = i;
        while (j < n && s[j].isDigit())
          ++j;
        if (j < n && s[j] == QLatin1Char('.')) {
          ++j;
          while (j < n && s[j].isDigit())
            ++j;
        }
        if (j < n && (s[j] == QLatin1Char('e') || s[j] == QLatin1Char('E'))) {
          int k = j + 1;
          if (k < n && (s[k] == QLatin1Char('+') || s[k] == QLatin1Char('-')))
            ++k;
          if (k < n && s[k].isDigit()) {
            while (k < n && s[k].isDigit())
              ++k;
            j = k;
          }
        }
        if (j < n && (s[j].isLetter() || s[j] == QLatin1Char('_')))
          fail(QStringLiteral("numero non valido"), t.pos);
        t.kind = Tok::Number;
        t.text = s.mid(i, j - i);
        i = j;
      } else if (c.isLetter() || c == QLatin1Char('_')) {
        int j = i;
        while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_') || s[j] == QLatin1Char('$')))
          ++j;
        t.kind = Tok::Ident;
        t.text = s.mid(i, j - i);
        i = j;
      } else if (c == QLatin1Char('(')) {
        t.kind = Tok::LParen;
        t.text = c;
        ++i;
      } else if (c == QLatin1Char(')')) {
        t.kind = Tok::RParen;
        t.text = c;
        ++i;
      } else if (c == QLatin1Char(',')) {
        t.kind = Tok::Comma;
        t.text = c;
        ++i;
      } else if (c == QLatin1Char('-')) {
        t.kind = Tok::Minus;
        t.text = c;
        ++i;
      } else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('!')) {
        QString op = c;
        if (i + 1 < n && (s[i + 1] == QLatin1Char('=') || (c == QLatin1Char('<') && s[i + 1] == QLatin1Char('>'))))
          op += s[i + 1];
        if (op == QLatin1String("!"))
          fail(QStringLiteral("operatore non valido"), t.pos);
        t.kind = Tok::Op;
        t.text = op;
        i += op.size();
      } else {
        fail(QStringLiteral("carattere inatteso '%1'").arg(c), t.pos);
      }
      m_toks.push_back(t);
    }
    Token end;
    end.pos = n;
    m_toks.push_back(end);
  }

  const Token &cur() const { return m_toks[m_i]; }
  bool isKeyword(const Token &t, const char *kw) const {
    return t.kind == Tok::Ident && !t.quotedIdent && t.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
  }
  bool acceptKeyword(const char *kw) {
    if (isKeyword(cur(), kw)) {
      ++m_i;
      return true;
    }
    return false;
  }

  std::unique_ptr<Node> parseOr() {
    auto left = parseAnd();
    if (!isKeyword(cur(), "OR"))
      return left;
    auto n = std::make_unique<Node>(Node::Or);
    n->kids.push_back(std::move(left));
    while (acceptKeyword("OR"))
      n->kids.push_back(parseAnd());
    return n;
  }

  std::unique_ptr<Node> parseAnd() {
    auto left = parseNot();
    if (!isKeyword(cur(), "AND"))
      return left;
    auto n = std::make_unique<Node>(Node::And);
    n->kids.push_back(std::move(left));
    while (acceptKeyword("AND"))
      n->kids.push_back(parseNot());
    return n;
  }

  struct Nesting {
    explicit Nesting(Parser &p) : m_p(p) {
      if (++m_p.m_nesting > kMaxNesting)
        m_p.fail(QStringLiteral("condizioni annidate oltre %1 livelli").arg(kMaxNesting));
    }
    ~Nesting() { --m_p.m_nesting; }
    Parser &m_p;
  };

  std::unique_ptr<Node> parseNot() {
    if (acceptKeyword("NOT")) {
      Nesting guard(*this);
      auto n = std::make_unique<Node>(Node::Not);
      n->kids.push_back(parseNot());
      return n;
    }
    return parsePrimary();
  }

  bool isReserved(const Token &t) const {
    static const char *words[] = {"AND", "OR", "NOT", "IS", "IN", "LIKE"};
    for (const char *w : words)
      if (isKeyword(t, w))
        return true;
    return false;
  }

  Operand parseOperand() {
    const Token t = cur();
    Operand o;
    if (t.kind == Tok::Minus) {
      ++m_i;
      if (cur().kind != Tok::Number)
        fail(QStringLiteral("numero atteso dopo '-'"));
      o = numberConst(QLatin1Char('-') + cur().text, cur().pos);
      ++m_i;
      return o;
    }
    switch (t.kind) {
    case Tok::Number:
      ++m_i;
      return numberConst(t.text, t.pos);
    case Tok::Str:
      ++m_i;
      o.domain = Domain::Text;
      o.text = t.text;
      return o;
    case Tok::Ident: {
      if (!t.quotedIdent) {
        if (isKeyword(t, "NULL")) {
          ++m_i;
          o.isNull = true;
          return o;
        }
        if (isKeyword(t, "TRUE") || isKeyword(t, "FALSE")) {
          ++m_i;
          o.domain = Domain::Num;
          o.num = {NumKind::Int, isKeyword(t, "TRUE") ? 1 : 0, 0};
          return o;
        }
        if (isReserved(t))
          fail(QStringLiteral("valore o campo atteso"));
      }
      const int f = m_layout.IndexOf(t.text);
      if (f < 0)
        fail(QStringLiteral("campo \"%1\" inesistente").arg(t.text));
      if (m_layout.stored[f] < 0)
        fail(QStringLiteral("il campo calcolato \"%1\" non è utilizzabile").arg(t.text));
      o.field = f;
      o.domain = domainOf(m_layout.defs[f].type);
      if (o.domain == Domain::None)
        fail(QStringLiteral("il campo \"%1\" non è utilizzabile").arg(t.text));
      ++m_i;
      return o;
    }
    default:
      fail(cur().kind == Tok::End ? QStringLiteral("fine inattesa") : QStringLiteral("valore o campo atteso"));
    }
  }

  Operand numberConst(const QString &text, int pos) {
    Operand o;
    o.domain = Domain::Num;
    bool ok = false;
    const qlonglong i = text.toLongLong(&ok);
    if (ok) {
      o.num = {NumKind::Int, i, 0};
      return o;
    }
    Currency c;
    if (!text.contains(QLatin1Char('e'), Qt::CaseInsensitive) && Currency::tryParse(text, c)) {
      o.num = {NumKind::Cur, c.raw(), 0};
      return o;
    }
    const double d = text.toDouble(&ok);
    if (!ok)
      fail(QStringLiteral("numero non valido"), pos);
    o.num = {NumKind::Dbl, 0, d};
    return o;
  }

  // A constant brought into the domain of the other side of a comparison.
  void coerce(Operand &c, Domain target, int pos) {
    if (c.field >= 0 || c.isNull || c.domain == target)
      return;
    if (target == Domain::Time && c.domain == Domain::Text) {
      QDateTime dt = QDateTime::fromString(c.text.trimmed(), Qt::ISODate);
      if (!dt.isValid())
        dt = QDateTime::fromString(c.text.trimmed(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
      if (!dt.isValid())
        dt = QDateTime::fromString(c.text.trimmed(), QStringLiteral("yyyy-MM-dd hh:mm"));
      if (!dt.isValid()) {
        QDate d = QDate::fromString(c.text.trimmed(), QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid())
          d = QDate::fromString(c.text.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (d.isValid())
          dt = QDateTime(d, QTime(0, 0));
      }
      if (!dt.isValid())
        fail(QStringLiteral("data non valida '%1'").arg(c.text), pos);
      c.time = zqDateTimeToRaw(dt);
      c.domain = Domain::Time;
      return;
    }
    if (target == Domain::Num && c.domain == Domain::Text) {
      const QString t = c.text.trimmed();
      if (t.isEmpty())
        fail(QStringLiteral("numero non valido ''"), pos);
      bool ok = false;
      const qlonglong i = t.toLongLong(&ok);
      if (ok) {
        c.num = {NumKind::Int, i, 0};
      } else {
        Currency cur;
        if (Currency::tryParse(t, cur)) {
          c.num = {NumKind::Cur, cur.raw(), 0};
        } else {
          const double d = t.toDouble(&ok);
          if (!ok)
            fail(QStringLiteral("numero non valido '%1'").arg(c.text), pos);
          c.num = {NumKind::Dbl, 0, d};
        }
      }
      c.domain = Domain::Num;
      return;
    }
    if (target == Domain::Text && c.domain == Domain::Num) {
      switch (c.num.kind) {
      case NumKind::Int:
        c.text = QString::number(c.num.v);
        break;
      case NumKind::Cur: {
        QString s = Currency::fromRaw(c.num.v).toString(4);
        while (s.endsWith(QLatin1Char('0')))
          s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
          s.chop(1);
        c.text = s;
        break;
      }
      case NumKind::Dbl:
        c.text = QString::number(c.num.d, 'g', 15);
        break;
      }
      c.domain = Domain::Text;
      return;
    }
    fail(QStringLiteral("tipi non confrontabili"), pos);
  }

  // Node::Slot for a comparison of a field with a constant already brought
  // into the field's domain.
  void compileSlot(Node &n) const {
    const bool fieldLeft = n.a.field >= 0 && n.b.field < 0;
    if (!fieldLeft && !(n.b.field >= 0 && n.a.field < 0))
      return;
    const Operand &f = fieldLeft ? n.a : n.b;
    const Operand &c = fieldLeft ? n.b : n.a;
    Node::Slot s;
    switch (m_layout.defs[f.field].type) {
    case TZqFieldType::Integer:
    case TZqFieldType::Boolean:
      // cmpNum scales a 32-bit whole number to an amount's units exactly.
      s.width = m_layout.defs[f.field].type == TZqFieldType::Integer ? 4 : 1;
      if (c.domain != Domain::Num || c.num.kind == NumKind::Dbl)
        return;
      s.scale = c.num.kind == NumKind::Cur ? Currency::Scale : 1;
      s.constant = c.num.v;
      break;
    case TZqFieldType::LargeInt:
      s.width = 8;
      if (c.domain != Domain::Num || c.num.kind != NumKind::Int)
        return;
      s.constant = c.num.v;
      break;
    case TZqFieldType::Currency:
      s.width = 8;
      if (c.domain != Domain::Num || c.num.kind == NumKind::Dbl)
        return;
      if (c.num.kind == NumKind::Int) {
        // Beyond this cmpNum compares as doubles.
        if (std::llabs(c.num.v) >= 900000000000000LL)
          return;
        s.constant = c.num.v * Currency::Scale;
      } else {
        s.constant = c.num.v;
      }
      break;
    case TZqFieldType::Date:
    case TZqFieldType::DateTime:
      if (c.domain != Domain::Time)
        return;
      s.width = m_layout.defs[f.field].type == TZqFieldType::Date ? 4 : 8;
      s.scale = m_layout.defs[f.field].type == TZqFieldType::Date ? 86400000LL : 1;
      s.constant = c.time;
      break;
    default:
      return;
    }
    s.cmp = n.cmp;
    if (!fieldLeft) {
      // "5 < F" asks what "F > 5" asks.
      switch (n.cmp) {
      case Cmp::Lt:
        s.cmp = Cmp::Gt;
        break;
      case Cmp::Le:
        s.cmp = Cmp::Ge;
        break;
      case Cmp::Gt:
        s.cmp = Cmp::Lt;
        break;
      case Cmp::Ge:
        s.cmp = Cmp::Le;
        break;
      default:
        break;
      }
    }
    const int stored = m_layout.stored[f.field];
    s.nullByte = stored >> 3;
    s.nullMask = uint8_t(1u << (stored & 7));
    s.offset = m_layout.offset[f.field];
    n.slot = s;
  }

  std::unique_ptr<Node> parsePrimary() {
    if (cur().kind == Tok::LParen) {
      Nesting guard(*this);
      ++m_i;
      auto n = parseOr();
      if (cur().kind != Tok::RParen)
        fail(QStringLiteral("')' attesa"));
      ++m_i;
      return n;
    }
    const int leftPos = cur().pos;
    Operand left = parseOperand();

    if (acceptKeyword("IS")) {
      auto n = std::make_unique<Node>(Node::IsNull);
      n->negate = acceptKeyword("NOT");
      if (!acceptKeyword("NULL"))
        fail(QStringLiteral("NULL atteso dopo IS"));
      n->a = left;
      return n;
    }
    bool negate = false;
    if (isKeyword(cur(), "NOT") && (isKeyword(m_toks[m_i + 1], "IN") || isKeyword(m_toks[m_i + 1], "LIKE"))) {
      negate = true;
      ++m_i;
    }
    if (acceptKeyword("IN")) {
      if (left.domain == Domain::None)
        fail(QStringLiteral("campo atteso prima di IN"), leftPos);
      if (cur().kind != Tok::LParen)
        fail(QStringLiteral("'(' attesa dopo IN"));
      ++m_i;
      auto n = std::make_unique<Node>(Node::In);
      n->negate = negate;
      n->caseIns = m_caseIns;
      while (true) {
        const int pos = cur().pos;
        Operand o = parseOperand();
        if (o.field >= 0)
          fail(QStringLiteral("valore costante atteso nella lista IN"), pos);
        coerce(o, left.domain, pos);
        n->list.push_back(o);
        if (cur().kind == Tok::Comma) {
          ++m_i;
          continue;
        }
        if (cur().kind != Tok::RParen)
          fail(QStringLiteral("')' o ',' attesa"));
        ++m_i;
        break;
      }
      n->a = left;
      return n;
    }
    if (acceptKeyword("LIKE")) {
      if (left.domain != Domain::Text)
        fail(QStringLiteral("LIKE richiede un campo di testo"), leftPos);
      if (cur().kind != Tok::Str)
        fail(QStringLiteral("modello tra apici atteso dopo LIKE"));
      auto n = std::make_unique<Node>(Node::Like);
      n->negate = negate;
      n->caseIns = m_caseIns;
      n->a = left;
      const QString p = cur().text;
      ++m_i;
      const bool hasUnderscore = p.contains(QLatin1Char('_'));
      const QString inner = p.mid(1, p.size() - 2);
      const int percents = p.count(QLatin1Char('%'));
      if (percents == 0 && !hasUnderscore) {
        n->likeMode = LikeMode::Exact;
        n->pattern = p;
      } else if (!hasUnderscore && percents == 1 && p.endsWith(QLatin1Char('%'))) {
        n->likeMode = LikeMode::Prefix;
        n->pattern = p.left(p.size() - 1);
      } else if (!hasUnderscore && percents == 1 && p.startsWith(QLatin1Char('%'))) {
        n->likeMode = LikeMode::Suffix;
        n->pattern = p.mid(1);
      } else if (!hasUnderscore && percents == 2 && p.size() >= 2 && p.startsWith(QLatin1Char('%')) &&
                 p.endsWith(QLatin1Char('%'))) {
        n->likeMode = LikeMode::Contains;
        n->pattern = inner;
      } else {
        n->likeMode = LikeMode::General;
        n->pattern = p;
      }
      return n;
    }
    if (negate)
      fail(QStringLiteral("IN o LIKE atteso dopo NOT"));

    if (cur().kind == Tok::Op) {
      const QString op = cur().text;
      const int opPos = cur().pos;
      ++m_i;
      auto n = std::make_unique<Node>(Node::Compare);
      n->caseIns = m_caseIns;
      if (op == QLatin1String("="))
        n->cmp = Cmp::Eq;
      else if (op == QLatin1String("<>") || op == QLatin1String("!="))
        n->cmp = Cmp::Ne;
      else if (op == QLatin1String("<"))
        n->cmp = Cmp::Lt;
      else if (op == QLatin1String("<="))
        n->cmp = Cmp::Le;
      else if (op == QLatin1String(">"))
        n->cmp = Cmp::Gt;
      else if (op == QLatin1String(">="))
        n->cmp = Cmp::Ge;
      else
        fail(QStringLiteral("operatore non valido"), opPos);
      const int rightPos = cur().pos;
      Operand right = parseOperand();
      if (left.isNull || right.isNull) {
        // Nothing equals NULL: the comparison is never true.
        auto c = std::make_unique<Node>(Node::Const);
        c->constValue = Tri::Unknown;
        return c;
      }
      if (left.field >= 0 && right.field >= 0) {
        if (left.domain != right.domain)
          fail(QStringLiteral("tipi non confrontabili"), opPos);
      } else if (left.field >= 0) {
        coerce(right, left.domain, rightPos);
      } else if (right.field >= 0) {
        coerce(left, right.domain, leftPos);
      } else if (left.domain != right.domain) {
        coerce(right, left.domain, rightPos);
      }
      n->a = left;
      n->b = right;
      compileSlot(*n);
      return n;
    }
    if (cur().kind != Tok::End && cur().kind != Tok::RParen && !isKeyword(cur(), "AND") && !isKeyword(cur(), "OR"))
      fail(QStringLiteral("operatore atteso"));
    // A value alone: a field (true when set and not zero/empty) or TRUE/FALSE.
    if (left.field < 0) {
      if (left.domain == Domain::Num && !left.isNull) {
        auto c = std::make_unique<Node>(Node::Const);
        c->constValue = left.num.v != 0 ? Tri::True : Tri::False;
        return c;
      }
      fail(QStringLiteral("condizione attesa"), leftPos);
    }
    auto n = std::make_unique<Node>(Node::Truthy);
    n->a = left;
    return n;
  }

  QString m_text;
  const TZqLayout &m_layout;
  bool m_caseIns;
  std::vector<Token> m_toks;
  size_t m_i = 0;
  int m_nesting = 0;
};

} // namespace

TZqFilterExpr::~TZqFilterExpr() = default;

namespace {

// Compiled filters by layout shape, letter-case option and text. Screens and
// calculation loops set the same few texts over and over.
struct CacheKey {
  int64_t shape;
  bool caseIns;
  std::u16string text;
  bool operator==(const CacheKey &o) const { return shape == o.shape && caseIns == o.caseIns && text == o.text; }
};
struct CacheKeyHash {
  size_t operator()(const CacheKey &k) const {
    uint64_t h = 1469598103934665603ull ^ uint64_t(k.shape) ^ (k.caseIns ? 0x9e3779b97f4a7c15ull : 0);
    for (char16_t c : k.text) {
      h ^= c;
      h *= 1099511628211ull;
    }
    return size_t(h);
  }
};
constexpr size_t kMaxCached = 4096;

} // namespace

std::unique_ptr<TZqFilterExpr> TZqFilterExpr::Parse(const QString &text, const TZqLayout &layout,
                                                    bool caseInsensitive) {
  static std::mutex lock;
  static std::unordered_map<CacheKey, std::shared_ptr<const Node>, CacheKeyHash> cache;
  CacheKey key{layout.ShapeId(), caseInsensitive,
               std::u16string(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size()))};
  std::unique_ptr<TZqFilterExpr> e(new TZqFilterExpr);
  e->m_layout = &layout;
  {
    std::lock_guard<std::mutex> guard(lock);
    if (auto it = cache.find(key); it != cache.end()) {
      e->m_root = it->second;
      return e;
    }
  }
  Parser p(text, layout, caseInsensitive);
  std::shared_ptr<const Node> root = p.parseAll(); // a text that does not parse is not kept
  {
    std::lock_guard<std::mutex> guard(lock);
    if (cache.size() >= kMaxCached)
      cache.clear();
    cache.emplace(std::move(key), root);
  }
  e->m_root = std::move(root);
  return e;
}

bool TZqFilterExpr::Matches(const uint8_t *record) const {
  const Node &root = *m_root;
  if (root.slot.nullByte >= 0)
    return evalSlot(root.slot, record) == Tri::True;
  return eval(*m_layout, record, root) == Tri::True;
}
