#!/bin/sh
# Screenshot of every notice on the built application folder under a virtual display.
# Usage: tests/widgets/show-notices.sh <build folder> <output.png> [language row]
set -eu
. "$(dirname "$0")/../../tools/screenshot.sh"
gallery_shot "$1" "$2" "" 1280x800x24 2 NoticeGallery "${3:-0}"
