#ifndef SCENARIO_H
#define SCENARIO_H

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport {

// Building blocks of scenarios of the emulated world (platform/brennic/scenarios/example.json has
// every key): a receiver of class kHz with the mouse it is paired with (empty: none), a mouse of a
// model; extra is appended to the JSON object as it stands.
QString receiver(const QString& id, int kHz, const QString& mouse, const QString& extra = QString());
QString mouse(const QString& id, int model, const QString& extra = QString());
QByteArray world(const QStringList& receivers, const QStringList& mice);

// A fresh emulated world from scenario (empty: the built-in default); a scenario that does not
// load ends the test program.
void loadWorld(const QByteArray& scenario = QByteArray());

} // namespace testsupport

#endif
