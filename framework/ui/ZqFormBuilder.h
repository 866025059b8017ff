#pragma once
// Builds window layouts in code, one way for every window: a column of blocks,
// each a form of labelled fields, a row of widgets or a bar of buttons.
//
//   TZqFormBuilder b(this);
//   b.Field(QStringLiteral("Utente"), edUser);
//   b.Row({btA, btB});
//   b.Stretch();

#include <QList>
#include <QString>

class QBoxLayout;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

class TZqFormBuilder {
public:
  // Lays out `parent` top to bottom (or continues its vertical layout).
  explicit TZqFormBuilder(QWidget *parent);
  // Lays out into an existing layout.
  explicit TZqFormBuilder(QBoxLayout *layout);

  // A labelled field; consecutive fields share one form block.
  TZqFormBuilder &Field(const QString &label, QWidget *field);
  // A widget on its own line, full width.
  TZqFormBuilder &Add(QWidget *widget, int stretch = 0);
  // Widgets side by side (nullptr entries become flexible space).
  QHBoxLayout *Row(const QList<QWidget *> &widgets);
  // A bar of buttons aligned right.
  QHBoxLayout *Buttons(const QList<QPushButton *> &buttons);
  // A bold title line.
  QLabel *Title(const QString &text);
  TZqFormBuilder &Stretch();
  QVBoxLayout *Layout() const { return m_layout; }

private:
  QVBoxLayout *m_layout;
  QFormLayout *m_form = nullptr; // current form block
};
