# Installs the Debian packages that the given groups need, once: sourced by ./test and ./play.
#   rr_install_deps build report web desktop fuzz browser
rr_packages_build="cmake g++ make ccache python3 libgtest-dev libgmock-dev libbenchmark-dev libglm-dev nlohmann-json3-dev libstb-dev libopenal-dev libbox2d-dev locales-all mono-runtime mono-mcs"
# The balance report's plots (tools/autoplay/report.py).
rr_packages_report="python3-matplotlib"
rr_packages_desktop="libglfw3-dev libgles-dev xvfb xauth"
rr_packages_web="emscripten nodejs brotli"
rr_packages_fuzz="clang libclang-rt-14-dev"
# npm comes with some nodejs builds (and conflicts with the separate package there).
rr_packages_browser="chromium $(command -v npm >/dev/null || echo npm)"

rr_install_deps() {
  local wanted="" missing="" group pkg
  for group in "$@"; do
    eval "wanted=\"\$wanted \$rr_packages_$group\""
  done
  for pkg in $wanted; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing="$missing $pkg"
  done
  [ -z "$missing" ] && return 0
  echo "Installing:$missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  # shellcheck disable=SC2086
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}
