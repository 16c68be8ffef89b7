#!/usr/bin/env bash
# The set-up scripts with stand-ins for apt-get, apt-cache, dpkg-query, dpkg-source and
# sudo on the PATH, which record what they are asked:
#  - scripts/bootstrap PURPOSE installs that purpose's packages and no other's (a table);
#  - scripts/library-sources fetches the sources with a private apt configuration inside
#    its folder, made from the Debian archives apt reports, without sudo, writing nothing
#    outside its folder, and a package whose Debian part the mirror lacks from its
#    upstream tarball.
# Usage: setup_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
bin=$work/bin
mkdir -p "$bin"
log=$work/calls.log

# Nothing is installed; every call is written to the log.
cat >"$bin/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat >"$bin/sudo" <<'STUB'
#!/bin/sh
echo "sudo $*" >>"$CALL_LOG"
exec "$@"
STUB
cat >"$bin/apt-get" <<'STUB'
#!/bin/sh
echo "apt-get $*" >>"$CALL_LOG"
case " $* " in
  *" source "*)
    for p in libsdl2 libsdl2-image libsdl2-mixer zlib cpp-httplib sqlite3 qrencode; do
      : >"${p}_1.0-1.dsc"
    done
    # A mirror without qrencode's Debian part: its upstream tarball alone.
    mkdir -p qrencode-upstream && echo '#define QRENCODE' >qrencode-upstream/qrencode.h
    tar -cJf qrencode_1.0.orig.tar.xz qrencode-upstream && rm -r qrencode-upstream ;;
esac
exit 0
STUB
# apt-cache policy as on a Debian machine with a third-party archive and the security
# archive beside the main one.
cat >"$bin/apt-cache" <<'STUB'
#!/bin/sh
cat <<'OUT'
Package files:
 100 /var/lib/dpkg/status
     release a=now
 500 https://deb.example.org/vendor stable/main amd64 Packages
     release o=Vendor,a=stable,n=stable,c=main,b=amd64
     origin deb.example.org
 500 http://mirror.example.net/debian-security bookworm-security/main amd64 Packages
     release v=12,o=Debian,a=stable-security,n=bookworm-security,l=Debian-Security,c=main,b=amd64
     origin mirror.example.net
 500 http://mirror.example.net/debian bookworm-updates/main amd64 Packages
     release v=12-updates,o=Debian,a=stable-updates,n=bookworm-updates,l=Debian,c=main,b=amd64
     origin mirror.example.net
 500 http://mirror.example.net/debian bookworm/contrib amd64 Packages
     release v=12.5,o=Debian,a=stable,n=bookworm,l=Debian,c=contrib,b=amd64
     origin mirror.example.net
Pinned packages:
OUT
STUB
cat >"$bin/dpkg-source" <<'STUB'
#!/bin/sh
for a; do f=$a; done
case $f in qrencode_*) exit 1 ;; esac
mkdir -p "${f%%_*}-1.0"
STUB
chmod +x "$bin"/*
export PATH="$bin:$PATH" CALL_LOG=$log

# 1. Each purpose installs its packages and no other purpose's.
#    purpose | must be asked for | must not be asked for
cases=(
  "run|libsdl2-dev qt6-base-dev libfreetype-dev cmake libcpp-httplib-dev libsqlite3-dev|emscripten chromium wine mingw-w64 nsis libgtest-dev xvfb"
  "test|libsdl2-dev libgtest-dev clang xvfb ccache|emscripten chromium wine mingw-w64 nsis"
  "web|libsdl2-dev emscripten chromium dpkg-dev|wine mingw-w64 nsis libgtest-dev"
  "windows|libsdl2-dev mingw-w64 wine nsis emscripten tcl|libgtest-dev"
)
for c in "${cases[@]}"; do
  IFS='|' read -r purpose wanted unwanted <<<"$c"
  : >"$log"
  bash "$source_dir/scripts/bootstrap" "$purpose" >/dev/null
  asked=" $(grep '^apt-get install' "$log" | head -1) "
  for p in $wanted; do [[ $asked == *" $p "* ]] || fail "bootstrap $purpose does not install $p"; done
  for p in $unwanted; do [[ $asked != *" $p "* ]] || fail "bootstrap $purpose installs $p"; done
done
# No purpose: run's; an unknown one: refused.
: >"$log"
bash "$source_dir/scripts/bootstrap" >/dev/null
grep -q "^apt-get install.* libsdl2-dev " "$log" && ! grep -q emscripten "$log" ||
  fail "bootstrap without a purpose does not install what running needs, and only that"
if bash "$source_dir/scripts/bootstrap" everything >/dev/null 2>&1; then
  fail "bootstrap takes an unknown purpose"
fi

# 2. The library sources: a private apt configuration in the folder, no sudo.
: >"$log"
out=$work/sources
mkdir -p "$work/untouched"
touch "$work/mark"
(cd "$work/untouched" && bash "$source_dir/scripts/library-sources" "$out" >/dev/null) ||
  fail "library-sources failed"
list=$out/apt/sources.list
mirror=http://mirror.example.net/debian
expected="$(printf 'deb-src %s bookworm contrib\ndeb-src %s bookworm-updates main' "$mirror" "$mirror")"
[ "$(cat "$list" 2>/dev/null)" = "$expected" ] ||
  fail "the private source list is not the Debian archives apt has: $(cat "$list" 2>/dev/null)"
! grep -q '^sudo' "$log" || fail "library-sources used sudo: $(grep '^sudo' "$log")"
while read -r call; do
  [[ $call == *"Dir::Etc::SourceList=$list "* && $call == *"Dir::Etc::SourceParts=- "* &&
     $call == *"Dir::State::Lists=$out/apt/lists "* && $call == *"Dir::Cache=$out/apt/cache "* ]] ||
    fail "apt-get without the private configuration: $call"
done < <(grep '^apt-get' "$log")
[ "$(grep -c '^apt-get' "$log")" -eq 2 ] || fail "library-sources did not update and fetch"
[ -z "$(find "$work/untouched" -newer "$work/mark")" ] || fail "library-sources wrote outside its folder"
for p in libsdl2 libsdl2-image libsdl2-mixer zlib cpp-httplib sqlite3; do
  [ -d "$out/$p-1.0" ] || fail "$p was not unpacked"
done
[ -f "$out/qrencode-1.0/qrencode.h" ] ||
  fail "qrencode without its Debian part was not unpacked from its tarball"
# A second run with everything unpacked asks apt nothing.
: >"$log"
bash "$source_dir/scripts/library-sources" "$out" >/dev/null
[ ! -s "$log" ] || fail "library-sources fetched again what it has"

echo "setup scripts: $failures failures"
[ "$failures" -eq 0 ]
