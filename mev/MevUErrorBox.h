#pragma once
// What the application's error box says for an exception that escaped an event
// handler: the message, and for database and run-time errors the name of the
// last named statement run, so that the office can report where it failed.

#include <QString>
#include <exception>

class TMevErrorBox {
public:
  // The text of the box; empty for the silent abort (no box at all).
  static QString Text(const std::exception_ptr &error);
  // Shows the box (error icon, OK) through the framework's message box,
  // falling back to a plain dialog when that fails. Never throws.
  static void Show(const std::exception_ptr &error);
  // The message of any exception.
  static QString Message(const std::exception_ptr &error);
};
