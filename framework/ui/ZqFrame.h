#pragma once
// Base of the frames that windows embed: a caption (the host window takes it),
// a tool bar of the frame's actions over the frame's body, actions whose
// shortcuts work while the focus is inside the frame, and a hook that runs
// when the focus enters the frame from outside.
//
// The standard dataset actions (first, prior, next, last, insert, delete,
// edit, post, cancel, refresh) are made by AddDataSetActions on a data source;
// each is enabled only when it can act, so that a shortcut of a disabled
// action does nothing. What an action refuses is shown as the application
// shows errors; it does not travel on.

#include <QKeySequence>
#include <QString>
#include <QWidget>
#include <functional>

class QAction;
class QToolBar;
class QVBoxLayout;
class TZqDataSource;

class TfrZqBase : public QWidget {
  Q_OBJECT
public:
  explicit TfrZqBase(QWidget *parent = nullptr);
  ~TfrZqBase() override;

  QString Caption;
  int HelpContext = 0;

  // The tool bar of the frame's actions (xoaCustom); hidden while empty.
  QToolBar *ToolBar() const { return xoaCustom; }
  // Its rows: the commands that do not fit the frame's width go on to the
  // rows under it, never behind the bar's "»".
  QList<QToolBar *> ToolBars() const { return m_bars; }
  // The row holding the command; null when no row does.
  QToolBar *ToolBarOf(const QAction *action) const;
  // Where descendants lay out their controls.
  QWidget *Body() const { return m_body; }
  QVBoxLayout *BodyLayout() const;

  QAction *AddAction(const QString &name, const QString &caption, const QString &hint, const QKeySequence &shortcut,
                     std::function<void()> run, bool inToolBar = true);
  // Gives an action another handler (a frame's own delete, for instance).
  void SetActionHandler(const QString &name, std::function<void()> run);
  // The action of that name (letter case ignored), null when none.
  QAction *Action(const QString &name) const;
  QList<QAction *> Actions() const { return m_actions; }

  // acFirst ... acRefresh on the source (the frame's data source).
  void AddDataSetActions(TZqDataSource *source);
  // Enables the dataset actions by what the source can do now.
  virtual void UpdateActions();

protected:
  // The focus came into the frame from outside it.
  virtual void FrameEnter() {}
  void resizeEvent(QResizeEvent *event) override;
  void showEvent(QShowEvent *event) override;
  TZqDataSource *m_actionSource = nullptr;

private:
  void focusChanged(QWidget *old, QWidget *now);
  void wrapToolBar();
  QToolBar *newRow();
  QToolBar *xoaCustom;
  QList<QToolBar *> m_bars;
  bool m_wrapping = false;
  QWidget *m_body = nullptr;
  QList<QAction *> m_actions;
};
