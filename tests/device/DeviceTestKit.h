#ifndef DEVICETESTKIT_H
#define DEVICETESTKIT_H

// What the session tests add to the shared fixture (TestSupport.h).
class Worker;

namespace devicetest {

// A fresh per-user folder and an application folder holding the session tests' catalogue: three
// models, Drive1 (MID 17: KeyParam3 is a key sequence, long range and receiver light defaults 1
// and 2), Drive2 (MID 18: no key sequence) and Drive3 (MID 17 again). Call before anything reads
// the catalogue. Messages of other threads are logged on the GUI thread from then on.
void prepareFolders();

// The one session object of a test program: like the program's, it lives until the process ends.
Worker& sessionWorker();
// Puts the session object back to how its construction leaves it (no pass running).
void resetWorker(Worker& worker);

// Waits for the pass to end while the event loop delivers what it emits to the pages. The limit
// only catches a hung pass (every pass ends: its blocking emits are delivered here, a request made
// meanwhile runs one more pass, no loop of them): it is no timing assert and is generous, as a
// pass under ThreadSanitizer on a fully loaded machine takes several seconds.
bool waitForPass(Worker& worker, int timeoutMs = 60000);

} // namespace devicetest

#endif
