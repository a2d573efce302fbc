# Shared by scripts/run and scripts/test: installs what is missing and builds.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"

PACKAGES=(build-essential cmake qt6-base-dev libqt6sql6-sqlite qt6-multimedia-dev qt6-translations-l10n
          fonts-noto-cjk xvfb xauth libcsv-dev libbenchmark-dev libsqlite3-dev qt6-charts-dev libqt6opengl6-dev
          poppler-utils clang-format libquazip1-qt6-dev libexpat1-dev)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "正在安装缺少的软件包：${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {
    cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DTIKU_WERROR=ON >/dev/null
    cmake --build "$BUILD_DIR" -j"$(nproc)"
}
