// Report expressions: the reader of their text (tokens, then a parser by
// precedence that builds the tree of nodes) and the compiled expression.
#include "ZqRptExpr.h"
#include "ZqRptExprNodes.h"

#include <QRegularExpression>

namespace zqrpt {

namespace {

enum class RptTok { End, Number, String, Ident, Quoted, Bracket, Symbol };

struct RptToken {
  RptTok kind = RptTok::End;
  QString text; // symbol, identifier, string content
  int pos = 0;
};

// How deep brackets, signs, NOT and function calls may nest, and how long a
// chain of operators may grow: both set how deep evaluation recurses, and past
// them a hostile text would exhaust the stack.
constexpr int kMaxRptNesting = 200;
constexpr int kMaxTreeDepth = 1000;

class RptExprParser {
public:
  RptExprParser(const QString &text, TZqRptBinder *binder) : m_text(text), m_binder(binder) { tokenize(); }

  NodePtr parseAll() {
    NodePtr n = parseOr();
    if (cur().kind != RptTok::End)
      error(QStringLiteral("testo inatteso \"%1\"").arg(m_text.mid(cur().pos).left(20)));
    return n;
  }
  QStringList variables;

private:
  struct SyntaxError {
    QString what;
  };
  [[noreturn]] void error(const QString &what) { throw SyntaxError{what}; }
  // Too deep to be anything but an error: never read as a variable's name.
  [[noreturn]] void tooDeep(const QString &what) {
    throw EZqError(QStringLiteral("Espressione non valida \"%1\": %2").arg(m_text, what));
  }

public:
  // Parses; syntax problems become EZqError naming the text.
  static NodePtr parse(const QString &text, TZqRptBinder *binder, QStringList &vars, bool &syntaxFailed,
                       QString &what) {
    syntaxFailed = false;
    try {
      RptExprParser p(text, binder);
      NodePtr n = p.parseAll();
      vars = p.variables;
      return n;
    } catch (const SyntaxError &e) {
      syntaxFailed = true;
      what = e.what;
      return nullptr;
    }
  }

private:
  const RptToken &cur() const { return m_tokens[m_pos]; }
  bool isSym(const char *s) const { return cur().kind == RptTok::Symbol && cur().text == QLatin1String(s); }
  bool isWord(const char *w) const {
    return cur().kind == RptTok::Ident && cur().text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
  }
  void expectSym(const char *s) {
    if (!isSym(s))
      error(QStringLiteral("atteso \"%1\"").arg(QLatin1String(s)));
    ++m_pos;
  }

  static bool identStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
  static bool identChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#'); }

