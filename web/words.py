#!/usr/bin/env python3
"""The Czech words of the windows (a Qt .ts file) as JSON, source text to translation, for the
page. Unfinished translations are left out: the page shows those texts in English."""
import json
import sys
import xml.etree.ElementTree as ElementTree

words = {}
for message in ElementTree.parse(sys.argv[1]).getroot().iter('message'):
    source = message.findtext('source')
    translation = message.find('translation')
    if source is None or translation is None or translation.get('type') in ('unfinished',
                                                                              'obsolete'):
        continue
    if translation.text:
        words[source] = translation.text
json.dump(words, sys.stdout, ensure_ascii=False, sort_keys=True)
