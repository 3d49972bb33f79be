#!/usr/bin/env bash
# Installs the real Pomelo peers of the interop tests (pinned with their checksums by
# npm/package-lock.json) into a folder outside the sources, only when they are missing:
#   install-npm.sh [DEST]   (default: $DOVA_NPM_DIR, else $HOME/.cache/dova-npm)
# Install scripts of the packages are not run. A failed install is reported, not fatal: the
# interop tests then skip with a message.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
dest="${1:-${DOVA_NPM_DIR:-$HOME/.cache/dova-npm}}"
lock="$here/npm/package-lock.json"
stamp="$dest/.installed-$(sha256sum "$lock" | cut -c1-16)"

[[ -f "$stamp" ]] && exit 0
if ! command -v npm >/dev/null; then
    echo "install-npm.sh: npm is not installed; the interop tests will be skipped"
    exit 0
fi
mkdir -p "$dest" || exit 0
exec 9>"$dest/.lock"
flock 9
[[ -f "$stamp" ]] && exit 0  # another build installed them meanwhile
rm -f "$dest"/.installed-*
cp "$here/npm/package.json" "$lock" "$dest/"
if (cd "$dest" && timeout 600 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error); then
    touch "$stamp"
    echo "install-npm.sh: interop peers installed in $dest"
else
    echo "install-npm.sh: npm ci failed; the interop tests will be skipped"
fi
exit 0
