# Shared by scripts/ui-check and scripts/ui-journey (sourced): the local map tile server and
# the program's copied bin folder. Needs $build (the build folder) and $tmp (a temporary
# folder the caller removes); sets $tile_server to the server's process id.

# Map tiles come from a local server only: the program runs from a copy of the build's bin
# folder whose Maps/ lists one layer on that server, and every other address goes to a closed
# port.
start_tile_server() {
  mkdir -p "$tmp/tiles" "$tmp/bin/Maps"
  python3 scripts/ui-check-tiles.py "$tmp/tiles" &
  tile_server=$!
  for _ in $(seq 100); do [ -e "$tmp/tiles/port" ] && break; sleep 0.05; done
  [ -e "$tmp/tiles/port" ] || { echo "ui-check: the tile server did not start" >&2; exit 1; }
  cp "$build/bin/Brenvolt" "$tmp/bin/"
  for entry in "$build/bin"/*; do
    case "$(basename "$entry")" in Brenvolt | Maps) ;; *) ln -s "$entry" "$tmp/bin/" ;; esac
  done
  printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' \
    '<layers><layer path="LocalTiles.xml"/></layers>' >"$tmp/bin/Maps/DefaultLayers.xml"
  printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' \
    '<layer guid="{5E1C4A7B-29D0-4C1E-9A51-0C3F7E2B8D14}"><name>Local tiles</name>' \
    '<link>http://127.0.0.1/</link>' \
    '<copyright author="Local test tiles"><license>none</license></copyright>' \
    "<source type=\"osm\"><base_url>http://127.0.0.1:$(cat "$tmp/tiles/port")/{z}/{x}/{y}.png</base_url>" \
    '<coverage><zoom min="0" max="19"/></coverage></source></layer>' >"$tmp/bin/Maps/LocalTiles.xml"
  export http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9 all_proxy=http://127.0.0.1:9
  export HTTP_PROXY=$http_proxy HTTPS_PROXY=$https_proxy ALL_PROXY=$all_proxy
  export no_proxy=127.0.0.1 NO_PROXY=127.0.0.1
}

# The samples a check opens, copied by name into a folder of its own, which is where the
# program's file dialogs then start: the shared folder ($samples_home) is only read. Its
# listing is noted, and samples_untouched fails the check when the folder has changed since.
copy_samples() {
  local to=$1
  shift
  samples_listing=$(ls -A "$samples_home")
  mkdir -p "$to"
  for name; do cp "$samples_home/$name" "$to/"; done
  chmod u+w "$to"/*
}
samples_untouched() {
  [ "$(ls -A "$samples_home")" = "$samples_listing" ] && return 0
  echo "$1: the shared samples folder $samples_home changed during the check:" >&2
  diff <(echo "$samples_listing") <(ls -A "$samples_home") >&2
  return 1
}
