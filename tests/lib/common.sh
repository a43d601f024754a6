# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the test scripts, under sh (dash) or bash: a scratch folder $work
# removed however the script ends, failures counted, waits that poll.
work=$(mktemp -d) || exit 1
# What a script must undo before its folder goes (processes, mounts): a
# command it sets, run first.
at_exit=:
cleanup_work() {
  eval "$at_exit"
  rm -rf "$work"
}
trap cleanup_work EXIT
# dash runs no EXIT trap for a signal that ends it: exiting from the signal's
# own trap runs it.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
# The settings of the machine and the user running the tests are not theirs:
# none, unless a script writes its own.
export VOILE_SOLAIRE_SYSTEM_CONF="$work/no-system.conf"
export XDG_CONFIG_HOME="$work/config"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# finish NAME: the script's status and last line.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
  fi
  echo "$1: all passed"
}

now_ms() { date +%s%3N; }

# wait_for SECONDS COMMAND...: runs COMMAND every tenth of a second until it
# succeeds (status 0) or SECONDS have gone by (status 1).
wait_for() {
  wait_for_end=$(($(now_ms) + $(awk -v s="$1" 'BEGIN { printf "%d", s * 1000 }')))
  shift
  while :; do
    "$@" && return 0
    [ "$(now_ms)" -lt "$wait_for_end" ] || return 1
    sleep 0.1
  done
}

# gone PID: the process has ended (or never was).
gone() { ! kill -0 "$1" 2>/dev/null; }
