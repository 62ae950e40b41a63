#!/usr/bin/env bash
# The Czech translation is complete: every text the code hands to Tr in one literal (or marks as
# Spoken, a control's name translated where it is made) has its
# message in translations/spacecurve_cs.ts, and none of its messages is left unfinished.
set -u
export LC_ALL=C.UTF-8  # printf's \u escapes write UTF-8
root=$1
ts=$root/translations/spacecurve_cs.ts
fail=0
count=0
# The file's sources as one text a line, with XML's escapes undone and a message's line breaks
# written as \n, as the code writes them.
sources=$(sed -e ':a;N;$!ba' -e 's/\n/\\n/g' "$ts" | grep -o '<source>[^<]*</source>' |
  sed -e 's/<source>//; s/<\/source>//' -e 's/&quot;/"/g; s/&apos;/'"'"'/g; s/&lt;/</g; s/&gt;/>/g; s/&amp;/\&/g')
while IFS= read -r literal; do
  # The literal as C++ reads it, with \n kept as two characters to compare with the file.
  text=${literal#Tr(\"}
  text=${text#Spoken(\"}
  text=${text%\"}
  text=${text//\\\"/\"}
  # Every \uXXXX escape as its character.
  while [[ $text =~ \\u([0-9a-fA-F]{4}) ]]; do
    character=$(printf "\\u${BASH_REMATCH[1]}")
    [ "$character" = "${BASH_REMATCH[0]}" ] && break  # no UTF-8 here: fails below, visibly
    text=${text//"${BASH_REMATCH[0]}"/$character}
  done
  text=${text//\\t/	}
  count=$((count + 1))
  grep -qxF -- "$text" <<<"$sources" || { echo "FAIL: no Czech for: $text"; fail=1; }
done < <(grep -rhoE '(Tr|Spoken)\("([^"\\]|\\.)*"[,)]' --include=*.cpp "$root"/controlpanel "$root"/platform "$root"/tools "$root"/report "$root"/session "$root"/scene "$root"/document |
  sed 's/[,)]$//' | sort -u)
grep -q 'type="unfinished"' "$ts" && { echo "FAIL: unfinished translations"; fail=1; }
[ "$count" -gt 30 ] || { echo "FAIL: only $count texts found"; fail=1; }
[ $fail = 0 ] && echo "translations: $count texts, each in Czech"
exit $fail
