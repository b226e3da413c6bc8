#!/bin/sh
# Screenshot of the option widgets on the built application folder under a virtual display.
# Usage: tests/sensor/show-sensor-widgets.sh <build folder> <output.png> [language row] [display number] [alternatives]
set -eu
build=$1
out=$2
row=${3:-0}
if [ -n "${4:-}" ]; then server="-n $4"; else server="-a"; fi
MOUSECFG_APP_DIR="$build/bin" XDG_DATA_HOME="$(mktemp -d)" XDG_CONFIG_HOME="$(mktemp -d)" \
    xvfb-run $server -s "-screen 0 1280x800x24" sh -c "
        '$build/tests/SensorWidgetsGallery' $row ${5:-} &
        gallery=\$!
        sleep 2
        import -window root '$out'
        kill \$gallery
    "
