#!/bin/sh
# Screenshot of every notice on the built application folder under a virtual display.
# Usage: tests/widgets/show-notices.sh <build folder> <output.png> [language row]
set -eu
build=$1
out=$2
row=${3:-0}
MOUSECFG_APP_DIR="$build/bin" XDG_DATA_HOME="$(mktemp -d)" XDG_CONFIG_HOME="$(mktemp -d)" \
    xvfb-run -a -s "-screen 0 1280x800x24" sh -c "
        '$build/tests/NoticeGallery' $row &
        gallery=\$!
        sleep 2
        import -window root '$out'
        kill \$gallery
    "
