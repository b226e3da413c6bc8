#ifndef EDITORFILL_H
#define EDITORFILL_H

#include "FlashDataMap.h"

class SensorDPI;

namespace sensortest {

// Shows image in the editor the way the sensor page fills it, for the open model: sensor name and
// ranges loaded, slider bounds, level colours and values, count, marker and selected level.
// Nothing is written back.
void fillEditor(SensorDPI& editor, const FlashDataMap& image);

} // namespace sensortest

#endif
