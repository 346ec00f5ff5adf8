# Sourced by the build scripts.

# Ninja for a new build folder; a folder made before keeps the generator it
# was made with.
generator() {
  if [ ! -f "$1/CMakeCache.txt" ] && command -v ninja >/dev/null; then
    echo "-GNinja"
  fi
}

# TALMO_CCACHE=1 compiles through ccache (worth it when a machine builds the
# same units again; on a fresh machine it costs more than it saves).
cache_option() {
  if [ "${TALMO_CCACHE:-0}" = "1" ]; then echo "-DTALMO_CCACHE=ON"; else echo "-DTALMO_CCACHE=OFF"; fi
}