  void tokenize() {
    const int n = m_text.size();
    int i = 0;
    while (i < n) {
      const QChar c = m_text[i];
      if (c.isSpace()) {
        ++i;
        continue;
      }
      RptToken t;
      t.pos = i;
      if (c.isDigit()) {
        int j = i;
        while (j < n && m_text[j].isDigit())
          ++j;
        if (j + 1 < n && m_text[j] == QLatin1Char('.') && m_text[j + 1].isDigit()) {
          ++j;
          while (j < n && m_text[j].isDigit())
            ++j;
        }
        t.kind = RptTok::Number;
        t.text = m_text.mid(i, j - i);
        i = j;
      } else if (c == QLatin1Char('\'')) {
        QString s;
        int j = i + 1;
        for (;;) {
          if (j >= n)
            error(QStringLiteral("testo tra apici non chiuso"));
          if (m_text[j] == QLatin1Char('\'')) {
            if (j + 1 < n && m_text[j + 1] == QLatin1Char('\'')) {
              s += QLatin1Char('\'');
              j += 2;
              continue;
            }
            break;
          }
          s += m_text[j++];
        }
        t.kind = RptTok::String;
        t.text = s;
        i = j + 1;
      } else if (c == QLatin1Char('"')) {
        const int end = m_text.indexOf(QLatin1Char('"'), i + 1);
        if (end < 0)
          error(QStringLiteral("nome tra virgolette non chiuso"));
        t.kind = RptTok::Quoted;
        t.text = m_text.mid(i + 1, end - i - 1);
        i = end + 1;
      } else if (c == QLatin1Char('[')) {
        const int end = m_text.indexOf(QLatin1Char(']'), i + 1);
        if (end < 0)
          error(QStringLiteral("parentesi quadra non chiusa"));
        t.kind = RptTok::Bracket;
        t.text = m_text.mid(i + 1, end - i - 1).trimmed();
        i = end + 1;
      } else if (identStart(c)) {
        int j = i;
        while (j < n && identChar(m_text[j]))
          ++j;
        t.kind = RptTok::Ident;
        t.text = m_text.mid(i, j - i);
        i = j;
      } else {
        static const char *const two[] = {"<>", "<=", ">="};
        t.kind = RptTok::Symbol;
        t.text = QString(c);
        for (const char *s : two)
          if (m_text.mid(i, 2) == QLatin1String(s))
            t.text = QLatin1String(s);
        if (!QStringLiteral("+-*/(),.=<>").contains(c))
          error(QStringLiteral("carattere inatteso \"%1\"").arg(c));
        i += t.text.size();
      }
      m_tokens.push_back(t);
    }
    RptToken end;
    end.pos = n;
    m_tokens.push_back(end);
  }

  struct Nesting {
    explicit Nesting(RptExprParser &p) : m_p(p) {
      if (++m_p.m_nesting > kMaxRptNesting)
        m_p.tooDeep(QStringLiteral("espressione annidata oltre %1 livelli").arg(kMaxRptNesting));
    }
    ~Nesting() { --m_p.m_nesting; }
    RptExprParser &m_p;
  };

  NodePtr checked(NodePtr n) {
    if (n->Depth() > kMaxTreeDepth)
      tooDeep(QStringLiteral("espressione con oltre %1 operazioni concatenate").arg(kMaxTreeDepth));
    return n;
  }

  NodePtr parseOr() {
    NodePtr l = parseAnd();
    while (isWord("OR")) {
      ++m_pos;
      l = checked(std::make_unique<BinaryNode>(Op::Or, std::move(l), parseAnd()));
    }
    return l;
  }
  NodePtr parseAnd() {
    NodePtr l = parseNot();
    while (isWord("AND")) {
      ++m_pos;
      l = checked(std::make_unique<BinaryNode>(Op::And, std::move(l), parseNot()));
    }
    return l;
  }
  NodePtr parseNot() {
    if (isWord("NOT")) {
      Nesting guard(*this);
      ++m_pos;
      return std::make_unique<NotNode>(parseNot());
    }
    return parseCompare();
  }
  NodePtr parseCompare() {
    NodePtr l = parseAdd();
    static const std::pair<const char *, Op> ops[] = {{"=", Op::Eq},  {"<>", Op::Ne}, {"<", Op::Lt},
                                                      {"<=", Op::Le}, {">", Op::Gt},  {">=", Op::Ge}};
    for (const auto &[s, op] : ops)
      if (isSym(s)) {
        ++m_pos;
        return checked(std::make_unique<BinaryNode>(op, std::move(l), parseAdd()));
      }
    return l;
  }
  NodePtr parseAdd() {
    NodePtr l = parseMul();
    for (;;) {
      if (isSym("+")) {
        ++m_pos;
        l = checked(std::make_unique<BinaryNode>(Op::Add, std::move(l), parseMul()));
      } else if (isSym("-")) {
        ++m_pos;
        l = checked(std::make_unique<BinaryNode>(Op::Sub, std::move(l), parseMul()));
      } else {
        return l;
      }
    }
  }
  NodePtr parseMul() {
    NodePtr l = parseUnary();
    for (;;) {
      Op op;
      if (isSym("*"))
        op = Op::Mul;
      else if (isSym("/"))
        op = Op::Div;
      else if (isWord("DIV"))
        op = Op::IntDiv;
      else if (isWord("MOD"))
        op = Op::Mod;
      else
        return l;
      ++m_pos;
      l = checked(std::make_unique<BinaryNode>(op, std::move(l), parseUnary()));
    }
  }
  NodePtr parseUnary() {
    if (isSym("-")) {
      Nesting guard(*this);
      ++m_pos;
      return std::make_unique<NegNode>(parseUnary());
    }
    if (isSym("+")) {
      Nesting guard(*this);
      ++m_pos;
      return parseUnary();
    }
    return parsePrimary();
  }

