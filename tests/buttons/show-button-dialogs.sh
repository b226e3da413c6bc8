#!/bin/sh
# Screenshot of the button page's key dialogs and notices on the built application folder under a
# virtual display. Usage: tests/buttons/show-button-dialogs.sh <build folder> <output.png>
#        [language row] [display]
set -eu
build=$1
out=$2
row=${3:-0}
server=${4:+-n $4}
MOUSECFG_APP_DIR="$build/bin" XDG_DATA_HOME="$(mktemp -d)" XDG_CONFIG_HOME="$(mktemp -d)" \
    xvfb-run ${server:--a} -s "-screen 0 960x360x24" sh -c "
        '$build/tests/ButtonDialogsGallery' $row &
        gallery=\$!
        sleep 2
        import -window root '$out'
        kill \$gallery
    "
