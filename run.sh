#!/usr/bin/env bash
# Builds and starts the sales terminal (./run.sh) or the back office (./run.sh admin).
set -euo pipefail
cd "$(dirname "$0")"

programa=MvltVenta
case "${1:-}" in
  "") ;;
  admin) programa=MvltAdmin ;;
  *) echo "Uso: ./run.sh [admin]" >&2; exit 2 ;;
esac

# The packages first: they bring xvfb-run, which the hint below names.
scripts/install-deps

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No hay pantalla gráfica (ni DISPLAY ni WAYLAND_DISPLAY)." >&2
  echo "Para probarlo sin pantalla: xvfb-run -a -s '-screen 0 1024x768x24' ./run.sh ${1:-}" >&2
  exit 1
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMVLT_WERROR=OFF >/dev/null
# Only what this run starts: the tests are built by ./test.sh.
cmake --build build --target "$programa" MvltBD

# The settings file of this copy; on first use it is written and the database is
# created with the demo restaurant (a failed attempt leaves no settings file, so
# the next run tries again).
export MVLT_REGISTRO="${MVLT_REGISTRO:-$PWD/mvlt.reg}"
if [ ! -f "$MVLT_REGISTRO" ]; then
  build/bin/MvltBD demo || { rm -f "$MVLT_REGISTRO"; exit 1; }
fi

exec "build/bin/$programa"
