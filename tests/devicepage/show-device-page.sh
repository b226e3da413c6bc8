#!/bin/sh
# Screenshot of the device page on the built application folder under a virtual display.
# Usage: tests/devicepage/show-device-page.sh <build folder> <output.png> [world] [language row]
set -eu
. "$(dirname "$0")/../../tools/screenshot.sh"
gallery_shot "$1" "$2" "" 1280x800x24 2 DevicePageGallery "${3:-default}" "${4:-0}"
