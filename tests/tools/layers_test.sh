#!/usr/bin/env bash
# The layers hold: every #include "folder/file" of the program's code is of its own folder or
# of one the table allows, so that dependencies point down only; and Qt's headers are included
# in the forms layer and the picture writers alone.
set -u
root=$1
cd "$root" || exit 2

# Folder: the folders below it that it may include.
declare -A allowed=(
  [platform/rtl]=""
  [platform/files]="platform/rtl"
  [platform/raster]="platform/rtl"
  [platform/picture]="platform/files platform/raster platform/rtl"
  [platform/forms]="platform/picture platform/raster platform/rtl"
  [calcul]="platform/rtl"
  [graph3d]="platform/picture platform/raster platform/rtl"
  [scene]="calcul graph3d platform/files platform/picture platform/raster platform/rtl"
  [document]="scene calcul graph3d platform/picture platform/raster platform/rtl"
  [report]="scene calcul graph3d platform/picture platform/raster platform/rtl"
  [session]="scene calcul graph3d platform/files platform/picture platform/raster platform/rtl"
  [controlpanel]="document report session scene calcul graph3d platform/forms platform/files platform/picture platform/raster platform/rtl"
  [tools]="controlpanel document report session scene calcul graph3d platform/forms platform/files platform/picture platform/raster platform/rtl"
  # The page's core: the windows' reading of the sketch without any window or thread.
  [web]="report scene calcul graph3d platform/picture platform/raster platform/rtl"
)
# The windows know each other only through the document and what start-up gives them: none of
# their files includes another window's header (start-up, which makes them, excepted).
windows="controlpanel/controlpanel.h controlpanel/curvewindow.h controlpanel/draw3d.h controlpanel/calculform.h"
qt_allowed="platform/forms platform/picture"

fail=0
files=0
for folder in "${!allowed[@]}"; do
  for file in "$folder"/*.h "$folder"/*.cpp; do
    [ -e "$file" ] || continue
    files=$((files + 1))
    while IFS= read -r included; do
      target=$(dirname "$included")
      [ "$target" = "$folder" ] && continue
      case " ${allowed[$folder]} " in
        *" $target "*) ;;
        *) echo "FAIL: $file includes $included ($folder may not reach $target)"; fail=1 ;;
      esac
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
    if grep -q '^#include <Q' "$file"; then
      case " $qt_allowed " in
        *" $folder "*) ;;
        *) echo "FAIL: $file includes Qt's headers outside $qt_allowed"; fail=1 ;;
      esac
    fi
  done
done
for file in controlpanel/*.h controlpanel/*.cpp; do
  [ "$file" = controlpanel/startup.cpp ] && continue
  own=$(basename "${file%.*}")
  for window in $windows; do
    case "$window" in controlpanel/"$own".h) continue ;; esac
    # A window's own files are its: the panel's definition, plot and view commands; the curve
    # window's menus, point and rows.
    if grep -q "^#include \"$window\"" "$file"; then
      if [ "$window" = controlpanel/controlpanel.h ] && grep -q "TControl_Panel::\|using P = TControl_Panel" "$file"; then
        continue
      fi
      if [ "$window" = controlpanel/curvewindow.h ] && grep -q "TCurveWindow::" "$file"; then
        continue
      fi
      echo "FAIL: $file includes $window, another window's"
      fail=1
    fi
  done
done
# Every folder of code is in the table: a new one has to say where it stands.
for dir in $(find . -name '*.cpp' -not -path './build/*' -not -path './tests/*' \
               -not -path './bench/*' -not -path './fuzz/*' -printf '%h\n' | sed 's|^\./||' | sort -u); do
  [ -n "${allowed[$dir]+set}" ] || { echo "FAIL: folder $dir has no place in the layers"; fail=1; }
done
[ "$files" -gt 50 ] || { echo "FAIL: only $files files were read"; fail=1; }
[ $fail = 0 ] && echo "layers: $files files, every include points down"
exit $fail
