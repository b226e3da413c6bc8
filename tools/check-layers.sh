#!/usr/bin/env bash
# Fails when a file of a code folder includes a header of a folder that is not below its own. The
# layers are the add_subdirectory lines under "# Layers" in the top CMakeLists.txt, bottom to top;
# a header belongs to the layer folder that holds it (platform/brennic counts as platform).
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t layers < <(sed -n '/^# Layers/,/^$/s/^add_subdirectory(\(.*\))$/\1/p' CMakeLists.txt)
if ((${#layers[@]} == 0)); then
    echo "check-layers: no layer list under '# Layers' in CMakeLists.txt" >&2
    exit 1
fi

tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
declare -A level owner
status=0
for i in "${!layers[@]}"; do
    level[${layers[$i]}]=$i
    while IFS= read -r header; do
        name=${header##*/}
        if [[ -n ${owner[$name]:-} && ${owner[$name]} != "${layers[$i]}" ]]; then
            echo "check-layers: $name is in ${owner[$name]}/ and ${layers[$i]}/" >&2
            status=1
        fi
        owner[$name]=${layers[$i]}
    done < <(find "${layers[$i]}" -name '*.h')
done

# Every quoted include of every layer folder, as "<folder> <file> <header name>".
for folder in "${layers[@]}"; do
    grep -rH --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$folder" |
        sed 's|^\([^:]*\):[^"]*"\([^"]*/\)\{0,1\}\([^"/]*\)".*$|'"$folder"' \1 \3|' || true
done >"$tmp"
while read -r folder file name; do
    holder=${owner[$name]:-}
    # Headers of no layer (the generated forms, ui_*.h) are the compiler's to check.
    [[ -z $holder || $holder == "$folder" ]] && continue
    if ((level[$holder] > level[$folder])); then
        echo "$file includes $name of $holder/, a layer above $folder/" >&2
        status=1
    fi
done <"$tmp"

if ((status == 0)); then
    echo "check-layers: ${#layers[@]} layers, no include goes up (${layers[*]})"
fi
exit "$status"
