#!/usr/bin/env bash
# scripts/run tells a VNC port that is no port number in plain words, before it sets up anything.
set -uo pipefail
run="$(dirname "$0")/../../scripts/run"
status=0
for port in abc 0 65536 12x 999999 -1; do
  out="$(PELKPOS_VNC_PORT="$port" DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM= "$run" 2>&1)"
  code=$?
  expected="PELKPOS_VNC_PORT is \"$port\", which is not a port number: give a number from 1 to 65535, or leave it unset for 5900."
  if [ "$code" -ne 2 ] || [ "$out" != "$expected" ]; then
    echo "PELKPOS_VNC_PORT=$port: exit $code, said: $out" >&2
    status=1
  fi
done
exit "$status"
