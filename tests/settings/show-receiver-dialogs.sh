#!/bin/sh
# Screenshot of a repair-dialog view or a member dialog of the settings page under a virtual display.
# Usage: tests/settings/show-receiver-dialogs.sh <build folder> <output.png> <view> [language row] [display]
set -eu
build=$1
out=$2
view=$3
row=${4:-0}
server=${5:+-n $5}
MOUSECFG_APP_DIR="$build/bin" XDG_DATA_HOME="$(mktemp -d)" XDG_CONFIG_HOME="$(mktemp -d)" \
    xvfb-run ${server:--a} -s "-screen 0 700x380x24" sh -c "
        '$build/tests/ReceiverGallery' $view $row &
        gallery=\$!
        sleep 2
        import -window root '$out'
        kill \$gallery
    "
