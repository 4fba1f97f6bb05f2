#pragma once
// The program's message box: a modal QMessageBox with the fixed title,
// answering ShowAppMessage with the platform's button codes.

// Routes every ShowAppMessage to the message box (1 = OK, 6 = Yes, 7 = No).
void InstallMessageBoxSink();

// From now on every message, plain ones included, is written to standard
// error and answered as its default button would be, without waiting: for
// the end of the program on a logout or shutdown, when nobody may be there
// to answer. A box open now is left to the event loop that ends it.
void StopWaitingForMessageAnswers();
