#!/bin/sh
# Runs a checker and fails when it fails or prints anything: its warnings and
# hints count as failures too.
out=$("$@" 2>&1)
status=$?
[ -n "$out" ] && printf '%s\n' "$out"
[ "$status" -eq 0 ] && [ -z "$out" ]
