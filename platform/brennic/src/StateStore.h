#ifndef BRENNIC_STATESTORE_H
#define BRENNIC_STATESTORE_H

// What the emulated devices keep between runs (a real mouse keeps its configuration): per mouse
// its four images, current profile, version, generation and boot mode; per receiver its version,
// boot mode, light, long range and paired mouse. Saved as JSON in the per-user data folder.
#include "World.h"

#include <QByteArray>
#include <QString>

namespace brennic {

class StateStore
{
public:
    // <GenericDataLocation>/BrennicEmu/state.json, or BRENNIC_STATE_DIR/state.json.
    static QString filePath();

    static QByteArray snapshot(const World& world);
    // Applies a saved state to the devices of the same id and identity; false with a message
    // when the file is not a state file.
    static bool apply(const QByteArray& json, World& world, QString& error);

    static bool write(const QByteArray& json, QString& error);
    static QByteArray read();
    static void remove();
};

} // namespace brennic

#endif
