# Shared settings of the scripts: where the installed dependencies and the Wine prefix live.
# Sourced, not run.
KAVRI_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export KAVRI_DEPS="${KAVRI_DEPS:-/opt/kavri-deps}"
export WINEPREFIX="${WINEPREFIX:-$HOME/.cache/kavri/wine}"
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export KAVRI_BUILD="${KAVRI_BUILD:-$KAVRI_ROOT/build}"
