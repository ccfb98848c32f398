#!/usr/bin/env bash
# Installs into a temporary prefix and starts the installed program as a user who
# cannot write the installed files: the per-user folder must appear, seeded with
# the installed settings and database, and the installed tree stay as it was.
# Usage: install_test.sh <build folder> <view_tests executable>
set -euo pipefail
build=$1
qtest=$2
id=de.tandorix.Zorezorire

tmp=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    chmod -R u+w "$tmp" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
chmod 755 "$tmp"

root=$tmp/root
prefix=$root/usr
cmake --install "$build" --prefix "$prefix" >/dev/null
data=$prefix/share/tandorix-zorezorire
for f in bin/tandorix share/tandorix-zorezorire/options.ini share/tandorix-zorezorire/Datenbank/default.tdd \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/mime/packages/$id.xml; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
mo=share/tandorix-zorezorire/locale/en/LC_MESSAGES/tandorix.mo
[ -f "$prefix/$mo" ] || fail "not installed: $mo"

# The desktop entry, the AppStream data and the file type as the desktop reads them.
desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
# validate-tree also checks that the metainfo's desktop entry is there.
for check in "validate --no-net $prefix/share/metainfo/$id.metainfo.xml" "validate-tree --no-net $root"; do
    appstreamcli $check >"$tmp/appstream.log" 2>&1 || fail "appstreamcli $check: $(cat "$tmp/appstream.log")"
done
grep -qx "Exec=tandorix %f" "$desktop" || fail "Exec line"
grep -qx "Icon=$id" "$desktop" || fail "Icon line"
grep -qx "MimeType=application/x-tandorix-mix;" "$desktop" || fail "MimeType line"
# German by default, English where the desktop speaks English.
grep -qx "GenericName=Boilie-Mix-Rechner" "$desktop" || fail "GenericName line"
grep -qx "GenericName\[en\]=Boilie mix calculator" "$desktop" || fail "GenericName[en] line"
grep -q '<summary xml:lang="en">' "$prefix/share/metainfo/$id.metainfo.xml" || fail "English summary"
for man in man1 en/man1; do
    [ -f "$prefix/share/man/$man/tandorix.1.gz" ] || fail "not installed: $man/tandorix.1.gz"
done
zcat "$prefix/share/man/man1/tandorix.1.gz" | grep -q "^.SH BESCHREIBUNG" || fail "German manual page"
zcat "$prefix/share/man/en/man1/tandorix.1.gz" | grep -q "^.SH DESCRIPTION" || fail "English manual page"
mkdir -p "$tmp/mime/packages"
cp "$prefix/share/mime/packages/$id.xml" "$tmp/mime/packages/"
update-mime-database "$tmp/mime" >"$tmp/mime.log" 2>&1 || fail "update-mime-database: $(cat "$tmp/mime.log")"
grep -q "application/x-tandorix-mix:\*\.tdx" "$tmp/mime/globs2" || fail "no *.tdx glob"

# Every path of the installed tree, files with their checksum.
sums() {
    (cd "$root" && find . | sort | while read -r f; do
        if [ -f "$f" ]; then sha256sum "$f"; else echo "$f"; fi
    done)
}
sums >"$tmp/before"

# Root writes anywhere a mode allows, so the program runs as nobody (and at the
# end as root too); another user gets a tree without write permission.
home=$tmp/home
mkdir -p "$home"
if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 "$home"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
else
    chmod -R a-w "$root"
    as_user=()
fi

# Starts the installed program, waits for its per-user folder, checks it is still
# running, ends it. Extra arguments go to the program.
start_installed() {
    local folder=$1; shift
    "${as_user[@]}" env "${xdg[@]}" HOME="$home" QT_QPA_PLATFORM=offscreen LANG=de_DE.UTF-8 \
        "$prefix/bin/tandorix" "$@" >"$tmp/out" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        [ -f "$folder/options.ini" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -f "$folder/options.ini" ] || fail "no per-user folder $folder: $(cat "$tmp/out")"
    sleep 1
    kill -0 "$pid" 2>/dev/null || fail "program ended: $(cat "$tmp/out")"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    # A mix file named on the command line goes into the recent files.
    [ $# -gt 0 ] || cmp "$folder/options.ini" "$data/options.ini" || fail "options.ini not seeded"
    cmp "$folder/Datenbank/default.tdd" "$data/Datenbank/default.tdd" || fail "database not seeded"
}

xdg=(XDG_DATA_HOME="$home/data")
start_installed "$home/data/tandorix-zorezorire"
# Without XDG_DATA_HOME the folder lies in ~/.local/share; a mix file named on
# the command line (as a file manager passes it) is opened, which puts it at the
# head of the recent files in the user's settings.
printf '<?xml version="1.0" encoding="ISO-8859-1"?>\n<tandorix><name>Karpfen</name></tandorix>\n' \
    >"$home/karpfen.tdx"
xdg=(-u XDG_DATA_HOME)
start_installed "$home/.local/share/tandorix-zorezorire" "$home/karpfen.tdx"
grep -qx "datei1=$home/karpfen.tdx" "$home/.local/share/tandorix-zorezorire/options.ini" ||
    fail "mix file from the command line not opened"

# The real program objects on the installed tree: the database on screen, a setting
# written to the user's folder. A copy of the test, since the build folder may be
# closed to nobody.
cp "$qtest" "$tmp/view_tests"
chmod 755 "$tmp/view_tests"
"${as_user[@]}" env TZ_INSTALL_PREFIX="$prefix" TMPDIR="$home" QT_QPA_PLATFORM=offscreen \
    "$tmp/view_tests" installed_program_qtest >"$tmp/qtest.out" 2>&1 || { cat "$tmp/qtest.out"; fail "installed_program_qtest"; }

# Root may write the installed tree, yet gets a folder of its own too: settings
# left in the tree would be seeded into every user created later.
if [ "$(id -u)" -eq 0 ]; then
    home=$tmp/roothome
    mkdir -p "$home"
    as_user=()
    xdg=(-u XDG_DATA_HOME)
    start_installed "$home/.local/share/tandorix-zorezorire"
fi

sums >"$tmp/after"
diff "$tmp/before" "$tmp/after" || fail "installed files changed"
echo "install test passed"
