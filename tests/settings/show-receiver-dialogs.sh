#!/bin/sh
# Screenshot of a repair-dialog view or a member dialog of the settings page under a virtual display.
# Usage: tests/settings/show-receiver-dialogs.sh <build folder> <output.png> <view> [language row] [display]
set -eu
. "$(dirname "$0")/../../tools/screenshot.sh"
gallery_shot "$1" "$2" "${5:-}" 700x380x24 2 ReceiverGallery "$3" "${4:-0}"
