#!/bin/sh
# Screenshot of the button page's key dialogs and notices on the built application folder under a
# virtual display. Usage: tests/buttons/show-button-dialogs.sh <build folder> <output.png>
#        [language row] [display]
set -eu
. "$(dirname "$0")/../../tools/screenshot.sh"
gallery_shot "$1" "$2" "${4:-}" 960x360x24 2 ButtonDialogsGallery "${3:-0}"
