# Debian packages the project needs, sourced by the other scripts.
# shellcheck disable=SC2034
BUILD_PACKAGES=(g++ cmake make pkg-config qt6-base-dev qt6-svg-dev qt6-l10n-tools libgl-dev libpng-dev libgif-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-liberation qt6-translations-l10n)
PACKAGE_PACKAGES=(dpkg-dev librsvg2-bin emscripten)
# The page: built with emscripten, its tests in Node and headless Chromium.
WEB_PACKAGES=(emscripten nodejs chromium python3-websocket)
TEST_PACKAGES=(libgtest-dev libbenchmark-dev libmuparser-dev xvfb xauth xdotool x11-utils
               imagemagick clang libclang-rt-14-dev time lintian desktop-file-utils
               appstream man-db xclip poppler-utils shared-mime-info)
# Videos (WebM, MP4): FFmpeg's libraries.
BUILD_PACKAGES+=(libavcodec-dev libavformat-dev libavutil-dev libswscale-dev)
