#!/usr/bin/env bash
# Prints in a few lines why the last test run failed: for every failed test its assertions that
# failed and its sanitizer findings, from what CTest kept of its output. A long run's log is read
# from its end, so this goes last.
# Usage: tools/failure_digest.sh <build folder> [most lines]
set -uo pipefail
build=$1
most=${2:-40}
temporary="$build/Testing/Temporary"
[ -s "$temporary/LastTestsFailed.log" ] || exit 0

echo "== Why the tests failed"
while IFS=: read -r _ name; do
    echo "-- $name"
    # The test's own output follows the "Output:" line after its "Test: <name>" line, up to the next
    # "<end of output>".
    awk -v name="$name" '
        $0 ~ /^[0-9]+\/[0-9]+ Test: / && substr($0, index($0, "Test: ") + 6) == name { found = 1; next }
        found && !inside && /^Output:/ { inside = 1; next }
        inside && /^<end of output>/ { exit }
        inside { print }
    ' "$temporary/LastTest.log" |
        grep -E -A3 ': Failure$|^(SUMMARY|ERROR): |runtime error:|^[a-z_]+\.sh: |^\[  FAILED  \]|Google Test trace:' |
        grep -v -E '^--$|^\[  FAILED  \] [^ ]+$|^\[  FAILED  \] [0-9]+ tests?,' |
        cut -c1-220
done <"$temporary/LastTestsFailed.log" | head -n "$most"