  NodePtr variable(const QString &name) {
    if (!variables.contains(name.toUpper()))
      variables << name.toUpper();
    return std::make_unique<VarNode>(name);
  }

  NodePtr parsePrimary() {
    const RptToken t = cur();
    switch (t.kind) {
    case RptTok::End:
      error(QStringLiteral("espressione incompleta"));
    case RptTok::Number: {
      ++m_pos;
      if (!t.text.contains(QLatin1Char('.'))) {
        bool ok = false;
        const qint64 v = t.text.toLongLong(&ok);
        if (ok)
          return std::make_unique<ConstNode>(v);
        return std::make_unique<ConstNode>(t.text.toDouble());
      }
      const int decimals = t.text.size() - t.text.indexOf(QLatin1Char('.')) - 1;
      Currency c;
      if (decimals <= 4 && Currency::tryParse(t.text, c))
        return std::make_unique<ConstNode>(QVariant::fromValue(c));
      return std::make_unique<ConstNode>(t.text.toDouble());
    }
    case RptTok::String:
      ++m_pos;
      return std::make_unique<ConstNode>(t.text);
    case RptTok::Bracket:
      ++m_pos;
      if (t.text.isEmpty())
        error(QStringLiteral("nome vuoto tra parentesi quadre"));
      return variable(t.text);
    case RptTok::Quoted:
      error(QStringLiteral("nome \"%1\" senza il dataset").arg(t.text));
    case RptTok::Symbol:
      if (t.text == QLatin1String("(")) {
        Nesting guard(*this);
        ++m_pos;
        NodePtr n = parseOr();
        expectSym(")");
        return n;
      }
      error(QStringLiteral("\"%1\" inatteso").arg(t.text));
    case RptTok::Ident:
      break;
    }
    ++m_pos;
    if (t.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
      return std::make_unique<ConstNode>(true);
    if (t.text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
      return std::make_unique<ConstNode>(false);
    if (isSym(".")) {
      ++m_pos;
      if (cur().kind != RptTok::Ident && cur().kind != RptTok::Quoted && cur().kind != RptTok::Number)
        error(QStringLiteral("atteso il nome di un campo dopo \"%1.\"").arg(t.text));
      const QString field = cur().text;
      ++m_pos;
      if (!m_binder)
        error(QStringLiteral("campi non ammessi qui (%1.%2)").arg(t.text, field));
      return std::make_unique<FieldNode>(m_binder->BindField(t.text, field));
    }
    if (isSym("("))
      return parseCall(t.text);
    return variable(t.text);
  }

  NodePtr parseCall(const QString &name) {
    Nesting guard(*this);
    expectSym("(");
    std::vector<NodePtr> args;
    QStringList texts;
    if (!isSym(")")) {
      for (;;) {
        const int start = cur().pos;
        args.push_back(parseOr());
        texts << m_text.mid(start, cur().pos - start).trimmed();
        if (isSym(",")) {
          ++m_pos;
          continue;
        }
        break;
      }
    }
    expectSym(")");
    const QString upper = name.toUpper();
    static const std::pair<const char *, TZqRptAggregateKind> aggregates[] = {{"SUM", TZqRptAggregateKind::Sum},
                                                                              {"COUNT", TZqRptAggregateKind::Count},
                                                                              {"AVG", TZqRptAggregateKind::Avg},
                                                                              {"MIN", TZqRptAggregateKind::Min},
                                                                              {"MAX", TZqRptAggregateKind::Max}};
    for (const auto &[aggName, kind] : aggregates) {
      if (upper != QLatin1String(aggName))
        continue;
      // SUM(expression[, band]); COUNT([band]). The band is a name, not a value.
      const bool count = kind == TZqRptAggregateKind::Count;
      const int valueArgs = count ? 0 : 1;
      if (int(args.size()) < valueArgs || int(args.size()) > valueArgs + 1)
        error(QStringLiteral("numero di argomenti errato per %1").arg(upper));
      QString band;
      if (int(args.size()) == valueArgs + 1) {
        band = texts.last();
        if (band.size() >= 2 && band.startsWith(QLatin1Char('\'')) && band.endsWith(QLatin1Char('\'')))
          band = band.mid(1, band.size() - 2);
      }
      if (!m_binder)
        error(QStringLiteral("%1 non ammesso qui").arg(upper));
      std::shared_ptr<const TZqRptExpr> argument;
      if (!count)
        argument = std::make_shared<TZqRptExpr>(std::move(args[0]), texts[0], QStringList());
      return std::make_unique<AggregateNode>(m_binder->BindAggregate(kind, argument, band));
    }
    for (const FnInfo &f : kFunctions) {
      if (upper != QLatin1String(f.name))
        continue;
      if (int(args.size()) < f.minArgs || int(args.size()) > f.maxArgs)
        error(QStringLiteral("numero di argomenti errato per %1").arg(upper));
      return std::make_unique<CallNode>(f.fn, std::move(args));
    }
    return std::make_unique<UserCallNode>(name, std::move(args), texts);
  }

  const QString &m_text;
  TZqRptBinder *m_binder;
  std::vector<RptToken> m_tokens;
  size_t m_pos = 0;
  int m_nesting = 0;
};

} // namespace

} // namespace zqrpt

// ---------------------------------------------------------------- public

QString TZqRptFunctionArgs::Text(int i) const {
  return i >= 0 && i < m_texts.size() ? m_texts[i] : QString();
}

QVariant TZqRptFunctionArgs::Value(int i) const {
  if (i < 0 || i >= Count())
    throw EZqError(QStringLiteral("Argomento %1 mancante").arg(i + 1));
  return m_args[size_t(i)]->Eval(m_ctx);
}

TZqRptExpr::TZqRptExpr(std::unique_ptr<zqrpt::Node> root, QString text, QStringList variables)
    : m_root(std::move(root)), m_text(std::move(text)), m_variables(std::move(variables)) {}

TZqRptExpr::~TZqRptExpr() = default;

std::shared_ptr<TZqRptExpr> TZqRptExpr::Compile(const QString &text, TZqRptBinder *binder) {
  QStringList vars;
  bool failed = false;
  QString what;
  zqrpt::NodePtr root = zqrpt::RptExprParser::parse(text, binder, vars, failed, what);
  if (failed) {
    // "Data stampe": a variable whose name has blanks, written bare.
    static const QRegularExpression words(QStringLiteral("^\\s*[\\w#]+(\\s+[\\w#]+)+\\s*$"));
    if (words.match(text).hasMatch()) {
      const QString name = text.simplified();
      return std::make_shared<TZqRptExpr>(std::make_unique<zqrpt::VarNode>(name), text, QStringList{name.toUpper()});
    }
    throw EZqError(QStringLiteral("Espressione non valida \"%1\": %2").arg(text, what));
  }
  return std::make_shared<TZqRptExpr>(std::move(root), text, vars);
}

QVariant TZqRptExpr::Evaluate(TZqRptEvalContext &ctx) const {
  try {
    return m_root->Eval(ctx);
  } catch (const EZqRangeError &) {
    throw EZqError(QStringLiteral("Valore fuori intervallo nell'espressione \"%1\"").arg(m_text));
  }
}
