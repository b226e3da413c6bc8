#!/usr/bin/env bash
# Fails when code outside platform/ opens a file itself: files of the user's and the application
# folder are read through the bounded reader (platform/RegularFile.h, which QSettings too may open
# only after) and written through the one writer (platform/WholeFile.h, platform/SettingsFile.h).
# Flags QFile, QSaveFile, QSettings and std::ifstream/ofstream/fstream objects and fopen calls in the
# program's folders, and pictures opened by name: a QImage, QPixmap or QIcon made from an argument,
# a load( or addFile( with one, a QImageReader (platform/PictureFile.h reads pictures; a Qt resource
# ":/..." is not a file and passes). Each reviewed exception is listed below as "file|text of the
# line".
# Usage: tools/check-readers.sh
set -euo pipefail
cd "$(dirname "$0")/.."
folders=(core widgets pagestate device firmware devicepage buttons sensor macro lighting settings app variants)
allowed=(
    # Qt's translation, from the bytes the bounded reader read.
    'core/QtTexts.cpp|!next->translator.load(reinterpret_cast<const uchar*>(next->bytes.constData()), next->bytes.size())) {'
)
pattern='\bQ(Save)?File\s+[A-Za-z_]\w*\s*[({]|\bnew\s+Q(Save)?File\b|\bQSettings\s+[A-Za-z_]\w*\s*[({]|\bnew\s+QSettings\b|\bstd::(i|o)?fstream\b|\bfopen\s*\('
picture='\bQ(Image|Pixmap|Icon)(\s+[A-Za-z_]\w*)?\s*[({]\s*[^]){}[:space:]]|\.(load|addFile)\s*\(\s*[^)[:space:]]|\bQImageReader\b'
# A Qt resource, and a function that returns a picture (its parameters start with const).
notPicture='\bQ(Image|Pixmap|Icon)(\s+[A-Za-z_]\w*)?\s*[({]\s*(QStringLiteral\(\s*)?":/|\bQ(Image|Pixmap|Icon)\s+[A-Za-z_]\w*\s*\(\s*const\b'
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
done < <(
    grep -rnE --include='*.cpp' --include='*.h' "$pattern" "${folders[@]}" || true
    grep -rnE --include='*.cpp' --include='*.h' "$picture" "${folders[@]}" | grep -vE "$notPicture" || true
)
if [ $found = 1 ]; then
    echo "read through platform/RegularFile.h, write through platform/WholeFile.h (or list a reviewed exception in $0)"
    exit 1
fi
echo "no file opened outside platform/"
