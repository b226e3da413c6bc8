#!/bin/sh
# Screenshot of the settings page on the built application folder under a virtual display.
# Usage: tests/settings/show-settings.sh <build folder> <output.png> [language row] [display] [light] [list]
set -eu
build=$1
out=$2
row=${3:-0}
server=${4:+-n $4}
shift $(( $# < 4 ? $# : 4 ))
MOUSECFG_APP_DIR="$build/bin" XDG_DATA_HOME="$(mktemp -d)" XDG_CONFIG_HOME="$(mktemp -d)" \
    xvfb-run ${server:--a} -s "-screen 0 1360x720x24" sh -c "
        '$build/tests/SettingsGallery' $row $* &
        gallery=\$!
        sleep 2
        import -window root '$out'
        kill \$gallery
    "
