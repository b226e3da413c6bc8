#!/bin/sh
# Screenshot of the configuration window on the button page on the built application folder under a
# virtual display. Usage: tests/buttons/show-button-page.sh <build folder> <output.png> [language row]
#        [display number] [rest|lists]
set -eu
build=$1
out=$2
row=${3:-0}
if [ -n "${4:-}" ]; then server="-n $4"; else server="-a"; fi
state=${5:-rest}
MOUSECFG_APP_DIR="$build/bin" XDG_DATA_HOME="$(mktemp -d)" XDG_CONFIG_HOME="$(mktemp -d)" \
    xvfb-run $server -s "-screen 0 1100x760x24" sh -c "
        '$build/tests/ButtonPageGallery' $row $state &
        gallery=\$!
        sleep 2
        import -window root '$out'
        kill \$gallery
    "
