# Sourced by the tests' show-*.sh scripts.
# gallery_shot <build folder> <output.png> <display number or ""> <screen WxHxD> <seconds> <gallery> [argument...]
# Starts build/tests/<gallery> with the arguments on a virtual display with fresh user folders,
# waits the seconds for it to draw, and saves the whole screen as the output.
gallery_shot() {
    build=$1
    out=$2
    if [ -n "$3" ]; then server="-n $3"; else server="-a"; fi
    screen=$4
    wait=$5
    gallery=$6
    shift 6
    arguments=
    for argument in "$@"; do arguments="$arguments '$argument'"; done
    MOUSECFG_APP_DIR="$build/bin" XDG_DATA_HOME="$(mktemp -d)" XDG_CONFIG_HOME="$(mktemp -d)" \
        xvfb-run $server -s "-screen 0 $screen" sh -c "
            '$build/tests/$gallery'$arguments &
            gallery=\$!
            sleep $wait
            import -window root '$out'
            kill \$gallery
        "
}
