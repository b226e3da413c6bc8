#!/bin/sh
# Screenshot of the device page on the built application folder under a virtual display.
# Usage: tests/devicepage/show-device-page.sh <build folder> <output.png> [world] [language row]
set -eu
build=$1
out=$2
scenario=${3:-default}
row=${4:-0}
MOUSECFG_APP_DIR="$build/bin" XDG_DATA_HOME="$(mktemp -d)" XDG_CONFIG_HOME="$(mktemp -d)" \
    xvfb-run -a -s "-screen 0 1280x800x24" sh -c "
        '$build/tests/DevicePageGallery' $scenario $row &
        gallery=\$!
        sleep 2
        import -window root '$out'
        kill \$gallery
    "
