#!/bin/sh
# Screenshot of the option widgets on the built application folder under a virtual display.
# Usage: tests/sensor/show-sensor-widgets.sh <build folder> <output.png> [language row] [display number] [alternatives]
set -eu
. "$(dirname "$0")/../../tools/screenshot.sh"
gallery_shot "$1" "$2" "${4:-}" 1280x800x24 2 SensorWidgetsGallery "${3:-0}" ${5:+"$5"}
