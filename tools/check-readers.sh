#!/usr/bin/env bash
# Fails when code outside platform/ opens a file itself: files of the user's and the application
# folder are read through the bounded reader (platform/RegularFile.h, which QSettings too may open
# only after) and written through the one writer (platform/WholeFile.h, platform/SettingsFile.h).
# Flags QFile, QSaveFile, QSettings and std::ifstream/ofstream/fstream objects and fopen calls in the
# program's folders; each reviewed exception is listed below as "file|text of the line".
# Usage: tools/check-readers.sh
set -euo pipefail
cd "$(dirname "$0")/.."
folders=(core widgets pagestate device firmware devicepage buttons sensor macro lighting settings app variants)
allowed=(
    # Opened only after isReadableRegularFile; shipped read-only data, never written.
    'core/ConfigStore.cpp|settings = new QSettings(readable ? filePath : QString(), QSettings::IniFormat);'
)
pattern='\bQ(Save)?File\s+[A-Za-z_]\w*\s*[({]|\bnew\s+Q(Save)?File\b|\bQSettings\s+[A-Za-z_]\w*\s*[({]|\bnew\s+QSettings\b|\bstd::(i|o)?fstream\b|\bfopen\s*\('
found=0
while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    text=$(echo "${rest#*:}" | sed 's/^[[:space:]]*//')
    ok=0
    for entry in "${allowed[@]}"; do
        [ "$entry" = "$file|$text" ] && ok=1
    done
    if [ $ok = 0 ]; then
        echo "opens a file outside platform/: $hit"
        found=1
    fi
done < <(grep -rnE --include='*.cpp' --include='*.h' "$pattern" "${folders[@]}" || true)
if [ $found = 1 ]; then
    echo "read through platform/RegularFile.h, write through platform/WholeFile.h (or list a reviewed exception in $0)"
    exit 1
fi
echo "no file opened outside platform/"
