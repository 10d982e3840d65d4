#!/usr/bin/env bash
# Runs a test program as an ordinary user: started by the superuser (as CI is), it drops to
# nobody (uid and gid 65534, no further groups) in a temporary home and current folder of its
# own, so that what the superuser never meets (a file it may not write, a folder that allows no
# new files) is tested too. Started by an ordinary user, who runs the program as such anyway, or
# without setpriv, it is skipped (exit status 77). Exits with the program's status.
set -uo pipefail
if [ "$(id -u)" != 0 ]; then
    echo "Skipped: started by an ordinary user, who runs the tests as such anyway."
    exit 77
fi
if ! command -v setpriv >/dev/null; then
    echo "Skipped: setpriv is missing."
    exit 77
fi
program=$(readlink -f "$1")
shift
drop=(setpriv --reuid=65534 --regid=65534 --clear-groups)
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
chown 65534:65534 "$home"
chmod 755 "$home"
cd "$home" || exit 1
# A checkout in a folder closed to others (a home of the superuser's): the program runs from a
# copy in the temporary home (it needs nothing else of the build folder).
if ! "${drop[@]}" test -x "$program"; then
    cp "$program" "$home/testprogram" || exit 1
    program=$home/testprogram
fi
"${drop[@]}" env HOME="$home" TMPDIR="$home" "$program" "$@"
