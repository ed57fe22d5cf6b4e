# Installs the Debian packages that the given groups need, once: sourced by ./test and ./play.
#   rr_install_deps build report web desktop fuzz browser
rr_packages_build="cmake g++ make ccache clang-format python3 libgtest-dev libgmock-dev libbenchmark-dev libglm-dev nlohmann-json3-dev libstb-dev libopenal-dev libvorbis-dev libbox2d-dev locales-all mono-runtime mono-mcs"
# The balance report's plots (tools/autoplay/report.py, lab.py) and the sweeps' Dask cluster
# (tools/autoplay/sweep.py --scheduler).
rr_packages_report="python3-matplotlib python3-numpy python3-distributed"
# xdotool: tests/desktop.sh types into the game's window and closes it.
rr_packages_desktop="libglfw3-dev libgles-dev xvfb xauth xdotool"
# npm comes with some nodejs builds (and conflicts with the separate package there); the web
# build installs its newer wasm-opt and its minifier with it (apps/web/tools/package.json).
rr_npm="$(command -v npm >/dev/null || echo npm)"
rr_packages_web="emscripten nodejs brotli $rr_npm"
rr_packages_fuzz="clang libclang-rt-14-dev"
rr_packages_browser="chromium $rr_npm"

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
  rr_apt "$sudo" update -qq
  # shellcheck disable=SC2086
  rr_apt "$sudo" install -y -qq --no-install-recommends $missing
}

# apt-get, waiting while another package manager holds its lock (a fresh machine often runs
# its automatic updates first): RR_APT_LOCK_WAIT seconds at most (300), then a clear message.
#   rr_apt SUDO ARGS...
rr_apt() {
  local sudo=$1 waited=0 limit=${RR_APT_LOCK_WAIT:-300} step=${RR_APT_LOCK_STEP:-5} errors code
  shift
  errors=$(mktemp)
  while true; do
    code=0
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get "$@" 2>"$errors" || code=$?
    if [ "$code" = 0 ] || ! grep -qiE "could not get lock|unable to acquire|unable to lock" "$errors"; then
      cat "$errors" >&2
      rm -f "$errors"
      return "$code"
    fi
    if [ "$waited" -ge "$limit" ]; then
      cat "$errors" >&2
      rm -f "$errors"
      echo "Another package manager has held apt's lock for $limit seconds: let it finish (or stop it), then run this again." >&2
      return 1
    fi
    [ "$waited" = 0 ] && echo "Another package manager holds apt's lock: waiting for it, $limit seconds at most..." >&2
    sleep "$step"
    waited=$((waited + step))
  done
}
