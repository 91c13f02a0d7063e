#!/usr/bin/env bash
# Installs the npm packages of web/ (see web/package.json) into web/node_modules, exactly as
# the lock file names them; does nothing when they are already installed.
set -euo pipefail
web=$(cd "$(dirname "$0")/../web" && pwd)
if [ -f "$web/node_modules/.package-lock.json" ] &&
    [ "$web/node_modules/.package-lock.json" -nt "$web/package-lock.json" ]; then
    exit 0
fi
# No install scripts: nothing is built or downloaded beyond the packages themselves.
npm ci --prefix "$web" --ignore-scripts --no-audit --no-fund --loglevel=error
