#!/bin/sh
# Screenshot of the macro page and its dialogs on the built application folder under a virtual
# display. Usage: tests/macro/show-macro.sh <build folder> <output.png> [language row] [display]
#        [shown|recording|menu|emptymenu|choose|import]
set -eu
build=$1
out=$2
row=${3:-0}
server=${4:+-n $4}
state=${5:-shown}
MOUSECFG_APP_DIR="$build/bin" XDG_DATA_HOME="$(mktemp -d)" XDG_CONFIG_HOME="$(mktemp -d)" \
    xvfb-run ${server:--a} -s "-screen 0 1360x720x24" sh -c "
        '$build/tests/MacroGallery' $row $state &
        gallery=\$!
        sleep 2
        import -window root '$out'
        kill \$gallery
    "
