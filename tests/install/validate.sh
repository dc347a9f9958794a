#!/usr/bin/env bash
# validate.sh VALIDATOR ARGS...: runs a freedesktop validator; exit code 77 (skipped) when it is
# not installed.
command -v "$1" >/dev/null || { echo "$1 is not installed: skipped"; exit 77; }
exec "$@"
