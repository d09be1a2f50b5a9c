#!/usr/bin/env bash
# The browser build: the Qt-free core compiled to WebAssembly with Emscripten and the
# page around it, assembled in build/web/ (index.html, app.js, style.css, sw.js,
# stelvar.js, stelvar.wasm), then served on http://127.0.0.1:8080.
#   scripts/web.sh               builds and serves (Ctrl+C stops the server)
#   scripts/web.sh --build-only  builds into build/web/ and exits
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

build_only=0
[ "${1:-}" = "--build-only" ] && build_only=1

# Debian's Emscripten runs its JavaScript optimizer with the system's node modules
# (node-acorn); a nodejs from elsewhere does not look there by itself.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
emcmake cmake -S . -B build/web-wasm -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build build/web-wasm --target stelvar-web -j2

rm -rf build/web.new
mkdir -p build/web.new
cp web/index.html web/app.js web/style.css web/sw.js build/web-wasm/web/stelvar.js build/web-wasm/web/stelvar.wasm build/web.new/
rm -rf build/web
mv build/web.new build/web
echo "build/web/: $(du -k build/web/stelvar.wasm | cut -f1) KB of WebAssembly"

[ $build_only -eq 1 ] && exit 0
echo "Serving build/web/ on http://127.0.0.1:8080 (Ctrl+C stops)"
exec python3 -m http.server 8080 --bind 127.0.0.1 --directory build/web
