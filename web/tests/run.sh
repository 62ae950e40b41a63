#!/usr/bin/env bash
# The page's tests: its numbers and pictures against the desktop build's (build/release, built
# by scripts/test.sh), then the page itself in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH=/usr/share/nodejs
# Debian's Python, which has Debian's DevTools client.
py=/usr/bin/python3
$py web/tests/numbers.py
SPACECURVE_RENDER=${SPACECURVE_RENDER:-build/release/spacecurve-render} $py web/tests/browser.py
