#!/usr/bin/env bash
# Builds everything and runs every test on both database engines.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps
# CI (.ci/run sets MVLT_CI) builds with warnings as errors; a user's run does not.
# The value is passed every time, so that neither stays cached in build/.
werror=OFF
if [ -n "${MVLT_CI:-}" ]; then werror=ON; fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMVLT_WERROR=$werror >/dev/null
cmake --build build

# A private MariaDB server for this run, fresh every time, stopped at the end.
servidor=build/mariadb-prueba
rm -rf "$servidor"
trap 'scripts/mariadb-prueba stop "$servidor" >/dev/null 2>&1 || true' EXIT
MVLT_TEST_MARIADB=$(scripts/mariadb-prueba start "$servidor")
export MVLT_TEST_MARIADB
echo "MariaDB de pruebas en $MVLT_TEST_MARIADB"

ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 300
