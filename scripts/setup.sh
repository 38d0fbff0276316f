#!/bin/sh
# Installs the Debian packages the build, the tests and the program need;
# "setup.sh bench" also those of the start-up benchmark (a window manager and
# the X pieces of its observer). Quiet and quick when everything is already
# there.
# HTTPS: Debian's libqt6network6 carries Qt's TLS plugins; the OpenSSL one
# needs libssl3, and the server's certificate is checked against the
# system's certificate authorities (ca-certificates).
set -e
PKGS="build-essential cmake ninja-build pkg-config git
      qt6-base-dev qt6-base-dev-tools libqt6network6 libqt6test6 qt6-qpa-plugins
      libssl3 ca-certificates
      libgl-dev libxkbcommon-dev
      libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
      xvfb xauth x11-utils imagemagick fonts-dejavu-core fonts-liberation fonts-thai-tlwg
      adwaita-icon-theme locales"
if [ "$1" = "bench" ]; then
    PKGS="$PKGS openbox libx11-dev libxdamage-dev"
fi
missing=""
for p in $PKGS; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends $missing >/dev/null
fi
# An 8-bit locale, under which the tests check that the program's own case
# folding stays apart from the C library's.
if ! locale -a 2>/dev/null | grep -qix 'en_US\.iso88591'; then
    grep -qx 'en_US ISO-8859-1' /etc/locale.gen 2>/dev/null || echo "en_US ISO-8859-1" >>/etc/locale.gen
    locale-gen >/dev/null
fi
