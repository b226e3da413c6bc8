#!/bin/sh
# Screenshot of the lighting page on the built application folder under a virtual display.
# Usage: tests/lighting/show-lighting.sh <build folder> <output.png> [language row] [display] [mode] [list]
set -eu
build=$1
out=$2
row=${3:-0}
server=${4:+-n $4}
mode=${5:-2}
list=${6:-}
MOUSECFG_APP_DIR="$build/bin" XDG_DATA_HOME="$(mktemp -d)" XDG_CONFIG_HOME="$(mktemp -d)" \
    xvfb-run ${server:--a} -s "-screen 0 1360x720x24" sh -c "
        '$build/tests/LightGallery' $row $mode $list &
        gallery=\$!
        sleep 2
        import -window root '$out'
        kill \$gallery
    "
