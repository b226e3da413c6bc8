#!/bin/sh
# Screenshot of the configuration window on the sensor page on the built application folder under a
# virtual display. Usage: tests/sensor/show-sensor-page.sh <build folder> <output.png> [language row]
#        [display number] [shown|performance]
set -eu
. "$(dirname "$0")/../../tools/screenshot.sh"
gallery_shot "$1" "$2" "${4:-}" 1100x760x24 2 SensorPageGallery "${3:-0}" "${5:-shown}"
