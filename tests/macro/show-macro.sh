#!/bin/sh
# Screenshot of the macro page and its dialogs on the built application folder under a virtual
# display. Usage: tests/macro/show-macro.sh <build folder> <output.png> [language row] [display]
#        [shown|recording|menu|emptymenu|choose|import]
set -eu
. "$(dirname "$0")/../../tools/screenshot.sh"
gallery_shot "$1" "$2" "${4:-}" 1360x720x24 2 MacroGallery "${3:-0}" "${5:-shown}"
