#!/usr/bin/env bash
# spacecurve-render's pictures for documents: videos by their ending (or refused by a build
# without FFmpeg's libraries), and TikZ pictures, compiled by pdflatex where it is installed.
# Usage: export_tool_test.sh RENDER_TOOL VIDEOS(1|0)
set -u
tool=$1
videos=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail=0
note() { echo "FAIL: $*"; fail=1; }

# FFmpeg's libraries are loaded by the first video, not by every start.
ldd "$tool" | grep -q libavcodec && note "the render tool links FFmpeg's libraries"

if [ "$videos" = 1 ]; then
  "$tool" --animate turn --frames 12 -o "$out/turn.webm" 2>"$out/stderr" &&
    [ "$(head -c 4 "$out/turn.webm" | od -An -tx1 | tr -d ' ')" = 1a45dfa3 ] ||
    note "WebM: $(cat "$out/stderr")"
  "$tool" --animate point --frames 5 --delay 200 -o "$out/point.mp4" 2>"$out/stderr" &&
    [ "$(head -c 8 "$out/point.mp4" | tail -c 4)" = ftyp ] || note "MP4: $(cat "$out/stderr")"
  "$tool" --animate turn --frames 40 --jobs 1 -o "$out/one.webm" &&
    "$tool" --animate turn --frames 40 --jobs 4 -o "$out/four.webm" &&
    cmp -s "$out/one.webm" "$out/four.webm" || note "the WebM differs with the number of jobs"
  # A video needs a motion.
  "$tool" -o "$out/still.webm" 2>"$out/stderr"
  [ $? = 2 ] && grep -q "OUT.webm needs --animate" "$out/stderr" || note "no --animate: $(cat "$out/stderr")"
else
  "$tool" --animate turn -o "$out/turn.webm" 2>"$out/stderr"
  [ $? = 1 ] && grep -q "has no video" "$out/stderr" && [ ! -e "$out/turn.webm" ] ||
    note "a build without FFmpeg's libraries: $(cat "$out/stderr")"
fi
"$tool" --animate turn -o "$out/turn.avi" 2>"$out/stderr"
[ $? = 2 ] && grep -q "none of .png, .svg, .pdf, .tex, .curve, .gif, .webm, .mp4" "$out/stderr" ||
  note "an unknown ending: $(cat "$out/stderr")"
[ -z "$(ls "$out" | grep -E 'still|avi')" ] || note "a refused name was written"

# TikZ: no Qt is needed (no platform asked for), the size is the picture's at 96 pixels an inch
# times --scale, and --scale is refused where it means nothing.
QT_QPA_PLATFORM=nosuchplatform "$tool" -o "$out/default.tex" 2>"$out/stderr" &&
  [ "$(head -n 2 "$out/default.tex")" = $'% spacecurve: 600 x 600 pixels, 15.88 x 15.88 cm\n\\begin{tikzpicture}[x=0.026458cm,y=-0.026458cm,line cap=butt,line join=miter]' ] &&
  [ "$(tail -n 1 "$out/default.tex")" = '\end{tikzpicture}' ] || note "TikZ: $(head -n 2 "$out/default.tex") $(cat "$out/stderr")"
"$tool" --size 400x300 --scale 2 --labels -o "$out/scaled.tex" &&
  head -n 1 "$out/scaled.tex" | grep -qF "400 x 300 pixels, 21.17 x 15.88 cm" || note "TikZ --scale: $(head -n 1 "$out/scaled.tex")"
"$tool" --scale 2 -o "$out/scaled.svg" 2>"$out/stderr"
[ $? = 2 ] && grep -q -- "--scale is for PNG and TikZ pictures" "$out/stderr" || note "--scale for SVG: $(cat "$out/stderr")"

# Inside a document that loads tikz and nothing else, where LaTeX is installed.
if command -v pdflatex >/dev/null; then
  "$tool" --labels --colour-by depth -o "$out/depth.tex" || note "TikZ with texts"
  cat >"$out/doc.tex" <<'TEX'
\documentclass{article}
\usepackage{tikz}
\begin{document}
\input{default.tex}
\input{scaled.tex}
\input{depth.tex}
\end{document}
TEX
  (cd "$out" && pdflatex -interaction=nonstopmode -halt-on-error doc.tex >latex.log 2>&1) &&
    [ -s "$out/doc.pdf" ] || { note "pdflatex"; grep -A3 '^!' "$out/latex.log"; }
else
  echo "pdflatex is not installed: the TikZ pictures are not compiled"
fi
[ $fail = 0 ] && echo "export tool: all checks passed"
exit $fail
