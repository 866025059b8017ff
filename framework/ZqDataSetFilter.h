#pragma once
// Text filters of the client dataset, compiled once against the field layout
// and then evaluated straight on the stored records.
//
// Grammar (keywords and field names in any letter case):
//   expr      := and { OR and }
//   and       := not { AND not }
//   not       := NOT not | primary
//   primary   := '(' expr ')' | operand [ cmp operand | IS [NOT] NULL
//                | [NOT] IN '(' const {',' const} ')' | [NOT] LIKE 'pattern' ]
//   cmp       := = | <> | != | < | <= | > | >=
//   operand   := field | [field name] | 'text' ('' for a quote) | number | NULL | TRUE | FALSE
// Dates and date-times are written as texts: 'yyyy-mm-dd', 'yyyy-mm-dd hh:mm:ss'
// (or 'dd/mm/yyyy'). LIKE takes % for any run of characters and _ for one.
// Comparisons with a null value are neither true nor false (as in SQL), so
// "F <> 'x'" leaves out the records where F is null. A field alone is true when
// it holds a non-zero number, a non-empty text or a date.

#include <QString>

#include <cstdint>
#include <memory>

struct TZqLayout;

class TZqFilterExpr {
public:
  ~TZqFilterExpr();
  // EZqError "Filtro non valido: ..." quoting the text when it does not parse
  // or names a field that the layout does not have.
  // The same text over layouts of the same shape is compiled only once.
  static std::unique_ptr<TZqFilterExpr> Parse(const QString &text, const TZqLayout &layout,
                                              bool caseInsensitive = false);
  bool Matches(const uint8_t *record) const;

  struct Node;

private:
  TZqFilterExpr() = default;
  const TZqLayout *m_layout = nullptr;
  std::shared_ptr<const Node> m_root; // shared by the filters of the same text and shape
};
