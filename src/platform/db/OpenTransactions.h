#pragma once
// Which explicit transactions are open in the process right now. No box,
// question or file dialog should wait while one is: another station's
// write of the rows it holds would wait on the user. The tests' dialog
// service records each box shown while one is open.
namespace db {

class Connection;

// Explicit transactions open right now on every connection of the process,
// those of connections that hold across dialogs left out.
int openTransactions();

// `c`'s transaction holds a row on purpose while the user may be asked
// something (a run's reservation that lasts the run, a test's other
// station): it is left out of openTransactions().
void holdsAcrossDialogs(const Connection &c, bool holds = true);

}  // namespace db
