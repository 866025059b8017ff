#pragma once
// Progress of a long job: a title, the current operation followed by " (n su m)",
// and a stop request that ends the job with the user-abort exception. The engine
// reports through this interface; the program shows it as a window.

#include <QString>
#include <functional>

class TZqWait {
public:
  virtual ~TZqWait() = default;
  virtual void Show() {}
  virtual void Hide() {}
  virtual void SetTitolo(const QString &title) { m_title = title; }
  virtual void SetOperazione(const QString &operation);
  virtual void InitProgressBar(int maximum);
  // One step done; raises the user-abort exception when stop was pressed.
  virtual void StepProgressBar();
  // Asks the running job to stop at its next step.
  void RequestStop() { m_stopRequested = true; }
  bool StopRequested() const { return m_stopRequested; }

  QString Title() const { return m_title; }
  QString Operation() const { return m_operation; }
  int Position() const { return m_position; }
  int Maximum() const { return m_maximum; }
  // "Operazione (3 su 10)" while a bar is running, the operation alone otherwise.
  QString OperationText() const;

protected:
  virtual void Refresh() {}
  QString m_title, m_operation;
  int m_position = 0, m_maximum = 0;
  bool m_stopRequested = false;
};

// The wait window of the program (a silent one when no window is installed).
TZqWait *fmZqWait();
void zqSetWait(TZqWait *wait);
// How a stop is raised: the shared units install their user-abort exception.
void zqSetUserAbortRaiser(std::function<void()> raiser);
[[noreturn]] void zqRaiseUserAbort();
