#ifndef DEVICEPAGEKIT_H
#define DEVICEPAGEKIT_H

// What the tests of the session's windows add to the shared fixture (TestSupport.h).
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport {
class AppFolder;
}

namespace devicepagetest {

// The hub signals the device page and the opening of a device emit.
extern const QStringList PageSignals;

// A fresh session (testsupport::resetSession) and every flag of the device page, the opening, the
// pairing dialog and the wait dialog at rest; no session object.
void resetWindows(const QByteArray& scenario = QByteArray());

// The device page against the shipped application folder: fresh per-user folders, the shipped
// language files in the tables, row 0, then resetWindows(scenario).
void resetAll(const QByteArray& scenario = QByteArray());

// The pairing, wait-dialog and USB-change tests' application folder: a catalogue of two models,
// Drive1 (MID 17, sensor 3395, eight DPI levels) and Drive2 (MID 18, sensor 3950, five DPI levels),
// the pictures of the dialogs, no bin/; English texts in the pairing and wait dialogs' language
// tables; fresh per-user folders. Call before anything reads the catalogue. Messages of other
// threads are logged on the GUI thread from then on.
void preparePairingFolders();
testsupport::AppFolder& pairingAppFolder();

// Before each pairing test: no USB-change callback of an earlier test, resetWindows(scenario), and
// pairing outcomes in 150 ms, a silent receiver given up after 600 ms.
void resetPairing(const QByteArray& scenario = QByteArray());

} // namespace devicepagetest

#endif
